// Sky gradient by the height of the view direction: bottom, horizon, top.
in vec4 v_Far;

uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _SkyTop;
uniform vec4 _SkyHorizon;
uniform vec4 _SkyBottom;

out vec4 fragColor;

void main() {
  float h = normalize(v_Far.xyz / v_Far.w - _WorldSpaceCameraPos.xyz).y;
  vec3 color = h >= 0.0 ? mix(_SkyHorizon.rgb, _SkyTop.rgb, sqrt(h)) : mix(_SkyHorizon.rgb, _SkyBottom.rgb, sqrt(-h));
  fragColor = vec4(color, 1.0);
}

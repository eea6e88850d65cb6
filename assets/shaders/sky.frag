// Sky gradient by the height of the view direction: bottom, horizon, top.
in vec2 v_Ndc;

uniform mat4 _MatrixInvVP;
uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _SkyTop;
uniform vec4 _SkyHorizon;
uniform vec4 _SkyBottom;

out vec4 fragColor;

void main() {
  vec4 far = _MatrixInvVP * vec4(v_Ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - _WorldSpaceCameraPos.xyz);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(_SkyHorizon.rgb, _SkyTop.rgb, sqrt(h)) : mix(_SkyHorizon.rgb, _SkyBottom.rgb, sqrt(-h));
  fragColor = vec4(color, 1.0);
}

// Texture times colour, fogged.
in vec2 v_UV;
in vec4 v_Color;
in float v_ViewDepth;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FogColor;
uniform vec4 _FogParams;

out vec4 fragColor;

float FogFactor(float d) {
  if (_FogParams.x < 0.5) return 1.0;
  if (_FogParams.x < 1.5) return clamp((_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 0.001), 0.0, 1.0);
  float e = _FogParams.y * d;
  return _FogParams.x < 2.5 ? exp(-e) : exp(-e * e);
}

void main() {
  vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
  fragColor = vec4(mix(_FogColor.rgb, albedo.rgb, FogFactor(v_ViewDepth)), albedo.a);
}

// Lambert lighting from the sun plus ambient, then fog by view depth.
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_ViewDepth;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LightDirection;  // towards the light
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _FogColor;
uniform vec4 _FogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end

out vec4 fragColor;

float FogFactor(float d) {
  if (_FogParams.x < 0.5) return 1.0;
  if (_FogParams.x < 1.5) return clamp((_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 0.001), 0.0, 1.0);
  float e = _FogParams.y * d;
  return _FogParams.x < 2.5 ? exp(-e) : exp(-e * e);
}

void main() {
  vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
  float diffuse = max(dot(normalize(v_Normal), _LightDirection.xyz), 0.0);
  vec3 lit = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse);
  fragColor = vec4(mix(_FogColor.rgb, lit, FogFactor(v_ViewDepth)), albedo.a);
}

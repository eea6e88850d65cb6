// Lit surfaces, lit per vertex: Lambert from the sun plus ambient, and the fog factor, so the
// fragment stage only blends (cheap on software rasterisers).
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

uniform mat4 _ObjectToWorld;
uniform mat3 _NormalMatrix;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _LightDirection;  // towards the light
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _FogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end

out vec3 v_Light;
out vec2 v_UV;
out vec4 v_Color;
out float v_Fog;

float FogFactor(float d) {
  if (_FogParams.x < 0.5) return 1.0;
  if (_FogParams.x < 1.5) return clamp((_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 0.001), 0.0, 1.0);
  float e = _FogParams.y * d;
  return _FogParams.x < 2.5 ? exp(-e) : exp(-e * e);
}

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  float diffuse = max(dot(normalize(_NormalMatrix * a_Normal), _LightDirection.xyz), 0.0);
  v_Light = _AmbientColor.rgb + _LightColor.rgb * diffuse;
  v_UV = a_UV;
  v_Color = a_Color;
  v_Fog = FogFactor(-(_MatrixV * world).z);
  gl_Position = _MatrixVP * world;
}

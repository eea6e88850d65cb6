// Matcap surfaces: the view-space normal picks the shade, so the light is painted into the
// material rather than computed; per vertex, with the fog factor and the shadow-atlas
// coordinates, so the fragment stage stays cheap on software rasterisers.
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

uniform mat4 _ObjectToWorld;
uniform mat3 _NormalMatrix;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _FogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
#if defined(USE_SHADOWS) || defined(USE_DOUBLE_SHADOWS)
uniform mat4 _ShadowVP;
#endif
#if !defined(USE_SHADOWS) && defined(USE_DOUBLE_SHADOWS)
uniform mat4 _ShadowVP1;
#endif

out vec3 v_Matcap;
out vec2 v_UV;
out vec4 v_Color;
out float v_Fog;
out vec4 v_Shadow0;
out vec4 v_Shadow1;

float FogFactor(float d) {
  if (_FogParams.x < 0.5) return 1.0;
  if (_FogParams.x < 1.5) return clamp((_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 0.001), 0.0, 1.0);
  float e = _FogParams.y * d;
  return _FogParams.x < 2.5 ? exp(-e) : exp(-e * e);
}

// The capture: a soft key light from the upper left, a cool rim and a warm bounce from below.
vec3 Capture(vec3 n) {
  vec2 uv = n.xy;
  float key = clamp(dot(normalize(vec3(-0.45, 0.6, 0.66)), n), 0.0, 1.0);
  float rim = pow(clamp(length(uv), 0.0, 1.0), 4.0);
  float bounce = clamp(-uv.y, 0.0, 1.0);
  return vec3(0.36, 0.38, 0.43) + key * vec3(0.6, 0.58, 0.53) + rim * vec3(0.1, 0.12, 0.16) + bounce * vec3(0.1, 0.08, 0.04);
}

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  vec4 view = _MatrixV * world;
  vec3 viewNormal = normalize(mat3(_MatrixV) * (_NormalMatrix * a_Normal));
  v_Matcap = Capture(viewNormal);
  v_UV = a_UV;
  v_Color = a_Color;
  v_Fog = FogFactor(-view.z);
#if defined(USE_SHADOWS) || defined(USE_DOUBLE_SHADOWS)
  v_Shadow0 = _ShadowVP * world;
#else
  v_Shadow0 = vec4(0.0);
#endif
#if !defined(USE_SHADOWS) && defined(USE_DOUBLE_SHADOWS)
  v_Shadow1 = _ShadowVP1 * world;
#else
  v_Shadow1 = vec4(0.0);
#endif
  gl_Position = _MatrixVP * world;
}

// Flattens a shadow caster onto the horizontal plane under it, along the sun's direction.
in vec3 a_Position;

uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _LightDirection;  // towards the light
uniform vec4 _FogParams;
uniform float _ShadowPlaneHeight;

out float v_Fog;

float FogFactor(float d) {
  if (_FogParams.x < 0.5) return 1.0;
  if (_FogParams.x < 1.5) return clamp((_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 0.001), 0.0, 1.0);
  float e = _FogParams.y * d;
  return _FogParams.x < 2.5 ? exp(-e) : exp(-e * e);
}

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  vec3 toLight = normalize(_LightDirection.xyz);
  toLight.y = max(toLight.y, 0.2);  // a low sun would stretch the shadow to the horizon
  float above = max(world.y - _ShadowPlaneHeight, 0.0);
  vec4 ground = vec4(world.xyz - toLight * (above / toLight.y), 1.0);
  ground.y = _ShadowPlaneHeight + 0.02;
  v_Fog = FogFactor(-(_MatrixV * ground).z);
  gl_Position = _MatrixVP * ground;
}

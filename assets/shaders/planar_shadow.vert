// Flattens a shadow caster onto the ground plane under it, along the sun's direction.
in vec3 a_Position;

uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _LightDirection;  // towards the light
uniform vec4 _FogParams;
uniform vec4 _ShadowPlane;  // unit normal, and its distance from the origin along it

// Metres the shadow lies above its plane: the wheels press a little into the road they stand
// on, and a shadow right at their lowest point would be under the road's surface.
const float LIFT = 0.06;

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
  vec3 normal = _ShadowPlane.xyz;
  // A low sun would stretch the shadow to the horizon.
  float towards = max(dot(toLight, normal), 0.2);
  float above = max(dot(world.xyz, normal) - _ShadowPlane.w, 0.0);
  vec4 ground = vec4(world.xyz - toLight * (above / towards) + normal * LIFT, 1.0);
  v_Fog = FogFactor(-(_MatrixV * ground).z);
  gl_Position = _MatrixVP * ground;
}

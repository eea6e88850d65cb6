// Flattens a shadow caster onto the horizontal plane under it, along the sun's direction.
in vec3 a_Position;

uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _LightDirection;  // towards the light
uniform float _ShadowPlaneHeight;

out float v_ViewDepth;

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  vec3 toLight = normalize(_LightDirection.xyz);
  toLight.y = max(toLight.y, 0.2);  // a low sun would stretch the shadow to the horizon
  float above = max(world.y - _ShadowPlaneHeight, 0.0);
  vec3 ground = world.xyz - toLight * (above / toLight.y);
  ground.y = _ShadowPlaneHeight + 0.02;
  v_ViewDepth = -(_MatrixV * vec4(ground, 1.0)).z;
  gl_Position = _MatrixVP * vec4(ground, 1.0);
}

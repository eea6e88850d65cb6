// Unlit surfaces: texture coordinates, colour and view depth for fog.
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;

uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;

out vec2 v_UV;
out vec4 v_Color;
out float v_ViewDepth;

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_UV = a_UV;
  v_Color = a_Color;
  v_ViewDepth = -(_MatrixV * world).z;
  gl_Position = _MatrixVP * world;
}

// Interface triangles in pixels from the top-left of the target.
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;

uniform vec2 _ScreenSize;

out vec2 v_UV;
out vec4 v_Color;

void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = vec4(a_Position.x / _ScreenSize.x * 2.0 - 1.0, 1.0 - a_Position.y / _ScreenSize.y * 2.0, 0.0, 1.0);
}

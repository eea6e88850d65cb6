// One triangle over the whole target with texture coordinates 0..1 across it.
out vec2 v_UV;

void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_UV = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}

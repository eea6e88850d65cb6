// One triangle over the whole target at the far plane, so the sky fills only what no
// surface covered.
out vec2 v_Ndc;

void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_Ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}

// One triangle over the whole target at the far plane, so the sky fills only what no
// surface covered. The far-plane point is homogeneous, so it interpolates linearly.
uniform mat4 _MatrixInvVP;

out vec4 v_Far;

void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_Far = _MatrixInvVP * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}

// Bloom pass 1: the level above halved, a box of the four texels under each pixel: one look
// through the level's bilinear filter at the corner the four share.
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
  vec2 uv = (vec2(ivec2(gl_FragCoord.xy) * 2) + 1.0) / vec2(textureSize(_MainTex, 0));
  fragColor = vec4(texture(_MainTex, uv).rgb, 1.0);
}

// Bloom pass 1: the level above halved, a box of the four texels under each pixel.
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
  ivec2 base = ivec2(gl_FragCoord.xy) * 2;
  ivec2 last = textureSize(_MainTex, 0) - 1;
  vec3 sum = texelFetch(_MainTex, min(base, last), 0).rgb + texelFetch(_MainTex, min(base + ivec2(1, 0), last), 0).rgb +
             texelFetch(_MainTex, min(base + ivec2(0, 1), last), 0).rgb + texelFetch(_MainTex, min(base + ivec2(1, 1), last), 0).rgb;
  fragColor = vec4(sum * 0.25, 1.0);
}

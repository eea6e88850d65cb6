// Bloom pass 0: the scene halved (a box of the four texels under each pixel), keeping only
// what is brighter than the threshold.
uniform sampler2D _MainTex;

out vec4 fragColor;

const float THRESHOLD = 0.85;

vec3 Box(ivec2 base) {
  ivec2 last = textureSize(_MainTex, 0) - 1;
  vec3 sum = texelFetch(_MainTex, min(base, last), 0).rgb + texelFetch(_MainTex, min(base + ivec2(1, 0), last), 0).rgb +
             texelFetch(_MainTex, min(base + ivec2(0, 1), last), 0).rgb + texelFetch(_MainTex, min(base + ivec2(1, 1), last), 0).rgb;
  return sum * 0.25;
}

void main() {
  vec3 color = Box(ivec2(gl_FragCoord.xy) * 2);
  float brightness = max(color.r, max(color.g, color.b));
  float kept = max(brightness - THRESHOLD, 0.0) / max(brightness, 0.0001);
  fragColor = vec4(color * kept, 1.0);
}

// Bloom pass 0: the scene halved (a box of the four texels under each pixel), keeping only
// what is brighter than the threshold.
uniform sampler2D _MainTex;

out vec4 fragColor;

const float THRESHOLD = 0.85;

// Texels are read at their centres through the point filter, which clamps at the edges: on a
// software rasteriser that is cheaper than fetching them by index.
vec3 Box(ivec2 base) {
  vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
  vec2 uv = (vec2(base) + 0.5) * texel;
  vec3 sum = texture(_MainTex, uv).rgb + texture(_MainTex, uv + vec2(texel.x, 0.0)).rgb +
             texture(_MainTex, uv + vec2(0.0, texel.y)).rgb + texture(_MainTex, uv + texel).rgb;
  return sum * 0.25;
}

void main() {
  vec3 color = Box(ivec2(gl_FragCoord.xy) * 2);
  float brightness = max(color.r, max(color.g, color.b));
  float kept = max(brightness - THRESHOLD, 0.0) / max(brightness, 0.0001);
  fragColor = vec4(color * kept, 1.0);
}

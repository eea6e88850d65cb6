// Bloom pass 1: the level above halved, a box of the four texels under each pixel.
uniform sampler2D _MainTex;

out vec4 fragColor;

// Texels are read at their centres through the point filter, which clamps at the edges: on a
// software rasteriser that is cheaper than fetching them by index.
void main() {
  vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
  vec2 uv = (vec2(ivec2(gl_FragCoord.xy) * 2) + 0.5) * texel;
  vec3 sum = texture(_MainTex, uv).rgb + texture(_MainTex, uv + vec2(texel.x, 0.0)).rgb +
             texture(_MainTex, uv + vec2(0.0, texel.y)).rgb + texture(_MainTex, uv + texel).rgb;
  fragColor = vec4(sum * 0.25, 1.0);
}

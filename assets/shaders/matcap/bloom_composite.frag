// Bloom pass 3: the scene (_SourceTex, as point-filtered as its target) with the gathered glow
// of the first chain level stretched over it.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform sampler2D _SourceTex;

out vec4 fragColor;

const float INTENSITY = 0.5;

// The four texels are read at their centres through the point filter, which clamps at the
// edges: on a software rasteriser that is cheaper than fetching them by index.
vec3 Bilinear(sampler2D tex, vec2 uv) {
  vec2 size = vec2(textureSize(tex, 0));
  vec2 texel = 1.0 / size;
  vec2 p = uv * size - 0.5;
  vec2 f = p - floor(p);
  vec2 at = (floor(p) + 0.5) * texel;
  vec3 a = texture(tex, at).rgb;
  vec3 b = texture(tex, at + vec2(texel.x, 0.0)).rgb;
  vec3 c = texture(tex, at + vec2(0.0, texel.y)).rgb;
  vec3 d = texture(tex, at + texel).rgb;
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() { fragColor = vec4(texture(_SourceTex, v_UV).rgb + Bilinear(_MainTex, v_UV) * INTENSITY, 1.0); }

// Bloom pass 2: the smaller level stretched over the larger one and added to it (the pass
// blends additively). The chain's targets are point-filtered, so the stretch interpolates
// by hand.
in vec2 v_UV;

uniform sampler2D _MainTex;

out vec4 fragColor;

vec3 Bilinear(sampler2D tex, vec2 uv) {
  ivec2 size = textureSize(tex, 0);
  vec2 p = uv * vec2(size) - 0.5;
  ivec2 i = ivec2(floor(p));
  vec2 f = p - floor(p);
  ivec2 last = size - 1;
  vec3 a = texelFetch(tex, clamp(i, ivec2(0), last), 0).rgb;
  vec3 b = texelFetch(tex, clamp(i + ivec2(1, 0), ivec2(0), last), 0).rgb;
  vec3 c = texelFetch(tex, clamp(i + ivec2(0, 1), ivec2(0), last), 0).rgb;
  vec3 d = texelFetch(tex, clamp(i + ivec2(1, 1), ivec2(0), last), 0).rgb;
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() { fragColor = vec4(Bilinear(_MainTex, v_UV), 1.0); }

// Bloom pass 3: the scene (_SourceTex, as point-filtered as its target) with the gathered glow
// of the first chain level stretched over it.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform sampler2D _SourceTex;

out vec4 fragColor;

const float INTENSITY = 0.5;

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

void main() { fragColor = vec4(texture(_SourceTex, v_UV).rgb + Bilinear(_MainTex, v_UV) * INTENSITY, 1.0); }

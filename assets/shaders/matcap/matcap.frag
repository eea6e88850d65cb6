// Albedo under the matcap shade, darkened where the shadow atlas holds something nearer to
// the shadow camera, greyed by the colour filter, blended into the fog. With both shadow
// keywords on (double shadows switched back to single) the single atlas cell is read.
in vec3 v_Matcap;
in vec2 v_UV;
in vec4 v_Color;
in float v_Fog;
in vec4 v_Shadow0;
in vec4 v_Shadow1;

uniform vec4 _Color;
uniform vec4 _FogColor;
#ifdef _MAINTEX
uniform sampler2D _MainTex;
#endif
#if defined(USE_SHADOWS) || defined(USE_DOUBLE_SHADOWS)
uniform sampler2D _ShadowMap;
#endif
#ifdef FilterOn
uniform float _ColorCoof;
#endif

out vec4 fragColor;

const float SHADOW_BIAS = 0.012;
const float SHADOW_LIGHT = 0.55;

#if defined(USE_SHADOWS) || defined(USE_DOUBLE_SHADOWS)
// 1 when lit, SHADOW_LIGHT when the atlas cell [cellLeft, cellRight] holds a nearer caster,
// and in between along a shadow's edge. The atlas is point-filtered, so one look per pixel
// would draw each of its texels as a step; the comparisons of the 4 × 4 texels around the
// point are blended as a bilinear filter would blend them, over a 3 × 3 texel footprint.
float Lit(vec4 coord, float cellLeft, float cellRight) {
  if (coord.w <= 0.0) return 1.0;
  vec3 p = coord.xyz / coord.w;
  if (p.x < cellLeft || p.x > cellRight || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(_ShadowMap, 0));
  vec2 at = p.xy / texel - 0.5;
  vec2 base = floor(at);
  vec2 f = at - base;
  float shadowed = 0.0;
  for (int y = -1; y <= 2; ++y) {
    float wy = y == -1 ? 1.0 - f.y : (y == 2 ? f.y : 1.0);
    for (int x = -1; x <= 2; ++x) {
      float wx = x == -1 ? 1.0 - f.x : (x == 2 ? f.x : 1.0);
      vec2 uv = (base + vec2(float(x), float(y)) + 0.5) * texel;
      // Within this camera's cell: the neighbour cell belongs to the other shadow camera.
      uv.x = clamp(uv.x, cellLeft + 0.5 * texel.x, cellRight - 0.5 * texel.x);
      float nearest = texture(_ShadowMap, uv).r;
      shadowed += (p.z - SHADOW_BIAS > nearest ? 1.0 : 0.0) * wx * wy;
    }
  }
  return mix(1.0, SHADOW_LIGHT, shadowed / 9.0);
}
#endif

void main() {
  vec4 albedo = _Color * v_Color;
#ifdef _MAINTEX
  albedo *= texture(_MainTex, v_UV);
#endif
  vec3 color = albedo.rgb * v_Matcap;
#if defined(USE_SHADOWS)
  color *= Lit(v_Shadow0, 0.0, 1.0);
#elif defined(USE_DOUBLE_SHADOWS)
  color *= min(Lit(v_Shadow0, 0.0, 0.5), Lit(v_Shadow1, 0.5, 1.0));
#endif
#ifdef FilterOn
  float grey = dot(color, vec3(0.299, 0.587, 0.114));
  color = mix(color, vec3(grey), clamp(_ColorCoof, 0.0, 1.0));
#endif
  fragColor = vec4(mix(_FogColor.rgb, color, v_Fog), albedo.a);
}

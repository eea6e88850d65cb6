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
// Atlas texels along each side of a cell: the strip the pipeline leaves undrawn and the
// filter's reach.
const float CELL_MARGIN = 6.0;

#if defined(USE_SHADOWS) || defined(USE_DOUBLE_SHADOWS)
// 1 when lit, SHADOW_LIGHT when the atlas cell [cellLeft, cellRight] holds a nearer caster,
// and in between along a shadow's edge: the share of the 3 × 3 texels around the point that
// hold a nearer caster. The atlas is point-filtered, so one look per pixel would draw each of
// its texels as a step; the footprint blends the edge over three texels, and a texel is
// smaller than a pixel where shadows fall, so its nine steps do not show.
float Lit(vec3 p, float cellLeft, float cellRight) {
  vec2 size = vec2(textureSize(_ShadowMap, 0));
  vec2 texel = 1.0 / size;
  vec2 centre = (floor(p.xy * size) + 0.5) * texel;
  // Within this camera's cell: the neighbour cell belongs to the other shadow camera.
  float low = cellLeft + 0.5 * texel.x, high = cellRight - 0.5 * texel.x;
  float shadowed = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      vec2 uv = centre + vec2(float(x), float(y)) * texel;
      uv.x = clamp(uv.x, low, high);
      shadowed += p.z - SHADOW_BIAS > texture(_ShadowMap, uv).r ? 1.0 : 0.0;
    }
  return mix(1.0, SHADOW_LIGHT, shadowed / 9.0);
}

// The point in the atlas, or one beyond the far plane (z 2, lit) when it lies outside the cell.
vec3 InCell(vec4 coord, float cellLeft, float cellRight, float margin) {
  if (coord.w <= 0.0) return vec3(0.0, 0.0, 2.0);
  vec3 p = coord.xyz / coord.w;
  bool inside = p.x >= cellLeft + margin && p.x <= cellRight - margin && p.y >= 0.0 && p.y <= 1.0 && p.z <= 1.0;
  return inside ? p : vec3(0.0, 0.0, 2.0);
}
#endif

void main() {
  vec4 albedo = _Color * v_Color;
#ifdef _MAINTEX
  albedo *= texture(_MainTex, v_UV);
#endif
  vec3 color = albedo.rgb * v_Matcap;
#if defined(USE_SHADOWS)
  vec3 p = InCell(v_Shadow0, 0.0, 1.0, 0.0);
  if (p.z <= 1.0) color *= Lit(p, 0.0, 1.0);
#elif defined(USE_DOUBLE_SHADOWS)
  // Where both cameras see a point they see the same casters, so one cell answers: the
  // car's, unless the point lies in the unlit border strip along its cell's sides.
  float margin = CELL_MARGIN / float(textureSize(_ShadowMap, 0).x);
  vec3 p = InCell(v_Shadow0, 0.0, 0.5, margin);
  float left = 0.0;
  if (p.z > 1.0) {
    p = InCell(v_Shadow1, 0.5, 1.0, 0.0);
    left = 0.5;
  }
  if (p.z > 1.0) {
    p = InCell(v_Shadow0, 0.0, 0.5, 0.0);
    left = 0.0;
  }
  if (p.z <= 1.0) color *= Lit(p, left, left + 0.5);
#endif
#ifdef FilterOn
  float grey = dot(color, vec3(0.299, 0.587, 0.114));
  color = mix(color, vec3(grey), clamp(_ColorCoof, 0.0, 1.0));
#endif
  fragColor = vec4(mix(_FogColor.rgb, color, v_Fog), albedo.a);
}

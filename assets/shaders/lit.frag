// Albedo (colour, vertex colour, texture when the material has one) under the vertex light,
// blended into the fog.
in vec3 v_Light;
in vec2 v_UV;
in vec4 v_Color;
in float v_Fog;

uniform vec4 _Color;
uniform vec4 _FogColor;
#ifdef _MAINTEX
uniform sampler2D _MainTex;
#endif

out vec4 fragColor;

void main() {
  vec4 albedo = _Color * v_Color;
#ifdef _MAINTEX
  albedo *= texture(_MainTex, v_UV);
#endif
  fragColor = vec4(mix(_FogColor.rgb, albedo.rgb * v_Light, v_Fog), albedo.a);
}

// Bloom pass 3: the scene (_SourceTex, as point-filtered as its target) with the gathered glow
// of the first chain level stretched over it through that level's bilinear filter.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform sampler2D _SourceTex;

out vec4 fragColor;

const float INTENSITY = 0.5;

void main() { fragColor = vec4(texture(_SourceTex, v_UV).rgb + texture(_MainTex, v_UV).rgb * INTENSITY, 1.0); }

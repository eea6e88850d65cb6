// Bloom pass 2: the smaller level stretched over the larger one through its bilinear filter
// and added to it (the pass blends additively).
in vec2 v_UV;

uniform sampler2D _MainTex;

out vec4 fragColor;

void main() { fragColor = vec4(texture(_MainTex, v_UV).rgb, 1.0); }

// Copies the source texture, tinted by the material colour.
in vec2 v_UV;

uniform vec4 _Color;
#ifdef _MAINTEX
uniform sampler2D _MainTex;
#endif

out vec4 fragColor;

void main() {
#ifdef _MAINTEX
  fragColor = texture(_MainTex, v_UV) * _Color;
#else
  fragColor = _Color;
#endif
}

// A flat dark shadow that fades with the fog.
in float v_Fog;

uniform vec4 _Color;

out vec4 fragColor;

void main() { fragColor = vec4(_Color.rgb, _Color.a * v_Fog); }

// A flat dark shadow that fades with the fog.
in float v_ViewDepth;

uniform vec4 _Color;
uniform vec4 _FogParams;

out vec4 fragColor;

float FogFactor(float d) {
  if (_FogParams.x < 0.5) return 1.0;
  if (_FogParams.x < 1.5) return clamp((_FogParams.w - d) / max(_FogParams.w - _FogParams.z, 0.001), 0.0, 1.0);
  float e = _FogParams.y * d;
  return _FogParams.x < 2.5 ? exp(-e) : exp(-e * e);
}

void main() { fragColor = vec4(_Color.rgb, _Color.a * FogFactor(v_ViewDepth)); }

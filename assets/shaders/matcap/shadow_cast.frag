// The caster's depth from the shadow camera, 0 near to 1 far, into the single-channel atlas;
// the pass keeps the smallest value per texel, and the cleared atlas reads 1 (nothing).
out vec4 fragColor;

void main() { fragColor = vec4(gl_FragCoord.z, 0.0, 0.0, 1.0); }

// Shadow casters as the shadow camera sees them.
in vec3 a_Position;

uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;

void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }

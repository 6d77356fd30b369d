#version 120
const int N = 1 << 30;
uniform vec4 u[N];
void main() { gl_FragColor = u[0]; }

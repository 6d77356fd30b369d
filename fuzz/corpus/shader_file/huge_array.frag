#version 120
uniform vec4 u[2147483647];
void main() { gl_FragColor = u[0]; }

#version 120
// The colour the vertices lit.
void main() { gl_FragColor = gl_Color; }

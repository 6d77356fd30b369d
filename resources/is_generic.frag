#version 120
uniform sampler2D tex0;
// The texture on unit 0 modulated by the colour, as fixed-function GL draws it.
void main() { gl_FragColor = texture2D(tex0, gl_TexCoord[0].st) * gl_Color; }

#version 120
// Passes the fixed-function quad through: position, first texture coordinate, colour.
void main() {
  gl_Position = ftransform();
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
}

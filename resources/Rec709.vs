#version 120
// The captured view's quad: positions in the capture's pixels, texture coordinates in the
// rectangle texture's pixels.
void main() {
  gl_Position = ftransform();
  gl_TexCoord[0] = gl_MultiTexCoord0;
}

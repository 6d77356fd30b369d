#version 120
uniform sampler2D tex0;
// The texture, its nearly transparent pixels left out.
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  if (t.a < 0.1) discard;
  gl_FragColor = t;
}

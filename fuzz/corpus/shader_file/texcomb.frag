#version 120
// The product of the first two textures.
uniform sampler2D tex0, tex1, tex2;
void main() {
  vec2 st = gl_TexCoord[0].st;
  vec4 t0 = texture2D(tex0, st), t1 = texture2D(tex1, st), t2 = texture2D(tex2, st);
  gl_FragColor = t0 * t1;
}

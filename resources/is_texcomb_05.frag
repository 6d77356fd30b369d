#version 120
// The sum of the first two textures, held within 1.
uniform sampler2D tex0, tex1, tex2;
void main() {
  vec2 st = gl_TexCoord[0].st;
  vec4 t0 = texture2D(tex0, st), t1 = texture2D(tex1, st), t2 = texture2D(tex2, st);
  gl_FragColor = min(t0 + t1, vec4(1.0));
}

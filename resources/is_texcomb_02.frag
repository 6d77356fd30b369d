#version 120
// Texture 1's colour; the alpha halfway between both textures'.
uniform sampler2D tex0, tex1, tex2;
void main() {
  vec2 st = gl_TexCoord[0].st;
  vec4 t0 = texture2D(tex0, st), t1 = texture2D(tex1, st), t2 = texture2D(tex2, st);
  gl_FragColor = vec4(t1.rgb, 0.5 * t0.a + 0.5 * t1.a);
}

#version 120
// Texture 1 tinted light blue, opaque.
uniform sampler2D tex0, tex1, tex2;
void main() {
  vec2 st = gl_TexCoord[0].st;
  vec4 t0 = texture2D(tex0, st), t1 = texture2D(tex1, st), t2 = texture2D(tex2, st);
  gl_FragColor = vec4(t1.rgb * vec3(0.6, 0.8, 1.0), 1.0);
}

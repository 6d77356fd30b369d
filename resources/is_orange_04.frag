#version 120
uniform sampler2D tex0;
// The texture's colours inverted, its alpha kept.
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  gl_FragColor = vec4(vec3(1.0) - t.rgb, t.a);
}

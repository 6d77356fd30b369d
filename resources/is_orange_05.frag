#version 120
uniform sampler2D tex0;
uniform float brightness;
uniform float contrast;
// The texture with a brightness and a contrast (0 and 1 leave it as it is).
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  float k = contrast == 0.0 ? 1.0 : contrast;
  gl_FragColor = vec4(clamp((t.rgb - 0.5) * k + 0.5 + brightness, 0.0, 1.0), t.a);
}

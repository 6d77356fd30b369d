#version 120
uniform sampler2D tex0;
// The texture in sepia tones.
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  float y = dot(t.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(y * vec3(1.07, 0.74, 0.43), t.a);
}

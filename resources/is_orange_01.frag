#version 120
uniform sampler2D tex0;
// The texture warmed towards orange.
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  gl_FragColor = vec4(mix(t.rgb, t.rgb * vec3(1.0, 0.65, 0.2), 0.5), t.a);
}

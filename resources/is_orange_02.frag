#version 120
uniform sampler2D tex0;
// The texture in grey, by the Rec. 709 luma weights.
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  float y = dot(t.rgb, vec3(0.2126, 0.7152, 0.0722));
  gl_FragColor = vec4(vec3(y), t.a);
}

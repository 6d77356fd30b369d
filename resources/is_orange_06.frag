#version 120
uniform sampler2D tex0;
// An orange gradient from the bottom of the quad to its top, over the texture.
void main() {
  vec4 t = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
  vec3 g = mix(vec3(0.8, 0.3, 0.0), vec3(1.0, 0.75, 0.3), gl_TexCoord[0].t);
  gl_FragColor = vec4(t.rgb * g, t.a);
}

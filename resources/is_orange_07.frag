#version 120
uniform sampler2D tex0;
// A checkerboard of eight squares a side, in the colour and its half.
void main() {
  vec2 c = floor(gl_TexCoord[0].st * 8.0);
  float odd = mod(c.x + c.y, 2.0);
  gl_FragColor = vec4(gl_Color.rgb * (0.5 + 0.5 * odd), gl_Color.a);
}

#version 120
#extension GL_ARB_texture_rectangle : enable
// The captured view's pixels from the display's colours into Rec. 709: the display's curve
// undone, its RGB to XYZ, the Bradford adaptation from its white to D65, XYZ to Rec. 709 RGB,
// and the display's curve again, so that a movie player showing Rec. 709 shows the view's colours.
uniform sampler2DRect tex;
uniform float gamma;
uniform mat3 displayMat;
uniform mat3 rec709MatInv;
uniform mat3 d65CAMat;
void main() {
  vec4 c = texture2DRect(tex, gl_TexCoord[0].st);
  float g = gamma > 0.0 ? gamma : 1.0;
  vec3 linear = pow(c.rgb, vec3(g));
  vec3 rec709 = clamp(rec709MatInv * (d65CAMat * (displayMat * linear)), 0.0, 1.0);
  gl_FragColor = vec4(pow(rec709, vec3(1.0 / g)), c.a);
}

#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Per-pixel diffuse light of light 0 over the texture on unit 0.
uniform sampler2D tex0;
vec3 LightDir(int i) {
  vec4 p = gl_LightSource[i].position;
  return p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - vEye);
}
void main() {
  float d = max(dot(normalize(vNormal), LightDir(0)), 0.0);
  vec4 t = texture2D(tex0, gl_TexCoord[0].st);
  vec3 c = t.rgb * (gl_LightSource[0].ambient.rgb + d * gl_LightSource[0].diffuse.rgb);
  gl_FragColor = vec4(c, t.a * gl_Color.a);
}

#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Cel shading: the diffuse light of light 0 in four bands.
vec3 LightDir(int i) {
  vec4 p = gl_LightSource[i].position;
  return p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - vEye);
}
void main() {
  float d = max(dot(normalize(vNormal), LightDir(0)), 0.0);
  float band = d > 0.95 ? 1.0 : d > 0.5 ? 0.7 : d > 0.25 ? 0.45 : 0.25;
  gl_FragColor = vec4(gl_FrontMaterial.diffuse.rgb * band, gl_FrontMaterial.diffuse.a);
}

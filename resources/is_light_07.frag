#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Diffuse light of light 0 with a bright rim where the surface turns away from the eye.
vec3 LightDir(int i) {
  vec4 p = gl_LightSource[i].position;
  return p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - vEye);
}
void main() {
  vec3 n = normalize(vNormal);
  float d = max(dot(n, LightDir(0)), 0.0);
  float rim = pow(1.0 - max(dot(n, normalize(-vEye)), 0.0), 3.0);
  vec3 c = gl_FrontMaterial.diffuse.rgb * (0.2 + 0.8 * d) + rim * vec3(0.6);
  gl_FragColor = vec4(c, gl_FrontMaterial.diffuse.a);
}

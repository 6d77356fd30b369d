#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Diffuse light of light 0 fading into the fixed-function fog with distance.
vec3 LightDir(int i) {
  vec4 p = gl_LightSource[i].position;
  return p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - vEye);
}
void main() {
  float d = max(dot(normalize(vNormal), LightDir(0)), 0.0);
  vec3 c = gl_FrontMaterial.diffuse.rgb * (gl_LightSource[0].ambient.rgb + d * gl_LightSource[0].diffuse.rgb);
  float f = clamp((gl_Fog.end - length(vEye)) * gl_Fog.scale, 0.0, 1.0);
  gl_FragColor = vec4(mix(gl_Fog.color.rgb, c, f), gl_FrontMaterial.diffuse.a);
}

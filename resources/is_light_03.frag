#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Per-pixel Blinn-Phong lighting of lights 0 and 1.
vec3 LightDir(int i) {
  vec4 p = gl_LightSource[i].position;
  return p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - vEye);
}
vec3 Lit(int i, vec3 n, vec3 v) {
  vec3 l = LightDir(i);
  vec3 h = normalize(l + v);
  float d = max(dot(n, l), 0.0);
  float s = d > 0.0 ? pow(max(dot(n, h), 0.0), max(gl_FrontMaterial.shininess, 1.0)) : 0.0;
  return (gl_FrontLightProduct[i].ambient + d * gl_FrontLightProduct[i].diffuse + s * gl_FrontLightProduct[i].specular).rgb;
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 v = normalize(-vEye);
  vec3 c = gl_FrontLightModelProduct.sceneColor.rgb + Lit(0, n, v) + Lit(1, n, v);
  gl_FragColor = vec4(c, gl_FrontMaterial.diffuse.a);
}

#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Per-pixel Phong lighting of light 0: ambient, diffuse and specular.
vec3 LightDir(int i) {
  vec4 p = gl_LightSource[i].position;
  return p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - vEye);
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 l = LightDir(0);
  vec3 r = reflect(-l, n);
  vec3 v = normalize(-vEye);
  float d = max(dot(n, l), 0.0);
  float s = d > 0.0 ? pow(max(dot(r, v), 0.0), max(gl_FrontMaterial.shininess, 1.0)) : 0.0;
  vec4 c = gl_FrontLightProduct[0].ambient + d * gl_FrontLightProduct[0].diffuse + s * gl_FrontLightProduct[0].specular;
  gl_FragColor = vec4(c.rgb + gl_FrontLightModelProduct.sceneColor.rgb, gl_FrontMaterial.diffuse.a);
}

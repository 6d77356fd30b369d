#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Light 0 as a spot: its cone, its fall-off and its attenuation, per pixel.
void main() {
  vec3 n = normalize(vNormal);
  vec3 toLight = gl_LightSource[0].position.xyz - vEye;
  float dist = length(toLight);
  vec3 l = toLight / max(dist, 1e-4);
  float spot = dot(-l, normalize(gl_LightSource[0].spotDirection));
  float inCone = gl_LightSource[0].spotCutoff >= 180.0 ? 1.0
                 : spot >= gl_LightSource[0].spotCosCutoff ? pow(max(spot, 0.0), gl_LightSource[0].spotExponent) : 0.0;
  float att = 1.0 / max(gl_LightSource[0].constantAttenuation + gl_LightSource[0].linearAttenuation * dist +
                        gl_LightSource[0].quadraticAttenuation * dist * dist, 1e-4);
  float d = max(dot(n, l), 0.0);
  vec4 c = gl_FrontLightProduct[0].ambient + inCone * att * d * gl_FrontLightProduct[0].diffuse;
  gl_FragColor = vec4(c.rgb + gl_FrontLightModelProduct.sceneColor.rgb, gl_FrontMaterial.diffuse.a);
}

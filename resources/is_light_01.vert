#version 120
// Diffuse and ambient light of light 0 computed at each vertex.
void main() {
  vec3 n = normalize(gl_NormalMatrix * gl_Normal);
  vec3 l = normalize(gl_LightSource[0].position.xyz);
  float d = max(dot(n, l), 0.0);
  gl_FrontColor = gl_FrontMaterial.ambient * gl_LightSource[0].ambient + gl_LightModel.ambient * gl_FrontMaterial.ambient +
                  d * gl_FrontMaterial.diffuse * gl_LightSource[0].diffuse;
  gl_FrontColor.a = gl_FrontMaterial.diffuse.a;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_Position = ftransform();
}

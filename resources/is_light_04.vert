#version 120
// Hands the eye-space normal and position to the fragment shader for per-pixel lighting.
varying vec3 vNormal;
varying vec3 vEye;
void main() {
  vNormal = normalize(gl_NormalMatrix * gl_Normal);
  vEye = vec3(gl_ModelViewMatrix * gl_Vertex);
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
  gl_Position = ftransform();
}

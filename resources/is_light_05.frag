#version 120
varying vec3 vNormal;
varying vec3 vEye;
// Hemisphere light: the sky's colour above, the ground's below, blended by the normal.
uniform vec3 skyColor;
uniform vec3 groundColor;
void main() {
  float up = 0.5 + 0.5 * normalize(vNormal).y;
  vec3 sky = skyColor == vec3(0.0) ? vec3(0.9, 0.95, 1.0) : skyColor;
  vec3 ground = groundColor == vec3(0.0) ? vec3(0.3, 0.25, 0.2) : groundColor;
  gl_FragColor = vec4(mix(ground, sky, up) * gl_Color.rgb, gl_Color.a);
}

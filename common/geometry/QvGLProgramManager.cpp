// The predefined GL programs over GLEW's entry points.
#include "geometry/QvGLProgramManager.h"

#include <GL/glew.h>

namespace {

const char* const s_szVertex =
    "#version 120\n"
    "void main() {\n"
    "  gl_Position = ftransform();\n"
    "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "  gl_FrontColor = gl_Color;\n"
    "}\n";

// Each mixes the three units at the one texture coordinate.
const char* const s_aszFragment[QV_GLPROGRAM_COUNT] = {
    "t0 * t1",
    "vec4(t1.rgb, 0.5 * t0.a + 0.5 * t1.a)",
    "mix(t1, t0, t0.a)",
    "mix(t2, t1, t0.a)",
    "min(t0 + t1, vec4(1.0))",
    "vec4(t1.rgb * vec3(0.6, 0.8, 1.0), 1.0)"};

// GLEW's entry points once a context is current. With an EGL context (no GLX display) glewInit
// answers GLEW_ERROR_NO_GLX_DISPLAY having loaded them all the same.
bool InitGlew() {
  static bool s_bDone = false;
  if (s_bDone) return true;
  if (!glGetString(GL_VERSION)) return false;
  glewExperimental = GL_TRUE;
  const GLenum e = glewInit();
  s_bDone = (e == GLEW_OK || e == 4) && glCreateShader != nullptr;
  return s_bDone;
}

GLuint Compile(GLenum eKind, const std::string& szSource, std::string* pszError) {
  const GLuint n = glCreateShader(eKind);
  const char* p = szSource.c_str();
  glShaderSource(n, 1, &p, nullptr);
  glCompileShader(n);
  GLint bOk = 0;
  glGetShaderiv(n, GL_COMPILE_STATUS, &bOk);
  if (!bOk) {
    char sz[1024] = "";
    glGetShaderInfoLog(n, sizeof(sz), nullptr, sz);
    *pszError = sz;
    glDeleteShader(n);
    return 0;
  }
  return n;
}

}  // namespace

boost::shared_ptr<QvGLProgramManager> QvGLProgramManager::Get_spGLProgramManager() {
  static QvGLProgramManager s_kManager;
  static const boost::shared_ptr<QvGLProgramManager> s_sp(&s_kManager, [](QvGLProgramManager*) {});
  return s_sp;
}

bool QvGLProgramManager::UseProgram_Begin(qvGLProgram eProgram) {
  UseProgram_End();
  if (eProgram < 0 || eProgram >= QV_GLPROGRAM_COUNT || !InitGlew()) return false;
  GLuint& nProgram = m_anPrograms[eProgram];
  if (nProgram == 0) {
    const std::string szFragment = std::string(
                                       "#version 120\n"
                                       "uniform sampler2D tex0, tex1, tex2;\n"
                                       "void main() {\n"
                                       "  vec2 st = gl_TexCoord[0].st;\n"
                                       "  vec4 t0 = texture2D(tex0, st), t1 = texture2D(tex1, st), t2 = texture2D(tex2, st);\n"
                                       "  gl_FragColor = ") +
                                   s_aszFragment[eProgram] + ";\n}\n";
    const GLuint v = Compile(GL_VERTEX_SHADER, s_szVertex, &m_szLastError);
    const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, szFragment, &m_szLastError) : 0;
    if (!f) {
      if (v) glDeleteShader(v);
      return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint bOk = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &bOk);
    if (!bOk) {
      char sz[1024] = "";
      glGetProgramInfoLog(p, sizeof(sz), nullptr, sz);
      m_szLastError = sz;
      glDeleteProgram(p);
      return false;
    }
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "tex0"), 0);
    glUniform1i(glGetUniformLocation(p, "tex1"), 1);
    glUniform1i(glGetUniformLocation(p, "tex2"), 2);
    nProgram = p;
  }
  glUseProgram(nProgram);
  m_nCurrent = nProgram;
  return true;
}

void QvGLProgramManager::UseProgram_End() {
  if (m_nCurrent != 0 && glUseProgram) glUseProgram(0);
  m_nCurrent = 0;
}

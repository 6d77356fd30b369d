// Shader objects of the view capture over QvGLProgram.
#include "geometry/QvViewCaptureShader.h"

#include <GL/glew.h>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/QvViewCaptureTexture.h"

namespace {

// The extension is appended to the name before decoding, and the result is looked up in the
// resource folder.
std::wstring ShaderResourceFile(const std::string& szName, const char* szExtension) {
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES,
                                                                      QvUtf8::Decode(szName + szExtension).c_str());
}

using qvOpenGLUniformSetter = void (*)(const OpenGLUniformEntry&);
// Indexed by the entry's type.
const qvOpenGLUniformSetter s_uniformFuncPtr[QV_OPENGLUNIFORM_COUNT] = {
    OpenGLSetUniform1i, OpenGLSetUniform1i, OpenGLSetUniform1f, OpenGLSetUniform3fv, OpenGLSetUniformMatrix3fv};

}  // namespace

// ---- Program ------------------------------------------------------------------------------------

OpenGLShaderBase::OpenGLShaderBase(const std::string& szName, bool bValidate) {
  // One line for whatever failed, named by the shader: the program's own messages stay quiet.
  m_program.Set_bReportFailures(false);
  // On failure the constructor returns before validation, so validated() stays false, and the one
  // warning carries the program's last error.
  if (!m_program.Init_WithFilesPresent(ShaderResourceFile(szName, ".vs"), ShaderResourceFile(szName, ".fs"))) {
    QvSystemLog::Warning(QvUtf8::Decode(">> WARNING: OpenGL Shader Base - Failed to compile+link GLSL \"" + szName +
                                        "\" fragment and/or vertex shader(s)! " + m_program.Get_szLastError()));
    return;
  }
  if (bValidate) m_bValidated = validate(szName);
}

// GL validates against the state current at this moment, so the outcome describes the set-up
// during construction and not that of a later draw. A failure only produces a warning.
bool OpenGLShaderBase::validate(const std::string& szName) {
  const GLuint nProgram = programObject();
  glValidateProgram(nProgram);
  GLint iStatus = 0;
  glGetProgramiv(nProgram, GL_VALIDATE_STATUS, &iStatus);
  if (iStatus) return true;
  // Starts as an empty string so that the warning is well formed even if GL writes no log; a
  // longer log is cut to fit.
  char acLog[1024] = "";
  glGetProgramInfoLog(nProgram, sizeof(acLog), nullptr, acLog);
  QvSystemLog::Warning(QvUtf8::Decode(">> WARNING: OpenGL Shader Base - Failed to validate the program object of \"" +
                                      szName + "\"! " + acLog));
  return false;
}

int OpenGLShaderBase::uniformLocation(const char* szName) const {
  if (!szName) return -1;
  // Program 0 is not passed to GL but gives -1, so after a failed build each name looked up logs
  // its own warning.
  const int i = programObject() ? glGetUniformLocation(programObject(), szName) : -1;
  if (i == -1)
    QvSystemLog::Warning(QvUtf8::Decode(std::string(">> WARNING: OpenGL Shader Base - No such uniform named \"") +
                                        szName + "\"!"));
  return i;
}

// ---- Uniform setters ----------------------------------------------------------------------------

void OpenGLSetUniform1i(const OpenGLUniformEntry& entry) { glUniform1i(entry.location, entry.intValue); }

void OpenGLSetUniform1f(const OpenGLUniformEntry& entry) { glUniform1f(entry.location, entry.floatValue); }

// The setters act on the program in use. An entry with no vectors stored yet has count 0 and is
// skipped, leaving the program's value alone; 2 vectors need at least 6 floats.
void OpenGLSetUniform3fv(const OpenGLUniformEntry& entry) {
  if (entry.count && entry.values.size() >= 3 * std::size_t{entry.count})
    glUniform3fv(entry.location, static_cast<GLsizei>(entry.count), entry.values.data());
}

// Each matrix takes 9 floats, read column by column unless transpose is set.
void OpenGLSetUniformMatrix3fv(const OpenGLUniformEntry& entry) {
  if (entry.count && entry.values.size() >= 9 * std::size_t{entry.count})
    glUniformMatrix3fv(entry.location, static_cast<GLsizei>(entry.count), entry.transpose ? GL_TRUE : GL_FALSE,
                       entry.values.data());
}

// ---- Named uniforms and textures ----------------------------------------------------------------

OpenGLShader::OpenGLShader(const std::string& szName, bool bValidate, const qvTextures* pTextures,
                           const qvUniformTypes* pUniforms)
    : OpenGLShaderBase(szName, bValidate) {
  // The base constructor has already built the program, which the location lookups in both tables
  // depend on.
  initTexturesWithDictionary(pTextures);
  initUniformsWithDictionary(pUniforms);
}

OpenGLShader::OpenGLShader(const std::string& szName, bool bValidate, const qvUniformTypes* pUniforms)
    : OpenGLShaderBase(szName, bValidate) {
  initUniformsWithDictionary(pUniforms);
}

OpenGLShader::OpenGLShader(const std::string& szName, bool bValidate) : OpenGLShaderBase(szName, bValidate) {}

void OpenGLShader::initUniformsWithDictionary(const qvUniformTypes* pUniforms) {
  if (!pUniforms || pUniforms->empty()) return;
  // Earlier entries go together with any values stored in them, so values have to be set again
  // after this call.
  m_mapUniforms.clear();
  for (const auto& [szName, iType] : *pUniforms) {
    OpenGLUniformEntry entry;
    // The type is stored unchecked; setEveryUniform() passes over entries whose type lies outside
    // the setter table.
    entry.type = iType;
    entry.location = uniformLocation(szName.c_str());
    m_mapUniforms[szName] = entry;
  }
}

void OpenGLShader::initTexturesWithDictionary(const qvTextures* pTextures) {
  if (!pTextures || pTextures->empty()) return;
  m_mapTextures.clear();
  // glUniform1i writes to the program in use, so the program is enabled before the samplers are
  // assigned.
  enable();
  for (const auto& [szName, spTexture] : *pTextures) {
    OpenGLTextureEntry entry;
    entry.spTexture = spTexture;
    // A texture whose active() is GL_TEXTURE0 + 3 gives 3, the index a sampler expects; a null
    // texture gives 0.
    entry.value = spTexture ? static_cast<int>(spTexture->active()) - GL_TEXTURE0 : 0;
    entry.location = uniformLocation(szName.c_str());
    // The program remembers this value, so later draws only need to bind the textures and not set
    // the samplers again.
    if (entry.location >= 0) glUniform1i(entry.location, entry.value);
    m_mapTextures[szName] = entry;
  }
  disable();
}

void OpenGLShader::setUniformWithIScalar(const std::string& szName, int iValue) {
  const auto it = m_mapUniforms.find(szName);
  // The entry's type is not compared: a value stored here in a float entry is kept but not sent,
  // since the float setter reads another field.
  if (it != m_mapUniforms.end()) it->second.intValue = iValue;
}

void OpenGLShader::setUniformWithFScalar(const std::string& szName, float fValue) {
  const auto it = m_mapUniforms.find(szName);
  if (it != m_mapUniforms.end()) it->second.floatValue = fValue;
}

void OpenGLShader::setUniformWith3FVector(const std::string& szName, const float* pfVectors, unsigned nCount) {
  const auto it = m_mapUniforms.find(szName);
  if (it == m_mapUniforms.end() || nCount == 0 || !pfVectors) return;
  // The floats are copied, so the caller's array may go after the call. It must hold 3 x nCount
  // values.
  it->second.values.assign(pfVectors, pfVectors + 3 * std::size_t{nCount});
  it->second.count = nCount;
}

void OpenGLShader::setUniformWith3x3FMatrix(const std::string& szName, bool bTranspose, const float* pfMatrices,
                                            unsigned nCount) {
  const auto it = m_mapUniforms.find(szName);
  if (it == m_mapUniforms.end() || nCount == 0 || !pfMatrices) return;
  // Copies 9 x nCount floats; transpose and count are stored along with them because the setter
  // passes all three to GL.
  it->second.values.assign(pfMatrices, pfMatrices + 9 * std::size_t{nCount});
  it->second.transpose = bTranspose;
  it->second.count = nCount;
}

// Needs the program enabled, which both callers see to. Integer and float entries that were never
// given a value are sent as 0, unlike vectors and matrices, which are skipped.
void OpenGLShader::setEveryUniform() {
  for (const auto& [szName, entry] : m_mapUniforms)
    if (entry.location >= 0 && entry.type >= 0 && entry.type < QV_OPENGLUNIFORM_COUNT) s_uniformFuncPtr[entry.type](entry);
}

void OpenGLShader::setShaderUniforms() {
  // With program 0 there is nothing to set, and the stored values stay in the table.
  if (!programObject()) return;
  enable();
  setEveryUniform();
  disable();
}

// Uniforms and textures have to be in place before draw(), which runs with the program enabled.
// With program 0 draw() is not called at all, and its return value is ignored otherwise.
void OpenGLShader::executeShaderUsingUniformsAndTextures() {
  if (!programObject()) return;
  enable();
  setEveryUniform();
  for (const auto& [szName, entry] : m_mapTextures)
    if (entry.spTexture) entry.spTexture->bind();
  // Binding the textures can leave another unit active, and texture calls in draw() or after it
  // would then hit that unit.
  glActiveTexture(GL_TEXTURE0);
  draw();
  // Only the program is switched off; the textures are not unbound here.
  disable();
}

// Shader objects of the view capture: OpenGLShaderBase, a GLSL program built from the resource
// folder's "name.vs" and "name.fs" (either may be missing), and OpenGLShader, which keeps named
// uniforms and sampler textures in tables so that a subclass sets values by name and draws with all
// of them applied. The GL work is QvGLProgram's. Implemented in QvViewCaptureShader.cpp.
// The thread whose GL context is current; GLEW initialised first.
#pragma once

#include "geometry/QvGLProgram.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

class OpenGLTexture;

class OpenGLShaderBase {
public:
  // Builds the program of the name; what fails is logged once, and the object then has program 0
  // (the capture draws on without the shader's effect). With validation, a program that fails it
  // is logged and kept.
  OpenGLShaderBase(const std::string& szName, bool bValidate);
  virtual ~OpenGLShaderBase() = default;
  OpenGLShaderBase(const OpenGLShaderBase&) = delete;
  OpenGLShaderBase& operator=(const OpenGLShaderBase&) = delete;

  unsigned programObject() const { return m_program.Get_nProgram(); }
  void enable() { m_program.Enable(); }
  void disable() { QvGLProgram::Disable(); }
  // -1 for null, without a log line; a name the program lacks logs a warning and gives -1.
  int uniformLocation(const char* szName) const;
  // Whether the program was validated (false without validation or program).
  bool validated() const { return m_bValidated; }

private:
  bool validate(const std::string& szName);

  QvGLProgram m_program;
  bool m_bValidated = false;
};

// Types of uniform entries, which index the setter table: 0 and 1 integers, 2 a float, 3 vectors
// of 3 floats, 4 3 x 3 matrices.
enum qvOpenGLUniformType : int {
  QV_OPENGLUNIFORM_INT = 0,
  QV_OPENGLUNIFORM_INT_TOO,
  QV_OPENGLUNIFORM_FLOAT,
  QV_OPENGLUNIFORM_VEC3,
  QV_OPENGLUNIFORM_MAT3,
  QV_OPENGLUNIFORM_COUNT
};

struct OpenGLUniformEntry {
  int type = 0;
  // -1 when the program has no such uniform: such an entry is kept, and setting it does nothing.
  int location = -1;
  int intValue = 0;
  float floatValue = 0.0f;
  // count items of 3 (vectors) or 9 (matrices) floats.
  std::vector<float> values;
  unsigned count = 0;
  bool transpose = false;
};

struct OpenGLTextureEntry {
  boost::shared_ptr<OpenGLTexture> spTexture;
  // The texture's unit index: its active unit less GL_TEXTURE0.
  int value = 0;
  int location = -1;
};

void OpenGLSetUniform1i(const OpenGLUniformEntry& entry);
void OpenGLSetUniform1f(const OpenGLUniformEntry& entry);
void OpenGLSetUniform3fv(const OpenGLUniformEntry& entry);
void OpenGLSetUniformMatrix3fv(const OpenGLUniformEntry& entry);

class OpenGLShader : public OpenGLShaderBase {
public:
  using qvUniformTypes = std::map<std::string, int>;
  using qvTextures = std::map<std::string, boost::shared_ptr<OpenGLTexture>>;

  OpenGLShader(const std::string& szName, bool bValidate, const qvTextures* pTextures, const qvUniformTypes* pUniforms);
  OpenGLShader(const std::string& szName, bool bValidate, const qvUniformTypes* pUniforms);
  OpenGLShader(const std::string& szName, bool bValidate);

  // Null or empty tables change nothing; otherwise the entries are made anew, with the locations
  // in the program (and each sampler pointed at its texture's unit).
  void initUniformsWithDictionary(const qvUniformTypes* pUniforms);
  void initTexturesWithDictionary(const qvTextures* pTextures);

  // Store values in the named entry (an unknown name does nothing); GL sees them when the uniforms
  // are set. A count of 0 changes nothing.
  void setUniformWithIScalar(const std::string& szName, int iValue);
  void setUniformWithFScalar(const std::string& szName, float fValue);
  void setUniformWith3FVector(const std::string& szName, const float* pfVectors, unsigned nCount);
  void setUniformWith3x3FMatrix(const std::string& szName, bool bTranspose, const float* pfMatrices, unsigned nCount);

  // Every uniform set in the program.
  void setShaderUniforms();
  // Every uniform set, every texture bound on its unit, unit 0 made active again, then draw().
  void executeShaderUsingUniformsAndTextures();
  // The drawing hook: subclasses draw in it.
  virtual bool draw() { return true; }

  const std::map<std::string, OpenGLUniformEntry>& uniforms() const { return m_mapUniforms; }
  const std::map<std::string, OpenGLTextureEntry>& textures() const { return m_mapTextures; }

private:
  void setEveryUniform();

  std::map<std::string, OpenGLUniformEntry> m_mapUniforms;
  std::map<std::string, OpenGLTextureEntry> m_mapTextures;
};

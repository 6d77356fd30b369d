// QvGLProgram: one GLSL program, compiled and linked from source texts or from shader files, made
// current, and fed uniforms and sampler bindings by name; and qvGLProgram, the predefined programs
// the program manager builds from the resource folder. Implemented in QvGLProgram.cpp.
// Main thread, with the GL context current in which the program is used; GLEW initialised first.
#pragma once

#include "geometry/GSITEM.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

// The predefined programs, each named by its two shader files in the resource folder (the name, then
// ".vert" and ".frag"). The first six compute the texture combiners of a combined draw over the
// textures bound on units 0 to 2: 0 product, 1 texture 1's colour over both alphas, 2 texture 0 over
// texture 1 by its alpha, 3 texture 0's alpha choosing texture 1 or 2, 4 sum, 5 texture 1 tinted
// light blue.
enum qvGLProgram : int {
  QV_GLPROGRAM_MODULATE = 0,  // "is_texcomb_01"
  QV_GLPROGRAM_INTERPOLATE,
  QV_GLPROGRAM_DECAL,
  QV_GLPROGRAM_SELECT,
  QV_GLPROGRAM_ADD,
  QV_GLPROGRAM_TINT,  // "is_texcomb_06"
  QV_GLPROGRAM_LIGHT_01,
  QV_GLPROGRAM_LIGHT_02,
  QV_GLPROGRAM_LIGHT_03,
  QV_GLPROGRAM_LIGHT_04,
  QV_GLPROGRAM_LIGHT_05,
  QV_GLPROGRAM_LIGHT_06,
  QV_GLPROGRAM_LIGHT_07,
  QV_GLPROGRAM_LIGHT_08,
  QV_GLPROGRAM_LIGHT_09,
  QV_GLPROGRAM_ORANGE_01,
  QV_GLPROGRAM_ORANGE_02,
  QV_GLPROGRAM_ORANGE_03,
  QV_GLPROGRAM_ORANGE_04,
  QV_GLPROGRAM_ORANGE_05,
  QV_GLPROGRAM_ORANGE_06,
  QV_GLPROGRAM_ORANGE_07,
  QV_GLPROGRAM_ORANGE_08,
  QV_GLPROGRAM_GENERIC,  // "is_generic"
  QV_GLPROGRAM_COUNT
};

// The GL program object, deleted once when its last holder goes: copies of a QvGLProgram share it.
class QvGLProgramName {
public:
  explicit QvGLProgramName(unsigned nName) : m_nName(nName) {}
  ~QvGLProgramName();
  QvGLProgramName(const QvGLProgramName&) = delete;
  QvGLProgramName& operator=(const QvGLProgramName&) = delete;
  unsigned Get_nName() const { return m_nName; }

private:
  unsigned m_nName;
};

class QvGLProgram : public QvItem {
public:
  // Sixteen times the largest shader the program ships.
  static constexpr std::size_t kMaxShaderFileBytes = 16384;
  // The largest whole number a bracket may hold: far past the eight lights and texture units the
  // program's shaders index.
  static constexpr std::size_t kMaxShaderIndex = 255;

  // The generic program's kind until told otherwise; no GL program yet.
  QvGLProgram();
  explicit QvGLProgram(qvGLProgram eKind);
  // The copy names the same GL program, which goes when neither needs it any more.
  QvGLProgram(const QvGLProgram& source) = default;
  // Copies nothing: a program is not assigned over another.
  QvGLProgram& operator=(const QvGLProgram&) { return *this; }
  ~QvGLProgram() override = default;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // Compiles and links the sources (null-terminated); the two-source form has no geometry shader.
  // False when a shader does not compile or the program does not link: the compiler's or linker's
  // log is written once to the system log and the object holds no program.
  bool Init_WithSrc(const char* szVertex, const char* szFragment);
  bool Init_WithSrc(const char* szVertex, const char* szGeometry, const char* szFragment, unsigned eInputType,
                    unsigned eOutputType);
  // The same from files (full paths); an empty path of the two-file form keeps that source as it
  // was. A file that cannot be read refuses the build, naming the file: nothing is compiled. So
  // does a file outside the resource folder (links followed), one over kMaxShaderFileBytes, and one
  // with a preprocessor directive other than #version and #extension, a bracket holding more than
  // a name or a whole number up to kMaxShaderIndex, or a constant whole number declared (either
  // could size an array the driver would lay out whatever its size): the shaders are the program's
  // own, and no other text reaches the driver.
  bool Init_WithFileName(const std::wstring& wszVertex, const std::wstring& wszFragment);
  // Files that may be missing: a file that does not exist leaves its stage out, and the program is
  // linked from the other alone. False, without a log line, when neither exists (the caller names
  // what is lost, in Get_szLastError's words); a file present is refused as above.
  bool Init_WithFilesPresent(const std::wstring& wszVertex, const std::wstring& wszFragment);
  // All three files are needed: false at the first empty path, without compiling.
  bool Init_WithFileName(const std::wstring& wszVertex, const std::wstring& wszGeometry,
                         const std::wstring& wszFragment, unsigned eInputType, unsigned eOutputType);
  // The linked program's name, 0 when a shader or the link failed (the reason in the system log and
  // in Get_szLastError): a source read from a file is named by its file, any other is written out.
  unsigned CompileProgram(const char* szVertex, const char* szGeometry, const char* szFragment, unsigned eInputType,
                          unsigned eOutputType);
  // Whether the shader compiled, its status out; a failure writes the shader's log and deletes it.
  bool CheckCompileStatus(unsigned nShader, int* piStatus);

  // Makes this program current / no program current (whichever was).
  void Enable();
  static void Disable();

  // Set on the current program (Enable this one first); a name the program lacks does nothing.
  void SetUniform1f(const char* szName, float x);
  void SetUniform2f(const char* szName, float x, float y);
  void SetUniform3f(const char* szName, float x, float y, float z);
  void SetUniform4f(const char* szName, float x, float y, float z, float w);
  void SetUniform1i(const char* szName, int i);
  void SetUniformMatrix4fv(const char* szName, const float* pfMatrix, bool bTranspose);
  // nCount vectors of nComponents (1 to 4) floats; other component counts do nothing.
  void SetUniformfv(const char* szName, const float* pfValues, int nComponents, int nCount);
  // Binds the texture on the unit and points the sampler at it; leaves this program current and
  // unit 0 active. A sampler the program lacks does nothing.
  void BindTexture(const char* szSampler, unsigned nTexture, unsigned eTarget, int ziUnit);

  // Whether a failed build writes its reason to the system log (the manager names a broken file once).
  void Set_bReportFailures(bool bReport) { m_bReportFailures = bReport; }
  qvGLProgram Get_eKind() const { return m_eKind; }
  unsigned Get_nProgram() const { return m_spName ? m_spName->Get_nName() : 0; }
  const std::string& Get_szLastError() const { return m_szLastError; }
  const std::string& Get_szVertexSource() const { return m_szVertexSource; }
  const std::string& Get_szFragmentSource() const { return m_szFragmentSource; }

private:
  // Reads the whole file into the source; false, with the file named in the log, when it cannot.
  bool ReadSource(const std::wstring& wszPath, std::string& szSource);
  bool Adopt(unsigned nProgram);
  // Compiles the stages given (a null source is no stage) and links them.
  unsigned LinkStages(const char* szVertex, const char* szGeometry, const char* szFragment, unsigned eInputType,
                      unsigned eOutputType);
  unsigned CompileShader(unsigned eKind, const char* szSource, const char* szWhich, const std::string& szLabel);
  void Fail(const std::string& szMessage);
  int UniformLocation(const char* szName) const;

  qvGLProgram m_eKind;
  boost::shared_ptr<QvGLProgramName> m_spName;
  std::string m_szVertexSource;
  std::string m_szFragmentSource;
  std::string m_szGeometrySource;
  // The files the sources came from, named in the messages; empty for source texts.
  std::string m_szVertexLabel;
  std::string m_szFragmentLabel;
  std::string m_szGeometryLabel;
  std::string m_szLastError;
  bool m_bReportFailures = true;
};

// QvGLProgramManager: the predefined GLSL 1.20 programs that mix the textures bound on units 0 to
// 2 for one combined draw, compiled on first use in the current GL context. Drawing thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

// The programs by the texture combiner they compute: 0 product, 1 texture 1's colour over both
// alphas, 2 texture 0 over texture 1 by its alpha, 3 texture 0's alpha choosing texture 1 or 2,
// 4 sum, 5 texture 1 tinted light blue.
enum qvGLProgram : int {
  QV_GLPROGRAM_MODULATE = 0,
  QV_GLPROGRAM_INTERPOLATE,
  QV_GLPROGRAM_DECAL,
  QV_GLPROGRAM_SELECT,
  QV_GLPROGRAM_ADD,
  QV_GLPROGRAM_TINT,
  QV_GLPROGRAM_COUNT
};

class QvGLProgramManager {
public:
  // The one manager (a static object); never empty.
  static boost::shared_ptr<QvGLProgramManager> Get_spGLProgramManager();
  // Makes the program current (compiling it on first use); false, no program current, when it
  // cannot be had (an id outside the table, no GL context, a compiler's refusal).
  bool UseProgram_Begin(qvGLProgram eProgram);
  // No program current any more.
  void UseProgram_End();
  // The GL name of the current program, 0 for none.
  unsigned Get_nCurrentProgram() const { return m_nCurrent; }
  // The compiler's or linker's last complaint.
  const std::string& Get_szLastError() const { return m_szLastError; }

private:
  unsigned m_anPrograms[QV_GLPROGRAM_COUNT] = {};
  unsigned m_nCurrent = 0;
  std::string m_szLastError;
};

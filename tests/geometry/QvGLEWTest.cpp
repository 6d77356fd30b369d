// The GL capabilities in the headless context: the start-up report once, the flags and the
// statistics against what GL itself answers.
#include "geometry/QvGLEW.h"

#include <GL/glew.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "basics/QvScopedValue.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestLog.h"

namespace {

using QvGLEWTest = QvGLTest;

// The whole line must match, so a logged line with extra text around wszLine does not count.
bool Logged(const std::vector<std::wstring>& vwszLines, const std::wstring& wszLine) {
  return std::find(vwszLines.begin(), vwszLines.end(), wszLine) != vwszLines.end();
}

// GL writes nothing when it rejects the enum, so a failed query comes back as 0.
int GLInteger(GLenum e) {
  GLint i = 0;
  glGetIntegerv(e, &i);
  return i;
}

}  // namespace

TEST_F(QvGLEWTest, TheFirstInitialisationReportsTheVersionAndTheFeaturesTheSecondNothing) {
  const std::wstring wszVersion = QvGLEW::Get_wszOpenGLVersion();
  ASSERT_FALSE(wszVersion.empty());
  ASSERT_TRUE(QvGLEW::GlewInit());
  {
    // With the flag false, GlewInit takes its first-time path again, report included, even if
    // earlier code in the process has already initialised GLEW.
    const QvScopedValue<bool> fresh(QvGLEW::s_bGlewInitialized, false);
    const QvTestLog log;
    ASSERT_TRUE(QvGLEW::GlewInit()) << "an EGL context answers no GLX display, which counts as success";
    const std::vector<std::wstring> vwsz = log.Lines();
    ASSERT_FALSE(vwsz.empty());
    // The version has to be the first line of the report; the feature lines checked next may stand
    // in any order.
    EXPECT_EQ(vwsz.front(), L"OpenGL Version = " + wszVersion);
    // Mesa's compatibility context offers them all.
    for (const wchar_t* wsz : {L"Yes! ARB_framebuffer_object is supported.", L"Yes! ARB_vertex_buffer_object is supported.",
                               L"Yes! ARB_texture_non_power_of_two is supported.", L"Yes! OpenGL 1.1 is supported!",
                               L"Yes! OpenGL 2.1 is supported!"})
      EXPECT_TRUE(Logged(vwsz, wsz)) << std::string(wsz, wsz + std::wcslen(wsz));
    // QV_GLEWVARIABLE_VERSION_1_4 exists as a flag, yet the report leaves that version out, so a
    // line added for it fails here.
    EXPECT_FALSE(Logged(vwsz, L"Yes! OpenGL 1.4 is supported!")) << "the report has no 1.4 line";
  }
  // This log starts after the report above, so it holds only what the repeated call writes.
  const QvTestLog log;
  EXPECT_TRUE(QvGLEW::GlewInit());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(QvGLEWTest, FlagsAreGLEWsOwnAndAValueOutsideTheTableIsFalse) {
  ASSERT_TRUE(QvGLEW::GlewInit());
  // GLEW's macros give a GLboolean; comparing with GL_FALSE turns it into the bool that the getter
  // returns.
  EXPECT_EQ(QvGLEW::Get_bGlewVariable(QV_GLEWVARIABLE_VERSION_1_4), GLEW_VERSION_1_4 != GL_FALSE);
  EXPECT_EQ(QvGLEW::Get_bGlewVariable(QV_GLEWVARIABLE_ARB_FRAMEBUFFER_OBJECT), GLEW_ARB_framebuffer_object != GL_FALSE);
  EXPECT_EQ(QvGLEW::Get_bGlewVariable(QV_GLEWVARIABLE_WIN_SWAP_HINT), GLEW_WIN_swap_hint != GL_FALSE);
  // The groups start where their first names say.
  EXPECT_EQ(QV_GLEWVARIABLE_3DFX_MULTISAMPLE, 8);
  // These numbers catch a name added or dropped in the middle of the enumeration. In a list
  // numbered by position, one more name between 23 and 91 would move EXT_422_PIXELS to 92 and the
  // count to 325.
  EXPECT_EQ(QV_GLEWVARIABLE_ARB_COLOR_BUFFER_FLOAT, 23);
  EXPECT_EQ(QV_GLEWVARIABLE_EXT_422_PIXELS, 91);
  EXPECT_EQ(QV_GLEWVARIABLE_NV_BLEND_SQUARE, 204);
  EXPECT_EQ(QV_GLEWVARIABLE_WIN_PHONG_SHADING, 321);
  EXPECT_EQ(QV_GLEWVARIABLE_COUNT, 324);
  // 324 is the count itself, the first value past the last index 323, and -1 is the first below
  // the table. Both have to be turned away before any lookup.
  EXPECT_FALSE(QvGLEW::Get_bGlewVariable(static_cast<qvGlewVariable>(324)));
  EXPECT_FALSE(QvGLEW::Get_bGlewVariable(static_cast<qvGlewVariable>(-1)));
}

TEST_F(QvGLEWTest, StatisticsAreWhatGLAnswers) {
  ASSERT_TRUE(QvGLEW::GlewInit());
  // The rectangle limit is asked for only where the extension exists. Without it the enum could
  // raise a GL error, and the statistic is expected to read 0.
  const std::wstring wszRect = GLEW_EXT_texture_rectangle ? std::to_wstring(GLInteger(GL_MAX_RECTANGLE_TEXTURE_SIZE_EXT)) : L"0";
  // The table has to be built after GlewInit, because the GLEW_ flags in it are read while the
  // array is initialised.
  const struct {
    qvGLStat e;
    std::wstring wszWant;
  } aCases[] = {
      {QV_GLSTAT_STRING_GLVERSION, QvGLEW::Get_wszOpenGLVersion()},
      {QV_GLSTAT_INT_MAX_RECT_TEX_SIZE, wszRect},
      {QV_GLSTAT_INT_MAX_TEX_UNITS, std::to_wstring(GLInteger(GL_MAX_TEXTURE_UNITS))},
      {QV_GLSTAT_INT_MAX_TEX_SIZE, std::to_wstring(GLInteger(GL_MAX_TEXTURE_SIZE))},
      {QV_GLSTAT_BOOL_FBO, GLEW_ARB_framebuffer_object ? L"Yes" : L"No"},
      {QV_GLSTAT_BOOL_VBO, GLEW_ARB_vertex_buffer_object ? L"Yes" : L"No"},
      {QV_GLSTAT_BOOL_VERTEX_ARRAY_OBJECTS, GLEW_APPLE_vertex_array_object ? L"Yes" : L"No"},
      // A version of 1.2 or more has texture levels of detail whatever SGIS says.
      {QV_GLSTAT_BOOL_TEX_LOD, L"Yes"},
      {QV_GLSTAT_BOOL_COLORTABLE, GLEW_SGI_color_table || GLEW_ARB_imaging ? L"Yes" : L"No"},
      {QV_GLSTAT_BOOL_FENCE, GLEW_APPLE_fence ? L"Yes" : L"No"},
      {QV_GLSTAT_BOOL_SHADING_LANGUAGE, GLEW_ARB_shading_language_100 ? L"Yes" : L"No"},
      {QV_GLSTAT_BOOL_TEX_RECTANGLE, GLEW_EXT_texture_rectangle ? L"Yes" : L"No"},
  };
  for (const auto& k : aCases) EXPECT_EQ(QvGLEW::Get_wszGLStat(k.e), k.wszWant) << k.e;
  // Values outside the enumeration give an empty text, which cannot be confused with a real answer
  // such as "0" or "No".
  EXPECT_EQ(QvGLEW::Get_wszGLStat(QV_GLSTAT_COUNT), L"");
  EXPECT_EQ(QvGLEW::Get_wszGLStat(static_cast<qvGLStat>(-1)), L"");
  EXPECT_STREQ(QvGLEW::Get_wszGLStatName(QV_GLSTAT_BOOL_TEX_LOD), L"BOOL_TEX_LOD");
}

TEST_F(QvGLEWTest, AStatisticNeedsTheOutputOfItsKind) {
  // None of the three start values is a likely answer, so any write by a refused call shows up in
  // the checks further down.
  std::wstring wsz = L"untouched";
  int i = -7;
  bool b = false;
  // Each of these three calls lacks just the pointer for the kind asked, while the other two are
  // given. QV_GLSTAT_COUNT then fails with all three present.
  EXPECT_FALSE(QvGLEW::Get_GLStat(QV_GLSTAT_INT_MAX_TEX_SIZE, &wsz, nullptr, &b));
  EXPECT_FALSE(QvGLEW::Get_GLStat(QV_GLSTAT_BOOL_FBO, &wsz, &i, nullptr));
  EXPECT_FALSE(QvGLEW::Get_GLStat(QV_GLSTAT_STRING_GLVERSION, nullptr, &i, &b));
  EXPECT_FALSE(QvGLEW::Get_GLStat(QV_GLSTAT_COUNT, &wsz, &i, &b));
  EXPECT_EQ(wsz, L"untouched");
  EXPECT_EQ(i, -7);
  EXPECT_FALSE(b);
  // The reverse case: the matching pointer alone is enough, and the others may be null.
  EXPECT_TRUE(QvGLEW::Get_GLStat(QV_GLSTAT_INT_MAX_TEX_SIZE, nullptr, &i, nullptr));
  // 64 is the smallest maximum texture size that GL allows an implementation to have.
  EXPECT_GE(i, 64);
}

// Only text is parsed here, so the test runs without the GL fixture.
TEST(QvGLEWVersion, TheNumberTheVersionBeginsWithElseNone) {
  const struct {
    const wchar_t* wszVersion;
    double fWant;
  } aCases[] = {{L"2.1 Mesa 22.3.6", 2.1}, {L"4.5 (Compatibility Profile) Mesa 22.3.6", 4.5},
                {L"1.1", 1.1},            {L"", 0.0},
                {L"OpenGL ES 3.2", 0.0},  {L"Mesa", 0.0}};
  // The number must stand at the very start: "2.1 Mesa 22.3.6" gives 2.1 and ignores the later
  // 22.3.6, while "OpenGL ES 3.2" gives 0.0 although it contains a number.
  for (const auto& k : aCases) EXPECT_DOUBLE_EQ(QvGLEW::Get_fVersionNumber(k.wszVersion), k.fWant);
}

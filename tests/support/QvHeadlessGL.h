// A headless OpenGL compatibility context for tests: EGL surfaceless with a pbuffer, RGBA8 colour,
// a depth buffer and no multisampling, so drawing and colour-id picking can be checked by reading
// pixels back. One context per test process, made current on first use.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace QvHeadlessGL {
// Creates (once) and makes current a context with a pbuffer of at least this size.
// False with a reason when the machine offers no such context.
bool MakeCurrent(int nWidth, int nHeight, std::string* pszWhy);
int Get_nWidth();
int Get_nHeight();

// A second context of the same kind, sharing no names with the first, current while it lasts (the
// program's window made anew after the old one went); the first is current again after it. Made only
// once the first is.
class OtherContext {
public:
  OtherContext();
  ~OtherContext();
  OtherContext(const OtherContext&) = delete;
  OtherContext& operator=(const OtherContext&) = delete;
  // False with a reason when the machine gave no second context.
  bool Get_bOk(std::string* pszWhy) const;

private:
  void* m_pContext = nullptr;
  void* m_pSurface = nullptr;
  std::string m_szWhy;
};
// No context current while it lasts, as in a process that never made one (a test of what is done
// where nothing can be drawn, run after tests that drew); the process's context is current again
// after it, if it had been made.
class NoContext {
public:
  NoContext();
  ~NoContext();
  NoContext(const NoContext&) = delete;
  NoContext& operator=(const NoContext&) = delete;
};
}  // namespace QvHeadlessGL

// Fixture: every test starts with the context current, the viewport over the whole pbuffer and the
// GL state at its defaults for the matrices (identity projection and model view).
class QvGLTest : public ::testing::Test {
public:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 128;

protected:
  void SetUp() override;
  // One unit a pixel, origin bottom left, the model view current; with the flag the colour
  // buffer is cleared to opaque black, as the 2D drawing tests read it.
  void UsePixelProjection(bool bClearBlack);
  // The RGBA bytes of one pixel of the colour buffer (origin bottom left).
  void ReadPixel(int x, int y, unsigned char rgba[4]) const;
  // The whole colour buffer's RGBA bytes, the bottom row first.
  std::vector<unsigned char> ReadColorBuffer() const;
  // The frames of one drawing made with the flag set, then cleared (a batching switch), each on a
  // cleared colour buffer with "over" blending on: the two ways must leave the same bytes. The
  // flag comes back as it was; blending is left off.
  std::array<std::vector<unsigned char>, 2> FramesWithAndWithout(bool& bFlag, const std::function<void()>& fnDraw) const;

private:
  static void ResetLighting();
};

// The off-screen unit's own drawing: a quad drawn between FBODraw_Begin and FBODraw_End is read
// back from the unit's frame buffer and its texture, the frame buffer bound before is bound again,
// and the unit's picture is shown in a window.
#include "geometry/QvGLUnit.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "geometry/QvGLFBO.h"
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"

namespace {

using QvGLUnitTest = QvGLTest;

void PaintLeftRedRightBlue(unsigned nWidth, unsigned nHeight) {
  glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  glColor4f(1, 0, 0, 1);
  glRectf(-1, -1, 0, 1);
}

}  // namespace

TEST_F(QvGLUnitTest, AQuadDrawnIntoTheUnitIsReadBackAndTheFormerFrameBufferReturns) {
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(32, 16);
  ASSERT_TRUE(spUnit);
  EXPECT_EQ(spUnit->Get_nFramebuffer(), 0u) << "no frame buffer before the first drawing";
  QvGLFBO outer;
  outer.Bind(GL_FRAMEBUFFER);
  ASSERT_TRUE(spUnit->FBODraw_Begin());
  EXPECT_EQ(QvGLFBO::Get_nBoundFramebuffer(), spUnit->Get_nFramebuffer());
  PaintLeftRedRightBlue(32, 16);
  unsigned char acLeft[4], acRight[4];
  glReadPixels(3, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, acLeft);
  glReadPixels(29, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, acRight);
  spUnit->FBODraw_End();
  EXPECT_EQ(QvGLFBO::Get_nBoundFramebuffer(), outer.Get_nId()) << "the view's own frame buffer, not 0";
  EXPECT_EQ(acLeft[0], 255);
  EXPECT_EQ(acLeft[2], 0);
  EXPECT_EQ(acRight[0], 0);
  EXPECT_EQ(acRight[2], 255);
  // The picture stays in the unit's texture.
  QvGLTexture& tex = *spUnit->m_spGLTexture;
  tex.GPU_To_Bytes();
  const unsigned char* p = tex.Get_pBytes() + (8 * 32 + 3) * 4;
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 0);
  // A second Begin only binds what the first made.
  const unsigned nFramebuffer = spUnit->Get_nFramebuffer();
  ASSERT_TRUE(spUnit->FBODraw_Begin());
  spUnit->FBODraw_End();
  EXPECT_EQ(spUnit->Get_nFramebuffer(), nFramebuffer);
  QvGLFBO::Disable();
}

TEST_F(QvGLUnitTest, TheGlobalUnitHasNoTextureToDrawInto) {
  const boost::shared_ptr<QvGLUnit> spGlobal = QvGLUnit::Get_spGlobalGLUnit();
  EXPECT_EQ(QvGLUnit::Get_spGlobalGLUnit(), spGlobal);
  EXPECT_EQ(spGlobal->m_nWidth, 512u);
  EXPECT_FALSE(spGlobal->FBODraw_Begin());
  EXPECT_EQ(QvGLFBO::Get_nBoundFramebuffer(), 0u);
}

TEST_F(QvGLUnitTest, ThePictureIsShownCentredOnceDrawn) {
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(32, 16);
  ASSERT_TRUE(spUnit);
  glClear(GL_COLOR_BUFFER_BIT);
  spUnit->Draw_GL(kWidth, kHeight, true);  // no frame buffer yet: nothing shown
  unsigned char ac[4];
  ReadPixel(kWidth / 2, kHeight / 2, ac);
  EXPECT_EQ(ac[0] + ac[1] + ac[2], 0);
  GLint iDepth = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &iDepth);
  EXPECT_EQ(iDepth, 1) << "the projection is given back";
  ASSERT_TRUE(spUnit->FBODraw_Begin());
  PaintLeftRedRightBlue(32, 16);
  spUnit->FBODraw_End();
  glViewport(0, 0, kWidth, kHeight);
  spUnit->Draw_GL(kWidth, kHeight, true);
  glDisable(GL_TEXTURE_2D);
  ReadPixel(kWidth / 2 - 8, kHeight / 2, ac);
  EXPECT_EQ(ac[0], 255) << "the left half red";
  ReadPixel(kWidth / 2 + 8, kHeight / 2, ac);
  EXPECT_EQ(ac[2], 255) << "the right half blue";
  ReadPixel(kWidth / 2 - 17, kHeight / 2, ac);
  EXPECT_EQ(ac[1], 255) << "framed in green";
}

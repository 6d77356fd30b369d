// The capture's frame buffer in the headless context: rows of known colours drawn into it and read
// back through the pixel pack, bottom row first as GL stores them or mirrored to top row first; the
// bindings and viewport a frame leaves; resizes that change nothing; the completeness alert.
#include "geometry/QvViewCaptureFBO.h"

#include "geometry/QvGLFBO.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstring>
#include <vector>

#include "basics/QvOSDependent.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

namespace {

constexpr int kFboWidth = 8, kFboHeight = 4;

// The colour (R, G, B) drawn at a pixel, origin bottom left: each row its own red and blue, and a
// white pixel at the top left so that a mirror left to right would show too.
std::array<std::uint8_t, 3> FboDrawn(int x, int y) {
  if (x == 0 && y == kFboHeight - 1) return {255, 255, 255};
  return {static_cast<std::uint8_t>(40 * (y + 1)), static_cast<std::uint8_t>(10 * x),
          static_cast<std::uint8_t>(200 - 40 * y)};
}

class QvStripesFBO : public OpenGLFBO {
public:
  using OpenGLFBO::OpenGLFBO;
  void render() override {
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < kFboHeight; ++y)
      for (int x = 0; x < kFboWidth; ++x) {
        const auto c = FboDrawn(x, y);
        glScissor(x, y, 1, 1);
        glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
      }
    glDisable(GL_SCISSOR_TEST);
  }
};

// Whether the BGRA rows hold the drawing with memory row r being frame-buffer row y(r).
::testing::AssertionResult HoldsDrawing(const std::uint8_t* pBgra, bool bTopRowFirst) {
  for (int r = 0; r < kFboHeight; ++r)
    for (int x = 0; x < kFboWidth; ++x) {
      const int y = bTopRowFirst ? kFboHeight - 1 - r : r;
      const auto c = FboDrawn(x, y);
      const std::uint8_t* p = pBgra + 4 * (r * kFboWidth + x);
      if (p[0] != c[2] || p[1] != c[1] || p[2] != c[0] || p[3] != 255)
        return ::testing::AssertionFailure() << "row " << r << " pixel " << x << ": BGRA " << int(p[0]) << ","
                                             << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << " for frame row " << y;
    }
  return ::testing::AssertionSuccess();
}

class QvViewCaptureFBOTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvTestPanels::Clear();
  }
  void TearDown() override { QvTestPanels::Clear(); }
};

TEST_F(QvViewCaptureFBOTest, ReadsBackBottomRowFirstOrMirroredTopRowFirst) {
  const QvGLSize size{kFboWidth, kFboHeight};
  QvStripesFBO fbo(&size);
  ASSERT_TRUE(fbo.complete());
  const unsigned nBefore = QvGLFBO::Get_nBoundFramebuffer();
  fbo.update();
  // The frame's viewport and projection stay for the caller to restore; the frame buffer it found
  // bound is bound again.
  GLint aiViewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  EXPECT_EQ(aiViewport[2], kFboWidth);
  EXPECT_EQ(aiViewport[3], kFboHeight);
  EXPECT_EQ(QvGLFBO::Get_nBoundFramebuffer(), nBefore);

  const auto* pUnflipped = static_cast<const std::uint8_t*>(fbo.readback());
  ASSERT_NE(pUnflipped, nullptr);
  EXPECT_TRUE(HoldsDrawing(pUnflipped, false));

  std::vector<std::uint8_t> vClient(4 * kFboWidth * kFboHeight, 0);
  fbo.copyToBuffer(vClient.data());
  EXPECT_TRUE(HoldsDrawing(vClient.data(), false));

  PixelBuffer pixels(&size);
  fbo.copyToPixelBuffer(&pixels);
  EXPECT_TRUE(HoldsDrawing(static_cast<const std::uint8_t*>(pixels.buffer()), true));
  EXPECT_EQ(QvGLFBO::Get_nBoundFramebuffer(), nBefore);
}

TEST_F(QvViewCaptureFBOTest, APackReadsIntoItsStoreWhenGivenNoMemoryAndRefusesAPixelBufferOfAnotherSize) {
  const QvGLSize size{kFboWidth, kFboHeight};
  QvStripesFBO fbo(&size);
  fbo.update();
  // The pack reads the frame buffer bound: this one's.
  QvGLFBO::Disable();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo.framebuffer());
  OpenGLPBOPack pack(&size, GL_STREAM_READ, GL_COLOR_ATTACHMENT0);
  pack.copyToBuffer(nullptr, true);
  EXPECT_EQ(pack.data(), pack.attributes().store.data);
  EXPECT_TRUE(HoldsDrawing(static_cast<const std::uint8_t*>(pack.data()), true));
  // A mirror into a smaller block would write past it: nothing is copied.
  const QvGLSize small{4, 2};
  PixelBuffer tooSmall(&small);
  std::memset(tooSmall.buffer(), 0x5A, tooSmall.size());
  pack.copyToPixelBuffer(&tooSmall, false);
  pack.copyToPixelBuffer(&tooSmall, true);
  EXPECT_EQ(static_cast<const std::uint8_t*>(tooSmall.buffer())[tooSmall.size() - 1], 0x5A);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(QvViewCaptureFBOTest, ASizeOfTheSameWholePixelsChangesNothing) {
  const QvGLSize size{640, 480};
  OpenGLFBO fbo(&size);
  ASSERT_TRUE(fbo.complete());
  const unsigned nTexture = fbo.texture(), nFramebuffer = fbo.framebuffer();
  const QvGLSize fractional{640.7f, 480.2f};
  fbo.setSize(&fractional);
  EXPECT_EQ(fbo.texture(), nTexture);
  EXPECT_EQ(fbo.framebuffer(), nFramebuffer);
  EXPECT_EQ(fbo.attributes().image.width, 640u);

  const QvGLSize smaller{320.9f, 240.0f};
  fbo.setSize(&smaller);
  EXPECT_TRUE(fbo.complete());
  EXPECT_EQ(fbo.attributes().viewport.width, 320);
  EXPECT_EQ(fbo.attributes().orthographic.top, 240.0);
  GLint iWidth = 0;
  glBindTexture(GL_TEXTURE_RECTANGLE, fbo.texture());
  glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE, 0, GL_TEXTURE_WIDTH, &iWidth);
  glBindTexture(GL_TEXTURE_RECTANGLE, 0);
  EXPECT_EQ(iWidth, 320);

  // A pixel block compares its float dimensions: there the same call rebuilds.
  PixelBuffer pixels(&size);
  pixels.setSize(&fractional);
  EXPECT_EQ(pixels.dimensions().width, 640.7f);
  EXPECT_EQ(pixels.size(), 640u * 480 * 4);
  void* pCopy = pixels.bufferCopy();
  ASSERT_NE(pCopy, nullptr);
  free(pCopy);
}

TEST_F(QvViewCaptureFBOTest, AnIncompleteFrameBufferAlertsAndReportsIncomplete) {
  {
    // No attachment at all.
    QvGLFBO empty;
    empty.Bind(GL_FRAMEBUFFER);
    const boost::shared_ptr<OpenGLFBOStatus> spStatus = OpenGLFBOStatus::statusWithFBOTarget(GL_FRAMEBUFFER, false);
    EXPECT_FALSE(spStatus->framebufferComplete());
    QvGLFBO::Disable();
  }
  const std::vector<qvPanelRecord> vPanels = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  ASSERT_EQ(vPanels.size(), 1u);
  EXPECT_EQ(vPanels[0].wszTitle, L"OpenGL FBO Status");
  EXPECT_EQ(vPanels[0].wszMessage, L"OpenGL framebuffer incomplete missing attachment!");

  QvTestPanels::Clear();
  const QvGLSize size{kFboWidth, kFboHeight};
  OpenGLFBO fbo(&size);
  EXPECT_TRUE(fbo.complete());
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_vPanelLog().empty());
}

}  // namespace

// Frame buffers, render buffers, vertex buffers and the GL error queue in the headless context: a
// quad drawn into a frame buffer and read back, the bindings left as they were found, the messages
// against glext.h's values, and meshes drawn from vertex buffers.
#include "geometry/QvGLFBO.h"
#include "geometry/QvGLVBO.h"

// This has to come before the GL headers, which declare functions such as glBindFramebuffer only
// when it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <sstream>

#include "support/QvHeadlessGL.h"
#include "support/QvTestLog.h"

namespace {

class QvGLFBOTest : public QvGLTest {
protected:
  // Runs after a failed ASSERT too, so a test that stopped with its frame buffer bound does not
  // leave it bound for the next one.
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const GLuint n : m_vnTextures) glDeleteTextures(1, &n);
  }
  // Makes an n by n RGBA texture with storage but undefined texels. The fixture owns it and
  // deletes it in TearDown, so tests must not delete it themselves.
  GLuint Texture(int n) {
    GLuint nTex = 0;
    glGenTextures(1, &nTex);
    glBindTexture(GL_TEXTURE_2D, nTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_vnTextures.push_back(nTex);
    return nTex;
  }
  // Starts from -1, which no frame buffer has as its name, so a failed query cannot pass for the
  // default frame buffer 0.
  static GLint Bound() {
    GLint i = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &i);
    return i;
  }
  std::vector<GLuint> m_vnTextures;
};

}  // namespace

TEST_F(QvGLFBOTest, AQuadDrawnIntoTheFrameBufferIsReadBack) {
  const GLuint nTex = Texture(32);
  QvGLFBO fbo;
  // The depth buffer has the texture's 32 by 32 size because the EXT rules call attachments of
  // different sizes incomplete.
  QvGLFBORenderbuffer depth(GL_DEPTH_COMPONENT24, 32, 32);
  fbo.AttachTexture(GL_TEXTURE_2D, nTex, GL_COLOR_ATTACHMENT0, 0, 0);
  fbo.AttachRenderBuffer(depth.Get_nId(), GL_DEPTH_ATTACHMENT);
  std::ostringstream os;
  // Checked before drawing: an incomplete frame buffer refuses draws and reads, and the pixel
  // checks would then compare uninitialised bytes.
  ASSERT_TRUE(fbo.IsValid(os)) << os.str();
  EXPECT_EQ(fbo.GetAttachedType(GL_COLOR_ATTACHMENT0), GL_TEXTURE);
  EXPECT_EQ(fbo.GetAttachedId(GL_COLOR_ATTACHMENT0), static_cast<int>(nTex));
  EXPECT_EQ(fbo.GetAttachedType(GL_DEPTH_ATTACHMENT), GL_RENDERBUFFER);
  EXPECT_EQ(fbo.GetAttachedId(GL_DEPTH_ATTACHMENT), static_cast<int>(depth.Get_nId()));
  EXPECT_EQ(fbo.GetAttachedMipLevel(GL_COLOR_ATTACHMENT0), 0);

  // Attaching and asking leave the earlier binding in place, so the frame buffer has to be bound
  // explicitly before it is drawn into.
  fbo.Bind(GL_FRAMEBUFFER);
  glViewport(0, 0, 32, 32);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear colour is context state, so GL's default is put back before other code clears with
  // blue.
  glClearColor(0, 0, 0, 0);
  glColor4f(1, 0, 0, 1);
  glRectf(-1, -1, 0, 1);  // the left half
  // The rectangle runs from x = -1 to 0, which the 32 pixel viewport maps to columns 0 to 15.
  // Columns 4 and 28 are far from that edge, so rounding there cannot decide the result.
  unsigned char acLeft[4], acRight[4];
  glReadPixels(4, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, acLeft);
  glReadPixels(28, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, acRight);
  EXPECT_EQ(acLeft[0], 255);
  // Blue must be gone on the left: the quad replaces the clear colour and is not mixed with it.
  EXPECT_EQ(acLeft[2], 0);
  EXPECT_EQ(acRight[0], 0);
  EXPECT_EQ(acRight[2], 255);
  QvGLFBO::Disable();
  EXPECT_EQ(Bound(), 0);
}

TEST_F(QvGLFBOTest, MakingAndAskingLeaveTheBoundFrameBufferBound) {
  QvGLFBO outer;
  // A frame buffer other than 0 is bound on purpose. Starting from 0, a class that merely reset
  // the binding to 0 would pass as well.
  outer.Bind(GL_FRAMEBUFFER);
  // The count is shared by all frame buffer objects, so it is compared with its value at this
  // point and not with a fixed number.
  const int nBefore = QvGLFBO::m_nCount;
  {
    QvGLFBO inner;
    EXPECT_EQ(QvGLFBO::m_nCount, nBefore + 1);
    EXPECT_EQ(Bound(), static_cast<GLint>(outer.Get_nId()));
    // GL answers true only for a frame buffer that really exists, not for a name merely reserved
    // by glGenFramebuffers. The constructor must therefore have created it and still left outer
    // bound.
    EXPECT_TRUE(glIsFramebuffer(inner.Get_nId()));
    std::ostringstream os;
    // The result is ignored: inner has no attachment yet, and only the binding afterwards matters.
    inner.IsValid(os);
    inner.GetAttachedId(GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(Bound(), static_cast<GLint>(outer.Get_nId()));
    // Attaching asks the attachment inside its own guard: the outer guard still binds back.
    inner.AttachTexture(GL_TEXTURE_2D, Texture(8), GL_COLOR_ATTACHMENT0, 0, 0);
    EXPECT_EQ(Bound(), static_cast<GLint>(outer.Get_nId()));
    QvGLFBORenderbuffer depth(GL_DEPTH_COMPONENT24, 8, 8);
    inner.AttachRenderBuffer(depth.Get_nId(), GL_DEPTH_ATTACHMENT);
    EXPECT_EQ(Bound(), static_cast<GLint>(outer.Get_nId()));
  }
  EXPECT_EQ(QvGLFBO::m_nCount, nBefore);
  // Destroying inner must not disturb outer. GL itself falls back to 0 only when the deleted frame
  // buffer is the bound one.
  EXPECT_EQ(QvGLFBO::Get_nBoundFramebuffer(), outer.Get_nId());
}

TEST_F(QvGLFBOTest, WithoutAttachmentsTheFrameBufferIsIncomplete) {
  QvGLFBO fbo;
  std::ostringstream os;
  EXPECT_FALSE(fbo.IsValid(os));
  // After the heading and the tab comes the same text that Get_szStatusText gives for this status,
  // line end included.
  EXPECT_EQ(os.str(), "glift::CheckFramebufferStatus() ERROR:\n\tGL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT\n");
}

// A plain lookup from number to text, so no GL context is needed. 0x8CD8 falls in the gap between
// 0x8CD7 and 0x8CD9 and gets the fallback text, and so does the multisample status, although GL
// has a name for it.
TEST(QvGLFBOStatus, EachStatusHasItsLine) {
  const struct {
    unsigned e;
    const char* sz;
  } aCases[] = {{GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT\n"},
                {GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT, "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT\n"},
                {GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT, "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT\n"},
                {GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT, "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT\n"},
                {GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT\n"},
                {GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT\n"},
                {GL_FRAMEBUFFER_UNSUPPORTED_EXT, "GL_FRAMEBUFFER_UNSUPPORTED_EXT\n"},
                {0x8CD8, "Unknown ERROR\n"},
                {GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE, "Unknown ERROR\n"}};
  for (const auto& k : aCases) EXPECT_STREQ(QvGLFBO::Get_szStatusText(k.e), k.sz) << std::hex << k.e;
  // The values the lines name, as glext.h has them.
  EXPECT_EQ(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, 0x8CD6);
  EXPECT_EQ(GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT, 0x8CD7);
  EXPECT_EQ(GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT, 0x8CD9);
  EXPECT_EQ(GL_FRAMEBUFFER_UNSUPPORTED_EXT, 0x8CDD);
}

TEST_F(QvGLFBOTest, ARedundantAttachmentWarnsAndChangesNothing) {
  const GLuint nTex = Texture(8);
  QvGLFBO fbo;
  // The first attachment is made before any log exists, so only the repeated one below is counted.
  fbo.AttachTexture(GL_TEXTURE_2D, nTex, GL_COLOR_ATTACHMENT0, 0, 0);
  {
    const QvTestLog log;
    fbo.AttachTexture(GL_TEXTURE_2D, nTex, GL_COLOR_ATTACHMENT0, 0, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], L"QvGLFBO::AttachTexture PERFORMANCE WARNING:\n\tRedundant bind of texture (id = " +
                                  std::to_wstring(nTex) + L").\n\tHINT : Compile with -DNDEBUG to remove this warning.\n");
  }
  EXPECT_EQ(fbo.GetAttachedId(GL_COLOR_ATTACHMENT0), static_cast<int>(nTex));
  {
    const QvTestLog log;
    fbo.Unattach(GL_COLOR_ATTACHMENT0);
    fbo.Unattach(GL_COLOR_ATTACHMENT1);  // holds nothing: nothing said
    // Unlike attaching, detaching from an empty point is no redundant bind and stays silent.
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_EQ(fbo.GetAttachedType(GL_COLOR_ATTACHMENT0), GL_NONE);
  const QvTestLog log;
  // The point is empty after Unattach, so attaching texture 0 asks for what is already there and
  // draws the warning with id 0.
  fbo.AttachTexture(GL_TEXTURE_2D, 0, GL_COLOR_ATTACHMENT0, 0, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(L"(id = 0)"), std::wstring::npos);
}

TEST_F(QvGLFBOTest, ARenderBufferBeyondTheLimitHasNoStorage) {
  const int nMax = QvGLFBORenderbuffer::GetMaxSize();
  ASSERT_GT(nMax, 0);
  const QvTestLog log;
  // One side over the limit is enough: the height of 4 is well within it. The object is still
  // constructed and has a name, but no storage.
  QvGLFBORenderbuffer big(GL_DEPTH_COMPONENT24, nMax + 1, 4);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], L"QvGLFBORenderbuffer::QvGLFBORenderbuffer() ERROR:\n\tSize too big (" +
                                std::to_wstring(nMax + 1) + L", 4)\n");
  // glGetRenderbufferParameteriv reads the bound render buffer, so big has to be bound first. A
  // width of 0 is what GL reports when no storage was ever given, and the start value -1 shows
  // that the query did answer.
  big.Bind();
  GLint iWidth = -1;
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &iWidth);
  EXPECT_EQ(iWidth, 0);
  big.Unbind();
  // Storage leaves the render buffer bound before bound.
  QvGLFBORenderbuffer other(GL_DEPTH_COMPONENT24, 8, 8);
  other.Bind();
  // big gets its storage while other is bound, so Set has to bind big for a moment and then give
  // the binding back to other.
  big.Set(GL_DEPTH_COMPONENT24, 16, 16);
  GLint iBound = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &iBound);
  EXPECT_EQ(static_cast<GLuint>(iBound), other.Get_nId());
  other.Unbind();
}

TEST_F(QvGLFBOTest, TheErrorQueueIsDrainedALineAnError) {
  std::ostringstream none;
  // An empty queue writes nothing at all, not even the place name.
  CheckErrorsGL("nothing", none);
  EXPECT_EQ(none.str(), "");
  // Mesa keeps one error until it is read, so one at a time.
  glEnable(0x1);  // GL_INVALID_ENUM
  std::ostringstream os;
  CheckErrorsGL("here", os);
  // A negative count is refused before GL would write through the null pointer.
  glGenTextures(-1, nullptr);  // GL_INVALID_VALUE
  // Without a place name the " at ..." part is left out, so the second line reads just "invalid
  // value".
  CheckErrorsGL(nullptr, os);
  EXPECT_EQ(os.str(), "invalid enumerant at here\ninvalid value\n");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(QvGLFBOTest, AVertexBufferMeshIsDrawnWithTheArraysItHas) {
  UsePixelProjection(true);
  const std::vector<float> vfQuad = {8, 8, 0, 120, 8, 0, 120, 120, 0, 8, 120, 0};
  const std::vector<float> vfNormals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  const std::vector<unsigned> vnIndices = {0, 1, 2, 3};
  const int nIds = QvGLVBO::m_nCountID;
  QvGLVBO vbo(GL_QUADS, &vfQuad, 3, &vfNormals, nullptr, 2, nullptr, 4, &vnIndices);
  // One buffer each for vertices, normals and indices makes 3. The null colours and texture
  // coordinates get no buffer.
  EXPECT_EQ(QvGLVBO::m_nCountID, nIds + 3);
  EXPECT_FALSE(vbo.Get_bColors());
  EXPECT_FALSE(vbo.Get_bTexCoords());
  glColor4f(0, 1, 0, 1);
  vbo.Draw_GL();
  unsigned char ac[4];
  // The quad spans 8 to 120 on both axes, so pixel (64, 64) is at its centre.
  ReadPixel(64, 64, ac);
  EXPECT_EQ(ac[1], 255) << "drawn in the current colour";
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY)) << "the client arrays are given back";
  // Colours that arrive later are drawn from then on.
  const std::vector<float> vfRed(16, 0.0f);
  std::vector<float> vfColors = vfRed;
  // Sixteen zeros are four vertices of four components. Setting the first and fourth of each, for
  // example indices 4 and 7 for vertex 1, gives opaque red.
  for (int i = 0; i < 4; ++i) vfColors[i * 4] = vfColors[i * 4 + 3] = 1.0f;
  {
    const QvTestLog log;
    // Normals and texture coordinates are passed as null, which means keep and not remove. Colours
    // had no buffer until now.
    vbo.Update(GL_QUADS, &vfQuad, nullptr, nullptr, &vfColors, &vnIndices);
    // The first filling of the colours adds no line; only the buffers that already existed do.
    EXPECT_EQ(log.Lines().size(), 2u) << "the vertices and indices refilled";
  }
  EXPECT_TRUE(vbo.Get_bColors());
  EXPECT_TRUE(vbo.Get_bNormals()) << "an absent array keeps what it had";
  vbo.Draw_GL();
  ReadPixel(64, 64, ac);
  EXPECT_EQ(ac[0], 255);
  // The colour array now decides, not the green set with glColor4f for the first draw.
  EXPECT_EQ(ac[1], 0);
}

TEST_F(QvGLFBOTest, AVertexBufferListOwnsItsMeshes) {
  // A negative size has to give an empty list; converted to an unsigned size, -1 would ask for a
  // huge allocation.
  QvGLVBOList none(-1);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.capacity(), 0u);
  const int nMeshes = QvGLVBO::m_nCount;
  const int nIds = QvGLVBO::m_nCountID;
  const std::vector<float> vf = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  const std::vector<unsigned> vn = {0, 1, 2};
  {
    QvGLVBOList list(2);
    // The list takes over the pointer made with new, so nothing here deletes the meshes.
    list.push_back(new QvGLVBO(GL_TRIANGLES, &vf, 3, nullptr, nullptr, 2, nullptr, 4, &vn));
    list.push_back(new QvGLVBO(GL_TRIANGLES, &vf, 3, nullptr, nullptr, 2, nullptr, 4, &vn));
    EXPECT_EQ(QvGLVBO::m_nCount, nMeshes + 2);
    // Two meshes with a vertex and an index buffer each add 4 ids.
    EXPECT_EQ(QvGLVBO::m_nCountID, nIds + 4);
  }
  // The end of the block destroyed the list. Both counts back at their start show that the meshes
  // and their GL buffers went with it.
  EXPECT_EQ(QvGLVBO::m_nCount, nMeshes);
  EXPECT_EQ(QvGLVBO::m_nCountID, nIds);
}

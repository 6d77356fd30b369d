// The GL texture's first form in the headless context: initialisation and its failures, the GL
// object shared by assignment but owned by one texture, the read-back, and memory-only textures
// drawn from their bytes.
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

namespace {

class GLTexture : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
  }
  // Fills every pixel of a 4-byte texture.
  static void Fill(QvGLTexture& tex, unsigned char r, unsigned char g, unsigned char b) {
    for (unsigned i = 0; i + 3 < tex.Get_nBytes(); i += 4)
      tex.m_vBytes[i] = r, tex.m_vBytes[i + 1] = g, tex.m_vBytes[i + 2] = b, tex.m_vBytes[i + 3] = 255;
  }
};

}  // namespace

TEST_F(GLTexture, NewTextureIsEmpty) {
  QvGLTexture tex;
  EXPECT_EQ(tex.Get_eItemType(), QV_ITEMTYPE_GLTEXTURE);
  EXPECT_EQ(tex.m_eTextureUI, QV_GLTEXTUREUI_GENERIC);
  EXPECT_EQ(tex.m_nBytesPerPixel, 3u);
  EXPECT_EQ(tex.m_eTexFunction, QV_TEXFUNCTION_DECAL);
  EXPECT_EQ(tex.m_nGLName, 0u);
  EXPECT_EQ(tex.Get_pBytes(), nullptr);
}

TEST_F(GLTexture, InitTexMakesBufferAndObject) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Tex", false, 4, 2, 4, QV_TEXFUNCTION_MODULATE, false, true, true, 0, 0.0f));
  EXPECT_EQ(tex.Get_wszHint(), L"Tex");
  EXPECT_EQ(tex.Get_nNx(), 4u);
  EXPECT_EQ(tex.Get_nNy(), 2u);
  EXPECT_EQ(tex.Get_nBytes(), 32u);
  EXPECT_EQ(tex.m_vBytes[5], 255) << "cleared to opaque white";
  EXPECT_TRUE(glIsTexture(tex.m_nGLName));

  QvGLTexture memoryOnly;
  ASSERT_TRUE(memoryOnly.InitTex(L"Mem", true, 4, 4, 3, QV_TEXFUNCTION_MODULATE, false, false, true, 0, 0.0f));
  EXPECT_EQ(memoryOnly.m_nGLName, 0u) << "a memory-only texture never gets a GL object";
  EXPECT_EQ(memoryOnly.Get_nBytes(), 48u);
}

TEST_F(GLTexture, InitTexFailsWithoutBufferOrObject) {
  GLint nMax = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
  QvGLTexture tex;
  EXPECT_FALSE(tex.InitTex(L"Empty", false, 0, 8, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  EXPECT_FALSE(tex.InitTex(L"Huge", false, static_cast<unsigned>(nMax) * 2, 1, 4, QV_TEXFUNCTION_DECAL, false, false,
                           true, 0, 0.0f));
  EXPECT_EQ(tex.Get_pBytes(), nullptr);
  EXPECT_EQ(tex.m_nGLName, 0u);
}

TEST_F(GLTexture, ReadBackGivesWhatWasUploaded) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Tex", false, 3, 3, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  Fill(tex, 10, 20, 30);
  tex.ReBind();
  Fill(tex, 0, 0, 0);
  tex.GPU_To_Bytes();
  EXPECT_EQ(tex.m_vBytes[0], 10);
  EXPECT_EQ(tex.m_vBytes[34], 30);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GLTexture, AssignmentSharesTheObjectThatOnlyItsMakerDeletes) {
  const boost::shared_ptr<QvGLTexture> spSource = boost::make_shared<QvGLTexture>();
  ASSERT_TRUE(spSource->InitTex(L"Source", false, 2, 2, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  const unsigned nName = spSource->m_nGLName;
  {
    QvGLTexture copy(*spSource);
    EXPECT_EQ(copy.m_nGLName, 0u) << "a copy has no GL object until bound";
    EXPECT_EQ(copy.Get_nBytes(), 16u);
    EXPECT_EQ(copy.Get_wszHint(), L"") << "nor the name";

    const boost::shared_ptr<QvGLTexture> spAssigned = boost::make_shared<QvGLTexture>();
    EXPECT_TRUE(spAssigned->Assign(spSource));
    EXPECT_EQ(spAssigned->m_nGLName, nName);
    EXPECT_FALSE(spAssigned->Assign({}));
  }
  EXPECT_TRUE(glIsTexture(nName)) << "the assigned texture's end leaves the source's object";
  const boost::shared_ptr<QvItem> spCopy = spSource->Get_spNewCopy();
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_nNx(), 2u);
  spSource->DeallocateBuffers();
  EXPECT_FALSE(glIsTexture(nName));
  EXPECT_EQ(spSource->Get_pBytes(), nullptr);
}

TEST_F(GLTexture, DrawingIn2D) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Tex", false, 2, 2, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  Fill(tex, 0, 255, 0);
  tex.ReBind();
  glColor4f(1, 0, 0, 1);
  tex.Draw_GL_2D(QV_TEXFUNCTION_REPLACE, 10, 10, 30, 30);
  unsigned char rgba[4];
  ReadPixel(20, 20, rgba);
  EXPECT_EQ(rgba[0], 0);
  EXPECT_EQ(rgba[1], 255);
  ReadPixel(40, 20, rgba);
  EXPECT_EQ(rgba[1], 0);
  GLint iMode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &iMode);
  EXPECT_EQ(iMode, GL_MODULATE);
  glDisable(GL_TEXTURE_2D);

  // A memory-only texture is drawn from its bytes between BeginTexture and EndTexture.
  QvGLTexture memoryOnly;
  ASSERT_TRUE(memoryOnly.InitTex(L"Mem", true, 2, 2, 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0, 0.0f));
  Fill(memoryOnly, 0, 0, 255);
  memoryOnly.BeginTexture(GL_CLAMP);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(50, 50);
  glTexCoord2f(1, 0), glVertex2f(70, 50);
  glTexCoord2f(1, 1), glVertex2f(70, 70);
  glTexCoord2f(0, 1), glVertex2f(50, 70);
  glEnd();
  memoryOnly.EndTexture();
  ReadPixel(60, 60, rgba);
  EXPECT_EQ(rgba[2], 255);
  EXPECT_EQ(rgba[0], 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

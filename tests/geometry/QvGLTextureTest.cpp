// The GL texture in the headless context: initialisation and its failures, pixel access and its
// edges, clearing, sizes, the GL object shared by assignment but owned by one texture, copies of
// the regions, the read-back, mipmaps, refilling from an image item, and memory-only textures
// drawn from their bytes.
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTexRegion.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <utility>

namespace {

// Exercises a texture on both its sides, the byte buffer in memory and the GL object made from it.
// Tests mostly start with InitTex, which sizes the buffer, appends regions and, unless the texture
// is memory-only, can create the object. Later changes to m_vBytes do not reach GL by themselves:
// ReBind or UpdateImage uploads them and GPU_To_Bytes fetches them back. Pixel coordinates count
// from 1 while byte offsets count from 0. The fixture sets a pixel projection before each test,
// and its Fill writes bytes without uploading.
class GLTexture : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
  }
  // Fills every pixel of a 4-byte texture.
  static void Fill(QvGLTexture& tex, unsigned char r, unsigned char g, unsigned char b) {
    // Testing i + 3 keeps the last write inside the buffer and skips an empty one.
    for (unsigned i = 0; i + 3 < tex.Get_nBytes(); i += 4)
      tex.m_vBytes[i] = r, tex.m_vBytes[i + 1] = g, tex.m_vBytes[i + 2] = b, tex.m_vBytes[i + 3] = 255;
  }
};

}  // namespace

TEST_F(GLTexture, NewTextureIsEmpty) {
  QvGLTexture tex;
  EXPECT_EQ(tex.Get_eItemType(), QV_ITEMTYPE_GLTEXTURE);
  EXPECT_EQ(tex.m_eTextureUI, QV_GLTEXTUREUI_GENERIC);
  EXPECT_EQ(tex.Get_nNx(), 0u);
  EXPECT_EQ(tex.Get_nNy(), 0u);
  EXPECT_EQ(tex.m_nBytesPerPixel, 3u);
  EXPECT_EQ(tex.m_eTexFunction, QV_TEXFUNCTION_DECAL);
  EXPECT_EQ(tex.m_eMinFilter, QV_TEXMINFILTER_LINEAR);
  EXPECT_EQ(tex.m_eMagFilter, QV_TEXMAGFILTER_LINEAR);
  // This mark stands for the machine's own byte order; SwapForEndianess goes by it, and 0x78563412
  // is the same mark with its bytes reversed.
  EXPECT_EQ(tex.m_nByteOrder, 0x12345678u);
  EXPECT_EQ(tex.m_nGLName, 0u);
  EXPECT_EQ(tex.Get_pBytes(), nullptr);
  // An odd starting value, neither 0 nor 1, so that a default written by the call would show.
  double rgba[4] = {0.25, 0.25, 0.25, 0.25};
  tex.Get_cPixel(1, 1, rgba);
  EXPECT_EQ(rgba[0], 0.25) << "no buffer: nothing read";
  EXPECT_FALSE(tex.Clear(1, 1, 1, 1, false));
}

// One table of the pixel-access edges, on both pixel sizes of a 4 x 3 texture.
TEST_F(GLTexture, PixelAccessEdges) {
  struct qvCase {
    unsigned x, y;
    bool bInside;
    std::size_t ziByte;  // first byte of the pixel in a 3-byte buffer
  };
  // The offset is ((y - 1) * 4 + (x - 1)) * 3, so (4, 3) gives 11 * 3 = 33. Both axes are tried at
  // 0 and one past the end. Checking the offset alone would not be enough: (5, 1) gives 12, which
  // is a valid byte but belongs to pixel (1, 2).
  const qvCase kCases[] = {{1, 1, true, 0}, {4, 3, true, 33}, {2, 3, true, 27}, {0, 1, false, 0},
                           {1, 0, false, 0}, {5, 1, false, 0}, {1, 4, false, 0}, {5, 4, false, 0}};
  for (unsigned nBpp : {3u, 4u}) {
    QvGLTexture tex;
    ASSERT_TRUE(tex.InitTex(L"Pixels", true, 4, 3, nBpp, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f));
    for (const qvCase& c : kCases) {
      std::fill(tex.m_vBytes.begin(), tex.m_vBytes.end(), 0);
      double rgba[4] = {0.2, 0.4, 0.6, 0.8};
      tex.Set_cPixel(rgba, c.x, c.y);
      // Counts the bytes still zero; the size minus this is how many were written. It works
      // because none of the four colour values turns into a zero byte.
      const std::size_t nSet = static_cast<std::size_t>(std::count(tex.m_vBytes.begin(), tex.m_vBytes.end(), 0));
      EXPECT_EQ(tex.m_vBytes.size() - nSet, c.bInside ? nBpp : 0u) << nBpp << " bytes, " << c.x << "," << c.y;
      double out[4] = {-1, -1, -1, -1};
      tex.Get_cPixel(c.x, c.y, out);
      if (!c.bInside) {
        EXPECT_EQ(out[0], -1.0) << c.x << "," << c.y;
        continue;
      }
      // Rescales the table's 3-byte offset to the current pixel size: 33 becomes 11 * 4 = 44 for
      // four bytes.
      const std::size_t zi = c.ziByte / 3 * nBpp;
      EXPECT_EQ(tex.m_vBytes[zi], 51);
      EXPECT_EQ(tex.m_vBytes[zi + 2], 153);
      EXPECT_FLOAT_EQ(static_cast<float>(out[1]), 102 / 255.0f);
      // A 3-byte pixel reads opaque and keeps no alpha; the float form leaves its alpha alone.
      EXPECT_FLOAT_EQ(static_cast<float>(out[3]), nBpp == 4 ? 204 / 255.0f : 1.0f);
      float fR = -1, fG = -1, fB = -1, fA = -1;
      tex.Get_cPixel(c.x, c.y, &fR, &fG, &fB, &fA);
      EXPECT_FLOAT_EQ(fA, nBpp == 4 ? 204 / 255.0f : -1.0f);
    }
  }
}

TEST_F(GLTexture, RealsBecomeTruncatedBytesAndBytesComeBackWhole) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Bytes", true, 1, 1, 4, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f));
  // Values are limited to 0..1, then scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and
  // so 127, 0.999 gives 254.745 and so 254. Without the limit, 1.7 would give 433.5, which does
  // not fit a byte.
  const struct {
    double v;
    unsigned char b;
  } kCases[] = {{0.5, 127}, {1.0, 255}, {0.0, 0}, {-0.5, 0}, {1.7, 255}, {0.999, 254}};
  for (const auto& c : kCases) {
    double rgba[4] = {c.v, c.v, c.v, c.v};
    tex.Set_cPixel(rgba, 1, 1);
    EXPECT_EQ(tex.m_vBytes[0], c.b) << c.v;
    EXPECT_EQ(tex.m_vBytes[3], c.b) << c.v;
  }
  // What a byte reads as is written back as the same byte, for every byte.
  for (unsigned b = 0; b < 256; ++b) {
    tex.SetPixelByte(1, 1, static_cast<unsigned char>(b), 0, 0, 0);
    double rgba[4];
    tex.Get_cPixel(1, 1, rgba);
    // Because the conversion truncates, a value that came back a hair below b / 255 would be
    // stored as b - 1. Trying all 256 values rules out such a drift when a pixel is read and
    // rewritten.
    tex.Set_cPixel(rgba, 1, 1);
    ASSERT_EQ(tex.m_vBytes[0], b);
  }
}

TEST_F(GLTexture, SizeFieldsAloneNeverReachPastTheBuffer) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Small", true, 2, 2, 3, QV_TEXFUNCTION_DECAL, false, true, false, 0, 0.0f));
  tex.Set_nNx(64);
  EXPECT_EQ(tex.Get_nNx(), 64u);
  EXPECT_EQ(tex.Get_nBytes(), 12u) << "the buffer is not reallocated";
  double rgba[4] = {0, 0, 0, 1};
  // By the size fields (64, 2) is inside, yet its offset would be (64 + 63) * 3 = 381 in a buffer
  // of 12 bytes. Pixel access therefore has to respect the buffer's length too, and so does the
  // Clear that follows.
  tex.Set_cPixel(rgba, 64, 2);
  EXPECT_TRUE(tex.Clear(0, 0, 0, 1, false));
  EXPECT_EQ(tex.Get_nBytes(), 12u);
}

TEST_F(GLTexture, ClearFillsEveryPixelOrAChecker) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Wide", true, 512, 256, 4, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f));
  ASSERT_TRUE(tex.Clear(1.0f, 0.5f, 0.0f, 1.0f, false));
  unsigned char r, g, b, a;
  for (const auto& xy : {std::make_pair(1u, 1u), std::make_pair(512u, 256u), std::make_pair(300u, 200u)}) {
    tex.GetPixelByte(xy.first, xy.second, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 127);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(a, 255);
  }
  // The checker takes its colour as 0..255 values; its squares are 8 pixels wide.
  ASSERT_TRUE(tex.Clear(10, 20, 30, 0, true));
  // A square is white when (x - 1) / 8 + (y - 1) / 8 is odd: (9, 1) gives 1 + 0, white; (9, 9)
  // gives 1 + 1, the given colour. The pairs (8, 8) and (9, 1) sit on either side of an edge.
  const struct {
    unsigned x, y;
    bool bWhite;
  } kSquares[] = {{1, 1, false}, {8, 8, false}, {9, 1, true}, {1, 9, true}, {9, 9, false}, {17, 1, false}};
  for (const auto& c : kSquares) {
    tex.GetPixelByte(c.x, c.y, &r, &g, &b, &a);
    EXPECT_EQ(r, c.bWhite ? 255 : 10) << c.x << "," << c.y;
    EXPECT_EQ(b, c.bWhite ? 255 : 30) << c.x << "," << c.y;
    // The checker is opaque although Clear was passed an alpha of 0.
    EXPECT_EQ(a, 255);
  }
}

TEST_F(GLTexture, PowersOfTwoAndTextureTargets) {
  // Results stay within 16 to 8192: smaller requests are raised to 16, and 0 reports that no
  // allowed size is large enough. Callers must check for that 0 before using it as a size.
  const std::pair<unsigned, unsigned> kNext[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {8192, 8192}, {8193, 0}};
  for (const auto& c : kNext) EXPECT_EQ(QvGLTexture::Get_nNextPowerOfTwo(c.first), c.second) << c.first;
  // Zero needs its own answer, since the usual test n & (n - 1) == 0 would accept it.
  EXPECT_FALSE(QvGLTexture::Get_bPowerOfTwo(0));
  EXPECT_TRUE(QvGLTexture::Get_bPowerOfTwo(1));
  EXPECT_FALSE(QvGLTexture::Get_bPowerOfTwo(300));
  // Target 0 goes to sizes whose sides are both powers of two from 16 to 8192. The other rows
  // break one condition each: 8 is too small, 300 is no power of two, 16384 is too large.
  const struct {
    unsigned w, h;
    int eTarget;
  } kTargets[] = {{256, 128, 0}, {8, 8, 1}, {300, 256, 1}, {8192, 8192, 0}, {16, 16384, 1}};
  for (const auto& c : kTargets) {
    QvGLTexture tex;
    tex.Set_nNx(c.w);
    tex.Set_nNy(c.h);
    EXPECT_EQ(tex.Get_eTexTarget(), c.eTarget) << c.w << " x " << c.h;
  }
}

TEST_F(GLTexture, VertexToPixelSpreadsAGridOverTheTexture) {
  QvGLTexture tex;
  tex.Set_nNx(100);
  tex.Set_nNy(50);
  unsigned x = 0, y = 0;
  tex.Vertex_To_Pixel(1, 1, 11, 6, &x, &y);
  EXPECT_EQ(x, 1u);
  EXPECT_EQ(y, 1u);
  // Vertices 1 to n spread over the full side: x = 5 / 10 * 100 + 1 = 51. For y, 5 / 5 * 50 + 1 =
  // 51 lies one past the 50 rows, hence the clamp.
  tex.Vertex_To_Pixel(6, 6, 11, 6, &x, &y);
  EXPECT_EQ(x, 51u);
  EXPECT_EQ(y, 50u) << "clamped to the last row";
  // With one point per axis the divisor n - 1 is zero.
  tex.Vertex_To_Pixel(1, 1, 1, 1, &x, &y);
  EXPECT_EQ(x, 1u) << "a grid of one point does not divide by zero";
}

TEST_F(GLTexture, ByteOrderSwapsOnlyForTheOtherOrder) {
  QvGLTexture tex;
  std::uint32_t n = 0x01020304u;
  tex.SwapForEndianess(&n);
  EXPECT_EQ(n, 0x01020304u);
  // Marks the data as coming from a machine of the opposite byte order, which turns the swaps
  // below on.
  tex.m_nByteOrder = 0x78563412u;
  tex.SwapForEndianess(&n);
  EXPECT_EQ(n, 0x04030201u);
  std::uint16_t n16 = 0x0102;
  tex.SwapForEndianess(&n16);
  EXPECT_EQ(n16, 0x0201);
  double f = 1.0;
  tex.SwapForEndianess(&f);
  // Swapping is its own inverse, so the second call must restore the value.
  tex.SwapForEndianess(&f);
  EXPECT_EQ(f, 1.0);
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
  // The ninth argument is true, as it was for the texture above that did get an object; being
  // memory-only overrides it.
  ASSERT_TRUE(memoryOnly.InitTex(L"Mem", true, 4, 4, 3, QV_TEXFUNCTION_MODULATE, false, false, true, 0, 0.0f));
  EXPECT_EQ(memoryOnly.m_nGLName, 0u) << "a memory-only texture never gets a GL object";
  EXPECT_EQ(memoryOnly.Get_nBytes(), 48u);
}

TEST_F(GLTexture, InitTexFailsWithoutBufferOrObject) {
  GLint nMax = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
  QvGLTexture tex;
  EXPECT_FALSE(tex.InitTex(L"Empty", false, 0, 8, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  // Twice the driver's own limit, so this fails on any GL implementation, whatever its maximum
  // size.
  EXPECT_FALSE(tex.InitTex(L"Huge", false, static_cast<unsigned>(nMax) * 2, 1, 4, QV_TEXFUNCTION_DECAL, false, false,
                           true, 0, 0.0f));
  // A failed InitTex leaves neither a buffer nor an object behind, even in the second case, where
  // the size is not zero and GL is what refuses it.
  EXPECT_EQ(tex.Get_pBytes(), nullptr);
  EXPECT_EQ(tex.m_nGLName, 0u);
}

// A texture is made on first use, in the middle of someone's drawing: the caller's depth test,
// shading, bound texture and unpack alignment are as they were.
TEST_F(GLTexture, MakingTheObjectLeavesTheCallersState) {
  GLuint nOwn = 0;
  glGenTextures(1, &nOwn);
  // A real texture is bound beforehand because with nothing bound, a careless reset to 0 would
  // look like a proper restore.
  glBindTexture(GL_TEXTURE_2D, nOwn);
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  QvGLTexture tex;
  // Rows of 5 * 3 = 15 bytes are not a multiple of 4, so uploading this tightly packed buffer
  // needs an unpack alignment other than the caller's 4. That makes the check on the restored
  // alignment meaningful.
  ASSERT_TRUE(tex.InitTex(L"Tex", false, 5, 3, 3, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  ASSERT_NE(tex.m_nGLName, 0u);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint nShade = 0, nBound = 0, nAlign = 0;
  glGetIntegerv(GL_SHADE_MODEL, &nShade);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &nAlign);
  EXPECT_EQ(nShade, GL_SMOOTH);
  EXPECT_EQ(static_cast<GLuint>(nBound), nOwn);
  EXPECT_EQ(nAlign, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &nOwn);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST_F(GLTexture, ReadBackGivesWhatWasUploaded) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Tex", false, 3, 3, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  Fill(tex, 10, 20, 30);
  tex.ReBind();
  // Wiping the memory copy after the upload means that the colours found below can have come from
  // GL alone.
  Fill(tex, 0, 0, 0);
  tex.GPU_To_Bytes();
  EXPECT_EQ(tex.m_vBytes[0], 10);
  // Byte 34 is 8 * 4 + 2, the blue of the ninth and last pixel, so the whole image was
  // transferred.
  EXPECT_EQ(tex.m_vBytes[34], 30);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GLTexture, AssignmentSharesTheObjectThatOnlyItsMakerDeletes) {
  const boost::shared_ptr<QvGLTexture> spSource = boost::make_shared<QvGLTexture>();
  ASSERT_TRUE(spSource->InitTex(L"Source", false, 2, 2, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  // The name is kept as a plain number so that GL can still be asked about the object after the
  // textures that held it are gone.
  const unsigned nName = spSource->m_nGLName;
  {
    // Copy construction and assignment differ on purpose in this test: the constructor duplicates
    // the bytes without taking the GL name, while Assign and operator= take over the name but not
    // the duty to delete it.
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
  {
    QvGLTexture assigned;
    assigned = *spSource;
    EXPECT_EQ(assigned.m_nGLName, nName);
    assigned.DeallocateBuffers();
  }
  EXPECT_TRUE(glIsTexture(nName)) << "releasing a sharer's buffers leaves the owner's object";
  const boost::shared_ptr<QvItem> spCopy = spSource->Get_spNewCopy();
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_nNx(), 2u);
  // The maker's release deletes the object for everyone. A texture that was assigned from it would
  // still hold the number, so a sharer must not be drawn after its source is released.
  spSource->DeallocateBuffers();
  EXPECT_FALSE(glIsTexture(nName));
  EXPECT_EQ(spSource->Get_pBytes(), nullptr);
}

TEST_F(GLTexture, CopiesOwnCopiesOfTheRegions) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Atlas", true, 4, 4, 3, QV_TEXFUNCTION_DECAL, false, true, false, 2, 0.0f));
  ASSERT_EQ(tex.Get_nRegions(), 2u);
  // Values that a default region does not have, so that a copy filled with fresh defaults would be
  // noticed.
  tex.Get_spRegion(1)->m_fXMin = 0.25f;
  tex.Get_spRegion(1)->m_iSpare = 7;
  QvGLTexture copy(tex);
  ASSERT_EQ(copy.Get_nRegions(), 2u);
  // Separate region objects mean that editing the copy's regions cannot move those of the
  // original.
  EXPECT_NE(copy.Get_spRegion(1), tex.Get_spRegion(1));
  EXPECT_EQ(copy.Get_spRegion(1)->m_fXMin, 0.25f);
  EXPECT_EQ(copy.Get_spRegion(1)->m_iSpare, 7);
  QvGLTexture assigned;
  // Five regions beforehand: appending would end at seven instead of two.
  assigned.AddDefaultRegions(5);
  assigned = tex;
  EXPECT_EQ(assigned.Get_nRegions(), 2u) << "assignment replaces the list";
  // Re-initialising keeps the regions in front of the new ones.
  tex.DeallocateBuffers();
  // DeallocateBuffers frees the pixels but not the region list, and InitTex appends to it, giving
  // 2 + 1 = 3. Code that reuses a texture must expect the old regions to keep their indices.
  ASSERT_TRUE(tex.InitTex(L"Atlas", true, 4, 4, 3, QV_TEXFUNCTION_DECAL, false, true, false, 1, 0.0f));
  EXPECT_EQ(tex.Get_nRegions(), 3u);
  EXPECT_EQ(tex.Get_spRegion(1)->m_fXMin, 0.25f);
}

TEST_F(GLTexture, MipMapsAreBuiltOnceAndSwitchTheFilter) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Mip", false, 16, 8, 4, QV_TEXFUNCTION_DECAL, false, true, true, 0, 0.0f));
  ASSERT_TRUE(tex.GenMipMaps());
  EXPECT_TRUE(tex.m_bMipMapped);
  // Without a mipmap minification filter GL would go on sampling level 0 and ignore the smaller
  // levels.
  EXPECT_EQ(tex.m_eMinFilter, QV_TEXMINFILTER_NEAREST_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, tex.m_nGLName);
  GLint nWidth = 0;
  // Level 4 of a 16-wide texture is 16 >> 4 = 1 wide; had the chain stopped earlier, GL would
  // report 0.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 4, GL_TEXTURE_WIDTH, &nWidth);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(nWidth, 1) << "levels down to 1 x 1";
  // A repeated call succeeds, so callers need not check m_bMipMapped first.
  EXPECT_TRUE(tex.GenMipMaps());
}

// A texture is refilled from the item that feeds it; outside the item's size it is transparent black.
TEST_F(GLTexture, UpdateImageRefillsFromTheImageItemAndUploads) {
  QvGLTexture tex;
  // With no buffer and no image item there is nothing to refill from.
  EXPECT_FALSE(tex.UpdateImage());
  ASSERT_TRUE(tex.InitTex(L"Shown", false, 4, 2, 4, QV_TEXFUNCTION_DECAL, false, true, true, 0, 0.0f));
  const boost::shared_ptr<QvGLTexture> spSource = boost::make_shared<QvGLTexture>();
  ASSERT_TRUE(spSource->InitTex(L"Item", true, 2, 2, 3, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f));
  spSource->Clear(0.0f, 1.0f, 0.0f, 1.0f, false);
  tex.m_spImageItem = spSource;
  ASSERT_TRUE(tex.UpdateImage());
  // Overwriting the buffer with 9s proves that UpdateImage uploaded: what GPU_To_Bytes brings back
  // must be the image in GL.
  std::fill(tex.m_vBytes.begin(), tex.m_vBytes.end(), 9);
  tex.GPU_To_Bytes();
  unsigned char r, g, b, a;
  // Pixel (2, 2) is the last one the 2 x 2 source covers. The source has three bytes per pixel, so
  // its alpha is filled in as 255; (3, 1) is already beyond its width.
  tex.GetPixelByte(2, 2, &r, &g, &b, &a);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(a, 255);
  tex.GetPixelByte(3, 1, &r, &g, &b, &a);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(a, 0);
}

TEST_F(GLTexture, DrawingIn2D) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Tex", false, 2, 2, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  Fill(tex, 0, 255, 0);
  tex.ReBind();
  // Red is the current colour so that the mode can be told from the result: REPLACE ignores it and
  // shows green, whereas MODULATE would multiply green by red and give black.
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
  // The REPLACE passed to the call does not stay behind: the environment mode is MODULATE
  // afterwards, which is also GL's default.
  EXPECT_EQ(iMode, GL_MODULATE);
  // Switched off here so that the last check of this test speaks for EndTexture alone.
  glDisable(GL_TEXTURE_2D);

  // A memory-only texture is drawn from its bytes between BeginTexture and EndTexture.
  QvGLTexture memoryOnly;
  ASSERT_TRUE(memoryOnly.InitTex(L"Mem", true, 2, 2, 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0, 0.0f));
  Fill(memoryOnly, 0, 0, 255);
  // BeginTexture has to come before glBegin, and EndTexture after glEnd, because GL rejects
  // texture binds and enables between the two.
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

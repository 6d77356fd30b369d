// The texture manager: the atlas files the build drew, atlases read on first use and again after
// removal, the skin-element table, the registry of GL objects (filled by the textures' own binds),
// and the texture camera's aim.
#include "geometry/QvGLTextureManager.h"

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"
#include "GSITEMTestItems.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <boost/make_shared.hpp>

#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::wstring ResourcePath(const wchar_t* wszName) {
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, wszName);
}

// An atlas file of the size with one pixel (1, 1) of the red value and n whole-texture regions.
void WriteAtlas(const fs::path& fsPath, unsigned nSide, unsigned char nRed, unsigned nRegions) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"atlas", true, nSide, nSide, 4, QV_TEXFUNCTION_REPLACE, false, true, false, nRegions, 1.0f));
  tex.SetPixelByte(1, 1, nRed, 0, 0, 255);
  ASSERT_TRUE(tex.Write_XIM(fsPath.wstring().c_str()));
}

// The RGBA texels of a GL texture's level 0, bottom row first.
std::vector<unsigned char> TexelsInGL(unsigned nGLName, unsigned nNx, unsigned nNy) {
  std::vector<unsigned char> v(static_cast<std::size_t>(nNx) * nNy * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, nGLName);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return v;
}

// A resource folder of the test's own, so that which file an atlas came from can be seen.
class TextureManagerAtlases : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_fsFolder = fs::temp_directory_path() / ("qv_atlases_" + std::to_string(::getpid()));
    fs::create_directories(m_fsFolder);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(m_fsFolder.wstring());
    for (int e = 0; e < QvGLTextureManager::kUITexCount; ++e) m_manager.UITex_Remove(static_cast<qvGLTextureUI>(e));
  }
  void TearDown() override {
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    fs::remove_all(m_fsFolder);
  }
  fs::path m_fsFolder;
  QvGLTextureManager m_manager;
};

}  // namespace

// Every atlas the build drew is in the resource folder at the table's size, RGBA, with regions
// inside the texture; the media atlases hold in region 1 the frame whose alpha cuts the previews.
TEST(TextureManagerBuiltAtlases, EveryAtlasFileHasTheTableSizeAndItsRegions) {
  int nFiles = 0;
  for (int e = 0; e < QvGLTextureManager::kUITexCount; ++e) {
    const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(static_cast<qvGLTextureUI>(e));
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->m_eTextureUI, e);
    if (pInfo->m_wszFileName.empty()) {
      EXPECT_GE(e, 24) << "only the run-time atlases have no file";
      continue;
    }
    ++nFiles;
    SCOPED_TRACE(QvUtf8::Encode(pInfo->m_wszFileName));
    QvGLTexture atlas;
    ASSERT_TRUE(atlas.Read_XIM(ResourcePath(pInfo->m_wszFileName.c_str()).c_str(), false));
    EXPECT_EQ(atlas.m_nNx, static_cast<unsigned>(pInfo->m_nNx));
    EXPECT_EQ(atlas.m_nNy, static_cast<unsigned>(pInfo->m_nNy));
    EXPECT_EQ(atlas.m_nBytesPerPixel, 4u);
    ASSERT_GE(atlas.Get_nRegions(), 2u);
    for (unsigned zi = 0; zi < atlas.Get_nRegions(); ++zi) {
      const boost::shared_ptr<QvGLTexRegion> spRegion = atlas.Get_spRegion(zi);
      EXPECT_LE(0.0f, spRegion->m_fXMin);
      EXPECT_LT(spRegion->m_fXMin, spRegion->m_fXMax);
      EXPECT_LE(spRegion->m_fXMax, 1.0f);
      EXPECT_LE(0.0f, spRegion->m_fYMin);
      EXPECT_LT(spRegion->m_fYMin, spRegion->m_fYMax);
      EXPECT_LE(spRegion->m_fYMax, 1.0f);
    }
    if (e < QV_GLTEXTUREUI_MEDIA_SLIDE || e > QV_GLTEXTUREUI_MEDIA_NOTATION) continue;
    const boost::shared_ptr<QvGLTexRegion> spFrame = atlas.Get_spRegion(1);
    EXPECT_FLOAT_EQ((spFrame->m_fXMax - spFrame->m_fXMin) * atlas.m_nNx, 256.0f);
    EXPECT_FLOAT_EQ((spFrame->m_fYMax - spFrame->m_fYMin) * atlas.m_nNy, 256.0f);
    const unsigned x0 = static_cast<unsigned>(spFrame->m_fXMin * atlas.m_nNx);
    const unsigned y0 = static_cast<unsigned>(spFrame->m_fYMin * atlas.m_nNy);
    unsigned char ucCorner = 1, ucCentre = 0;
    atlas.GetPixelByte(x0 + 1, y0 + 1, nullptr, nullptr, nullptr, &ucCorner);
    atlas.GetPixelByte(x0 + 129, y0 + 129, nullptr, nullptr, nullptr, &ucCentre);
    EXPECT_EQ(ucCorner, 0) << "the frame is clear outside its window";
    EXPECT_EQ(ucCentre, 255) << "and opaque inside";
    // The audio, MIDI and notation previews are copies of the frame artwork: their window carries
    // the kind's glyph in light ink (the window's own grey is 100 or darker), the others' window
    // stays plain for the picture laid into it.
    unsigned nLight = 0;
    for (unsigned y = 24; y < 232; ++y)
      for (unsigned x = 24; x < 232; ++x) {
        unsigned char r = 0, g = 0, b = 0;
        atlas.GetPixelByte(x0 + x, y0 + y, &r, &g, &b, nullptr);
        nLight += r > 180 && g > 180 && b > 180 ? 1u : 0u;
      }
    const bool bGlyph =
        e == QV_GLTEXTUREUI_MEDIA_AUDIO || e == QV_GLTEXTUREUI_MEDIA_MIDI || e == QV_GLTEXTUREUI_MEDIA_NOTATION;
    if (bGlyph)
      EXPECT_GT(nLight, 2000u) << "atlas " << e << ": the kind's glyph in the window";
    else
      EXPECT_EQ(nLight, 0u) << "atlas " << e << ": a plain window";
    // The icon drawing pastes a preview at (256, 256) and lays regions 0 to 3 over each other: the
    // picture region lies where the preview goes, and what is drawn over it leaves its middle
    // clear (a missing region would be the whole atlas, drawn over the picture).
    EXPECT_EQ(x0, 256u);
    EXPECT_EQ(y0, 256u);
    ASSERT_EQ(atlas.Get_nRegions(), 4u) << "shadow, picture, edge and selection glow";
    for (unsigned zi : {2u, 3u}) {
      const boost::shared_ptr<QvGLTexRegion> spOver = atlas.Get_spRegion(zi);
      EXPECT_FLOAT_EQ((spOver->m_fXMax - spOver->m_fXMin) * atlas.m_nNx, 256.0f);
      unsigned char ucMiddle = 255;
      atlas.GetPixelByte(static_cast<unsigned>(spOver->m_fXMin * atlas.m_nNx) + 129,
                         static_cast<unsigned>(spOver->m_fYMin * atlas.m_nNy) + 129, nullptr, nullptr, nullptr, &ucMiddle);
      EXPECT_EQ(ucMiddle, 0) << "region " << zi << " covers the picture's middle";
    }
  }
  EXPECT_EQ(nFiles, 24);
}

TEST_F(TextureManagerAtlases, AnAtlasIsReadOnceAndAgainAfterItIsRemoved) {
  WriteAtlas(m_fsFolder / "kd_texmap_main.xim", 512, 11, 3);
  const boost::shared_ptr<QvGLTexture> spMain = m_manager.UITex_Get(QV_GLTEXTUREUI_MAIN);
  ASSERT_TRUE(spMain);
  EXPECT_EQ(spMain->Get_nRegions(), 3u);
  EXPECT_EQ(spMain->Get_wszHint(), L"GUI MAIN");
  EXPECT_EQ(spMain->m_eTexFunction, QV_TEXFUNCTION_REPLACE);
  EXPECT_NE(spMain->m_nGLName, 0u);
  unsigned char ucRed = 0;
  spMain->GetPixelByte(1, 1, &ucRed, nullptr, nullptr, nullptr);
  EXPECT_EQ(ucRed, 11);
  // The second ask reads nothing: the file may be gone.
  fs::remove(m_fsFolder / "kd_texmap_main.xim");
  EXPECT_EQ(m_manager.UITex_Get(QV_GLTEXTUREUI_MAIN), spMain);

  WriteAtlas(m_fsFolder / "kd_splash.xim", 512, 20, 0);
  const boost::shared_ptr<QvGLTexture> spSplash = m_manager.UITex_Get(QV_GLTEXTUREUI_SPLASH);
  ASSERT_TRUE(spSplash);
  WriteAtlas(m_fsFolder / "kd_splash.xim", 512, 30, 0);
  EXPECT_EQ(m_manager.UITex_Get(QV_GLTEXTUREUI_SPLASH), spSplash);
  m_manager.UITex_Remove(QV_GLTEXTUREUI_SPLASH);
  const boost::shared_ptr<QvGLTexture> spAgain = m_manager.UITex_Get(QV_GLTEXTUREUI_SPLASH);
  ASSERT_TRUE(spAgain);
  spAgain->GetPixelByte(1, 1, &ucRed, nullptr, nullptr, nullptr);
  EXPECT_EQ(ucRed, 30);
}

TEST_F(TextureManagerAtlases, AMissingFileLeavesTheSlotEmptyUntilItCanBeRead) {
  EXPECT_FALSE(m_manager.UITex_Get(QV_GLTEXTUREUI_CIRCLE));
  WriteAtlas(m_fsFolder / "kd_texmap_circle.xim", 512, 1, 0);
  EXPECT_TRUE(m_manager.UITex_Get(QV_GLTEXTUREUI_CIRCLE));
  // A damaged file is refused as a missing one.
  std::FILE* pFile = std::fopen((m_fsFolder / "kd_texmap_hud.xim").c_str(), "wb");
  ASSERT_NE(pFile, nullptr);
  std::fputs("Quirabelle Image v2", pFile);
  std::fclose(pFile);
  EXPECT_FALSE(m_manager.UITex_Get(QV_GLTEXTUREUI_HUD));
  EXPECT_FALSE(m_manager.UITex_Get(static_cast<qvGLTextureUI>(26)));
}

TEST_F(TextureManagerAtlases, TheRunTimeAtlasesNeedNoFile) {
  for (const qvGLTextureUI e : {QV_GLTEXTUREUI_ROTATING, QV_GLTEXTUREUI_GENERIC}) {
    const boost::shared_ptr<QvGLTexture> spAtlas = m_manager.UITex_Get(e);
    ASSERT_TRUE(spAtlas);
    EXPECT_EQ(spAtlas->m_nNx, 512u);
    EXPECT_EQ(spAtlas->m_nNy, 512u);
    EXPECT_EQ(spAtlas->m_nBytesPerPixel, 4u);
    EXPECT_FLOAT_EQ(spAtlas->m_fPriority, 0.0f);
  }
}

TEST(TextureManagerSubTextures, EachSkinElementFindsItsAtlas) {
  const struct {
    int eSubTexture;
    int eAtlas;
  } aCases[] = {{0, 1},     {37, 1},    {38, 0},    {39, 2},    {70, 2},    {71, 9},    {74, 9},
                {75, 10},   {105, 10},  {106, 11},  {107, 11},  {108, 12},  {110, 13},  {111, 13},
                {112, 11},  {117, 11},  {118, 14},  {145, 14},  {146, 15},  {148, 15},  {149, 2},
                {155, 2},   {156, 18},  {157, 19},  {158, 18},  {165, 18},  {166, 20},  {180, 20},
                {181, 21},  {182, 22},  {197, 22},  {198, 23},  {199, -1},  {-1, -1}};
  for (const auto& c : aCases)
    EXPECT_EQ(QvGLTextureManager::Get_eUITex_Of_SubTexture(c.eSubTexture), c.eAtlas) << c.eSubTexture;
  EXPECT_FALSE(QvGLTextureManager::Get_spGLTextureManager()->UITex_SubTexture_To_TextureUI(QV_SUBTEX_COUNT));
}

TEST(TextureManagerRegistry, RegistrationsAreOrderedByNameAndHeldWeakly) {
  QvGLTextureManager manager;
  unsigned nName = 99;
  boost::shared_ptr<QvGLTexture> spOut;
  EXPECT_FALSE(manager.Get_spTexObject(0, &nName, &spOut));
  EXPECT_EQ(manager.Get_wszTexObject(0), L"Entry not found");
  const boost::shared_ptr<QvGLTexture> sp7 = boost::make_shared<QvGLTexture>();
  const boost::shared_ptr<QvGLTexture> sp3 = boost::make_shared<QvGLTexture>();
  manager.TexObjects_Add(7, sp7);
  manager.TexObjects_Add(3, sp3);
  ASSERT_TRUE(manager.Get_spTexObject(0, &nName, &spOut));
  EXPECT_EQ(nName, 3u);
  EXPECT_EQ(spOut, sp3);
  nName = 99;
  EXPECT_FALSE(manager.Get_spTexObject(2, &nName, &spOut));
  EXPECT_EQ(nName, 99u) << "outputs stay untouched past the end";
  // A second registration under a name replaces the first.
  manager.TexObjects_Add(7, sp3);
  EXPECT_EQ(manager.Get_spTexObject(7u), sp3);
  manager.TexObjects_Remove(7);
  manager.TexObjects_Remove(7);
  EXPECT_FALSE(manager.Get_spTexObject(7u));
  // The registry never keeps a texture alive.
  {
    const boost::shared_ptr<QvGLTexture> spGone = boost::make_shared<QvGLTexture>();
    manager.TexObjects_Add(5, spGone);
  }
  EXPECT_FALSE(manager.Get_spTexObject(5u));
  ASSERT_TRUE(manager.Get_spTexObject(1, &nName, &spOut));
  EXPECT_EQ(nName, 5u);
  EXPECT_EQ(manager.Get_wszTexObject(1), L"Entry not found");
}

class TextureManagerGL : public QvGLTest {};

TEST_F(TextureManagerGL, ATextureRegistersItsGLObjectFromBindToDeallocation) {
  const boost::shared_ptr<QvGLTextureManager> spManager = QvGLTextureManager::Get_spGLTextureManager();
  const boost::shared_ptr<QvGLTexture> spTex = boost::make_shared<QvGLTexture>();
  ASSERT_TRUE(spTex->InitTex(L"Registered", false, 16, 16, 4, QV_TEXFUNCTION_MODULATE, false, true, true, 0, 1.0f));
  const unsigned nName = spTex->m_nGLName;
  ASSERT_NE(nName, 0u);
  EXPECT_EQ(spManager->Get_spTexObject(nName), spTex);
  int n = 0;
  unsigned nAt = 0;
  while (spManager->Get_spTexObject(n, &nAt, nullptr) && nAt != nName) ++n;
  const std::wstring wszLine = spManager->Get_wszTexObject(n);
  wchar_t wszExpected[128];
  std::swprintf(wszExpected, 128, L"TexObject %02i -- nTexName: %u, GLTexture: 16 x 16, priority In: 1.0, GL priority: 1.0, GL resident: ", n, nName);
  EXPECT_EQ(wszLine.rfind(wszExpected, 0), 0u) << QvUtf8::Encode(wszLine);
  EXPECT_NE(wszLine.find(L", Hint: Registered"), std::wstring::npos);
  spTex->DeallocateBuffers();
  EXPECT_FALSE(spManager->Get_spTexObject(nName));
}

namespace {

// Stand-in for the work box of the floating boxes: a fixed widget box.
class QvFixedWorkBoxHost : public QvTexCameraHost {
public:
  explicit QvFixedWorkBoxHost(int x0, int y0, int x1, int y1) : m_aiBox{x0, y0, x1, y1} {}
  bool Get_bWorkViewBox(int* piBox) override {
    std::copy(m_aiBox, m_aiBox + 4, piBox);
    return true;
  }
  int m_aiBox[4];
};

}  // namespace

TEST(TextureManagerCamera, ResetAimsAtTheWorkViewFromTwiceItsLargerSide) {
  const QvScopedHost<QvTexCameraHost> scopedTexCameraHost(boost::make_shared<QvFixedWorkBoxHost>(0, 0, 800, 600));
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvTestItem>(QV_ITEMTYPE_SECTION);
  QvGLTextureManager::TexCamera_Reset(spSection);
  const boost::shared_ptr<QvCamera> spCamera =
      boost::dynamic_pointer_cast<QvCamera>(QvGLTextureManager::TexCamera_Get_spCamera());
  ASSERT_TRUE(spCamera);
  EXPECT_DOUBLE_EQ(spCamera->Get_fFov(), 30.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fPos_x(), 400.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fPos_y(), 300.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fPos_z(), -1600.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fTarget_x(), 400.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fTarget_y(), 300.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fTarget_z(), 0.0);
  EXPECT_DOUBLE_EQ(spCamera->Get_fUp_y(), 1.0);
  EXPECT_TRUE(QvGLTextureManager::TexCamera_Get_bFlipping());
  // An inverted box aims at the origin from distance 0; the camera is the same one.
  const QvScopedHost<QvTexCameraHost> scopedInvertedBox(boost::make_shared<QvFixedWorkBoxHost>(10, 10, 5, 5));
  QvGLTextureManager::TexCamera_Reset(boost::make_shared<QvTestItem>(QV_ITEMTYPE_IMAGE));
  EXPECT_EQ(QvGLTextureManager::TexCamera_Get_spCamera(), spCamera);
  EXPECT_DOUBLE_EQ(spCamera->Get_fPos_z(), 0.0);
  EXPECT_FALSE(QvGLTextureManager::TexCamera_Get_bFlipping());
  QvGLTextureManager::TexCamera_Set_spItem({});
  EXPECT_FALSE(QvGLTextureManager::TexCamera_Get_bFlipping());
  // Without a box to turn, corners stay where they are.
  QvVector4f aCorners[4] = {{1, 2, 0}, {1, 5, 0}, {4, 5, 0}, {4, 2, 0}};
  QvGLTextureManager::TexCamera_ApplyTransfo(aCorners);
  EXPECT_DOUBLE_EQ(aCorners[2].m_fX, 4.0);
  EXPECT_DOUBLE_EQ(aCorners[2].m_fY, 5.0);
}

// An atlas whose file was read ahead is the atlas the file makes: the row's name and priority,
// the file's regions and pixels, and a GL image of the file's pixels (read back from GL). A file
// of another size than the row's is read as it always was (named "XIM", its own size), and a
// file that could not be read ahead is read when the atlas is first asked for.
TEST_F(TextureManagerAtlases, AnAtlasReadAheadIsTheAtlasItsFileMakes) {
  const struct {
    const char* szWhy;
    unsigned nSide;       // 0: no file when the read starts, a 512 one written before the ask
    const wchar_t* wszHint;
    float fPriority;
  } kCases[] = {
      {"the row's size", 512, L"GUI MAIN", 1.0f},
      {"another size", 256, L"XIM", 0.0f},
      {"written after the read started", 0, L"GUI MAIN", 1.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szWhy);
    m_manager.UITex_Remove(QV_GLTEXTUREUI_MAIN);
    fs::remove(m_fsFolder / "kd_texmap_main.xim");
    if (c.nSide) WriteAtlas(m_fsFolder / "kd_texmap_main.xim", c.nSide, 11, 3);
    m_manager.UITex_ReadAhead({QV_GLTEXTUREUI_MAIN});
    if (!c.nSide) WriteAtlas(m_fsFolder / "kd_texmap_main.xim", 512, 11, 3);
    const boost::shared_ptr<QvGLTexture> spMain = m_manager.UITex_Get(QV_GLTEXTUREUI_MAIN);
    ASSERT_TRUE(spMain);
    const unsigned nSide = c.nSide ? c.nSide : 512;
    EXPECT_EQ(spMain->Get_wszHint(), c.wszHint);
    EXPECT_FLOAT_EQ(spMain->m_fPriority, c.fPriority);
    EXPECT_EQ(spMain->m_nNx, nSide);
    EXPECT_EQ(spMain->m_nNy, nSide);
    EXPECT_EQ(spMain->m_eTexFunction, QV_TEXFUNCTION_REPLACE);
    EXPECT_EQ(spMain->Get_nRegions(), 3u);
    EXPECT_FLOAT_EQ(spMain->Get_spRegion(2)->m_fXMax, 1.0f);
    // The file: pixel (1, 1) red 11 on opaque white.
    std::vector<unsigned char> vFile(static_cast<std::size_t>(nSide) * nSide * 4, 255);
    vFile[1] = vFile[2] = 0;
    vFile[0] = 11;
    EXPECT_EQ(spMain->m_vBytes, vFile);
    ASSERT_NE(spMain->m_nGLName, 0u);
    EXPECT_EQ(QvGLTextureManager::Get_spGLTextureManager()->Get_spTexObject(spMain->m_nGLName), spMain);
    EXPECT_EQ(TexelsInGL(spMain->m_nGLName, nSide, nSide), vFile);
  }
}

// A read ahead is taken once; an atlas removed after it, or a damaged file, is read from its file.
TEST_F(TextureManagerAtlases, AReadAheadIsTakenOnceAndARemovedAtlasReadsItsFileAgain) {
  WriteAtlas(m_fsFolder / "kd_splash.xim", 512, 20, 0);
  m_manager.UITex_ReadAhead({QV_GLTEXTUREUI_SPLASH, QV_GLTEXTUREUI_HUD});
  m_manager.UITex_Remove(QV_GLTEXTUREUI_SPLASH);
  WriteAtlas(m_fsFolder / "kd_splash.xim", 512, 30, 0);
  const boost::shared_ptr<QvGLTexture> spSplash = m_manager.UITex_Get(QV_GLTEXTUREUI_SPLASH);
  ASSERT_TRUE(spSplash);
  unsigned char ucRed = 0;
  spSplash->GetPixelByte(1, 1, &ucRed, nullptr, nullptr, nullptr);
  EXPECT_EQ(ucRed, 30) << "the file as it is when the atlas is made";
  // Made: a second read ahead changes nothing.
  WriteAtlas(m_fsFolder / "kd_splash.xim", 512, 40, 0);
  m_manager.UITex_ReadAhead({QV_GLTEXTUREUI_SPLASH});
  EXPECT_EQ(m_manager.UITex_Get(QV_GLTEXTUREUI_SPLASH), spSplash);
  // The HUD's file did not exist: no atlas, and a damaged file read ahead is refused as well.
  EXPECT_FALSE(m_manager.UITex_Get(QV_GLTEXTUREUI_HUD));
  std::FILE* pFile = std::fopen((m_fsFolder / "kd_texmap_hud.xim").c_str(), "wb");
  ASSERT_NE(pFile, nullptr);
  std::fputs("Quirabelle Image v2", pFile);
  std::fclose(pFile);
  m_manager.UITex_ReadAhead({QV_GLTEXTUREUI_HUD});
  EXPECT_FALSE(m_manager.UITex_Get(QV_GLTEXTUREUI_HUD));
  WriteAtlas(m_fsFolder / "kd_texmap_hud.xim", 512, 50, 0);
  EXPECT_TRUE(m_manager.UITex_Get(QV_GLTEXTUREUI_HUD));
}

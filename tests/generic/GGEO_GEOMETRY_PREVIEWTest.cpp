// A scene's previews, which need the library's targets and the image layer's rasters: the shaded
// instrument render framed by the geometry atlas, with the scene, camera, remembered focus and
// canvas as they were before; the generic icon over a preview of any size.
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <functional>
#include <optional>

namespace {

boost::shared_ptr<QvGLTexture> MemoryTexture(unsigned nNx, unsigned nNy) {
  const boost::shared_ptr<QvGLTexture> spTex = boost::make_shared<QvGLTexture>();
  EXPECT_TRUE(spTex->InitTex(L"Preview", true, nNx, nNy, 4, QV_TEXFUNCTION_REPLACE, false, true, false, 0, 0.0f));
  return spTex;
}

std::array<int, 4> Bytes(QvGLTexture& tex, unsigned x, unsigned y) {
  unsigned char auc[4] = {0, 0, 0, 0};
  tex.GetPixelByte(x, y, &auc[0], &auc[1], &auc[2], &auc[3]);
  return {auc[0], auc[1], auc[2], auc[3]};
}

// A stand-in for the scene's frame drawing, which lives above this test: it paints the unit in the
// colour of the backdrop it is asked for (red for keyboards, green for stringed instruments) and
// records what the preview set up around it.
class QvFramePainter : public QvGeoDrawHost {
public:
  void DrawGeometry_GL(const boost::shared_ptr<QvGeometry>& spGeometry, const boost::shared_ptr<QvChange>& spChange,
                       unsigned nWidth, unsigned nHeight) override {
    // The pictures of the scenes' materials, drawn as the scenes are built, are not the test's draws.
    if (spGeometry && spGeometry->Get_eGeometry() == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL) {
      QvGeoDrawHost::DrawGeometry_GL(spGeometry, spChange, nWidth, nHeight);
      return;
    }
    ++m_nDraws;
    m_eBackground = QvGeometry::m_ePreviewBackground;
    m_bLeavesPageOut = QvGeometry::m_bDrawingGeoPreview;
    m_bModifiedFlagOn = QvItem::m_bUseModifiedFlag;
    m_vCameraPos = spGeometry->Get_spCamera()->m_vPos;
    m_fCameraZf = spGeometry->Get_spCamera()->m_fZf;
    m_eResolution = QvLibrary::Get_spTargetSlideCanvas()->Get_eMovieResolution();
    glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
    const bool bKeyboard = m_eBackground == 2;
    glClearColor(bKeyboard ? 1.0f : 0.0f, m_eBackground == 1 ? 1.0f : 0.0f, m_eBackground == 0 ? 1.0f : 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (!m_bDrawScene) return;
    // The scene's own frame drawing, which places its self-placing light for the drawing camera.
    QvGeoDrawHost::DrawGeometry_GL(spGeometry, spChange, nWidth, nHeight);
    if (const boost::shared_ptr<QvLight> spLight = spGeometry->Get_spLight_ByType(QV_LIGHT_POINT))
      m_vLightPos = spLight->Get_vPos();
  }
  bool m_bDrawScene = false;
  QvVector4f m_vLightPos;
  int m_nDraws = 0;
  int m_eBackground = -1;
  bool m_bLeavesPageOut = false;
  bool m_bModifiedFlagOn = true;
  QvVector4f m_vCameraPos;
  double m_fCameraZf = 0.0;
  qvMovieResolution m_eResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
};

// What a preview must leave as it found it.
struct qvSceneState {
  QvVector4f vPos, vTarget, vUp;
  double fFov = 0.0, fRoll = 0.0, fZf = 0.0;
  unsigned ziKeyboardFocus = 0, ziStringedFocus = 0;
  qvMovieResolution eResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
  bool bSceneModified = false, bCameraModified = false, bCanvasModified = false, bSlideModified = false;
};

void ExpectSameVector(const QvVector4f& a, const QvVector4f& b) {
  EXPECT_EQ(a.m_fX, b.m_fX);
  EXPECT_EQ(a.m_fY, b.m_fY);
  EXPECT_EQ(a.m_fZ, b.m_fZ);
}

class QvScenePreviewGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    m_spPainter = boost::make_shared<QvFramePainter>();
    m_scopedGeoDrawHost.emplace(m_spPainter);
    InstallAtlas(512, 512, 0.5f, 0.0f, [](unsigned x, unsigned y) { return x >= 32 && x < 224 && y >= 64 && y < 192; });
    // A project holding a slide with a section and its first chord change as the targets.
    m_spProject = boost::make_shared<QvProject>(L"Lesson");
    QvLibrary::Get_spLibrary()->Add(m_spProject);
    m_spSlide = boost::make_shared<QvSlide>();
    const boost::shared_ptr<QvMediaEntry> spSlideEntry =
        boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Song", false);
    spSlideEntry->Set_spItem(m_spSlide);
    m_spProject->Add_spMediaEntry(spSlideEntry, boost::shared_ptr<QvMediaEntry>());
    QvLibrary::Get_spLibrary()->Add(m_spSlide);
    m_spSlide->Set_bTarget(true);
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    spSection->AddDefault(0, 2, 0, false);
    m_spSlide->Add(spSection, false);
    spSection->Set_bTarget(true);
    spSection->Get_spChange(0)->Set_bTarget(true);
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
    m_spCanvas->m_eMovieResolution = QV_MOVIERESOLUTION_HD_720P;
    m_spPreview = MemoryTexture(256, 256);
    m_spIcon = MemoryTexture(32, 32);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  void TearDown() override {
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_GEOMETRY);
    QvLibrary::Get_spLibrary()->Clear();
  }

  // A stand-in geometry atlas: region 1 from (u0, v0) to the far corner; red = x, green = y (both
  // modulo 256) from the atlas's first pixel, opaque where the test says (in region pixels).
  void InstallAtlas(unsigned nNx, unsigned nNy, float u0, float v0, const std::function<bool(unsigned, unsigned)>& fOpaque) {
    const boost::shared_ptr<QvGLTexture> spAtlas = MemoryTexture(nNx, nNy);
    const unsigned ox = static_cast<unsigned>(u0 * nNx), oy = static_cast<unsigned>(v0 * nNy);
    for (unsigned y = 1; y <= nNy; ++y)
      for (unsigned x = 1; x <= nNx; ++x) {
        const bool bOpaque = x > ox && y > oy && fOpaque(x - ox - 1, y - oy - 1);
        spAtlas->SetPixelByte(x, y, static_cast<unsigned char>(x % 256), static_cast<unsigned char>(y % 256), 7,
                              bOpaque ? 255 : 0);
      }
    spAtlas->AddDefaultRegions(1);
    spAtlas->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLACK, u0, v0, 1.0f, 1.0f));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(QV_GLTEXTUREUI_MEDIA_GEOMETRY, spAtlas);
  }

  // A top scene in a media entry, with a child instrument of the kind unless told otherwise.
  void MakeScene(qvInstrument eInstrument, bool bWithInstrument) {
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, eInstrument, 0);
    if (bWithInstrument)
      m_spScene->Add(boost::make_shared<QvGeometry>(L"Instrument", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, 0));
    m_spEntry = boost::make_shared<QvMediaEntry>(QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(),
                                                 L"Scene", false);
    m_spEntry->Set_spItem(m_spScene);
    m_spScene->Set_spAssociatedMediaEntry(m_spEntry);
    m_spProject->Add_spMediaEntry(m_spEntry, boost::shared_ptr<QvMediaEntry>());
    QvLibrary::Get_spLibrary()->Add(m_spScene);
    m_spScene->Set_bTarget(true);
    ASSERT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), m_spScene);
    // The user's own view: a pose of no preset, a far distance and remembered presets of its own.
    const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
    const QvVector4f vPos(10.0, 20.0, 30.0), vTarget(1.0, 2.0, 3.0), vUp(0.0, 0.0, 1.0);
    spCamera->SetView(&vPos, &vTarget, &vUp, 33.0, 4.0);
    spCamera->m_fZf = 5000.0;
    m_spScene->m_ziKeyboardFocus = 3;
    m_spScene->m_ziStringedFocus = 4;
    for (QvItem* pItem : {static_cast<QvItem*>(m_spScene.get()), static_cast<QvItem*>(spCamera.get()),
                          static_cast<QvItem*>(m_spCanvas.get()), static_cast<QvItem*>(m_spSlide.get())})
      pItem->Set_bModified(false);
  }

  qvSceneState State() {
    qvSceneState s;
    const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
    spCamera->GetView(&s.vPos, &s.vTarget, &s.vUp, &s.fFov, &s.fRoll);
    s.fZf = spCamera->m_fZf;
    s.ziKeyboardFocus = m_spScene->m_ziKeyboardFocus;
    s.ziStringedFocus = m_spScene->m_ziStringedFocus;
    s.eResolution = m_spCanvas->m_eMovieResolution;
    s.bSceneModified = m_spScene->Get_bModified();
    s.bCameraModified = spCamera->Get_bModified();
    s.bCanvasModified = m_spCanvas->Get_bModified();
    s.bSlideModified = m_spSlide->Get_bModified();
    return s;
  }

  void ExpectSameState(const qvSceneState& a, const qvSceneState& b) {
    ExpectSameVector(a.vPos, b.vPos);
    ExpectSameVector(a.vTarget, b.vTarget);
    ExpectSameVector(a.vUp, b.vUp);
    EXPECT_EQ(a.fFov, b.fFov);
    EXPECT_EQ(a.fRoll, b.fRoll);
    EXPECT_EQ(a.fZf, b.fZf) << "the far distance";
    EXPECT_EQ(a.ziKeyboardFocus, b.ziKeyboardFocus) << "the remembered keyboard preset";
    EXPECT_EQ(a.ziStringedFocus, b.ziStringedFocus) << "the remembered stringed preset";
    EXPECT_EQ(a.eResolution, b.eResolution);
    EXPECT_EQ(a.bSceneModified, b.bSceneModified);
    EXPECT_EQ(a.bCameraModified, b.bCameraModified);
    EXPECT_EQ(a.bCanvasModified, b.bCanvasModified);
    EXPECT_EQ(a.bSlideModified, b.bSlideModified);
    EXPECT_EQ(QvGeometry::m_ePreviewBackground, 0);
    EXPECT_FALSE(QvGeometry::m_bDrawingGeoPreview);
    EXPECT_TRUE(QvItem::m_bUseModifiedFlag);
  }

  bool GenPreview() {
    boost::shared_ptr<QvGLUnit> spUnit;
    return m_spScene->GenPreview(spUnit, m_spPreview, m_spIcon, nullptr);
  }

  boost::shared_ptr<QvFramePainter> m_spPainter;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvGeometry> m_spScene;
  boost::shared_ptr<QvMediaEntry> m_spEntry;
  boost::shared_ptr<QvGLTexture> m_spPreview, m_spIcon;
};

}  // namespace

// The preset's far distance and the remembered preset index used to stay behind after a preview:
// the user's keyboard view lost its far distance and the focus menu showed the Preview preset.
TEST_F(QvScenePreviewGL, AnInstrumentRendersThroughItsPreviewPresetAndLeavesTheSceneAsItWas) {
  const struct {
    qvInstrument eInstrument;
    int eBackground;
    unsigned ziPreset;
    std::array<int, 4> aRendered;
  } aCases[] = {{QV_INSTRUMENT_KEYBOARD, 2, 11, {255, 0, 0, 255}},
                {QV_INSTRUMENT_GUITAR, 1, 16, {0, 255, 0, 255}},
                {QV_INSTRUMENT_BASS, 1, 16, {0, 255, 0, 255}}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.eInstrument);
    MakeScene(c.eInstrument, true);
    const qvSceneState before = State();
    *m_spPainter = QvFramePainter();
    ASSERT_TRUE(GenPreview());
    ASSERT_EQ(m_spPainter->m_nDraws, 1);
    EXPECT_EQ(m_spPainter->m_eBackground, c.eBackground);
    EXPECT_TRUE(m_spPainter->m_bLeavesPageOut);
    EXPECT_FALSE(m_spPainter->m_bModifiedFlagOn);
    EXPECT_EQ(m_spPainter->m_eResolution, QV_MOVIERESOLUTION_PREVIEW_3X);
    ExpectSameVector(m_spPainter->m_vCameraPos, QvCamera::Get_spInstrFocus(c.eInstrument, c.ziPreset)->m_vPos);
    if (c.eInstrument == QV_INSTRUMENT_KEYBOARD) {
      EXPECT_EQ(m_spPainter->m_fCameraZf, 1200.0);
    }
    ExpectSameState(before, State());
    // The render is fitted into the atlas frame's opaque box; outside it the preview is clear.
    EXPECT_EQ(Bytes(*m_spPreview, 128, 128), c.aRendered);
    EXPECT_EQ(Bytes(*m_spPreview, 10, 10), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(*m_spIcon, 16, 16)[c.eBackground == 2 ? 0 : 1], 255) << "the icon is the preview made small";
  }
}

// The frame drawing puts the self-placing light where the drawing camera wants it: drawn through
// the Preview preset, the light stayed at the preset's place, and the user's view (and the saved
// scene) kept it there.
TEST_F(QvScenePreviewGL, DrawingThePreviewLeavesTheSelfPlacingLightWhereItWas) {
  MakeScene(QV_INSTRUMENT_GUITAR, true);
  const boost::shared_ptr<QvLight> spLight = m_spScene->Get_spLight_ByType(QV_LIGHT_POINT);
  ASSERT_TRUE(spLight && spLight->Get_bAutoPosition());
  // Where the user's view placed it.
  QvVector4f vPlaced;
  m_spScene->Get_spCamera()->Get_vDefaultLightPos(&vPlaced);
  spLight->Set_vPos(vPlaced);
  spLight->Set_bModified(false);
  m_spPainter->m_bDrawScene = true;
  ASSERT_TRUE(GenPreview());
  ASSERT_EQ(m_spPainter->m_nDraws, 1);
  EXPECT_FALSE(m_spPainter->m_vLightPos.m_fX == vPlaced.m_fX && m_spPainter->m_vLightPos.m_fY == vPlaced.m_fY &&
               m_spPainter->m_vLightPos.m_fZ == vPlaced.m_fZ)
      << "the preview's camera placed the light elsewhere while it drew";
  ExpectSameVector(spLight->Get_vPos(), vPlaced);
}

TEST_F(QvScenePreviewGL, ACanvasAlreadyAtThePreviewResolutionIsNotTouched) {
  m_spCanvas->m_eMovieResolution = QV_MOVIERESOLUTION_PREVIEW_3X;
  MakeScene(QV_INSTRUMENT_KEYBOARD, true);
  const qvSceneState before = State();
  ASSERT_TRUE(GenPreview());
  ExpectSameState(before, State());
}

// A way out after the render (here a failed composition, the atlas frame missing) puts the view
// back as the successful way does.
TEST_F(QvScenePreviewGL, AFailedCompositionStillPutsTheViewBack) {
  MakeScene(QV_INSTRUMENT_KEYBOARD, true);
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(QV_GLTEXTUREUI_MEDIA_GEOMETRY)->m_vspRegions.resize(1);
  const qvSceneState before = State();
  EXPECT_FALSE(GenPreview());
  EXPECT_EQ(m_spPainter->m_nDraws, 1);
  ExpectSameState(before, State());
}

// The generic icon used to go through a 256 x 256 buffer, so a larger preview was written past it.
TEST_F(QvScenePreviewGL, WithoutAnInstrumentOrATargetSlideTheGenericIconFillsAPreviewOfAnySize) {
  InstallAtlas(1024, 1024, 0.5f, 0.25f, [](unsigned, unsigned) { return true; });
  m_spPreview = MemoryTexture(300, 280);
  for (const bool bWithInstrument : {false, true}) {
    SCOPED_TRACE(bWithInstrument);
    MakeScene(QV_INSTRUMENT_GUITAR, bWithInstrument);
    if (bWithInstrument) m_spSlide->Set_bTarget(false);
    ASSERT_FALSE(bWithInstrument && QvLibrary::Get_spTargetSlide());
    ASSERT_TRUE(GenPreview());
    EXPECT_EQ(m_spPainter->m_nDraws, 0) << "nothing rendered";
    // Region 1 starts at atlas pixel (513, 257): red and green count atlas pixels from 1.
    EXPECT_EQ(Bytes(*m_spPreview, 1, 1), (std::array<int, 4>{513 % 256, 257 % 256, 7, 255}));
    EXPECT_EQ(Bytes(*m_spPreview, 300, 280), (std::array<int, 4>{812 % 256, 536 % 256, 7, 255}));
  }
}

TEST_F(QvScenePreviewGL, APreviewNeedsItsTextures) {
  MakeScene(QV_INSTRUMENT_KEYBOARD, true);
  boost::shared_ptr<QvGLUnit> spUnit;
  boost::shared_ptr<QvGLTexture> spNone;
  EXPECT_FALSE(m_spScene->GenPreview(spUnit, spNone, m_spIcon, nullptr));
  const qvSceneState before = State();
  EXPECT_FALSE(m_spScene->GenPreview_SHADED_INSTRUMENT(m_spScene->Get_spChildInstrument(), m_spSlide, m_spPreview, spNone));
  EXPECT_EQ(m_spPainter->m_nDraws, 0);
  ExpectSameState(before, State());
}

// A score of two staves in a group drawn into a headless GL frame with the built skin atlas, as the
// widget layer's host draws skin elements for the page: the brace that joins the staves is a thin
// bracket standing left of them, as tall as they are, and the clefs' red ink in the header stays
// uncovered.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "sound/GSOUND_IO.h"
#include "glui/BGLUI_UIOBJECT_SkinHost.h"
#include "support/QvHeadlessGL.h"

namespace {


class QvBraceSkinTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
    // The brace's atlas as the build wrote it; the page draws with blending on.
    const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(QV_GLTEXTUREUI_GALLERY_TEMPL);
    ASSERT_TRUE(pInfo);
    const std::wstring wszPath = QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
        QV_PREDEFDIR_RESOURCES, pInfo->m_wszFileName.c_str());
    m_spAtlas = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GALLERY_TEMPL);
    ASSERT_TRUE(m_spAtlas->Read_XIM(wszPath.c_str(), true));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(QV_GLTEXTUREUI_GALLERY_TEMPL, m_spAtlas);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    QvLibraryItemHost::Install();
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    m_spScore = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(m_spSlide && m_spScore);
    // A group of a treble and a bass staff, the header holding the clefs alone.
    const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
    for (const qvStaff eStaff : {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}) {
      const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(eStaff);
      m_spScore->Add_spStaff(spStaff);
      spGroup->Add_spStaffRef(spStaff);
    }
    m_spScore->Add_spStaffGroup(spGroup);
    for (unsigned zi = 0; m_spScore->Get_spStaffGroup(zi); ++zi)
      if (m_spScore->Get_spStaffGroup(zi) == spGroup) m_spScore->Set_ziActiveStaffGroup(zi);
    m_spScore->m_bShowKeySignature = false;
    m_spScore->m_bShowTimeSignature = false;
    m_spScore->m_bDrawBarNumbers = false;
    m_spScore->m_bDrawStaffGroups = true;
    // The staves alone: no chord titles or diagrams over them.
    m_spScore->m_bDrawTitles = false;
    m_spScore->m_bDrawDiagrams = false;
    m_spCell = boost::make_shared<QvSlideCell>();
    m_spCell->m_eSlideCell = QV_SLIDECELL_KEYBOARD_NOTATION;
    QvColorRgba kRed(1.0f, 0.0f, 0.0f, 1.0f);
    m_spCell->Set_kColor(QV_PATHPART_FILL, kRed);
    QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  }
  void TearDown() override {
    QvLibrary::Get_spLibrary()->Clear();
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_GALLERY_TEMPL);
    glDisable(GL_BLEND);
  }

  boost::shared_ptr<QvGLTexture> m_spAtlas;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvNotation> m_spScore;
  boost::shared_ptr<QvSlideCell> m_spCell;
};

// The extent of the pixels of one kind of ink (x0 > x1 when there are none) and their count.
struct qvInk {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
    ++n;
  }
};

}  // namespace

TEST_F(QvBraceSkinTest, TheBraceStandsLeftOfTheClefsAsTallAsTheStaves) {
  QvScopedHost<QvGeoDrawHost> host(boost::make_shared<QvSkinHostForTests>());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The cell leaves room on its left, where the brace goes.
  m_spSlide->DrawSlideCell_GL(40.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                              QV_SLIDECELL_KEYBOARD_NOTATION, 300.0f, m_spCell);
  // Red ink is the staves and their clefs; light grey ink is the brace (the skin's plain brace).
  qvInk red, brace;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      unsigned char c[4];
      ReadPixel(x, y, c);
      if (c[0] > 120 && c[1] < 60 && c[2] < 60) red.Add(x, y);
      if (c[1] > 60 && c[2] > 60) brace.Add(x, y);
    }
  ASSERT_GT(red.n, 0) << "no staves drawn";
  ASSERT_GT(brace.n, 20) << "no brace drawn";
  EXPECT_LT(brace.x1, red.x0) << "the brace reaches over the staves' header";
  EXPECT_LE(brace.x1 - brace.x0 + 1, 24) << "the brace is wider than its column";
  // The staves' lines run from the header on; the clefs stand out above and below them, so the
  // red rows span the two staves (give or take a clef's tail).
  EXPECT_LE(std::abs(brace.y0 - red.y0), 8) << brace.y0 << " " << red.y0;
  EXPECT_LE(std::abs(brace.y1 - red.y1), 8) << brace.y1 << " " << red.y1;
  // The clefs' own ink in the header's first columns: the part of the red ink not on a staff
  // line's row shows in the columns just right of the brace.
  int nClef = 0;
  for (int y = 0; y < kHeight; ++y) {
    int nRow = 0;
    for (int x = red.x0; x < red.x0 + 12 && x < kWidth; ++x) {
      unsigned char c[4];
      ReadPixel(x, y, c);
      if (c[0] > 120 && c[1] < 60 && c[2] < 60) ++nRow;
    }
    if (nRow > 0 && nRow < 10) nClef += nRow;
  }
  EXPECT_GT(nClef, 20) << "the clefs' ink is covered";
}

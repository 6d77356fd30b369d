// A score of two staves in a group drawn into a headless GL frame with the built skin atlas, as the
// widget layer's host draws skin elements for the page: the brace that joins the staves is a thin
// bracket standing left of them, as tall as they are, in the staves' red ink (not the skin's own
// light grey) on the page where it stands past the cell, and the clefs' red ink in the header stays
// uncovered.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>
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

TEST_F(QvBraceSkinTest, TheBraceStandsLeftOfTheClefsAsTallAsTheStavesInTheirInk) {
  QvScopedHost<QvGeoDrawHost> host(boost::make_shared<QvSkinHostForTests>());
  // The cell's box leaves room on its left, where the brace goes: the cell lays no ground (it has
  // no fill), so the brace stands on the page, black or a green of its own.
  const struct {
    const char* pszPage;
    float afPage[3];
  } kPages[] = {{"black page", {0.0f, 0.0f, 0.0f}}, {"green page", {0.2f, 0.45f, 0.3f}}};
  for (const auto& page : kPages) {
    SCOPED_TRACE(page.pszPage);
    glClearColor(page.afPage[0], page.afPage[1], page.afPage[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(40.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, 300.0f, m_spCell);
    glFinish();
    const auto At = [this](int x, int y) {
      std::array<int, 3> c{};
      unsigned char rgba[4];
      ReadPixel(x, y, rgba);
      for (int k = 0; k < 3; ++k) c[k] = rgba[k];
      return c;
    };
    const auto Red = [](const std::array<int, 3>& c) { return c[0] > 120 && c[1] < 60 && c[2] < 60; };
    // The staff lines: rows red across the right half of the frame. Their colour is the staves' ink,
    // and their leftmost red column the staves' start.
    std::vector<int> vLines;
    for (int y = 0; y < kHeight; ++y) {
      bool bLine = true;
      for (int x = kWidth / 2; x < kWidth && bLine; ++x) bLine = Red(At(x, y));
      if (bLine) vLines.push_back(y);
    }
    ASSERT_GE(vLines.size(), 10u) << "two staves of five lines";
    const std::array<int, 3> ink = At(kWidth * 3 / 4, vLines[0]);
    int xStart = kWidth;
    for (const int y : vLines) {
      int x = kWidth / 2;
      while (x > 0 && Red(At(x - 1, y))) --x;
      xStart = std::min(xStart, x);
    }
    // The brace: what differs from the page left of the staves.
    const std::array<int, 3> ground = {static_cast<int>(page.afPage[0] * 255 + 0.5f),
                                       static_cast<int>(page.afPage[1] * 255 + 0.5f),
                                       static_cast<int>(page.afPage[2] * 255 + 0.5f)};
    qvInk brace;
    int nLight = 0, nCore = 0, iMost = 0;
    std::array<int, 3> most{};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x + 1 < xStart; ++x) {
        const std::array<int, 3> c = At(x, y);
        const int iOff = std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) + std::abs(c[2] - ground[2]);
        if (iOff < 12) continue;
        brace.Add(x, y);
        if (c[0] > 150 && c[1] > 150 && c[2] > 150) ++nLight;
        if (iOff > iMost) iMost = iOff, most = c;
        if (std::abs(c[0] - ink[0]) <= 6 && std::abs(c[1] - ink[1]) <= 6 && std::abs(c[2] - ink[2]) <= 6) ++nCore;
      }
    ASSERT_GT(brace.n, 20) << "no brace drawn";
    EXPECT_EQ(nLight, 0) << "light pixels in the brace: the skin's own grey, not the staves' ink";
    EXPECT_GT(nCore, 40) << "the brace's stroke is not the staves' ink " << ink[0] << "," << ink[1] << "," << ink[2];
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(most[k], ink[k], 6) << "the brace's fullest pixel, channel " << k;
    EXPECT_LE(brace.x1 - brace.x0 + 1, 24) << "the brace is wider than its column";
    // The staves' lines run from the header on; the brace spans them, give or take its tips.
    EXPECT_LE(std::abs(brace.y0 - vLines.front()), 8) << brace.y0 << " " << vLines.front();
    EXPECT_LE(std::abs(brace.y1 - vLines.back()), 8) << brace.y1 << " " << vLines.back();
    // The clefs' own ink in the header's first columns: the part of the red ink not on a staff
    // line's row shows in the columns just right of the brace.
    int nClef = 0;
    for (int y = 0; y < kHeight; ++y) {
      if (std::find(vLines.begin(), vLines.end(), y) != vLines.end()) continue;
      int nRow = 0;
      for (int x = xStart; x < xStart + 12 && x < kWidth; ++x) nRow += Red(At(x, y)) ? 1 : 0;
      if (nRow > 0 && nRow < 10) nClef += nRow;
    }
    EXPECT_GT(nClef, 20) << "the clefs' ink is covered";
  }
}

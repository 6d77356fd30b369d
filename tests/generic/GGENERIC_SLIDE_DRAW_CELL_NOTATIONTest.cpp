// The chords over a notation cell and the slide's vector chord strip: each title centred over the
// bar its change starts in, in the selection's orange, the playing change's yellow or the fill,
// the running y lowered below titles and diagrams, a degree only under titles; the strip 160
// units a bar, centred when narrower than its area, else holding the played position in the middle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GGENERIC_SLIDE_TIMELINEFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "images/QvDrawing.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_IO.h"

namespace {

// Every character 0.6 of the size wide; every text drawn is kept.
class QvTextsFontHost : public QvStandardFontHost {
public:
  struct Text {
    std::wstring wsz;
    float x, y, fSize;
    std::array<float, 4> afColor;
  };
  qvStandardFont Get_eStandardFont() override { return m_eFont; }
  void Set_eStandardFont(qvStandardFont eFont) override { m_eFont = eFont; }
  float Get_fStringWidth(const std::wstring& wsz, float fSize) override {
    return 0.6f * fSize * static_cast<float>(wsz.size());
  }
  void DrawText_GL(const std::wstring& wsz, float x, float y, const float afColor[4], float fSize) override {
    m_vTexts.push_back({wsz, x, y, fSize, {afColor[0], afColor[1], afColor[2], afColor[3]}});
  }
  std::vector<Text> m_vTexts;

private:
  qvStandardFont m_eFont{};
};

// The row laid out at scale 600 over bars of 200 from x 100, its top at 500, the gap 5: a title
// band of 60 (text 36), guitar diagrams 60 x 65.625.
constexpr float kScale = 600.0f, kTop = 500.0f, kGap = 5.0f;
constexpr double kBar = 200.0, kOrigin = 100.0;

class QvChordTitlesTest : public QvTimelineFixture {
protected:
  void SetUp() override {
    QvTimelineFixture::SetUp();
    Song({2});
    m_spNotation = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(m_spNotation);
    m_spSection = m_spSlide->Get_spSection(0);
    Frame();  // a frame buffer bound for the diagrams
  }
  // Draws the row; the running y it leaves.
  float Row(bool bBusy = false) {
    m_spFont->m_vTexts.clear();
    double acFill[4] = {0.2, 0.3, 0.4, 0.8}, acStroke[4] = {0, 0, 0, 1};
    const std::pair<unsigned, unsigned> bars(0, 3);
    float y = kTop;
    const qvInstrument eInstrument = static_cast<qvInstrument>(1);
    m_spSlide->DrawSlideCell_GL_TITLE_DIAGRAMS(bBusy, 0, 0, 0, 0, kTop, eInstrument, kGap, true, 3, kScale, kBar, 50.0,
                                               800.0, 0.0, kOrigin, 0.0, 1.0, acFill, acStroke, 1.0f, y, nullptr,
                                               m_spNotation,
                                               m_spSlide->Lay_OutTitledChanges(&bars, eInstrument, kScale, kBar, kOrigin));
    return y;
  }
  boost::shared_ptr<QvItem> Guitar(unsigned zi) {
    return m_spSection->Get_spChange(static_cast<int>(zi))->Get_spItem(0, QV_CHANGEITEM_GUITAR);
  }
  // The title of the given size centred on x.
  const QvTextsFontHost::Text* TitleAt(float cx, float fSize) const {
    for (const QvTextsFontHost::Text& t : m_spFont->m_vTexts)
      if (t.fSize == fSize && std::abs(t.x + 0.3f * fSize * static_cast<float>(t.wsz.size()) - cx) < 1e-3f) return &t;
    return nullptr;
  }
  const QvTextsFontHost::Text* Find(const std::wstring& wsz, float fSize) const {
    for (const QvTextsFontHost::Text& t : m_spFont->m_vTexts)
      if (t.wsz == wsz && t.fSize == fSize) return &t;
    return nullptr;
  }
  boost::shared_ptr<QvTextsFontHost> m_spFont = boost::make_shared<QvTextsFontHost>();
  QvScopedHost<QvStandardFontHost> m_font{m_spFont};
  boost::shared_ptr<QvNotation> m_spNotation;
  boost::shared_ptr<QvSection> m_spSection;
};

TEST_F(QvChordTitlesTest, EachTitleStandsCentredOverItsBarInTheColourOfItsState) {
  m_spNotation->m_bDrawTitles = true;
  m_spNotation->m_bDrawDiagrams = true;
  // Selecting an item targets its change: the target is set after it.
  QvLibrary::SelectAfterCreation(Guitar(1), true, false);
  m_spSection->Get_spChange(0)->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetChange(), m_spSection->Get_spChange(0));
  ASSERT_TRUE(Guitar(1)->m_bSelected);
  const float y = Row();
  // Titles, then diagrams: the running y ends a gap below the diagrams (440 - 5 - 65.625 - 5).
  EXPECT_NEAR(y, 440.0f - kGap - 65.625f - kGap, 1e-3);
  const struct {
    unsigned ziChange;
    std::array<float, 3> rgb;  // at rest the target change is lit as playing
  } aCases[] = {{0, {1.0f, 1.0f, 0.0f}}, {1, {1.0f, 0.5f, 0.0f}}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(Guitar(c.ziChange));
    ASSERT_TRUE(spChord);
    const QvTextsFontHost::Text* pTitle = TitleAt(static_cast<float>(kOrigin + (c.ziChange + 0.5) * kBar), 36.0f);
    ASSERT_TRUE(pTitle) << "centred over bar " << c.ziChange;
    EXPECT_EQ(pTitle->wsz, spChord->Get_wszSlashName());
    EXPECT_NEAR(pTitle->y, 440.0f + 30.0f - 18.0f, 1e-3);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(pTitle->afColor[k], c.rgb[k]) << c.ziChange;
    EXPECT_FLOAT_EQ(pTitle->afColor[3], 0.8f) << "the fill's alpha";
  }
  // While busy drawing a movie the selection shows no orange: the fill's colour.
  Row(true);
  const QvTextsFontHost::Text* pBusy = TitleAt(static_cast<float>(kOrigin + 1.5 * kBar), 36.0f);
  ASSERT_TRUE(pBusy);
  EXPECT_FLOAT_EQ(pBusy->afColor[0], 0.2f);
}

// A notation whose bars are longer than the song's changes (12/8, six beats a bar, under changes of
// four): two changes start in its first bar. Each title stands once over its own beats, the
// second clear of the first, where both stood over the first bar's middle, one over the other.
TEST_F(QvChordTitlesTest, TitlesOfChangesSharingABarStandEachOverItsOwnBeatsClearOfEachOther) {
  Song({3});
  m_spSection = m_spSlide->Get_spSection(0);
  m_spNotation = QvLibrary::Get_spTargetNotation();
  m_spNotation->Set_eTimeSignature(QV_TIMESIGNATURE_12_8);
  m_spNotation->m_bDrawTitles = true;
  m_spNotation->m_bDrawDiagrams = false;
  Row();
  std::vector<const QvTextsFontHost::Text*> vpTitles;
  for (const QvTextsFontHost::Text& t : m_spFont->m_vTexts)
    if (t.fSize == 36.0f) vpTitles.push_back(&t);
  ASSERT_EQ(vpTitles.size(), 3u) << "each change's title once";
  std::sort(vpTitles.begin(), vpTitles.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
  const double fBeat = kBar / 6.0;
  for (std::size_t zi = 0; zi < vpTitles.size(); ++zi) {
    const float fWidth = 0.6f * 36.0f * static_cast<float>(vpTitles[zi]->wsz.size());
    // Centred over its four beats from beat 4 x zi.
    EXPECT_NEAR(vpTitles[zi]->x + 0.5f * fWidth, kOrigin + (4.0 * zi + 2.0) * fBeat, 1e-2) << zi;
    if (zi > 0) {
      const float fPrevWidth = 0.6f * 36.0f * static_cast<float>(vpTitles[zi - 1]->wsz.size());
      EXPECT_GT(vpTitles[zi]->x, vpTitles[zi - 1]->x + fPrevWidth) << "title " << zi << " runs into the one before";
    }
  }
}

TEST_F(QvChordTitlesTest, ARowTurnedOffDrawsNothingAndADegreeShowsOnlyUnderTitles) {
  // Key-independent changes on the first and fifth degrees (a change with no degree names no chord).
  for (unsigned zi = 0; zi < 2; ++zi) {
    const boost::shared_ptr<QvChange> spChange = m_spSection->Get_spChange(static_cast<int>(zi));
    spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
    spChange->Set_ziSelContextEntry(zi == 0 ? QV_DEGREE_I : QV_DEGREE_V);
  }
  ASSERT_EQ(Guitar(0)->Get_eDegree(), QV_DEGREE_I);
  const std::wstring wszDegree = QvMusicUtils::Get_wszDegree(Guitar(0)->Get_eDegree(), true);
  ASSERT_FALSE(wszDegree.empty());
  const float th = 65.625f * 0.25f;  // a guitar notation's degree text is a quarter of the diagram
  const struct {
    bool bTitles, bDiagrams;
    float fRunningY;
    bool bDegree;
  } aCases[] = {
      {false, false, kTop, false},
      {false, true, kTop - 65.625f - kGap, false},
      {true, false, 440.0f - kGap, true},
      {true, true, 440.0f - kGap - 65.625f - kGap, true},
  };
  for (const auto& c : aCases) {
    m_spNotation->m_bDrawTitles = c.bTitles;
    m_spNotation->m_bDrawDiagrams = c.bDiagrams;
    EXPECT_NEAR(Row(), c.fRunningY, 1e-3) << c.bTitles << c.bDiagrams;
    const QvTextsFontHost::Text* pDegree = Find(wszDegree, th);
    EXPECT_EQ(pDegree != nullptr, c.bDegree) << c.bTitles << c.bDiagrams;
    if (!c.bTitles && !c.bDiagrams) {
      EXPECT_TRUE(m_spFont->m_vTexts.empty());
    }
  }
}

// The row records what it was drawn with in the drawing-state record, whether or not titles and
// diagrams are drawn: the gap, the bar, beat and music widths, the played x, and a diagram's size
// (a keyboard's 0.2 x scale wide and 0.4375 of that high, a guitar's 0.1 x scale and 1.09375 of
// that, both times the factor). Without a notation the row records nothing.
TEST_F(QvChordTitlesTest, TheRowRecordsWhatItWasDrawnWithInTheDrawingState) {
  const struct {
    qvInstrument eInstrument;
    bool bTitles, bDiagrams;
    float fFactor, fWidth, fHeight;
  } aCases[] = {
      {QV_INSTRUMENT_GUITAR, true, true, 1.0f, 60.0f, 65.625f},
      {QV_INSTRUMENT_KEYBOARD, false, false, 1.0f, 120.0f, 52.5f},
      {QV_INSTRUMENT_GUITAR, true, false, 0.5f, 30.0f, 32.8125f},
  };
  double acFill[4] = {0.2, 0.3, 0.4, 0.8}, acStroke[4] = {0, 0, 0, 1};
  const std::pair<unsigned, unsigned> bars(0, 3);
  const boost::shared_ptr<QvDrawingState> spState = QvDrawingState::Get_spDrawingState();
  ASSERT_TRUE(spState);
  EXPECT_EQ(QvDrawingState::Get_spDrawingState(), spState) << "one record for the process";
  // Nothing drawn since the process state was new: every measure 0.
  for (const float f : {spState->m_fGap, spState->m_fBarWidth, spState->m_fBeatWidth, spState->m_fMusicWidth,
                        spState->m_fPlayedX, spState->m_fDiagramWidth, spState->m_fDiagramHeight})
    EXPECT_EQ(f, 0.0f);
  for (const auto& c : aCases) {
    m_spNotation->m_bDrawTitles = c.bTitles;
    m_spNotation->m_bDrawDiagrams = c.bDiagrams;
    float y = kTop;
    m_spSlide->DrawSlideCell_GL_TITLE_DIAGRAMS(
        false, 0, 0, 0, 0, kTop, c.eInstrument, 7.5f, true, 3, kScale, kBar, 50.0, 800.0, 321.5, kOrigin, 0.0, 1.0,
        acFill, acStroke, c.fFactor, y, nullptr, m_spNotation,
        m_spSlide->Lay_OutTitledChanges(&bars, c.eInstrument, kScale, kBar, kOrigin));
    const QvDrawingState& s = *spState;
    EXPECT_FLOAT_EQ(s.m_fGap, 7.5f) << c.eInstrument;
    EXPECT_FLOAT_EQ(s.m_fBarWidth, static_cast<float>(kBar));
    EXPECT_FLOAT_EQ(s.m_fBeatWidth, 50.0f);
    EXPECT_FLOAT_EQ(s.m_fMusicWidth, 800.0f);
    EXPECT_FLOAT_EQ(s.m_fPlayedX, 321.5f);
    EXPECT_NEAR(s.m_fDiagramWidth, c.fWidth, 1e-3) << c.eInstrument << " " << c.fFactor;
    EXPECT_NEAR(s.m_fDiagramHeight, c.fHeight, 1e-3) << c.eInstrument << " " << c.fFactor;
  }
  float y = kTop;
  m_spSlide->DrawSlideCell_GL_TITLE_DIAGRAMS(false, 0, 0, 0, 0, kTop, QV_INSTRUMENT_GUITAR, 1.0f, true, 3, kScale, 1.0,
                                             2.0, 3.0, 4.0, kOrigin, 0.0, 1.0, acFill, acStroke, 1.0f, y, nullptr,
                                             nullptr, {});
  EXPECT_FLOAT_EQ(spState->m_fGap, 7.5f) << "a row without a notation wrote the record";
  EXPECT_FLOAT_EQ(spState->m_fPlayedX, 321.5f);
}

// The paths of a layer, each as its vertices' x and y.
std::vector<std::vector<std::array<double, 2>>> Paths(const boost::shared_ptr<QvItem>& spItem) {
  std::vector<std::vector<std::array<double, 2>>> vv;
  const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spItem);
  if (!spLayer) return vv;
  for (const boost::shared_ptr<QvItem>& spPathItem : spLayer->m_vspPaths) {
    const boost::shared_ptr<QvDrawingPath> spPath = boost::dynamic_pointer_cast<QvDrawingPath>(spPathItem);
    if (!spPath) continue;
    vv.emplace_back();
    for (int i = 1; i <= spPath->Get_xpts(); ++i) {  // vertices count from 1
      double x = 0, y = 0, z = 0;
      spPath->Get_vVertex(&x, &y, &z, i, 0, static_cast<qvPtDomain>(0));
      vv.back().push_back({x, y});
    }
  }
  return vv;
}

// A notation cell in the page's vector drawing holds the slide's chord strip, laid out by the page
// before its cells draw: the very layers of the strip drawn alone in the cell's content box, after
// whatever the page and the cell lay behind it. Once the page's drawing is over, a cell drawn into
// a vector drawing alone holds no strip from it.
TEST_F(QvChordTitlesTest, APagesVectorDrawingHoldsTheStripInItsNotationCell) {
  Song({3});
  const QvScopedValue played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.4);
  const boost::shared_ptr<QvSlideCanvas> spPage = m_spSlide->Get_spSlideCanvas();
  ASSERT_TRUE(spPage);
  spPage->m_vspSlideCells.clear();
  spPage->m_fPad_t = {0.0f, 0.0f, 0.0f, 0.0f};
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideCell = QV_SLIDECELL_GUITAR_NOTATION;
  spCell->tx0 = 0.0, spCell->ty0 = 0.0, spCell->tx1 = 1.0, spCell->ty1 = 1.0;
  spPage->Add_spSlideCell(spCell);
  const float fScale = 100.0f;
  const boost::shared_ptr<QvDrawing> spPageDrawing = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(spPage->Draw_AGG({}, 0, 0, 1000, 200, fScale, true, spPageDrawing));
  float afPadded[4], afContent[4];
  spCell->Get_fPaddedBox(0, 0, 1000, 200, fScale, afPadded);
  QvSlideCell::Get_fContentBox(afPadded, afContent);
  const boost::shared_ptr<QvDrawing> spAlone = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(m_spSlide->Draw_AGG(afContent[0], afContent[1], afContent[2], afContent[3], spAlone,
                                  static_cast<qvInstrument>(1), true, QV_SLIDECELL_GUITAR_NOTATION, false));
  const std::size_t nStrip = spAlone->m_vspLayers.size();
  ASSERT_GE(nStrip, 3u);
  ASSERT_GE(spPageDrawing->m_vspLayers.size(), nStrip);
  const std::size_t nBehind = spPageDrawing->m_vspLayers.size() - nStrip;
  for (std::size_t zi = 0; zi < nStrip; ++zi)
    EXPECT_EQ(Paths(spPageDrawing->m_vspLayers[nBehind + zi]), Paths(spAlone->m_vspLayers[zi])) << zi;
  EXPECT_EQ(Paths(spPageDrawing->m_vspLayers[nBehind]).size(), 6u) << "three changes' ticks";
  const boost::shared_ptr<QvDrawing> spCellAlone = boost::make_shared<QvDrawing>();
  EXPECT_TRUE(spCell->Draw_AGG({}, 0, 0, 1000, 200, fScale, true, spCellAlone));
  spCell->m_eSlideCell = QV_SLIDECELL_TEXT;
  const boost::shared_ptr<QvDrawing> spBackgroundOnly = boost::make_shared<QvDrawing>();
  EXPECT_TRUE(spCell->Draw_AGG({}, 0, 0, 1000, 200, fScale, true, spBackgroundOnly));
  EXPECT_EQ(spCellAlone->m_vspLayers.size(), spBackgroundOnly->m_vspLayers.size()) << "its background alone";
}

TEST_F(QvChordTitlesTest, TheStripIs160ABarCentredWhenNarrowAndHoldsThePlayedPositionInTheMiddleWhenWide) {
  EXPECT_FALSE(m_spSlide->Draw_AGG(0, 0, 1000, 100, nullptr, static_cast<qvInstrument>(1), true, 3, false));
  const boost::shared_ptr<QvDrawing> spUntouched = boost::make_shared<QvDrawing>();
  EXPECT_TRUE(m_spSlide->Draw_AGG(0, 0, 1000, 100, spUntouched, static_cast<qvInstrument>(1), true, 1, false));
  EXPECT_TRUE(spUntouched->m_vspLayers.empty()) << "a text cell's kind draws no strip";
  const struct {
    int nChanges;     // one change a bar of four beats
    double fPlayed;
    double fStart;    // the strip's left end on the area
    double fMarker;   // the played position's tip
  } aCases[] = {
      {2, 0.5, 500.0 - 160.0, 500.0},        // 320 wide in 1000: centred, standing still
      {2, 0.0, 500.0 - 160.0, 340.0},
      {8, 0.25, 0.0, 320.0},                 // 1280 wide: from the left edge until the middle
      {8, 0.75, 500.0 - 960.0, 500.0},       // then the played position stays there
  };
  for (const auto& c : aCases) {
    Song({c.nChanges});
    const QvScopedValue played(QvSoundIO::Get_spSoundIO()->m_fPlayed, c.fPlayed);
    const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
    ASSERT_TRUE(m_spSlide->Draw_AGG(0, 0, 1000, 100, spDrawing, static_cast<qvInstrument>(1), true, 3, false));
    ASSERT_GE(spDrawing->m_vspLayers.size(), 3u);
    const double K = 160.0 * c.nChanges;
    // The base line, then the triangle standing on it with its tip at the played position.
    const auto base = Paths(spDrawing->m_vspLayers[spDrawing->m_vspLayers.size() - 2]);
    ASSERT_EQ(base.size(), 1u);
    ASSERT_EQ(base[0].size(), 2u);
    EXPECT_NEAR(base[0][0][0], c.fStart, 1e-3) << c.nChanges << " " << c.fPlayed;
    EXPECT_NEAR(base[0][1][0] - base[0][0][0], K, 1e-3);
    EXPECT_EQ(base[0][0][1], 0.0);
    const auto marker = Paths(spDrawing->m_vspLayers.back());
    ASSERT_EQ(marker.size(), 1u);
    ASSERT_EQ(marker[0].size(), 3u);
    EXPECT_NEAR(marker[0][0][0], c.fMarker, 1e-3);
    EXPECT_GT(marker[0][1][1], 0.0) << "the base above the tip";
    // Each change's two ticks at its ends, a bar apart.
    const auto ticks = Paths(spDrawing->m_vspLayers.front());
    ASSERT_EQ(ticks.size(), static_cast<size_t>(2 * c.nChanges));
    for (int zi = 0; zi < c.nChanges; ++zi) {
      EXPECT_NEAR(ticks[2 * zi][0][0], c.fStart + 160.0 * zi, 1e-2) << zi;
      EXPECT_NEAR(ticks[2 * zi + 1][0][0], c.fStart + 160.0 * (zi + 1), 1e-2) << zi;
    }
  }
}

}  // namespace

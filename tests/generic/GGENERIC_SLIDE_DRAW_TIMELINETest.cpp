// The slide's timeline read back from a headless frame: the red needle's column for played
// fractions with and without a count-off, the ruler's greys, the panel's gradient and the section's
// colours; the layout's numbers (change-box heights, section widths, the pixels of a bar and a
// beat), the cell texts and the movie strip's, against the layout's own arithmetic.
#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "GGENERIC_SLIDE_TIMELINEFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLUnit.h"
#include "geometry/QvKeptPicture.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "images/QvDrawing.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_IO.h"

namespace {

// Every character 0.6 of the size wide: enough to see what is cut.
class QvMonoFontHost : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return m_eFont; }
  void Set_eStandardFont(qvStandardFont eFont) override { m_eFont = eFont; }
  float Get_fStringWidth(const std::wstring& wszText, float fSize) override {
    return 0.6f * fSize * static_cast<float>(wszText.size());
  }

private:
  qvStandardFont m_eFont{};
};

// Records every text drawn, to find a label by its text, size and place.
class QvRecordingFontHost : public QvMonoFontHost {
public:
  struct Text {
    std::wstring wsz;
    float x, y, fSize;
    std::array<float, 4> afColor;
  };
  void DrawText_GL(const std::wstring& wszText, float x, float y, const float afColor[4], float fSize) override {
    m_vTexts.push_back({wszText, x, y, fSize, {afColor[0], afColor[1], afColor[2], afColor[3]}});
  }
  const Text* Find(const std::wstring& wsz) const {
    for (const Text& t : m_vTexts)
      if (t.wsz == wsz) return &t;
    return nullptr;
  }
  std::vector<Text> m_vTexts;
};

class QvTimelineTest : public QvTimelineFixture {
protected:
  void SetUp() override {
    QvTimelineFixture::SetUp();
    Song({4});
    m_spSection = m_spSlide->Get_spSection(0);
    m_spSlide->Set_bGrid(false);
  }
  static std::array<int, 3> Rgb(int x, int y) {
    unsigned char rgba[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  // The whole panel's pixels, RGBA.
  static std::vector<unsigned char> ReadView() {
    std::vector<unsigned char> v(static_cast<std::size_t>(kW) * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  }
  // The columns of a row that are pure red.
  static std::vector<int> RedColumns(int y) {
    std::vector<unsigned char> v(static_cast<size_t>(kW) * 4);
    glReadPixels(0, y, kW, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    std::vector<int> vx;
    for (int x = 0; x < kW; ++x)
      if (v[x * 4] == 255 && v[x * 4 + 1] == 0 && v[x * 4 + 2] == 0) vx.push_back(x);
    return vx;
  }
  void SetCountoffBars(unsigned nBars) {
    m_spSlide->m_bCountOff = nBars > 0;
    m_spSlide->m_nCountOffBars = nBars;
  }
  boost::shared_ptr<QvSection> m_spSection;
};

// The panel starts at x 0: the song's first beat lies at 1 + 8, a beat is 44.8 at zoom 1.
constexpr double kX0 = 9.0, kBeat = 44.8;

TEST_F(QvTimelineTest, TheRedNeedleStandsOnThePlayedBeatOfTheSongWithOrWithoutACountoff) {
  ASSERT_DOUBLE_EQ(m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION), 16.0);
  const struct {
    unsigned nCountoffBars;
    double fFraction;
    double fSongBeat;  // fraction x (count-off + 16) less the count-off, from the song's start
  } aCases[] = {{0, 0.0, 0.0}, {0, 0.25, 4.0}, {0, 0.5, 8.0},  {0, 1.0, 16.0},
                {1, 0.1, 0.0}, {1, 0.2, 0.0},  {1, 0.6, 8.0}, {2, 0.75, 10.0}};
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  for (const auto& c : aCases) {
    SetCountoffBars(c.nCountoffBars);
    const QvScopedValue played(spSound->m_fPlayed, c.fFraction);
    Frame();
    const int iExpected = static_cast<int>(std::floor(kX0 + c.fSongBeat * kBeat));
    const std::vector<int> vx = RedColumns(20);
    ASSERT_FALSE(vx.empty()) << c.nCountoffBars << " bars, fraction " << c.fFraction;
    EXPECT_EQ(vx.front(), iExpected) << c.nCountoffBars << " bars, fraction " << c.fFraction;
    EXPECT_LE(vx.back() - vx.front(), 1) << "one column, or two where the line straddles";
    // The needle meets the section where it sounds: the one mapping both ways.
    EXPECT_NEAR(m_spSlide->Get_fPlayed_From_fSongBeats(c.fSongBeat),
                c.fSongBeat == 0.0 ? std::max(0.0, 4.0 * c.nCountoffBars / (16.0 + 4.0 * c.nCountoffBars))
                                   : c.fFraction,
                1e-9);
  }
}

// Drawing writes nothing back: a slide with automatic audio shows its page in the movie strip while
// it has the audio, and the movie it was set to once the audio is gone, however often it was drawn;
// a selected section, drawn in the other theme, leaves the process's theme as it was.
TEST_F(QvTimelineTest, DrawingAFrameTwiceLeavesTheSlidesAndTheProcesssSettingsAsTheyWere) {
  m_spSlide->Set_eMoviePreview(0);
  const boost::shared_ptr<QvMediaEntry> spAudio = boost::make_shared<QvMediaEntry>();
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO, spAudio);
  EXPECT_EQ(m_spSlide->Get_eMoviePreview(), 1) << "the page in the movie's place";
  QvLibrary::SelectAfterCreation(m_spSection, true, false);
  for (const qvTheme eTheme : {QV_THEME_WHITE_ON_BLACK, QV_THEME_BLACK_ON_WHITE}) {
    const QvScopedValue theme(QvFloatingBoxStatics::m_eTheme, eTheme);
    Frame();
    Frame();
    EXPECT_EQ(QvFloatingBoxStatics::m_eTheme, eTheme);
  }
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO, nullptr);
  EXPECT_EQ(m_spSlide->Get_eMoviePreview(), 0) << "the movie, as the slide was set";
}

TEST_F(QvTimelineTest, ThePanelIsAGreyGradientAndTheRulerBlackGreyAndGradientBands) {
  Frame();
  // The section block hangs 166 below the top; its height is 44 + a change box of the new slide's
  // rows (Keyboard, Guitar and BassChord): 64 + 3 x 56, so the ruler lies 30 to 10 below 600 - 166 - 276.
  const float fBlock = 44.0f + QvSlide::Get_fDegreeHeight(1);
  ASSERT_FLOAT_EQ(fBlock, 276.0f);
  const int M = 600 - 166 - 276 - 30, T = M + 20;
  const int x = 31;  // between two ticks
  EXPECT_EQ(Rgb(x, M), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Rgb(x, T - 1), (std::array<int, 3>{0, 0, 0}));
  const int g48 = static_cast<int>(std::lround(0.48 * 255));
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Rgb(x, T - 2)[k], g48, 1);
  // The gradient runs from grey 0.3 to 0.18 across the band: under the white labels it stays dark
  // enough for 4.5:1 (WCAG 2.1) everywhere, 0.3 giving 8.5:1.
  int iLow = 255, iHigh = 0;
  for (int y = M + 1; y <= T - 3; ++y) {
    const std::array<int, 3> px = Rgb(x, y);
    EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << y;
    iLow = std::min(iLow, px[0]);
    iHigh = std::max(iHigh, px[0]);
  }
  EXPECT_NEAR(iLow, 0.18 * 255, 5);
  EXPECT_NEAR(iHigh, 0.30 * 255, 5);
  // A tick on the fourth beat reaches 7 above the ruler's bottom, grey 0.15; the others 4.
  const int g15 = static_cast<int>(std::lround(0.15 * 255));
  EXPECT_NEAR(Rgb(static_cast<int>(kX0 + 4 * kBeat), M + 6)[0], g15, 2);
  EXPECT_NEAR(Rgb(static_cast<int>(kX0 + 1 * kBeat), M + 3)[0], g15, 2);
  EXPECT_NE(Rgb(static_cast<int>(kX0 + 1 * kBeat), M + 6)[0], g15);
  // The panel behind: grey between 0.25 and 0.49, darker lower down.
  const std::array<int, 3> low = Rgb(1000, 10), high = Rgb(1000, 400);
  EXPECT_TRUE(low[0] == low[1] && low[1] == low[2]);
  EXPECT_GE(low[0], 63);
  EXPECT_LE(high[0], 125);
  EXPECT_LT(low[0], high[0]);
}

TEST_F(QvTimelineTest, TheSectionShowsItsColourAndItsChangeBoxesTheDarkerShade) {
  Frame();
  double afColor[3], afDarker[3];
  QvMusicUtils::Get_cSectionColor(QV_SECTION_VERSE, afColor, afDarker);
  const int yTitle = 600 - 166 - 12;          // inside the 24-unit title band
  const int yHead = 600 - 166 - 24 - 10;      // inside the first change box's head
  const int xChange = static_cast<int>(kX0 + 179.2 / 2);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(Rgb(xChange, yTitle)[k], afColor[k] * 255, 2) << k;
    EXPECT_NEAR(Rgb(xChange, yHead)[k], afDarker[k] * 255, 2) << k;
  }
  // Every change box records its column, so that a click finds it.
  for (unsigned zi = 0; zi < 4; ++zi) {
    const QvBBox* pBox = m_spSection->Get_spChange(static_cast<int>(zi))->Get_pbbox(QV_ITEMBBOX_SCREEN);
    EXPECT_NEAR(pBox->m_fXMin, kX0 + zi * 179.2 + 2.0, 1e-3);
    EXPECT_NEAR(pBox->m_fXMax, kX0 + (zi + 1) * 179.2 - 2.0, 1e-3);
  }
}

// WCAG 2.1's contrast of a text colour (0 to 1) on a face read back (0 to 255).
double WcagContrast(const std::array<float, 4>& afText, const std::array<int, 3>& face) {
  auto L = [](const double* c) {
    double l = 0;
    const double w[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) l += w[i] * (c[i] <= 0.03928 ? c[i] / 12.92 : std::pow((c[i] + 0.055) / 1.055, 2.4));
    return l;
  };
  const double t[3] = {afText[0], afText[1], afText[2]}, f[3] = {face[0] / 255.0, face[1] / 255.0, face[2] / 255.0};
  const double a = L(t), b = L(f);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The section's title (16 points: 4.5 : 1) reads on the section's colour and the chord names (36
// points, large text: 3 : 1) on the change boxes' darker shade, for every kind of section, chosen
// or not.
TEST_F(QvTimelineTest, TheSectionsTitleAndChordNamesReadOnTheirFacesInEveryColour) {
  const boost::shared_ptr<QvRecordingFontHost> spFont = boost::make_shared<QvRecordingFontHost>();
  const QvScopedHost<QvStandardFontHost> font(spFont);
  const int yTitle = 600 - 166 - 12, yHead = 600 - 166 - 24 - 10;
  const int xChange = static_cast<int>(kX0 + 179.2 / 2);
  const std::wstring wszName = m_spSection->Get_spChange(0)->Get_wszDirectName();
  for (int e = 0; e < 7; ++e)
    for (const bool bChosen : {false, true}) {
      m_spSection->Set_eSection(static_cast<qvSection>(e));
      m_spSection->m_bSelected = bChosen;
      spFont->m_vTexts.clear();
      Frame();
      const std::string szWhat = "section kind " + std::to_string(e) + (bChosen ? ", chosen" : "");
      const QvRecordingFontHost::Text* pTitle = nullptr;
      for (const QvRecordingFontHost::Text& t : spFont->m_vTexts)
        if (t.fSize == 16.0f && t.wsz.find(m_spSection->Get_wszNamePlusIndex() + L" (") == 0) pTitle = &t;
      ASSERT_TRUE(pTitle) << szWhat;
      EXPECT_GE(WcagContrast(pTitle->afColor, Rgb(xChange, yTitle)), 4.5) << szWhat << ": the title";
      if (bChosen) continue;  // a chosen section's chords stand on the selection's blue
      const QvRecordingFontHost::Text* pChord = nullptr;
      for (const QvRecordingFontHost::Text& t : spFont->m_vTexts)
        if (t.wsz == wszName && t.fSize == 36.0f) pChord = &t;
      ASSERT_TRUE(pChord) << szWhat;
      EXPECT_GE(WcagContrast(pChord->afColor, Rgb(xChange, yHead)), 3.0) << szWhat << ": the chord name";
    }
}

// The ruler counts the bars of the target notation's meter: its labels stand where the bars
// start (a bar of 3/8 lasts 1.5 quarters, one of 6/8 3), never every fourth quarter.
TEST_F(QvTimelineTest, TheRulersLabelsStandAtTheBarsOfTheNotationsMeter) {
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  ASSERT_TRUE(spNotation);
  const boost::shared_ptr<QvRecordingFontHost> spFont = boost::make_shared<QvRecordingFontHost>();
  const QvScopedHost<QvStandardFontHost> font(spFont);
  const struct {
    qvTimeSignature eTime;
    double fQuartersInBar;
  } aCases[] = {{QV_TIMESIGNATURE_4_4, 4.0}, {QV_TIMESIGNATURE_3_8, 1.5}, {QV_TIMESIGNATURE_6_8, 3.0}};
  for (const auto& c : aCases) {
    spNotation->Set_eTimeSignature(c.eTime);
    spFont->m_vTexts.clear();
    Frame();
    // A bar is 179.2 units whatever the meter; its label's middle on the bar's first beat.
    for (const int iBar : {1, 2, 3}) {
      const QvRecordingFontHost::Text* pLabel = nullptr;
      for (const QvRecordingFontHost::Text& t : spFont->m_vTexts)
        if (t.fSize == 10.0f && t.wsz == std::to_wstring(iBar) && t.afColor[0] == 1.0f) pLabel = &t;
      ASSERT_TRUE(pLabel) << "bar " << iBar << " of " << c.fQuartersInBar << " quarters";
      const float cx = pLabel->x + 0.6f * 10.0f * static_cast<float>(pLabel->wsz.size()) / 2.0f;
      EXPECT_NEAR(cx, kX0 + iBar * 179.2, 0.5) << "bar " << iBar << " of " << c.fQuartersInBar << " quarters";
    }
    EXPECT_NEAR(m_spSlide->Get_TimelineSongSpan().fBeat * c.fQuartersInBar, 179.2, 1e-3);
  }
  spNotation->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
}

TEST_F(QvTimelineTest, LayoutNumbersFollowTheRowsShownAndTheZoom) {
  const auto rows = [&](std::initializer_list<qvSectionTrack> on) {
    for (int e = 0; e < QV_SECTIONTRACK_COUNT; ++e) m_spSlide->Set_bRowOn(static_cast<qvSectionTrack>(e), false);
    for (const qvSectionTrack e : on) m_spSlide->Set_bRowOn(e, true);
  };
  const struct {
    std::initializer_list<qvSectionTrack> on;
    unsigned nPerBar;
    float fHeight;
  } aCases[] = {{{}, 1, 64.0f},
                {{QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_DRUMS}, 1, 164.0f},
                {{QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_DRUMS}, 2, 147.2f},
                // The melodies share one row.
                {{QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_BASS_LINE}, 1, 89.0f}};
  for (const auto& c : aCases) {
    rows(c.on);
    EXPECT_NEAR(QvSlide::Get_fDegreeHeight(c.nPerBar), c.fHeight, 1e-4) << c.nPerBar;
  }
  // Eight changes a bar each, Lyrics shown and no melody: max(266, 8 x 179.2, 266).
  rows({QV_SECTIONTRACK_LYRICS});
  const boost::shared_ptr<QvSection> spEight = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int i = 0; i < 8; ++i) spEight->Add(boost::make_shared<QvChange>());
  float w = 0, h = 0;
  m_spSlide->Get_fSectionSize(spEight, &w, &h, 1.0f, false);
  EXPECT_NEAR(w, 1433.6f, 1e-3);
  m_spSlide->Get_fSectionSize(spEight, nullptr, &h, 1.0f, false);  // a null output writes nothing
  // The pixels of a bar and of a beat follow the zoom.
  for (const float fZoom : {1.0f, 0.5f}) {
    Frame(fZoom);
    EXPECT_NEAR(QvSlide::Get_fPixelsInOneBar(fZoom), 179.2f * fZoom, 1e-4);
    // The song's span where the frame was drawn: its beats at 44.8 a beat times the zoom.
    const QvSlide::qvTimelineSongSpan span = m_spSlide->Get_TimelineSongSpan();
    EXPECT_NEAR(span.fBeat, 44.8f * fZoom, 1e-4);
    EXPECT_NEAR(span.fEnd - span.x0, m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION) * 44.8 * fZoom, 1e-2);
  }
}

// The frame texts' road of the draw host: records the texts it is asked to draw.
class QvFrameTextRecorder : public QvGeoDrawHost {
public:
  void DrawText_GL(const std::wstring& wszText, double, double, const double*, float, float) override {
    m_vwsz.push_back(wszText);
  }
  bool Drew(const std::wstring& wsz) const { return std::find(m_vwsz.begin(), m_vwsz.end(), wsz) != m_vwsz.end(); }
  std::vector<std::wstring> m_vwsz;
};

// The movie strip's texts show the slide as it is when the frame is laid out: its tempo, the bar
// being played of its bars (16 beats of 4/4: four), and the two switches; a pipe's frame shows none.
TEST_F(QvTimelineTest, TheStripsTextsShowTheTempoThePlayedBarAndTheSwitchesButNotInAPipesFrame) {
  const boost::shared_ptr<QvFrameTextRecorder> spTexts = boost::make_shared<QvFrameTextRecorder>();
  const QvScopedHost<QvGeoDrawHost> texts(spTexts);
  m_spSlide->Set_nBpm(90);
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  // (the played fraction, the counter's text)
  const std::pair<double, const wchar_t*> aCases[] = {{0.0, L"Bar: 1 / 4"}, {0.5, L"Bar: 3 / 4"}, {1.0, L"Bar: 4 / 4"}};
  for (const auto& [fPlayed, wszBar] : aCases) {
    const QvScopedValue played(spSound->m_fPlayed, fPlayed);
    spTexts->m_vwsz.clear();
    Frame();
    EXPECT_TRUE(spTexts->Drew(L"= 90")) << fPlayed;
    EXPECT_TRUE(spTexts->Drew(wszBar)) << fPlayed;
    EXPECT_TRUE(spTexts->Drew(L"Play Sections") && spTexts->Drew(L"Play Notation")) << fPlayed;
  }
  const QvScopedValue pipe(QvItem::m_ePipeMode, 1);
  spTexts->m_vwsz.clear();
  Frame();
  EXPECT_FALSE(spTexts->Drew(L"= 90") || spTexts->Drew(L"Play Sections"));
}

TEST_F(QvTimelineTest, TheChordNamesStandInTheNameBandsAndTheBigSectionLabelOnlyAtZoomsUpTo0_3) {
  const boost::shared_ptr<QvRecordingFontHost> spFont = boost::make_shared<QvRecordingFontHost>();
  const QvScopedHost<QvStandardFontHost> font(spFont);
  Frame();
  // Four direct changes: each column's name at size 36 centred around 32 below the head's top (the
  // row starts under the 24-unit title band), its base line 5.5 lower.
  const float fHeadTop = 600.0f - 166.0f - 24.0f;
  unsigned nNames = 0;
  const std::wstring wszName = m_spSection->Get_spChange(0)->Get_wszDirectName();
  ASSERT_FALSE(wszName.empty());
  for (const QvRecordingFontHost::Text& t : spFont->m_vTexts) {
    if (t.wsz != wszName || t.fSize != 36.0f) continue;
    EXPECT_NEAR(t.y, fHeadTop - 32.0f - 5.5f, 1e-3);
    const float cx = t.x + 0.6f * 36.0f * static_cast<float>(t.wsz.size()) / 2.0f;
    EXPECT_NEAR(std::fmod(cx - static_cast<float>(kX0), 179.2f), 89.6f, 1e-2) << "centred in its column";
    ++nNames;
  }
  EXPECT_EQ(nNames, 4u);
  // Two changes or more: the title, name and index with the key in brackets, at 16.
  const QvRecordingFontHost::Text* pTitle = nullptr;
  for (const QvRecordingFontHost::Text& t : spFont->m_vTexts)
    if (t.fSize == 16.0f && t.wsz.find(m_spSection->Get_wszNamePlusIndex() + L" (") == 0) pTitle = &t;
  ASSERT_TRUE(pTitle);
  EXPECT_EQ(pTitle->wsz.back(), L')');
  // The upper-case label at 100 x zoom, three-quarters opaque, at 0.3 and not at 0.31.
  std::wstring wszUpper = m_spSection->Get_wszNamePlusIndex();
  for (wchar_t& c : wszUpper) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  for (const float fZoom : {0.3f, 0.31f}) {
    spFont->m_vTexts.clear();
    Frame(fZoom);
    const QvRecordingFontHost::Text* pLabel = spFont->Find(wszUpper);
    if (fZoom <= 0.3f) {
      ASSERT_TRUE(pLabel);
      EXPECT_NEAR(pLabel->fSize, 100.0f * fZoom, 1e-4);
      EXPECT_FLOAT_EQ(pLabel->afColor[3], 0.75f);
    } else {
      EXPECT_FALSE(pLabel) << "no label at 0.31";
    }
  }
}

TEST_F(QvTimelineTest, ALyricRowIs1034WideAtZoom1AndHiddenMelodyRowsTakeNoColumns) {
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Add_Section(QV_SECTION_CHORUS, 1, 1, true);
  ASSERT_TRUE(spSection);
  const boost::shared_ptr<QvVoxLine> spLine = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(0));
  ASSERT_TRUE(spLine);
  const auto box = [](QvItem& item) {
    double v[6];
    item.Get_pbbox(QV_ITEMBBOX_SCREEN)->GetValues(v);
    return std::array<double, 2>{v[0], v[1]};
  };
  const auto firstItem = [&](qvSectionTrack e) { return spLine->Get_pvspTrack(static_cast<unsigned>(e))->front(); };
  for (const qvSectionTrack e : {QV_SECTIONTRACK_LYRICS, QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY,
                                 QV_SECTIONTRACK_BASS_LINE})
    m_spSlide->Set_bRowOn(e, true);
  Frame();  // the frame buffer bound
  m_spSlide->Draw_GL_VOXLINE_ENTRIES(spLine, 0.0f, 0.0f, 1100.0f, 32.0f, 1.0f, false, false, false,
                                     QvFloatingBoxStatics::m_eTheme);
  // Columns 18, 200, 24, 24, 256, 256, 256: each cell inset by the margins of 2.
  EXPECT_EQ(box(*spLine), (std::array<double, 2>{2.0, 16.0}));
  EXPECT_EQ(box(*firstItem(QV_SECTIONTRACK_LYRICS)), (std::array<double, 2>{20.0, 216.0}));
  const boost::shared_ptr<QvTextLine> spText = boost::dynamic_pointer_cast<QvTextLine>(firstItem(QV_SECTIONTRACK_LYRICS));
  ASSERT_TRUE(spText && spText->Get_spSyllables() && spText->Get_spRhymes());
  EXPECT_EQ(box(*spText->Get_spSyllables()), (std::array<double, 2>{220.0, 240.0}));
  EXPECT_EQ(box(*spText->Get_spRhymes()), (std::array<double, 2>{244.0, 264.0}));
  EXPECT_EQ(box(*firstItem(QV_SECTIONTRACK_VOX_MELODY)).front(), 268.0);
  EXPECT_EQ(box(*firstItem(QV_SECTIONTRACK_BASS_LINE)).front(), 18.0 + 200 + 24 + 24 + 256 + 256 + 2);
  // The bass line's strip ends at 1034: its cells are squares of the row's height from 778.
  const QvItemVector& vBass = *spLine->Get_pvspTrack(QV_SECTIONTRACK_BASS_LINE);
  EXPECT_LE(778.0 + 32.0 * static_cast<double>(vBass.size()), 1034.0 + 1e-9);
  // Hidden, the melody rows take no columns: a cell drawn again records nothing new.
  for (const qvSectionTrack e : {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE})
    m_spSlide->Set_bRowOn(e, false);
  m_spSlide->Draw_GL_VOXLINE_ENTRIES(spLine, 500.0f, 0.0f, 1600.0f, 32.0f, 1.0f, false, false, false,
                                     QvFloatingBoxStatics::m_eTheme);
  EXPECT_EQ(box(*firstItem(QV_SECTIONTRACK_LYRICS)).front(), 520.0);
  // A preview records no box.
  m_spSlide->Draw_GL_VOXLINE_ENTRIES(spLine, 0.0f, 0.0f, 1100.0f, 32.0f, 1.0f, true, false, false,
                                     QvFloatingBoxStatics::m_eTheme);
  EXPECT_EQ(box(*firstItem(QV_SECTIONTRACK_LYRICS)).front(), 520.0) << "a preview's";
  EXPECT_EQ(box(*spText->Get_spRhymes()).front(), 744.0) << "a preview's";
  EXPECT_EQ(box(*firstItem(QV_SECTIONTRACK_VOX_MELODY)).front(), 268.0) << "not drawn: the box of before";
}

TEST_F(QvTimelineTest, ANeedleInsideAChangeOfNoLengthStandsAtItsStartAndOutsideItsSpanDrawsNothing) {
  Frame();
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  const QvScopedValue playing(spSound->m_bPlaying, true);
  const boost::shared_ptr<QvChange> spChange = m_spSection->Get_spChange(1);
  spChange->Set_fBeat(QV_ITEMBEAT_TIME, 4.0, false);
  spChange->Set_fBeat(QV_ITEMBEAT_DURATION, 0.0, false);
  const struct {
    double fFraction;  // of the 16 beats: 4 is the change's start and end
    bool bDrawn;
  } aCases[] = {{0.25, true}, {0.3, false}, {0.2, false}};
  for (const auto& c : aCases) {
    const QvScopedValue played(spSound->m_fPlayed, c.fFraction);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->Draw_GL_PROGRESS_NEEDLE(spChange, 100.0f, 0.0f, 200.0f, 50.0f, nullptr, nullptr,
                                       QvFloatingBoxStatics::m_eTheme);
    glFinish();
    const bool bLit = Rgb(100, 25)[0] > 100 || Rgb(99, 25)[0] > 100;
    EXPECT_EQ(bLit, c.bDrawn) << c.fFraction;
    EXPECT_EQ(Rgb(150, 25), (std::array<int, 3>{0, 0, 0})) << c.fFraction;
  }
}

TEST_F(QvTimelineTest, TheNodeViewShowsTheSlidesListsInsteadOfTheTimeline) {
  QvLibrary::Get_spTargetProject()->m_eGeoDrawMode = QV_GEODRAWMODE_NODES;
  Frame();
  // No needle and no ruler; the first column's first node 16 in from the top left corner.
  EXPECT_TRUE(RedColumns(20).empty());
  // Along the row through the first node: the panel's grey left of the column, something else in it.
  const int y = 600 - 16 - 20;
  const std::array<int, 3> left = Rgb(4, y);
  EXPECT_TRUE(left[0] == left[1] && left[1] == left[2]) << "the panel's grey";
  int nOther = 0;
  for (int x = 16; x < 16 + 250; ++x) nOther += Rgb(x, y) != left;
  EXPECT_GT(nOther, 100) << "a node drawn where the first column starts";
  QvLibrary::Get_spTargetProject()->m_eGeoDrawMode = QV_GEODRAWMODE_SHADED;
}

TEST_F(QvTimelineTest, WhilePlayingTheChangesDrawnAreKeptForTheirFirst256Places) {
  for (int i = 4; i < 300; ++i) m_spSection->Add(boost::make_shared<QvChange>());
  Library()->Update_fBeatBox();
  Frame();
  EXPECT_FALSE(QvSlide::Get_pChangeData(0)->m_spChange) << "nothing is kept while nothing plays";
  const QvScopedValue playing(QvSoundIO::Get_spSoundIO()->m_bPlaying, true);
  Frame();
  // One change a bar: each change in the first column of its row; a section longer than the
  // table writes nothing past it.
  EXPECT_EQ(QvSlide::Get_pChangeData(0)->m_spChange, m_spSection->Get_spChange(0));
  EXPECT_EQ(QvSlide::Get_pChangeData(2 * 255)->m_spChange, m_spSection->Get_spChange(255));
  EXPECT_FALSE(QvSlide::Get_pChangeData(2 * 255 + 1)->m_spChange);
  EXPECT_EQ(QvSlide::Get_pChangeData(2 * 256), nullptr);
}

// A section drawn alone (not in the panel) keeps its sub-changes while the song plays, as the
// panel does, each with the box its band holds for the clicks; not in a preview, nor with the tabs
// flipped, where no sub-change's band is drawn.
TEST_F(QvTimelineTest, ASectionDrawnAloneKeepsItsPlayingChangesOutsideAPreviewAndWithTabsUnflipped) {
  struct Case {
    const char* szWhat;
    bool bPreview, bPlaying, bFlipped, bKept;
  };
  const Case aCases[] = {
      {"playing", false, true, false, true},
      {"not playing", false, false, false, false},
      {"a preview", true, true, false, false},
      {"flipped tabs", false, true, true, false},
  };
  Frame();
  for (const Case& c : aCases) {
    QvSlide::Reset_TimelineState();
    const QvScopedValue flipped(QvSection::m_bTabFlipped, c.bFlipped);
    m_spSlide->Draw_GL_SECTION(m_spSection, 100.0f, 100.0f, 900.0f, 400.0f, 1.0f, c.bPreview, c.bPlaying, false);
    glFinish();
    for (unsigned zi = 0; zi < 4; ++zi) {
      const QvChangeData* pData = QvSlide::Get_pChangeData(2 * zi);
      ASSERT_TRUE(pData);
      const boost::shared_ptr<QvChange> spChange = m_spSection->Get_spChange(static_cast<int>(zi));
      EXPECT_EQ(pData->m_spChange, c.bKept ? spChange : nullptr) << c.szWhat << " " << zi;
      EXPECT_FALSE(QvSlide::Get_pChangeData(2 * zi + 1)->m_spChange) << "one change a bar: one column";
      if (!c.bKept) continue;
      const QvBBox& box = *spChange->Get_pbbox(QV_ITEMBBOX_SCREEN);
      EXPECT_EQ((std::array<float, 4>{pData->m_fRect[0], pData->m_fRect[1], pData->m_fRect[2], pData->m_fRect[3]}),
                (std::array<float, 4>{static_cast<float>(box.m_fXMin), static_cast<float>(box.m_fYMin),
                                      static_cast<float>(box.m_fXMax), static_cast<float>(box.m_fYMax)}))
          << zi;
      EXPECT_GE(box.m_fXMin, 100.0) << "inside the block drawn";
      EXPECT_LE(box.m_fXMax, 900.0);
    }
  }
  QvSlide::Reset_TimelineState();
}

TEST_F(QvTimelineTest, ATrackShowsItsEntrysItemLoadedWithoutMarkingAndAFailedLoadWaitsForItsFileToChange) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spProject);
  // Notation entries show nothing on a lane and load nothing.
  const boost::shared_ptr<QvMediaEntry> spScore = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  EXPECT_FALSE(QvSlide::Get_spTrackableItem(spScore));
  EXPECT_FALSE(spScore->Get_spItem());
  // A MIDI entry whose file is damaged, then a sound Standard MIDI File of one empty track.
  const boost::shared_ptr<QvMediaEntry> spSong = AddEntry(spProject, QV_MEDIA_MIDI, L"Song");
  const std::filesystem::path fsFile = WriteFile("song.mid", "MThd garbage");
  spSong->Set_wfsPath(boost::filesystem::path(fsFile.string()));
  spSong->Set_bModified(false);
  EXPECT_FALSE(QvSlide::Get_spTrackableItem(spSong));
  // A sound file put in its place with the damaged one's write time is not read: the lane does not
  // read a file again every frame. Once the file's time changes it is read.
  const auto tFailed = std::filesystem::last_write_time(fsFile);
  const std::string szSmf("MThd\0\0\0\x06\0\x01\0\x01\0\x60MTrk\0\0\0\x04\0\xff\x2f\0", 26);
  std::ofstream(fsFile, std::ios::binary | std::ios::trunc) << szSmf;
  std::filesystem::last_write_time(fsFile, tFailed);
  EXPECT_FALSE(QvSlide::Get_spTrackableItem(spSong));
  std::filesystem::last_write_time(fsFile, tFailed + std::chrono::seconds(1));
  const boost::shared_ptr<QvItem> spLoaded = QvSlide::Get_spTrackableItem(spSong);
  ASSERT_TRUE(spLoaded) << "the file changed: read again";
  EXPECT_EQ(spSong->Get_spItem(), spLoaded);
  EXPECT_FALSE(spSong->Get_bModified()) << "loading for display is no edit";
}

TEST_F(QvTimelineTest, TheSectionPreviewLaysTenSectionsInThreeColumnsOfFourRowsFromTheTop) {
  EXPECT_FALSE(m_spSlide->GenPreviewDrawing(0, 0, 100, 100, nullptr));
  for (int i = 1; i < 10; ++i) m_spSlide->Add_Section(QV_SECTION_VERSE, 1, 1, false);
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(m_spSlide->GenPreviewDrawing(0, 0, 100, 100, spDrawing));
  ASSERT_EQ(spDrawing->m_vspLayers.size(), 10u) << "one shape a section";
  // The margin is 5; boxes (100 - 4 x 5) / 3 wide and (100 - 5 x 5) / 4 high.
  const auto bounds = [&](std::size_t zi) {
    const auto spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spDrawing->m_vspLayers[zi]);
    const auto spPath = boost::dynamic_pointer_cast<QvDrawingPath>(spLayer->m_vspPaths.back());
    std::array<double, 4> a{1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < spPath->Get_xpts(); ++i) {
      double x = 0, y = 0, z = 0;
      spPath->Get_vVertex(&x, &y, &z, i, 0, static_cast<qvPtDomain>(0));
      a = {std::min(a[0], x), std::min(a[1], y), std::max(a[2], x), std::max(a[3], y)};
    }
    return a;
  };
  // The shapes' right and top edges (their outlines also hold the origin).
  const std::array<double, 4> first = bounds(0), sixth = bounds(5), last = bounds(9);
  const double bw = 80.0 / 3.0, bh = 18.75;
  EXPECT_NEAR(first[2], 5.0 + bw, 1e-3);
  EXPECT_NEAR(first[3], 95.0, 1e-3);
  EXPECT_NEAR(sixth[2], 95.0, 1e-3) << "the sixth: row 1, column 2";
  EXPECT_NEAR(sixth[3], 95.0 - (bh + 5.0), 1e-3);
  EXPECT_NEAR(last[2], 5.0 + bw, 1e-3) << "the tenth alone in the fourth row";
  EXPECT_NEAR(last[3], 5.0 + bh, 1e-3);
}

TEST(QvTimelineCellText, ATooWideTextEndsInTwoDotsAndAnEmptyOneShowsThree) {
  const QvScopedHost<QvStandardFontHost> font(boost::make_shared<QvMonoFontHost>());
  // At size 11 a character is 6.6 wide.
  EXPECT_EQ(QvSlide::Get_wszCellText(L"", 100.0f), L"...");
  EXPECT_EQ(QvSlide::Get_wszCellText(L"Am7", 100.0f), L"Am7");
  const std::wstring wszCut = QvSlide::Get_wszCellText(L"Amazing grace how sweet", 66.0f);
  ASSERT_GE(wszCut.size(), 3u);
  EXPECT_EQ(wszCut.substr(wszCut.size() - 2), L"..");
  EXPECT_EQ(wszCut.substr(0, wszCut.size() - 2), L"Amazing gr");
}

TEST(QvTimelineChordStatus, AChordShowsItsAutomaticVoicingAndAnOffKeyOrCustomConstraintAsIcons) {
  const struct {
    bool bAuto;
    qvConstraint eConstraint;
    bool bDark;
    std::array<int, 2> aiFrames;
  } aCases[] = {
      {false, QV_CONSTRAINT_IN_KEY, false, {0, 0}},   // nothing to say: no icon
      {true, QV_CONSTRAINT_IN_KEY, false, {119, 0}},
      {true, QV_CONSTRAINT_IN_KEY, true, {86, 0}},    // selected, or on a dark theme
      {false, QV_CONSTRAINT_OFF_KEY, false, {0, 115}},
      {true, QV_CONSTRAINT_CUSTOM, true, {86, 83}},
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvChord> spChord =
        boost::make_shared<QvChord>(static_cast<qvNote>(60), static_cast<qvChord>(0), QV_CHORDINSTRUMENT_GUITAR, false);
    spChord->Set_bAutoVoicing(c.bAuto);
    spChord->Set_eConstraint(c.eConstraint);
    std::array<int, 2> ai{-1, -1};
    QvSlide::Get_iChordStatusFrames(spChord, c.bDark, ai.data());
    EXPECT_EQ(ai, c.aiFrames) << c.bAuto << " " << c.eConstraint << " " << c.bDark;
  }
  // Not a chord: no icons.
  std::array<int, 2> ai{-1, -1};
  QvSlide::Get_iChordStatusFrames(boost::make_shared<QvChange>(), false, ai.data());
  EXPECT_EQ(ai, (std::array<int, 2>{0, 0}));
}

TEST_F(QvTimelineTest, ATrackWhoseEditedMovieIsNotMadeYetShowsTheToBeRebuiltIcon) {
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  EXPECT_EQ(QvSlide::Get_eRegionStatusIcon(spTrack), 7);
}

// Records every skin element drawn, to find one by element, frame and place.
class QvRecordingSkinHost : public QvUISkinHost {
public:
  struct Skin {
    int eElement, iFrame;
    float x0, y0, x1, y1, fOpacity;
    int eState;
  };
  void Draw_GLTextureUI(int eElement, int iFrame, float x0, float y0, float x1, float y1, bool, float fOpacity,
                        int eState, float, const QvMatrix4f*, bool) override {
    m_vSkins.push_back({eElement, iFrame, x0, y0, x1, y1, fOpacity, eState});
  }
  // Those of the element and frame, inside the box when one is given.
  std::vector<const Skin*> Find(int eElement, int iFrame, const QvBBox* pWithin = nullptr) const {
    std::vector<const Skin*> v;
    for (const Skin& k : m_vSkins)
      if (k.eElement == eElement && k.iFrame == iFrame &&
          (!pWithin || (k.x0 >= pWithin->m_fXMin - 2.001 && k.x1 <= pWithin->m_fXMax + 2.001 &&
                        k.y0 >= pWithin->m_fYMin - 2.001 && k.y1 <= pWithin->m_fYMax + 2.001)))
        v.push_back(&k);
    return v;
  }
  std::vector<Skin> m_vSkins;
};

// Melodies may be dragged while the tabs are flipped: they get plugs.
class QvMelodyDragHost : public QvLibraryItemHost {
public:
  bool Get_bValidDragSource(int eItemType) override { return eItemType == QV_ITEMTYPE_MELODY; }
};

TEST_F(QvTimelineTest, AChordCellShowsItsMarkersAndLockAndAFlippedMelodyItsKindUpToItsPlug) {
  const boost::shared_ptr<QvRecordingSkinHost> spSkin = boost::make_shared<QvRecordingSkinHost>();
  const QvScopedHost<QvUISkinHost> skin(spSkin);
  const boost::shared_ptr<QvChange> spChange = m_spSection->Get_spChange(0);
  const boost::shared_ptr<QvChord> spChord =
      boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR));
  ASSERT_TRUE(spChord);
  spChord->Set_bAutoVoicing(true);
  spChord->Set_eConstraint(QV_CONSTRAINT_OFF_KEY);
  spChord->Set_bLocked(true);
  spChord->m_bMuted = true;
  Frame();
  // Two icons right of the picture, sharing the cell's height less six margins top and bottom,
  // dimmed (state 0) for a muted chord; the frames by the section's theme.
  double aSecond[3] = {1, 1, 1};
  QvUniDrawer::Get_cThemeColors(QV_THEME_BLACK_ON_WHITE, false, nullptr, aSecond, nullptr, nullptr);
  const bool bDark = aSecond[0] < 0.5;
  const QvBBox& cell = *spChord->Get_pbbox(QV_ITEMBBOX_SCREEN);
  const std::vector<const QvRecordingSkinHost::Skin*> vAuto = spSkin->Find(118, bDark ? 86 : 119, &cell);
  const std::vector<const QvRecordingSkinHost::Skin*> vKey = spSkin->Find(118, bDark ? 82 : 115, &cell);
  ASSERT_EQ(vAuto.size(), 1u);
  ASSERT_EQ(vKey.size(), 1u);
  const float fTop = static_cast<float>(cell.m_fYMax) + 2.0f - 12.0f, fBottom = static_cast<float>(cell.m_fYMin) - 2.0f + 12.0f;
  EXPECT_NEAR(vAuto[0]->y1, fTop, 1e-3);
  EXPECT_NEAR(vAuto[0]->y0, (fTop + fBottom) / 2.0f, 1e-3);
  EXPECT_NEAR(vKey[0]->y0, fBottom, 1e-3);
  EXPECT_EQ(vAuto[0]->eState, 0);
  EXPECT_LE(vAuto[0]->x1, static_cast<float>(cell.m_fXMax) + 2.0f + 1e-3f);
  // The lock: the cell covered twice, half opaque.
  unsigned nLocks = 0;
  for (const QvRecordingSkinHost::Skin* p : spSkin->Find(114, 0))
    if (p->fOpacity == 0.5f && std::abs(p->x0 - cell.m_fXMin) < 1e-3 && std::abs(p->y1 - cell.m_fYMax) < 1e-3) ++nLocks;
  EXPECT_EQ(nLocks, 2u);

  // Flipped, the vox melody's cell is its plug and a kind mark from the cell's left edge to it.
  for (int e = 0; e < QV_SECTIONTRACK_COUNT; ++e) m_spSlide->Set_bRowOn(static_cast<qvSectionTrack>(e), false);
  m_spSlide->Set_bRowOn(QV_SECTIONTRACK_VOX_MELODY, true);
  const boost::shared_ptr<QvMelody> spMelody = boost::dynamic_pointer_cast<QvMelody>(spChange->Get_spItem(0, QV_CHANGEITEM_VOX));
  ASSERT_TRUE(spMelody);
  spMelody->Set_eMelody(static_cast<qvMelody>(1));
  const QvScopedHost<QvItemHost> host(boost::make_shared<QvMelodyDragHost>());
  const QvScopedValue flipped(QvSection::m_bTabFlipped, true);
  spSkin->m_vSkins.clear();
  Frame();
  const QvBBox& plug = *spMelody->Get_pbbox(QV_ITEMBBOX_PLUG);
  ASSERT_FALSE(plug.m_bEmpty);
  const std::vector<const QvRecordingSkinHost::Skin*> vMarks = spSkin->Find(118, 110);
  ASSERT_EQ(vMarks.size(), 1u) << "the lead kind's mark";
  EXPECT_NEAR(vMarks[0]->x0, kX0, 1e-3) << "from the change's left edge";
  EXPECT_NEAR(vMarks[0]->x1, plug.m_fXMin, 1e-3);
}

}  // namespace

// The whole panel drawn with its batches (the grid's divisions in one call, a chord box's strings
// and frets in one run) and then a piece at a time, over the same cleared frame: every pixel
// alike, with the grid on and a muted chord (translucent strokes crossing) among the changes.
TEST_F(QvTimelineTest, ThePanelDrawnWithItsBatchesIsThePanelDrawnAPieceAtATime) {
  m_spSlide->Set_bGrid(true);
  const boost::shared_ptr<QvChord> spChord =
      boost::dynamic_pointer_cast<QvChord>(m_spSection->Get_spChange(1)->Get_spItem(0, QV_CHANGEITEM_GUITAR));
  ASSERT_TRUE(spChord);
  spChord->m_bMuted = true;
  std::vector<unsigned char> avPixels[2];
  for (const bool bBatched : {true, false}) {
    const QvScopedValue<bool> batched(QvGeoGL::m_bBatchDraws, bBatched);
    Frame();
    avPixels[bBatched ? 0 : 1] = ReadView();
  }
  EXPECT_TRUE(avPixels[0] == avPixels[1]);
}

// The panel drawn as it is now (the skins under a section's opaque fill left out, the grid's
// divisions and the movie strip's shade laid into the backdrop, the keyboard icons laid over from
// their kept pictures) beside the panel drawn with all of it drawn and blended as before, with the
// grid on and a muted chord among the changes. Laid into the ramp, a shade is rounded to a byte
// once where blending it rounded twice, and a kept picture rounds its premultiplied colours once
// more: a pixel may differ by one level and no more. The renderer shades fewer fragments.
TEST_F(QvTimelineTest, ThePanelLeavingOutWhatIsCoveredIsThePanelDrawnWhole) {
  m_spSlide->Set_bGrid(true);
  const boost::shared_ptr<QvChord> spChord =
      boost::dynamic_pointer_cast<QvChord>(m_spSection->Get_spChange(1)->Get_spItem(0, QV_CHANGEITEM_GUITAR));
  ASSERT_TRUE(spChord);
  spChord->m_bMuted = true;
  std::vector<unsigned char> avPixels[2];
  GLuint anSamples[2] = {0, 0};
  GLuint nQuery = 0;
  glGenQueries(1, &nQuery);
  for (const bool bLeftOut : {true, false}) {
    const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, bLeftOut);
    const QvScopedValue<bool> kept(QvKeptPicture::m_bEnabled, bLeftOut);
    Frame();
    // Once more, counted, the kept pictures made by the first.
    glBeginQuery(GL_SAMPLES_PASSED, nQuery);
    Frame();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(nQuery, GL_QUERY_RESULT, &anSamples[bLeftOut ? 0 : 1]);
    avPixels[bLeftOut ? 0 : 1] = ReadView();
  }
  glDeleteQueries(1, &nQuery);
  ASSERT_EQ(avPixels[0].size(), avPixels[1].size());
  int nWorst = 0;
  std::size_t nDiffer = 0;
  for (std::size_t zi = 0; zi < avPixels[0].size(); zi += 4) {
    int dPixel = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const int d = static_cast<int>(avPixels[0][zi + k]) - static_cast<int>(avPixels[1][zi + k]);
      dPixel = std::max(dPixel, std::abs(d));
    }
    nWorst = std::max(nWorst, dPixel);
    nDiffer += dPixel > 0 ? 1 : 0;
  }
  EXPECT_LE(nWorst, 1);
  EXPECT_LT(nDiffer, avPixels[0].size() / 4 / 3) << "most pixels are the same bytes";
  EXPECT_LT(anSamples[0], anSamples[1] - static_cast<GLuint>(kW) * kH / 4)
      << "a quarter of the panel or more fewer fragments: " << anSamples[0] << " against " << anSamples[1];
}

namespace {
// A case of the blending tests: its name, the blending in force (on or off, the factors) and what
// the case expects of the drawing under it.
struct QvBlendCase {
  const char* szName;
  bool bBlend;
  GLenum eSource, eDestination;
  bool bExpected;
};

void SetBlending(const QvBlendCase& c) {
  if (c.bBlend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glBlendFunc(c.eSource, c.eDestination);
}
}  // namespace

// An opaque fill turns the usual blending off for its scope, and only that: the fill's pixels are
// those it draws blended, additive blending stays on, and the blending state comes back.
TEST_F(QvTimelineTest, AnOpaqueFillTurnsOffOnlyTheUsualBlendingAndDrawsTheSamePixels) {
  Frame();
  // Expected: the blending is off inside the fill's scope.
  const QvBlendCase aCases[] = {{"source alpha over", true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
                                {"replace", true, GL_ONE, GL_ZERO, true},
                                {"additive", true, GL_ONE, GL_ONE, false},
                                {"blending off", false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::vector<unsigned char> avPixels[2];
    for (const bool bOpaque : {false, true}) {
      glClearColor(0.3f, 0.6f, 0.9f, 0.5f);
      glClear(GL_COLOR_BUFFER_BIT);
      SetBlending(c);
      {
        std::optional<QvScopeOpaqueFill> opaque;
        if (bOpaque) {
          opaque.emplace();
          EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_FALSE, c.bExpected);
        }
        QvUniDrawer::FlatQuad_GL_2D(0.2f, 0.7f, 0.4f, 1.0f, 10.0f, 10.0f, 200.0f, 120.0f);
        QvUniDrawer::SolidQuad(50.0f, 50.0f, 300.0f, 250.0f, 0.9f, 0.5f, 0.1f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL,
                               0.1f, 0.2f, 0.8f);
      }
      EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.bBlend);
      avPixels[bOpaque ? 1 : 0] = ReadView();
    }
    EXPECT_TRUE(avPixels[0] == avPixels[1]);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The movie strip's picture of the page, its alpha running from clear to opaque, drawn over a
// blue frame: with the white fill under it left out where the picture covers it (laid over white by
// the texture stage when blending lays it "over", written as it is when nothing blends) the pixels
// are those of the fill drawn whole under it, with fewer fragments shaded; under any other
// blending the fill is drawn whole.
TEST_F(QvTimelineTest, ThePagesPictureCoversTheWhiteUnderItWithTheSamePixels) {
  Frame();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = m_spSlide->Get_spSlideCanvas();
  ASSERT_TRUE(spCanvas);
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(64, 32);
  ASSERT_TRUE(spUnit && spUnit->m_spGLTexture);
  for (unsigned y = 1; y <= 32; ++y)
    for (unsigned x = 1; x <= 64; ++x) {
      double rgba[4] = {0.9 * x / 64.0, 0.2, 0.7 * y / 32.0, (x - 1) / 63.0};
      spUnit->m_spGLTexture->Set_cPixel(rgba, x, y);
    }
  spUnit->m_spGLTexture->ReBind();
  spUnit->m_bDrawn = true;
  spUnit->Set_DrawnFor(spCanvas.get());
  const boost::shared_ptr<QvGLUnit> spKept = spCanvas->Get_spGLUnit();
  spCanvas->Set_spGLUnit(spUnit);
  GLuint nQuery = 0;
  glGenQueries(1, &nQuery);
  // Expected: the white under the picture is left out.
  const QvBlendCase aCases[] = {{"source alpha over", true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
                                {"blending off", false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
                                {"premultiplied", true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::vector<unsigned char> avPixels[2];
    GLuint anSamples[2] = {0, 0};
    for (const bool bLeftOut : {false, true}) {
      const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, bLeftOut);
      glClearColor(0.1f, 0.2f, 0.8f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      SetBlending(c);
      glBeginQuery(GL_SAMPLES_PASSED, nQuery);
      QvSlide::Draw_MOVIEPREVIEW(1, m_spSlide->Get_spSlideCanvas(), 100.5f, 80.0f, 356.0f, 208.25f);
      glEndQuery(GL_SAMPLES_PASSED);
      glGetQueryObjectuiv(nQuery, GL_QUERY_RESULT, &anSamples[bLeftOut ? 1 : 0]);
      avPixels[bLeftOut ? 1 : 0] = ReadView();
    }
    for (std::size_t zi = 0; zi < avPixels[0].size(); zi += 4)
      for (std::size_t k = 0; k < 3; ++k)
        ASSERT_EQ(avPixels[0][zi + k], avPixels[1][zi + k]) << "pixel " << zi / 4 % kW << ", " << zi / 4 / kW;
    if (c.bExpected)
      EXPECT_LT(anSamples[1] + 250u * 120u, anSamples[0]) << "the white under the picture left out";
    else
      EXPECT_EQ(anSamples[1], anSamples[0]);
  }
  glDeleteQueries(1, &nQuery);
  spCanvas->Set_spGLUnit(spKept);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// A chord cell wholly outside the scissor box in force (scrolled out of the panel) draws no
// picture and no marker icons, yet keeps its hit box; a scissor box over it draws them again.
TEST_F(QvTimelineTest, AChordCellOutsideTheScissorBoxDrawsNothingButKeepsItsBox) {
  const boost::shared_ptr<QvRecordingSkinHost> spSkin = boost::make_shared<QvRecordingSkinHost>();
  const QvScopedHost<QvUISkinHost> skin(spSkin);
  const boost::shared_ptr<QvChord> spChord =
      boost::dynamic_pointer_cast<QvChord>(m_spSection->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_GUITAR));
  ASSERT_TRUE(spChord);
  spChord->Set_bAutoVoicing(true);
  double aSecond[3] = {1, 1, 1};
  QvUniDrawer::Get_cThemeColors(QV_THEME_BLACK_ON_WHITE, false, nullptr, aSecond, nullptr, nullptr);
  const int iAuto = aSecond[0] < 0.5 ? 86 : 119;
  Frame();
  const QvBBox cell = *spChord->Get_pbbox(QV_ITEMBBOX_SCREEN);
  ASSERT_FALSE(cell.m_bEmpty);
  ASSERT_EQ(spSkin->Find(118, iAuto, &cell).size(), 1u);
  // The movie strip's top corner: far above the section block and its change rows.
  const struct {
    const char* szName;
    int x, y, w, h;
    std::size_t nIcons;
  } aCases[] = {{"scissor elsewhere", 0, kH - 10, 10, 10, 0u},
                {"scissor over the cell", static_cast<int>(cell.m_fXMin), static_cast<int>(cell.m_fYMin),
                 static_cast<int>(cell.m_fXMax - cell.m_fXMin) + 1, static_cast<int>(cell.m_fYMax - cell.m_fYMin) + 1, 1u}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    spSkin->m_vSkins.clear();
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x, c.y, c.w, c.h);
    Frame();
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(spSkin->Find(118, iAuto, &cell).size(), c.nIcons);
    const QvBBox& box = *spChord->Get_pbbox(QV_ITEMBBOX_SCREEN);
    EXPECT_FALSE(box.m_bEmpty);
    EXPECT_DOUBLE_EQ(box.m_fXMin, cell.m_fXMin);
    EXPECT_DOUBLE_EQ(box.m_fYMax, cell.m_fYMax);
  }
}

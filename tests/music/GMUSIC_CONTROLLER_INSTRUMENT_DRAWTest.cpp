// The on-screen instrument drawn into a 1280 x 800 frame: the keyboard's key proportions (black
// keys in twelfths, white fronts a seventh), its octave labels and lit keys read back; the neck's
// frets by the 2^(1/12) rule with its inlays; the cells' boxes that clicks hit, in one table of
// clicks against the notes and commands they give.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLUnit.h"
#include "images/QvDrawing.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

namespace {

// The widget layer's skin and font stand-ins: each records what the instrument asked to draw; a
// text is 5 units a character wide.
class DrawRecorder final : public QvGeoDrawHost {
public:
  struct qvSkin {
    int iElement, iFrame;
    float x0, y0, x1, y1;
  };
  struct qvText {
    std::wstring wsz;
    double x, y;
    double fGrey;
  };
  void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float, int) override {
    m_vSkins.push_back({iElement, iFrame, x0, y0, x1, y1});
  }
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 5.0f * static_cast<float>(wsz.size()); }
  void DrawText_GL(const std::wstring& wsz, double x, double y, const double* rgb, float, float) override {
    m_vTexts.push_back({wsz, x, y, rgb ? rgb[0] : -1});
  }
  void Set_fToolTipBox(int eToolTip, float x0, float y0, float, float, bool) override {
    m_vToolTips.push_back({eToolTip, x0, y0});
  }
  struct qvToolTip {
    int eToolTip;
    float x0, y0;
  };
  std::vector<qvToolTip> m_vToolTips;
  int Get_eActiveFloatingBox() override { return 2; }  // the work box: the brighter highlight
  std::vector<qvSkin> Skins(int iElement, int iFrame) const {
    std::vector<qvSkin> v;
    for (const qvSkin& k : m_vSkins)
      if (k.iElement == iElement && k.iFrame == iFrame) v.push_back(k);
    return v;
  }
  std::vector<qvSkin> m_vSkins;
  std::vector<qvText> m_vTexts;
};

class CommandRecorder final : public QvItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vCommands.emplace_back(wszCommand, wszArgument);
    return 0;
  }
  // A slide cell's text is 20 units high on screen; the slide show as the test sets it.
  float Get_fSlideCellTextSize_ForScreen(const boost::shared_ptr<const QvItem>&, float) override { return 20.0f; }
  bool Get_bSlideShow() override { return m_bSlideShow; }
  bool m_bSlideShow = false;
  std::vector<std::pair<std::wstring, std::wstring>> m_vCommands;
};

// A slide cell as the diagram sees it: an item with a text, selected or not.
class CellStandIn final : public QvInstrCell {
public:
  explicit CellStandIn(const std::wstring& wszText) : m_wszText(wszText) {}
  std::wstring Get_wszText() const override { return m_wszText; }
  std::wstring m_wszText;
};

// The boxes' side: presses begun and the preference the callout button flips.
class BoxRecorder final : public QvControllerHost {
public:
  void ButtonClick_Begin(int eFloatingBox, unsigned iControl) override {
    m_vszCalls.push_back("click " + std::to_string(eFloatingBox) + "," + std::to_string(iControl));
  }
  void UpdateFloatingBox(qvUIUpdate eCode, int eFloatingBox) override {
    m_vszCalls.push_back("update " + std::to_string(eCode) + "," + std::to_string(eFloatingBox));
  }
  void Set_bWorkBoxActive() override { m_vszCalls.push_back("work box active"); }
  bool Get_bPreference(const std::wstring&) override { return m_bCallout; }
  void Set_bPreference(const std::wstring& wszKey, bool bOn) override {
    if (wszKey == L"View.ShowKBCallout") m_bCallout = bOn;
  }
  bool m_bCallout = false;
  std::vector<std::string> m_vszCalls;
};

class SoundRecorder final : public QvInstrumentSound {
public:
  void Midi_PlayEvent(qvMidiCommand eCommand, int nValue, bool) override {
    m_vszCalls.push_back(std::string(eCommand == QV_MIDICOMMAND_NOTE_ON ? "on " : "off ") + std::to_string(nValue));
  }
  std::vector<std::string> m_vszCalls;
};

const double kBlack[4] = {0, 0, 0, 1};
constexpr float kUnit = 478;
// The instrument's area in the frame, as the box gives it.
constexpr float kX0 = 100, kY0 = 300, kX1 = 1200, kY1 = 520;

class InstrumentDrawGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_spFrame = QvGLUnit::Alloc_GLUnit_n_GLTexture(1280, 800);
    ASSERT_TRUE(m_spFrame && m_spFrame->FBODraw_Begin());
    glViewport(0, 0, 1280, 800);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1280, 0, 800, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_sp->Init();
    m_scopedDraw.emplace(m_spDraw);
    m_scopedItem.emplace(m_spCommands);
    m_scopedSound.emplace(m_spSound);
    m_scopedController.emplace(m_sp);
    m_scopedBoxes.emplace(m_spBoxes);
  }
  void TearDown() override {
    if (m_spFrame) m_spFrame->FBODraw_End();
  }
  void Draw(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spSlideCell = {}) {
    m_sp->Set_eInstrument(eInstrument);
    m_sp->Draw_GL_Instrument(eInstrument, kX0, kY0, kX1, kY1, kBlack, kBlack, 0, 0, kUnit, spSlideCell, false, 0,
                             QV_OCTAVE_MINUS1, 8, 0, 24);
  }
  static void Pixel(float x, float y, unsigned char c[4]) {
    glFinish();
    glReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
  }
  // The keys' rectangle: Draw_GL_Instrument's inset (b at the sides, 12 below, the top strip
  // above), and the back ends 0.0753 g below its top.
  static constexpr float b = 0.0104f * kUnit;
  static constexpr float kx0 = kX0 + b, kx1 = kX1 - b, ky0 = kY0 + 12, ky1 = kY1 - 0.0376f * kUnit - 0.0753f * kUnit;
  static constexpr float kOctave = (kx1 - kx0) / 8;

  boost::shared_ptr<QvGLUnit> m_spFrame;
  boost::shared_ptr<QvControllerInstrument> m_sp = boost::make_shared<QvControllerInstrument>();
  boost::shared_ptr<DrawRecorder> m_spDraw = boost::make_shared<DrawRecorder>();
  boost::shared_ptr<CommandRecorder> m_spCommands = boost::make_shared<CommandRecorder>();
  boost::shared_ptr<SoundRecorder> m_spSound = boost::make_shared<SoundRecorder>();
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedDraw;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItem;
  std::optional<QvScopedHost<QvInstrumentSound>> m_scopedSound;
  std::optional<QvScopedHost<QvControllerInstrument>> m_scopedController;
  boost::shared_ptr<BoxRecorder> m_spBoxes = boost::make_shared<BoxRecorder>();
  std::optional<QvScopedHost<QvControllerHost>> m_scopedBoxes;
};

// ---- Keyboard ----

TEST_F(InstrumentDrawGL, EightOctavesGiveNinetySixKeysInTheirProportionsLabelledFromCMinus1) {
  Draw(QV_INSTRUMENT_KEYBOARD);
  const float h = ky1 - ky0;
  // A piano octave: black keys on their twelfth of the width over the upper 65 %; white fronts a
  // seventh wide over the lower 35 %, their upper parts between the black keys.
  struct {
    int k;
    float fUpper0, fUpper1, fLower0, fLower1;  // fractions of the octave's width; no lower part: -1
  } const aKeys[] = {
      {0, 0, 1 / 12.f, 0, 1 / 7.f},         {1, 1 / 12.f, 2 / 12.f, -1, -1},    {2, 2 / 12.f, 3 / 12.f, 1 / 7.f, 2 / 7.f},
      {3, 3 / 12.f, 4 / 12.f, -1, -1},      {4, 4 / 12.f, 3 / 7.f, 2 / 7.f, 3 / 7.f}, {5, 3 / 7.f, 6 / 12.f, 3 / 7.f, 4 / 7.f},
      {6, 6 / 12.f, 7 / 12.f, -1, -1},      {8, 8 / 12.f, 9 / 12.f, -1, -1},    {10, 10 / 12.f, 11 / 12.f, -1, -1},
      {11, 11 / 12.f, 1, 6 / 7.f, 1},
  };
  for (const int i : {0, 5, 7})
    for (const auto& c : aKeys) {
      const int nNote = i * 12 + c.k;
      const QvInstrCell& cell = *m_sp->Get_spInstrCell_kb(nNote);
      const float ox = kx0 + static_cast<float>(i) * kOctave;
      EXPECT_NEAR(cell.m_bboxCell.m_fXMin, ox + c.fUpper0 * kOctave, 0.5) << "note " << nNote;
      EXPECT_NEAR(cell.m_bboxCell.m_fXMax, ox + c.fUpper1 * kOctave, 0.5) << "note " << nNote;
      EXPECT_NEAR(cell.m_bboxCell.m_fYMax, ky1, 0.5) << "note " << nNote << ": up to the back ends";
      EXPECT_NEAR(cell.m_bboxCell.m_fYMin, ky1 - 0.65f * h, 0.5) << "note " << nNote;
      if (c.fLower0 < 0) continue;
      EXPECT_NEAR(cell.m_bboxKeyLower.m_fXMin, ox + c.fLower0 * kOctave, 0.5) << "note " << nNote;
      EXPECT_NEAR(cell.m_bboxKeyLower.m_fXMax, ox + c.fLower1 * kOctave, 0.5) << "note " << nNote;
      EXPECT_NEAR(cell.m_bboxKeyLower.m_fYMin, ky0, 0.5) << "note " << nNote << ": from the front ends";
    }
  int nKeys = 0;
  for (int n = 0; n < QvControllerInstrument::kKeyCells; ++n)
    if (m_sp->Get_spInstrCell_kb(n)->m_bboxCell.m_fXMax > m_sp->Get_spInstrCell_kb(n)->m_bboxCell.m_fXMin + 1) ++nKeys;
  EXPECT_EQ(nKeys, 96);
  // "C%i" from octave 0 less one, each under its octave's first key, in the font's width.
  std::vector<std::wstring> vwszLabels;
  for (const DrawRecorder::qvText& t : m_spDraw->m_vTexts) vwszLabels.push_back(t.wsz);
  const std::vector<std::wstring> vwszWant = {L"C-1", L"C0", L"C1", L"C2", L"C3", L"C4", L"C5", L"C6"};
  ASSERT_EQ(vwszLabels, vwszWant);
  for (int i = 0; i < 8; ++i) {
    const DrawRecorder::qvText& t = m_spDraw->m_vTexts[static_cast<size_t>(i)];
    const float w = 5.0f * static_cast<float>(t.wsz.size());
    EXPECT_NEAR(t.x, kx0 + static_cast<float>(i) * kOctave + kOctave / 12 / 2 - w / 2 + 2, 0.01) << i;
    EXPECT_NEAR(t.y, ky0 - 0.023 * kUnit + 2, 0.01) << i;
  }
  // The strip along the keys' back ends.
  EXPECT_EQ(m_spDraw->Skins(132, 0).size(), 1u);
}

TEST_F(InstrumentDrawGL, ALitKeyShowsTheBlueLightAndARootTheViolet) {
  m_sp->Set_bOn_kb(nullptr, 60, true, false);
  m_sp->Set_bOn_kb(nullptr, 64, true, true);
  Draw(QV_INSTRUMENT_KEYBOARD);
  const float ox = kx0 + 5 * kOctave, y = ky0 + 0.15f * (ky1 - ky0);
  unsigned char c[4], d[4], e[4];
  Pixel(ox + kOctave * 0.5f / 7, y, c);  // C4's front
  Pixel(ox + kOctave * 1.5f / 7, y, d);  // D4's, unlit
  Pixel(ox + kOctave * 2.5f / 7, y, e);  // E4's, the root
  EXPECT_GT(c[2], 190) << "blue";
  EXPECT_GT(c[2], c[0] + 80);
  EXPECT_GT(c[1], c[0]) << "the blue light, not the violet";
  EXPECT_GT(d[0] + d[1] + d[2], 3 * 220) << "an unlit white key";
  EXPECT_GT(e[2], 190);
  EXPECT_GT(e[0], e[1]) << "violet: more red than green";
}

// ---- Stringed ----

// The fret positions by the equal-tempered rule, fret 24 on the neck's end: fret k at
// L (1 - 2^(-k/12)) / (1 - 2^(-2)) from the nut.
float FretX(float xn, float fLength, int k) {
  return xn + fLength * static_cast<float>((1 - std::pow(2.0, -k / 12.0)) / (1 - std::pow(2.0, -2.0)));
}

TEST_F(InstrumentDrawGL, TheNecksFretsFollowTheTwelfthRootOfTwoWithItsInlays) {
  Draw(QV_INSTRUMENT_GUITAR);
  const float x0 = kX0 + 2 * b, x1 = kX1 - b, y0 = kY0 + b;
  const float y1 = kY1 - 0.0376f * kUnit - b - 0.0251f * kUnit, xn = x0 + 0.0209f * kUnit, L = x1 - xn;
  // The cells: fret f spans fret f - 1 to fret f (fret 0 the nut's own cell), fret 24 included.
  for (const int f : {1, 3, 12, 24}) {
    const QvInstrCell& cell = *m_sp->Get_spInstrCell_gtr(f, 0);
    EXPECT_NEAR(cell.m_bboxCell.m_fXMin, FretX(xn, L, f - 1), 0.5) << "fret " << f;
    EXPECT_NEAR(cell.m_bboxCell.m_fXMax, FretX(xn, L, f), 0.5) << "fret " << f;
  }
  // Inlays (the skin's marker dot) midway between frets: one at 3, 5, 7, 9, 15, 17, 19 and 21,
  // two at 12, a quarter and three quarters up the neck.
  const std::vector<DrawRecorder::qvSkin> vDots = m_spDraw->Skins(118, 15);
  std::vector<int> viFrets;
  for (const DrawRecorder::qvSkin& k : vDots) {
    const float cx = (k.x0 + k.x1) / 2;
    for (int f = 1; f <= 24; ++f)
      if (std::fabs(cx - (FretX(xn, L, f - 1) + FretX(xn, L, f)) / 2) < 1.0f) viFrets.push_back(f);
  }
  const std::vector<int> viWant = {3, 5, 7, 9, 12, 12, 15, 17, 19, 21};
  std::vector<int> viSorted = viFrets;
  std::sort(viSorted.begin(), viSorted.end());
  EXPECT_EQ(viSorted, viWant);
  ASSERT_EQ(vDots.size(), viWant.size());
  std::vector<float> vfTwelve;
  for (size_t i = 0; i < vDots.size(); ++i)
    if (viFrets[i] == 12) vfTwelve.push_back((vDots[i].y0 + vDots[i].y1) / 2);
  ASSERT_EQ(vfTwelve.size(), 2u);
  std::sort(vfTwelve.begin(), vfTwelve.end());
  EXPECT_NEAR(vfTwelve[0], y0 + (y1 - y0) / 4, 0.5);
  EXPECT_NEAR(vfTwelve[1], y0 + 3 * (y1 - y0) / 4, 0.5);
}

TEST_F(InstrumentDrawGL, ALitFretShowsItsDotAndNoteAndARootItsOwnDot) {
  m_sp->Set_bOn_gtr(nullptr, 3, 0, true, false);  // G2 on the low E string
  m_sp->Set_bOn_gtr(nullptr, 2, 1, true, true);   // B2 on the A string, the root
  Draw(QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(m_spDraw->Skins(118, 99).size(), 1u) << "a note's dot";
  EXPECT_EQ(m_spDraw->Skins(118, 101).size(), 1u) << "a root's dot";
  std::vector<std::wstring> vwsz;
  for (const DrawRecorder::qvText& t : m_spDraw->m_vTexts) vwsz.push_back(t.wsz);
  EXPECT_EQ(vwsz.size(), 2u);
  EXPECT_NE(std::find(vwsz.begin(), vwsz.end(), QvMusicUtils::Get_wszNote(static_cast<qvNote>(43), true, true)),
            vwsz.end());
}

// ---- Hits ----

TEST_F(InstrumentDrawGL, ClicksPlayTheKeyOrFretUnderThemAndTheMelodyStripToggles) {
  Draw(QV_INSTRUMENT_KEYBOARD);
  const float ox = kx0 + 5 * kOctave, yLow = ky0 + 0.1f * (ky1 - ky0), yHigh = ky1 - 0.1f * (ky1 - ky0);
  struct {
    float x, y;
    int eAction;
    bool bHit;
    std::vector<std::string> vszSound;
  } const aClicks[] = {
      {ox + kOctave * 0.5f / 7, yLow, 1, true, {"on 60"}},     // C4's front
      {ox + kOctave * 0.5f / 7, yLow, 2, true, {"off 60"}},    // released
      {ox + kOctave * 1.5f / 12, yHigh, 1, true, {"on 61"}},   // C#4
      {ox + kOctave * 3.5f / 7, yLow, 1, true, {"on 65"}},     // F4, the fourth white front
      {ox + kOctave * 10.5f / 12, yHigh, 1, true, {"on 70"}},  // A#4
      {ox + kOctave * 0.5f / 7, yLow, 3, true, {}},            // a double click's press plays nothing
      {ox + kOctave * 0.5f / 7, kY1 + 20, 1, false, {}},       // above the instrument
  };
  for (const auto& c : aClicks) {
    m_spSound->m_vszCalls.clear();
    EXPECT_EQ(m_sp->OnHitBBox(QV_INSTRUMENT_KEYBOARD, c.x, c.y, c.eAction), c.bHit) << c.x << "," << c.y;
    EXPECT_EQ(m_spSound->m_vszCalls, c.vszSound) << c.x << "," << c.y << " action " << c.eAction;
  }
  // The neck: a press plays the string's note at the fret, fret 24 included; a release ends it and
  // clears the nut's markers.
  Draw(QV_INSTRUMENT_GUITAR);
  m_sp->m_veStringState.fill(0);
  auto Centre = [&](int f, int k) {
    const QvBBox& box = m_sp->Get_spInstrCell_gtr(f, k)->m_bboxCell;
    return std::make_pair(static_cast<float>(box.m_fXMin + box.m_fXMax) / 2, static_cast<float>(box.m_fYMin + box.m_fYMax) / 2);
  };
  struct {
    int f, k, eAction;
    std::string szSound;
  } const aFrets[] = {{5, 1, 1, "on 50"}, {5, 1, 2, "off 50"}, {24, 0, 1, "on 64"}, {1, 5, 1, "on 65"}};
  for (const auto& c : aFrets) {
    m_spSound->m_vszCalls.clear();
    const auto p = Centre(c.f, c.k);
    EXPECT_TRUE(m_sp->OnHitBBox(QV_INSTRUMENT_GUITAR, p.first, p.second, c.eAction)) << c.f << "/" << c.k;
    EXPECT_EQ(m_spSound->m_vszCalls, std::vector<std::string>{c.szSound}) << "fret " << c.f << " string " << c.k;
  }
  EXPECT_EQ(m_sp->Get_eStringState(0), 2) << "the release cleared the markers";
  // The melody strip: a press on step 3's box toggles it; a release goes on to the cells.
  m_sp->m_bboxCaption.Set(0, 300, 700, 720, 0, 0).m_bEmpty = false;
  m_sp->m_vspSequenceCells[3]->m_bboxCell.Set(40, 60, 700, 720, 0, 0).m_bEmpty = false;
  EXPECT_TRUE(m_sp->OnHitBBox(QV_INSTRUMENT_GUITAR, 50, 710, 1));
  EXPECT_FALSE(m_sp->OnHitBBox(QV_INSTRUMENT_GUITAR, 50, 710, 2));
  const std::vector<std::pair<std::wstring, std::wstring>> vWant = {{L"melody", L"toggle,3"}};
  EXPECT_EQ(m_spCommands->m_vCommands, vWant);
}

// A slide cell's diagram draws the same cells and must not move the boxes that on-screen clicks
// test; the picking pass draws nothing at all.
TEST_F(InstrumentDrawGL, ASlideCellsDiagramAndThePickingPassLeaveTheBoxes) {
  Draw(QV_INSTRUMENT_KEYBOARD);
  const QvBBox before = m_sp->Get_spInstrCell_kb(60)->m_bboxKeyLower;
  m_sp->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  m_sp->Draw_GL_Instrument(QV_INSTRUMENT_KEYBOARD, 0, 0, 300, 100, kBlack, kBlack, 0, 0, 100,
                           boost::make_shared<QvInstrCell>(), false, 0, QV_OCTAVE_4, 2, 0, 24);
  EXPECT_DOUBLE_EQ(m_sp->Get_spInstrCell_kb(60)->m_bboxKeyLower.m_fXMin, before.m_fXMin);
  EXPECT_DOUBLE_EQ(m_sp->Get_spInstrCell_kb(60)->m_bboxKeyLower.m_fXMax, before.m_fXMax);
  m_spDraw->m_vSkins.clear();
  m_spDraw->m_vTexts.clear();
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  Draw(QV_INSTRUMENT_GUITAR);
  EXPECT_TRUE(m_spDraw->m_vSkins.empty());
  EXPECT_TRUE(m_spDraw->m_vTexts.empty());
}

// A slide cell's diagram: the cell's text centred in the band under its top (a keyboard's band
// 0.092 g high inside a margin of 0.01 g, a neck's 0.062 g inside 1 unit), none for an empty text;
// a selected cell's neck outlined in yellow dashes, but during a slide show.
TEST_F(InstrumentDrawGL, ASlideCellsDiagramHasItsCaptionAndASelectedNeckItsDashedOutline) {
  const float g = 100, x0 = 0, x1 = 300, y1 = 100;
  struct Case {
    qvInstrument eInstrument;
    float m, k;
  };
  for (const Case& c :
       {Case{QV_INSTRUMENT_KEYBOARD, 0.01f * g, 0.092f * g}, Case{QV_INSTRUMENT_GUITAR, 1, 0.062f * g}}) {
    for (const std::wstring& wsz : {std::wstring(L"Cm7"), std::wstring()}) {
      m_spDraw->m_vTexts.clear();
      m_sp->Draw_GL_Instrument(c.eInstrument, x0, 0, x1, y1, kBlack, kBlack, 0, 0, g,
                               boost::make_shared<CellStandIn>(wsz), false, 0, QV_OCTAVE_4, 2, 0, 24);
      std::vector<DrawRecorder::qvText> vCaptions;
      for (const DrawRecorder::qvText& t : m_spDraw->m_vTexts)
        if (t.wsz == L"Cm7") vCaptions.push_back(t);
      if (wsz.empty()) {
        EXPECT_TRUE(vCaptions.empty()) << c.eInstrument;
        continue;
      }
      ASSERT_EQ(vCaptions.size(), 1u) << c.eInstrument;
      EXPECT_NEAR(vCaptions[0].x, x0 + c.m + (x1 - x0 - 2 * c.m) / 2 - 15.0 / 2, 1e-3) << c.eInstrument;
      EXPECT_NEAR(vCaptions[0].y, y1 - c.m - c.k / 2 - 20.0 / 2, 1e-3) << c.eInstrument;
      EXPECT_EQ(vCaptions[0].fGrey, 0.0) << "in the cell's text colour";
    }
  }
  // The yellow of the outline, read back: none while unselected or during a slide show; dashes
  // (yellow and not, along the top edge) when selected.
  const auto YellowInRow = [](int y, int* pnRuns) {
    std::vector<unsigned char> v(300 * 4);
    glFinish();
    glReadPixels(0, y, 300, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    int n = 0, nRuns = 0;
    bool bLast = false;
    for (int x = 0; x < 300; ++x) {
      const unsigned char* p = &v[static_cast<size_t>(x) * 4];
      const bool bYellow = p[0] > 200 && p[1] > 200 && p[2] < 80;
      n += bYellow;
      nRuns += bYellow && !bLast;
      bLast = bYellow;
    }
    if (pnRuns) *pnRuns = nRuns;
    return n;
  };
  const auto DrawNeck = [&](bool bSelected, bool bSlideShow) {
    glClear(GL_COLOR_BUFFER_BIT);
    const boost::shared_ptr<CellStandIn> spCell = boost::make_shared<CellStandIn>(L"");
    spCell->m_bSelected = bSelected;
    m_spCommands->m_bSlideShow = bSlideShow;
    m_sp->Draw_GL_Instrument(QV_INSTRUMENT_GUITAR, x0, 0, x1, y1, kBlack, kBlack, 0, 0, g, spCell, false, 0,
                             QV_OCTAVE_4, 2, 0, 24);
    m_spCommands->m_bSlideShow = false;
    int nMost = 0, yMost = -1;
    for (int y = 0; y < 100; ++y)
      if (YellowInRow(y, nullptr) > nMost) nMost = YellowInRow(y, nullptr), yMost = y;
    return std::make_pair(nMost, yMost);
  };
  EXPECT_EQ(DrawNeck(false, false).first, 0) << "unselected";
  EXPECT_EQ(DrawNeck(true, true).first, 0) << "during a slide show";
  const std::pair<int, int> selected = DrawNeck(true, false);
  ASSERT_GT(selected.first, 100) << "a selected cell's outline";
  int nRuns = 0;
  YellowInRow(selected.second, &nRuns);
  EXPECT_GT(nRuns, 10) << "dashed, not a solid line";
}

// The billboard's drawing: the two buttons in their column and the instrument beside them; the
// callout button keeps its box while hidden. Then its clicks: a control-press on the drums opens
// their menu (the melody tracks' while the target pattern use is set), the buttons switch the
// typed-key target or the callout, the rest goes to the cells and makes the work box active.
TEST_F(InstrumentDrawGL, TheBillboardsButtonsAndItsClicks) {
  QvControllerInstrument::Set_bAlphanumericInput(false);
  m_sp->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  m_sp->Draw_GL(kX0, kY0, kX1, kY1);
  EXPECT_NEAR(m_sp->m_bboxAlphaKeysBtn.m_fXMin, kX0 + 4, 0.01);
  EXPECT_NEAR(m_sp->m_bboxAlphaKeysBtn.m_fYMax, kY0 + 24, 0.01);
  EXPECT_NEAR(m_sp->m_bboxCalloutBtn.m_fYMin, kY0 + 26, 0.01);
  EXPECT_TRUE(m_spDraw->Skins(94, 115).empty()) << "no callout button while typed input is off";
  ASSERT_FALSE(m_spDraw->m_vToolTips.empty());
  EXPECT_EQ(m_spDraw->m_vToolTips.front().eToolTip, 37) << "its tooltip box all the same";
  EXPECT_EQ(m_spDraw->Skins(118, 54).size(), 1u) << "the input button, off";
  EXPECT_NEAR(m_sp->m_bboxInstrument.m_fXMin, kX0 - 1, 0.01) << "no guides laid out: at the billboard's left";
  auto Centre = [](const QvBBox& b) {
    return std::make_pair(static_cast<float>(b.m_fXMin + b.m_fXMax) / 2, static_cast<float>(b.m_fYMin + b.m_fYMax) / 2);
  };
  // The callout button does nothing while typed input is off.
  const auto callout = Centre(m_sp->m_bboxCalloutBtn);
  EXPECT_FALSE(m_sp->OnHitBBox(callout.first, callout.second, 1, nullptr));
  EXPECT_TRUE(m_spBoxes->m_vszCalls.empty());
  const auto input = Centre(m_sp->m_bboxAlphaKeysBtn);
  EXPECT_FALSE(m_sp->OnHitBBox(input.first, input.second, 1, nullptr));
  const std::vector<std::pair<std::wstring, std::wstring>> vInput = {{L"drawmode", L"alphanumerictarget,instrument"}};
  EXPECT_EQ(m_spCommands->m_vCommands, vInput);
  const std::vector<std::string> vInputCalls = {"click 5,1", "update 7,2", "update 7,5"};
  EXPECT_EQ(m_spBoxes->m_vszCalls, vInputCalls);
  QvControllerInstrument::Set_bAlphanumericInput(true);
  EXPECT_FALSE(m_sp->OnHitBBox(callout.first, callout.second, 1, nullptr));
  EXPECT_TRUE(m_spBoxes->m_bCallout) << "the callout preference flipped";
  // A key of the keyboard, control held or not (no melody caption): played, the work box active.
  m_spBoxes->m_vszCalls.clear();
  QvOSDependent::OSView_Set_bGUIKeyDown(1, true);  // the reset before each test lets go of it
  const auto c4 = Centre(m_sp->Get_spInstrCell_kb(60)->m_bboxKeyLower);
  EXPECT_TRUE(m_sp->OnHitBBox(c4.first, c4.second, 1, nullptr));
  EXPECT_EQ(m_spSound->m_vszCalls, std::vector<std::string>{"on 60"});
  EXPECT_EQ(m_spBoxes->m_vszCalls, std::vector<std::string>{"work box active"});
  // The drums: their track menu under the view button's rectangle, or the melody tracks' menu.
  m_sp->Set_eInstrument(QV_INSTRUMENT_DRUMS);
  const float afButton[4] = {10, 40, 30, 60};
  EXPECT_TRUE(m_sp->OnHitBBox(500, 400, 1, afButton));
  EXPECT_EQ(static_cast<int>(QvOSDependent::OSView_Get_eActivePopupMenu()), 9);
  const QvScopedValue scopedUse(QvItem::m_eTargetPatternUse, QV_PATTERNUSE_MELODY);
  EXPECT_TRUE(m_sp->OnHitBBox(500, 400, 1, nullptr));
  EXPECT_EQ(static_cast<int>(QvOSDependent::OSView_Get_eActivePopupMenu()), 10);
  QvOSDependent::OSView_Set_bGUIKeyDown(1, false);
  EXPECT_FALSE(m_sp->OnHitBBox(500, 400, 1, nullptr)) << "no drums caption: the grid takes nothing";
}

// ---- Drums and melody ----

// A drums caption with one present track: its row from half a row above the grid's centre up one
// row height (20), the step numbers directly above; its label light on the blue bar while active.
// The clicks: a step plays the track's note and toggles it, a step number selects that step once,
// the label the track.
TEST_F(InstrumentDrawGL, TheDrumGridsRowsAndTheirClicks) {
  const auto spDrums = boost::make_shared<QvDrums>(L"d", QV_DRUMSPATTERN_UNASSIGNED);
  const qvPatternTrack eKick = QV_PATTERNTRACK_KICK_DRUM;
  spDrums->Set_bTrackPresence(eKick, true);
  spDrums->Set_eStepRhythmState(eKick, QV_PATTERNSTEP_FIRST, QV_RHYTHMSTATE_ON);
  spDrums->Set_eStepRhythmState(eKick, static_cast<qvPatternStep>(9), QV_RHYTHMSTATE_ON);
  m_sp->m_spCaptionItem = spDrums;
  const QvScopedValue scopedTrack(QvDrums::m_eActivePatternTrack, eKick);
  Draw(QV_INSTRUMENT_DRUMS);
  const float x0 = kX0 + 2 * b, y0 = kY0 + b, x1 = kX1 - b, y1 = kY1 - 0.0376f * kUnit - b;
  const float B = (y0 + y1) / 2 + 10, w = (x1 - 10 - (x0 + 88)) / 16;
  const int t = static_cast<int>(eKick);
  const QvBBox& label = m_sp->m_bboxPatternTrack[static_cast<size_t>(t)];
  EXPECT_NEAR(label.m_fYMin, B, 0.01);
  EXPECT_NEAR(label.m_fYMax, B + 20, 0.01);
  EXPECT_NEAR(label.m_fXMax, x0 + 78, 0.01);
  const QvBBox& step5 = m_sp->Get_spInstrCell_drums(t, 5)->m_bboxCell;
  EXPECT_NEAR(step5.m_fXMin, x0 + 88 + 4 * w, 0.01);
  EXPECT_NEAR(step5.m_fYMin, B, 0.01);
  EXPECT_NEAR(m_sp->m_bboxStep[3].m_fYMin, B + 20, 0.01) << "the numbers above the row";
  EXPECT_NEAR(m_sp->m_bboxStep[3].m_fYMax, B + 40, 0.01);
  // Steps 1 and 9 marked in the row and in its faded echo below.
  // Frame 2, or 1 for a user pattern (an edited one).
  EXPECT_EQ(m_spDraw->Skins(42, spDrums->Get_eDrumsPattern() == QV_DRUMSPATTERN_USER ? 1 : 2).size(), 4u);
  bool bLabel = false;
  for (const DrawRecorder::qvText& k : m_spDraw->m_vTexts)
    if (k.wsz == QvMusicUtils::Get_wszPatternTrack(eKick, false)) {
      bLabel = true;
      EXPECT_NEAR(k.fGrey, 0.9, 1e-6) << "the active track's label is light";
    }
  EXPECT_TRUE(bLabel);
  auto Centre = [](const QvBBox& k) {
    return std::make_pair(static_cast<float>(k.m_fXMin + k.m_fXMax) / 2, static_cast<float>(k.m_fYMin + k.m_fYMax) / 2);
  };
  const auto p5 = Centre(step5), pNumber = Centre(m_sp->m_bboxStep[3]), pLabel = Centre(label);
  EXPECT_TRUE(m_sp->OnHitBBox(QV_INSTRUMENT_DRUMS, p5.first, p5.second, 1));
  EXPECT_EQ(m_spSound->m_vszCalls,
            std::vector<std::string>{"on " + std::to_string(static_cast<int>(QvMusicUtils::Get_eNote_PatternTrack(eKick)))});
  EXPECT_TRUE(m_sp->OnHitBBox(QV_INSTRUMENT_DRUMS, pNumber.first, pNumber.second, 1));
  EXPECT_TRUE(m_sp->OnHitBBox(QV_INSTRUMENT_DRUMS, pLabel.first, pLabel.second, 1));
  const std::vector<std::pair<std::wstring, std::wstring>> vWant = {
      {L"drums", L"toggle," + std::to_wstring(t) + L"+5"}, {L"drums", L"patternstep,3"},
      {L"drums", L"patterntrack," + std::to_wstring(t)}};
  EXPECT_EQ(m_spCommands->m_vCommands, vWant);
}

// A melody caption on the guitar: its strip along the top (120 in from either end), a sustained
// step joined to the struck one before it from that step's middle, a click on a step toggling it,
// and the blue connector from the struck step down to its fret drawn through the control points
// the rule gives.
TEST_F(InstrumentDrawGL, TheMelodyStripItsStepsAndTheirConnectors) {
  const auto spMelody = boost::make_shared<QvMelody>();
  for (int j = 1; j <= 16; ++j) spMelody->Set_eStepRhythmState(static_cast<qvPatternStep>(j), QV_RHYTHMSTATE_OFF);
  const qvPatternStep eStep3 = static_cast<qvPatternStep>(3), eStep4 = static_cast<qvPatternStep>(4);
  spMelody->Set_eStepRhythmState(eStep3, QV_RHYTHMSTATE_ON);
  spMelody->Set_ziStepString(eStep3, 2);
  spMelody->Set_ziStepFret(eStep3, 12);
  spMelody->Set_eStepRhythmState(eStep4, QV_RHYTHMSTATE_SUSTAIN);
  m_sp->m_spCaptionItem = spMelody;
  glClear(GL_COLOR_BUFFER_BIT);
  Draw(QV_INSTRUMENT_GUITAR);
  const float s = 0.0376f * kUnit;
  EXPECT_NEAR(m_sp->m_bboxCaption.m_fXMin, kX0 - 1 + 120, 0.01);
  EXPECT_NEAR(m_sp->m_bboxCaption.m_fXMax, kX1 - 120, 0.01);
  EXPECT_NEAR(m_sp->m_bboxCaption.m_fYMin, kY1 - s, 0.01);
  const QvBBox& k3 = m_sp->m_vspSequenceCells[3]->m_bboxCell;
  const QvBBox& k4 = m_sp->m_vspSequenceCells[4]->m_bboxCell;
  // The sustain mark of step 4 and its bar from step 3's middle to step 4's square.
  // Frame 17, or 16 for the user rhythm.
  const std::vector<DrawRecorder::qvSkin> vSustain =
      m_spDraw->Skins(63, spMelody->Get_eMelodyRhythm() == QV_MELODYRHYTHM_USER ? 16 : 17);
  EXPECT_EQ(vSustain.size(), 4u) << "the mark and its bar, in the row and in its faded echo";
  bool bJoined = false;
  for (const DrawRecorder::qvSkin& k : vSustain)
    if (std::fabs(k.x0 - (k3.m_fXMin + k3.m_fXMax) / 2) < 0.01 && k.x1 < k4.m_fXMin + (k4.m_fXMax - k4.m_fXMin) / 2)
      bJoined = true;
  EXPECT_TRUE(bJoined);
  // The connector: through the struck step's lower middle, down to three quarters up the fret's
  // cell; its middle (t = 0.5) lies at (P0 + 3 P1 + 3 P2 + P3) / 8 and is blue.
  const QvBBox& fret = m_sp->Get_spInstrCell_gtr(12, 2)->m_bboxCell;
  const double p0x = (k3.m_fXMin + k3.m_fXMax) / 2, p0y = k3.m_fYMin, p3x = (fret.m_fXMin + fret.m_fXMax) / 2;
  const double D = fret.m_fYMin + 0.75 * (fret.m_fYMax - fret.m_fYMin);
  const double mx = (p0x + 3 * p0x + 3 * p3x + p3x) / 8, my = (p0y + 3 * (p0y + 0.33 * (D - p0y)) + 3 * (p0y + 0.66 * (D - p0y)) + D) / 8;
  int nBlue = 0;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      unsigned char c[4];
      Pixel(static_cast<float>(mx + dx), static_cast<float>(my + dy), c);
      if (c[2] > 150 && c[2] > c[0] + 80 && c[2] > c[1] + 80) ++nBlue;
    }
  EXPECT_GT(nBlue, 0) << "the connector's middle near (" << mx << ", " << my << ")";
  EXPECT_TRUE(m_sp->OnHitBBox(QV_INSTRUMENT_GUITAR, static_cast<float>(p0x), static_cast<float>(k3.m_fYMin + 2), 1));
  const std::vector<std::pair<std::wstring, std::wstring>> vWant = {{L"melody", L"toggle,3"}};
  EXPECT_EQ(m_spCommands->m_vCommands, vWant);
}

// The keyboard's top gradient, grey 0.49 at its bottom edge to 0.69 at its top, on black; any other
// instrument shown leaves the frame as it was. The horizontal guides come from the boxes' host.
TEST_F(InstrumentDrawGL, TheKeyboardsTopGradientRunsFromGrey049To069OnlyForTheKeyboard) {
  const struct {
    qvInstrument eInstrument;
    float fLow, fHigh;  // expected grey near the bottom and the top edges
  } aCases[] = {{QV_INSTRUMENT_KEYBOARD, 0.49f, 0.69f}, {QV_INSTRUMENT_GUITAR, 0, 0}, {QV_INSTRUMENT_DRUMS, 0, 0}};
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    m_sp->Set_eInstrument(c.eInstrument);
    m_sp->Draw_KeyboardTopGradient(200, 100, 600, 300, kBlack);
    unsigned char lo[4], hi[4], mid[4], out[4];
    Pixel(400, 101, lo);
    Pixel(400, 299, hi);
    Pixel(400, 200, mid);
    Pixel(650, 200, out);
    EXPECT_NEAR(lo[0], 255 * c.fLow, 3) << c.eInstrument;
    EXPECT_NEAR(hi[0], 255 * c.fHigh, 3) << c.eInstrument;
    EXPECT_NEAR(mid[1], 255 * (c.fLow + c.fHigh) / 2, 3) << c.eInstrument;
    EXPECT_EQ(out[0], 0) << "outside the rectangle";
  }
  m_sp->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  EXPECT_EQ(QvControllerInstrument::Get_fFloating_y(3), 0) << "the boxes' stand-in lays out no guides";
}

// ---- Vector drawing and textures ----

// The neck as a vector drawing: a lit cell's dot is a glossy ellipse of the blue light, a root's
// of the violet one (upper colour to lower), at the cell's centre in drawing units; the inlays are
// grey ellipses. The fretboard texture the resources do not hold is reported once.
TEST(InstrumentVectorDrawing, LitDotsAreBlueAndRootsVioletOverTheNeck) {
  QvTestPanels::Clear();
  const boost::shared_ptr<QvControllerInstrument> sp = boost::make_shared<QvControllerInstrument>();
  sp->Init();
  sp->Set_bOn_gtr(nullptr, 3, 0, true, false);
  sp->Set_bOn_gtr(nullptr, 5, 1, true, true);
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(sp->Draw_AGG(0, 0, 960, 200, spDrawing, QV_INSTRUMENT_GUITAR, false, 0, false));
  std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths;
  spDrawing->Get_spDrawingPaths(vspPaths);
  struct qvDot {
    float cx, cy;
    QvColorRgba kLow, kHigh;
  };
  std::vector<qvDot> vDots;
  int nInlays = 0;
  for (const boost::shared_ptr<QvDrawingPath>& spPath : vspPaths) {
    if (spPath->m_eDrawingShape != QV_DRAWINGSHAPE_ELLIPSE) continue;
    if (spPath->m_eFill[QV_PATHPART_FILL] == QV_DRAWINGFILL_LINEAR_GRADIENT && spPath->m_vkGradientColors.size() == 2) {
      vDots.push_back({(spPath->m_fShapeX0 + spPath->m_fShapeX1) / 2, (spPath->m_fShapeY0 + spPath->m_fShapeY1) / 2,
                       spPath->m_vkGradientColors[0], spPath->m_vkGradientColors[1]});
    } else if (spPath->m_eFill[QV_PATHPART_FILL] == QV_DRAWINGFILL_SOLID &&
               std::fabs(spPath->m_kColor[QV_PATHPART_FILL].m_fR - 0.7) < 1e-6) {
      ++nInlays;
    }
  }
  EXPECT_EQ(nInlays, 10) << "eight single inlays and the double one at 12";
  ASSERT_EQ(vDots.size(), 2u);
  for (const qvDot& d : vDots) {
    const QvBBox* pNote = nullptr;
    bool bRoot = false;
    for (const auto& c : {std::make_pair(3, 0), std::make_pair(5, 1)}) {
      const QvBBox& box = sp->Get_spInstrCell_gtr(c.first, c.second)->m_bboxCell;
      if (box.Get_b2DPointInside(d.cx, d.cy)) {
        pNote = &box;
        bRoot = c.first == 5;
      }
    }
    ASSERT_TRUE(pNote) << "a dot on a lit cell, at " << d.cx << "," << d.cy;
    EXPECT_NEAR((pNote->m_fXMin + pNote->m_fXMax) / 2, d.cx, 0.01);
    // The lower colour first (at the dot's lower edge), the upper second.
    const QvColorRgba kTop = bRoot ? QvColorRgba(0.60, 0.37, 0.98) : QvColorRgba(0.37, 0.61, 0.98);
    const QvColorRgba kBottom = bRoot ? QvColorRgba(0.35, 0.14, 0.81) : QvColorRgba(0.12, 0.38, 0.81);
    EXPECT_NEAR(d.kHigh.m_fR, kTop.m_fR, 1e-6) << (bRoot ? "root" : "note");
    EXPECT_NEAR(d.kHigh.m_fG, kTop.m_fG, 1e-6);
    EXPECT_NEAR(d.kLow.m_fR, kBottom.m_fR, 1e-6);
    EXPECT_NEAR(d.kLow.m_fB, kBottom.m_fB, 1e-6);
  }
  // The generated fretboard fills the neck.
  const boost::shared_ptr<QvImageStl> spWood = QvControllerInstrument::Get_spInstrTexture(0);
  ASSERT_TRUE(spWood) << "the generated mahogany fretboard";
  EXPECT_EQ(spWood->Get_nNx(), 1024u);
  EXPECT_EQ(spWood->Get_nNy(), 160u);
  EXPECT_FALSE(QvControllerInstrument::Get_spInstrTexture(6));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// A texture the resources folder does not hold: one message, however often the neck asks for it,
// and the neck drawn without it.
TEST(InstrumentVectorDrawing, AMissingTextureIsReportedOncePerFile) {
  QvTestPanels::Clear();
  const std::filesystem::path fsEmpty = QvTestScratchPath("no_textures");
  std::filesystem::create_directories(fsEmpty);
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(fsEmpty.wstring());
  const boost::shared_ptr<QvControllerInstrument> sp = boost::make_shared<QvControllerInstrument>();
  sp->Init();
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sp->Draw_AGG(0, 0, 960, 200, spDrawing, QV_INSTRUMENT_BASS, false, 0, false));
  EXPECT_FALSE(QvControllerInstrument::Get_spInstrTexture(0));
  EXPECT_FALSE(QvControllerInstrument::Get_spInstrTexture(3));
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
  std::filesystem::remove_all(fsEmpty);
  int nWood = 0, nString = 0;
  for (const std::wstring& wsz : QvTestPanels::Messages()) {
    if (wsz == L"Error reading image kd_instr_fretboard_mahogany.jpg") ++nWood;
    if (wsz == L"Error reading image kd_instr_string.jpg") ++nString;
  }
  EXPECT_EQ(nWood, 1);
  EXPECT_EQ(nString, 1);
}

// Without a drawing the controller makes its own, sized to the rectangle and holding only the
// latest picture.
TEST(InstrumentVectorDrawing, TheOwnDrawingIsMadeOnceAndSizedToEachRectangle) {
  const boost::shared_ptr<QvControllerInstrument> sp = boost::make_shared<QvControllerInstrument>();
  sp->Init();
  ASSERT_TRUE(sp->Draw_AGG(10, 20, 410, 120, {}, QV_INSTRUMENT_KEYBOARD, false, 0, false));
  const boost::shared_ptr<QvDrawing> spOwn = sp->Get_spDrawing();
  ASSERT_TRUE(spOwn);
  EXPECT_EQ(spOwn->Get_nNx(), 400u);
  EXPECT_EQ(spOwn->Get_nNy(), 100u);
  // Drawn again, it holds this picture alone, not the one before as well.
  std::vector<boost::shared_ptr<QvDrawingPath>> vspFirst, vspAgain;
  spOwn->Get_spDrawingPaths(vspFirst);
  ASSERT_FALSE(vspFirst.empty());
  ASSERT_TRUE(sp->Draw_AGG(10, 20, 410, 120, {}, QV_INSTRUMENT_KEYBOARD, false, 0, false));
  spOwn->Get_spDrawingPaths(vspAgain);
  EXPECT_EQ(vspAgain.size(), vspFirst.size());
  ASSERT_TRUE(sp->Draw_AGG(0, 0, 300.7f, 80, {}, QV_INSTRUMENT_DRUMS, false, 0, false));
  EXPECT_EQ(sp->Get_spDrawing(), spOwn);
  EXPECT_EQ(spOwn->Get_nNx(), 300u);
  EXPECT_EQ(spOwn->Get_nNy(), 80u);
}

}  // namespace

// The dashboard: tap tempo against 60 / interval, the arrow keys' table of commands and focus
// moves, the clicks on its controls as drawn, and what it draws without a target slide.
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "images/QvUniDrawer.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>

namespace {

// The fake time in microseconds, read through SettableNow. Tests move it forward by hand, so tap
// intervals are exact however fast the test runs. It is not set back between tests, so rely on
// differences between readings rather than on its absolute value.
long long s_nNowMicros = 2'000'000'000;
QvClockChrono::qvTimePoint SettableNow() { return QvClockChrono::qvTimePoint(std::chrono::microseconds(s_nNowMicros)); }

// The boxes and the target slide as a test sets them, recording what the dashboard asks.
class ControllerHost final : public QvControllerHost {
public:
  // Host calls go as text into one vector, so a test can compare both which calls came and in what
  // order, for example the click report before the action it leads to.
  void ButtonClick_Begin(int eFloatingBox, unsigned iControl) override {
    m_vszCalls.push_back("click " + std::to_string(eFloatingBox) + "," + std::to_string(iControl));
  }
  // Answers false, so no popup takes the hit. The coordinates are left out of the record, which
  // keeps the expected text independent of the layout.
  bool TryHitPopupMenu(int eToolTip, float, float, int ePopupMenu) override {
    m_vszCalls.push_back("popup " + std::to_string(eToolTip) + "," + std::to_string(ePopupMenu));
    return false;
  }
  void UpdateFloatingBox(qvUIUpdate eCode, int eFloatingBox) override {
    m_vszCalls.push_back("update " + std::to_string(eCode) + "," + std::to_string(eFloatingBox));
  }
  bool Get_bTargetSlide() override { return m_bSlide; }
  int Get_nCountOffBars() override { return m_nCountOff; }
  int Get_eMusicPreset() override { return m_ePreset; }
  int Get_nActiveBpm() override { return m_nBpm; }
  void ToggleMetronome() override { m_vszCalls.push_back("metronome"); }
  void ToggleCountOff() override { m_vszCalls.push_back("countoff"); }
  float Get_fInputLevel() override { return m_fIn; }
  // Channel 0 reads the first level and any other channel number the second, so the index stays
  // inside the two-element array.
  float Get_fOutputLevel(int ziChannel) override { return m_afOut[ziChannel == 0 ? 0 : 1]; }
  float m_fIn = 0.0f, m_afOut[2] = {0.0f, 0.0f};
  bool m_bSlide = true;
  int m_nCountOff = 2, m_ePreset = 3, m_nBpm = 120;
  std::vector<std::string> m_vszCalls;
};

class CommandHost final : public QvItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vCommands.emplace_back(wszCommand, wszArgument);
    return 0;
  }
  std::vector<std::pair<std::wstring, std::wstring>> m_vCommands;
};

// The skin and texts the dashboard draws.
class DrawHost final : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int iElement, int iFrame, float, float, float, float, float, int iState) override {
    m_vSkins.push_back({iElement, iFrame, iState});
  }
  // Keeps the text with its a value, which the test without a target slide compares: 0.35 for a
  // disabled control, 1.0 for an enabled one. Position and colour are dropped.
  void DrawText_GL(const std::wstring& wsz, double, double, const double*, float a, float) override {
    m_vTexts.emplace_back(wsz, a);
  }
  // A fixed 5 units per character replaces font metrics, so the layout does not depend on an
  // installed font: "120" measures 15.
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 5.0f * static_cast<float>(wsz.size()); }
  struct qvSkin {
    int iElement, iFrame, iState;
  };
  std::vector<qvSkin> m_vSkins;
  std::vector<std::pair<std::wstring, float>> m_vTexts;
};

// Installs the fake clock and the three hosts, then draws once. The dashboard itself comes from
// Get_spControllerDashboard and is not built afresh here, so a test should set the focus it starts
// from instead of assuming one.
class DashboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvClockChrono::Set_fnNow(&SettableNow);
    m_scopedController.emplace(m_spController);
    m_scopedCommands.emplace(m_spCommands);
    m_scopedDraw.emplace(m_spDraw);
    // The drawing comes last because it asks the hosts for values and places the control boxes.
    // Press aims at those boxes, so without this call it would have no drawn position to hit.
    m_sp->Draw_GL(100, 200, 340, 360);
  }
  // The clock function is static and outlives the fixture. Taking SettableNow out here keeps later
  // tests from running on a frozen time.
  void TearDown() override { QvClockChrono::Set_fnNow(nullptr); }
  // A press at the centre of the control as last drawn.
  bool Press(qvDashboardBBox eBox, int eAction = 1) {
    const QvBBox& b = m_sp->Get_bbox(eBox);
    return m_sp->OnHitBBox(static_cast<float>(b.m_fXMin + b.m_fXMax) / 2, static_cast<float>(b.m_fYMin + b.m_fYMax) / 2,
                           eAction);
  }
  const boost::shared_ptr<QvControllerDashboard> m_sp = QvControllerDashboard::Get_spControllerDashboard();
  boost::shared_ptr<ControllerHost> m_spController = boost::make_shared<ControllerHost>();
  boost::shared_ptr<CommandHost> m_spCommands = boost::make_shared<CommandHost>();
  boost::shared_ptr<DrawHost> m_spDraw = boost::make_shared<DrawHost>();
  // Optionals let SetUp choose the moment and order in which the hosts are installed. Declared
  // after the host pointers, they are destroyed before them, so each scope ends while its host
  // still exists.
  std::optional<QvScopedHost<QvControllerHost>> m_scopedController;
  std::optional<QvScopedHost<QvItemHost>> m_scopedCommands;
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedDraw;
};

// 60 s / the mean interval: taps 0.5 s apart are 120 BPM, 0.7 s apart 85 (85.7 truncated).
TEST_F(DashboardTest, FourTapsAndAFifthPressShowTheirTempo) {
  // Four taps give three intervals. The uneven row 0.4, 0.5, 0.6 tells the averaging methods
  // apart: the mean interval 0.5 s gives 120, while the mean of the single tempos 150, 120 and 100
  // would give 123.
  struct {
    double afIntervals[3];
    int nBpm;
  } const aCases[] = {{{0.5, 0.5, 0.5}, 120}, {{0.7, 0.7, 0.7}, 85}, {{0.4, 0.5, 0.6}, 120}, {{1.0, 1.0, 1.0}, 60}};
  for (const auto& c : aCases) {
    // Tap state is static and would carry over from the previous row. Moving the focus to the
    // tempo makes the next press on the tap control a mere change of focus, so four recorded taps
    // still have to follow.
    QvControllerDashboard::Clear_TapTempo();
    m_sp->Set_eActiveControl(QV_DASHBOARDCONTROL_BPM);
    EXPECT_EQ(QvControllerDashboard::s_clock_chrono.Get_wszBPM(), L" Tap ");
    EXPECT_TRUE(Press(QV_DASHBOARDBBOX_TAP));  // brings the focus, records no tap
    EXPECT_EQ(m_sp->Get_eActiveControl(), QV_DASHBOARDCONTROL_TAP);
    for (int i = 0; i < 4; ++i) {
      // The clock moves before each tap except the first. Rounding matters because a product such
      // as 0.7 * 1e6 may fall just below the whole number and would lose a microsecond if
      // truncated.
      if (i > 0) s_nNowMicros += std::llround(c.afIntervals[i - 1] * 1e6);
      Press(QV_DASHBOARDBBOX_TAP);
      if (i == 1) {
        EXPECT_EQ(QvControllerDashboard::s_clock_chrono.Get_wszBPM(), L"** Tap **");
      }
    }
    EXPECT_EQ(QvControllerDashboard::Get_nTapTempoBpm(), 0) << "four taps and no tempo yet";
    // Were this 3 s pause counted with three intervals of 0.5 s, the mean would be 4.5 / 4 = 1.125
    // s and the tempo 53 instead of 120.
    s_nNowMicros += 3'000'000;  // the fifth press's own time is not an interval
    Press(QV_DASHBOARDBBOX_TAP);
    EXPECT_EQ(QvControllerDashboard::Get_nTapTempoBpm(), c.nBpm) << c.afIntervals[0];
    EXPECT_EQ(QvControllerDashboard::s_clock_chrono.Get_wszBPM(), std::to_wstring(c.nBpm));
    // A new series keeps the old tempo until its own fifth press.
    Press(QV_DASHBOARDBBOX_TAP);
    EXPECT_EQ(QvControllerDashboard::Get_nTapTempoBpm(), c.nBpm);
  }
  // Left on the tap focus forgets it.
  EXPECT_TRUE(m_sp->OnKeyArrow(356, 0));
  EXPECT_EQ(QvControllerDashboard::Get_nTapTempoBpm(), 0);
  EXPECT_EQ(QvControllerDashboard::s_clock_chrono.Get_wszBPM(), L" Tap ");
}

TEST_F(DashboardTest, ArrowKeysStepTheFocusedValueByASynthCommand) {
  constexpr unsigned kLeft = 356, kUp = 357, kRight = 358, kDown = 359;
  // Each row sets the host's values, sends one key and names the expected command and focus. Tempo
  // wraps between 40 and 280, count-off between 0 and 8, preset between 0 and 10. A tempo already
  // past the end steps on, 300 to 301. Without a slide the tempo still steps, but the count-off
  // issues nothing.
  struct {
    qvDashboardControl eFocus;
    unsigned nKey;
    int nBpm, nCountOff, ePreset;
    bool bSlide;
    const wchar_t* wszCommand;  // null: none
    qvDashboardControl eFocusAfter;
  } const aCases[] = {
      {QV_DASHBOARDCONTROL_BPM, kRight, 280, 2, 3, true, L"bpm,40", QV_DASHBOARDCONTROL_BPM},
      {QV_DASHBOARDCONTROL_BPM, kLeft, 40, 2, 3, true, L"bpm,280", QV_DASHBOARDCONTROL_BPM},
      {QV_DASHBOARDCONTROL_BPM, kLeft, 100, 2, 3, false, L"bpm,99", QV_DASHBOARDCONTROL_BPM},
      {QV_DASHBOARDCONTROL_BPM, kRight, 300, 2, 3, true, L"bpm,301", QV_DASHBOARDCONTROL_BPM},
      {QV_DASHBOARDCONTROL_COUNTOFF, kLeft, 120, 0, 3, true, L"countoff,8", QV_DASHBOARDCONTROL_COUNTOFF},
      {QV_DASHBOARDCONTROL_COUNTOFF, kRight, 120, 8, 3, true, L"countoff,0", QV_DASHBOARDCONTROL_COUNTOFF},
      {QV_DASHBOARDCONTROL_COUNTOFF, kLeft, 120, 0, 3, false, nullptr, QV_DASHBOARDCONTROL_COUNTOFF},
      {QV_DASHBOARDCONTROL_PRESET, kLeft, 120, 2, 0, true, L"preset,10", QV_DASHBOARDCONTROL_PRESET},
      {QV_DASHBOARDCONTROL_PRESET, kRight, 120, 2, 10, true, L"preset,0", QV_DASHBOARDCONTROL_PRESET},
      {QV_DASHBOARDCONTROL_PRESET, kUp, 120, 2, 3, true, nullptr, QV_DASHBOARDCONTROL_COUNTOFF},
      {QV_DASHBOARDCONTROL_COUNTOFF, kDown, 120, 2, 3, true, nullptr, QV_DASHBOARDCONTROL_PRESET},
      {QV_DASHBOARDCONTROL_BPM, kUp, 120, 2, 3, true, nullptr, QV_DASHBOARDCONTROL_PRESET},
  };
  for (const auto& c : aCases) {
    // The host keeps recording across rows, so the list is emptied to compare just this row's
    // command.
    m_spCommands->m_vCommands.clear();
    m_sp->Set_eActiveControl(c.eFocus);
    m_spController->m_nBpm = c.nBpm;
    m_spController->m_nCountOff = c.nCountOff;
    m_spController->m_ePreset = c.ePreset;
    m_spController->m_bSlide = c.bSlide;
    // The key counts as handled even in the rows that issue no command, such as a focus move or a
    // count-off step without a slide.
    EXPECT_TRUE(m_sp->OnKeyArrow(c.nKey, 0));
    // Comparing the whole list, empty for a null command, also catches an extra command that a
    // check of a single entry would miss.
    std::vector<std::pair<std::wstring, std::wstring>> vWant;
    if (c.wszCommand) vWant.emplace_back(L"synth", c.wszCommand);
    EXPECT_EQ(m_spCommands->m_vCommands, vWant) << "focus " << c.eFocus << " key " << c.nKey;
    EXPECT_EQ(m_sp->Get_eActiveControl(), c.eFocusAfter) << "focus " << c.eFocus << " key " << c.nKey;
  }
  EXPECT_FALSE(m_sp->OnKeyArrow('a', 0));
  EXPECT_FALSE(m_sp->OnKeyArrow(360, 0)) << "page up";
}

TEST_F(DashboardTest, APressOnAControlAsDrawnActsAndOnlyPressesCount) {
  // The boxes lie at their offsets from the origin given to the drawing.
  const QvBBox& tempo = m_sp->Get_bbox(QV_DASHBOARDBBOX_BPM);
  // The drawing began at (100, 200), so the tempo box starts 60 to the right of the origin and
  // ends 97 along y: 100 + 60 = 160 and 200 + 97 = 297.
  EXPECT_NEAR(tempo.m_fXMin, 160, 0.01);
  EXPECT_NEAR(tempo.m_fYMax, 297, 0.01);
  EXPECT_FALSE(Press(QV_DASHBOARDBBOX_METRONOME, 4)) << "a right press";
  EXPECT_FALSE(Press(QV_DASHBOARDBBOX_METRONOME, 0)) << "a drag";
  EXPECT_FALSE(m_sp->OnHitBBox(99, 199, 1)) << "outside";
  // A refused hit must not even report a click, so the list is still empty after the right press,
  // the drag and the point outside.
  EXPECT_TRUE(m_spController->m_vszCalls.empty());
  EXPECT_TRUE(Press(QV_DASHBOARDBBOX_METRONOME));
  EXPECT_TRUE(Press(QV_DASHBOARDBBOX_COUNTOFF, 3));
  // Actions 1 and 3 both count as presses. Each reports its click first and then performs its
  // toggle.
  const std::vector<std::string> vWant = {"click 5,7", "metronome", "click 5,9", "countoff"};
  EXPECT_EQ(m_spController->m_vszCalls, vWant);
  m_spController->m_vszCalls.clear();
  // The focus is put elsewhere first, so the check after the press proves that the press moved it.
  m_sp->Set_eActiveControl(QV_DASHBOARDCONTROL_BPM);
  EXPECT_TRUE(Press(QV_DASHBOARDBBOX_PRESET));
  EXPECT_EQ(m_sp->Get_eActiveControl(), QV_DASHBOARDCONTROL_PRESET);
  // The box is updated before the popup is tried. The host answers false for the popup, yet the
  // press still counts as handled.
  const std::vector<std::string> vPreset = {"click 5,12", "update 0,5", "popup 83,15"};
  EXPECT_EQ(m_spController->m_vszCalls, vPreset);
  // The recording switch: the instrument as source shows off; a press makes the microphone record.
  // The reset before every test sets the source back.
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_INSTRUMENT);
  EXPECT_FALSE(QvControllerDashboard::Get_bRecordingInput());
  EXPECT_TRUE(Press(QV_DASHBOARDBBOX_RECORDING));
  EXPECT_EQ(QvOSDependent::Get_eRecordingSource(), QV_RECORDINGSOURCE_MICROPHONE);
  EXPECT_TRUE(QvControllerDashboard::Get_bRecordingInput());
}

TEST_F(DashboardTest, WithoutATargetSlideTheSlidesControlsDrawDisabled) {
  m_spController->m_bSlide = false;
  // SetUp has already drawn once with a slide present. Without clearing, those enabled texts and
  // icons would mix with the ones under test.
  m_spDraw->m_vSkins.clear();
  m_spDraw->m_vTexts.clear();
  m_sp->Draw_GL(100, 200, 340, 360);
  // A map keeps the first entry of a repeated key, so a text drawn twice is judged by its first
  // drawing.
  std::map<std::wstring, float> mTexts(m_spDraw->m_vTexts.begin(), m_spDraw->m_vTexts.end());
  // The host still reports a count-off of 2 and preset 3, but without a slide the dashboard shows
  // "0 Bars" and "...". The presence check must come first, because operator[] would insert a
  // missing text with 0.
  ASSERT_TRUE(mTexts.count(L"0 Bars"));
  EXPECT_FLOAT_EQ(mTexts[L"0 Bars"], 0.35f);
  ASSERT_TRUE(mTexts.count(L"..."));
  EXPECT_FLOAT_EQ(mTexts[L"..."], 0.35f);
  EXPECT_FLOAT_EQ(mTexts[L"120"], 1.0f) << "the tempo is always enabled";
  for (const wchar_t* wsz : {L"BPM", L"Count-Off", L"Mic", L"Output", L"Preset", L" Tap "})
    EXPECT_TRUE(mTexts.count(wsz)) << QvUtf8::Encode(wsz);
  int nIcons = 0;
  for (const DrawHost::qvSkin& k : m_spDraw->m_vSkins)
    if ((k.iElement == 118 && k.iFrame >= 103 && k.iFrame <= 106) || (k.iElement == 19 && k.iFrame == 58)) {
      ++nIcons;
      EXPECT_EQ(k.iState, 0) << k.iElement << "/" << k.iFrame;
    }
  // The count keeps the loop above from passing when no icon was drawn at all.
  EXPECT_EQ(nIcons, 3) << "metronome, count-off and recording";
}

// The meters read back: a bar of 8 segments over the control's middle half lights the segments
// below its level x 8 in the blue selection, the others grey from 0.9 at the left to 0.7 at the
// right; drawn in one call, the pixels of the segments drawn one by one as filled rectangles.
class DashboardMeterGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_scopedController.emplace(m_spController);
    m_scopedDraw.emplace(m_spDraw);
  }
  // Reads the whole frame back as RGBA bytes, lowest row first. glFinish makes sure the drawing is
  // complete before the pixels are read.
  std::vector<unsigned char> Frame() const {
    glFinish();
    std::vector<unsigned char> v(std::size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  }
  // Points into the caller's vector, so the result is valid only while that vector lives. The
  // position is not range-checked.
  const unsigned char* At(const std::vector<unsigned char>& v, int x, int y) const {
    return &v[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
  }
  boost::shared_ptr<ControllerHost> m_spController = boost::make_shared<ControllerHost>();
  boost::shared_ptr<DrawHost> m_spDraw = boost::make_shared<DrawHost>();
  std::optional<QvScopedHost<QvControllerHost>> m_scopedController;
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedDraw;
};

TEST_F(DashboardMeterGL, SegmentsLightBelowTheLevelAndDrawAsOneByOne) {
  // The control over (10, 10)..(50, 90): its middle half x 20 to 40, segments 9 high from y 14,
  // each a pixel in from its row; two bars split at x 30 with a pixel either side.
  m_spController->m_fIn = 0.5f;
  // A segment j lights while j < level x 8. The level 0.5 gives 4, so 0 to 3 light; 0.3 gives 2.4,
  // so 0 to 2 light; 0.9 gives 7.2, so 0 to 7 light. These are the counts 4, 3 and 8 in the table.
  m_spController->m_afOut[0] = 0.3f;
  m_spController->m_afOut[1] = 0.9f;
  const struct {
    qvDashboardBBox eBox;
    std::vector<std::array<float, 3>> vBars;  // left, right, lit segments
  } aCases[] = {{QV_DASHBOARDBBOX_MIC_METER, {{20, 40, 4}}},
                {QV_DASHBOARDBBOX_OUTPUT_METER, {{20, 29, 3}, {31, 40, 8}}}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.eBox);
    glClear(GL_COLOR_BUFFER_BIT);
    QvControllerDashboard::Get_spControllerDashboard()->Draw_GL_ImageBtn(c.eBox, 10, 10, 50, 90);
    const std::vector<unsigned char> many = Frame();
    double top[3], bottom[3];
    QvUniDrawer::Get_cBlueSelect(false, false, top, bottom, nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    // This loop checks segments in the saved frame and redraws them one by one into the cleared
    // buffer. The checks read the copy, so the drawing does not disturb them.
    for (const auto& b : c.vBars)
      for (int j = 0; j < 8; ++j) {
        // Segment 0 covers y 15 to 22 and segment 7 covers 78 to 85, which leaves a gap of two
        // pixels between neighbours.
        const float y0 = 15.0f + 9.0f * static_cast<float>(j), y1 = y0 + 7.0f;
        const bool bLit = static_cast<float>(j) < b[2];
        const int cx = static_cast<int>((b[0] + b[1]) / 2), cy = static_cast<int>(y0) + 3;
        const unsigned char* p = At(many, cx, cy);
        if (bLit)
          EXPECT_GT(p[2], p[0] + 40) << "segment " << j << " is lit blue";
        else
          EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[0] > 170 && p[0] < 230) << "segment " << j << " is grey";
        // The outermost pixel centres lie half a pixel inside the bar, so they miss the pure end
        // colours slightly. On the 9 pixel bar half a pixel is about 2.8 of 255, within the
        // tolerance of 6.
        if (!bLit) {
          EXPECT_NEAR(At(many, static_cast<int>(b[0]), cy)[0], 0.9 * 255, 6) << "light at the left";
          EXPECT_NEAR(At(many, static_cast<int>(b[1]) - 1, cy)[0], 0.7 * 255, 6) << "darker at the right";
        }
        if (bLit)
          QvUniDrawer::SolidQuad(b[0], y0, b[1], y1, static_cast<float>(top[0]), static_cast<float>(top[1]),
                                 static_cast<float>(top[2]), 1, QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL,
                                 static_cast<float>(bottom[0]), static_cast<float>(bottom[1]),
                                 static_cast<float>(bottom[2]));
        else
          QvUniDrawer::SolidQuad(b[0], y0, b[1], y1, 0.9f, 0.9f, 0.9f, 1, QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL, 0.7f,
                                 0.7f, 0.7f);
      }
    EXPECT_TRUE(Frame() == many) << "the meter's pixels differ from its segments drawn one by one";
  }
}

}  // namespace

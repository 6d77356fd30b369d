// The boxes' answer to the instrument and the dashboard: a press on a dashboard control as drawn
// is the Instrument box's pressed control, the tempo is the editing context's, the meters read
// the sound I/O's levels.
#include "glui/BGLUI_CONTROLLERHOST.h"

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_HOST.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"

namespace {

class ControllerHostGL : public QvGLTest {};

TEST_F(ControllerHostGL, TheDashboardsPressesAndValuesComeFromTheBoxesAndTheSoundIO) {
  QvUIObject::InstallHosts();
  const boost::shared_ptr<QvControllerHost> spHost = QvControllerHost::Get_spHost();
  ASSERT_TRUE(dynamic_cast<QvGluiControllerHost*>(spHost.get()));
  const boost::shared_ptr<QvControllerDashboard> spDashboard = QvControllerDashboard::Get_spControllerDashboard();
  UsePixelProjection(true);
  spDashboard->Draw_GL(0, 0, 240, 160);
  const QvBBox& b = spDashboard->Get_bbox(QV_DASHBOARDBBOX_METRONOME);
  EXPECT_TRUE(spDashboard->OnHitBBox(static_cast<float>(b.m_fXMin + b.m_fXMax) / 2,
                                     static_cast<float>(b.m_fYMin + b.m_fYMax) / 2, 1));
  EXPECT_TRUE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSTRUMENT, QV_DASHBOARDBBOX_METRONOME));
  EXPECT_TRUE(spHost->ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSTRUMENT, QV_DASHBOARDBBOX_METRONOME));
  EXPECT_EQ(spHost->Get_nActiveBpm(), static_cast<int>(QvGenericHost::Get_spGenericHost()->Get_nActiveBpm_CONTEXT()));
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  const QvScopedValue scopedInput(spIO->m_fLevelInput, 0.25f);
  const QvScopedValue scopedRight(spIO->m_fLevelRight, 0.75f);
  EXPECT_FLOAT_EQ(spHost->Get_fInputLevel(), 0.25f);
  EXPECT_FLOAT_EQ(spHost->Get_fOutputLevel(1), 0.75f);
  EXPECT_FALSE(spHost->Get_bTargetSlide()) << "no lesson open";
  EXPECT_EQ(spHost->Get_nCountOffBars(), 0);
}

// The Instrument box is a popup of its own size: a guide keeps its distance in pixels from the
// box's left guide whatever the view's width, so the instrument's two buttons keep their 40-pixel
// column (the span between the guides would have shrunk it to 21 pixels at 1920 across).
TEST(ControllerHost, AGuideKeepsItsPixelDistanceFromTheInstrumentBoxsLeftGuide) {
  QvGluiControllerHost host;
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  EXPECT_EQ(host.Get_fFloating_x(3, 500, 1000), 500) << "guides not laid out place nothing";
  struct Case {
    float fWidth;
    int eGuide;
    float fExpected;
  };
  for (const Case& c : {Case{1280, 3, 540}, Case{1920, 3, 540}, Case{1280, 2, 500}, Case{1280, 4, 718},
                        Case{1280, 0, 500}, Case{1280, 6, 1000}}) {
    spLayout->Update(c.fWidth, 800);
    EXPECT_FLOAT_EQ(host.Get_fFloating_x(c.eGuide, 500, 1000), c.fExpected) << c.fWidth << " guide " << c.eGuide;
  }
  spLayout->Update(0, 0);
}

// The horizontal guides of a 1000 x 700 view, as the layout places them, and none outside.
TEST(ControllerHost, AHorizontalGuideIsTheLayoutsY) {
  QvUIObject::InstallHosts();
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  spLayout->Update(1000, 700);
  const struct {
    int eGuide;
    float fY;
  } aCases[] = {{QV_GUIDEY_0, 0}, {QV_GUIDEY_1, 34}, {QV_GUIDEY_4, 162}, {QV_GUIDEY_10, 581}, {QV_GUIDEY_12, 701},
                {-1, 0}, {QV_GUIDEY_COUNT, 0}};
  for (const auto& c : aCases) EXPECT_FLOAT_EQ(QvControllerInstrument::Get_fFloating_y(c.eGuide), c.fY) << c.eGuide;
  spLayout->Update(0, 0);
}

}  // namespace

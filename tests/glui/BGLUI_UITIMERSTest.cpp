// The interface timers' handlers: what each asks of the view (redraws counted through a platform
// of the test's own) in the states that decide it.
#include "glui/BGLUI_UITIMERS.h"

#include <gtest/gtest.h>

#include "basics/QvBasicsState.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

namespace {

class QvRedrawCounter final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  bool RedrawView() override {
    ++nRedraws;
    return true;
  }
  int nRedraws = 0;
};

class QvUITimersTest : public ::testing::Test {
protected:
  boost::shared_ptr<QvRedrawCounter> m_spCounter{new QvRedrawCounter()};
  QvScopedHost<QvOSPlatform> m_platform{m_spCounter};
};

TEST_F(QvUITimersTest, TheFourTimersRunAtTheirIntervals) {
  EXPECT_EQ(QvUITimers::Get_nMilliseconds(QvUITimers::QV_UITIMER_ANIMATION), 80);
  EXPECT_EQ(QvUITimers::Get_nMilliseconds(QvUITimers::QV_UITIMER_ALPHANUMERIC), 200);
  EXPECT_EQ(QvUITimers::Get_nMilliseconds(QvUITimers::QV_UITIMER_PREVIEW), 2000);
  EXPECT_EQ(QvUITimers::Get_nMilliseconds(QvUITimers::QV_UITIMER_REGION), 4000);
}

// A key played during a frame is redrawn on the first tick that finds no frame being drawn.
TEST_F(QvUITimersTest, APlayedKeyIsRedrawnOnceNoFrameIsDrawn) {
  const QvScopedValue<bool> key(QvControllerInstrument::m_bKeyWasPressed, true);
  {
    const QvScopedValue<bool> drawing(QvItem::m_systemInfo.m_bDrawing, true);
    QvUITimers::Fire(QvUITimers::QV_UITIMER_ALPHANUMERIC);
    EXPECT_EQ(m_spCounter->nRedraws, 0);
    EXPECT_TRUE(QvControllerInstrument::m_bKeyWasPressed);
  }
  QvUITimers::Fire(QvUITimers::QV_UITIMER_ALPHANUMERIC);
  EXPECT_EQ(m_spCounter->nRedraws, 1);
  EXPECT_FALSE(QvControllerInstrument::m_bKeyWasPressed);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_ALPHANUMERIC);
  EXPECT_EQ(m_spCounter->nRedraws, 1) << "nothing played since";
}

// Nothing moving: a tick posts nothing. A playing movie: every tick redraws, and the preview
// tick leaves the canvas alone.
TEST_F(QvUITimersTest, APlayingMovieRedrawsEveryTickAndHoldsThePreview) {
  QvAnimator::Get_spAnimator()->Stop();
  QvTurntable::Get_spTurntable()->Stop();
  QvUITimers::Fire(QvUITimers::QV_UITIMER_ANIMATION);
  EXPECT_EQ(m_spCounter->nRedraws, 0);
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  spLink->Set_bRunning(true);
  for (int n = 0; n < 3; ++n) QvUITimers::Fire(QvUITimers::QV_UITIMER_ANIMATION);
  EXPECT_EQ(m_spCounter->nRedraws, 3);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_PREVIEW);
  EXPECT_EQ(m_spCounter->nRedraws, 3);
  spLink->Set_bRunning(false);
}

// A modified canvas has its preview renewed once, not on every tick while it stays modified, and
// keeps its modified flag (the save writes by it).
TEST_F(QvUITimersTest, AModifiedCanvasPreviewIsRenewedOnce) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spCanvas);
  spCanvas->Set_bModified(false);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_PREVIEW);
  EXPECT_EQ(m_spCounter->nRedraws, 0);
  spCanvas->Set_bModified(true);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_PREVIEW);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_PREVIEW);
  EXPECT_EQ(m_spCounter->nRedraws, 1);
  EXPECT_TRUE(spCanvas->Get_bModified());
  spCanvas->Set_bModified(false);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_PREVIEW);
  spCanvas->Set_bModified(true);
  QvUITimers::Fire(QvUITimers::QV_UITIMER_PREVIEW);
  EXPECT_EQ(m_spCounter->nRedraws, 2) << "modified again after a save";
  QvLibrary::Get_spLibrary()->Clear();
}

}  // namespace

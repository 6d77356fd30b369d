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
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_PROCESSSTATE.h"

#include <boost/make_shared.hpp>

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

namespace {

// Writes a recorded entry as told and counts the writes.
class QvTakeWriter : public QvSoundHost {
public:
  bool WriteRecordedEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) override {
    ++nWrites;
    spWritten = spEntry;
    return bWriteOk;
  }
  bool bWriteOk = true;
  int nWrites = 0;
  boost::shared_ptr<QvMediaEntry> spWritten;
};

}  // namespace

// The animation tick acts on what a stopped playback left pending: a take is written once and
// dropped (kept when its write fails, and not written again on every tick), a circle or
// instrument recording source is released.
TEST_F(QvUITimersTest, TheAnimationTickEndsAPendingTakeAndReleasesTheRecordingSource) {
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  // Made first: the library installs its own sound host when it is made.
  QvLibrary::Get_spLibrary();
  struct qvCase {
    const char* szName;
    bool bEndPending;
    bool bCreatePending;
    qvRecordingSource eSource;
    bool bWriteOk;
    int nWrites;
    bool bTakeKept;
  };
  const qvCase aCases[] = {
      {"a take ends", true, false, QV_RECORDINGSOURCE_MICROPHONE, true, 1, false},
      {"a take whose write fails", true, false, QV_RECORDINGSOURCE_MICROPHONE, false, 1, true},
      {"a circle recording", false, true, QV_RECORDINGSOURCE_CIRCLE, true, 0, true},
      {"nothing pending", false, false, QV_RECORDINGSOURCE_MICROPHONE, true, 0, true},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.szName);
    const boost::shared_ptr<QvTakeWriter> spWriter = boost::make_shared<QvTakeWriter>();
    spWriter->bWriteOk = c.bWriteOk;
    const QvScopedHost<QvSoundHost> host(spWriter);
    const boost::shared_ptr<QvAudio> spTake = boost::make_shared<QvAudio>(nullptr);
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, spTake, L"Take", false);
    boost::atomic_store(&spIO->m_spRecordedSound, spTake);
    spIO->m_spRecordedMediaEntry = spEntry;
    spIO->m_bAudioRecordEndPending = c.bEndPending;
    spIO->m_bCreateRecordedPending = c.bCreatePending;
    QvOSDependent::Set_eRecordingSource(c.eSource);
    for (int zi = 0; zi < 3; ++zi) QvUITimers::Fire(QvUITimers::QV_UITIMER_ANIMATION);
    EXPECT_EQ(spWriter->nWrites, c.nWrites);
    if (c.nWrites) {
      EXPECT_EQ(spWriter->spWritten, spEntry);
    }
    EXPECT_FALSE(spIO->m_bAudioRecordEndPending);
    EXPECT_FALSE(spIO->m_bCreateRecordedPending);
    EXPECT_EQ(boost::atomic_load(&spIO->m_spRecordedSound) == spTake, c.bTakeKept);
    EXPECT_EQ(QvOSDependent::Get_eRecordingSource(),
              c.bEndPending || c.bCreatePending ? QV_RECORDINGSOURCE_NONE : c.eSource);
    boost::atomic_store(&spIO->m_spRecordedSound, boost::shared_ptr<QvAudio>());
    spIO->m_spRecordedMediaEntry.reset();
    QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  }
}

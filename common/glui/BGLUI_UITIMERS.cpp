// The interface timers' handlers: they poll flags and singletons and post redraws, so that a tick
// with nothing moving costs next to nothing.
#include "glui/BGLUI_UITIMERS.h"

#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTexture.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_IO.h"

namespace {

bool Drawing() { return QvItem::m_systemInfo.m_bDrawing; }
// The canvas whose preview the preview tick renewed last, and whether it was modified then.
boost::weak_ptr<QvSlideCanvas> s_wpRenewed;
bool s_bRenewedModified = false;

void Redraw() { QvOSDependent::Get_spOSDependent()->OSView_Redraw(); }
void RefreshBars() {
  QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_SWITCH_BAR);
  QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TRANSPORT);
}

// The Timeline's strip shows the page's picture: while the slide plays, the picture is drawn again
// with its movie cells at their movies' frames of the played time. It was drawn only when the page
// changed, and the movies stood still in it.
// Drawing the picture is no edit: the canvas keeps its modified flag, which the save writes by.
void RenewPlayingPage() {
  if (Drawing() || QvFloatingBox::Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE || QvLibrary::Get_eMoviePreview() != 1)
    return;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return;
  std::vector<boost::shared_ptr<QvImageStl>> vspMovies;
  spCanvas->Get_fMovieImages(vspMovies);
  if (vspMovies.empty()) return;
  // The picture is drawn through the page's vector drawing, which takes each movie's raster as it
  // stands: the binder brings it to the played time first, as the cells on screen have it do.
  const boost::shared_ptr<QvTextureFrameBinder> spBinder = QvTextureFrameBinder::Get_spBinder();
  for (const boost::shared_ptr<QvImageStl>& spMovie : vspMovies)
    if (spBinder->BindCurrentFrame_Begin(spMovie)) spBinder->BindCurrentFrame_End(spMovie);
  const bool bModified = spCanvas->Get_bModified();
  static_cast<QvItem&>(*spCanvas).UpdateFBOPreview(false);
  if (bModified) spCanvas->Set_bModified(true);
}

}  // namespace

int QvUITimers::Get_nMilliseconds(qvUITimer eTimer) {
  switch (eTimer) {
    case QV_UITIMER_ANIMATION: return QvAnimator::m_nTimerMilliseconds;
    case QV_UITIMER_ALPHANUMERIC: return 200;
    case QV_UITIMER_PREVIEW: return 2000;
    case QV_UITIMER_REGION: return 4000;
    case QV_UITIMER_COUNT: break;
  }
  return 0;
}

void QvUITimers::Fire(qvUITimer eTimer) {
  switch (eTimer) {
    case QV_UITIMER_ANIMATION: animationTimerFired(); break;
    case QV_UITIMER_ALPHANUMERIC: alphanumericKeyTimerFired(); break;
    case QV_UITIMER_PREVIEW: previewUpdateTimerFired(); break;
    case QV_UITIMER_REGION: regionTimerFired(); break;
    case QV_UITIMER_COUNT: break;
  }
}

void QvUITimers::animationTimerFired() {
  // An animation of the Preferences panel moves the panel, drawn from its box's layout.
  const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
  if (spAnimator->Get_bRunning() && spAnimator->Get_eBox() == QV_FLOATINGBOX_PREFERENCES && !Drawing())
    QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_PREFERENCES);
  // The animators, the turntable and the movie export's next frame.
  QvAnimator::OnAnimationTimer();
  // A playback that stopped while recording: its take is written into the project, or the
  // circle or instrument recording source is released. Both belong to the main thread.
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  if (spSound->m_bAudioRecordEndPending) spSound->AudioRecord_End();
  if (spSound->m_bCreateRecordedPending) spSound->CreateRecorded();
  // A playing movie, or MIDI or audio playing: the work box follows the needle, the bars show the time.
  if (QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning() || (spSound->m_bAudioStream && spSound->Get_bPlaying())) {
    RenewPlayingPage();
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QvFloatingBox::Get_eFloatingBoxWork());
    RefreshBars();
    Redraw();
  }
}

void QvUITimers::alphanumericKeyTimerFired() {
  // While a frame is drawn the flag stays set and the next tick tries again.
  if (!QvControllerInstrument::m_bKeyWasPressed || Drawing()) return;
  Redraw();
  QvControllerInstrument::m_bKeyWasPressed = false;
}

void QvUITimers::previewUpdateTimerFired() {
  if (QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return;
  // The canvas's modified flag is also what the save writes by, so it is left alone: the preview
  // is renewed once when the canvas turns modified (or another canvas is targeted modified).
  const bool bModified = spCanvas->Get_bModified();
  const bool bSame = s_wpRenewed.lock() == spCanvas;
  const bool bRenew = bModified && !(bSame && s_bRenewedModified);
  s_wpRenewed = spCanvas;
  s_bRenewedModified = bModified;
  if (!bRenew) return;
  QvFloatingBox::Update(QV_UIUPDATE_GEOMETRY_PREVIEW, 0);
  Redraw();
}

void QvUITimers::regionTimerFired() {
  // A region hovered long enough shows its title again.
  QvUIMotion::Get_spUIMotion()->OnHovering_Region_SHOW();
}

void QvUITimers::Reset() {
  s_wpRenewed.reset();
  s_bRenewedModified = false;
}

// The library's answers to the sound items.
#include "generic/base/GGENERIC_SOUND_HOST.h"

#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"

// Translates the sound code's questions into calls on the preferences, the library's targets, the
// texture manager and the floating boxes. Nothing is cached here, so an answer holds for the
// target and view of that moment. A missing object gives a default value, null or false, depending
// on the return type. Where false comes back, the output pointers have not been written.
std::wstring QvLibrarySoundHost::Get_wszPreference(const std::wstring& wszKey) {
  return QvControllerPreferences::Get_spControllerPreferences()->Get_wszParameter(wszKey);
}

int QvLibrarySoundHost::Get_nMediaEntryBpm(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry ? static_cast<int>(spEntry->m_nBpm) : QV_BPM_DEFAULT;
}

std::wstring QvLibrarySoundHost::Get_wszMediaEntryModifiedDate(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry ? spEntry->Get_wszModifiedDate() : std::wstring();
}

bool QvLibrarySoundHost::WriteRecordedEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  // A null entry and a failed write both give false, and the log line is reached only after a
  // successful write.
  if (!spEntry || !QvUIFileIO::Get_spUIFileIO()->WriteItem(spEntry)) return false;
  // The take's one trace in the log: where it lies now.
  QvSystemLog::Info(L"The take is written: " + QvWidePath(QvStdPath(spEntry->Get_wfsPath())));
  return true;
}

bool QvLibrarySoundHost::Get_bUIAtlasRegion(int eAtlas, boost::shared_ptr<QvGLTexture>* pspAtlas, double* pfXMin,
                                           double* pfYMin) {
  // The range is tested before the cast, so that only indices from 0 to kUITexCount - 1 reach the
  // texture manager.
  if (eAtlas < 0 || eAtlas >= QvGLTextureManager::kUITexCount) return false;
  const boost::shared_ptr<QvGLTexture> spAtlas =
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(static_cast<qvGLTextureUI>(eAtlas));
  // Regions count from 0 and region 1 is read below, so an atlas with a single region, which has
  // only region 0, is turned down.
  if (!spAtlas || spAtlas->Get_nRegions() < 2) return false;
  const boost::shared_ptr<QvGLTexRegion> spFrame = spAtlas->Get_spRegion(1);
  if (pspAtlas) *pspAtlas = spAtlas;
  if (pfXMin) *pfXMin = spFrame->m_fXMin;
  if (pfYMin) *pfYMin = spFrame->m_fYMin;
  return true;
}

bool QvLibrarySoundHost::GenPreview_ResizedIcon(const boost::shared_ptr<QvGLTexture>& spPreview,
                                                const boost::shared_ptr<QvGLTexture>& spIcon) {
  return QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
}

bool QvLibrarySoundHost::Get_bRegionWindow(const boost::shared_ptr<QvRegion>& spRegion, double* pftmin, double* pftmax) {
  // All three pointers are required here, unlike in Get_bUIAtlasRegion, where each output may be
  // left out.
  if (!spRegion || !pftmin || !pftmax) return false;
  *pftmin = spRegion->Get_ftmin();
  *pftmax = spRegion->Get_ftmax();
  return true;
}

void QvLibrarySoundHost::UpdateFloatingBoxes(qvUIUpdate eUpdate) {
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eUpdate, 0);
}

void QvLibrarySoundHost::UpdateFloatingBox(int eBox, qvUIUpdate eUpdate) {
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(eBox, eUpdate);
}

float* QvLibrarySoundHost::Get_pfTimelineSliderOffsets() {
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE) return nullptr;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  // The slider data are looked up by the view's current draw mode, so the returned offsets belong
  // to that mode and should be fetched again after it changes.
  QvSliderData* pSlider = spView ? spView->Get_pSliderData(spView->Get_eGenericDrawMode()) : nullptr;
  return pSlider ? pSlider->m_fOffset : nullptr;
}

void QvLibrarySoundHost::Animate_fTimelineValue(float* pfValue, float fEnd, int nTicks) {
  if (pfValue) QvAnimator::Get_spAnimator()->Animate(QV_FLOATINGBOX_TIMELINE, pfValue, fEnd, nTicks, nullptr, false, {});
}

// The target slide's timeline, at the zoom the view shows it at.
double QvLibrarySoundHost::Get_fPixelsInOneSecond() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // Without a target slide a fixed nonzero scale comes back, so a caller may still divide by it.
  return spSlide ? spSlide->Get_fPixelsInOneSecond() : 89.6;
}

bool QvLibrarySoundHost::Get_bSlidePlaybackRange(double* pfStart, double* pfEnd) {
  const boost::shared_ptr<QvMediaEntry> spPlayable = QvLibrary::Get_spPlayableMediaEntry();
  // The playable entry decides whether a slide is playing at all, but the range itself is read
  // from the target slide.
  if (!spPlayable || spPlayable->Get_eMedia() != QV_MEDIA_SLIDE) return false;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The range mode is a static of QvSlide, one for all slides. With QV_PLAYBACKRANGE_ALL the
  // answer is false, which means that there is no narrower range, not that something failed.
  if (!spSlide || QvSlide::m_ePlaybackRange == QV_PLAYBACKRANGE_ALL) return false;
  spSlide->GetPlaybackRange(*pfStart, *pfEnd);
  return true;
}

int QvLibrarySoundHost::Get_nTargetTimelineGridDivisions() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // 0 stands for no target slide, so a caller has to test it before dividing by the count.
  return spSlide ? QvGenericUtils::Get_nTimelineGridDivisions(spSlide->Get_eSnapResolution()) : 0;
}

bool QvLibrarySoundHost::GenItemMidiEvents(const boost::shared_ptr<QvSlide>& spSlide,
                                           const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack,
                                           std::vector<ZUZA::MidiEvent*>* pvEvents) {
  if (!spSlide || !spItem || !pvEvents) return false;
  // The track is passed twice, once as the enum and once as a plain number. The true below tells
  // that the generation ran, not that it added events.
  spSlide->GenMidiItem(QV_MIDIUSAGE_PLAYBACK, spItem, eTrack, static_cast<unsigned>(eTrack), nullptr, pvEvents,
                       nullptr);
  return true;
}

// The movie export's start, frames, end and cancel, its music, progress texts and badge.
//
// Sections:
// ---- Frames and the controller ----
// ---- Start and music ----
// ---- Frames, ticks and the end ----
// ---- Panel, badge and rendering flag ----
// ---- Progress times and texts ----
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GSITEM_TYPES.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_BARENTRY.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_MIDIRENDER.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

constexpr double kFramesPerSecond = 30.0;

boost::shared_ptr<QvGLTexture> CanvasPreview() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return nullptr;
  QvItem& canvas = *spCanvas;
  // A lesson just opened draws a page's picture when it is first shown: an export draws it now.
  if (!canvas.Get_bGLTexturePreviewDrawn()) canvas.UpdateFBOPreview(true);
  return canvas.Get_spGLTexturePreview();
}

void MarkProgressBoxes() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
}

std::int64_t WallClockMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void RemoveFile(const std::wstring& wszPath, bool& bFailed) {
  if (wszPath.empty()) return;
  std::error_code ec;
  const std::filesystem::path fs = QvPathFromWide(wszPath);
  if (std::filesystem::exists(std::filesystem::symlink_status(fs, ec)) && !std::filesystem::remove(fs, ec))
    bFailed = true;
}

// The texture's picture as a raster image the movie services take.
boost::shared_ptr<QvImageStl> FrameImage(QvGLTexture& texture) {
  const unsigned nNx = texture.Get_nNx(), nNy = texture.Get_nNy();
  const unsigned char* pBytes = texture.Get_pBytes();
  if (!pBytes || nNx == 0 || nNy == 0) return {};
  const unsigned nPerPixel = texture.Get_nBytes() / (nNx * nNy);
  if (nPerPixel < 3) return {};
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, nNx, nNy, 4);
  for (unsigned y = 0; y < nNy; ++y)
    for (unsigned x = 0; x < nNx; ++x) {
      const unsigned char* p = pBytes + (static_cast<std::size_t>(y) * nNx + x) * nPerPixel;
      double rgba[4] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, nPerPixel > 3 ? p[3] / 255.0 : 1.0};
      spImage->Set_cPixel(rgba, x + 1, y + 1);
    }
  return spImage;
}

}  // namespace

// ---- Frames and the controller ----

std::int64_t (*QvControllerMovie::s_pfnNowMicroseconds)() = WallClockMicroseconds;

unsigned QvControllerMovie::Get_nFrameBpm(const QvSlide& slide) {
  return slide.Get_nBpm() == 0 ? 60u : slide.Get_nBpm();
}

unsigned QvControllerMovie::Get_nSlideFrames(QvSlide& slide) {
  const double fSecondsPerBeat = QvSecondsPerBeat(slide.Get_nBpm());
  const double fBeats =
      static_cast<double>(static_cast<float>(slide.Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK))) + slide.Get_fSongBeats();
  const double fFrames = fSecondsPerBeat * fBeats * kFramesPerSecond;
  return fFrames > 0.0 && fFrames < 4.0e9 ? static_cast<unsigned>(fFrames) : 0;
}

boost::shared_ptr<QvControllerMovie> QvControllerMovie::Get_spControllerMovie() {
  static const boost::shared_ptr<QvControllerMovie> s_spController(new QvControllerMovie());
  return s_spController;
}

bool QvControllerMovie::Get_bMovieRenderingPossible() { return static_cast<bool>(QvLibrary::Get_spTargetGeometry()); }

bool QvControllerMovie::Fail(qvMovieExportError eError) {
  m_veErrors.push_back(eError);
  return false;
}

// ---- Start and music ----

bool QvControllerMovie::MovieCreation_Start(const std::wstring& wszPath) {
  m_veErrors.clear();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvMediaEntry> spEntry = spSlide ? spSlide->Get_spAssociatedMediaEntry() : nullptr;
  if (!spEntry || wszPath.empty()) return Fail(QV_MOVIEEXPORTERROR_NO_PLAYABLE_MEDIA_ENTRY);
  // Everything that can refuse the export is asked before anything is saved or selected: a movie
  // into a lesson, and its temporary beside it, stay inside the lesson.
  if (!QvLessonBounds::Get_bMayChange(QvPathFromWide(wszPath)) ||
      !QvLessonBounds::Get_bMayChange(QvPathFromWide(wszPath + L".temp")))
    return Fail(QV_MOVIEEXPORTERROR_CREATING_QT_OBJECT);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return Fail(QV_MOVIEEXPORTERROR_NO_MOVIE_LAYOUT);
  const unsigned nFrames = Get_nSlideFrames(*spSlide);
  if (nFrames == 0) return Fail(QV_MOVIEEXPORTERROR_ZERO_FRAMES);
  QvUIFileIO::Get_spUIFileIO()->SaveBeforePlayback(spEntry, nullptr);
  // The region edited, or the first of the targeted track, is shown selected as in playback.
  if (const boost::shared_ptr<QvRegion> spEdit = QvLibrary::Get_spTargetEdit())
    QvLibrary::SelectAfterCreation(boost::static_pointer_cast<QvItem>(spEdit), true, false);
  else if (const boost::shared_ptr<QvTrack> spTrack = QvLibrary::Get_spTargetTrack())
    if (const boost::shared_ptr<QvRegion> spFirst = spTrack->Get_spRegion(0))
      QvLibrary::SelectAfterCreation(boost::static_pointer_cast<QvItem>(spFirst), true, false);
  Time_RecordStartTime();
  boost::static_pointer_cast<QvItem>(spCanvas)->UpdateFBOPreview(true);

  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  const std::wstring wszTemp = wszPath + L".temp";
  if (!QvMovieEditor::Get_spMovieEditor()->CreateMovie(*spMovie, QvBoostPath(wszTemp), QV_IMAGE_MOVIE)) {
    std::error_code ec;
    std::filesystem::remove(QvPathFromWide(wszTemp), ec);
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The movie \"" + wszPath + L"\" cannot be begun.");
    return Fail(QV_MOVIEEXPORTERROR_CREATING_QT_OBJECT);
  }
  m_wszPath = wszPath;
  m_wszTempPath = wszTemp;
  m_spMovie = spMovie;
  m_spEntry = spEntry;
  m_nFrames = nFrames;
  m_ziFrame = 0;
  m_nProjectedTotal = 0;
  m_fPlayedAtStart = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  m_wszMusicPath.clear();
  RenderSlideMusic(*spSlide);
  m_bRendering = true;
  m_bFinishing = false;
  BadgeProgress(true);
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE);
  return true;
}

bool QvControllerMovie::RenderSlideMusic(QvSlide& slide) {
  m_bMusicOwned = false;
  // The slide's own rendering is brought up to date as playback would have it (it tells once when
  // no synthesizer is installed).
  const bool bPreview = slide.m_bNeedsUpdateMidiPreview ? slide.Write_MidiPreview() && slide.Update_MidiPreviewAudio()
                                                        : slide.Update_MidiPreviewAudio();
  const boost::shared_ptr<QvMidiRenderer> spRenderer = QvMidiRenderer::Get_spMidiRenderer();
  if (!spRenderer) return false;
  // The slide's file carries its tempo within QV_BPM_MIN to QV_BPM_MAX: when the frames are counted
  // at that tempo its rendering is the export's music.
  const unsigned nFrameBpm = Get_nFrameBpm(slide);
  const boost::shared_ptr<QvMediaEntry> spEntry = slide.Get_spAssociatedMediaEntry();
  if (bPreview && spEntry && nFrameBpm == QvClampedBpm(slide.Get_nBpm())) {
    m_wszMusicPath = QvWidePath(QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_WAV)));
    return true;
  }
  // Otherwise (tempo 0 counts a beat a second) the export renders its own, at the frames' tempo,
  // for the frames' length, so that sound and pictures keep together.
  const std::wstring wszMidi = m_wszTempPath + L".mid", wszAudio = m_wszTempPath + L".wav";
  const unsigned nBpm = slide.Get_nBpm();
  slide.Set_nBpm(nFrameBpm);
  const bool bWritten = slide.Update_MidiData(QV_MIDIUSAGE_PLAYBACK, wszMidi.c_str(), false);
  slide.Set_nBpm(nBpm);
  bool bFailed = false;
  std::wstring wszWhy;
  const bool bRendered =
      bWritten && spRenderer->RenderMidiAsAudio(QvBoostPath(wszMidi), QvBoostPath(wszAudio),
                                                static_cast<double>(m_nFrames) / kFramesPerSecond, &wszWhy);
  RemoveFile(wszMidi, bFailed);
  if (bWritten && !bRendered)
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The slide's MIDI could not be rendered as audio: " +
                                                          wszWhy);
  if (!bRendered) return false;
  m_wszMusicPath = wszAudio;
  m_bMusicOwned = true;
  return true;
}

// ---- Frames, ticks and the end ----

bool QvControllerMovie::MovieCreation_AddFrame() {
  if (!m_spMovie) return false;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return Fail(QV_MOVIEEXPORTERROR_NO_MOVIE_LAYOUT);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = m_ziFrame * (1.0 / m_nFrames);
  // The movies of the page show the frame of this time before the page is drawn, and the chord or
  // notes playing here are shown as during playback.
  spCanvas->UdpateMovieImages();
  QvBarEntry::UpdatePlayingNotesOnInstrument(true);
  boost::static_pointer_cast<QvItem>(spCanvas)->UpdateFBOPreview(true);
  const boost::shared_ptr<QvGLTexture> spPreview = CanvasPreview();
  if (!spPreview) return Fail(QV_MOVIEEXPORTERROR_NO_TEX_PREVIEW);
  const boost::shared_ptr<QvImageStl> spImage = FrameImage(*spPreview);
  if (!spImage || !QvMovieEditor::Get_spMovieEditor()->QTKit_Edit_AddImage(
                      *m_spMovie, true, spImage, static_cast<double>(m_nFrameUnits) / m_nTimeScale, true))
    return Fail(QV_MOVIEEXPORTERROR_ADDING_IMAGE);
  Time_UpdateProjectedTime();
  return true;
}

bool QvControllerMovie::Get_bPostAnimateRedraw() {
  if (m_bRendering) {
    // A frame that cannot be added ends the export: the rest could only be as broken, and the
    // sound would part from the pictures.
    if (!MovieCreation_AddFrame()) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
          L"The movie \"" + m_wszPath + L"\" could not be written: frame " + std::to_wstring(m_ziFrame + 1) + L" of " +
          std::to_wstring(m_nFrames) + L" could not be added.");
      // Without a canvas the end does nothing: the export is let go here, or it would fail on
      // every tick.
      if (!MovieCreation_End(true) && Get_bActive()) EndExport();
      return true;
    }
    if (m_ziFrame + 1 >= m_nFrames) {
      m_bRendering = false;
      m_bFinishing = true;
    } else {
      ++m_ziFrame;
    }
    MarkProgressBoxes();
    BadgeProgress(true);
    return true;
  }
  if (m_bFinishing) {
    if (!MovieCreation_End(false) && Get_bActive()) EndExport();
    MarkProgressBoxes();
    m_bFinishing = false;
    return true;
  }
  return false;
}

bool QvControllerMovie::MovieCreation_End(bool bCancel) {
  if (!QvLibrary::Get_spTargetSlideCanvas()) return Fail(QV_MOVIEEXPORTERROR_NO_MOVIE_LAYOUT);
  bool bFinished = bCancel;
  if (!bCancel) {
    bFinished = AddMovieSounds();
    if (!bFinished) Fail(QV_MOVIEEXPORTERROR_ADDING_MOVING_AUDIO_TRACK);
  }
  if (!bCancel && bFinished) {
    // The services write the whole movie into the destination (or say why they could not); the
    // temporary file then goes either way.
    bFinished = m_spMovie && QvMovieEditor::Get_spMovieEditor()->QTKit_End(*m_spMovie, QvBoostPath(m_wszPath));
    if (!bFinished) Fail(QV_MOVIEEXPORTERROR_SAVING_MOVIE_FILE);
  }
  EndExport();
  if (bFinished && !bCancel) {
    QvOSDependent::Get_spOSDependent()->OSApp_PlaySystemSound(L"tada");
    QvOSDependent::Get_spOSDependent()->OSApp_OpenExternalFile(m_wszPath, L"QuickTime Player");
  }
  return bFinished;
}

bool QvControllerMovie::AddMovieSounds() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!m_spMovie || !spCanvas) return false;
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  // The slide's music first, from time 0; the movies' sound is mixed with it.
  if (!m_wszMusicPath.empty() && !spEditor->QTKit_AddAudio(*m_spMovie, QvBoostPath(m_wszMusicPath))) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The slide's music cannot be added to the movie.");
    return false;
  }
  std::vector<boost::shared_ptr<QvImageStl>> vspImages;
  spCanvas->Get_fMovieImages(vspImages);
  for (const boost::shared_ptr<QvImageStl>& spImage : vspImages) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spImage ? spImage->Get_spAssociatedMediaEntry() : nullptr;
    if (!spEntry) continue;
    // A silent clip has no sound to give: the movie goes out without it rather than not at all.
    const boost::shared_ptr<QvMovie> spShown = boost::dynamic_pointer_cast<QvMovie>(spImage);
    if (spShown && spShown->Get_spPlatformMovie() &&
        !spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spShown, QV_MEDIA_AUDIO))
      continue;
    if (!spEditor->QTKit_AddAudio(*m_spMovie, spEntry->Get_wfsPath())) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
          L"The sound of \"" + QvWidePath(QvStdPath(spEntry->Get_wfsPath())) + L"\" cannot be added to the movie.");
      return false;
    }
  }
  return true;
}

void QvControllerMovie::EndExport() {
  bool bFailed = false;
  RemoveFile(m_wszTempPath, bFailed);
  if (m_bMusicOwned) RemoveFile(m_wszMusicPath, bFailed);
  m_bMusicOwned = false;
  if (bFailed) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error deleting temp file");
    m_veErrors.push_back(QV_MOVIEEXPORTERROR_DELETING_TEMP_FILE);
  }
  Set_bRendering(false);
  m_bFinishing = false;
  QvSoundIO::Get_spSoundIO()->m_fPlayed = m_fPlayedAtStart;
  m_spMovie.reset();
  m_spEntry.reset();
  m_wszTempPath.clear();
  m_wszMusicPath.clear();
  BadgeProgress(false);
  MovieCreation_HidePanel();
}

// ---- Panel, badge and rendering flag ----

bool QvControllerMovie::MovieCreation_HidePanel() {
  QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE);
  // A parameter targeted by the panel's text entry is let go with the entry.
  const boost::shared_ptr<QvItem> spParameter =
      QvLibrary::Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_PARAMETER, false);
  if (spParameter) spParameter->Set_bTarget(false);
  QvOSPanels::OSTextField_HideUponClose(QV_FLOATINGBOX_EXPORT_MOVIE);
  MarkProgressBoxes();
  return true;
}

void QvControllerMovie::Set_bRendering(bool bRendering) {
  const std::lock_guard<std::mutex> lock(m_kRenderingLock);
  ++QvItem::m_nMutexCount;
  m_bRendering = bRendering;
}

void QvControllerMovie::Reset() {
  Set_bRendering(false);
  m_bFinishing = false;
  m_nFrames = 0;
  m_ziFrame = 0;
  m_fPlayedAtStart = 0.0;
}

double QvControllerMovie::Get_fPlayedRendered() const { return m_nFrames ? m_ziFrame * (1.0 / m_nFrames) : 0.0; }

std::wstring QvControllerMovie::Get_wszProgressBadge() const {
  return std::to_wstring(static_cast<int>(Get_fPlayedRendered() * 100.0)) + L"%";
}

void QvControllerMovie::BadgeProgress(bool bShow) {
  QvOSDependent::Get_spOSDependent()->OSApp_SetAppIconBadge(Get_wszProgressBadge(), bShow);
}

// ---- Progress times and texts ----

void QvControllerMovie::Time_RecordStartTime() { m_nStartTime = m_nCurrentTime = s_pfnNowMicroseconds(); }

std::int64_t QvControllerMovie::Time_UpdateProjectedTime() {
  m_nCurrentTime = s_pfnNowMicroseconds();
  const std::int64_t nElapsedMs = (m_nCurrentTime - m_nStartTime) / 1000;
  const double p = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  const double fEstimateMs = p != 0.0 ? static_cast<double>(nElapsedMs) / p : 0.0;
  m_nProjectedTotal = static_cast<std::int64_t>(fEstimateMs / 1000.0) * 1000000;
  return m_nProjectedTotal;
}

std::wstring QvControllerMovie::Get_wszClockText(std::int64_t n) {
  if (n < 0) n = 0;
  // Two digits each at least: a day's export reads "25:00:00".
  const auto Two = [](std::int64_t v) {
    return QvGenericUtilsParser::Get_wszNumberedName(L"", static_cast<unsigned>(v), true);
  };
  return Two(n / 3600000000LL) + L":" + Two((n / 60000000LL) % 60) + L":" + Two((n / 1000000LL) % 60);
}

void QvControllerMovie::Time_Get_wszTimeText(bool bPrefix, std::wstring& wszFrame, std::wstring& wszElapsed,
                                             std::wstring& wszProjected) const {
  if (!Get_bActive()) {
    wszFrame = L"Frame: - / -";
    wszElapsed = L"Elapsed: - -";
    wszProjected = L"Projected: - -";
    return;
  }
  if (bPrefix) {
    wszFrame = L"Frame: ";
    wszElapsed = L"Elapsed: ";
    wszProjected = L"Projected: ";
  }
  wszFrame += std::to_wstring(m_ziFrame + 1) + L" / " + std::to_wstring(m_nFrames);
  wszElapsed += Get_wszClockText(m_nCurrentTime - m_nStartTime);
  wszProjected += Get_wszClockText(m_nProjectedTotal);
}

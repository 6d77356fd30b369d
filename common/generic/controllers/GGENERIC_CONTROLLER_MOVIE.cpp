// The movie export's start, frames, end and cancel.
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_IO.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

constexpr double kFramesPerSecond = 30.0;

boost::shared_ptr<QvGLTexture> CanvasPreview() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  return spCanvas ? boost::static_pointer_cast<QvItem>(spCanvas)->Get_spGLTexturePreview() : nullptr;
}

// The frames of a slide: its count-off and song, at its tempo (a beat a second at tempo 0).
unsigned Get_nSlideFrames(QvSlide& slide) {
  const double fBeats = slide.Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + slide.Get_fSongBeats();
  const double fSecondsPerBeat = slide.Get_nBpm() == 0 ? 1.0 : 60.0 / slide.Get_nBpm();
  const double fFrames = fBeats * fSecondsPerBeat * kFramesPerSecond;
  return fFrames > 0.0 && fFrames < 4.0e9 ? static_cast<unsigned>(fFrames) : 0;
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

boost::shared_ptr<QvControllerMovie> QvControllerMovie::Get_spControllerMovie() {
  static const boost::shared_ptr<QvControllerMovie> s_spController(new QvControllerMovie());
  return s_spController;
}

bool QvControllerMovie::Get_bMovieRenderingPossible() { return static_cast<bool>(QvLibrary::Get_spTargetGeometry()); }

bool QvControllerMovie::Fail(qvMovieExportError eError) {
  m_veErrors.push_back(eError);
  return false;
}

bool QvControllerMovie::MovieCreation_Start(const std::wstring& wszPath) {
  m_veErrors.clear();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvMediaEntry> spEntry = spSlide ? spSlide->Get_spAssociatedMediaEntry() : nullptr;
  if (!spEntry || wszPath.empty()) return Fail(QV_MOVIEEXPORTERROR_NO_PLAYABLE_MEDIA_ENTRY);
  QvUIFileIO::Get_spUIFileIO()->SaveBeforePlayback(spEntry, nullptr);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return Fail(QV_MOVIEEXPORTERROR_NO_MOVIE_LAYOUT);
  const unsigned nFrames = Get_nSlideFrames(*spSlide);
  if (nFrames == 0) return Fail(QV_MOVIEEXPORTERROR_ZERO_FRAMES);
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
  m_fPlayedAtStart = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  m_bRendering = true;
  m_bFinishing = false;
  return true;
}

bool QvControllerMovie::MovieCreation_AddFrame() {
  if (!m_spMovie) return false;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return Fail(QV_MOVIEEXPORTERROR_NO_MOVIE_LAYOUT);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = m_nFrames ? static_cast<double>(m_ziFrame) / m_nFrames : 0.0;
  // The movies of the page show the frame of this time before the page is drawn.
  spCanvas->UdpateMovieImages();
  boost::static_pointer_cast<QvItem>(spCanvas)->UpdateFBOPreview(true);
  const boost::shared_ptr<QvGLTexture> spPreview = CanvasPreview();
  if (!spPreview) return Fail(QV_MOVIEEXPORTERROR_NO_TEX_PREVIEW);
  const boost::shared_ptr<QvImageStl> spImage = FrameImage(*spPreview);
  if (!spImage ||
      !QvMovieEditor::Get_spMovieEditor()->QTKit_Edit_AddImage(*m_spMovie, true, spImage,
                                                               static_cast<double>(m_nFrameUnits) / m_nTimeScale, true))
    return Fail(QV_MOVIEEXPORTERROR_ADDING_IMAGE);
  return true;
}

bool QvControllerMovie::Get_bPostAnimateRedraw() {
  if (m_bRendering) {
    // A frame that cannot be added ends the export: the rest could only be as broken.
    if (!MovieCreation_AddFrame()) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The movie \"" + m_wszPath + L"\" could not be written.");
      MovieCreation_End(true);
      return true;
    }
    if (++m_ziFrame >= m_nFrames) {
      m_bRendering = false;
      m_bFinishing = true;
    }
    return true;
  }
  if (m_bFinishing) {
    MovieCreation_End(false);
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
  std::vector<boost::shared_ptr<QvImageStl>> vspImages;
  spCanvas->Get_fMovieImages(vspImages);
  for (const boost::shared_ptr<QvImageStl>& spImage : vspImages) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spImage ? spImage->Get_spAssociatedMediaEntry() : nullptr;
    if (!spEntry) continue;
    // A silent clip has no sound to give: the movie goes out without it rather than not at all.
    const boost::shared_ptr<QvMovie> spShown = boost::dynamic_pointer_cast<QvMovie>(spImage);
    if (spShown && spShown->Get_spPlatformMovie() && !spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spShown, QV_MEDIA_AUDIO))
      continue;
    if (!spEditor->QTKit_AddAudio(*m_spMovie, spEntry->Get_wfsPath())) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The sound of \"" + QvWidePath(QvStdPath(spEntry->Get_wfsPath())) +
                                                            L"\" cannot be added to the movie.");
      return false;
    }
  }
  return true;
}

void QvControllerMovie::EndExport() {
  std::error_code ec;
  if (!m_wszTempPath.empty()) {
    const std::filesystem::path fsTemp = QvPathFromWide(m_wszTempPath);
    if (std::filesystem::exists(std::filesystem::symlink_status(fsTemp, ec)) && !std::filesystem::remove(fsTemp, ec)) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error deleting temp file");
      m_veErrors.push_back(QV_MOVIEEXPORTERROR_DELETING_TEMP_FILE);
    }
  }
  m_bRendering = false;
  m_bFinishing = false;
  QvSoundIO::Get_spSoundIO()->m_fPlayed = m_fPlayedAtStart;
  m_spMovie.reset();
  m_spEntry.reset();
  m_wszTempPath.clear();
}

std::wstring QvControllerMovie::Get_wszProgressBadge() const {
  if (!m_bRendering || m_nFrames == 0) return {};
  return std::to_wstring(m_ziFrame * 100 / m_nFrames) + L"%";
}

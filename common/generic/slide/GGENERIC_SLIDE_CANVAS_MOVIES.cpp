// The page's movie cells at the played time: each movie shown by a cell takes, into its raster and
// texture, the frame of its own time at the sound's played position, so that a movie export of the
// page shows the movies playing. Main thread only (the texture is uploaded here). Also the pictures
// of the page and its cells loaded before a vector drawing of them.
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"

#include <algorithm>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_IO.h"

unsigned QvSlideCanvas::UdpateMovieImages() {
  std::vector<boost::shared_ptr<QvImageStl>> vspImages;
  Get_fMovieImages(vspImages);
  if (vspImages.empty()) return 0;
  // The slide's media tracks take their place in its playback first (what its bar entries do
  // after a rebuild): each plays from the song's start, after the count-off.
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide()) {
    const double fCountoff = spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
    spSlide->Update_AudioMidiMovie_PlayedMinMax(fCountoff, fCountoff + spSlide->Get_fSongBeats());
  }
  const double fPlayed = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  unsigned nExtracted = 0;
  for (const boost::shared_ptr<QvImageStl>& spImage : vspImages) {
    const boost::shared_ptr<QvMovie> spMovie = boost::dynamic_pointer_cast<QvMovie>(spImage);
    if (!spMovie) continue;
    // Before its start a movie shows its first frame, after its end its last.
    const double fLocal = std::clamp(spMovie->Get_fPlayed_Local(fPlayed), 0.0, 1.0);
    if (spEditor->QTKit_ExtractFrame(*spMovie, fLocal)) ++nExtracted;
  }
  return nExtracted;
}

void QvSlideCanvas::Load_DrawnMedia() {
  QvSlideAppearance::Load_DrawnMedia();
  for (const boost::shared_ptr<QvItem>& spCell : m_vspSlideCells)
    if (spCell) spCell->Load_DrawnMedia();
}

// Movie editing of a track: the installed movie services, the editing guard, the temporary movies,
// the blank frames that fill the gaps between regions (one cached image per pixel size) and the
// rebuild of the editing movie from the regions.
#include "generic/document/GGENERIC_TRACK_MOVIE.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"

namespace {

// Gaps shorter than this (seconds) are rounding, not silence.
constexpr float kMinGapSeconds = 0.001f;
// Blank frames are never smaller than this on either side.
constexpr unsigned kMinBlankPixels = 32;
// Gap frames are opaque black: the "jpeg" frames carry no alpha, so black is what a gap shows.
constexpr double kBlankColor[4] = {0.0, 0.0, 0.0, 1.0};

// The function-local static is built on first use, so the default services exist before anyone
// asks. It is returned by reference so that the setter can replace the pointer in place.
boost::shared_ptr<QvMovieEditor>& InstalledMovieEditor() {
  static boost::shared_ptr<QvMovieEditor> s_spEditor = boost::make_shared<QvMovieEditor>();
  return s_spEditor;
}

// Blank frames by "%ix%i" pixel size, shared by every track for the rest of the run.
std::map<std::wstring, boost::shared_ptr<QvImageStl>> s_mapImages_BLANK;

// The movie's length in beats of the track's slide (QV_BPM_DEFAULT without one).
void UpdateBeatDuration(QvMovie& movie, const boost::shared_ptr<QvSlide>& spSlide) {
  // The length is asked of the services once and used twice. A length of zero leaves the cached
  // seconds alone but still gives zero beats. At 0.5 seconds per beat, a 6-second movie gets a
  // beat duration of 12.
  const double fSeconds = QvMovieEditor::Get_spMovieEditor()->Get_fDurationSeconds(movie);
  if (fSeconds > 0.0) movie.Set_fDurationSeconds(fSeconds);
  const unsigned nBpm = spSlide ? spSlide->Get_nBpm() : QV_BPM_DEFAULT;
  movie.Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 0.0, false);
  movie.Set_fBeat(QV_ITEMBEAT_TIME, 0.0, false);
  movie.Set_fBeat(QV_ITEMBEAT_DURATION, fSeconds / QvSecondsPerBeat(nBpm), false);
}

}  // namespace

// ---- Movie services -----------------------------------------------------------------------------

double QvMovieEditor::Get_fDurationSeconds(QvMovie& movie) { return movie.Get_fDurationSeconds(); }

// For a movie of 8 seconds, fractions 0.25 to 0.75 give a start of 2 and a duration of 4; the
// reversed pair 0.75 to 0.25 gives a start of 6 and a duration of 0. A negative length counts as
// zero.
QvQTTimeRange QvMovieEditor::Get_kTimeRange(QvMovie& movie, double ftmin, double ftmax) {
  const double fLength = std::max(0.0, Get_fDurationSeconds(movie));
  const double fMin = std::clamp(ftmin, 0.0, 1.0), fMax = std::clamp(ftmax, 0.0, 1.0);
  QvQTTimeRange range;
  range.fStart = fMin * fLength;
  range.fDuration = std::max(0.0, fMax - fMin) * fLength;
  return range;
}

bool QvMovieEditor::QTKit_End(QvMovie& movie, const boost::filesystem::path& wfsPath) {
  if (wfsPath.empty() || !movie.Get_spPlatformMovie()) return false;
  if (WriteMovieFile(movie, wfsPath)) return true;
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error saving movie: " + QvWidePath(QvStdPath(wfsPath)));
  return false;
}

// A missing associated slide, or one that is not a QvSlide, casts to empty, and the default tempo
// then applies.
void QvMovieEditor::Update_fBeat_Duration(QvMovie& movie) {
  UpdateBeatDuration(movie, boost::dynamic_pointer_cast<QvSlide>(movie.Get_spAssociatedSlide()));
}

boost::shared_ptr<QvMovieEditor> QvMovieEditor::Get_spMovieEditor() { return InstalledMovieEditor(); }

// Callers that already hold the previous services keep them alive through their own pointer; only
// later lookups see the new ones.
void QvMovieEditor::Set_spMovieEditor(const boost::shared_ptr<QvMovieEditor>& spEditor) {
  InstalledMovieEditor() = spEditor ? spEditor : boost::make_shared<QvMovieEditor>();
}

// The guard shares ownership, so the movie cannot go away before editing is closed on it.
QvEditableMovie::QvEditableMovie(boost::shared_ptr<QvMovie> spMovie) : m_spMovie(std::move(spMovie)) {
  if (m_spMovie) QvMovieEditor::Get_spMovieEditor()->QTKit_Edit_Set_bEditable(*m_spMovie, true);
}

// The services are looked up again here, so the close goes to whichever are installed at that
// moment.
QvEditableMovie::~QvEditableMovie() {
  if (m_spMovie) QvMovieEditor::Get_spMovieEditor()->QTKit_Edit_Set_bEditable(*m_spMovie, false);
}

// ---- Temporary movies ---------------------------------------------------------------------------

boost::shared_ptr<QvMovie> QvTrack::Get_spTempMovie(qvTempMovie eKind) {
  // The bounds test must come first, because indexing the array checks nothing itself.
  if (eKind < 0 || eKind >= QV_TEMPMOVIE_COUNT) return {};
  return m_aspTempMovies[eKind];
}

bool QvTrack::Edit_CreateTempMovie(qvTempMovie eKind) {
  if (eKind < 0 || eKind >= QV_TEMPMOVIE_COUNT) return false;
  if (m_aspTempMovies[eKind]) return true;
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  if (eKind == QV_TEMPMOVIE_SRC_MEDIA) {
    const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
    // Leaving before the slot is filled lets a later call try again once the track has an entry.
    if (!spEntry) return false;
    const boost::filesystem::path wfsPath = spEntry->Get_wfsPath();
    const boost::shared_ptr<QvMovie> spMovie = Make<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    m_aspTempMovies[eKind] = spMovie;
    // An unreadable file leaves the movie in its slot; the natural-size copy then fails.
    if (!spEditor->ReadImage(*spMovie, wfsPath, QvImageStl::kImageMovie, 0.5)) return false;
    spMovie->Set_wfsPath(wfsPath);
    UpdateBeatDuration(*spMovie, Get_spParentSlide());
    // Cleared last, so that setting the path and durations above does not leave the new movie
    // marked as modified.
    spMovie->Set_bModified(false);
    return true;
  }
  const boost::shared_ptr<QvMovie> spMovie = Make<QvMovie>(QV_WORKMOVIE_EDITING);
  m_aspTempMovies[eKind] = spMovie;
  if (!spEditor->CreateMovie(*spMovie, boost::filesystem::path(), QvImageStl::kImageMovie)) return false;
  UpdateBeatDuration(*spMovie, Get_spParentSlide());
  spMovie->Set_bModified(false);
  return true;
}

// ---- Gap edits ----------------------------------------------------------------------------------

bool QvTrack::Edit_InsertBlank(qvMovieBlank eKind, double fStart, double fDuration, boost::shared_ptr<QvMovie> spMovie) {
  if (!spMovie) return false;
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  QvQTTimeRange range;
  range.fStart = fStart;
  range.fDuration = fDuration;
  switch (eKind) {
    case QV_MOVIEBLANK_INSERT_EMPTY:
      spEditor->QTKit_Edit_InsertEmptySegmentAt(*spMovie, range);
      return true;
    case QV_MOVIEBLANK_DELETE_SEGMENT:
      spEditor->QTKit_Edit_DeleteSegment(*spMovie, range);
      return true;
    case QV_MOVIEBLANK_APPEND_IMAGE:
      break;
    default:
      return true;
  }
  // Each side is raised on its own: a 1920 by 20 movie gets a 1920 by 32 blank, and one without a
  // size yet gets 32 by 32.
  const unsigned nNx = std::max(spMovie->Get_nNx(), kMinBlankPixels);
  const unsigned nNy = std::max(spMovie->Get_nNy(), kMinBlankPixels);
  wchar_t wszKey[32];
  std::swprintf(wszKey, sizeof wszKey / sizeof *wszKey, L"%ux%u", nNx, nNy);
  // Indexing the map adds an empty entry for a new size, and the reference lets the finished image
  // be stored straight into it. A failed Init erases that entry. Since the cached image is shared
  // between tracks, it must not be altered once stored.
  boost::shared_ptr<QvImageStl>& spBlank = s_mapImages_BLANK[wszKey];
  if (!spBlank) {
    const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(static_cast<qvImage>(QvImageStl::kImageBitmap));
    if (!spImage->Init(static_cast<qvImage>(QvImageStl::kImageBitmap), nNx, nNy, 4)) {
      s_mapImages_BLANK.erase(wszKey);
      return false;
    }
    double rgba[4];
    std::copy(kBlankColor, kBlankColor + 4, rgba);
    // Pixel coordinates count from 1, so both loops include the upper bound.
    for (unsigned x = 1; x <= nNx; ++x)
      for (unsigned y = 1; y <= nNy; ++y) spImage->Set_cPixel(rgba, x, y);
    spBlank = spImage;
  }
  // The blank goes at the end of the movie: the rebuild appends in time order.
  return spEditor->QTKit_Edit_AddImage(*spMovie, false, spBlank, fDuration, true);
}

// ---- Rebuild and playback -----------------------------------------------------------------------

bool QvTrack::Update_EditedMovie() {
  if (!Get_bMediaUsesTempMovie()) return true;
  // Noted before the loop fills the slots: a movie made in this call is still empty and must be
  // built even when no change flag is raised.
  const bool bEditingExisted = static_cast<bool>(m_aspTempMovies[QV_TEMPMOVIE_EDITING]);
  for (const qvTempMovie eKind : {QV_TEMPMOVIE_SRC_MEDIA, QV_TEMPMOVIE_EDITING}) {
    if (!m_aspTempMovies[eKind]) Edit_CreateTempMovie(eKind);
    if (!m_aspTempMovies[eKind]) return false;
  }
  if (bEditingExisted && !Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO) && !Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_TIMING))
    return true;

  const boost::shared_ptr<QvMovie> spSource = m_aspTempMovies[QV_TEMPMOVIE_SRC_MEDIA];
  const boost::shared_ptr<QvMovie> spEditing = m_aspTempMovies[QV_TEMPMOVIE_EDITING];
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  // Opened only after the unchanged case has returned, because closing also stops and rewinds the
  // movie. From here on every return, failures included, closes it.
  const QvEditableMovie guard(spEditing);
  if (spEditor->QTKit_Edit_Get_nTracks(*spEditing) != 0) spEditor->QTKit_Edit_RemoveAllTrack(*spEditing);
  // The size must be set before the regions are walked, since blank frames take theirs from the
  // editing movie.
  if (!spEditor->Copy_NaturalSize(*spEditing, *spSource)) return false;
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  if (!spSlide) return false;
  const double fSecondsPerBeat = QvSecondsPerBeat(spSlide->Get_nBpm());

  // fCursor is the end, in seconds, of what has been laid so far. At 0.5 seconds per beat, a
  // region over beats 0 to 4 moves it to 2.0; a next region at beat 6 starts at 3.0, so a blank of
  // 1.0 second comes first. Blanks go to the movie's end, so the regions must be listed in time
  // order.
  double fCursor = 0.0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspRegions) {
    const boost::shared_ptr<QvRegion> spRegion = boost::dynamic_pointer_cast<QvRegion>(spItem);
    if (!spRegion) continue;
    // What is cut from the source comes from the region's fractions, while its place and the
    // cursor come from its beats.
    const QvQTTimeRange range = spEditor->Get_kTimeRange(*spSource, spRegion->Get_ftmin(), spRegion->Get_ftmax());
    const double fStart = spRegion->Get_fBeat(QV_ITEMBEAT_TIME) * fSecondsPerBeat;
    const double fLength = spRegion->Get_fBeat(QV_ITEMBEAT_DURATION) * fSecondsPerBeat;
    // Only a real gap gets a blank; a region overlapping the one before needs none.
    const double fGap = fStart - fCursor;
    if (fGap > static_cast<double>(kMinGapSeconds)) Edit_InsertBlank(QV_MOVIEBLANK_APPEND_IMAGE, fCursor, fGap, spEditing);
    spEditor->QTKit_Edit_InsertSegmentOfMovie(*spEditing, *spSource, range, fStart);
    // The maximum keeps a region lying inside an earlier one from pulling the cursor back: after
    // spans 0 to 5 and 1 to 2 it stays at 5, so a region starting at 5 gets no blank.
    fCursor = std::max(fCursor, fStart + fLength);
  }
  spEditor->QTKit_Set_bMuted(*spEditing, m_bMuted);
  // The flags are cleared only after a full rebuild; a failure above leaves them raised for the
  // next call.
  Reset_bChanged();
  return true;
}

// Nothing is rebuilt here, so call Update_EditedMovie first when the regions may have changed.
boost::shared_ptr<QvMovie> QvTrack::Get_spPlaybackMovie() {
  if (m_aspTempMovies[QV_TEMPMOVIE_EDITING]) return m_aspTempMovies[QV_TEMPMOVIE_EDITING];
  return Get_spMediaEntry_Movie();
}

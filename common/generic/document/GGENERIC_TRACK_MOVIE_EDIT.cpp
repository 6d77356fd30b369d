// The movie services' operations built on their primitives: removing every track, the selection
// as time values, ranges from time values, and a timeline track's media added to a movie.
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <initializer_list>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"

namespace {

// Seconds as a time value of the services' scale.
std::int64_t TimeValue(double fSeconds) {
  const double fUnits = std::round(fSeconds * QvMovieEditor::m_nTimeScale);
  return std::isfinite(fUnits) && std::fabs(fUnits) < 9.0e18 ? static_cast<std::int64_t>(fUnits) : 0;
}

// Part 0 the start, 1 the end, 2 the duration of the selection.
bool SelectionPart(QvMovieEditor& editor, QvMovie& movie, int iPart, std::int64_t* pnValue, std::int32_t* pnScale) {
  QvQTTimeRange range;
  if (!pnValue || !pnScale || !editor.QTKit_Edit_Get_nSelection(movie, &range)) return false;
  const double afParts[] = {range.fStart, range.fStart + range.fDuration, range.fDuration};
  *pnValue = TimeValue(afParts[iPart]);
  *pnScale = QvMovieEditor::m_nTimeScale;
  return true;
}

// The media kinds a timeline track of the kind gives, in the order they are added.
std::vector<qvMedia> TrackKinds(qvMedia eMedia) {
  switch (eMedia) {
    case QV_MEDIA_AUDIO: return {QV_MEDIA_AUDIO};
    case QV_MEDIA_MIDI: return {QV_MEDIA_MIDI};
    case QV_MEDIA_MOVIE: return {QV_MEDIA_MOVIE, QV_MEDIA_AUDIO};
    default: return {};
  }
}

}  // namespace

void QvMovieEditor::QTKit_Edit_RemoveAllTrack(QvMovie& movie) {
  // Each pass must take a track away; a count that stays is not looped on.
  for (unsigned nTracks = QTKit_Edit_Get_nTracks(movie); nTracks != 0;) {
    QTKit_Edit_RemoveTrack(movie, 0);
    const unsigned nLeft = QTKit_Edit_Get_nTracks(movie);
    if (nLeft >= nTracks) break;
    nTracks = nLeft;
  }
}

bool QvMovieEditor::QTKit_Edit_Get_nSelectionStart(QvMovie& movie, std::int64_t* pnValue, std::int32_t* pnScale) {
  return SelectionPart(*this, movie, 0, pnValue, pnScale);
}

bool QvMovieEditor::QTKit_Edit_Get_nSelectionEnd(QvMovie& movie, std::int64_t* pnValue, std::int32_t* pnScale) {
  return SelectionPart(*this, movie, 1, pnValue, pnScale);
}

bool QvMovieEditor::QTKit_Edit_Get_nSelectionDuration(QvMovie& movie, std::int64_t* pnValue, std::int32_t* pnScale) {
  return SelectionPart(*this, movie, 2, pnValue, pnScale);
}

bool QvMovieEditor::MakeRange(std::int64_t nStart, std::int64_t nEnd, std::int32_t nScale, QvQTTimeRange* pRange) {
  if (!pRange || nScale <= 0) return false;
  pRange->fStart = static_cast<double>(nStart) / nScale;
  // The difference of two 64-bit values can overflow; taken in doubles it cannot.
  pRange->fDuration = (static_cast<double>(nEnd) - static_cast<double>(nStart)) / nScale;
  return true;
}

bool QvMovieEditor::QTKit_AddMedia(QvMovie& movie, const boost::shared_ptr<QvTrack>& spTrack) {
  if (!movie.Get_spPlatformMovie() || !spTrack) return false;
  const std::vector<qvMedia> veKinds = TrackKinds(spTrack->Get_eMedia());
  if (veKinds.empty()) return true;
  boost::shared_ptr<QvMovie> spSource = spTrack->Get_spTempMovie(QV_TEMPMOVIE_SRC_MEDIA);
  if (!spSource || !spSource->Get_spPlatformMovie()) {
    // The track has no source movie yet: its file is opened for the purpose, the track left as it is.
    const boost::shared_ptr<QvMediaEntry> spEntry = spTrack->Get_spImageMediaEntry();
    if (!spEntry) return false;
    // A new movie item becomes the current one of its kind: the user's targets are put back after it.
    std::vector<QvId> vidTargets(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets));
    spSource = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    std::copy(vidTargets.begin(), vidTargets.end(), std::begin(QvItem::m_systemInfo.m_idTargets));
    if (!ReadImage(*spSource, spEntry->Get_wfsPath(), QvImageStl::kImageMovie, 0.5) || !spSource->Get_spPlatformMovie())
      return false;
  }
  QvQTTimeRange whole;
  whole.fDuration = Get_fDurationSeconds(*spSource);
  const unsigned nTracks = QTKit_Edit_Get_nTracks(*spSource);
  for (const qvMedia eKind : veKinds)
    for (unsigned zi = 0; zi < nTracks; ++zi) {
      QvMovieTrack track{eKind, 0.0};
      if (!Get_qtTrack(*spSource, zi, &track) || track.eMedia != eKind) continue;
      QTKit_Edit_InsertSegmentOfTrack(movie, *spSource, zi, whole, 0.0);
      break;
    }
  return true;
}

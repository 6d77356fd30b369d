// What a slide plays: its layout in beats, the played range as fractions of the played length
// (count-off included), the auto-audio track cut into ten-second regions that cover the song, the
// beat lengths of its media tracks, and the edited movie spliced from its tracks' movies and the
// movie of its MIDI preview.
//
// Sections:
// ---- Layout in beats ----
// ---- Play range ----
// ---- Where a slide was left ----
// ---- Media tracks ----
// ---- Auto-audio regions ----
// ---- Temporary movies ----
// ---- The edited movie ----
// ---- Target-slide movie settings ----
// ---- Canvas-held movie settings ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"

// Lays the slide's sections and tracks out in beats, and turns that layout into played fractions,
// slider places and a spliced movie. The ranges and the section map divide by the duration
// Update_fBeatBox leaves in m_fBeat, so the layout has to be current before they are asked for.
// The played position is one value held by QvSoundIO for all slides, so each slide keeps its own
// place in beats while another is entered. Update_EditedMovie drives the media side: change flags
// raised on regions and slide decide what it rebuilds, and it clears them at its end.
int QvSlide::m_ePlaybackRange = 0;
// Static, so one pair serves all slides: it holds what the last Set_fPlayBackMinMax worked out,
// and 0 to 1 means everything is played.
float QvSlide::m_fPlaybackTMin = 0.0f;
float QvSlide::m_fPlaybackTMax = 1.0f;

namespace {

// The length of one auto-audio region; a region's ftmax is a fraction of it.
constexpr double kAutoAudioSeconds = 10.0;

// The tempo time is converted at: damaged slides say 0 or 1000.
double Get_fClampedBpm(unsigned nBpm) { return QvClampedBpm(static_cast<double>(nBpm)); }

}  // namespace

// ---- Layout in beats ----------------------------------------------------------------------------------

void QvSlide::Update_fBeatBox(double* pfCursor) {
  // Without a cursor there is no start beat, and the old layout stays as it was.
  if (!pfCursor) return;
  const double fStart = *pfCursor;
  double fCursor = fStart;
  // The song's changes are bars of the meter the slide plays.
  const double fBar = Get_fBeatsPerBar(this);
  // Sections play one after another: they share one cursor, so each starts on the beat where the
  // one before it ended.
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
    if (spSection) spSection->Set_fSongBarBeats(fBar);
    if (spItem) spItem->Update_fBeatBox(&fCursor);
  }
  // Kept apart from the duration, since a track may outlast the sections: from beat 0, sections
  // ending at 64 and a track ending at 80 give 64 here and a duration of 80.
  m_fSectionsEndBeat = fCursor;
  double fEnd = fCursor;
  for (const boost::shared_ptr<QvItem>& spTrack : m_avspRoots[QV_SLIDEROOT_TRACK]) {
    if (!spTrack) continue;
    // Tracks play side by side: each starts at the slide's own start on a cursor of its own, and
    // only the longest moves the end.
    double fTrackCursor = fStart;
    spTrack->Update_fBeatBox(&fTrackCursor);
    fEnd = std::max(fEnd, fTrackCursor);
  }
  *pfCursor = fEnd;
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = fStart;
  m_fBeat[QV_ITEMBEAT_DURATION] = fEnd - fStart;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
  // Comes last because it hands on the duration just stored, which geometry and images take as
  // their own.
  SyncGeometryAndImageTracks(m_fBeat[QV_ITEMBEAT_DURATION]);
}

// ---- Play range ---------------------------------------------------------------------------------------

void QvSlide::Set_fPlayBackMinMax(const boost::shared_ptr<QvItem>& spItem) {
  // The count-off is part of what is played, so it counts in the total as well as in each
  // position. The negated test below also turns away a NaN total.
  const float fTotal =
      static_cast<float>(m_fBeat[QV_ITEMBEAT_DURATION] + Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK));
  // An empty song has nothing to play a part of: the whole range.
  if (!spItem || !(fTotal > 0.0f)) {
    m_fPlaybackTMin = 0.0f;
    m_fPlaybackTMax = 1.0f;
    return;
  }
  const double fCountoff = Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const double fTime = spItem->Get_fBeat(QV_ITEMBEAT_TIME);
  // With a count-off of 4 beats and a song of 60, a section at beat 16 lasting 8 gives (16 + 4) /
  // 64 = 0.3125 and (16 + 8 + 4) / 64 = 0.4375.
  m_fPlaybackTMin = static_cast<float>((fTime + fCountoff) / fTotal);
  m_fPlaybackTMax = static_cast<float>((fTime + spItem->Get_fBeat(QV_ITEMBEAT_DURATION) + fCountoff) / fTotal);
}

// Nothing is cached: each call looks up the target section or change anew and overwrites the
// static pair before handing it out, so a new target or layout shows at once.
void QvSlide::GetPlaybackRange(double& fStart, double& fEnd) {
  boost::shared_ptr<QvItem> spItem;
  if (m_ePlaybackRange == QV_PLAYBACKRANGE_SECTION) spItem = QvLibrary::Get_spTargetSection();
  if (m_ePlaybackRange == QV_PLAYBACKRANGE_CHANGE) spItem = QvLibrary::Get_spTargetChange();
  // All, or a range without its section or change, plays everything.
  Set_fPlayBackMinMax(spItem);
  fStart = m_fPlaybackTMin;
  fEnd = m_fPlaybackTMax;
}

// Appends to four parallel vectors without clearing them: entries of one index belong to one
// section, and a caller that wants this slide alone passes empty vectors.
void QvSlide::GetPlaybackSectionMap(std::vector<float>& vfStarts, std::vector<float>& vfEnds,
                                    std::vector<QvColorRgba>& vkColors,
                                    std::vector<boost::shared_ptr<QvSection>>& vspSections) {
  const double fCountoff = Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const float fTotal = static_cast<float>(m_fBeat[QV_ITEMBEAT_DURATION] + fCountoff);
  // An empty song maps to no place on a slider.
  if (!(fTotal > 0.0f)) return;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
    if (!spSection) continue;
    const double fTime = spSection->Get_fBeat(QV_ITEMBEAT_TIME);
    // The same fractions as in Set_fPlayBackMinMax, so a section's place on the slider matches the
    // range played for it.
    vfStarts.push_back(static_cast<float>((fTime + fCountoff) / fTotal));
    vfEnds.push_back(static_cast<float>((fTime + spSection->Get_fBeat(QV_ITEMBEAT_DURATION) + fCountoff) / fTotal));
    // Mid grey is what remains if Get_cSectionColor leaves the array untouched.
    double rgb[3] = {0.5, 0.5, 0.5};
    QvMusicUtils::Get_cSectionColor(spSection->Get_eSection(), rgb);
    vkColors.emplace_back(rgb[0], rgb[1], rgb[2], 1.0);
    vspSections.push_back(spSection);
  }
}

double QvSlide::Get_fPlayed_In_Beats() const {
  const double fPlayed = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  // A fraction of 0.25 on a played length of 64 beats is beat 16; the start is beat 0 whatever the
  // length.
  return fPlayed == 0.0 ? 0.0 : Get_fPlayedBeatsLength() * fPlayed;
}

void QvSlide::Set_fPlayed_In_Beats(double fBeats) {
  // Zero is stored without dividing: on a length of zero, 0 / 0 would make the shared position
  // NaN.
  QvSoundIO::Get_spSoundIO()->m_fPlayed = fBeats == 0.0 ? 0.0 : fBeats / Get_fPlayedBeatsLength();
}

namespace {
// The notation a QvScopeSongMeter names, while it lasts.
boost::shared_ptr<QvNotation> s_spSongMeterNotation;
}  // namespace

// The outer notation is saved in the initializer list, before the body replaces it, so scopes can
// nest. They must end in the reverse order of their making, or a stale notation is put back.
QvScopeSongMeter::QvScopeSongMeter(const boost::shared_ptr<QvNotation>& spNotation) : m_spOuter(s_spSongMeterNotation) {
  s_spSongMeterNotation = spNotation;
}

QvScopeSongMeter::~QvScopeSongMeter() { s_spSongMeterNotation = m_spOuter; }

// The notation of a running QvScopeSongMeter wins over the slide's own; the library's target is
// asked only when no slide is given. A slide without a notation gets 4 beats and not the target's
// meter.
double QvSlide::Get_fBeatsPerBar(const QvSlide* pSlide) {
  boost::shared_ptr<QvNotation> spNotation = s_spSongMeterNotation;
  if (!spNotation) spNotation = pSlide ? pSlide->Get_spMeterNotation() : QvLibrary::Get_spTargetNotation();
  // Beats are quarter notes whatever the meter: a bar of 6/8 lasts 3 of them, as the notes in it do.
  return spNotation ? QvMusicUtils::Get_fBarBeats(spNotation->Get_eTimeSignature()) : 4.0;
}

boost::shared_ptr<QvNotation> QvSlide::Get_spMeterNotation() const {
  const boost::shared_ptr<QvMediaEntry> spEntry = m_awpSlideMedia[3].lock();
  // An entry that is gone ends the search here, even for the target slide.
  if (!spEntry) return {};
  if (const boost::shared_ptr<QvNotation> spNotation = boost::dynamic_pointer_cast<QvNotation>(spEntry->Get_spItem()))
    return spNotation;
  // The entry exists but holds no notation at present. Only the target slide may borrow the
  // library's target notation; any other slide would take on a meter that is not its own.
  return QvLibrary::Get_spTargetSlide().get() == this ? QvLibrary::Get_spTargetNotation() : nullptr;
}

// ---- Where a slide was left ---------------------------------------------------------------------------

namespace {

// The slide the played position belongs to now: the one last entered.
boost::weak_ptr<QvSlide>& PlayedSlide() {
  // Held weakly, so remembering a slide does not keep it alive; once it is deleted, lock() gives
  // null and no place is saved for it.
  static boost::weak_ptr<QvSlide> s_wpSlide;
  return s_wpSlide;
}

}  // namespace

// The order matters: the position has to be read for the slide being left before Put_fPlayed
// overwrites the one shared value.
void QvSlide::Resume_PlayedPosition() {
  const boost::shared_ptr<QvSlide> spThis = boost::dynamic_pointer_cast<QvSlide>(weak_from_this().lock());
  const boost::shared_ptr<QvSlide> spLeft = PlayedSlide().lock();
  // Entering the slide already entered changes nothing, so the position is not thrown back to an
  // older saved place.
  if (!spThis || spLeft == spThis) return;
  // The slide left keeps where the position stood on it.
  if (spLeft) spLeft->m_fLeftAtBeats = spLeft->Get_fPlayed_In_Beats();
  PlayedSlide() = spThis;
  // The scene shown at that place is no edit of it.
  const QvScopeNoModifiedFlag noModified;
  // The place is kept in beats, so it survives a change of length: beat 16 of 64 was 0.25 and
  // resumes at 0.125 if the length has grown to 128. If the length has shrunk below the saved
  // beat, the clamp resumes at the end.
  Put_fPlayed(std::clamp(m_fLeftAtBeats / Get_fPlayedBeatsLength(), 0.0, 1.0));
}

void QvSlide::Put_fPlayed(double fPlayed) {
  QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  io.m_fPlayed = fPlayed;
  QvOSDisplayLink::Get_spOSDisplayLink()->GotoPosition(fPlayed);
  // A stopped sound rewinds to its range's start: the position is set again after the stop.
  io.m_fPlayed = fPlayed;
  // The scene comes from the library's target and not from this slide, so it is the target's scene
  // that moves to the new position.
  if (const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry())
    spGeometry->UpdateState(fPlayed);
}

// ---- Media tracks -------------------------------------------------------------------------------------

void QvSlide::Update_AudioMidiMovie_PlayedMinMax(double fPlayedMin, double fPlayedMax) {
  const double fBpm = Get_fClampedBpm(m_nBpm);
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_TRACK]) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
    const boost::shared_ptr<QvMediaEntry> spEntry = spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
    if (!spEntry) continue;
    const qvMedia eMedia = spEntry->Get_eMedia();
    // Only media with a length of their own are timed here; geometry and images take the slide's
    // length in SyncGeometryAndImageTracks.
    if (eMedia != QV_MEDIA_AUDIO && eMedia != QV_MEDIA_MIDI && eMedia != QV_MEDIA_MOVIE) continue;
    const boost::shared_ptr<QvItem> spLoaded = spEntry->Get_spItem();
    // While the media is not loaded, its entry stands in and carries the beats, so the played
    // range is kept up either way.
    const boost::shared_ptr<QvItem> spTimed = spLoaded ? spLoaded : boost::static_pointer_cast<QvItem>(spEntry);
    // The loaded item reports its own length; the entry knows only milliseconds. 30000 ms at 120
    // beats a minute is 60 beats.
    const double fBeats = spLoaded ? spLoaded->Get_fDuration(QV_RULERUNIT_BEATS, fBpm)
                                   : QvMusicUtils::Get_fBeats_From_fMSecs(spEntry->m_fDuration, fBpm);
    // Start and duration are set before the played range is worked out, so that it is based on
    // this tempo's length; the media starts at beat 0 of the song.
    spTimed->Set_fBeat(QV_ITEMBEAT_TIME, 0.0, false);
    spTimed->Set_fBeat(QV_ITEMBEAT_DURATION, fBeats, false);
    spTimed->Update_fBeat_PlayedMinMax(fPlayedMin, fPlayedMax, 0.0);
  }
}

void QvSlide::SyncGeometryAndImageTracks(double fBeats) {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_TRACK]) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
    const boost::shared_ptr<QvMediaEntry> spEntry = spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
    if (!spEntry) continue;
    const qvMedia eMedia = spEntry->Get_eMedia();
    if (eMedia != QV_MEDIA_GEOMETRY && eMedia != QV_MEDIA_IMAGE) continue;
    const boost::shared_ptr<QvItem> spLoaded = spEntry->Get_spItem();
    // Media not loaded yet is passed over, regions included, and gets its length from a layout run
    // after loading.
    if (!spLoaded) continue;
    spLoaded->Set_fBeat(QV_ITEMBEAT_DURATION, fBeats, false);
    // The loop relies on Get_spRegion returning null past the last region to end it.
    for (int zi = 0; const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(zi); ++zi)
      spRegion->Set_fGeometryRegionDuration(fBeats);
  }
}

boost::shared_ptr<QvTrack> QvSlide::Get_spAutoAudioTrack() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO);
  if (!spEntry) return {};
  // Tracks of other slides may observe the same entry, so the one whose parent is this slide is
  // picked; no match gives null.
  for (unsigned zi = 0; zi < spEntry->Get_nTrackObservers(); ++zi)
    if (const boost::shared_ptr<QvTrack> spTrack = spEntry->Get_spTrackObserver(zi))
      if (spTrack->Get_spParentItem().get() == this) return spTrack;
  return {};
}

bool QvSlide::Get_bSomethingChanged_TRACKS(qvItemChange eChange) {
  for (const boost::shared_ptr<QvItem>& spTrack : m_avspRoots[QV_SLIDEROOT_TRACK])
    if (spTrack && spTrack->Get_bChanged(eChange)) return true;
  return false;
}

// ---- Auto-audio regions -------------------------------------------------------------------------------

bool QvSlide::Sync_AutoAudioRegions() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spAutoAudioTrack();
  if (!spTrack) return false;
  // Beats divided by beats per second: 100 beats at 120 a minute last 50 seconds.
  const double fSeconds = Get_fSongBeats() / (Get_fClampedBpm(m_nBpm) / 60.0);
  // The cap keeps the cast to unsigned in range however long the song, at a million regions before
  // the rounding up below.
  unsigned nNeeded = static_cast<unsigned>(std::trunc(std::min(fSeconds, 1.0e7) / kAutoAudioSeconds));
  // A remainder needs a region of its own: 47 seconds truncate to 4 regions and become 5, while 50
  // seconds stay at 5.
  if (fSeconds > static_cast<float>(nNeeded * kAutoAudioSeconds)) ++nNeeded;
  // Taken before regions are added, since both the right to remove some and the change test below
  // depend on the old count.
  const unsigned nBefore = spTrack->Get_nItems(0);
  while (spTrack->Get_nItems(0) < nNeeded) {
    const boost::shared_ptr<QvRegion> spRegion = Make<QvRegion>();
    spTrack->Add_spRegion(spRegion);
  }
  // A track holding a single region keeps it, even for an empty song.
  if (nBefore >= 2)
    while (spTrack->Get_nItems(0) > nNeeded) spTrack->Del_spRegion(spTrack->Get_nItems(0) - 1);
  const boost::shared_ptr<QvRegion> spFirst = spTrack->Get_spRegion(0);
  // A removed region can carry no flag, so a change in their number is flagged on the first one
  // left, if there is one.
  if (spFirst && spTrack->Get_nItems(0) != nBefore) spFirst->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  for (unsigned zi = 0; zi < spTrack->Get_nItems(0); ++zi) {
    const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(static_cast<int>(zi));
    if (!spRegion) continue;
    const double fStart = kAutoAudioSeconds * zi;
    // The old bounds are read before the setters overwrite them, for the comparison that follows.
    const double fOldMin = spRegion->Get_ftmin();
    const double fOldMax = spRegion->Get_ftmax();
    // For a song of 47 seconds, regions 0 to 3 are played whole, and region 4, starting at 40,
    // gets (47 - 40) / 10 = 0.7. A single region kept for an empty song gets 0.
    const double fMax = fStart + kAutoAudioSeconds > fSeconds ? std::max(0.0, (fSeconds - fStart) / kAutoAudioSeconds) : 1.0;
    spRegion->Set_ftmin(0.0);
    spRegion->Set_ftmax(fMax);
    // Flagged only when a bound really moved; a flag on each call would make Update_EditedMovie
    // splice the movie again each time.
    if (fOldMin != 0.0 || fOldMax != fMax) spRegion->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  }
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  // Regions may have come or gone, so ids, boxes and beats are renewed for the whole library, and
  // not just for this track.
  spLibrary->UpdateChildrenIds();
  spLibrary->UpdateBBox();
  spLibrary->Update_fBeatBox();
  return true;
}

// ---- Temporary movies ---------------------------------------------------------------------------------

boost::shared_ptr<QvMovie> QvSlide::Get_spTempMovie(qvSlideTempMovie eKind) const {
  // Hands out what Edit_CreateTempMovie made, without making it: null before the first call and
  // for any other kind.
  switch (eKind) {
    case QV_SLIDETEMPMOVIE_MIDI: return m_spMidiMovie;
    case QV_SLIDETEMPMOVIE_EDITED: return m_spTempMovie;
    default: return {};
  }
}

bool QvSlide::Edit_CreateTempMovie(qvSlideTempMovie eKind) {
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  if (eKind == QV_SLIDETEMPMOVIE_EDITED) {
    // The edited movie is made once and then refilled by Update_EditedMovie, whereas the MIDI
    // movie is replaced on each successful request.
    if (m_spTempMovie) return true;
    m_spTempMovie = Make<QvMovie>(QV_WORKMOVIE_EDITING);
    if (!spEditor->CreateMovie(*m_spTempMovie, boost::filesystem::path(), QV_WORKMOVIE_EDITING)) return false;
    m_spTempMovie->Set_fDurationSeconds(spEditor->Get_fDurationSeconds(*m_spTempMovie));
    m_spTempMovie->Set_bModified(false);
    return true;
  }
  // Other kinds have nothing to make, which counts as success.
  if (eKind != QV_SLIDETEMPMOVIE_MIDI) return true;
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry();
  if (!spEntry) return false;
  const boost::filesystem::path wfsPreview = spEntry->Get_wfsPreviewPath(QV_PREVIEW_MIDI);
  std::error_code ec;
  // The error code overload keeps a file system failure from throwing. Leaving here, before the
  // member is replaced, keeps the MIDI movie made earlier.
  if (wfsPreview.empty() || !std::filesystem::is_regular_file(QvStdPath(wfsPreview), ec)) return false;
  m_spMidiMovie = Make<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  if (!spEditor->ReadImage(*m_spMidiMovie, wfsPreview, QV_IMAGE_MOVIE, 0.5)) return false;
  m_spMidiMovie->Set_wfsPath(wfsPreview);
  m_spMidiMovie->Set_fDurationSeconds(spEditor->Get_fDurationSeconds(*m_spMidiMovie));
  // Cleared after path and duration are set, so that reading the movie in does not count as an
  // edit.
  m_spMidiMovie->Set_bModified(false);
  return true;
}

// ---- The edited movie ---------------------------------------------------------------------------------

std::vector<QvSlide::QvMoviePiece> QvSlide::Get_vEditedMoviePieces() {
  std::vector<QvMoviePiece> vPieces;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_TRACK]) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
    if (!spTrack || !spTrack->Get_bMediaUsesTempMovie()) continue;
    // The movie may be null if the track has none yet; Update_EditedMovie passes over such a piece
    // when splicing.
    vPieces.push_back({spTrack->Get_fDurationSeconds(), spTrack, spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING)});
  }
  // This piece has no track, so users must test spTrack. Being added last, it follows tracks of
  // the same length after the stable sort. It is listed for notation alone too, but is then muted.
  if (m_spMidiMovie && (m_bPlaySections || m_bPlayNotation))
    vPieces.push_back({m_spMidiMovie->Get_fDurationSeconds(), nullptr, m_spMidiMovie});
  // Longest first; pieces of one length keep their order, and every one of them is played.
  std::stable_sort(vPieces.begin(), vPieces.end(),
                   [](const QvMoviePiece& a, const QvMoviePiece& b) { return a.fSeconds > b.fSeconds; });
  return vPieces;
}

// Works in a fixed order: regions, MIDI movie, change test, the tracks' own movies, then the
// splice. A false return leaves the change flags standing, so the next call tries again.
bool QvSlide::Update_EditedMovie() {
  // Has to come before the change test, because it raises the region flags that test looks for.
  if (Get_bChanged(QV_ITEMCHANGE_SLIDE_SECTION) && Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO))
    Sync_AutoAudioRegions();
  // The MIDI movie, and with it the rendering playback plays, is made again whenever the preview
  // file is another than the one it was made from. Whole seconds told the files apart no better
  // than a save does: the MIDI a save rewrote in the second the one before it was written kept the
  // movie and the sound of that one, and the lesson was saved with it.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry()) {
    const std::filesystem::path fsPreview = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_MIDI));
    std::error_code ec;
    const std::filesystem::file_time_type ftWrite =
        fsPreview.empty() ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(fsPreview, ec);
    // One error code serves both calls: a failed time skips the size, and a failure of either
    // skips the remake, so a preview that cannot be read leaves the present MIDI movie in use.
    const std::uintmax_t nBytes = ec || fsPreview.empty() ? 0 : std::filesystem::file_size(fsPreview, ec);
    // The size is compared as well, so that two writes bearing the same time are told apart when
    // their lengths differ.
    if (!fsPreview.empty() && !ec && (ftWrite != m_ftMidiPreviewWriteTime || nBytes != m_nMidiPreviewBytes)) {
      Edit_CreateTempMovie(QV_SLIDETEMPMOVIE_MIDI);
      m_ftMidiPreviewWriteTime = ftWrite;
      m_nMidiPreviewBytes = nBytes;
    }
  }
  if (!m_spTempMovie) Edit_CreateTempMovie(QV_SLIDETEMPMOVIE_EDITED);
  if (!m_spTempMovie) return false;
  // With no change in the slide or in a track's regions, the movie spliced earlier still holds and
  // the costly part is skipped.
  if (!Get_bSomethingChanged() && !Get_bSomethingChanged_TRACKS(QV_ITEMCHANGE_TRACK_REGION_GEO) &&
      !Get_bSomethingChanged_TRACKS(QV_ITEMCHANGE_TRACK_REGION_TIMING))
    return true;
  // A named local lasts until the method returns, so it spans all the edits below.
  const QvEditableMovie kEditable(m_spTempMovie);
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_TRACK]) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
    if (!spTrack || !spTrack->Get_bMediaUsesTempMovie()) continue;
    const bool bChanged = spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO) ||
                          spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_TIMING);
    // An unchanged track keeps the movie it has; one that never had a movie is made ready even
    // without a change.
    if (!bChanged && spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING)) continue;
    // Failing here comes before the old tracks are removed, so the movie spliced last time is
    // still whole.
    if (!spTrack->Update_EditedMovie()) return false;
  }
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  // The splice starts from nothing; tracks left over would be heard twice and would hide the first
  // insertion from the zero-track test.
  if (spEditor->QTKit_Edit_Get_nTracks(*m_spTempMovie) != 0) spEditor->QTKit_Edit_RemoveAllTrack(*m_spTempMovie);
  // The MIDI piece may be in the splice for the sake of notation alone, and must then make no
  // sound.
  if (m_spMidiMovie) spEditor->QTKit_Set_bMuted(*m_spMidiMovie, !m_bPlaySections);
  for (const QvMoviePiece& piece : Get_vEditedMoviePieces()) {
    // The picture size comes from the source movie and is taken before the null test below. With
    // several movie tracks the last copy stands, that of the shortest, as the pieces run longest
    // first.
    if (piece.spTrack && piece.spTrack->Get_eMedia() == QV_MEDIA_MOVIE)
      if (const boost::shared_ptr<QvMovie> spSource = piece.spTrack->Get_spTempMovie(QV_TEMPMOVIE_SRC_MEDIA))
        spEditor->Copy_NaturalSize(*m_spTempMovie, *spSource);
    if (!piece.spMovie) continue;
    const QvQTTimeRange kRange{0.0, piece.fSeconds};
    // The first piece goes in as it is, the others over it from 0 with equal source and target
    // ranges, so nothing is stretched: pieces of 50 and 47 seconds fill 0 to 50 and 0 to 47. The
    // track count is asked, not the index, because pieces without a movie are skipped.
    if (spEditor->QTKit_Edit_Get_nTracks(*m_spTempMovie) == 0)
      spEditor->QTKit_Edit_InsertSegmentOfMovie(*m_spTempMovie, *piece.spMovie, kRange, 0.0);
    else
      spEditor->QTKit_Edit_InsertSegmentOfMovie_Scaled(*m_spTempMovie, *piece.spMovie, kRange, kRange);
  }
  // Only now, with all pieces in, may the flags that asked for the splice be cleared.
  Reset_bChanged();
  return true;
}

// ---- Target-slide movie settings ----------------------------------------------------------------------

void QvSlide::Set_bTargetMovieNeedFocusUpdate(bool bNeeds) {
  // The flag lives on whichever slide is the target at the time of the call, so a change of target
  // changes the answer; with no target, setting does nothing and the getter says false.
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
    spSlide->m_bTargetMovieNeedsFocusUpdate = bNeeds;
}

bool QvSlide::Get_bTargetMovieNeedFocusUpdate() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide && spSlide->m_bTargetMovieNeedsFocusUpdate;
}

qvMovieResolution QvSlide::Get_eTargetMovieResolution() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // Without a target the answer matches what Get_eMovieResolution gives for a slide without a
  // canvas.
  return spSlide ? spSlide->Get_eMovieResolution() : QV_MOVIERESOLUTION_HD_720P;
}

// ---- Canvas-held movie settings -------------------------------------------------------------------

namespace {

// The canvas a setter writes to: the slide's own, made from its template on first use.
boost::shared_ptr<QvSlideCanvas> Assert_spSlideCanvas(QvSlide& slide) { return slide.Get_spSlideCanvas(); }

// One body for the enum settings below, which differ only in the canvas member pointed to and in
// their count. False means the value was out of range or there is no canvas.
template <class E>
bool Set_CanvasValue(QvSlide& slide, E QvSlideCanvas::*pMember, E eValue, int nCount) {
  // Checked before the canvas is asked for; valid values run from 0 to nCount - 1.
  if (eValue < 0 || eValue >= nCount) return false;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Assert_spSlideCanvas(slide);
  if (!spCanvas) return false;
  // Setting the value already held succeeds without marking the canvas modified, so it leaves
  // nothing new to save.
  if ((*spCanvas).*pMember == eValue) return true;
  (*spCanvas).*pMember = eValue;
  spCanvas->Set_bModified(true);
  return true;
}

}  // namespace

qvMovieResolution QvSlide::Get_eMovieResolution() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  return spCanvas ? spCanvas->Get_eMovieResolution() : QV_MOVIERESOLUTION_HD_720P;
}

bool QvSlide::Set_eMovieResolution(qvMovieResolution eResolution) {
  // The count comes from the same enum as the member, and the two must be changed together.
  return Set_CanvasValue(*this, &QvSlideCanvas::m_eMovieResolution, eResolution, QV_MOVIERESOLUTION_COUNT);
}

qvMovieCompletion QvSlide::Get_eMovieCompletion() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  return spCanvas ? spCanvas->m_eMovieCompletion : QV_MOVIECOMPLETION_EVERY_FRAME;
}

bool QvSlide::Set_eMovieCompletion(qvMovieCompletion eCompletion) {
  return Set_CanvasValue(*this, &QvSlideCanvas::m_eMovieCompletion, eCompletion, QV_MOVIECOMPLETION_COUNT);
}

qvMoviePostRender QvSlide::Get_eMoviePostRender() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  // A missing canvas yields this default, while the setter returns false, so only the setter tells
  // a caller that nothing is stored.
  return spCanvas ? spCanvas->m_eMoviePostRender : QV_MOVIEPOSTRENDER_BEEP_LOAD_MOVIE;
}

bool QvSlide::Set_eMoviePostRender(qvMoviePostRender ePostRender) {
  return Set_CanvasValue(*this, &QvSlideCanvas::m_eMoviePostRender, ePostRender, QV_MOVIEPOSTRENDER_COUNT);
}

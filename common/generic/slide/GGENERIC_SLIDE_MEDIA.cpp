// The project media a slide refers to, one entry per kind (auto audio, scene, reference media,
// notation, four instrument images, MIDI): their file keys, the references resolved by uuid after
// reading, the typed items behind them, the reference track, and the slide's media clips.
//
// Sections:
// ---- Kinds and file keys ----
// ---- The reference table ----
// ---- Typed items behind the entries ----
// ---- The reference track ----
// ---- Media clips ----
// ---- After reading ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/make_shared.hpp>

#include <map>

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_ITEMS.h"

namespace {

// The file key of each kind, indexed by qvSlideMedia.
const char* const kSlideMediaKeys[QV_SLIDEMEDIA_COUNT] = {"refautoaudio", "refgeometry", "refrefmedia",
                                                         "refnotation",  "refimg01",    "refimg02",
                                                         "refimg03",     "refimg04",    "refmidi"};

// The reverse of kSlideMediaKeys, built from it on the first call so that reading and writing
// cannot disagree on a key. A new kind needs its key in the array too: a slot left without one is
// a null pointer, from which no std::string may be built.
const std::map<std::string, qvSlideMedia>& Get_mapSlideMediaKeys() {
  static const std::map<std::string, qvSlideMedia> kMap = [] {
    std::map<std::string, qvSlideMedia> map;
    for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) map[kSlideMediaKeys[zi]] = static_cast<qvSlideMedia>(zi);
    return map;
  }();
  return kMap;
}

}  // namespace

// ---- Kinds and file keys ------------------------------------------------------------------------------

const char* QvSlide::Get_szRefSlideMedia_ForIO(qvSlideMedia eKind) {
  // An unknown kind gives an empty string, not null, so the result can be used as a string without
  // a check.
  return eKind >= 0 && eKind < QV_SLIDEMEDIA_COUNT ? kSlideMediaKeys[eKind] : "";
}

// The match is exact, case included. On false *peKind is left as it was; peKind may be null when
// the caller only asks whether the key is known.
bool QvSlide::Get_eRefSlideMedia_ForIO(const char* szKey, qvSlideMedia* peKind) {
  if (!szKey) return false;
  const auto it = Get_mapSlideMediaKeys().find(szKey);
  if (it == Get_mapSlideMediaKeys().end()) return false;
  if (peKind) *peKind = it->second;
  return true;
}

// Relies on the four image kinds being consecutive: texture 3 becomes QV_SLIDEMEDIA_IMAGE_01 + 2.
// Outside 1 to 4 the returned QV_SLIDEMEDIA_AUTOAUDIO is only a filler and a real kind as well, so
// a caller has to look at pbFound before using the result.
qvSlideMedia QvSlide::Get_eSlideUserTex_To_eSlideMedia(qvSlideUserTex eTex, bool* pbFound) {
  const int zi = static_cast<int>(eTex);
  const bool bFound = zi >= 1 && zi <= 4;
  if (pbFound) *pbFound = bFound;
  return bFound ? static_cast<qvSlideMedia>(QV_SLIDEMEDIA_IMAGE_01 + zi - 1) : QV_SLIDEMEDIA_AUTOAUDIO;
}

// ---- The reference table ------------------------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvSlide::Get_spSlideMediaEntry_INSTR_TEX_ByIndex(qvSlideUserTex eTex) const {
  bool bFound = false;
  const qvSlideMedia eKind = Get_eSlideUserTex_To_eSlideMedia(eTex, &bFound);
  return bFound ? Get_spSlideMediaEntry(eKind) : nullptr;
}

boost::shared_ptr<QvMediaEntry> QvSlide::Get_spSlideMediaEntry_INSTR_TEX_Active() {
  return Get_spSlideMediaEntry_INSTR_TEX_ByIndex(m_eSlideUserTex);
}

qvSlideUserTex QvSlide::Get_spImageTrack_To_eSlideUserTex(const boost::shared_ptr<QvTrack>& spTrack) {
  const boost::shared_ptr<QvMediaEntry> spEntry = spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
  // Without this exit a track with no entry would compare equal to the first empty image slot and
  // be reported as using it.
  if (!spEntry) return QV_SLIDEUSERTEX_NONE;
  // Entries are compared by identity, not by path. If one entry fills two slots, the lower number
  // wins.
  for (int zi = 1; zi <= 4; ++zi)
    if (Get_spSlideMediaEntry_INSTR_TEX_ByIndex(static_cast<qvSlideUserTex>(zi)) == spEntry)
      return static_cast<qvSlideUserTex>(zi);
  return QV_SLIDEUSERTEX_NONE;
}

// With bAssertReference the reference track is settled first, which can rewrite the slot read on
// the next line. If no track plays timed media the slot stays as it is, so its path can still come
// back.
boost::filesystem::path QvSlide::Get_wfsSlideMediaPath(qvSlideMedia eKind, bool bAssertReference) {
  if (eKind == QV_SLIDEMEDIA_REFMEDIA && bAssertReference) AssertReferenceTrack();
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(eKind);
  return spEntry ? spEntry->Get_wfsPath() : boost::filesystem::path();
}

// ---- Typed items behind the entries -------------------------------------------------------------------

boost::shared_ptr<QvGeometry> QvSlide::Get_spSlideMedia_GEOMETRY() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(QV_SLIDEMEDIA_GEOMETRY);
  return spEntry ? spEntry->Get_spItem_GEOMETRY() : nullptr;
}

boost::shared_ptr<QvItem> QvSlide::Get_spSlideMedia_REFMEDIA() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA);
  return spEntry ? spEntry->Get_spItem() : nullptr;
}

boost::shared_ptr<QvAudio> QvSlide::Get_spSlideMedia_REFMEDIA_AUDIO() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA);
  // The entry's media kind is tested before its item is asked for, and the cast then tests the
  // item itself. Null therefore covers an empty slot, another kind of media and an item of another
  // type.
  if (!spEntry || spEntry->Get_eMedia() != QV_MEDIA_AUDIO) return {};
  return boost::dynamic_pointer_cast<QvAudio>(spEntry->Get_spItem());
}

boost::shared_ptr<QvMovie> QvSlide::Get_spSlideMedia_REFMEDIA_MOVIE() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA);
  if (!spEntry || spEntry->Get_eMedia() != QV_MEDIA_MOVIE) return {};
  return boost::dynamic_pointer_cast<QvMovie>(spEntry->Get_spItem());
}

boost::shared_ptr<QvMidi> QvSlide::Get_spSlideMedia_MIDI() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(QV_SLIDEMEDIA_MIDI);
  // No media kind is tested here: the cast alone turns an item that is not a QvMidi into null.
  return spEntry ? boost::dynamic_pointer_cast<QvMidi>(spEntry->Get_spItem()) : nullptr;
}

boost::shared_ptr<QvImageStl> QvSlide::Get_spSlideMedia_IMAGE(unsigned n) {
  // n counts from 0, and anything above 3 is held at the fourth image, so n = 7 reads the same
  // slot as n = 3 and never reaches the MIDI slot behind the images.
  const int eKind = QV_SLIDEMEDIA_IMAGE_01 + static_cast<int>(std::min(n, 3u));
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(eKind);
  return spEntry ? boost::dynamic_pointer_cast<QvImageStl>(spEntry->Get_spItem()) : nullptr;
}

boost::shared_ptr<QvImageStl> QvSlide::Get_spSlideMedia_INSTR_TEX_IMAGE() {
  bool bFound = false;
  const qvSlideMedia eKind = Get_eSlideUserTex_To_eSlideMedia(m_eSlideUserTex, &bFound);
  // The subtraction turns the kind back into the index from 0 that Get_spSlideMedia_IMAGE expects:
  // texture 2 gives the second image kind, then index 1.
  return bFound ? Get_spSlideMedia_IMAGE(static_cast<unsigned>(eKind - QV_SLIDEMEDIA_IMAGE_01)) : nullptr;
}

// ---- The reference track ------------------------------------------------------------------------------

namespace {

// Expects a track that is not null; it is dereferenced unchecked.
bool Get_bPlaysTimedMedia(const boost::shared_ptr<QvTrack>& spTrack) {
  const qvMedia eMedia = spTrack->Get_eMedia();
  return eMedia == QV_MEDIA_MOVIE || eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI;
}

}  // namespace

// Settles which track is the reference and copies its media entry into the REFMEDIA slot, so this
// is no plain getter: it may change both the slot and m_wpReferenceTrack. The track is held
// weakly, so one that has been destroyed fails to lock and a new choice is made; one no longer
// found under the track root is passed over as well.
boost::shared_ptr<QvTrack> QvSlide::AssertReferenceTrack() {
  // A reference the user chose stands while it plays something timed.
  if (const boost::shared_ptr<QvTrack> spSet = m_wpReferenceTrack.lock())
    if (QvItem::Find_spItem(spSet, &m_avspRoots[QV_SLIDEROOT_TRACK]) && Get_bPlaysTimedMedia(spSet)) {
      // The slot is written even when the reference stands, so that it follows the track if the
      // track's entry has changed since the last call.
      m_awpSlideMedia[QV_SLIDEMEDIA_REFMEDIA] = spSet->Get_spImageMediaEntry();
      return spSet;
    }
  boost::shared_ptr<QvTrack> spMovie, spAudio, spMidi;
  // One pass keeps the first track of each kind in root order. With MIDI, sound A, movie, sound B
  // the movie is chosen; without the movie it is sound A.
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_TRACK]) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
    if (!spTrack) continue;
    const qvMedia eMedia = spTrack->Get_eMedia();
    if (eMedia == QV_MEDIA_MOVIE && !spMovie) spMovie = spTrack;
    if (eMedia == QV_MEDIA_AUDIO && !spAudio) spAudio = spTrack;
    if (eMedia == QV_MEDIA_MIDI && !spMidi) spMidi = spTrack;
  }
  // A movie leads, then a sound, then a MIDI file.
  const boost::shared_ptr<QvTrack> spChosen = spMovie ? spMovie : spAudio ? spAudio : spMidi;
  // With nothing timed on the slide, the slot and the stored reference are left untouched.
  if (!spChosen) return {};
  // Once stored, an automatic choice is treated like one the user made. If a sound is chosen here
  // and a movie is added later, the sound remains the reference until it leaves the slide or stops
  // playing timed media.
  m_wpReferenceTrack = spChosen;
  m_awpSlideMedia[QV_SLIDEMEDIA_REFMEDIA] = spChosen->Get_spImageMediaEntry();
  return spChosen;
}

// Asks the track and not the REFMEDIA slot, so the result is null without a timed track even where
// the slot still holds an entry.
boost::shared_ptr<QvMediaEntry> QvSlide::Get_spMediaEntryReference() {
  const boost::shared_ptr<QvTrack> spTrack = AssertReferenceTrack();
  return spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
}

boost::filesystem::path QvSlide::Get_wfsPathReference() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntryReference();
  return spEntry ? spEntry->Get_wfsPath() : boost::filesystem::path();
}

// ---- Media clips --------------------------------------------------------------------------------------

boost::shared_ptr<QvClip> QvSlide::Get_spMediaEntryClip(const boost::shared_ptr<QvMediaEntry>& spEntry,
                                                        const boost::shared_ptr<QvItem>& spItem) {
  for (const boost::shared_ptr<QvItem>& spClipItem : m_avspRoots[QV_SLIDEROOT_CLIP]) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spClipItem);
    if (!spClip || !spClip->m_spMediaEntry) continue;
    // spEntry decides alone when it is given; spItem is looked at only when spEntry is null. With
    // both null nothing matches.
    if (spEntry ? spClip->m_spMediaEntry == spEntry : spItem && spClip->m_spMediaEntry->Get_spItem() == spItem)
      return spClip;
  }
  return {};
}

// Only the assignments are dropped. The clips stay in their root, where Update_vClips takes them
// up again by position.
void QvSlide::MediaClips_Reset() {
  for (const boost::shared_ptr<QvItem>& spClipItem : m_avspRoots[QV_SLIDEROOT_CLIP])
    if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spClipItem)) {
      spClip->m_spMediaEntry.reset();
      spClip->Set_bModified(true);
    }
}

unsigned QvSlide::Get_nAssignedMediaClips() {
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spClipItem : m_avspRoots[QV_SLIDEROOT_CLIP])
    if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spClipItem))
      if (spClip->m_spMediaEntry) ++n;
  return n;
}

// Pairs the slide's clips with the target project's media entries by position. With five clips and
// three entries, the first three clips are assigned and the last two stay without an entry, so
// Get_nAssignedMediaClips returns 3; with two clips and three entries, a third clip is made.
// Without a target entry or its project the clips keep what they have.
void QvSlide::Update_vClips() {
  const boost::shared_ptr<QvMediaEntry> spTarget = QvLibrary::Get_spTargetMediaEntry();
  if (!spTarget) return;
  const boost::shared_ptr<QvProject> spProject = spTarget->Get_spParentProject();
  if (!spProject) return;
  // Has to come before the entries are walked, or clips would be assigned to entries that are then
  // removed.
  spProject->RemoveNonExistantMediaEntries();
  MediaClips_Reset();
  QvItemVector& vspClips = m_avspRoots[QV_SLIDEROOT_CLIP];
  std::size_t k = 0;
  // The walk has no count: it ends at the first index for which the project returns null.
  for (int zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(zi); ++zi) {
    boost::shared_ptr<QvClip> spClip = k < vspClips.size() ? boost::dynamic_pointer_cast<QvClip>(vspClips[k]) : nullptr;
    if (spClip) {
      spClip->m_spMediaEntry = spEntry;
      spClip->Set_bModified(true);
    } else {
      spClip = Make<QvClip>(spEntry);
      MediaClips_Add(spClip);
    }
    spClip->Set_pvpParentContainer(&vspClips);
    ++k;
  }
}

// ---- After reading ------------------------------------------------------------------------------------

bool QvSlide::Resolve_ForIO() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  // Leaves before any uuid is cleared, so the references can still be resolved by a later call
  // once there is a target project.
  if (!spProject) return false;
  // Becomes true when at least one reference was resolved. In the clip loop below, the call stands
  // left of the || so that it runs for every clip; the other way round, the first success would
  // skip the remaining ones.
  bool bResolved = false;
  const boost::shared_ptr<QvSlide> spThis = boost::static_pointer_cast<QvSlide>(weak_from_this().lock());
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) {
    std::wstring& wszUuid = m_awszSlideMedia_ForIO[zi];
    if (wszUuid.empty()) continue;
    if (const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntryByUuid(wszUuid)) {
      m_awpSlideMedia[zi] = spEntry;
      spEntry->Set_spAssociatedSlide(spThis);
      // Its scene learns its slide too, as a slot set by hand tells it: the scene of a slide not
      // shown since the open knew none, and its keys of the page's cells found no cell to drive.
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_spAssociatedSlide(spThis);
      bResolved = true;
    }
    // Cleared whether or not an entry was found, so a second call cannot overwrite a slot that was
    // set in the meantime. An unknown uuid leaves its slot unchanged.
    wszUuid.clear();
  }
  // A media clip read from the file names its entry by id alone.
  for (const boost::shared_ptr<QvItem>& spClipItem : m_avspRoots[QV_SLIDEROOT_CLIP])
    if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spClipItem))
      bResolved = spClip->Resolve_ForIO(spProject) || bResolved;
  Relink_ExCells_ForIO();
  return bResolved;
}

namespace {

// Every exercise cell of the step and of its sub-steps, by uuid; a later duplicate wins.
void Collect_ExCells(const boost::shared_ptr<QvExStep>& spStep, std::map<std::wstring, boost::shared_ptr<QvExCell>>& mapCells) {
  // Also ends the recursion for a sub-item that is not a QvExStep, whose cast yields null.
  if (!spStep) return;
  for (unsigned zi = 0; zi < spStep->Get_nItems(0); ++zi)
    if (const boost::shared_ptr<QvExCell> spExCell = spStep->Get_spExCell(zi)) mapCells[spExCell->Get_wszUuid()] = spExCell;
  for (unsigned zi = 0; zi < spStep->Get_nItems(1); ++zi)
    Collect_ExCells(boost::dynamic_pointer_cast<QvExStep>(spStep->Get_spItem(1, zi)), mapCells);
}

}  // namespace

// Joins the cells of the first canvas to the exercise cells they name, in both directions. The
// stored reference is looked up among the uuids of exercise cells, not of steps, and is not
// cleared afterwards, so this can run again.
void QvSlide::Relink_ExCells_ForIO() {
  std::map<std::wstring, boost::shared_ptr<QvExCell>> mapCells;
  for (unsigned zi = 0; zi < Get_nItems(QV_SLIDEROOT_EXERCISE); ++zi) Collect_ExCells(Get_spExStep(zi), mapCells);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas(0);
  if (mapCells.empty() || !spCanvas) return;
  for (unsigned zi = 0; zi < spCanvas->Get_nItems(0); ++zi) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spCanvas->Get_spItem(0, zi));
    if (!spCell || spCell->m_wszExStepRef_IO.empty()) continue;
    const auto it = mapCells.find(spCell->m_wszExStepRef_IO);
    if (it == mapCells.end()) continue;
    // Only a link that really changes marks the cell as modified, so repeating the relink does not
    // make an unchanged slide look edited.
    if (spCell->m_spExCell != it->second) {
      spCell->m_spExCell = it->second;
      spCell->Set_bModified(true);
    }
    // The way back is set even when the forward link was already right. If two slide cells name
    // the same exercise cell, the later one is the last it is given.
    it->second->Set_spSlideCell_GENERATED(spCell);
  }
}

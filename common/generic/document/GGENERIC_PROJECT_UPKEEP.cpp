// Project upkeep: what follows the media entries (slide numbers, clips and derived lists, the
// reference tracks, the tracks' entry references, the remembered target entry) and the checks and
// queries over the whole project (missing files, shared files, pickable media, the entry to play,
// loaded items as targets).
#include <boost/make_shared.hpp>
#include <filesystem>
#include <map>
#include <utility>

#include "basics/QvOSDependent.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSystemInfo.h"

namespace {

// The slide-media slots that the pickable-media popups compare against.
constexpr int kSlideMediaRefMedia = 2;
// The image slots lie in a row: slot k of the four is kSlideMediaFirstImage + k, so k from 0 to 3
// covers slots 4 to 7.
constexpr int kSlideMediaFirstImage = 4;
constexpr int kSlideMediaImages = 4;
// The pickable-media popups, by their names.
constexpr int kPopupAvailableRefMedia = QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA;
constexpr int kPopupAvailableUserImages = QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES;

// Items that are null or of another type drop out, so an index into the result need not match the
// index in the project's list. The result is a copy that shares ownership of its entries: a caller
// may delete entries from the project while it walks the copy.
std::vector<boost::shared_ptr<QvMediaEntry>> Entries(const QvItemVector& vspItems) {
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  for (const boost::shared_ptr<QvItem>& spItem : vspItems)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
      vspEntries.push_back(spEntry);
  return vspEntries;
}

// The loaded slides in entry order, as Get_spSlide gives them one at a time, each by a walk of its
// own: taken in one walk, the passes over the slides of a lesson stay linear.
std::vector<boost::shared_ptr<QvSlide>> Slides(const QvItemVector& vspItems) {
  std::vector<boost::shared_ptr<QvSlide>> vspSlides;
  // A slide entry whose slide item is null is left out, so callers can use each pointer without a
  // check.
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(vspItems))
    if (spEntry->Get_eMedia() == QV_MEDIA_SLIDE)
      if (const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE()) vspSlides.push_back(spSlide);
  return vspSlides;
}

}  // namespace

// Numbers start at 0 and a skipped slide uses none up: of three loaded slides with the middle one
// skipped, the fields become 0, -1 and 1. The return value counts slide entries, skipped and
// unloaded ones included, so it is 3 here and not the highest number plus one.
unsigned QvProject::Update_SlideNumbering() {
  unsigned nSlides = 0;
  int nCounter = 0;
  for (const boost::shared_ptr<QvMediaEntry>& spSlideEntry : Entries(m_vspMediaEntries)) {
    if (spSlideEntry->Get_eMedia() != QV_MEDIA_SLIDE) continue;
    ++nSlides;
    const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
    // The skip flag is read from the entry the slide names as its own, not from the loop's entry.
    // A slide that names none keeps the number it had and does not advance the counter.
    const boost::shared_ptr<QvMediaEntry> spEntry = spSlide ? spSlide->Get_spAssociatedMediaEntry() : nullptr;
    if (!spEntry) continue;
    if (spEntry->m_bSkipSlide) {
      spSlide->Set_nSlideNumberField(-1);
    } else {
      spSlide->Set_nSlideNumberField(nCounter++);
    }
  }
  return nSlides;
}

// Lines the clips up with the slide entries, one clip for each in entry order, then builds the two
// media reference lists afresh. Call it after the entries change, as nothing here watches them.
void QvProject::Update_vClips() {
  SlideClips_Reset();
  std::size_t c = 0;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(m_vspMediaEntries)) {
    if (spEntry->Get_eMedia() != QV_MEDIA_SLIDE) continue;
    // Clips are matched by position: c counts slide entries only. A clip still in the list at c
    // after the reset is pointed at this entry and marked modified; past the end of the list a new
    // clip is made.
    boost::shared_ptr<QvClip> spClip = c < m_vspSlideClips.size() ? boost::dynamic_pointer_cast<QvClip>(m_vspSlideClips[c])
                                                                  : boost::shared_ptr<QvClip>();
    if (spClip) {
      spClip->m_spMediaEntry = spEntry;
      spClip->Set_bModified(true);
    } else {
      spClip = Make<QvClip>(spEntry);
      SlideClips_Add(spClip);
    }
    spClip->Set_pvpParentContainer(&m_vspSlideClips);
    ++c;
  }
  m_vspMediaEntryRefs_REFMEDIA.clear();
  m_vspMediaEntryRefs_IMAGE.clear();
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(m_vspMediaEntries)) {
    const qvMedia eMedia = spEntry->Get_eMedia();
    // The two tests overlap on purpose of the kinds: a movie goes into both lists, audio only into
    // the first and an image only into the second.
    if (eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MOVIE) m_vspMediaEntryRefs_REFMEDIA.push_back(spEntry);
    if (eMedia == QV_MEDIA_MOVIE || eMedia == QV_MEDIA_IMAGE) m_vspMediaEntryRefs_IMAGE.push_back(spEntry);
  }
}

// The first loaded slide in entry order that has a reference track decides; later slides are not
// asked. Null means that no loaded slide has one.
boost::shared_ptr<QvTrack> QvProject::Get_spReferenceTrack() {
  for (const boost::shared_ptr<QvSlide>& spSlide : Slides(m_vspMediaEntries))
    if (const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spReferenceTrack()) return spTrack;
  return {};
}

void QvProject::Update_ziTempReferenceTrack() {
  for (const boost::shared_ptr<QvSlide>& spSlide : Slides(m_vspMediaEntries)) spSlide->Update_ziTempReferenceTrack();
}

void QvProject::Apply_ziTempReferenceTrack() {
  // A temporary index of -1 means that the slide has nothing to apply, so its reference track is
  // left as it is.
  for (const boost::shared_ptr<QvSlide>& spSlide : Slides(m_vspMediaEntries))
    if (spSlide->Get_ziTempReferenceTrack() != -1) spSlide->Apply_ziTempReferenceTrack();
}

// Turns the uuids held as text into links to entries, first for the tracks of the loaded slides,
// then for the materials' textures. The entries must already be in the project, since a track
// whose uuid finds none is deleted here. A track with an empty uuid is left alone.
void QvProject::Resolve_TracksMediaEntryRefs() {
  for (const boost::shared_ptr<QvSlide>& spSlide : Slides(m_vspMediaEntries)) {
    // Lost tracks are gathered first and deleted after the loop: t indexes the slide's own track
    // list, and deleting track 2 during the walk would move track 3 into its place and skip it.
    std::vector<boost::shared_ptr<QvTrack>> vspLost;
    for (int t = 0; t < static_cast<int>(spSlide->Get_nItems(QV_SLIDEROOT_TRACK)); ++t) {
      const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(t);
      if (!spTrack || spTrack->m_wszMediaEntryRef.empty()) continue;
      // The false stops Set_spImageMediaEntry from adding a default region, so a track without
      // regions stays without.
      if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntryByUuid(spTrack->m_wszMediaEntryRef))
        spTrack->Set_spImageMediaEntry(spEntry, false);
      else
        vspLost.push_back(spTrack);
    }
    // A track of an entry the lesson lost (an older build's undo of a new scene left one) plays
    // nothing: it goes, and no cell shows it any more.
    for (const boost::shared_ptr<QvTrack>& spTrack : vspLost) {
      if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas())
        for (const boost::shared_ptr<QvItem>& spCell : spCanvas->m_vspSlideCells)
          if (spCell && spCell->Get_spImageTrack() == spTrack) spCell->Set_spImageTrack(boost::shared_ptr<QvTrack>(), false);
      spSlide->Del_spTrack(spTrack);
      // The slide is only noted here; Tell_Repaired_ForIO marks it modified later. A slide that
      // loses two tracks is listed twice and adds 2 to the count, which counts tracks and not
      // slides.
      m_vwpRepaired_ForIO.push_back(spSlide);
      ++m_nRepaired_ForIO;
    }
  }
  // The texture slots of the scenes' materials, loading the pictures they show.
  for (unsigned j = 0; j < Get_nMediaEntriesByType(QV_MEDIA_GEOMETRY); ++j) {
    const boost::shared_ptr<QvMediaEntry> spGeometryEntry = Get_spMediaEntryByType(QV_MEDIA_GEOMETRY, j, false, true);
    const boost::shared_ptr<QvGeometry> spGeometry =
        spGeometryEntry ? boost::dynamic_pointer_cast<QvGeometry>(spGeometryEntry->Get_spItem()) : nullptr;
    if (!spGeometry) continue;
    for (unsigned k = 0; k < spGeometry->Get_nItems(QV_GEOROOT_MATERIAL); ++k) {
      const boost::shared_ptr<QvMaterial> spMaterial = spGeometry->Get_spMaterial(k);
      if (!spMaterial) continue;
      for (int eTexture = 0; eTexture < QV_MATERIAL_TEXTURES; ++eTexture) {
        const std::wstring& wszRef = spMaterial->m_awszMediaEntryRefs[eTexture];
        if (wszRef.empty()) continue;
        const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntryByUuid(wszRef);
        // Unlike a lost track, a texture reference that finds no entry is passed over: the
        // material keeps its text and nothing is counted as repaired.
        if (!spEntry) continue;
        spMaterial->Set_spMediaEntry(spEntry, eTexture);
        // Several slots may name the same entry. Once its item is there, later slots only link to
        // it and do not load it again.
        if (spEntry->Get_spItem()) continue;
        // Loading the picture must not change which item is open for editing.
        const QvScopeEditableTarget keep;
        spEntry->OnEnteringEdit();
      }
    }
  }
}

// Uses the remembered uuid once. The result tells whether the uuid led to an entry, not whether
// the view changed: it is also true when that slide was already the target, or when a non-slide
// entry was found and the project has no slide.
bool QvProject::ResolveTempTargetMediaEntry() {
  if (m_wszTempTargetMediaEntry.empty()) return false;
  const boost::shared_ptr<QvMediaEntry> spNoted = QvLibrary::Get_spTargetMediaEntry();
  bool bResult = false;
  boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntryByUuid(m_wszTempTargetMediaEntry);
  if (spEntry) {
    // Only a slide can be switched to, so a remembered entry of another kind is replaced by the
    // project's first slide.
    if (spEntry->Get_eMedia() != QV_MEDIA_SLIDE) spEntry = Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, true);
    if (spEntry && spEntry != spNoted) {
      Set_bTabFlipped(true);
      spEntry->Set_bTarget(true);
      spEntry->OnEnteringEdit();
      SwitchSlide(spEntry);
      // The mark is set a second time because SwitchSlide passes through the organizer and a
      // selection, and the remembered slide must end as the target, together with its item.
      spEntry->Set_bTarget(true);
      if (spEntry->Get_spItem()) spEntry->Get_spItem()->Set_bTarget(true);
    }
    bResult = true;
  }
  // Cleared whether or not the uuid was found, so a second call returns false at the top. The view
  // states are restored on each path that gets this far.
  m_wszTempTargetMediaEntry.clear();
  ViewStates_Restore();
  return bResult;
}

// The selection is made while the organizer is shown, and only then does the editor open on it.
// With a null entry the two commands still run and the selection is left alone.
void QvProject::SwitchSlide(boost::shared_ptr<QvMediaEntry> spEntry) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  spHost->ExecuteCommand(L"editview_no_undo", L"organize");
  if (spEntry) QvLibrary::SelectAfterCreation(spEntry, true, false);
  // The view stays in the organizer when the entry is of a kind that has no editor.
  spHost->ExecuteCommand(L"editview_no_undo", L"edit");
}

void QvProject::RemoveNonExistantMediaEntries() {
  std::vector<boost::shared_ptr<QvMediaEntry>> vspMissing;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(m_vspMediaEntries)) {
    std::error_code ec;
    // An unlisted entry that holds its picture, an instrument's wood read from the program's
    // resources, is no missing media: its file is the next save's to write.
    if (!spEntry->m_bShowInMediaBay && spEntry->Get_spItem()) continue;
    // An entry with an incomplete path is not tested. The overload with an error code does not
    // throw; a path that cannot be examined answers false and is therefore offered for removal
    // like a missing one.
    if (spEntry->Get_bPathComplete() && !std::filesystem::exists(QvStdPath(spEntry->Get_wfsPath()), ec))
      vspMissing.push_back(spEntry);
  }
  // Each missing entry has its own question, and a No leaves that entry in the project.
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspMissing) {
    const std::wstring wszText =
        L"Do you want to remove non existing media:\n \"" + QvWidePath(QvStdPath(spEntry->Get_wfsPath())) + L"\"?";
    if (QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(L"Non-existing Media", wszText, 2, true))
      Del_spMediaEntry(spEntry, true);
  }
}

// Warns about score and scene files that more than one entry uses; it changes nothing. Three
// entries on one path give a single message with the number 3.
void QvProject::CheckValidSlideshow() {
  std::map<std::string, int> mapCounts;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(m_vspMediaEntries)) {
    const qvMedia eMedia = spEntry->Get_eMedia();
    if (eMedia == QV_MEDIA_NOTATION || eMedia == QV_MEDIA_GEOMETRY)
      ++mapCounts[QvStdPath(spEntry->Get_wfsPath()).native()];
  }
  for (const auto& [szPath, nCount] : mapCounts) {
    if (nCount < 2) continue;
    const std::wstring wszText = L"File " + QvWidePath(std::filesystem::path(szPath).filename()) + L" is shared by " +
                                 std::to_wstring(nCount) + L" Media Entries.";
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszText);
  }
}

// Fills the two lists in step: path i belongs to entry i. Both are emptied first, so a null slide
// or a popup of another kind leaves them empty and not with old content.
void QvProject::Get_spAvailableMediaForSlide(boost::shared_ptr<QvSlide> spSlide, int ePopup,
                                             std::vector<boost::shared_ptr<QvMediaEntry>>& vspEntries,
                                             std::vector<boost::filesystem::path>* pvwfsPaths) {
  vspEntries.clear();
  if (pvwfsPaths) pvwfsPaths->clear();
  if (!spSlide) return;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(m_vspMediaEntries)) {
    if (!spEntry->m_bShowInMediaBay) continue;
    if (spEntry->m_bAutoAudio && QvLibrary::m_bHideAutoAudio_Tracks_Media) continue;
    const qvMedia eMedia = spEntry->Get_eMedia();
    bool bTake = false;
    if (ePopup == kPopupAvailableRefMedia) {
      // The entry that already fills the slide's slot is not offered again; the image branch does
      // the same for its four slots.
      bTake = (eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MOVIE) &&
              spSlide->Get_spSlideMediaEntry(kSlideMediaRefMedia) != spEntry;
    } else if (ePopup == kPopupAvailableUserImages && eMedia == QV_MEDIA_IMAGE) {
      bTake = true;
      for (int k = 0; k < kSlideMediaImages; ++k)
        if (spSlide->Get_spSlideMediaEntry(kSlideMediaFirstImage + k) == spEntry) bTake = false;
    }
    if (!bTake) continue;
    vspEntries.push_back(spEntry);
    if (pvwfsPaths) pvwfsPaths->push_back(spEntry->Get_wfsPath());
  }
}

// Chooses by kind first and by position second. Each entry overwrites an earlier one of equal
// rank, so the last of them wins: with one audio entry (rank 2) followed by two MIDI entries (rank
// 1), the second MIDI entry plays.
boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntry_ForPlayback() {
  // Playback rank of each media kind: the lowest rank present plays.
  static const int s_nRank[QV_MEDIA_COUNT] = {0, 2, 1, 3, 0, 2, 3};
  std::map<int, boost::shared_ptr<QvMediaEntry>> mapByRank;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Entries(m_vspMediaEntries)) {
    const int eMedia = static_cast<int>(spEntry->Get_eMedia());
    if (eMedia >= 0 && eMedia < QV_MEDIA_COUNT) mapByRank[s_nRank[eMedia]] = spEntry;
  }
  // The map is sorted by rank, so its first element holds the lowest one present. Without entries
  // the result is null.
  return mapByRank.empty() ? boost::shared_ptr<QvMediaEntry>() : mapByRank.begin()->second;
}

void QvProject::SetLoadedItemsAsTargets() {
  const std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries = Entries(m_vspMediaEntries);
  // Walked backwards so that the first entry is handled last: where two entries set the same
  // target, the earlier one in the project stands.
  for (auto it = vspEntries.rbegin(); it != vspEntries.rend(); ++it) (*it)->SetLoadedItemsAsTargets();
}

void QvProject::Tell_Repaired_ForIO() {
  // Both fields are emptied as they are read, so a second call finds nothing to mark or tell. The
  // marking comes before the test for the panel, so a repaired slide counts as modified even when
  // the alert is held back; a slide that is gone by now is skipped.
  const unsigned nRepaired = std::exchange(m_nRepaired_ForIO, 0u);
  for (const boost::weak_ptr<QvItem>& wpItem : std::exchange(m_vwpRepaired_ForIO, {}))
    if (const boost::shared_ptr<QvItem> spItem = wpItem.lock()) spItem->Set_bModified(true);
  // A read that already said what it could not read (a damaged movie) has told why its track goes.
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  if (nRepaired == 0 || os.Get_nErrorsShown() != m_nShownBefore_ForIO) return;
  os.Get_bOSPanelAlert(
      L"Lesson Repaired", L"The lesson \"" + Get_wszName() + L"\" referred to " + std::to_wstring(nRepaired) +
                              (nRepaired == 1 ? L" thing" : L" things") +
                              L" it does not hold (tracks of files no longer in it). "
                              L"They were taken out; the next save writes the lesson without them.");
}

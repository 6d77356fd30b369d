// The library's current targets (resolved from the ids in the target table) and what follows
// from them, its selection queries, which forward to the library host, and selecting with the
// on-screen instrument.
//
// Sections:
// ---- Targets ----
// ---- Selection ----
#include <boost/make_shared.hpp>
#include <iostream>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_UTILS.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_VOXLINE.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_ITEMS.h"

namespace {

// Every target lookup and clear in this file goes through this reference into one static table,
// shared by all code that reads QvItem::m_systemInfo. No lock is taken here, which is why
// Get_spTargetItem and Get_spTargetEditableItem first ask Get_bDocumentThread(). The slot number
// is used as an index without a range check, so pass only a real target id.
QvId& Slot(qvTargetID eSlot) { return QvItem::m_systemInfo.m_idTargets[eSlot]; }

// The items whose notes the on-screen instrument shows when they are selected.
bool ShowsNotesOnInstrument(qvItemType eType) {
  // Select_And_Instrument stops after selecting when this answers false, so a new item kind that
  // should light up keys has to be listed here.
  switch (eType) {
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_MELODY:
    case QV_ITEMTYPE_NOTE_GROUP:
      return true;
    default:
      return false;
  }
}

// The kinds of target a slide holds: its song's items, its tracks and their regions, its page and
// the page's cells.
bool Get_bSlideHeldTarget(qvTargetID eSlot) {
  // A kind listed here makes Get_spTargetItem compare the item's slide with the shown one. A kind
  // left out, such as the project or a media entry, is returned whatever slide is shown.
  switch (eSlot) {
    case QV_TARGETID_NOTE: case QV_TARGETID_SECTION: case QV_TARGETID_VOXLINE: case QV_TARGETID_CHANGE:
    case QV_TARGETID_TRACK: case QV_TARGETID_REGION: case QV_TARGETID_CANVAS: case QV_TARGETID_CELL:
    case QV_TARGETID_TABLECELL:
      return true;
    default:
      return false;
  }
}

// The slide an item of a song, a track or a page belongs to, by its links upward; none for an item
// that no slide holds.
boost::shared_ptr<QvSlide> Get_spTargetsOwningSlide(boost::shared_ptr<QvItem> spItem) {
  // The walk stops after 16 items, so parent links that form a loop cannot hang it. A note inside
  // a section takes two steps at most when the section knows its slide: the note first, then the
  // section.
  for (int nDepth = 0; spItem && nDepth < 16; ++nDepth) {
    // An item that is itself a slide counts as its own owner, so this test comes before any parent
    // link is followed.
    if (spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE) return boost::dynamic_pointer_cast<QvSlide>(spItem);
    if (const boost::shared_ptr<QvSlide> spSlide = spItem->Get_spParentSlide()) return spSlide;
    // The links are tried in a fixed order and the first one set wins; the general parent item is
    // the last resort. When none is set, spItem becomes empty and the loop ends with no owner.
    boost::shared_ptr<QvItem> spUp = spItem->Get_spParentSection();
    if (!spUp) spUp = spItem->Get_spParentVoxLine();
    if (!spUp) spUp = spItem->Get_spParentChange();
    if (!spUp) spUp = spItem->Get_spParentItem();
    spItem = spUp;
  }
  return {};
}

}  // namespace

// ---- Targets ------------------------------------------------------------------------------------

// A target of a kind a slide holds is the shown slide's or none. The table keeps one id a kind for
// the whole lesson, and a switch to another slide left there the section, bar and track of the
// slide shown before: Create > Bar then filed its bar in that slide, and the Inspector's edits of
// a track went there too. The slot keeps its id: that slide shown again finds it its own.
boost::shared_ptr<QvItem> QvLibrary::Get_spTargetItem(qvItemType eType, bool bTop) {
  // Off the document thread the answer is "no target", and the table is neither read nor changed.
  // Callers on other threads must therefore cope with an empty pointer even while a target is set.
  if (!Get_bDocumentThread()) return {};
  qvTargetID eSlot = QV_TARGETID_TOP_GEOMETRY;
  // For a geometry with bTop the first test fails at once, so eSlot keeps its starting value, the
  // top geometry slot. For every other request ItemType_To_TargetID has to fill eSlot, and a kind
  // that has no slot gives an empty result.
  if (!(eType == QV_ITEMTYPE_GEOMETRY && bTop) && !QvRootUtils::ItemType_To_TargetID(eType, &eSlot)) return {};
  // The id is copied, not referenced, so the checks below work on one value even though the slot
  // itself may be cleared at the end.
  const QvId id = Slot(eSlot);
  if (id.m_eType == QV_ITEMTYPE_NONE) return {};
  const boost::shared_ptr<QvItem> spItem = Get_spIdOwner(id);
  if (spItem && Get_bSlideHeldTarget(eSlot)) {
    // Asking for the target slide comes back into this method with the slide kind. That slot is
    // not one of the slide-held kinds, so the nested call skips this block and the recursion ends
    // there.
    const boost::shared_ptr<QvSlide> spOwner = Get_spTargetsOwningSlide(spItem);
    const boost::shared_ptr<QvSlide> spShown = spOwner ? Get_spTargetSlide() : nullptr;
    // Both slides must be known and differ for the target to be withheld. An item with no owning
    // slide, or a lesson with no target slide, passes through unchanged.
    if (spOwner && spShown && spOwner != spShown) return {};
  }
  // An id whose item no longer exists is wiped, so the next lookup leaves early at the
  // QV_ITEMTYPE_NONE test. The withheld case above has already returned and so does not reach this
  // line.
  if (!spItem) Slot(eSlot) = QvId();
  return spItem;
}

// This and the typed getters below name an item kind together with the class it is returned as.
// The two must match, so change them together.
boost::shared_ptr<QvProject> QvLibrary::Get_spTargetProject() { return Get_spTargetAs<QvProject>(QV_ITEMTYPE_PROJECT); }

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spTargetMediaEntry() {
  return Get_spTargetAs<QvMediaEntry>(QV_ITEMTYPE_MEDIA_ENTRY);
}

boost::shared_ptr<QvSlide> QvLibrary::Get_spTargetSlide() { return Get_spTargetAs<QvSlide>(QV_ITEMTYPE_SLIDE); }

boost::shared_ptr<QvTrack> QvLibrary::Get_spTargetTrack() { return Get_spTargetAs<QvTrack>(QV_ITEMTYPE_TRACK); }

boost::shared_ptr<QvGeoKeyframe> QvLibrary::Get_spTargetKeyframe() {
  return Get_spTargetAs<QvGeoKeyframe>(QV_ITEMTYPE_KEYFRAME);
}

boost::shared_ptr<QvSection> QvLibrary::Get_spTargetSection() { return Get_spTargetAs<QvSection>(QV_ITEMTYPE_SECTION); }

boost::shared_ptr<QvChange> QvLibrary::Get_spTargetChange() { return Get_spTargetAs<QvChange>(QV_ITEMTYPE_CHANGE); }

// The target edit is the target of the region kind; it has no slot of its own apart from that.
boost::shared_ptr<QvRegion> QvLibrary::Get_spTargetEdit() { return Get_spTargetAs<QvRegion>(QV_ITEMTYPE_REGION); }

boost::shared_ptr<QvImageStl> QvLibrary::Get_spTargetImageStl() {
  return Get_spTargetAs<QvImageStl>(QV_ITEMTYPE_IMAGE);
}

boost::shared_ptr<QvMovie> QvLibrary::Get_spTargetMovie() { return Get_spTargetAs<QvMovie>(QV_ITEMTYPE_MOVIE); }

boost::shared_ptr<QvAudio> QvLibrary::Get_spTargetAudio() { return Get_spTargetAs<QvAudio>(QV_ITEMTYPE_AUDIO); }

boost::shared_ptr<QvMidi> QvLibrary::Get_spTargetMidi() { return Get_spTargetAs<QvMidi>(QV_ITEMTYPE_MIDI); }

boost::shared_ptr<QvNotation> QvLibrary::Get_spTargetNotation() {
  return Get_spTargetAs<QvNotation>(QV_ITEMTYPE_NOTATION);
}

boost::shared_ptr<QvStaff> QvLibrary::Get_spTargetStaff() { return Get_spTargetAs<QvStaff>(QV_ITEMTYPE_STAFF); }

boost::shared_ptr<QvSlideCell> QvLibrary::Get_spTargetSlideCell() {
  return Get_spTargetAs<QvSlideCell>(QV_ITEMTYPE_CELL);
}

boost::shared_ptr<QvParameter> QvLibrary::Get_spTargetParameter() {
  return Get_spTargetAs<QvParameter>(QV_ITEMTYPE_PARAMETER);
}

boost::shared_ptr<QvGeometry> QvLibrary::Get_spTargetGeometry() {
  return Get_spTargetAs<QvGeometry>(QV_ITEMTYPE_GEOMETRY);
}

// The extra true asks for the top geometry, which is kept in a different slot from the one
// Get_spTargetGeometry reads. The two can name different items at the same time.
boost::shared_ptr<QvGeometry> QvLibrary::Get_spTarget_Top_Geometry() {
  return Get_spTargetAs<QvGeometry>(QV_ITEMTYPE_GEOMETRY, true);
}

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spTarget_Top_Geometry_MediaEntry() {
  const boost::shared_ptr<QvGeometry> spGeometry = Get_spTarget_Top_Geometry();
  return spGeometry ? spGeometry->Get_spAssociatedMediaEntry() : nullptr;
}

// The instrument is looked up as a child of the top geometry, so a top geometry without one gives
// the same empty result as no top geometry at all.
boost::shared_ptr<QvGeometry> QvLibrary::Get_spTarget_Top_Geometry_Instrument() {
  const boost::shared_ptr<QvGeometry> spGeometry = Get_spTarget_Top_Geometry();
  return spGeometry ? spGeometry->Get_spChildInstrument() : nullptr;
}

// Chooses which item receives a new keyframe of the given kind from the current targets. An empty
// result means that nothing suitable is targeted.
boost::shared_ptr<QvItem> QvLibrary::Get_spKeyframeItemToDrive(qvKeyframe eKind) {
  switch (eKind) {
    case QV_KEYFRAME_TRANSFORM:
    case QV_KEYFRAME_COLOR:
      return Get_spTarget_Top_Geometry_Instrument();
    case QV_KEYFRAME_VOLUME:
      // Volume belongs to whatever the target track plays, tried in the order movie, audio, midi.
      // A track holding both a movie and an audio item is therefore driven through its movie.
      if (const boost::shared_ptr<QvItem> spMovie = Get_spTargetTrack_Movie()) return spMovie;
      if (const boost::shared_ptr<QvItem> spAudio = Get_spTargetTrack_Audio()) return spAudio;
      return Get_spTargetTrack_Midi();
    case QV_KEYFRAME_CELL: {
      // A targeted cell wins. Without one the first cell of the shown canvas is used, and without
      // a canvas there is nothing to drive.
      if (const boost::shared_ptr<QvItem> spCell = Get_spTargetSlideCell()) return spCell;
      const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spTargetSlideCanvas();
      return spCanvas ? spCanvas->Get_spSlideCell(0) : nullptr;
    }
    default:
      return {};
  }
}

qvGeoInstrument QvLibrary::Get_eTargetGeoInstrument() {
  const boost::shared_ptr<QvGeometry> spInstrument = Get_spTarget_Top_Geometry_Instrument();
  // With no target instrument a fixed value is returned, so the caller gets a usable enum rather
  // than an error.
  if (!spInstrument) return static_cast<qvGeoInstrument>(1);
  return QvGeoUtils::Get_eInstrument_To_eGeoInstrument(spInstrument->Get_eInstrument(),
                                                       spInstrument->Get_ziInstrModel());
}

qvInstrument QvLibrary::Get_eTargetInstrument() {
  // The instrument in the top geometry comes first; without one the on-screen instrument
  // controller decides. This differs from Get_eTargetGeoInstrument, which falls back to a
  // constant.
  if (const boost::shared_ptr<QvGeometry> spInstrument = Get_spTarget_Top_Geometry_Instrument())
    return spInstrument->Get_eInstrument();
  return QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument();
}

boost::shared_ptr<QvMovie> QvLibrary::Get_spTargetSlide_TempMovie() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  return spSlide ? spSlide->Get_spTempMovie() : nullptr;
}

qvSlide QvLibrary::Get_spTargetSlide_eSlide() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  // No target slide reads as an animation slide, so a caller cannot tell the two apart from this
  // value alone.
  return spSlide ? spSlide->Get_eSlide() : QV_SLIDE_ANIMATION;
}

boost::shared_ptr<QvSlideCanvas> QvLibrary::Get_spTargetSlideCanvas() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  // A query makes no canvas: drawing and picking ask for it from every thread that draws.
  return spSlide ? spSlide->Get_spSlideCanvas(0) : nullptr;
}

qvStaff QvLibrary::Get_eTargetStaff() {
  const boost::shared_ptr<QvStaff> spStaff = Get_spTargetStaff();
  // The treble clef stands in when no staff is targeted.
  return spStaff ? spStaff->Get_eStaff() : QV_STAFF_TREBLE_CLEF;
}

boost::shared_ptr<QvStaffGroup> QvLibrary::Get_spTargetNotation_spActiveStaffGroup() {
  const boost::shared_ptr<QvNotation> spNotation = Get_spTargetNotation();
  // The notation keeps the index of its active staff group, so the group returned follows that
  // index and not a target slot.
  return spNotation ? spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup()) : nullptr;
}

boost::shared_ptr<QvMidi> QvLibrary::Get_spTargetTrack_Midi() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spTargetTrack();
  // The entry is asked for by media kind and then cast, so an item of another class gives an empty
  // pointer instead of a wrong one. The three getters below work the same way.
  return spTrack ? boost::dynamic_pointer_cast<QvMidi>(spTrack->Get_spMediaEntry_Item(QV_MEDIA_MIDI)) : nullptr;
}

boost::shared_ptr<QvAudio> QvLibrary::Get_spTargetTrack_Audio() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spTargetTrack();
  return spTrack ? boost::dynamic_pointer_cast<QvAudio>(spTrack->Get_spMediaEntry_Item(QV_MEDIA_AUDIO)) : nullptr;
}

boost::shared_ptr<QvImageStl> QvLibrary::Get_spTargetTrack_ImageStl() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spTargetTrack();
  return spTrack ? boost::dynamic_pointer_cast<QvImageStl>(spTrack->Get_spMediaEntry_Item(QV_MEDIA_IMAGE)) : nullptr;
}

boost::shared_ptr<QvMovie> QvLibrary::Get_spTargetTrack_Movie() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spTargetTrack();
  return spTrack ? boost::dynamic_pointer_cast<QvMovie>(spTrack->Get_spMediaEntry_Item(QV_MEDIA_MOVIE)) : nullptr;
}

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spTargetSlideMediaEntry() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  return spSlide ? spSlide->Get_spAssociatedMediaEntry() : nullptr;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spTargetProject_FrontItem() {
  const boost::shared_ptr<QvProject> spProject = Get_spTargetProject();
  // The front item is the item of the project's first media entry. It is empty when there is no
  // project, no entry, or the entry has no item loaded.
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject ? spProject->Get_spMediaEntry(0) : nullptr;
  return spEntry ? spEntry->Get_spItem() : nullptr;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spTabFlipableItem() {
  // Tab flipping works on sections and only while the floating box shows the timeline; in any
  // other mode there is no item to flip.
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE) return {};
  if (const boost::shared_ptr<QvItem> spSection = Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_SECTION, false))
    return spSection;
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  const boost::shared_ptr<QvItem> spFirst = spSlide ? spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0) : nullptr;
  // This query changes state: with no section targeted, the slide's first section becomes the
  // target. A following call then normally finds it through the lookup above.
  if (spFirst) spFirst->Set_bTarget(true);
  return spFirst;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spTargetEditableItem() {
  if (!Get_bDocumentThread()) return {};
  const QvId id = Slot(QV_TARGETID_EDITABLE_ITEM);
  // An unset slot is answered with the target slide but left unset, so the answer keeps following
  // the target slide as it changes.
  if (id.m_eType == QV_ITEMTYPE_NONE) return Get_spTargetSlide();
  if (const boost::shared_ptr<QvItem> spItem = Get_spIdOwner(id)) return spItem;
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  // A slot that named an item now gone is rewritten to the target slide's id, or emptied when
  // there is no slide. Unlike the unset case, the editable item is from now on tied to that
  // particular slide.
  Slot(QV_TARGETID_EDITABLE_ITEM) = spSlide ? spSlide->m_id : QvId();
  return spSlide;
}

qvItemType QvLibrary::Get_eTargetEditableItemType() {
  const boost::shared_ptr<QvItem> spItem = Get_spTargetEditableItem();
  return spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_NONE;
}

std::wstring QvLibrary::Get_wszTargetEditableItemTitle() {
  const boost::shared_ptr<QvItem> spItem = Get_spLibrary()->Get_spTargetEditableItem();
  // The three dots are the title shown when nothing is editable, not even a slide.
  if (!spItem) return L"...";
  // An item without a path of its own (a sound item) is stored in its entry's file.
  boost::filesystem::path wfsPath = spItem->Get_wfsPath();
  if (wfsPath.empty())
    if (const boost::shared_ptr<QvMediaEntry> spEntry = spItem->Get_spAssociatedMediaEntry())
      wfsPath = spEntry->Get_wfsPath();
  // Sound files keep their extension in the title, slides drop it: take1.wav stays "take1.wav",
  // while a slide stored as Intro.abc shows as "Intro". Other kinds show their own name and do not
  // use the path.
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_AUDIO:
    case QV_ITEMTYPE_MIDI:
      return QvWidePath(QvStdPath(wfsPath).filename());
    case QV_ITEMTYPE_SLIDE:
      return QvWidePath(QvStdPath(wfsPath).stem());
    default:
      return spItem->Get_wszName();
  }
}

void QvLibrary::PrintOut_eTargetEditableItemType() {
  const boost::shared_ptr<QvItem> spItem = Get_spLibrary()->Get_spTargetEditableItem();
  // An empty item prints "Nil", so the line is written in either case.
  const std::wstring wszLine =
      L"Target Editable \t= " +
      (spItem ? QvItem::Get_wszItemType(spItem->Get_eItemType()) + L" | " + spItem->Get_wszName() : L"Nil");
  std::cout << QvStringConvert::wconvert(wszLine) << std::endl;
}

// ---- Selection ----------------------------------------------------------------------------------

QvItemVector* QvLibrary::Get_pvpSelectedItems() { return QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems(); }

unsigned QvLibrary::Get_nSelectedItems() { return static_cast<unsigned>(Get_pvpSelectedItems()->size()); }

boost::shared_ptr<QvItem> QvLibrary::Get_spSelectedItem(unsigned zi) {
  const QvItemVector* pvspSelected = Get_pvpSelectedItems();
  // An index past the end gives an empty pointer, so asking for item 0 of an empty selection is
  // allowed.
  return zi < pvspSelected->size() ? (*pvspSelected)[zi] : nullptr;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spSelectedItem() {
  const boost::shared_ptr<QvItem> spItem = Get_spSelectedItem(0);
  // With nothing selected the library itself stands in as the selected item. The callers below
  // rely on this and dereference the result without testing it; returning an empty pointer here
  // would crash them.
  return spItem ? spItem : boost::shared_ptr<QvItem>(Get_spLibrary());
}

qvItemType QvLibrary::Get_eSelectedItemType() { return Get_spSelectedItem()->Get_eItemType(); }

boost::shared_ptr<QvSlideCanvas> QvLibrary::Get_spSelected_SLIDECANVAS() {
  const boost::shared_ptr<QvItem> spItem = Get_spSelectedItem();
  // The kind is tested before the cast. When the selection is empty the library's own kind is
  // compared, which is not a canvas, so the result is empty.
  return spItem->Get_eItemType() == QV_ITEMTYPE_CANVAS ? boost::dynamic_pointer_cast<QvSlideCanvas>(spItem) : nullptr;
}

boost::shared_ptr<QvSlideCell> QvLibrary::Get_spSelected_SLIDECELL() {
  const boost::shared_ptr<QvItem> spItem = Get_spSelectedItem();
  return spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? boost::dynamic_pointer_cast<QvSlideCell>(spItem) : nullptr;
}

boost::shared_ptr<QvGeometry> QvLibrary::Get_spSelected_GEOMETRY() {
  const boost::shared_ptr<QvItem> spItem = Get_spSelectedItem();
  return spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY ? boost::dynamic_pointer_cast<QvGeometry>(spItem) : nullptr;
}

// Both refresh flags are passed on unchanged, which lets a caller making several changes put off
// the redraw to the last one.
void QvLibrary::UnselectAll(bool bRefreshView, bool bRefreshSelection) {
  QvLibraryHost::Get_spLibraryHost()->UnselectAll(bRefreshView, bRefreshSelection);
}

bool QvLibrary::SelectAfterCreation(boost::shared_ptr<QvItem> spItem, bool bUnselectOthers, bool bMoveNeedle) {
  // False means only that no item was given; the host's own outcome is not reported.
  if (!spItem) return false;
  QvLibraryHost::Get_spLibraryHost()->SelectAfterCreation(spItem, bUnselectOthers, bMoveNeedle);
  return true;
}

void QvLibrary::Select_And_Instrument(boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvSlide> spSlide) {
  if (!spItem) return;
  // The key state is read once and used twice, for the selection and for the notes, so both either
  // add to what is there or replace it.
  const bool bKeyHeld = QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown();
  SelectAfterCreation(spItem, !bKeyHeld, false);
  if (!spSlide) spSlide = Get_spTargetSlide();
  // The item is already selected at this point. Leaving here skips the instrument alone.
  if (!spSlide || !ShowsNotesOnInstrument(spItem->Get_eItemType())) return;
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  // Old notes are switched off and the instrument is matched to the item and the slide's
  // instrument rows before any new note goes on. Resetting after Set_eNotes would wipe the notes
  // just shown.
  spController->Reset_bOn_All();
  spController->MatchItemType(spItem, spSlide->m_aeRowInstruments);
  // Inside a notation the slide's template names the instrument; elsewhere the item's row does.
  const qvInstrument eInstrument =
      spItem->Get_spParentNotation()
          ? QvGenericUtils::Get_eSlideTemplate_To_eInstrument(QvSlide::Get_eTargetSlideTemplate())
          : QvMusicUtils::Get_eSectionTrack_To_eInstrument(spItem->m_eSectionTrack);
  // Without a held key the third argument is true and the new notes replace the others; with one
  // it is false.
  spController->Set_eNotes(eInstrument, spItem, !bKeyHeld, QV_MIDICOMMAND_NOTE_ON);
}

bool QvLibrary::OnSwitchTargetSlide(boost::shared_ptr<QvSlide> spSlide) {
  if (!spSlide) return false;
  // The slide becomes the target before it is selected, so anything that asks for the target slide
  // during the selection already gets the new one.
  spSlide->Set_bTarget(true);
  SelectAfterCreation(spSlide, !QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(), false);
  return true;
}

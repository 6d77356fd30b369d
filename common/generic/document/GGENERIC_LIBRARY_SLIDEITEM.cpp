// The one factory of song-structure items on the current slide (sections, changes, vox lines,
// chords, drums, melodies, connectors), filed in the current target of their kind or beside the
// selected item of the same type, and the selection checks reserved for exploding and merging.
//
// Sections:
// ---- Initial section size ----
// ---- Makers of each kind ----
// ---- The factory ----
// ---- Sections to a length ----
// ---- Geometry items, exploding and merging ----
#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/commands/GGENERIC_COMMAND_CONNECTOREDIT.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

// ---- Initial section size ----

int QvLibrary::Get_nInitialSectionSize() {
  const int eSize = QvControllerPreferences::Get_spControllerPreferences()->Get_ziChoice(L"Advanced.InitialSectionSize");
  return QvMusicUtils::Get_nInitialSectionSize(static_cast<qvInitialSectionSize>(eSize));
}

// ---- Makers of each kind ----

namespace {

int Get_iValue(const int* piValues, int zi, int iDefault) { return piValues ? piValues[zi] : iDefault; }

// Nothing to file the new item in: the user is told why nothing appeared.
boost::shared_ptr<QvItem> Refuse(const wchar_t* wszMessage) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage);
  return {};
}

qvSectionTrack Get_eChordTrack(int eInstrument) {
  if (eInstrument == QV_CHORDINSTRUMENT_KEYBOARD) return QV_SECTIONTRACK_KB_CHORDS;
  if (eInstrument == QV_CHORDINSTRUMENT_GUITAR) return QV_SECTIONTRACK_GTR_CHORDS;
  return QV_SECTIONTRACK_BASS_CHORDS;
}

// A connector between two items of a section; rhythm when either end is a drums item.
boost::shared_ptr<QvItem> Make_Connector(const boost::shared_ptr<QvItem>& spSource,
                                         const boost::shared_ptr<QvItem>& spTarget) {
  if (!spSource || !spTarget) return {};
  const boost::shared_ptr<QvConnector> spConnector = boost::make_shared<QvConnector>(spSource, spTarget, true);
  const bool bDrums =
      spSource->Get_eItemType() == QV_ITEMTYPE_DRUMS || spTarget->Get_eItemType() == QV_ITEMTYPE_DRUMS;
  spConnector->Set_eConnectData(bDrums ? QV_CONNECTDATA_RHYTMS : QV_CONNECTDATA_PITCH);
  return spConnector;
}

// The owner whose list holds the item, so that the new neighbour is linked like its siblings.
void Relink_Owner(const boost::shared_ptr<QvItem>& spItem) {
  if (const boost::shared_ptr<QvVoxLine> spVoxLine = spItem->Get_spParentVoxLine()) {
    spVoxLine->UpdateChildrenIds();
  } else if (const boost::shared_ptr<QvSection> spSection = spItem->Get_spParentSection()) {
    spSection->UpdateChildrenIds();
  } else if (const boost::shared_ptr<QvSlide> spSlide = spItem->Get_spParentSlide()) {
    spSlide->UpdateChildrenIds();
  }
}

// Right after the selected item in the selected item's own list; false when it stands in none.
bool Insert_Beside(const boost::shared_ptr<QvItem>& spSelected, const boost::shared_ptr<QvItem>& spNew) {
  QvItemVector* pvspList = spSelected->Get_pvpParentContainer();
  if (!pvspList || !QvItem::Insert(pvspList, spSelected, spNew, true)) return false;
  Relink_Owner(spSelected);
  return true;
}

// One request for a new item: the targets it is made against and, once made, the items with
// whether they found a place. One maker per kind.
struct qvSlideItemMaker {
  const boost::shared_ptr<QvSlide> spSlide;
  const bool bSameType;
  const boost::shared_ptr<QvSection> spSection;
  const boost::shared_ptr<QvVoxLine> spVoxLine;
  const boost::shared_ptr<QvChange> spChange;
  const int* const piValues;
  boost::shared_ptr<QvItem>* const pspReplaced;
  // The items made; more than one only for a chain of connectors. The result is the last.
  QvItemVector vspMade;
  bool bFiled = false;

  void Make_Section() {
    if (!spSlide && !bSameType) return;
    if (!Make_SectionOnly()) return;
    if (!bSameType) bFiled = spSlide->Add(vspMade.back(), true);
  }

  // The section made, not yet filed, to stand nAhead places after the next; false when its kind is
  // unknown.
  bool Make_SectionOnly(unsigned nAhead = 0) {
    const int eSection = Get_iValue(piValues, 0, QV_SECTION_VERSE);
    if (eSection < 0 || eSection >= QV_SECTION_COUNT) {
      Refuse(L"This song section kind is unknown.");
      return false;
    }
    const boost::shared_ptr<QvSection> spNew = Make<QvSection>(static_cast<qvSection>(eSection), 1);
    if (eSection != QV_SECTION_VERSE) spNew->Set_bModified(true);
    const int nChanges = QvLibrary::Get_nInitialSectionSize();
    spNew->AddDefault(4, nChanges, 0, true);
    // A one-change section carries a single chord: it takes the next step of the slide's
    // progression, so sections added one by one make a song that moves.
    if (nChanges == 1 && spSlide)
      if (const boost::shared_ptr<QvChange> spChange = spNew->Get_spChange(0)) {
        spChange->Set_eDegree(spSlide->Get_eDegreeNext(nAhead));
        spChange->Apply_eChangeHandling();
        spChange->UpdateSynchedSiblings();
      }
    vspMade.push_back(spNew);
    return true;
  }

  void Make_Change() {
    if (!spSection && !bSameType) return;
    const boost::shared_ptr<QvChange> spNew = Make<QvChange>();
    vspMade.push_back(spNew);
    if (!bSameType) bFiled = spSection->Add(spNew);
  }

  // A text line request makes a vox line too, with eight default notes in each note row.
  void Make_VoxLine() {
    if (!spSection && !bSameType) return;
    const boost::shared_ptr<QvVoxLine> spNew = boost::make_shared<QvVoxLine>();
    spNew->AddDefault(L"Lyric line", std::vector<qvNote>(), 8, false);
    vspMade.push_back(spNew);
    if (!bSameType) bFiled = spSection->Add(spNew);
  }

  void Make_Note() {
    if (!spVoxLine && !bSameType) return;
    const boost::shared_ptr<QvNote> spNew = Make<QvNote>();
    vspMade.push_back(spNew);
    if (!bSameType) bFiled = spVoxLine->Add(QvItem::m_eTargetSectionTrack, spNew);
  }

  void Make_Chord() {
    if (!Get_bChangeToFill()) return;
    const int eInstrument = Get_iValue(piValues, 0, QV_CHORDINSTRUMENT_GUITAR);
    const qvSectionTrack eTrack = Get_eChordTrack(eInstrument);
    const qvChordInstrument eChordInstrument = eTrack == QV_SECTIONTRACK_KB_CHORDS ? QV_CHORDINSTRUMENT_KEYBOARD
                                               : eTrack == QV_SECTIONTRACK_GTR_CHORDS ? QV_CHORDINSTRUMENT_GUITAR
                                                                                      : QV_CHORDINSTRUMENT_BASS;
    const boost::shared_ptr<QvChord> spChord = Make<QvChord>();
    spChord->Set_eChordInstrument(eChordInstrument);
    File_InChange(spChord, eTrack);
  }

  void Make_Drums() {
    if (!Get_bChangeToFill()) return;
    const boost::shared_ptr<QvItem> spNew = Make<QvDrums>(L"No Name", QV_DRUMSPATTERN_UNASSIGNED);
    File_InChange(spNew, QV_SECTIONTRACK_DRUMS);
  }

  void Make_Melody() {
    if (!Get_bChangeToFill()) return;
    const int eMelody = Get_iValue(piValues, 0, QV_MELODY_VOX);
    if (eMelody < 0 || eMelody >= QV_MELODY_COUNT) {
      Refuse(L"This melody kind is unknown.");
      return;
    }
    const boost::shared_ptr<QvItem> spNew =
        Make<QvMelody>(L"Untitled", static_cast<qvMelody>(eMelody), QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT);
    File_InChange(spNew, QvMusicUtils::Get_eMelody_To_eSectionTrack(static_cast<qvMelody>(eMelody)));
  }

  // One connector between two selected items, or a chain along three or more.
  void Make_Connectors() {
    if (!spSlide) return;
    const unsigned nSelected = QvLibrary::Get_nSelectedItems();
    if (Get_iValue(piValues, 0, 0) != 0) {
      if (const boost::shared_ptr<QvItem> spNew = Make_DraggedConnector()) vspMade.push_back(spNew);
    } else if (nSelected >= 3) {
      for (unsigned zi = 0; zi + 1 < nSelected; ++zi)
        if (const boost::shared_ptr<QvItem> spNew =
                Make_Connector(QvLibrary::Get_spSelectedItem(zi), QvLibrary::Get_spSelectedItem(zi + 1)))
          vspMade.push_back(spNew);
    } else if (const boost::shared_ptr<QvItem> spNew =
                   Make_Connector(QvLibrary::Get_spSelectedItem(0), QvLibrary::Get_spSelectedItem(1))) {
      vspMade.push_back(spNew);
    }
    if (vspMade.empty() || bSameType) return;
    if (!spSection) {
      vspMade.clear();
      Refuse(L"Select a song section first: the new connector needs a section to go into.");
      return;
    }
    bFiled = true;
    for (const boost::shared_ptr<QvItem>& spNew : vspMade) bFiled = spSection->Add(spNew) && bFiled;
  }

  // From the item the drag started on to the one it was dropped on. A drag whose ends are gone by
  // now (an undo or a delete ran meanwhile) or that names one item twice makes nothing: the log
  // says why, and nothing fails.
  static boost::shared_ptr<QvItem> Make_DraggedConnector() {
    const QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
    if (!pDrag) return {};
    const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
    const boost::shared_ptr<QvItem> spSource = spLibrary->Get_spIdOwner(pDrag->m_idSource);
    const boost::shared_ptr<QvItem> spTarget = spLibrary->Get_spIdOwner(pDrag->m_idTarget);
    if (!spSource || !spTarget) {
      QvSystemLog::Warning(L"No connector made: the dragged item or the one it was dropped on no longer exists.");
      return {};
    }
    if (spSource == spTarget) {
      QvSystemLog::Warning(L"No connector made: an item was dropped on itself.");
      return {};
    }
    return Make_Connector(spSource, spTarget);
  }

  // The slide files the cell on its canvas itself.
  void Make_Cell() {
    if (!spSlide) {
      Refuse(L"Select a slide first: the new cell needs a slide to go on.");
      return;
    }
    if (!spSlide->Get_spSlideCanvas()) {
      Refuse(L"This slide has no page to put a cell on.");
      return;
    }
    if (const boost::shared_ptr<QvSlideCell> spCell =
            spSlide->New_spSlideCell(Get_iValue(piValues, 0, 0), piValues ? piValues[1] : 0)) {
      vspMade.push_back(spCell);
      bFiled = true;
    } else {
      Refuse(L"This kind of slide cell is unknown.");
    }
  }

  // Change children always go into the target change, never beside the selected item.
  bool Get_bChangeToFill() const {
    if (!spChange && !bSameType) return false;
    if (spChange) return true;
    Refuse(L"Select a chord change first: the new item needs a chord change to go into.");
    return false;
  }

  void File_InChange(const boost::shared_ptr<QvItem>& spNew, qvSectionTrack eTrack) {
    if (spChange->Add(eTrack, spNew, pspReplaced)) {
      vspMade.push_back(spNew);
      bFiled = true;
    }
  }
};

// Beside the selected item of the same type, each new item after the one before it.
bool Insert_AllBeside(const boost::shared_ptr<QvItem>& spSelected, const QvItemVector& vspMade) {
  boost::shared_ptr<QvItem> spAfter = spSelected;
  for (const boost::shared_ptr<QvItem>& spNew : vspMade) {
    if (!Insert_Beside(spAfter, spNew)) return false;
    spAfter = spNew;
  }
  return true;
}

// The section opens on its flipped side while its connectors are set up, then closes again.
void Open_NewSection(const boost::shared_ptr<QvItem>& spSection) {
  spSection->Set_bTarget(true);
  // The section opens on its flipped side while its connectors are set up, then closes again.
  const QvScopeGlobalTabFlipped flipped;
  QvItemHost::Get_spItemHost()->ExecuteCommand(L"connectoredit_no_undo", L"progression,0");
}

}  // namespace

// ---- The factory ----

boost::shared_ptr<QvItem> QvLibrary::Gen_SlideItem(qvItemType eType, const int* piValues,
                                                   boost::shared_ptr<QvItem>* pspReplaced) {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  const QvScopeTimeLineNeedle needle(spSlide, true);

  const boost::shared_ptr<QvItem> spSelected = Get_spSelectedItem();
  const bool bSameType = spSelected && spSelected->Get_eItemType() == eType;
  qvSlideItemMaker m{spSlide, bSameType, Get_spTargetSection(), Get_spTargetAs<QvVoxLine>(QV_ITEMTYPE_VOXLINE),
                     Get_spTargetChange(), piValues, pspReplaced, {}, false};
  switch (eType) {
    case QV_ITEMTYPE_SECTION: m.Make_Section(); break;
    case QV_ITEMTYPE_CHANGE: m.Make_Change(); break;
    case QV_ITEMTYPE_TEXT_LINE: m.Make_VoxLine(); break;
    case QV_ITEMTYPE_VOXLINE: m.Make_VoxLine(); break;
    case QV_ITEMTYPE_NOTE: m.Make_Note(); break;
    case QV_ITEMTYPE_CHORD: m.Make_Chord(); break;
    case QV_ITEMTYPE_DRUMS: m.Make_Drums(); break;
    case QV_ITEMTYPE_MELODY: m.Make_Melody(); break;
    case QV_ITEMTYPE_CONNECTOR: m.Make_Connectors(); break;
    case QV_ITEMTYPE_CELL: m.Make_Cell(); break;
    default: break;
  }

  if (bSameType && eType != QV_ITEMTYPE_CELL && !m.vspMade.empty() && !QvItem::Get_bChangeChildItemType(eType))
    m.bFiled = Insert_AllBeside(spSelected, m.vspMade);
  const boost::shared_ptr<QvItem> spResult =
      m.bFiled && !m.vspMade.empty() ? m.vspMade.back() : boost::shared_ptr<QvItem>();

  UpdateChildrenIds();
  // A new bar holds at once what its chord makes of it (its keyboard chord's octave, the user
  // patterns of its drums and melodies), as entering the slide or reading it makes them: saved
  // without, it was written anew at the next save after the slide was shown again, whatever that
  // save was for (the undo of the next bar saved it so, no more as before that bar).
  if (spResult && eType == QV_ITEMTYPE_CHANGE) spResult->Apply_eChangeHandling();
  // So too a new chord, drum pattern or melody, and it alone: a new chord without its notes had
  // them at the next edit of its bar (its chord in the Inspector), whose undo kept them.
  if (spResult && m.spChange && (eType == QV_ITEMTYPE_CHORD || eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY))
    m.spChange->Apply_eChangeHandling_ToItem(spResult);
  Update_fBeatBox();
  Set_bModified(true);

  if (spResult && eType == QV_ITEMTYPE_SECTION) Open_NewSection(spResult);
  return spResult;
}

// ---- Sections to a length ----

unsigned QvLibrary::Gen_SlideSections_ToBars(unsigned nBars, const int* piValues) {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  if (!spSlide) return 0;
  const unsigned nHave = spSlide->Get_nBars(true);
  if (nHave >= nBars) return 0;
  // The first section is made and placed as one added by hand; it tells how many bars a section
  // brings, and the rest, alike, follow it in one batch.
  const boost::shared_ptr<QvItem> spFirst = Gen_SlideItem(QV_ITEMTYPE_SECTION, piValues, nullptr);
  if (!spFirst) return 0;
  const unsigned nAfterFirst = spSlide->Get_nBars(true);
  if (nAfterFirst <= nHave || nAfterFirst >= nBars) return 1;
  const unsigned nPerSection = nAfterFirst - nHave;
  const unsigned nMore = (nBars - nAfterFirst + nPerSection - 1) / nPerSection;
  const QvScopeTimeLineNeedle needle(spSlide, true);
  QvItemVector vspMore;
  vspMore.reserve(nMore);
  for (unsigned zi = 0; zi < nMore; ++zi) {
    qvSlideItemMaker m{spSlide, false, {}, {}, {}, piValues, nullptr, {}, false};
    if (!m.Make_SectionOnly(zi)) break;
    vspMore.push_back(m.vspMade.back());
  }
  if (vspMore.empty() || !spSlide->Add_SectionsAfter(spFirst, vspMore)) return 1;
  {
    // Each new section's progression, chained as a section added by hand has it; the last one's
    // through the command, which then relinks the library, refreshes the boxes and selects.
    const QvScopeGlobalTabFlipped flipped;
    for (std::size_t zi = 0; zi + 1 < vspMore.size(); ++zi)
      QvStlCommandConnectorEdit_NoUndo::ChainProgression_Quiet(boost::static_pointer_cast<QvSection>(vspMore[zi]));
  }
  UpdateChildrenIds();
  Update_fBeatBox();
  Set_bModified(true);
  Open_NewSection(vspMore.back());
  return 1 + static_cast<unsigned>(vspMore.size());
}

// ---- Geometry items, exploding and merging ----

boost::shared_ptr<QvItem> QvLibrary::Gen_GeometryItem(qvItemType, const std::wstring&, boost::shared_ptr<QvItem>) {
  const QvScopeTimeLineNeedle needle(Get_spTargetSlide(), true);
  return {};
}

bool QvLibrary::Gen_ExplodeSelection() {
  return QvItem::Get_bExplodableItemType(Get_spSelectedItem()->Get_eItemType());
}

bool QvLibrary::Get_bMergeableSelection() {
  if (Get_nSelectedItems() < 2) return false;
  const boost::shared_ptr<QvItem> spFirst = Get_spSelectedItem(0);
  const boost::shared_ptr<QvItem> spSecond = Get_spSelectedItem(1);
  return spFirst && spSecond && spFirst->Get_eItemType() == spSecond->Get_eItemType() &&
         QvItem::Get_bMergeableItemType(spFirst->Get_eItemType());
}

bool QvLibrary::Gen_MergeSelection() { return Get_bMergeableSelection(); }

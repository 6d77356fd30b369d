// QvAutoNotation: construction, copies with their own uuids, the start note and octave, and the
// parent links.
#include "music/GMUSIC_AUTONOTATION.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <string>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"

QvAutoNotation::QvAutoNotation() : QvItem(QV_ITEMTYPE_AUTONOTATION) { Reset(); }

// Delegation runs Reset first, so the kind must be set afterwards or it would be overwritten with
// a scale.
QvAutoNotation::QvAutoNotation(qvAutoNotation eKind) : QvAutoNotation() { m_eKind = eKind; }

// The uuid is the copy's own: two auto-notations of one project must not answer to one reference.
QvAutoNotation::QvAutoNotation(const QvAutoNotation& source) : QvItem(QV_ITEMTYPE_AUTONOTATION) {
  // Reset gives the copy its uuid, and CopyFields leaves that uuid alone. The parent link is not
  // copied either, so a copy belongs to no score until Set_spParentItem is called.
  Reset();
  CopyFields(source);
}

QvAutoNotation& QvAutoNotation::operator=(const QvAutoNotation& source) {
  // The target keeps its own uuid, parent link and boxes, so references to it still hold after an
  // assignment.
  if (this != &source) CopyFields(source);
  return *this;
}

void QvAutoNotation::CopyFields(const QvAutoNotation& source) {
  m_eKind = source.m_eKind;
  m_eScale = source.m_eScale;
  m_eMode = source.m_eMode;
  m_eProgression = source.m_eProgression;
  m_eNote = source.m_eNote;
  m_eOctave = source.m_eOctave;
  m_nBars = source.m_nBars;
  m_nOctaves = source.m_nOctaves;
  // CopyItem takes a non-const source list, hence the cast.
  QvItem::CopyItem(const_cast<QvItemVector*>(&source.m_vspNotes), &m_vspNotes, true, false);
  // The scratch item is duplicated rather than shared, so the two objects do not write into the
  // same one; an empty source leaves this one empty.
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
  // QV_ITEMBEAT_PAD_END is itself a valid index, so the bound is inclusive.
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
}

void QvAutoNotation::Reset() {
  m_eKind = QV_AUTONOTATION_SCALE;
  m_eScale = 0;
  m_eMode = 0;
  m_eProgression = 0;
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_eOctave = QV_OCTAVE_MINUS1;
  m_nBars = 0;
  m_nOctaves = 0;
  m_vspNotes.clear();
  // Each Reset draws a new uuid, so a reference holding the old one no longer matches this item.
  // The parent link and the boxes are left as they are.
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  m_spTemp = boost::make_shared<QvTemp>();
  Init_fBeats();
  // Set after Init_fBeats, so the duration of 1 stands whatever that call writes.
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
}

boost::shared_ptr<QvItem> QvAutoNotation::Get_spNewCopy() { return NewCopy_As<QvAutoNotation>(); }

bool QvAutoNotation::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvAutoNotation>(spItem); }

void QvAutoNotation::Set_bModified(bool bModified) {
  // With the flag switched off, nothing is recorded and the parent is not told either.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only setting the mark travels to the parent. Clearing stays local, because the parent may have
  // other changes of its own.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

QvBBox* QvAutoNotation::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // The pointer leads into this item's own array and is valid only as long as the item lives. A
  // kind out of range gives null, which callers must check for.
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

boost::shared_ptr<QvNotation> QvAutoNotation::Get_spParentNotation() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  // The parent is held weakly, so it may be gone; that case and a parent of another type both give
  // an empty result.
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_NOTATION) return {};
  return boost::dynamic_pointer_cast<QvNotation>(spParent);
}

void QvAutoNotation::Set_eNote(qvNote eNote) {
  // Choosing the present value again must not mark the item, and through it the score, as
  // modified.
  if (eNote == m_eNote) return;
  m_eNote = eNote;
  Set_bModified(true);
}

void QvAutoNotation::Set_eOctave(qvOctave eOctave) {
  if (eOctave == m_eOctave) return;
  m_eOctave = eOctave;
  Set_bModified(true);
}

std::wstring QvAutoNotation::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvAutoNotation::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

// ---- Notes ----

void QvAutoNotation::Add_spNote(const boost::shared_ptr<QvNote>& spNote) {
  if (!spNote) return;
  // The link is empty when no shared_ptr owns this object, as during construction; adding a note
  // then clears the note's link instead of setting it.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (spNote->m_wpAutoNotation.lock() != spThis) {
    spNote->m_wpAutoNotation = spThis;
    spNote->Set_bModified(true);
  }
  // Duplicates are not looked for: a note added twice is listed twice. As the list is sorted after
  // each addition, indexes used with Get_spNote may shift.
  m_vspNotes.push_back(spNote);
  QvItem::SortItemsByfBeats(false, &m_vspNotes);
}

boost::shared_ptr<QvNote> QvAutoNotation::Get_spNote(unsigned zi) {
  // Null means either an index past the end or a list item that is not a QvNote.
  return zi < m_vspNotes.size() ? boost::dynamic_pointer_cast<QvNote>(m_vspNotes[zi]) : nullptr;
}

void QvAutoNotation::SetChildren_spAutoNotation(const boost::shared_ptr<QvAutoNotation>& spAutoNotation) {
  // Converted once to the base type that the notes' links are compared with and set to.
  const boost::shared_ptr<QvItem> spGiven = spAutoNotation;
  for (unsigned zi = 0; zi < m_vspNotes.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNote(zi);
    // Notes already pointing at the given object are skipped so that they are not marked modified
    // for nothing. The list itself is not changed, even when the links are cleared.
    if (!spNote || spNote->m_wpAutoNotation.lock() == spGiven) continue;
    spNote->m_wpAutoNotation = spGiven;
    spNote->Set_bModified(true);
  }
}

std::wstring QvAutoNotation::Get_wszNotes(bool bOctave) {
  std::wstring wszNotes;
  for (unsigned zi = 0; zi < m_vspNotes.size(); ++zi) {
    if (const boost::shared_ptr<QvNote> spNote = Get_spNote(zi))
      wszNotes += QvMusicUtils::Get_wszNote(spNote->Get_eNote(false), bOctave, true);
    // The separator depends only on the position, so three notes get two separators and none
    // trails.
    if (zi + 1 < m_vspNotes.size()) wszNotes += L", ";
  }
  return wszNotes;
}

bool QvAutoNotation::Generate() { return static_cast<bool>(Get_spParentNotation()); }

// ---- Page ----

namespace {

constexpr int kAutoNotationPage = 0;  // "Main", the automatic notation's one page
// Each control has two rows, the label at 2 * zi and the popup at 2 * zi + 1, so the popups have
// the odd numbers: the third pair is label 4 and popup 5, the start note. Reordering the labels
// means changing these constants too.
constexpr int kAutoEntryKind = 1, kEntryChoice = 3, kEntryNote = 5, kEntryOctave = 7, kEntryBars = 9, kEntryOctaves = 11;

// Gives the plain number fields the rule of Set_eNote: an equal value changes nothing, and a new
// one marks the item and its parent.
template <class T>
void SetMarking(QvItem& item, T& field, const T& value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

}  // namespace

bool QvAutoNotation::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The rows are added only to a sheet that has no pages; later calls just refill the title, lists
  // and selections.
  if (sheet.m_nPages == 0) {
    const wchar_t* const wszChoice =
        m_eKind == QV_AUTONOTATION_SCALE ? L"Scale:" : m_eKind == QV_AUTONOTATION_MODE ? L"Mode:" : L"Progression:";
    const wchar_t* const awszLabels[] = {L"Type:", wszChoice, L"Start Note:", L"End Note:", L"Bars:", L"Octaves:"};
    qvInspectorRow aRows[12];
    for (int zi = 0; zi < 6; ++zi) {
      aRows[2 * zi] = {awszLabels[zi], QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, zi, 0, 1, 3};
      aRows[2 * zi + 1] = {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, zi, 1, 3, 3};
    }
    sheet.Add_spPage_FromRows(L"Main", aRows, 12);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple AutoNotations" : L"AutoNotation";
  // Restarts one popup's list, adds its names in index order, then selects iValue. The index in
  // the list is the stored value, apart from the two counts, which are shifted by one.
  const auto Fill = [&sheet](int ziEntry, int nChoices, int iValue, const auto& name) {
    sheet.SetInspectorPageEntry_BeginPopupEntry(kAutoNotationPage, ziEntry);
    for (int i = 0; i < nChoices; ++i)
      sheet.SetInspectorPageEntry_AddPopupEntry(kAutoNotationPage, ziEntry, name(i).c_str());
    sheet.SetInspectorPageEntry_i(kAutoNotationPage, ziEntry, iValue);
  };
  Fill(kAutoEntryKind, QV_AUTONOTATION_COUNT, m_eKind,
       [](int i) { return QvMusicUtils::Get_wszAutoNotation(static_cast<qvAutoNotation>(i)); });
  if (m_eKind == QV_AUTONOTATION_SCALE)
    Fill(kEntryChoice, QV_SCALE_COUNT, m_eScale, [](int i) { return QvMusicUtils::Get_wszScale(static_cast<qvScale>(i), false); });
  else if (m_eKind == QV_AUTONOTATION_MODE)
    Fill(kEntryChoice, QV_MODE_COUNT, m_eMode, [](int i) { return QvMusicUtils::Get_wszMode(static_cast<qvMode>(i), false); });
  else if (m_eKind == QV_AUTONOTATION_PROGRESSION)
    Fill(kEntryChoice, QV_CHORDPROGRESSION_COUNT, m_eProgression,
         [](int i) { return QvMusicUtils::Get_wszChordProgression(static_cast<qvChordProgression>(i), false); });
  Fill(kEntryNote, 12, m_eNote, [](int i) { return QvMusicUtils::Get_wszNote(static_cast<qvNote>(i), false, true); });
  Fill(kEntryOctave, 11, m_eOctave, [](int i) { return QvMusicUtils::Get_wszOctave(static_cast<qvOctave>(i)); });
  // The list counts from 0 but shows 1 to 32, so 8 bars select index 7. The 0 bars of a fresh item
  // become -1, which is no index of the list. Octaves work alike with five choices.
  Fill(kEntryBars, 32, m_nBars - 1, [](int i) { return std::to_wstring(i + 1); });
  Fill(kEntryOctaves, 5, m_nOctaves - 1, [](int i) { return std::to_wstring(i + 1); });
  return true;
}

bool QvAutoNotation::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                             boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (ziPage == kAutoNotationPage && spEntry) {
    const int v = spEntry->m_i;
    switch (spEntry->m_ziEntry) {
      case kAutoEntryKind: SetMarking(*this, m_eKind, v); break;
      case kEntryChoice:
        // One popup serves three fields, picked by the present kind. Each kind keeps its own
        // number, so switching from scale to mode and back finds the old scale again.
        if (m_eKind == QV_AUTONOTATION_MODE)
          SetMarking(*this, m_eMode, v);
        else if (m_eKind == QV_AUTONOTATION_PROGRESSION)
          SetMarking(*this, m_eProgression, v);
        else if (m_eKind == QV_AUTONOTATION_SCALE)
          SetMarking(*this, m_eScale, v);
        break;
      case kEntryNote: Set_eNote(static_cast<qvNote>(v)); break;
      case kEntryOctave: Set_eOctave(static_cast<qvOctave>(v)); break;
      // Undoes the shift made when the list was filled: index 7 is stored as 8 bars.
      case kEntryBars: SetMarking(*this, m_nBars, v + 1); break;
      case kEntryOctaves: SetMarking(*this, m_nOctaves, v + 1); break;
      default: break;
    }
  }
  // Refilled after the value is stored, so that a change of kind brings up the list of names
  // belonging to the new kind.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

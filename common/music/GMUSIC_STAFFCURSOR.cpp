// QvStaffCursor and QvStaffRange: construction, copies with their own uuids, the setters that mark
// the owning score, and the parent links.
#include "music/GMUSIC_STAFFCURSOR.h"

#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Writes the field and marks the item only on a real change, so setting the same fret twice leaves
// the modified flag alone. T is deduced from both arguments, so field and value must have exactly
// the same type.
template <class T>
void SetMarking(QvItem& item, T& field, const T& value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// Notation items start with a beat box of one beat.
void Reset_fBeats(QvItem& item) {
  // Init_fBeats runs first so that the duration of 1.0 stands, whatever the initialiser leaves in
  // that slot.
  item.Init_fBeats();
  item.m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
}

// Relative Time to Pad End travel with a copy.
void CopyBeatBox(QvItem& item, const QvItem& source) {
  // The bound is inclusive, so the pad end itself is copied; any slot past it keeps the target's
  // own value.
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) item.m_fBeat[zi] = source.m_fBeat[zi];
}

// Shared body of both Set_bModified overrides. Setting the flag climbs to the parent through the
// parent's own override, while clearing stays on this item. With m_bUseModifiedFlag off, the flag
// can be neither set nor cleared here.
void Mark(QvItem& item, bool bModified) {
  if (!QvItem::m_bUseModifiedFlag) return;
  item.m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = item.Get_spParentItem()) spParent->Set_bModified(true);
}

// Gives an empty pointer for no parent and for a parent of another type, so callers need only one
// test.
boost::shared_ptr<QvNotation> AsNotation(const boost::shared_ptr<QvItem>& spParent) {
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_NOTATION) return {};
  return boost::dynamic_pointer_cast<QvNotation>(spParent);
}

// The kind is turned into an int before the range check, so a negative value is rejected as well
// as one past the end. The pointer leads into the item's own array and is valid only while that
// item lives.
template <class T>
QvBBox* BoxOf(std::array<QvBBox, QV_ITEMBBOX_COUNT>& abbox, T eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(abbox.size()) ? &abbox[zi] : nullptr;
}

// The fallback keeps the bar arithmetic working for an item without a score: moved to bar 2,
// fraction 0.5, it lands on beat 2 x 4 + 0.5 x 4 = 10.
double BeatsPerBar(const boost::shared_ptr<QvNotation>& spNotation) {
  return spNotation ? QvMusicUtils::Get_fBarBeats(spNotation->Get_eTimeSignature()) : 4.0;
}

}  // namespace

// Derives the beat from the new bar and fraction, leaving staff line, string and fret alone. At 3
// beats per bar, bar 2 and fraction 0.5 give 2 x 3 + 0.5 x 3 = 7.5. The beat is a stored result,
// tied to the fBeatsPerBar passed in.
void qvStaffPosition::Move(unsigned ziBar, double fFraction, double fBeatsPerBar) {
  m_ziBar = ziBar;
  m_fFraction = fFraction;
  m_fBeatsPosition = static_cast<double>(m_ziBar) * fBeatsPerBar + m_fFraction * fBeatsPerBar;
}

// From bar 1, fraction 0.75, a step of 0 bars and 0.5 gives bar 1, fraction 1.25, and at 4 beats
// per bar beat 1 x 4 + 1.25 x 4 = 9. A negative fraction steps back within the same bar number.
void qvStaffPosition::Step(unsigned nBars, double fFraction, double fBeatsPerBar) {
  Move(m_ziBar + nBars, m_fFraction + fFraction, fBeatsPerBar);
}

// The doubles are compared exactly, so a fraction summed as 0.1 + 0.2 differs from one set to 0.3.
// The same bar and fraction also differ when their beats were worked out at different beats per
// bar.
bool qvStaffPosition::operator==(const qvStaffPosition& other) const {
  return m_ziBar == other.m_ziBar && m_fFraction == other.m_fFraction && m_fBeatsPosition == other.m_fBeatsPosition &&
         m_iStaffLine == other.m_iStaffLine && m_ziString == other.m_ziString && m_ziFret == other.m_ziFret;
}

// ---- Staff cursor ----

QvStaffCursor::QvStaffCursor() : QvItem(QV_ITEMTYPE_STAFFCURSOR) { Reset(); }

// The uuid is the copy's own: two cursors of one project must not answer to the same reference.
QvStaffCursor::QvStaffCursor(const QvStaffCursor& source) : QvItem(QV_ITEMTYPE_STAFFCURSOR) {
  // Reset must come first: it draws the new uuid, which CopyFields leaves alone. The parent link
  // is not taken over, so changes to the copy reach no score until Set_spParentItem is called.
  Reset();
  CopyFields(source);
}

// The target keeps its uuid, parent link and boxes. The fields are written directly, so assignment
// does not mark the score modified.
QvStaffCursor& QvStaffCursor::operator=(const QvStaffCursor& source) {
  if (this != &source) CopyFields(source);
  return *this;
}

// The two references are shared, not cloned: afterwards both cursors point at the same items.
void QvStaffCursor::CopyFields(const QvStaffCursor& source) {
  m_position = source.m_position;
  m_spItemRef = source.m_spItemRef;
  m_spStaffRef = source.m_spStaffRef;
  CopyBeatBox(*this, source);
}

// Leaves the parent link and the boxes as they are and marks nothing modified. Each call draws
// another uuid, so text taken earlier from Get_wszUuid no longer names this cursor.
void QvStaffCursor::Reset() {
  m_position = qvStaffPosition();
  m_spItemRef.reset();
  m_spStaffRef.reset();
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  Reset_fBeats(*this);
}

boost::shared_ptr<QvItem> QvStaffCursor::Get_spNewCopy() { return NewCopy_As<QvStaffCursor>(); }

bool QvStaffCursor::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvStaffCursor>(spItem); }

void QvStaffCursor::Set_bModified(bool bModified) { Mark(*this, bModified); }
QvBBox* QvStaffCursor::Get_pbbox(qvItemBBox eKind) { return BoxOf(m_bboxItem, eKind); }
boost::shared_ptr<QvNotation> QvStaffCursor::Get_spParentNotation() { return AsNotation(Get_spParentItem()); }
void QvStaffCursor::Set_ziFret(unsigned ziFret) { SetMarking(*this, m_position.m_ziFret, ziFret); }
void QvStaffCursor::Set_ziString(unsigned ziString) { SetMarking(*this, m_position.m_ziString, ziString); }
std::wstring QvStaffCursor::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }
bool QvStaffCursor::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

// ---- Staff range ----

QvStaffRange::QvStaffRange() : QvItem(QV_ITEMTYPE_RANGE) { Reset(); }

// The span flag and limits have no initialisers in the class, so Reset gives them their first
// values before CopyFields overwrites them.
QvStaffRange::QvStaffRange(const QvStaffRange& source) : QvItem(QV_ITEMTYPE_RANGE) {
  Reset();
  CopyFields(source);
}

QvStaffRange& QvStaffRange::operator=(const QvStaffRange& source) {
  if (this != &source) CopyFields(source);
  return *this;
}

// Uuid, parent link and boxes are left out on purpose of identity: the name is copied unchanged,
// so two ranges may share a name but not a uuid.
void QvStaffRange::CopyFields(const QvStaffRange& source) {
  m_wszName = source.m_wszName;
  m_bUseBarSpan = source.m_bUseBarSpan;
  m_nBarSpanMin = source.m_nBarSpanMin;
  m_nBarSpanMax = source.m_nBarSpanMax;
  m_position = source.m_position;
  m_spItemRef = source.m_spItemRef;
  m_spStaffRef = source.m_spStaffRef;
  CopyBeatBox(*this, source);
}

void QvStaffRange::Reset() {
  m_wszName.clear();
  m_bUseBarSpan = false;
  m_nBarSpanMin = 0;
  m_nBarSpanMax = 0;
  m_position = qvStaffPosition();
  m_spItemRef.reset();
  m_spStaffRef.reset();
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  Reset_fBeats(*this);
}

boost::shared_ptr<QvItem> QvStaffRange::Get_spNewCopy() { return NewCopy_As<QvStaffRange>(); }

bool QvStaffRange::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvStaffRange>(spItem); }

void QvStaffRange::Set_bModified(bool bModified) { Mark(*this, bModified); }
// A null name is stored as an empty one, since std::wstring cannot be built from a null pointer.
// The explicit std::wstring also gives SetMarking two arguments of the same type.
void QvStaffRange::Set_wszName(const wchar_t* wszName) { SetMarking(*this, m_wszName, std::wstring(wszName ? wszName : L"")); }
QvBBox* QvStaffRange::Get_pbbox(qvItemBBox eKind) { return BoxOf(m_bboxItem, eKind); }
boost::shared_ptr<QvNotation> QvStaffRange::Get_spParentNotation() { return AsNotation(Get_spParentItem()); }
void QvStaffRange::Set_ziFret(unsigned ziFret) { SetMarking(*this, m_position.m_ziFret, ziFret); }
void QvStaffRange::Set_ziString(unsigned ziString) { SetMarking(*this, m_position.m_ziString, ziString); }
std::wstring QvStaffRange::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }
bool QvStaffRange::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

// ---- Bar arithmetic and pages ----

double QvStaffCursor::Get_fBeatsPerBar() { return BeatsPerBar(Get_spParentNotation()); }
// The beats per bar are read from the parent score at the moment of the move. Unlike Set_ziFret
// and Set_ziString, moving and stepping do not mark the item modified.
void QvStaffCursor::Move_ziBar_fFraction(unsigned ziBar, double fFraction) {
  m_position.Move(ziBar, fFraction, Get_fBeatsPerBar());
}
void QvStaffCursor::Step_ziBar_fFraction(unsigned nBars, double fFraction) {
  m_position.Step(nBars, fFraction, Get_fBeatsPerBar());
}
double QvStaffRange::Get_fBeatsPerBar() { return BeatsPerBar(Get_spParentNotation()); }
void QvStaffRange::Move_ziBar_fFraction(unsigned ziBar, double fFraction) {
  m_position.Move(ziBar, fFraction, Get_fBeatsPerBar());
}
void QvStaffRange::Step_ziBar_fFraction(unsigned nBars, double fFraction) {
  m_position.Step(nBars, fFraction, Get_fBeatsPerBar());
}

bool QvStaffCursor::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  return QvItem::UpdateInspectorSheet(spSheet, bMultiple);
}

bool QvStaffCursor::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                            boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                                            bool bFromPanel) {
  return QvItem::ApplyInspectorPageEntry(spSheet, ziPage, spEntry, bRefill, bSpare, bFromPanel);
}

namespace {
constexpr int kRangePage = 0;  // "Main", the range's one page
// Indexes into the kMain rows below, where each caption is followed by its control, so the
// controls sit at the odd places. A row inserted there shifts these numbers.
constexpr int kRangeName = 1, kRangeUseSpan = 3, kRangeSpanMin = 5, kRangeSpanMax = 7;
}  // namespace

// Can be called again to refresh the same sheet: the page is built once and the values are
// rewritten each time. A null sheet counts as success.
bool QvStaffRange::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Use Bar Span:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Span Min:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"Span Max:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3}};
    // The row count is passed by hand and must change together with kMain.
    sheet.Add_spPage_FromRows(L"Main", kMain, 8);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Ranges" : L"Range";
  sheet.SetInspectorPageEntry_wsz(kRangePage, kRangeName, m_wszName.c_str());
  // The order of the choices fixes their meaning: No is index 0 and Yes is index 1, matching the
  // value selected below and the non-zero test in ApplyInspectorPageEntry.
  sheet.SetInspectorPageEntry_BeginPopupEntry(kRangePage, kRangeUseSpan);
  sheet.SetInspectorPageEntry_AddPopupEntry(kRangePage, kRangeUseSpan, L"No");
  sheet.SetInspectorPageEntry_AddPopupEntry(kRangePage, kRangeUseSpan, L"Yes");
  sheet.SetInspectorPageEntry_i(kRangePage, kRangeUseSpan, m_bUseBarSpan ? 1 : 0);
  // The span fields stay editable: an input's flag would make it read-only.
  sheet.SetInspectorPageEntry_i(kRangePage, kRangeSpanMin, m_nBarSpanMin);
  return sheet.SetInspectorPageEntry_i(kRangePage, kRangeSpanMax, m_nBarSpanMax);
}

// Stores one edited entry. Captions, unknown rows, other pages and a null entry change nothing,
// and the result is true in every case.
bool QvStaffRange::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                           boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (ziPage == kRangePage && spEntry) {
    switch (spEntry->m_ziEntry) {
      case kRangeName: Set_wszName(spEntry->m_wsz.c_str()); break;
      case kRangeUseSpan: SetMarking(*this, m_bUseBarSpan, spEntry->m_i != 0); break;
      case kRangeSpanMin: SetMarking(*this, m_nBarSpanMin, spEntry->m_i); break;
      case kRangeSpanMax: SetMarking(*this, m_nBarSpanMax, spEntry->m_i); break;
      default: break;
    }
  }
  // The refill comes after the store, so the sheet shows the value now held. Passing false also
  // sets the title for a single range.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

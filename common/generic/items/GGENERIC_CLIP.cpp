// Clips and snippets: construction and copying, what a clip takes from its media entry, its
// slide-open flag, selection and marks, both items' boxes and the clip's inspector page.
#include "generic/items/GGENERIC_CLIP.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_SECTION.h"

namespace {

const wchar_t kUntitled[] = L"Untitled";
constexpr int kClipPage = 0;  // "Main", the clip's one page
// These are positions in the kMain rows of UpdateInspectorSheet. Labels take the even places and
// their values the odd ones: "Start:" is row 4 and its field is 5. Inserting a row there shifts
// the numbers here.
enum : int { kEntryMedia = 1, kEntryFile = 3, kEntryStart = 5, kEntryEnd = 7, kEntryObservers = 9 };

}  // namespace

// ---- Clip ----

QvClip::QvClip(boost::shared_ptr<QvMediaEntry> spMediaEntry) : QvItem(QV_ITEMTYPE_CLIP), m_spMediaEntry(spMediaEntry) {}

// Building through the main constructor first gives the copy an item base of its own; the
// assignment then brings over the start, the end and the pending id.
QvClip::QvClip(const QvClip& source) : QvClip(source.m_spMediaEntry) { *this = source; }

// Both clips end up sharing one media entry; the entry itself is not duplicated. Parent, section
// and boxes keep their values, and the clip is not marked modified.
QvClip& QvClip::operator=(const QvClip& source) {
  if (this == &source) return *this;
  m_spMediaEntry = source.m_spMediaEntry;
  m_fStart = source.m_fStart;
  m_fEnd = source.m_fEnd;
  // The pending id goes along so that a copy of a clip not yet linked can still find its entry
  // through Resolve_ForIO.
  m_wszUuid_ForIO = source.m_wszUuid_ForIO;
  return *this;
}

void QvClip::Reset() {
  m_spMediaEntry.reset();
  m_fStart = 0.0;
  m_fEnd = 1.0;
  m_wszUuid_ForIO.clear();
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvClip::Get_spNewCopy() { return NewCopy_As<QvClip>(); }

bool QvClip::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvClip>(spItem); }

std::wstring QvClip::Get_wszName() { return m_spMediaEntry ? m_spMediaEntry->Get_wszName() : kUntitled; }

std::wstring QvClip::Get_wszNameStem() { return m_spMediaEntry ? m_spMediaEntry->Get_wszNameStem() : kUntitled; }

// The title comes from the entry's path, not from its name: a file "Take.wav" gives "Take". Only
// the last extension is dropped, so "Take.1.wav" gives "Take.1".
std::wstring QvClip::Get_wszTitle() {
  return m_spMediaEntry ? QvWidePath(QvStdPath(m_spMediaEntry->Get_wfsPath()).stem()) : std::wstring(kUntitled);
}

qvRating QvClip::Get_eRating() { return m_spMediaEntry ? m_spMediaEntry->Get_eRating() : qvRating(0); }

// An unassigned clip also reports itself as a slide. Code that needs a real slide must therefore
// test the entry as well, as the slide-open methods do.
qvMedia QvClip::Get_eMedia() { return m_spMediaEntry ? m_spMediaEntry->Get_eMedia() : QV_MEDIA_SLIDE; }

std::wstring QvClip::Get_wszUuid() const {
  if (m_spMediaEntry) return m_spMediaEntry->Get_wszUuid();
  // Writing back a clip not yet linked keeps the id its file gave it.
  return m_wszUuid_ForIO.empty() ? L"error" : m_wszUuid_ForIO;
}

boost::uuids::uuid& QvClip::Get_rUuid() {
  static boost::uuids::uuid s_uuidNil = {};
  if (m_spMediaEntry) return m_spMediaEntry->m_uuid;
  // The nil id is shared by all clips and returned as a writable reference, so it is cleared on
  // each call; otherwise a value written by one caller would show up as the id of another
  // unassigned clip.
  s_uuidNil = boost::uuids::uuid{};
  return s_uuidNil;
}

boost::shared_ptr<QvItem> QvClip::Get_spMediaEntry_ITEM() { return m_spMediaEntry ? m_spMediaEntry->Get_spItem() : nullptr; }

bool QvClip::Set_wszUuid(const std::wstring& wszUuid) {
  if (m_spMediaEntry) return m_spMediaEntry->Set_wszUuid(wszUuid);
  boost::uuids::uuid uuid{};
  // Text that gives no id leaves the pending one as it was.
  if (!Set_uuid_FromText(uuid, wszUuid)) return false;
  // The id is stored as text made again from the parsed value, not as the caller spelled it, so
  // the later lookup sees one uniform form.
  m_wszUuid_ForIO = Get_wszUuidText(uuid);
  return true;
}

void QvClip::Set_rUuid(const boost::uuids::uuid& uuid) {
  // Unlike Set_wszUuid, this keeps nothing for a clip without an entry. An equal id returns early
  // so that the entry is not marked modified for no change.
  if (!m_spMediaEntry || m_spMediaEntry->m_uuid == uuid) return;
  m_spMediaEntry->m_uuid = uuid;
  m_spMediaEntry->Set_bModified(true);
}

void QvClip::Set_spMediaEntry_ITEM(boost::shared_ptr<QvItem> spItem) {
  if (!m_spMediaEntry) return;
  m_spMediaEntry->Set_spItem(spItem);
  Set_bModified(true);
}

// Links a clip read from a file to its entry, once the project can supply it. A clip that already
// has an entry is left alone.
bool QvClip::Resolve_ForIO(const boost::shared_ptr<QvProject>& spProject) {
  if (m_spMediaEntry || m_wszUuid_ForIO.empty() || !spProject) return false;
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntryByUuid(m_wszUuid_ForIO);
  // The pending id survives a failed lookup, so the call can be repeated after more entries have
  // been added.
  if (!spEntry) return false;
  m_spMediaEntry = spEntry;
  // From here on the id is read from the entry, so the pending text has no further use.
  m_wszUuid_ForIO.clear();
  Set_bModified(true);
  return true;
}

bool QvClip::Get_bSlideOpen() { return m_spMediaEntry && Get_eMedia() == QV_MEDIA_SLIDE && m_spMediaEntry->m_bSlideOpen; }

void QvClip::Set_bSlideOpen(bool bOpen) {
  if (!m_spMediaEntry || Get_eMedia() != QV_MEDIA_SLIDE || m_spMediaEntry->m_bSlideOpen == bOpen) return;
  m_spMediaEntry->m_bSlideOpen = bOpen;
  // The flag lives in the entry and is seen by every clip that shares it, so the project is marked
  // and not this clip.
  m_spMediaEntry->Set_bParentProjectModified(true);
}

void QvClip::Toggle_bSlideOpen() {
  if (!m_spMediaEntry || Get_eMedia() != QV_MEDIA_SLIDE) return;
  m_spMediaEntry->m_bSlideOpen = !m_spMediaEntry->m_bSlideOpen;
  m_spMediaEntry->Set_bParentProjectModified(true);
}

void QvClip::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bTarget(true);
  m_bSelected = bSelected;
}

void QvClip::Set_bModified(bool bModified) {
  // With the switch off the call does nothing at all: the flag stays as it was and the section is
  // not told.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing the mark stays with this clip, because the section may hold other changes.
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

QvBBox* QvClip::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_bbox[k] : nullptr;
}

std::wstring QvClip::Get_wszObservers(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  std::wstring wszObservers;
  // The entry is tested in the loop condition, so a null entry runs no pass and ends at "None".
  for (unsigned zi = 0; spEntry && zi < spEntry->Get_nObservers(); ++zi) {
    const boost::shared_ptr<QvItem> spObserver = spEntry->Get_spObserver(zi);
    if (!spObserver) continue;
    // The separator depends on the text gathered so far, not on the index, so skipped observers
    // leave no stray comma: "A", null, "B" gives "A, B".
    if (!wszObservers.empty()) wszObservers += L", ";
    // A track goes by its display name: an instrument's tracks by the model, not by the file the
    // row above already names.
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spObserver);
    wszObservers += spTrack ? spTrack->Get_wszDisplayName() : spObserver->Get_wszName();
  }
  return wszObservers.empty() ? L"None" : wszObservers;
}

bool QvClip::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The rows are added only to a sheet without pages; later calls on the same sheet just refresh
  // the title and the values.
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"Media:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"File:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"Start:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                           {L"End:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
                                           {L"Observers:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3}};
    // The count must equal the number of rows in kMain.
    sheet.Add_spPage_FromRows(L"Main", kMain, 10);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Clips" : L"Clip";
  // These texts remain when the clip has no entry.
  std::wstring wszMedia = L"Error", wszFile = L"---";
  if (m_spMediaEntry) {
    wszMedia = QvGenericUtils::Get_wszMedia(m_spMediaEntry->Get_eMedia(), QV_IMAGE_BITMAP);
    wszFile = QvWidePath(QvStdPath(m_spMediaEntry->Get_wfsPath()).filename());
    // A slide's file is named by the lesson, not by the teacher: the slide goes by its own name.
    if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(m_spMediaEntry->Get_spItem()))
      wszFile = spSlide->Get_wszNumberAndTitle();
  }
  const std::wstring wszObservers = Get_wszObservers(m_spMediaEntry);
  sheet.SetInspectorPageEntry_wsz(kClipPage, kEntryMedia, wszMedia.c_str());
  sheet.SetInspectorPageEntry_wsz(kClipPage, kEntryFile, wszFile.c_str());
  sheet.SetInspectorPageEntry_f(kClipPage, kEntryStart, static_cast<float>(m_fStart));
  sheet.SetInspectorPageEntry_f(kClipPage, kEntryEnd, static_cast<float>(m_fEnd));
  sheet.SetInspectorPageEntry_wsz(kClipPage, kEntryObservers, wszObservers.c_str());
  for (const int zi : {kEntryMedia, kEntryFile, kEntryStart, kEntryEnd, kEntryObservers})
    sheet.SetInspectorPageEntry_b(kClipPage, zi, true);
  return true;
}

bool QvClip::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                     bool /*bFromPanel*/) {
  // Only the start and end can be edited. An entry for another row changes nothing, yet the method
  // still returns true.
  if (ziPage == kClipPage && spEntry && (spEntry->m_ziEntry == kEntryStart || spEntry->m_ziEntry == kEntryEnd)) {
    (spEntry->m_ziEntry == kEntryStart ? m_fStart : m_fEnd) = static_cast<float>(spEntry->m_f);
    Set_bModified(true);
  }
  // The refill passes false for bMultiple, so the title becomes "Clip" even if it was "Multiple
  // Clips" before.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Snippet ----

QvSnippet::QvSnippet() : QvItem(QV_ITEMTYPE_SNIPPET) { Reset(); }

// The default constructor runs first and supplies "No comment."; only the name and the item are
// replaced afterwards.
QvSnippet::QvSnippet(const wchar_t* wszName, boost::shared_ptr<QvItem> spItem) : QvSnippet() {
  m_wszName = wszName ? wszName : kUntitled;
  m_spItem = spItem ? spItem->Get_spNewCopy() : nullptr;
}

QvSnippet::QvSnippet(const QvSnippet& source) : QvSnippet() { *this = source; }

QvSnippet& QvSnippet::operator=(const QvSnippet& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_wszComment = source.m_wszComment;
  // The copy is made through the item's virtual method, so it keeps its real class, and the two
  // snippets share no item.
  m_spItem = source.m_spItem ? source.m_spItem->Get_spNewCopy() : nullptr;
  // The beat box is copied here, whereas assigning a clip leaves it alone.
  std::copy(std::begin(source.m_fBeat), std::end(source.m_fBeat), std::begin(m_fBeat));
  return *this;
}

void QvSnippet::Reset() {
  m_wszName.clear();
  m_wszComment = L"No comment.";
  m_spItem.reset();
}

boost::shared_ptr<QvItem> QvSnippet::Get_spNewCopy() { return NewCopy_As<QvSnippet>(); }

bool QvSnippet::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSnippet>(spItem); }

// The comment is kept. The new copy is finished before the old item is released, so the snippet's
// own item may be passed in.
void QvSnippet::Set(const wchar_t* wszName, boost::shared_ptr<QvItem> spItem) {
  m_wszName = wszName ? wszName : kUntitled;
  m_spItem = spItem ? spItem->Get_spNewCopy() : nullptr;
  Set_bModified(true);
}

void QvSnippet::Set_wszName(const wchar_t* wszName) {
  // Null means an empty name here, not "Untitled" as in Set.
  const std::wstring wsz = wszName ? wszName : L"";
  if (wsz == m_wszName) return;
  m_wszName = wsz;
  Set_bModified(true);
}

// Set and the constructor do not ask this, so a caller that wants the limit must test the kind
// first. Snippets are accepted themselves, so one may hold another.
bool QvSnippet::Get_bValidSnippetItemType(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_SNIPPET:
    case QV_ITEMTYPE_TEXT_LINE:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_CHANGE:
    case QV_ITEMTYPE_PROGRESSION:
      return true;
    default:
      return false;
  }
}

QvBBox* QvSnippet::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_bbox[k] : nullptr;
}

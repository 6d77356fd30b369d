// How a project shows itself to the user: its inspector pages (main values and tags), the texts of
// the organizer's columns, its icon anchor and what selecting it makes current.
#include "generic/document/GGENERIC_PROJECT.h"

#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/QvInspectorSheet.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_BBOX.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"

#include <algorithm>
#include <cstdio>

namespace {

// These are the positions in which BuildPages adds the pages; changing the order there means
// changing them here.
enum : int { kPageMain = 0, kPageTags = 1 };
// Indexes into the rows of kMain. Labels take the even places and their controls the odd ones, so
// the name's input is 1 and the rating's popup is 9. A row put in between shifts all that follow.
enum : int { kMainName = 1, kMainTracks = 3, kMainMedias = 5, kMainCategory = 7, kMainRating = 9 };
// The text input has no label row, so from kTagsText on the indexes run without gaps.
enum : int { kTagsKind = 1, kTagsActive = 3, kTagsText = 4, kTagsAdd = 5, kTagsDelete = 6 };

void BuildPages(QvInspectorSheet& sheet) {
  static const qvInspectorRow kMain[] = {{L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                   {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                   {L"Tracks:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                   {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                   {L"Medias:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                   {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                   {L"Category:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
                                   {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
                                   {L"Rating:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                   {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3}};
  static const qvInspectorRow kTags[] = {{L"Kind:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 2, 4},
                                   {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 4, 4},
                                   {L"Active:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 2, 4},
                                   {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 4, 4},
                                   {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 0, 4, 4},
                                   {L"Add", QV_UICONTROL_BUTTON, QV_UIREFRESH_NONE, 4, 0, 2, 4},
                                   {L"Delete", QV_UICONTROL_BUTTON, QV_UIREFRESH_NONE, 4, 2, 4, 4}};
  // The last argument is the number of rows in the table and has to follow it when rows are added
  // or removed.
  sheet.Add_spPage_FromRows(L"Main", kMain, 10);
  sheet.Add_spPage_FromRows(L"Tags", kTags, 7);
}

// The refresh list of an entry is filled once, not grown on every update.
void AddRefreshOnce(QvInspectorSheet& sheet, int ziPage, int ziEntry, unsigned char zi) {
  // An entry that the sheet does not have is passed over, so callers need not check for it.
  const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(ziPage, ziEntry);
  if (!spEntry) return;
  for (int i = 0; i < spEntry->m_nRefresh; ++i)
    if (spEntry->Get_refresh(i) == zi) return;
  sheet.SetInspectorPageEntry_AddRefresh(ziPage, ziEntry, zi);
}

// Guards the use of a kind as an index into m_vwszTagEntries, since the stored number may lie
// outside the range.
bool ValidKind(int eKind) { return eKind >= 0 && eKind < QV_TAGKIND_COUNT; }

// Joins the texts with ", ", leaving out a text equal to the one appended last.
template <class Value, class Name>
std::wstring JoinRuns(const std::vector<Value>& vValues, Name name) {
  std::wstring wszText;
  // Tells "nothing appended yet" apart from a first value that equals Value{}; without it a
  // leading 0 would be dropped. Only neighbours are compared, so 120, 120, 90, 120 gives "120, 90,
  // 120".
  bool bAny = false;
  Value last{};
  for (const Value& value : vValues) {
    if (bAny && value == last) continue;
    if (bAny) wszText += L", ";
    wszText += name(value);
    last = value;
    bAny = true;
  }
  return wszText;
}

}  // namespace

// Copies the project's values into the sheet. ApplyInspectorPageEntry takes edits the other way
// and may call this again, so the sheet shows what the model really holds.
bool QvProject::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  // The pages are built on the first call only; later calls refill the entries that are already
  // there.
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = bMultiple ? L"Multiple Songs" : L"Song";

  sheet.SetInspectorPageEntry_wsz(kPageMain, kMainName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_i(kPageMain, kMainTracks, 0);
  sheet.SetInspectorPageEntry_b(kPageMain, kMainTracks, true);
  sheet.SetInspectorPageEntry_i(kPageMain, kMainMedias, static_cast<int>(Get_nItems(QV_PROJECTROOT_MEDIAENTRIES)));
  sheet.SetInspectorPageEntry_b(kPageMain, kMainMedias, true);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kPageMain, kMainCategory);
  // The texts are added in the order of the enum, so the chosen popup index is the enum value
  // itself. Apply_MainPageEntry relies on this when it casts the index back.
  for (int zi = 0; zi < QV_PRESENTATION_COUNT; ++zi)
    sheet.SetInspectorPageEntry_AddPopupEntry(
        kPageMain, kMainCategory, QvGenericUtils::Get_wszProject(static_cast<qvPresentation>(zi)).c_str());
  sheet.SetInspectorPageEntry_i(kPageMain, kMainCategory, static_cast<int>(m_ePresentation));
  AddRefreshOnce(sheet, kPageMain, kMainCategory, 1);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kPageMain, kMainRating);
  // As with the category, popup index and rating value must stay the same number.
  for (int zi = 0; zi < QV_RATING_COUNT; ++zi)
    sheet.SetInspectorPageEntry_AddPopupEntry(kPageMain, kMainRating,
                                              QvGenericUtils::Get_wszRating(static_cast<qvRating>(zi), true).c_str());
  sheet.SetInspectorPageEntry_i(kPageMain, kMainRating, static_cast<int>(Get_eRating()));
  AddRefreshOnce(sheet, kPageMain, kMainRating, 1);

  // Without tags the entries of the tags page are not touched, and ApplyInspectorPageEntry ignores
  // edits to that page.
  if (m_spTags) {
    const QvTags& tags = *m_spTags;
    sheet.SetInspectorPageEntry_BeginPopupEntry(kPageTags, kTagsKind);
    for (int zi = 0; zi < QV_TAGKIND_COUNT; ++zi)
      sheet.SetInspectorPageEntry_AddPopupEntry(kPageTags, kTagsKind,
                                                QvGenericUtils::Get_wszTagKind(static_cast<qvTagKind>(zi)).c_str());
    sheet.SetInspectorPageEntry_i(kPageTags, kTagsKind, tags.m_eActiveTagKind);
    sheet.SetInspectorPageEntry_BeginPopupEntry(kPageTags, kTagsActive);
    // Stays 0 when the active kind is out of range. The popup then gets no texts and its flag
    // below is false, just as for a kind without entries.
    unsigned nEntries = 0;
    if (ValidKind(tags.m_eActiveTagKind)) {
      const qvTagKind eKind = static_cast<qvTagKind>(tags.m_eActiveTagKind);
      nEntries = tags.Get_nTagEntries(eKind);
      for (unsigned zi = 0; zi < nEntries; ++zi)
        sheet.SetInspectorPageEntry_AddPopupEntry(kPageTags, kTagsActive, tags.Get_wszTagEntry(eKind, zi).c_str());
    }
    sheet.SetInspectorPageEntry_i(kPageTags, kTagsActive, tags.m_ziActiveTagEntry);
    sheet.SetInspectorPageEntry_b(kPageTags, kTagsActive, nEntries > 0);
    sheet.SetInspectorPageEntry_wsz(kPageTags, kTagsText, tags.Get_wszActiveTagEntry().c_str());
    AddRefreshOnce(sheet, kPageTags, kTagsAdd, 3);
    AddRefreshOnce(sheet, kPageTags, kTagsAdd, 4);
    AddRefreshOnce(sheet, kPageTags, kTagsDelete, 3);
    AddRefreshOnce(sheet, kPageTags, kTagsDelete, 4);
  }
  return true;
}

namespace {

// The main page: the name, the presentation and the rating; false for a value out of range.
bool Apply_MainPageEntry(QvProject& project, int zi, const QvInspectorEntry& entry) {
  // The number counts only for the popups; the name is taken from the entry's text. An index not
  // handled below, such as a label or a count, changes nothing and still gives true.
  const int iValue = entry.m_i;
  bool bResult = true;
  if (zi == kMainName) {
    project.Set_wszName(entry.m_wsz.c_str());
  } else if (zi == kMainCategory) {
    // The range is checked before the cast, so no undefined presentation is stored. Choosing the
    // current value again succeeds without marking the project as modified.
    if (iValue < 0 || iValue >= QV_PRESENTATION_COUNT) {
      bResult = false;
    } else if (iValue != static_cast<int>(project.m_ePresentation)) {
      project.m_ePresentation = static_cast<qvPresentation>(iValue);
      project.Set_bModified(true);
    }
  } else if (zi == kMainRating) {
    if (iValue < 0 || iValue >= QV_RATING_COUNT)
      bResult = false;
    else if (iValue != static_cast<int>(project.Get_eRating()))
      project.Set_eRating(static_cast<qvRating>(iValue));
  }
  return bResult;
}

// The tags page: the active kind and entry, and the entries of the kind; false for a value out
// of range or an edit with no entry to apply to.
bool Apply_TagsPageEntry(QvTags& tags, int zi, const QvInspectorEntry& entry) {
  const int iValue = entry.m_i;
  bool bResult = true;
  // The kind is checked before it indexes the array. With an invalid kind the list is null and
  // nKind is 0, so choosing, editing, adding and deleting an entry are all refused, and only a new
  // kind is accepted.
  const bool bKind = ValidKind(tags.m_eActiveTagKind);
  std::vector<std::wstring>* pvwszKind = bKind ? &tags.m_vwszTagEntries[tags.m_eActiveTagKind] : nullptr;
  const int nKind = pvwszKind ? static_cast<int>(pvwszKind->size()) : 0;
  // Text edits and deletion need an index that names an existing entry; for an empty kind this is
  // false whatever the index.
  const bool bActive = tags.m_ziActiveTagEntry >= 0 && tags.m_ziActiveTagEntry < nKind;
  if (zi == kTagsKind) {
    if (!ValidKind(iValue)) {
      bResult = false;
    } else {
      // The active index stays as it was. If it was 4 and the new kind has two entries, bActive is
      // false at the next edit, and text and delete are refused until an entry is chosen or added.
      tags.m_eActiveTagKind = static_cast<qvTagKind>(iValue);
      tags.Set_bModified(true);
    }
  } else if (zi == kTagsActive) {
    if (iValue < 0 || iValue >= nKind) {
      bResult = false;
    } else {
      tags.m_ziActiveTagEntry = iValue;
      tags.Set_bModified(true);
    }
  } else if (zi == kTagsText) {
    if (bActive) {
      tags.Set_wszActiveTagEntry(entry.m_wsz);
      tags.Set_bModified(true);
    } else {
      bResult = false;
    }
  } else if (zi == kTagsAdd) {
    if (pvwszKind) {
      // The new entry goes to the end and becomes the active one: with three entries before, the
      // index becomes 3, and the next text edit renames it.
      pvwszKind->push_back(L"NewEntry");
      tags.Set_bModified(true);
      tags.m_ziActiveTagEntry = static_cast<int>(pvwszKind->size()) - 1;
      tags.Set_bModified(true);
    } else {
      bResult = false;
    }
  } else if (zi == kTagsDelete) {
    if (bActive) {
      // The first entry of that text goes, as the list's own page deletes; the active index
      // keeps naming an entry while the kind has any.
      tags.TagEntry_Delete(tags.Get_wszActiveTagEntry(), tags.m_eActiveTagKind);
      // Lifts a negative index to 0. In a kind left empty 0 names no entry, which bActive finds
      // out at the next edit.
      tags.m_ziActiveTagEntry = std::max(0, tags.m_ziActiveTagEntry);
    } else {
      bResult = false;
    }
  }
  return bResult;
}

}  // namespace

// Sends the edit to the page it belongs to and returns false only when that page refuses the value
// or there is no entry. An unknown page, or the tags page of a project without tags, gives true
// with no change.
bool QvProject::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                        bool /*bFromPanel*/) {
  if (!spEntry) return false;
  const int zi = spEntry->m_ziEntry;
  bool bResult = true;
  if (ziPage == kPageMain)
    bResult = Apply_MainPageEntry(*this, zi, *spEntry);
  else if (ziPage == kPageTags && m_spTags)
    bResult = Apply_TagsPageEntry(*m_spTags, zi, *spEntry);
  // The refill also follows a refused edit, so the sheet returns to the model's value. It uses the
  // title for a single song.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return bResult;
}

// Builds a column's text from the project's current values at each call; an unknown column gives
// an empty text.
std::wstring QvProject::Get_wszOrganizeParam(qvOrganizeColumn eColumn) {
  const unsigned nEntries = Get_nItems(QV_PROJECTROOT_MEDIAENTRIES);
  switch (eColumn) {
    case QV_ORGANIZECOLUMN_BLANK:
      return L" ";
    case QV_ORGANIZECOLUMN_NAME:
      return Get_wszName();
    case QV_ORGANIZECOLUMN_KEY: {
      // Keys are gathered in entry order, so a project whose entries all share a key shows it
      // once, while a key that returns after another is shown again.
      std::vector<qvTonic> veKeys;
      for (unsigned zi = 0; zi < nEntries; ++zi)
        if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntry(static_cast<int>(zi)))
          veKeys.push_back(spEntry->m_eKey);
      return JoinRuns(veKeys, [](qvTonic eKey) { return QvMusicUtils::Get_wszTonic(eKey, true, QvMusicUtils::m_bUnicode); });
    }
    case QV_ORGANIZECOLUMN_BPM: {
      // The tempos are turned into whole numbers before they are compared, so values that would
      // print alike in a row are shown once.
      std::vector<int> vnBpm;
      for (unsigned zi = 0; zi < nEntries; ++zi)
        if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntry(static_cast<int>(zi)))
          vnBpm.push_back(static_cast<int>(spEntry->Get_nBpm()));
      return JoinRuns(vnBpm, [](int nBpm) {
        // Sixteen characters are enough for any 32-bit number: the longest, -2147483648, takes
        // eleven and the closing zero.
        wchar_t wsz[16];
        std::swprintf(wsz, 16, L"%i", nBpm);
        return std::wstring(wsz);
      });
    }
    case QV_ORGANIZECOLUMN_DATE_MODIFIED:
      return Get_wszModifiedDate();
    case QV_ORGANIZECOLUMN_TAGS:
      return m_spTags ? m_spTags->Get_wszTagEntrySum(QV_TAGKIND_TAG) : std::wstring();
    case QV_ORGANIZECOLUMN_ABOUT:
      return m_wszAbout;
    default:
      return std::wstring();
  }
}

void QvProject::Get_fIconNailPos(float x0, float y0, float x1, float y1, float* px, float* py) {
  // The box is first narrowed by 8.5 on the left and right and by 17 at the top. For a box from 0
  // to 100 both ways, x runs from 8.5 to 91.5 and y from 17 to 100, giving the point (50, 70.95).
  // Either result pointer may be null.
  const float xl = x0 + 8.5f, xr = x1 - 8.5f, yt = y0 + 17.0f;
  if (px) *px = xl + (xr - xl) * 0.5f;
  if (py) *py = yt + (y1 - yt) * 0.65f;
}

// Selecting also moves the target, first to the project and then, as a rule, to its first entry.
// Deselecting takes no target away and only reaches the base class.
void QvProject::Set_bSelected(bool bSelected) {
  if (bSelected) {
    Set_bTarget(true);
    // While a saved target entry waits to be resolved (a project being opened), that entry, not
    // the first one, is to become the target: the open flow enters its edit only when it is new.
    if (m_wszTempTargetMediaEntry.empty())
      if (const boost::shared_ptr<QvMediaEntry> spFirst = Get_spMediaEntry(0)) spFirst->Set_bTarget(true);
  }
  // Comes after the targets are set, so that an update of the application title can find the new
  // ones.
  if (bSelected) QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  QvItem::Set_bSelected(bSelected);
}

bool QvProject::Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing, qvInstrument,
                         bool, unsigned nMode, bool) {
  if (!spDrawing) return false;
  const boost::shared_ptr<QvItem> spThis = shared_from_this();
  spDrawing->dwDrawingSrc(spThis);
  // In other modes the project is only named as the source of the drawing; no text is made, and
  // the call still counts as done.
  if (nMode != 0) return true;
  // The text is half as high as the box, and the blur follows it: a box 100 high gives size 50 and
  // a blur of 10.
  const float fSize = (y1 - y0) * 0.5f;
  const double afWhite[4] = {1.0, 1.0, 1.0, 1.0};
  const double afBlack[4] = {0.0, 0.0, 0.0, 1.0};
  // A soft white halo under the black name keeps it legible on any picture.
  const boost::shared_ptr<QvDrawingLayer> spHalo = spDrawing->GenLayer_Text(
      Get_wszName(), L"Helvetica", fSize, QV_TEXTALIGN_CENTERED, true, false, false, afWhite, 0, x0, y0, x1, y1, spThis);
  spHalo->m_bBlur = true;
  spHalo->m_fBlurX = spHalo->m_fBlurY = 0.2f * fSize;
  spHalo->m_fBlurAlpha = 0.9f;
  // Made after the halo with the same text, size and box, so that the sharp black name lies over
  // its blurred white copy.
  spDrawing->GenLayer_Text(Get_wszName(), L"Helvetica", fSize, QV_TEXTALIGN_CENTERED, true, false, false, afBlack, 0, x0,
                           y0, x1, y1, spThis);
  return true;
}

bool QvProject::OnHitBBox(float x, float y, qvMouseAction) {
  bool bHit = false;
  // There is no break after a hit: if boxes overlap, each one hit sets the rating in turn and the
  // highest star remains.
  for (int r = 1; r <= 5; ++r) {
    // The boxes come from the shared drawer, not from this project, and a star may have none; such
    // a star is skipped.
    const QvBBox* pBox = QvUniDrawer::Get_pBBoxRatingStars(r);
    if (!pBox || !pBox->Get_b2DPointInside(x, y)) continue;
    // The star's number is the rating value, so the third star sets 3. Value 0 cannot be reached
    // by a click here, only through the inspector's popup.
    Set_eRating(static_cast<qvRating>(r));
    bHit = true;
  }
  return bHit;
}

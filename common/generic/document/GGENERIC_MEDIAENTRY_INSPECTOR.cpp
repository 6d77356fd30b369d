// How a media entry shows itself to the user while its item is not loaded: its own inspector
// pages, the texts of the project organizer's columns, its organizer icon and what selecting it
// makes current. A loaded item takes over the inspector.
#include "generic/document/GGENERIC_MEDIAENTRY.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Answers the inspector from the entry's own fields while m_spItem is null; once it is set, both
// inspector methods pass the call on to the item. UpdateInspectorSheet builds the pages from
// static row tables, then fills them by page and row number, and ApplyInspectorPageEntry reads an
// edit back by the same numbers, so tables, constants and qvSection have to agree. Selecting an
// entry makes it and its project the targets. DrawIcon_GL draws the organizer icon through the
// installed skin host, and OnHitBBox turns a click into a rating.
enum : int { kPageMain = 0, kPagePanels = 1, kPagePreview = 2 };
// These are positions in kMain counted from 0, with the text labels counted too: "Name:" is row 0,
// so its input is 1, and "Angle:" is row 6, so its input is 7. A row put in or taken out of kMain
// shifts the numbers after it.
enum : int { kEntryName = 1, kEntryCropL = 3, kEntryCropR = 5, kEntryAngle = 7, kEntryLoad = 8, kEntryPreview = 9 };

// One inspector page. pRows points at a static array and nRows is its length, written by hand in
// kPages, so a change to a row array needs its count changed there too.
struct PageTable {
  const wchar_t* wszTitle;
  const qvInspectorRow* pRows;
  int nRows;
};

// The tables are function statics, built at the first call, so the pointers handed out stay good
// for the rest of the run. The order of kPages must match kPageMain, kPagePanels and kPagePreview.
const PageTable* PageTables() {
  static const qvInspectorRow kMain[] = {
      {L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 2, 4},
      {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 0, 4, 4},
      {L"Crop L:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 4},
      {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 2, 4},
      {L"Crop R:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 2, 3, 4},
      {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 3, 4, 4},
      {L"Angle:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 4},
      {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 2, 4},
      {L"Load", QV_UICONTROL_BUTTON, QV_UIREFRESH_VIEW_BOXES, 4, 1, 2, 3},
      {L"Gen Preview", QV_UICONTROL_BUTTON, QV_UIREFRESH_VIEW_BOXES, 5, 1, 2, 3}};
  // One check box per song section, in section order.
  static const qvInspectorRow kPanels[] = {
      {L"Intro", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 0, 0, 2, 4},
      {L"Verse", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 0, 2, 4, 4},
      {L"PreChorus", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 1, 0, 2, 4},
      {L"Chorus", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 1, 2, 4, 4},
      {L"Bridge", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 2, 0, 2, 4},
      {L"Solo", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 2, 2, 4, 4},
      {L"Outro", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 3, 0, 2, 4}};
  static const qvInspectorRow kPreview[] = {{L"Temp File:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 2, 4},
                                      {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 0, 4, 4}};
  static const PageTable kPages[] = {{L"Main", kMain, 10}, {L"Panels", kPanels, 7}, {L"Preview", kPreview, 2}};
  return kPages;
}
// Must equal the number of kPages rows, since BuildPages gets a bare pointer and cannot measure
// the array.
constexpr int kPageCount = 3;

void BuildPages(QvInspectorSheet& sheet) {
  const PageTable* pPages = PageTables();
  for (int p = 0; p < kPageCount; ++p) sheet.Add_spPage_FromRows(pPages[p].wszTitle, pPages[p].pRows, pPages[p].nRows);
}

}  // namespace

// Returns false without a sheet and true once it is filled. With several entries selected the
// title changes, but the values shown are still this entry's own.
bool QvMediaEntry::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (m_spItem) return m_spItem->UpdateInspectorSheet(spSheet, bMultiple);
  if (!spSheet) return false;
  // A sheet that already has pages keeps them and just gets new values; building again would
  // append the same pages a second time.
  if (spSheet->m_nPages == 0) BuildPages(*spSheet);
  spSheet->m_wszTitle = bMultiple ? L"Multiple MediaEntries" : L"MediaEntry";

  QvInspectorSheet& sheet = *spSheet;
  sheet.SetInspectorPageEntry_wsz(kPageMain, kEntryName, Get_wszNameStem().c_str());
  sheet.SetInspectorPageEntry_b(kPageMain, kEntryName, true);
  sheet.SetInspectorPageEntry_bFileName(kPageMain, kEntryName, true);
  sheet.SetInspectorPageEntry_f(kPageMain, kEntryCropL, 0.0);
  sheet.SetInspectorPageEntry_f(kPageMain, kEntryCropR, 1.0);
  sheet.SetInspectorPageEntry_f(kPageMain, kEntryAngle, m_fAngle);
  // The button's legend lives in its label; the refresh list is filled once, not on every update.
  if (const boost::shared_ptr<QvInspectorEntry> spLoad = sheet.GetInspectorPageEntry(kPageMain, kEntryLoad)) {
    spLoad->m_wszLabel = L"Load";
    // An empty refresh list marks a button not yet set up. Without the test each update would add
    // one more refresh to it.
    if (spLoad->m_nRefresh == 0) sheet.SetInspectorPageEntry_AddRefresh(kPageMain, kEntryLoad, 1);
  }
  // The section number doubles as the row number on the Panels page, so kPanels has to follow the
  // order of qvSection.
  for (int zi = 0; zi < QV_SECTION_KINDS; ++zi)
    sheet.SetInspectorPageEntry_i(kPagePanels, zi, Get_bSection(static_cast<qvSection>(zi)) ? 1 : 0);
  return true;
}

// Returns false for a missing entry or a refused angle, and true otherwise.
bool QvMediaEntry::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                           boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                                           bool bFromPanel) {
  if (m_spItem) return m_spItem->ApplyInspectorPageEntry(spSheet, ziPage, spEntry, bRefill, bSpare, bFromPanel);
  if (!spEntry) return false;
  const int zi = spEntry->m_ziEntry;
  // The range test comes before the number is used as an index into m_abSections.
  if (ziPage == kPagePanels && zi >= 0 && zi < QV_SECTION_KINDS) {
    const bool bOn = spEntry->m_i != 0;
    // A box applied with the state it already had leaves the modified flag alone.
    if (m_abSections[zi] != bOn) {
      m_abSections[zi] = bOn;
      Set_bModified(true);
    }
  } else if (ziPage == kPageMain && zi == kEntryLoad) {
    // If the load sets m_spItem, the refill below goes to the loaded item's own inspector instead
    // of this one.
    ForceLoadItem();
  } else if (ziPage == kPageMain && zi == kEntryAngle) {
    // An angle that is not a finite number is refused; the entry keeps its angle.
    if (!std::isfinite(spEntry->m_f)) return false;
    m_fAngle = static_cast<float>(spEntry->m_f);
  }
  // Refilling writes the stored values back into the sheet, so the user sees what the entry holds
  // after the edit.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

std::wstring QvMediaEntry::Get_wszOrganizeParam(qvOrganizeColumn eColumn) {
  switch (eColumn) {
    case QV_ORGANIZECOLUMN_BLANK:
      return L" ";
    case QV_ORGANIZECOLUMN_NAME:
      return Get_wszName();
    case QV_ORGANIZECOLUMN_PANELS:
    case QV_ORGANIZECOLUMN_RATING:
      // The organizer gets a placeholder text for these two columns; DrawIcon_GL draws sections
      // and rating as graphics.
      return L"...";
    case QV_ORGANIZECOLUMN_KEY:
      return QvMusicUtils::Get_wszTonic(m_eKey, true, QvMusicUtils::m_bUnicode);
    case QV_ORGANIZECOLUMN_BPM:
      // The cast drops the fraction, so a tempo of 119.9 reads 119.
      return std::to_wstring(static_cast<int>(Get_nBpm()));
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

// The table is indexed by qvMedia and must keep its order. A kind outside the table gets the slide
// icon instead of reading past the end.
qvGLTextureUI QvMediaEntry::Get_eOrganizeIcon() const {
  // By media kind; a movie shows the image icon.
  static const qvGLTextureUI kIcons[QV_MEDIA_COUNT] = {
      QV_GLTEXTUREUI_MEDIA_SLIDE, QV_GLTEXTUREUI_MEDIA_AUDIO,    QV_GLTEXTUREUI_MEDIA_MIDI,  QV_GLTEXTUREUI_MEDIA_IMAGE,
      QV_GLTEXTUREUI_MEDIA_NOTATION, QV_GLTEXTUREUI_MEDIA_GEOMETRY, QV_GLTEXTUREUI_MEDIA_IMAGE};
  const int zi = static_cast<int>(m_eMedia);
  return zi >= 0 && zi < QV_MEDIA_COUNT ? kIcons[zi] : QV_GLTEXTUREUI_MEDIA_SLIDE;
}

// Deselecting passes straight to the base class and leaves the targets as they are, so the last
// selected entry stays current.
void QvMediaEntry::Set_bSelected(bool bSelected) {
  if (bSelected) {
    if (QvControllerPreferences::Get_spControllerPreferences()->Get_bParameter(L"Advanced.LoadItemUponSongSelect"))
      ForceLoadItem();
    Set_bTarget(true);
    if (const boost::shared_ptr<QvProject> spProject = Get_spParentProject()) spProject->Set_bTarget(true);
    // Comes after both targets are set, so that a title made from them shows the new entry.
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  }
  QvItem::Set_bSelected(bSelected);
}

// ---- The icon row -------------------------------------------------------------------------------

namespace {

// Adds nothing to its base, so drawing falls to the base class's own methods until Set_spHost
// installs another host.
class QvPlainUISkinHost : public QvUISkinHost {};

// Returns a reference, which lets Set_spHost replace the host in place. The static is made at the
// first call, so a host exists however early drawing starts.
boost::shared_ptr<QvUISkinHost>& InstalledSkinHost() {
  static boost::shared_ptr<QvUISkinHost> s_spHost(new QvPlainUISkinHost);
  return s_spHost;
}

// Clips to the rectangle for its lifetime and puts back the scissor box and test it found.
class QvGLScissor {
public:
  // glScissor wants a lower-left corner and sizes that are not negative, hence the minimum and the
  // absolute differences: corners may come in either order.
  QvGLScissor(float x0, float y0, float x1, float y1) {
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    const float xa = std::min(x0, x1), ya = std::min(y0, y1);
    glScissor(static_cast<GLint>(std::floor(xa)), static_cast<GLint>(std::floor(ya)),
              static_cast<GLsizei>(std::ceil(std::fabs(x1 - x0))), static_cast<GLsizei>(std::ceil(std::fabs(y1 - y0))));
  }
  ~QvGLScissor() { glPopAttrib(); }
  // A copy would pop the attribute stack a second time for one push.
  QvGLScissor(const QvGLScissor&) = delete;
  QvGLScissor& operator=(const QvGLScissor&) = delete;
};

constexpr float kNameSize = 11.0f;

}  // namespace

boost::shared_ptr<QvUISkinHost> QvUISkinHost::Get_spHost() { return InstalledSkinHost(); }

// Null puts a fresh plain host back, so Get_spHost does not return null after it.
void QvUISkinHost::Set_spHost(const boost::shared_ptr<QvUISkinHost>& spHost) {
  InstalledSkinHost() = spHost ? spHost : boost::shared_ptr<QvUISkinHost>(new QvPlainUISkinHost);
}

void QvMediaEntry::DrawIcon_GL(float x0, float y0, float x1, float y1, float, float f1, bool bCompact, bool bDetails,
                               bool bNoHitBox) {
  const float r = m_systemInfo.Get_fGLUIColor_R(0), g = m_systemInfo.Get_fGLUIColor_G(0),
              b = m_systemInfo.Get_fGLUIColor_B(0);
  const boost::shared_ptr<QvUISkinHost> spSkin = QvUISkinHost::Get_spHost();
  // Sections, stars and name appear just in the detailed, full-size row that takes hits; the icon
  // below is drawn in the other modes too.
  if (bDetails && !bCompact && !bNoHitBox) {
    const float xl = x0 + 0.05f * (x1 - x0), xr = x1 - 0.05f * (x1 - x0);
    // For x0 = 0 and x1 = 200 the inner edges are 10 and 190, w is 180 and q is 45, so stars and
    // sections run from 45 to 155.
    const float w = xr - xl, q = 0.25f * w;

    std::vector<bool> vbSections(QV_SECTION_KINDS, false);
    const int nSet = Get_nSections(vbSections);
    QvUniDrawer::DrawSectionPresence(vbSections, nSet, x0 + q, y0 + 36.0f, x1 - q, y0 + 44.5f, m_bSelected, false,
                                     false, 1.0f);
    QvUniDrawer::DrawRatingStars(static_cast<int>(m_eRating), x0 + q, y0, x1 - q, y0 + 17.0f, r, g, b, 1.0f,
                                 m_bSelected, 0);

    const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
    std::wstring wszName = Get_wszName();
    float fWidth = spFont->Get_fStringWidth(wszName, kNameSize);
    // With w = 180 a name up to 164 wide is drawn whole. A longer one is fitted to 148, which
    // leaves room for the two dots, and is measured again because the centring needs the new
    // width.
    if (w - 16.0f < fWidth) {
      wszName = spFont->Get_szFitStringToWidth(w - 32.0f, wszName, kNameSize) + L"..";
      fWidth = spFont->Get_fStringWidth(wszName, kNameSize);
    }
    if (m_bSelected) {
      // The selection bar is drawn as active while the work box is the active floating box.
      const bool bWorkActive = spSkin->Get_eActiveFloatingBox() == QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
      spSkin->Draw_GLTextureUI(bWorkActive ? QV_SUBTEX_BAR_ACTIVE : QV_SUBTEX_BAR, 0, xl, y0 + 15.0f, xr, y0 + 36.0f,
                               false, 1.0f, 1, 1.0f, nullptr, false);
    }
    // Keeps the name inside the bar, which reaches from y0 + 15 to y0 + 36. The clip ends with
    // this block, so the icon below is not cut by it.
    const QvGLScissor scissor(xl, y0 + 17.0f, xr, y0 + 34.0f);
    const float afText[4] = {r, g, b, 1.0f};
    // Centred, but starting no further left than 4 past the inner edge: with xl = 10 and w = 180,
    // a name 100 wide starts at 50.
    spFont->DrawText_GL(wszName, std::max(xl + 4.0f, xl + w / 2.0f - fWidth / 2.0f), y0 + 21.0f, afText, kNameSize);
  }
  // Asking for the preview texture reads a pending preview first, so the first draw of an entry
  // can touch the disk. bCompact picks the small picture.
  spSkin->Draw_ORGANIZE_Icon(Get_eOrganizeIcon(), m_bSelected, static_cast<bool>(m_spItem), Get_bModified(), f1, 1.0f,
                             x0 + 8.5f, y0 + 17.0f, x1 - 8.5f, y1, 0,
                             Get_spPreviewTexture(bCompact), bCompact, !bNoHitBox);
  // Saves the whole rectangle, not the inset one, as the entry's hit area.
  if (!bNoHitBox) QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, &m_aBBoxes[QV_ITEMBBOX_HIT], this);
}

// Star zr gives rating zr. Should star boxes overlap, the highest star hit wins, since the loop
// runs on. The result is true even when no star was hit.
bool QvMediaEntry::OnHitBBox(float x, float y, qvMouseAction) {
  for (int zr = 1; zr <= 5; ++zr) {
    const QvBBox* pBox = QvUniDrawer::Get_pBBoxRatingStars(zr);
    if (pBox && pBox->Get_b2DPointInside(x, y)) Set_eRating(static_cast<qvRating>(zr));
  }
  return true;
}

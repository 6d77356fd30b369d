// The action popup's entries: the record, the built-in lists, the media lists of the target
// project, the titles and the drawing of one entry in its cell.
//
// Sections:
// ---- Entry ----
// ---- Lists ----
// ---- Titles and drawing ----
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"

#include <algorithm>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"

// ---- Entry ----

QvPopupEntry::QvPopupEntry(const boost::shared_ptr<QvControllerActionPopup>& spPopup, qvActionPopup eKind,
                           unsigned ziIndex, int iValue, int eIconElement, unsigned ziIconFrame) {
  // The media entry alone keeps the value Reset gives it, null; the six other fields are set in
  // the lines that follow.
  Reset();
  // Held weakly: the popup's lists share ownership of their entries, so a shared pointer back
  // would make a cycle and neither would ever be freed.
  m_wpPopup = spPopup;
  m_eKind = eKind;
  m_ziIndex = ziIndex;
  m_iValue = iValue;
  m_eIconElement = eIconElement;
  m_ziIconFrame = ziIconFrame;
}

// The delegated constructor, its Reset included, runs to its end before this body, so the media
// entry set here is not cleared again. The value is 0, since a media entry is known by its
// pointer.
QvPopupEntry::QvPopupEntry(const boost::shared_ptr<QvControllerActionPopup>& spPopup, qvActionPopup eKind,
                           unsigned ziIndex, const boost::shared_ptr<QvMediaEntry>& spMediaEntry, int eIconElement,
                           unsigned ziIconFrame)
    : QvPopupEntry(spPopup, eKind, ziIndex, 0, eIconElement, ziIconFrame) {
  m_spMediaEntry = spMediaEntry;
}

// The base starts fresh rather than from the source: a copy belongs to no shared pointer until one
// is made for it. The fields come from the assignment below, so a new field needs copying only
// there.
QvPopupEntry::QvPopupEntry(const QvPopupEntry& source) : boost::enable_shared_from_this<QvPopupEntry>() { *this = source; }

// The media entry is shared with the source, not duplicated. The box that Draw_GL saves in m_kBBox
// is not copied, as it tells where the source was drawn.
QvPopupEntry& QvPopupEntry::operator=(const QvPopupEntry& source) {
  m_wpPopup = source.m_wpPopup;
  m_eKind = source.m_eKind;
  m_ziIndex = source.m_ziIndex;
  m_iValue = source.m_iValue;
  m_spMediaEntry = source.m_spMediaEntry;
  m_eIconElement = source.m_eIconElement;
  m_ziIconFrame = source.m_ziIconFrame;
  return *this;
}

void QvPopupEntry::Reset() {
  m_wpPopup.reset();
  m_spMediaEntry.reset();
  m_eKind = QV_ACTIONPOPUP_TABLE;
  m_ziIndex = 0;
  m_iValue = 0;
  m_eIconElement = 0;
  m_ziIconFrame = 0;
}

// A kind outside the table of sizes leaves w and h untouched, so callers set them first; Get_fCx
// and Get_fCy start from 0 and answer 0 for such a kind.
void QvPopupEntry::Get_fPopopEntryIconSize(qvActionPopup eKind, float& w, float& h) {
  if (eKind < 0 || eKind >= QV_ACTIONPOPUP_COUNT) return;
  w = QvControllerActionPopup::s_fValues[eKind][0];
  h = QvControllerActionPopup::s_fValues[eKind][1];
}

float QvPopupEntry::Get_fCx() const {
  float w = 0, h = 0;
  Get_fPopopEntryIconSize(m_eKind, w, h);
  return w;
}

float QvPopupEntry::Get_fCy() const {
  float w = 0, h = 0;
  Get_fPopopEntryIconSize(m_eKind, w, h);
  return h;
}

// The popup holds one highlighted number, so highlighting an entry takes the mark from the one
// before. False clears nothing, and once the popup is gone the call does nothing.
void QvPopupEntry::Set_bHilightedEntry(bool bOn) {
  if (const boost::shared_ptr<QvControllerActionPopup> spPopup = m_wpPopup.lock())
    if (bOn) spPopup->m_ziHighlighted = m_ziIndex;
}

// Compares the entry's index only, not its kind; without a popup the answer is false.
bool QvPopupEntry::Get_bHilightedEntry() const {
  const boost::shared_ptr<QvControllerActionPopup> spPopup = m_wpPopup.lock();
  return spPopup && spPopup->m_ziHighlighted == m_ziIndex;
}

// Works as the highlight does but on a number of its own, so an entry can be selected and
// highlighted at once.
void QvPopupEntry::Set_bSelectedEntry(bool bOn) {
  if (const boost::shared_ptr<QvControllerActionPopup> spPopup = m_wpPopup.lock())
    if (bOn) spPopup->m_ziSelected = m_ziIndex;
}

bool QvPopupEntry::Get_bSelectedEntry() const {
  const boost::shared_ptr<QvControllerActionPopup> spPopup = m_wpPopup.lock();
  return spPopup && spPopup->m_ziSelected == m_ziIndex;
}

// ---- Lists ----

// The cell kinds' rows give the table and flat-instrument popups their entries: a created kind each,
// its value the table (qvSlideTable) or the instrument it shows, its icon the one the object panel
// lists it by.
void QvControllerActionPopup::FillCreated(qvActionPopup eKind, qvPageCellDraw eDraw) {
  // A list already filled stays as it is, so a repeated call adds no duplicates.
  if (!m_vspEntries[eKind].empty()) return;
  const boost::shared_ptr<QvControllerActionPopup> spThis = Get_spThisControllerActionPopup();
  const std::vector<qvCreatedSlideCell>& veCreated = QvSlideCellKind::Get_veCreatedDrawnBy(eDraw);
  for (std::size_t zi = 0; zi < veCreated.size(); ++zi) {
    qvSlideCell eSlideCell = QV_SLIDECELL_TEXT;
    int iVariant = 0;
    QvSlideCellKind::Get_bCreatedKind(veCreated[zi], &eSlideCell, &iVariant);
    const int iValue = eDraw == QV_PAGECELLDRAW_TABLE ? iVariant : static_cast<int>(QvSlideCellKind::Of(eSlideCell).eInstrument);
    const qvSkinIcon icon = QvSlideCellKind::Get_iconCreated(veCreated[zi]);
    // The index is the place in the list of created kinds. CreatedTitle looks the title up in the
    // same list by that index, so both must ask for the same draw kind.
    Add_spPopupEntry(eKind, boost::shared_ptr<QvPopupEntry>(new QvPopupEntry(spThis, eKind, static_cast<unsigned>(zi), iValue,
                                                                             icon.eElement, static_cast<unsigned>(icon.iFrame))));
  }
}

void QvControllerActionPopup::Init_PopupEntries() {
  const boost::shared_ptr<QvControllerActionPopup> spThis = Get_spThisControllerActionPopup();
  // Adds n entries to one built-in list unless it has some already. The frame and the value are
  // each worked out from the entry's place by the functions passed in.
  const auto Fill = [&](qvActionPopup eKind, unsigned n, int eElement, auto fnFrame, auto fnValue) {
    if (!m_vspEntries[eKind].empty()) return;
    for (unsigned zi = 0; zi < n; ++zi)
      Add_spPopupEntry(eKind, boost::shared_ptr<QvPopupEntry>(new QvPopupEntry(
                                  spThis, eKind, zi, fnValue(zi), eElement, static_cast<unsigned>(fnFrame(zi)))));
  };
  const auto Same = [](unsigned zi) { return static_cast<int>(zi); };
  const auto None = [](unsigned) { return 0; };
  FillCreated(QV_ACTIONPOPUP_TABLE, QV_PAGECELLDRAW_TABLE);
  FillCreated(QV_ACTIONPOPUP_2D_INSTR, QV_PAGECELLDRAW_2DINSTR);
  // Notes and rests need no icon element or frame: Draw_GL draws them from the value, the duration
  // 0 to 9.
  Fill(QV_ACTIONPOPUP_NOTE, 10, 0, None, Same);
  Fill(QV_ACTIONPOPUP_REST, 10, 0, None, Same);
  // The three note groups take frames 122, 123 and 124.
  Fill(QV_ACTIONPOPUP_NOTEGROUP, 3, 118, [](unsigned zi) { return 122 + zi; }, Same);
  Fill(QV_ACTIONPOPUP_KEYBOARD_FOCUS, 12, 198, Same, Same);
  // Both focus lists draw from the same element: the keyboard's 12 entries take frames 0 to 11,
  // the fretted ones 12 to 28. A change in the keyboard's count must move this offset too.
  Fill(QV_ACTIONPOPUP_STRINGED_FOCUS, 17, 198, [](unsigned zi) { return 12 + zi; }, Same);
}

void QvControllerActionPopup::Update_Entries(qvActionPopup eKind) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  // For a built-in kind, or with no target project, the method returns before the clear and the
  // list stays as it was.
  if (!spProject || (eKind != QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA && eKind != QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES)) return;
  // Unlike the built-in lists, a media list is rebuilt on each call, so the old entries must go
  // first or they would appear twice.
  Clear_spPopupEntry(eKind);
  const bool bRefMedia = eKind == QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA;
  const size_t n = bRefMedia ? spProject->m_vspMediaEntryRefs_REFMEDIA.size() : spProject->m_vspMediaEntryRefs_IMAGE.size();
  const boost::shared_ptr<QvControllerActionPopup> spThis = Get_spThisControllerActionPopup();
  for (size_t i = 0; i < n; ++i) {
    const int zi = static_cast<int>(i);
    const boost::shared_ptr<QvMediaEntry> spEntry =
        bRefMedia ? spProject->Get_spMediaEntryRef_REFMEDIA(zi) : spProject->Get_spMediaEntryRef_IMAGE(zi);
    // An empty reference keeps its number: later entries keep theirs while their place moves up.
    if (!spEntry) continue;
    // With references A, empty, C the list gets two entries, with indexes 0 and 2: the index is
    // the project's number, not the place in the popup. Draw_GL shows a media entry by its
    // preview, so the icon element and frame given here are not drawn.
    Add_spPopupEntry(eKind, boost::shared_ptr<QvPopupEntry>(
                                new QvPopupEntry(spThis, eKind, static_cast<unsigned>(i), spEntry, 198, 0)));
  }
}

// ---- Titles and drawing ----

namespace {
// A table's or a flat instrument's entry: "Key Table", "2D Guitar", from the row of the created kind
// at that place in its popup.
std::wstring CreatedTitle(qvActionPopup eKind, unsigned ziIndex) {
  const bool bTable = eKind == QV_ACTIONPOPUP_TABLE;
  const std::vector<qvCreatedSlideCell>& veCreated =
      QvSlideCellKind::Get_veCreatedDrawnBy(bTable ? QV_PAGECELLDRAW_TABLE : QV_PAGECELLDRAW_2DINSTR);
  qvSlideCell eSlideCell = QV_SLIDECELL_TEXT;
  int iVariant = 0;
  // The range test comes first, so the list is never read past its end; an index beyond it gives
  // an empty title.
  if (ziIndex >= veCreated.size() || !QvSlideCellKind::Get_bCreatedKind(veCreated[ziIndex], &eSlideCell, &iVariant))
    return L"";
  if (bTable) return QvMusicUtils::Get_wszSlideTable(static_cast<qvSlideTable>(iVariant)) + L" Table";
  return L"2D " + QvMusicUtils::Get_wszInstrument(QvSlideCellKind::Of(eSlideCell).eInstrument);
}
}  // namespace

// Titles come from the index, while Draw_GL draws notes and rests from the value. The two agree
// because Init_PopupEntries gives these entries their place as value; another value function there
// would part title from picture.
std::wstring QvPopupEntry::Get_wszTitle(qvActionPopup eKind, unsigned ziIndex, const boost::shared_ptr<QvMediaEntry>& spMedia) {
  const int i = static_cast<int>(ziIndex);
  switch (eKind) {
    case QV_ACTIONPOPUP_TABLE:
    case QV_ACTIONPOPUP_2D_INSTR: return CreatedTitle(eKind, ziIndex);
    case QV_ACTIONPOPUP_NOTE:
    case QV_ACTIONPOPUP_REST: return QvMusicUtils::Get_wszNoteDuration(static_cast<qvNoteDuration>(i), false);
    case QV_ACTIONPOPUP_NOTEGROUP: return QvMusicUtils::Get_wszNoteGroup(static_cast<qvNoteGroup>(i));
    case QV_ACTIONPOPUP_KEYBOARD_FOCUS: return QvGeoUtils::Get_wszKeyboardFocus(static_cast<qvKeyboardFocus>(i), false);
    case QV_ACTIONPOPUP_STRINGED_FOCUS: return QvGeoUtils::Get_wszStringedFocus(static_cast<qvStringedFocus>(i), false);
    case QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA:
    case QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES:
      // The stem drops the folders and the last extension only: "take.one.mp3" becomes "take.one".
      return spMedia ? QvWidePath(QvStdPath(spMedia->Get_wfsPath()).stem()) : L"TODO...";
    default: return L"";
  }
}

void QvPopupEntry::Draw_GL(bool bTitles, float x1, float y1, float x2, float y2) {
  // Named so that it lives to the end of the method; an unnamed temporary would be gone before
  // anything is drawn.
  const QvGLScissor clip(x1, y1, x2, y2);
  QvUniDrawer::SaveScreenBBox(x1, y1, x2, y2, &m_kBBox, nullptr);
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  // A tenth of the shorter side: in a cell of 200 by 40 the bar, frame and plate stand 4 in from
  // each edge.
  const float m = 0.1f * std::min(x2 - x1, y2 - y1);
  const bool bHighlighted = Get_bHilightedEntry(), bSelected = Get_bSelectedEntry();
  const bool bFocus = m_eKind == QV_ACTIONPOPUP_KEYBOARD_FOCUS || m_eKind == QV_ACTIONPOPUP_STRINGED_FOCUS;
  // The highlight bar replaces the focus frame and the selection plate, so a highlighted entry
  // does not show that it is also selected. Otherwise the plate is drawn after the frame, over it.
  if (bHighlighted) {
    QvUniDrawer::DrawBlueSelectBar_GL(QV_FLOATINGBOX_ACTION_POPUP, x1 + m, y1 + m, x2 - m, y2 - m, 1.0f, 89, true, false);
  } else {
    if (bFocus) spDraw->Draw_GLTextureUI(QV_SUBTEX_FOCUS_FRAME, 0, x1 + m, y1 + m, x2 - m, y2 - m, 1.0f, 0);
    if (bSelected) spDraw->Draw_GLTextureUI(QV_SUBTEX_PLATE, 0, x1 + m, y1 + m, x2 - m, y2 - m, 1.0f, 1);
  }
  // With titles the icon gets a square as high as the cell and the text the rest: at 200 by 40, 40
  // for the icon and 160 for the title. Without titles the icon has the whole cell.
  const float xText = bTitles ? x1 + (y2 - y1) : x2;
  // Wider than the margin m, so a padded icon stays inside the frame: in the 200 by 40 cell with
  // titles, p is 6 and the icon 28 by 28.
  const float p = 0.15f * std::min(x2 - x1, y2 - y1);
  switch (m_eKind) {
    case QV_ACTIONPOPUP_NOTE:
    case QV_ACTIONPOPUP_REST: {
      const double rgba[4] = {0.9, 0.9, 0.9, 1.0};
      QvMusicUtils::DrawIcon_GL_NOTE_REST(static_cast<qvNoteDuration>(m_iValue),
                                          m_eKind == QV_ACTIONPOPUP_NOTE ? QV_SYMBOLTYPE_NOTE : QV_SYMBOLTYPE_REST, rgba,
                                          x1 + p, y1 + p, xText - p, y2 - p);
      break;
    }
    case QV_ACTIONPOPUP_KEYBOARD_FOCUS:
    case QV_ACTIONPOPUP_STRINGED_FOCUS:
      spDraw->Draw_GLTextureUI(m_eIconElement, static_cast<int>(m_ziIconFrame), x1 + p, y1 + p, xText - p, y2 - p, 1.0f, 1);
      break;
    case QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA:
    case QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES:
      // An entry without media still gets a box, of the image kind and with no texture.
      QvUniDrawer::Draw_MediaPreviewBox(m_spMediaEntry ? m_spMediaEntry->Get_eMedia() : QV_MEDIA_IMAGE,
                                        m_spMediaEntry ? m_spMediaEntry->Get_spPreviewTexture(false) : nullptr,
                                        bHighlighted, x1, y1, xText, y2, false, 1.0f);
      break;
    // Has its own case to keep it out of the default, which would draw an icon; only the
    // background and the title are drawn.
    case QV_ACTIONPOPUP_SECTION_TRACKS:
      break;
    // Tables, flat instruments and note groups come here; their icons fill the area without
    // padding.
    default:
      spDraw->Draw_GLTextureUI(m_eIconElement, static_cast<int>(m_ziIconFrame), x1, y1, xText, y2, 1.0f, 1);
      break;
  }
  if (bTitles)
    spDraw->Draw_TextRect(Get_wszTitle(m_eKind, m_ziIndex, m_spMediaEntry), QV_TEXTALIGN_LEFT, x1 + (y2 - y1), y1, x2, y2,
                          0.9f, 0.9f, 0.9f, 1.0f, 11.0f);
}

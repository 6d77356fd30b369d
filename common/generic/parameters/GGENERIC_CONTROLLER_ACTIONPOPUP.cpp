// The action popup: its kind tables, its opening, placement, grid, presses and close.
//
// Sections:
// ---- Tables ----
// ---- Popup ----
// ---- Placement and grid ----
// ---- Presses and close ----
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"

#include <cmath>

#include "basics/QvOSDependent.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"

// ---- Tables ----

const float QvControllerActionPopup::s_fValues[QV_ACTIONPOPUP_COUNT][2] = {
    {40, 40}, {40, 40}, {64, 64}, {64, 64}, {40, 40}, {120, 70}, {120, 70}, {72, 52}, {72, 52}, {100, 100}};
// Multiplies the cell width when titles are shown; without titles the factor is 1. For the first
// kind, 40 becomes 40 * 4.5 = 180. The kind tables are all indexed by qvActionPopup, so a new kind
// needs a value at the same place in each; a missing one would be 0.
const float QvControllerActionPopup::s_fTitle_t[QV_ACTIONPOPUP_COUNT] = {4.5f, 4.5f, 2.5f, 2.5f, 2.5f,
                                                                          2.5f, 2.5f, 2.5f, 2.5f, 2.5f};
// Used only by the kinds placed at the fixed left edge; the two focus kinds hang from the view's
// top and ignore their values here.
const float QvControllerActionPopup::y0_setup[QV_ACTIONPOPUP_COUNT] = {40, 25, 40, 5, 2, 20, 20, 20, 20, 20};
// Get_fBoxRect copies the kind's value into m_fCalloutCenter_t, so the popup reports the new
// centre only after it has been placed.
const float QvControllerActionPopup::s_fCalloutCenter_t[QV_ACTIONPOPUP_COUNT] = {
    0.22f, 0.4f, 0.11f, 0.11f, 0.3f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f};

// ---- Popup ----

QvControllerActionPopup::QvControllerActionPopup() : QvParameterBox(QV_ITEMTYPE_ACTION_POPUP) { Reset(); }

QvControllerActionPopup::QvControllerActionPopup(const QvControllerActionPopup& source) : QvParameterBox(source) {
  *this = source;
}

// The lists of this popup stay as they are. The caller becomes shared with the source, while the
// anchor is only a borrowed pointer to the same box.
QvControllerActionPopup& QvControllerActionPopup::operator=(const QvControllerActionPopup& source) {
  if (this == &source) return *this;
  QvParameterBox::operator=(source);
  m_eKind = source.m_eKind;
  m_eDirection = source.m_eDirection;
  m_eAlign = source.m_eAlign;
  m_bTitles = source.m_bTitles;
  m_pAnchor = source.m_pAnchor;
  m_spCaller = source.m_spCaller;
  m_fCalloutCenter_t = source.m_fCalloutCenter_t;
  m_ziSelected = m_ziHighlighted = 0;
  return *this;
}

QvControllerActionPopup::~QvControllerActionPopup() = default;

// The popup is owned by a shared pointer before its lists are filled, so shared_from_this already
// works at that point; inside the constructor it would not.
boost::shared_ptr<QvControllerActionPopup> QvControllerActionPopup::Get_spControllerActionPopup() {
  static const boost::shared_ptr<QvControllerActionPopup> s_spControllerActionPopup = [] {
    const boost::shared_ptr<QvControllerActionPopup> sp(new QvControllerActionPopup());
    sp->Init_Parameters();
    sp->Init_PopupEntries();
    return sp;
  }();
  return s_spControllerActionPopup;
}

boost::shared_ptr<QvControllerActionPopup> QvControllerActionPopup::Get_spThisControllerActionPopup() {
  return boost::static_pointer_cast<QvControllerActionPopup>(shared_from_this());
}

boost::shared_ptr<QvItem> QvControllerActionPopup::Get_spNewCopy() { return NewCopy_As<QvControllerActionPopup>(); }

// True says that an item was given, not that something was copied: an item of another type leaves
// the popup unchanged.
bool QvControllerActionPopup::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() == QV_ITEMTYPE_ACTION_POPUP)
    *this = *boost::static_pointer_cast<QvControllerActionPopup>(spItem);
  return true;
}

// The entry lists are not touched, so the built-in ones need no refilling after a reset.
void QvControllerActionPopup::Reset() {
  m_eKind = QV_ACTIONPOPUP_TABLE;
  m_eDirection = QV_DIRECTION_LEFT;
  m_eAlign = 0;
  m_bTitles = true;
  m_spCaller.reset();
  m_pAnchor = nullptr;
  m_fCalloutCenter_t = 0.0f;
  m_ziSelected = m_ziHighlighted = 0;
}

void QvControllerActionPopup::OnBtn(unsigned ziButton) {
  if (ziButton == 6) QvControllerMovie::Get_spControllerMovie()->MovieCreation_End(true);
}

void QvControllerActionPopup::Collect_Dynamics() {
  if (QvLibrary::Get_spTargetSlide()) Reset_bChanged();
}

// Only records what to show. It has to run before the box is placed, since size and position
// follow from the kind, direction and titles set here. A kind out of range leaves the previous
// state whole, and the table and list lookups by m_eKind rely on that check.
void QvControllerActionPopup::Open(qvActionPopup eKind, unsigned ziSelected, qvDirection eDirection, int eAlign,
                                   bool bTitles, const boost::shared_ptr<QvItem>& spCaller, const QvBBox* pAnchor) {
  if (eKind < 0 || eKind >= QV_ACTIONPOPUP_COUNT) return;
  m_eKind = eKind;
  m_eDirection = eDirection;
  m_eAlign = eAlign;
  m_bTitles = bTitles;
  m_spCaller = spCaller;
  // Not owned: the anchor box must outlive its use here, whereas the caller is kept alive by
  // m_spCaller.
  m_pAnchor = pAnchor;
  m_ziSelected = m_ziHighlighted = ziSelected;
  // These two lists come from the target project, so they are rebuilt at each opening; the other
  // lists are kept.
  if (eKind == QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA || eKind == QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES) Update_Entries(eKind);
}

unsigned QvControllerActionPopup::Get_nPopupEntries(qvActionPopup eKind) const {
  return eKind >= 0 && eKind < QV_ACTIONPOPUP_COUNT ? static_cast<unsigned>(m_vspEntries[eKind].size()) : 0;
}

boost::shared_ptr<QvPopupEntry> QvControllerActionPopup::Get_spPopupEntry(qvActionPopup eKind, unsigned zi) const {
  // An invalid kind counts 0 entries, so this one test turns away a bad kind as well as a bad
  // position.
  if (zi >= Get_nPopupEntries(eKind)) return {};
  return m_vspEntries[eKind][zi];
}

void QvControllerActionPopup::Clear_spPopupEntry(qvActionPopup eKind) {
  if (eKind >= 0 && eKind < QV_ACTIONPOPUP_COUNT) m_vspEntries[eKind].clear();
}

// The place in the vector is what a press hands back, so the order of the calls matters. A null
// entry still takes up a place, which drawing and the hit test skip.
void QvControllerActionPopup::Add_spPopupEntry(qvActionPopup eKind, const boost::shared_ptr<QvPopupEntry>& spEntry) {
  if (eKind >= 0 && eKind < QV_ACTIONPOPUP_COUNT) m_vspEntries[eKind].push_back(spEntry);
}

// ---- Placement and grid ----

unsigned QvControllerActionPopup::Get_nColumns() const {
  return m_eKind == QV_ACTIONPOPUP_KEYBOARD_FOCUS || m_eKind == QV_ACTIONPOPUP_STRINGED_FOCUS ? 2 : 1;
}

unsigned QvControllerActionPopup::Get_nEntriesPerColumns() const {
  const unsigned n = Get_nPopupEntries(m_eKind), c = Get_nColumns();
  // Rounds up, so 7 entries in 2 columns give (7 + 2 - 1) / 2 = 4 rows, the last cell staying
  // empty.
  return (n + c - 1) / c;
}

// Callers must set w and h first, because an empty list leaves both alone.
void QvControllerActionPopup::Get_fPopopEntriesSize(float& w, float& h) const {
  const unsigned n = Get_nPopupEntries(m_eKind);
  if (n == 0) return;
  float cw = 0.0f, ch = 0.0f;
  // The first entry stands for the whole list; if it is null, the popup's own kind gives the cell
  // size.
  QvPopupEntry::Get_fPopopEntryIconSize(m_vspEntries[m_eKind][0] ? m_vspEntries[m_eKind][0]->m_eKind : m_eKind, cw, ch);
  w = cw * (m_bTitles ? s_fTitle_t[m_eKind] : 1.0f) * static_cast<float>(Get_nColumns());
  h = static_cast<float>(Get_nEntriesPerColumns()) * ch;
}

// The four pointers are written without a check. Example: 10 table entries with titles, opening
// left, measure 180 + 30 by 10 * 40, which gives the box (90, 40) to (300, 440).
void QvControllerActionPopup::Get_fBoxRect(float fViewWidth, float fViewHeight, float* px1, float* py1, float* px2,
                                           float* py2) {
  (void)fViewWidth;
  float W = 0.0f, H = 0.0f;
  Get_fPopopEntriesSize(W, H);
  if (m_eDirection == QV_DIRECTION_LEFT) W += 30.0f;
  if (m_eKind == QV_ACTIONPOPUP_KEYBOARD_FOCUS || m_eKind == QV_ACTIONPOPUP_STRINGED_FOCUS) {
    // Hanging from just below the view's top: 0.7 of the way from guide 11 (H - 20) to 12 (H + 1),
    // right of guide 1 (x 100).
    const float G11 = fViewHeight - 20.0f, G12 = fViewHeight + 1.0f;
    // In a view 600 high the guides are 580 and 601, so the top edge lies at 580 + 0.7 * 21 =
    // 594.7. The box grows downwards from there as rows are added.
    const float yRef = G11 + 0.7f * (G12 - G11);
    const float x0 = 100.0f + 8.0f + 188.0f - 32.0f;
    *px1 = x0, *py1 = yRef - H, *px2 = x0 + W, *py2 = yRef;
  } else {
    const float y0 = y0_setup[m_eKind];
    *px1 = 90.0f, *py1 = y0, *px2 = 90.0f + W, *py2 = y0 + H;
  }
  m_fCalloutCenter_t = s_fCalloutCenter_t[m_eKind];
}

void QvControllerActionPopup::Set_spFloatingBox_fPosSize(float fViewWidth, float fViewHeight, QvFloatingBoxStatics* pBox,
                                                         QvBBox* pOut) {
  if (!pBox) return;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Get_fBoxRect(fViewWidth, fViewHeight, &x1, &y1, &x2, &y2);
  pBox->Set_fPosSize(x1, y1, x2, y2);
  if (pOut) {
    // The bounds go in as pairs per axis, x then y then z, unlike the corner order of
    // Set_fPosSize.
    const double v[6] = {x1, x2, y1, y2, 0.0, 0.0};
    pOut->SetValues(v);
  }
}

// Fills the rectangle column by column, each from the top down. The columns share the width that
// is left after the margins, so the cells stretch with the box. Drawing also records each entry's
// cell, and OnHitBBox_PANEL depends on that.
void QvControllerActionPopup::Draw_GL_PANEL(float x1, float y1, float x2, float y2, QvSliderData*, QvSliderData*) {
  const unsigned n = Get_nPopupEntries(m_eKind);
  const float left = x1 + (m_eDirection == QV_DIRECTION_LEFT ? 7.0f : 2.0f);
  const float fWidth = (x2 - 2.0f) - left;
  const unsigned nColumns = Get_nColumns();
  const float fColumn = fWidth / static_cast<float>(nColumns);
  // Has to agree with Get_nEntriesPerColumns, from which the box height was worked out.
  const unsigned nRows = nColumns == 2 ? (n + 1) / 2 : n;
  const float fRow = nRows == 0 ? (y2 - y1) : (y2 - y1) / static_cast<float>(nRows);
  for (unsigned c = 0; c < nColumns; ++c) {
    float yTop = y2;
    for (unsigned r = 0; r < nRows; ++r, yTop -= fRow) {
      // With 7 entries in 2 columns of 4 rows, the second column holds 4 to 6, and its last cell
      // gives 7, which the next test skips.
      const unsigned k = c * nRows + r;
      if (k >= n || !m_vspEntries[m_eKind][k]) continue;
      m_vspEntries[m_eKind][k]->Draw_GL(m_bTitles, left + static_cast<float>(c) * fColumn, yTop - fRow,
                                        left + static_cast<float>(c + 1) * fColumn, yTop);
    }
  }
}

// ---- Presses and close ----

bool QvControllerActionPopup::OnHitBBox_PANEL(float x, float y, qvMouseAction eAction, QvUIObject*) {
  // Relies on the order of the enumerators: actions that come after LeftUp are not handled here.
  if (eAction > qvMouseAction_LeftUp) return false;
  const std::vector<boost::shared_ptr<QvPopupEntry>>& vspEntries = m_vspEntries[m_eKind];
  for (unsigned zi = 0; zi < vspEntries.size(); ++zi) {
    const boost::shared_ptr<QvPopupEntry>& spEntry = vspEntries[zi];
    if (!spEntry || !spEntry->m_kBBox.Get_b2DPointInside(x, y)) continue;
    if (eAction == qvMouseAction_LeftDown) {
      // The selection keeps the entry's own number, while the opener receives zi, the position in
      // the list.
      m_ziSelected = spEntry->m_ziIndex;
      // Kind and caller are copied before the close, so the hand-back does not depend on members
      // that a new Open would replace. The local pointer also keeps the caller alive during its
      // callback.
      const qvActionPopup eKind = m_eKind;
      const boost::shared_ptr<QvItem> spCaller = m_spCaller;
      // Closing comes before the callback, so a popup that the opener opens again in its answer is
      // not closed straight after.
      OnHidePanel();
      if (spCaller)
        spCaller->OnActionPopupDone(static_cast<unsigned>(eKind), zi);
      else
        QvControlView::OnActionPopupDone(static_cast<unsigned>(eKind), zi);
    } else if (eAction == qvMouseAction_Move) {
      m_ziHighlighted = spEntry->m_ziIndex;
    }
    // Any accepted action over an entry counts as handled, even a release, which changes nothing.
    return true;
  }
  // A move outside the entries ends here, so the last highlight stays.
  return false;
}

// Shared by a press and by Enter. It tells the opener nothing, which is why OnHitBBox_PANEL
// reports the choice itself. Kind, caller and entries keep their values until the next Open.
bool QvControllerActionPopup::OnHidePanel() {
  QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_ACTION_POPUP);
  // The target parameter is optional; when there is one, it stops being the target as the popup
  // closes.
  if (const boost::shared_ptr<QvParameter> spTarget = QvLibrary::Get_spTargetParameter()) spTarget->Set_bTarget(false);
  QvOSPanels::OSTextField_HideUponClose(QV_FLOATINGBOX_ACTION_POPUP);
  QvOSDependent::Get_spOSDependent()->OSView_TrackMouseMove_Stop();
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  return true;
}

bool QvControllerActionPopup::ApplyChanges() {
  if (!QvLibrary::Get_spTargetSlide()) return false;
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_SWITCH_SPACE, 0);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return true;
}

// The opener gets no OnActionPopupDone. The result of ApplyChanges is not used, so without a
// target slide Enter clicks the button and closes the popup, and the final refresh is left out.
void QvControllerActionPopup::OnKeyEnter() {
  QvControllerHost::Get_spHost()->ButtonClick_Begin(QV_FLOATINGBOX_ACTION_POPUP, 2);
  OnHidePanel();
  ApplyChanges();
}

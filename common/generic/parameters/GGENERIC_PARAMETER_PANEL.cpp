// The parameter box's in-view panel: its title, tabs, rows and "Done" button drawn with the
// rectangle of every part recorded, and the presses tested against those rectangles.
//
// Sections:
// ---- Geometry ----
// ---- Drawing ----
// ---- Input ----
#include "generic/parameters/GGENERIC_PARAMETER.h"

#include <algorithm>
#include <vector>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"

// Draws a parameter box from the top down and turns presses on it into tab changes, scrolling,
// edits and closing. Draw_GL lays out every part from one frame and records each part's rectangle
// as it goes; OnHitBBox computes no layout of its own and only tests those rectangles, so a part
// must have been drawn before it can be pressed. The active tab and the scroll position link the
// two sides: a press changes them and the next drawing shows the result. The tab rectangles sit in
// this static table, shared by all boxes, so it holds those of the box whose tabs were drawn last.
QvBBox QvParameterBox::sTab_BBox[QvParameterBox::kMaxTabs];

// ---- Geometry ----

namespace {

// The category that is stored but never shown.
const wchar_t kHiddenCategory[] = L"UIStates";
// Pressed-state numbers of the box's buttons; a control's is its position + 3.
constexpr unsigned kPressClose = 4, kPressDone = 6;
// Skin elements of the UI atlases.
constexpr int kSkinClose = QV_SUBTEX_MISC_ICONS, kSkinHeading = QV_SUBTEX_PLATE_PLAIN, kSkinInput = QV_SUBTEX_TEXT_FIELD,
              kSkinPopup = QV_SUBTEX_INSPECTOR_FIELD, kSkinDone = QV_SUBTEX_SPLASH_BAR;
// The one text size of the panel; only PopupValue goes below it.
constexpr float kFontSize = 11.0f;

// The layout lines shared by drawing and row counting: L and R are the left and right edges, M the
// middle between them, T the top of the title, H the height of the tab strip and K its lower edge,
// below which the rows start.
struct qvPanelFrame {
  float L, R, T, M, K, H;
};

// The y axis points up, so parts lower in the box have smaller values. With x0 = 0, x1 = 300, y1 =
// 400, the narrow margin and text tabs, L is 12, R 288, M 150, T 391 and K 391 - 24 - 20 = 347.
qvPanelFrame Frame(QvParameterBox& box, float x0, float x1, float y1) {
  const int eKind = box.Get_eFloatingBox();
  // The panels and the action popup get the wider left margin.
  const bool bWide = eKind == QV_FLOATINGBOX_SLIDE_PANEL || eKind == QV_FLOATINGBOX_OBJECT_PANEL ||
                     eKind == QV_FLOATINGBOX_ACTION_POPUP;
  // A wider margin moves L and so also M, the line where labels end and controls begin; R stays
  // where it is.
  const float m = bWide ? 18.0f : 11.0f;
  qvPanelFrame f;
  f.L = x0 + 1.0f + m;
  f.R = x1 - 12.0f;
  f.T = y1 - 9.0f;
  f.M = (f.L + f.R) / 2.0f;
  f.H = box.Get_eTabStyle() == 0 ? 20.0f : 56.0f;
  f.K = f.T - 24.0f - f.H;
  return f;
}

// Every rectangle that OnHitBBox tests goes through here, so a part drawn without this call can't
// be pressed.
void Record(float x0, float y0, float x1, float y1, QvBBox& box) { QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, &box, nullptr); }

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, int iState) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, 1.0f, iState);
}

void Text(const std::wstring& wszText, qvTextAlign eAlign, float x0, float y0, float x1, float y1, float g) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_TextRect(wszText, eAlign, x0, y0, x1, y1, g, g, g, 1.0f, kFontSize);
}

// A popup's value between the skin's knob on the left and its arrow on the right: a long name
// ("Acoustic Steel-String") takes a smaller size, down to 8, before it is shortened to fit.
constexpr float kPopupKnob = 14.0f, kPopupArrow = 16.0f, kSmallestFontSize = 8.0f;
void PopupValue(const std::wstring& wszText, float x0, float y0, float x1, float y1, float g) {
  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  // A control is 133 wide, which leaves 133 - 14 - 16 = 103 for the value.
  const float fRoom = x1 - x0 - kPopupKnob - kPopupArrow;
  // The size drops in steps of 0.5 from 11 until the text fits or 8 is reached; only then are
  // characters cut.
  float fSize = kFontSize;
  while (fSize > kSmallestFontSize && spHost->Get_fStringWidth(wszText, fSize) > fRoom) fSize -= 0.5f;
  std::wstring wsz = wszText;
  // The width is measured with the two dots added, so the shortened text still fits with them. The
  // test for an empty string ends the loop when even the dots are too wide; they are drawn all the
  // same.
  if (spHost->Get_fStringWidth(wsz, fSize) > fRoom) {
    while (!wsz.empty() && spHost->Get_fStringWidth(wsz + L"..", fSize) > fRoom) wsz.pop_back();
    wsz += L"..";
  }
  spHost->Draw_TextRect(wsz, QV_TEXTALIGN_CENTERED, x0 + kPopupKnob, y0, x1 - kPopupArrow, y1, g, g, g, 1.0f, fSize);
}

// The rows' pitch, and the room under the last one a box of the full height keeps for "Done".
constexpr float kRowPitch = 21.0f, kRowsFoot = 49.0f;
// The scroll bar beside the rows of a box too low for them: its track's right edge is this far in
// from the rows' frame, and it is this wide.
constexpr float kScrollInset = 3.0f, kScrollWidth = 6.0f;

// The press number must be the one given to ButtonClick_Begin for the same box, or the pressed
// look never shows.
bool Clicked(QvParameterBox& box, unsigned ziPress) {
  return QvControllerHost::Get_spHost()->ButtonClick_Get_bClicked(box.Get_eFloatingBox(), ziPress);
}

}  // namespace

unsigned QvParameterBox::Get_nShownTabs(const std::vector<std::wstring>& vwszNames) {
  // The list is cut to kMaxTabs before the hidden category is taken out, just as the loop in
  // Draw_GL_Tabs does it. Both must agree, or the tabs would not fill the strip exactly: the names
  // A, UIStates, B give 2.
  const auto itEnd = vwszNames.begin() + static_cast<std::ptrdiff_t>(std::min(vwszNames.size(), kMaxTabs));
  return static_cast<unsigned>(
      std::count_if(vwszNames.begin(), itEnd, [](const std::wstring& w) { return w != kHiddenCategory; }));
}

// ---- Drawing ----

void QvParameterBox::Draw_GL(float x0, float y0, float x1, float y1, QvSliderData* pSlider0, QvSliderData* pSlider1) {
  const qvPanelFrame f = Frame(*this, x0, x1, y1);
  // The pressable area reaches 10 below and 23 above the given rectangle, so presses slightly
  // outside it still count as the box's.
  Record(f.L, y0 - 10.0f, f.R, y1 + 23.0f, m_bboxPanel);
  if (Get_bDrawTitle()) Draw_GL_Title(x0, x1, y1);
  if (Get_bDrawOwnPanel()) {
    // These three item types consist of their own panel alone: they leave here without tabs, rows
    // or a "Done" button. Other types with an own panel go on and get those as well.
    Draw_GL_PANEL(x0 + 11.0f, y0 + 10.0f, x1 - 10.0f, y1 - 11.0f, pSlider0, pSlider1);
    const int eType = Get_eItemType();
    if (eType == QV_ITEMTYPE_SLIDE_PANEL || eType == QV_ITEMTYPE_STAFF_PANEL || eType == QV_ITEMTYPE_ACTION_POPUP) return;
  }
  std::vector<std::wstring> vwszNames;
  std::vector<unsigned> vziFirst, vziLast;
  Get_wszCategories_And_Ranges(vwszNames, vziFirst, vziLast);
  if (!vwszNames.empty()) {
    Draw_GL_Tabs(x0, x1, y1, vwszNames);
    // During the animation started by a tab change, only the parts above are drawn. The rows and
    // "Done" come back with the first drawing after m_bAnimating is cleared.
    if (m_bAnimating) return;
    // Draw_GL_Rows records the scroll bar only when rows are hidden, so the old rectangle is
    // emptied first.
    m_bboxScroll = QvBBox();
    // The active tab can be negative or lie past the categories now present; then no rows are
    // drawn. The sign is tested before the cast, which would turn -1 into a huge index.
    if (m_ziActiveTab >= 0 && static_cast<std::size_t>(m_ziActiveTab) < vziFirst.size())
      Draw_GL_Rows(x0, y0, x1, y1, vziFirst[m_ziActiveTab], vziLast[m_ziActiveTab]);
    Record(f.L, y0 + 22.0f, f.R, f.K, m_bboxRows);
  } else if (m_bAnimating) {
    return;
  }
  // The button is 96 by 20 and hangs on the box's lower right corner, so it doesn't move with the
  // tabs or the number of rows.
  const float bx0 = x1 - 120.0f, by0 = y0 + 34.0f, bx1 = x1 - 24.0f, by1 = y0 + 54.0f;
  Skin(kSkinDone, 0, bx0, by0, bx1, by1, 1);
  Text(L"Done", QV_TEXTALIGN_CENTERED, bx0, by0, bx1, by1, 0.9f);
  Record(bx0, by0, bx1, by1, m_bboxDone);
}

void QvParameterBox::Draw_GL_Title(float x0, float x1, float y1) {
  const qvPanelFrame f = Frame(*this, x0, x1, y1);
  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  const std::wstring wszTitle = Get_wszName();
  // The title is centred by hand from its measured width, since DrawText_GL takes a start point
  // and not a rectangle.
  const float w = spHost->Get_fStringWidth(wszTitle, kFontSize);
  const double rgb[3] = {0.9, 0.9, 0.9};
  spHost->DrawText_GL(wszTitle, (f.L + f.R) / 2.0f - w / 2.0f, f.T - 12.0f - 3.3f, rgb, 1.0f, kFontSize);
  Record(f.L, f.T - 24.0f, f.R, f.T, m_bboxTitle);
  // An action popup has no close button; OnHitBBox makes the same exception and both must change
  // together.
  if (Get_eFloatingBox() != QV_FLOATINGBOX_ACTION_POPUP) {
    Skin(kSkinClose, 106, f.L - 4.0f, f.T - 28.0f, f.L + 28.0f, f.T + 4.0f, 1);
    // The recorded square is the drawn one, 32 by 32, and overhangs the title by 4. OnHitBBox
    // tests the title's rectangle first, so only the part inside the title closes the box.
    Record(f.L - 4.0f, f.T - 28.0f, f.L + 28.0f, f.T + 4.0f, m_bboxClose);
    // Its three dots show no word: the tooltip says what a press does.
    spHost->Set_fToolTipBox(QV_TOOLTIP_POPUP_CLOSE, f.L - 4.0f, f.T - 28.0f, f.L + 28.0f, f.T + 4.0f, true);
  }
  if (Get_bDrawOptionsButton()) {
    QvUniDrawer::Draw_DotPopup_GL(true, Get_eTooltip_OPTIONS(), QV_DIRECTION_RIGHT, f.R - 24.0f, f.T - 20.0f, f.R - 8.0f,
                                  f.T - 4.0f, false);
    Record(f.R - 24.0f, f.T - 20.0f, f.R - 8.0f, f.T - 4.0f, m_bboxOptions);
  }
}

void QvParameterBox::Draw_GL_Tabs(float x0, float x1, float y1, const std::vector<std::wstring>& vwszNames) {
  const qvPanelFrame f = Frame(*this, x0, x1, y1);
  // Style 0 is a strip of text labels 20 high; the other styles show icons in a strip 56 high.
  // Frame picks the height by the same test.
  const bool bText = Get_eTabStyle() == 0;
  const float yTop = f.T - 24.0f;
  if (bText)
    QvUniDrawer::SolidQuad(f.L - 1.0f, f.K - 1.0f, f.R, f.T - 23.0f, 0.5f, 0.5f, 0.5f, 1.0f);
  else
    QvUniDrawer::Line_GL_2D(0.25f, 0.25f, 0.25f, 1.0f, f.R, f.K - 1.0f, f.L - 1.0f, f.K - 1.0f, 1.0f);
  QvUniDrawer::DarkBar(f.L - 1.0f, f.K, f.R, yTop);
  // The tabs drawn share the row: the hidden category takes no place, and the shared table holds
  // at most kMaxTabs.
  const unsigned nTabs = Get_nShownTabs(vwszNames);
  // The 1 is added because the strip starts at L - 1: from L = 12 to R = 288 it is 277 wide, so
  // three tabs get 92.33 each. The max avoids a division by zero when only the hidden category
  // exists.
  const float W = (f.R - f.L + 1.0f) / static_cast<float>(std::max(nTabs, 1u));
  // The hidden category counts here. A lone category gets a strip without a label or a chosen tab,
  // but General together with UIStates shows General as one labelled, chosen tab.
  const bool bSeveral = vwszNames.size() >= 2;
  const bool bMainWindowActive = QvOSDependent::OSView_Get_bMainWindowActive();
  float x = f.L - 1.0f;
  // The index j is the category's position, hidden one included, and m_ziActiveTab and sTab_BBox
  // use the same numbering. Only x counts the shown tabs, so a skipped category leaves no gap in
  // the row.
  for (std::size_t j = 0; j < vwszNames.size() && j < kMaxTabs; ++j) {
    if (vwszNames[j] == kHiddenCategory) continue;
    const bool bSelected = static_cast<int>(j) == m_ziActiveTab && bSeveral;
    {
      // The clip keeps a label or icon wider than its tab from running into the next one; the
      // inner braces end it before the next tab.
      const QvGLScissor clip(x, f.K, x + W, yTop);
      if (bText) {
        if (bSelected)
          QvUniDrawer::SolidQuad(x, f.K, x + W, yTop, 0.7f, 0.7f, 0.7f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.9f,
                                 0.9f, 0.9f);
        // The chosen tab's light face takes dark text, the others' dark one light text.
        if (bSeveral)
          Text(Get_wszTabLabel(vwszNames[j], W), QV_TEXTALIGN_CENTERED, x + 6.0f, f.K, x + W - 6.0f, yTop,
               bSelected ? 0.0f : 0.9f);
        QvUniDrawer::Line_GL_2D(0.7f, 0.7f, 0.7f, 1.0f, x, f.K, x, yTop, 1.0f);
        QvUniDrawer::Line_GL_2D(0.7f, 0.7f, 0.7f, 1.0f, x + W, f.K, x + W, yTop, 1.0f);
      } else {
        // Both values are set beforehand, so the drawing below never reads an uninitialized one.
        qvGLSubTexture eIcon{};
        unsigned ziFrame = 0;
        Get_ziTabIcon(vwszNames[j], eIcon, ziFrame);
        // An icon is at most 56 wide, the height of the strip, and shrinks with the tab when many
        // share the row; it stays centred either way.
        const float w = std::min(56.0f, W), cx = x + W / 2.0f;
        QvUniDrawer::Draw_NSToolbarItem(vwszNames[j].c_str(), eIcon, static_cast<int>(ziFrame), bSelected, bSelected,
                                        cx - w / 2.0f, f.K, cx + w / 2.0f, yTop, bMainWindowActive, 1);
      }
    }
    Record(x, f.K, x + W, yTop, sTab_BBox[j]);
    x += W;
  }
  Record(f.L - 1.0f, f.K, f.R, yTop, m_bboxTabs);
}

std::wstring QvParameterBox::Get_wszTabLabel(const std::wstring& wszName, float W) {
  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  const float fRoom = W - 22.0f;
  if (spHost->Get_fStringWidth(wszName, kFontSize) <= fRoom) return wszName;
  std::wstring wsz = wszName;
  while (!wsz.empty() && spHost->Get_fStringWidth(wsz + L"..", kFontSize) > fRoom) wsz.pop_back();
  return wsz + L"..";
}

int QvParameterBox::Get_nRowsFitting(float y0, float y1) {
  // Only K is used here, and it doesn't depend on x, so any x values will do.
  const qvPanelFrame f = Frame(*this, 0.0f, 1.0f, y1);
  // With K = 347 and y0 = 100 the height left is 347 - 8 - 149 = 190, and 190 / 21 gives 9 rows.
  // The 0.01 keeps an exact fit from losing a row to float rounding, and the max keeps at least
  // one row in the lowest box.
  return std::max(1, static_cast<int>((f.K - 8.0f - (y0 + kRowsFoot)) / kRowPitch + 0.01f));
}

// A positive count moves towards later rows. The limit is the hidden count of the last drawing:
// with 3 hidden and the position at 2, a step of 5 stops at 3 and returns true, and another step
// returns false because nothing moved.
bool QvParameterBox::ScrollRows(int nRows) {
  const int nBefore = m_ziRowScroll;
  m_ziRowScroll = std::max(0, std::min(m_ziRowScroll + nRows, m_nRowsHidden));
  return m_ziRowScroll != nBefore;
}

void QvParameterBox::Draw_GL_Rows(float x0, float y0, float x1, float y1, unsigned ziFirst, unsigned ziLast) {
  const qvPanelFrame f = Frame(*this, x0, x1, y1);
  // A box lower than its rows (a short window) shows as many as fit from the scrolled-to one, with a
  // scroll bar beside them; the others are neither drawn nor pressed.
  const int nRows = static_cast<int>(ziLast - ziFirst + 1), nFit = Get_nRowsFitting(y0, y1);
  m_nRowsHidden = std::max(0, nRows - nFit);
  m_nRowsShown = std::min(nRows, nFit);
  // The position is limited anew at each drawing, because a taller box or a shorter tab may hide
  // fewer rows than before.
  m_ziRowScroll = std::max(0, std::min(m_ziRowScroll, m_nRowsHidden));
  if (m_nRowsHidden > 0) {
    const float tx1 = f.R - kScrollInset, tx0 = tx1 - kScrollWidth;
    // The track runs from the top of the first row to the bottom of the last one that fits.
    const float ty1 = f.K - 12.0f, ty0 = f.K - 8.0f - kRowPitch * static_cast<float>(nFit);
    QvUniDrawer::SolidQuad(tx0, ty0, tx1, ty1, 0.2f, 0.2f, 0.2f, 1.0f);
    const float fSpan = ty1 - ty0, fThumb = fSpan * static_cast<float>(nFit) / static_cast<float>(nRows);
    // The thumb's length is the share of rows shown, and its top moves down in equal steps. With
    // 12 rows and 9 fitting it takes three quarters of the track, and at position 3 its bottom
    // meets the track's.
    const float fTop = ty1 - (fSpan - fThumb) * static_cast<float>(m_ziRowScroll) / static_cast<float>(m_nRowsHidden);
    QvUniDrawer::SolidQuad(tx0, fTop - fThumb, tx1, fTop, 0.6f, 0.6f, 0.6f, 1.0f);
    Record(tx0, ty0, tx1, ty1, m_bboxScroll);
    Record(tx0, fTop - fThumb, tx1, fTop, m_bboxScrollThumb);
  }
  // The counter r starts at 1 and also advances past null parameters, so such a position leaves an
  // empty row and the others keep their places.
  for (unsigned zi = ziFirst, r = 1; zi <= ziLast; ++zi, ++r) {
    const boost::shared_ptr<QvParameter> spParameter = Vector_Get_spParameter(static_cast<int>(zi));
    if (!spParameter) continue;
    const int iShown = static_cast<int>(r) - m_ziRowScroll;
    if (iShown < 1 || iShown > nFit) {
      // A row scrolled out of view loses its rectangles; otherwise presses would still reach it at
      // the place where it was last drawn.
      spParameter->m_bboxRow = spParameter->m_bboxControl = QvBBox();
      continue;
    }
    // B is the row's lower edge. With K = 347 the first row has B = 318 and is 17 high, which
    // leaves 4 free up to the next row.
    const float B = f.K - 8.0f - kRowPitch * static_cast<float>(iShown);
    if (spParameter->m_bHeader) {
      Skin(kSkinHeading, 0, f.L + 12.0f, B, f.R - 12.0f, B + 17.0f, 0);
      Text(spParameter->m_wszLabel, QV_TEXTALIGN_LEFT, f.L + 16.0f, B, f.R - 12.0f, B + 17.0f, 0.9f);
      Record(f.L + 12.0f, B, f.R - 12.0f, B + 17.0f, spParameter->m_bboxRow);
      continue;
    }
    Text(spParameter->m_wszLabel + L":", QV_TEXTALIGN_RIGHT, f.L + 8.0f, B, f.M - 4.0f, B + 17.0f, 0.9f);
    Record(f.L + 8.0f, B, f.M - 4.0f, B + 17.0f, spParameter->m_bboxRow);
    const float cx0 = f.M + 4.0f, cx1 = f.M + 137.0f;
    // The whole width of 133 is recorded for every kind of control, so a check box, drawn only 14
    // wide, also reacts to a press to the right of it.
    Record(cx0, B, cx1, B + 17.0f, spParameter->m_bboxControl);
    // The number matches the one OnHit_Control gives to ButtonClick_Begin, which it does for
    // popups only.
    const bool bClicked = Clicked(*this, zi + 3);
    switch (spParameter->Get_eUIControl_Logical()) {
      case QV_UICONTROL_INPUT: {
        Skin(kSkinInput, spParameter->m_bReadOnly ? 0 : 1, cx0, B, cx1, B + 17.0f, bClicked ? 2 : 1);
        const QvGLScissor clip(cx0, B, cx1, B + 17.0f);
        Text(spParameter->Get_wszControlValue(), QV_TEXTALIGN_LEFT, cx0 + 4.0f, B, cx1, B + 17.0f, 0.1f);
        break;
      }
      case QV_UICONTROL_POPUPBOX: {
        Skin(kSkinPopup, 0, cx0, B, cx1, B + 17.0f, bClicked ? 2 : 1);
        const QvGLScissor clip(cx0, B, cx1, B + 17.0f);
        PopupValue(spParameter->Get_wszControlValue(), cx0, B, cx1, B + 17.0f, QvUniDrawer::Get_fPopupValueGrey(bClicked));
        break;
      }
      case QV_UICONTROL_CHECK:
        QvUniDrawer::Draw_CheckBox_GL(spParameter->m_bValue, f.M + 5.0f, B + 1.5f, f.M + 19.0f, B + 15.5f, true, false);
        break;
      default:
        break;
    }
  }
}

// ---- Input ----

bool QvParameterBox::OnHitBBox(float x, float y, qvMouseAction eAction, QvUIObject* pWidget) {
  const int eKind = Get_eFloatingBox();
  // Only a left press counts, except in an action popup, which also gets mouse moves. Returning
  // false leaves the event unused; true means the box has taken it.
  if (eAction != qvMouseAction_LeftDown && !(eKind == QV_FLOATINGBOX_ACTION_POPUP && eAction == qvMouseAction_Move))
    return false;
  // The two extra rectangles let a box accept presses outside its main area.
  if (!m_bboxPanel.Get_b2DPointInside(x, y) && !m_bboxPanelExtra1.Get_b2DPointInside(x, y) &&
      !m_bboxPanelExtra2.Get_b2DPointInside(x, y))
    return false;
  // The title comes before the own panel, so closing and options also work in boxes that handle
  // everything else themselves.
  if (Get_bDrawTitle() && m_bboxTitle.Get_b2DPointInside(x, y)) {
    if (eKind != QV_FLOATINGBOX_ACTION_POPUP && m_bboxClose.Get_b2DPointInside(x, y)) {
      QvControllerHost::Get_spHost()->ButtonClick_Begin(eKind, kPressClose);
      ClosePanel();
    } else if (Get_bDrawOptionsButton() && m_bboxOptions.Get_b2DPointInside(x, y)) {
      QvControllerHost::Get_spHost()->TryHitPopupMenu(Get_eTooltip_OPTIONS(), x, y, Get_ePopupMenu_OPTIONS());
    }
    return true;
  }
  // From here on such a box decides alone, and the tests for "Done", tabs and rows below don't run
  // for it.
  if (Get_bHitBBoxOwnPanel()) return OnHitBBox_PANEL(x, y, eAction, pWidget);
  if (m_bboxDone.Get_b2DPointInside(x, y)) {
    QvControllerHost::Get_spHost()->ButtonClick_Begin(eKind, kPressDone);
    OnBtn(kPressDone);
    return true;
  }
  std::vector<std::wstring> vwszNames;
  std::vector<unsigned> vziFirst, vziLast;
  Get_wszCategories_And_Ranges(vwszNames, vziFirst, vziLast);
  if (m_bboxTabs.Get_b2DPointInside(x, y)) {
    for (std::size_t j = 0; j < vwszNames.size() && j < kMaxTabs; ++j) {
      // The hidden category is skipped by name, because drawing never writes its entry in the
      // table, which may hold an old rectangle.
      if (vwszNames[j] == kHiddenCategory || !sTab_BBox[j].Get_b2DPointInside(x, y)) continue;
      if (static_cast<int>(j) == m_ziActiveTab) break;
      m_ziActiveTab = static_cast<int>(j);
      // Position and target parameter belong to the tab being left, so both are reset.
      m_ziRowScroll = 0;
      ClearTargetParameter();
      // The flag is set before the animation starts, so the next drawing already leaves out the
      // rows. The target height is asked for after m_ziActiveTab has changed.
      m_bAnimating = true;
      QvAnimator::Get_spAnimator()->Animate(eKind, &m_fPanelCy, Get_fPanelCy(), 5, &m_bAnimating, false,
                                            boost::shared_ptr<QvItem>());
      break;
    }
    return true;
  }
  // A press on the scroll bar's track above or below its thumb moves the rows by all but one shown.
  if (m_nRowsHidden > 0 && m_bboxScroll.Get_b2DPointInside(x, y)) {
    // One row stays in view as a link between pages: with 9 shown the step is 8. The max lets a
    // box with a single row move at all.
    const int nPage = std::max(1, m_nRowsShown - 1);
    // Since y points up, a press above the thumb goes to earlier rows. A press on the thumb moves
    // nothing but is still taken.
    if (y > m_bboxScrollThumb.m_fYMax) ScrollRows(-nPage);
    if (y < m_bboxScrollThumb.m_fYMin) ScrollRows(nPage);
    return true;
  }
  if (m_bboxRows.Get_b2DPointInside(x, y) && m_ziActiveTab >= 0 && static_cast<std::size_t>(m_ziActiveTab) < vziFirst.size())
    for (unsigned zi = vziFirst[m_ziActiveTab]; zi <= vziLast[m_ziActiveTab]; ++zi) {
      const boost::shared_ptr<QvParameter> spParameter = Vector_Get_spParameter(static_cast<int>(zi));
      // Headings are passed over, as they have no control to press.
      if (!spParameter || spParameter->m_bHeader || !spParameter->m_bboxControl.Get_b2DPointInside(x, y)) continue;
      OnHit_Control(spParameter, zi);
      return true;
    }
  // A press on an empty part of the box is taken too, so it doesn't reach what lies behind.
  return true;
}

void QvParameterBox::OnHit_Control(const boost::shared_ptr<QvParameter>& spParameter, unsigned ziPosition) {
  // Every pressed control becomes the target, even a read-only one that then opens nothing.
  spParameter->Set_bTarget(true);
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  switch (spParameter->Get_eUIControl_Logical()) {
    case QV_UICONTROL_CHECK:
      spParameter->m_bValue = !spParameter->m_bValue;
      break;
    case QV_UICONTROL_INPUT:
      if (spParameter->m_bReadOnly) break;
      // The text field is tied to the parameter before it is shown and filled with the current
      // value.
      QvStlCommandTextField::Set_spParameter_TextField(spParameter);
      spOS->OSTextField_Set_bTextFieldWindowVisible(true);
      spOS->OSTextField_Set_wszText(spParameter->Get_wszControlValue());
      break;
    case QV_UICONTROL_POPUPBOX: {
      QvControllerHost::Get_spHost()->ButtonClick_Begin(Get_eFloatingBox(), ziPosition + 3);
      const QvBBox& b = spParameter->m_bboxControl;
      // A menu of more than three entries opens from the control's top edge, a shorter one from
      // its bottom edge.
      const float y = static_cast<float>(spParameter->m_vwszPopupEntries.size() > 3 ? b.m_fYMax : b.m_fYMin);
      spOS->OSView_PopMenu(QV_POPUPMENU_PARAMETERCOMBO, static_cast<float>(b.m_fXMin) - 16.0f, y,
                           static_cast<float>(b.m_fXMax - b.m_fXMin), false);
      break;
    }
    default:
      break;
  }
}

void QvParameterBox::ClearTargetParameter() {
  // Having no target is normal, and then nothing happens.
  if (const boost::shared_ptr<QvParameter> spTarget = QvLibrary::Get_spTargetParameter()) spTarget->Set_bTarget(false);
}

void QvParameterBox::ClosePanel() {
  // The box's close applies the panel's values (the preferences' Apply_Dynamics).
  QvFloatingBoxStatics::CloseFloatingBox(Get_eFloatingBox());
  // The target is dropped only after the box has closed, so it is still set while the close runs.
  ClearTargetParameter();
  QvOSPanels::OSTextField_HideUponClose(Get_eFloatingBox());
}

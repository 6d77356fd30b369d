// The menu-bar control set: a row of buttons along the top of the view, each pulling down one of
// the platform's popup menus by its number.
#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "glui/BGLUI_FLOATINGBOX_TABS.h"
#include "glui/BGLUI_UIFONT.h"
#include "glui/BGLUI_UIONESHOT.h"
#include "glui/BGLUI_UISTATE.h"

namespace {

// Acts only on a change of state, so laying out a bar that is already visible posts no refresh
// from here. A null widget is ignored.
void Show(QvUIObject* p, bool bShow) {
  if (!p || (p->m_bVisible != 0) == bShow) return;
  p->m_bVisible = bShow ? 1 : 0;
  qvuiPostRefresh();
}

// The space after each button's legend.
constexpr float kGap = 13.8f;

}  // namespace

QvControlMenuBar::~QvControlMenuBar() {
  // Once the widget layer is no longer started, the buttons are left alone and not deleted through
  // it.
  if (!qvuiIsStarted()) return;
  for (int i = 0; i < m_nButtons && i < kButtons; ++i)
    if (m_pButton[i]) qvuiDeleteObject(m_pButton[i]);
}

// The reference is to static storage, so it outlives the call. An index outside the row gives the
// empty string.
const std::wstring& QvControlMenuBar::Get_wszLegend(int i) {
  static const std::wstring s_awszLegend[kButtons] = {L"File",     L"Edit", L"Song", L"Panel",
                                                      L"Playback", L"View", L"Help"};
  static const std::wstring s_wszNone;
  return i >= 0 && i < kButtons ? s_awszLegend[i] : s_wszNone;
}

void QvControlMenuBar::AllocChildrenControls(int eFloatingBox, bool /*bUnused*/) {
  qvuiSetDefaultStyle(10);
  QvUIObject::m_eDefaultUIParentType = 0;
  m_nButtons = kButtons;
  for (int i = 0; i < kButtons; ++i) {
    // Created out of view with no size; SetChildrenPosition later gives the place, width, font and
    // legend.
    auto* pButton = new QvUIOneShot(-10, -10, 0, 0);
    // The index doubles as the popup menu's number: OnPopMenu casts it to qvPopupMenu, so the
    // third button, Song, asks for menu 2. The order of the legends must therefore follow that
    // enum.
    pButton->m_uIconParam = static_cast<unsigned>(i);
    pButton->m_eFloatingBox = eFloatingBox;
    pButton->SetStyle(11);
    pButton->SetBorderThickness(1);
    pButton->recalc_bbox();
    qvuiPostRefresh();
    pButton->m_pCallback = OnPopMenu;
    pButton->m_bDrawBorder = false;
    pButton->m_bDrawBackground = false;
    m_pButton[i] = pButton;
  }
}

void QvControlMenuBar::SetChildrenPosition(int /*eFloatingBox*/, const boost::shared_ptr<QvItem>& /*spItem*/,
                                           float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/) {
  const QvUIFont font(QvPipelineGL::m_pGLFont[2], 9.0f, 0.0f);
  // The widget layer's window is the main view.
  const int y = static_cast<int>(static_cast<float>(qvuiGetWindowHeight()) - 23.0f + 2.0f);
  // Kept as a float so that fractions add up along the row and only the final position is
  // truncated: a first legend 20.5 wide puts the second button at 4 + 20.5 + 13.8 = 38.3, drawn at
  // 38.
  float x = 4.0f;
  for (int i = 0; i < m_nButtons && i < kButtons; ++i) {
    QvUIObject* pButton = m_pButton[i];
    const std::wstring& wszLegend = Get_wszLegend(i);
    // An empty legend takes no width (the font's own measure of nothing is a pixel).
    const float w = wszLegend.empty() ? 0.0f : font.GetFloatStringWidth(QvStringConvert::wconvert(wszLegend).c_str());
    if (pButton) {
      pButton->SetPosition(static_cast<int>(x), y);
      pButton->SetSize(static_cast<int>(w), 19);
      pButton->SetLegendFont(font);
      pButton->recalc_bbox();
      qvuiPostRefresh();
      pButton->SetLegend(wszLegend.c_str());
      Show(pButton, true);
    }
    // Advances even where a slot has no button, so the later ones keep their places.
    x += w + kGap;
  }
}

void QvControlMenuBar::OnPopMenu(QvUIObject* pWidget) {
  if (!pWidget) return;
  const QvUIBox& b = pWidget->m_bbox;
  // A button with an empty box opens its menu at 0, 0 instead of at its corner.
  const bool bEmpty = b.Get_bEmpty();
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(static_cast<qvPopupMenu>(pWidget->m_uIconParam),
                                                     bEmpty ? 0.0f : static_cast<float>(b.x1),
                                                     bEmpty ? 0.0f : static_cast<float>(b.y1), 180.0f, false);
}

// Opens no menu itself: that is left to OnPopMenu, the callback set on each button.
void QvControlMenuBar::OnButtonClicked(QvUIObject* pWidget, bool* /*pbHandled*/) {
  if (pWidget) pWidget->m_bFlyOver = false;
}

void QvControlMenuBar::ShowAll(bool bShow) {
  for (int i = 0; i < m_nButtons && i < kButtons; ++i) Show(m_pButton[i], bShow);
}

// Goes through the row in index order, so the buttons keep their order among themselves.
void QvControlMenuBar::KeepChildrenOnTop() {
  for (int i = 0; i < m_nButtons && i < kButtons; ++i)
    if (m_pButton[i]) qvuiMoveToLast(m_pButton[i]);
}

// The menu hot spots' list and its boxes.
#include "glui/BGLUI_MENUHOTSPOT.h"

#include "generic/base/GGENERIC_UTILS.h"
#include "glui/BGLUI_UILAYOUT.h"

std::vector<QvMenuHotSpot*> QvMenuHotSpot::s_vpMenuHotSpots;

namespace {
// The list owns what it holds: the hot spots left at the process's end go with it (defined after
// the list, so destroyed before it).
struct QvMenuHotSpotsAtExit {
  ~QvMenuHotSpotsAtExit() { QvMenuHotSpot::MenuHotSpot_Clear(true); }
} s_kMenuHotSpotsAtExit;
}  // namespace

QvMenuHotSpot::QvMenuHotSpot() { Reset(); }

QvMenuHotSpot::QvMenuHotSpot(const std::wstring& wszName, qvFloatingBox eFloatingBox, const std::wstring& wszToolTip) {
  Reset();
  m_wszName = wszName;
  m_eFloatingBox = eFloatingBox;
  m_wszToolTip = wszToolTip;
}

QvMenuHotSpot::QvMenuHotSpot(const std::wstring& wszName, qvFloatingBox eFloatingBox, qvPopupMenu ePopupMenu) {
  Reset();
  m_wszName = wszName;
  m_eFloatingBox = eFloatingBox;
  m_ePopupMenu = ePopupMenu;
}

void QvMenuHotSpot::Reset() {
  m_wszName = L"Undefined";
  m_eFloatingBox = QV_FLOATINGBOX_SWITCH_BAR;
  m_ePopupMenu = static_cast<qvPopupMenu>(0);
  m_wszToolTip = L"Tooltip Text";
  m_spItem.reset();
  m_bbox.Reset();
}

unsigned QvMenuHotSpot::Get_nMenuHotSpots() { return static_cast<unsigned>(s_vpMenuHotSpots.size()); }

QvMenuHotSpot* QvMenuHotSpot::Get_pMenuHotSpot(int zi) {
  return zi >= 0 && static_cast<std::size_t>(zi) < s_vpMenuHotSpots.size() ? s_vpMenuHotSpots[static_cast<std::size_t>(zi)]
                                                                           : nullptr;
}

QvMenuHotSpot* QvMenuHotSpot::Get_pMenuHotSpot(float x, float y) {
  for (QvMenuHotSpot* p : s_vpMenuHotSpots)
    if (p && p->m_bbox.Get_b2DPointInside(x, y)) return p;
  return nullptr;
}

void QvMenuHotSpot::MenuHotSpot_Add(QvMenuHotSpot* pHotSpot) { s_vpMenuHotSpots.push_back(pHotSpot); }

void QvMenuHotSpot::MenuHotSpot_Clear(bool bDelete) {
  if (bDelete)
    for (QvMenuHotSpot* p : s_vpMenuHotSpots) delete p;
  s_vpMenuHotSpots.clear();
}

namespace {
// The box a popup menu kind belongs to, by the kind's name (the design's table numbers the kinds
// as its name list does, which the catalogue's order differs from after ParameterControl); the
// switch bar for every kind not named.
qvFloatingBox Get_eHotSpotBox(qvPopupMenu ePopup) {
  switch (ePopup) {
    case QV_POPUPMENU_SECTIONTRACK: case QV_POPUPMENU_CONTEXT: case QV_POPUPMENU_COLUMNLISTING:
      return QV_FLOATINGBOX_TIMELINE;
    case QV_POPUPMENU_DRUMSTRACK: case QV_POPUPMENU_MELODYTRACK: case QV_POPUPMENU_RHYTHMSTATE:
      return QV_FLOATINGBOX_INSTRUMENT;
    case QV_POPUPMENU_INSPECTORCOMBO: case QV_POPUPMENU_GMPERCUSSIONS: case QV_POPUPMENU_EDITPROJECT:
      return QV_FLOATINGBOX_INSPECTOR;
    case QV_POPUPMENU_PARAMETERCOMBO:
      return QV_FLOATINGBOX_PREFERENCES;
    case QV_POPUPMENU_EDITSLIDE: case QV_POPUPMENU_EDITSECTION: case QV_POPUPMENU_EDITTRACK:
    case QV_POPUPMENU_KEYFRAMES: case QV_POPUPMENU_STAFFVISIBILITY: case QV_POPUPMENU_INSTRTEX:
      return QV_FLOATINGBOX_OBJECT_PANEL;
    default:
      return QV_FLOATINGBOX_SWITCH_BAR;
  }
}
}  // namespace

bool QvMenuHotSpot::MenuHotSpot_UpdateBBoxes() {
  if (s_vpMenuHotSpots.empty())
    for (int e = 0; e < QV_POPUPMENU_COUNT; ++e) {
      const qvPopupMenu ePopup = static_cast<qvPopupMenu>(e);
      MenuHotSpot_Add(new QvMenuHotSpot(QvGenericUtils::Get_wszPopupMenu(ePopup), Get_eHotSpotBox(ePopup), ePopup));
    }
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  const bool abNoMargins[4] = {false, false, false, false};
  QvUILayout::Get_spUILayout()->GetPosSize(QV_GUIDEX_3, QV_GUIDEX_6, QV_GUIDEY_11, QV_GUIDEY_12, &x0, &y0, &x1, &y1,
                                           abNoMargins);
  for (std::size_t zi = 0; zi < s_vpMenuHotSpots.size(); ++zi) {
    QvMenuHotSpot* p = s_vpMenuHotSpots[zi];
    if (!p) continue;
    const bool bStrip = zi >= 7 && zi <= 12;
    p->m_bbox.Set(bStrip ? x0 : 0.0, bStrip ? x1 : 0.0, bStrip ? y0 : 0.0, bStrip ? y1 : 0.0, 0.0,
                  static_cast<double>(0.3f));
  }
  return true;
}

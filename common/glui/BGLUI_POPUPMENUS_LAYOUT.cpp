// The right click over the screen layout's areas: the caption strip along the top (A), the work
// box area (D) and the instrument area below it (E), each between two guides of each kind.
#include "glui/BGLUI_POPUPMENUS.h"

#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UILAYOUT.h"

namespace {
struct qvArea {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Strictly inside: a point on an edge is outside.
  bool Holds(float x, float y) const { return x0 < x && x < x1 && y0 < y && y < y1; }
};

qvArea Area(const QvUILayout& layout, qvGuideX gx0, qvGuideX gx1, qvGuideY gy0, qvGuideY gy1) {
  qvArea k;
  layout.GetPosSize(gx0, gx1, gy0, gy1, &k.x0, &k.y0, &k.x1, &k.y1, nullptr);
  return k;
}
}  // namespace

int QvPopupMenus::MenuForLayoutArea(float x, float y, int eActive) {
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  const qvArea a = Area(*spLayout, QV_GUIDEX_3, QV_GUIDEX_6, QV_GUIDEY_11, QV_GUIDEY_12);
  const qvArea d = Area(*spLayout, QV_GUIDEX_2, QV_GUIDEX_6, QV_GUIDEY_4, QV_GUIDEY_12);
  const qvArea e = Area(*spLayout, QV_GUIDEX_2, QV_GUIDEX_6, QV_GUIDEY_1, QV_GUIDEY_4);
  // The 3D frame's own clicks choose what it shows; it offers no menu of the view.
  if (d.Holds(x, y) && QvFloatingBox::Get_eFloatingBoxWork() == QV_FLOATINGBOX_3D_FRAME) return -1;
  if (a.Holds(x, y) || d.Holds(x, y) || e.Holds(x, y))
    return Get_pMenu(static_cast<qvPopupMenu>(eActive)) ? eActive : -1;
  return -1;
}

// QvMenuHotSpot: a named screen rectangle tied to one popup menu kind and one floating-box kind.
// The program keeps one static list, a hot spot for every popup menu kind, filled the first time
// the floating boxes are resized and boxed again from the layout guides on every resize.
//
// Threads: main thread only, like the layout it follows.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/GGEO_BBOX.h"

class QvItem;

class QvMenuHotSpot {
public:
  // "Undefined", switch bar, popup 0, "Tooltip Text", no item, an empty box.
  QvMenuHotSpot();
  QvMenuHotSpot(const std::wstring& wszName, qvFloatingBox eFloatingBox, const std::wstring& wszToolTip);
  QvMenuHotSpot(const std::wstring& wszName, qvFloatingBox eFloatingBox, qvPopupMenu ePopupMenu);
  QvMenuHotSpot(const QvMenuHotSpot& source) = default;
  QvMenuHotSpot& operator=(const QvMenuHotSpot& source) = default;

  void Reset();

  // ---- The list ----
  static unsigned Get_nMenuHotSpots();
  // Null outside 0 to count - 1.
  static QvMenuHotSpot* Get_pMenuHotSpot(int zi);
  // The first hot spot in list order whose box holds the point strictly; null when none does.
  static QvMenuHotSpot* Get_pMenuHotSpot(float x, float y);
  static void MenuHotSpot_Add(QvMenuHotSpot* pHotSpot);
  // Empties the list; with bDelete the hot spots it points to are deleted first.
  static void MenuHotSpot_Clear(bool bDelete);
  // Fills an empty list with one hot spot per popup menu kind and boxes every hot spot from the
  // layout as it now stands: kinds 7 to 12 the strip between guides X3, X6, Y11 and Y12, the rest
  // an empty rectangle at the origin. Called after every resize of all boxes.
  static bool MenuHotSpot_UpdateBBoxes();

  std::wstring m_wszName;
  qvFloatingBox m_eFloatingBox;
  qvPopupMenu m_ePopupMenu;
  std::wstring m_wszToolTip;
  boost::shared_ptr<QvItem> m_spItem;
  QvBBox m_bbox;

private:
  static std::vector<QvMenuHotSpot*> s_vpMenuHotSpots;
};

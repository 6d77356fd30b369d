// QvToolTip: the tooltip registry, one record for each of the interface's tooltips (its title,
// whether it is offered and the box in the view over which it applies). The widgets drawn in the
// view set their boxes while they draw; every change is handed to the view's tooltip areas through
// the OS adaptor. A few boxes are also hot spots that open a popup menu. Main thread only.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"  // qvToolTip

class QvToolTip : public boost::enable_shared_from_this<QvToolTip> {
public:
  QvToolTip() = default;
  QvToolTip(qvToolTip eToolTip, const std::wstring& wszTitle) : m_eToolTip(eToolTip), m_wszTitle(wszTitle) {}
  // The fields only; the link to the record's own shared pointer is not copied.
  QvToolTip(const QvToolTip& source);
  QvToolTip& operator=(const QvToolTip& source);

  // The record of an id; empty outside 0 to QV_TOOLTIP_COUNT - 1. The first call builds every record: active,
  // titled, record i over the box (2i, 2i)..(2i + 2, 2i + 2).
  static boost::shared_ptr<QvToolTip> Get_spToolTip(qvToolTip eToolTip);
  // Every built record back as the first call builds it, in place (holders keep their records);
  // the view's areas are not refreshed. The process-state reset calls it.
  static void Reset();
  // Stores the box (minimum and maximum corners) and the flag and refreshes the view's area of the
  // id, every time. A zero box with the flag false withdraws the tooltip.
  static void Set_fToolTipBox(qvToolTip eToolTip, float x0, float y0, float x1, float y1, bool bActive);
  // The same for a control of a floating box (eOwner, qvFloatingBox; -1 none): the tooltip is
  // offered only while that box shows, and a box that is hidden leaves alone a record that a
  // shown box holds (the Timeline and the 3D Frame share the work area and several ids).
  static void Set_fToolTipBox(qvToolTip eToolTip, float x0, float y0, float x1, float y1, bool bActive, int eOwner);
  // Active, and its box's floating box shows (or it has none): what the view offers at a point.
  static bool Get_bToolTipOffered(qvToolTip eToolTip);
  // The floating box whose widgets are being drawn (-1 none): the owner of the boxes they set.
  static int Get_eDrawingOwner();
  class QvScopeOwner {
  public:
    explicit QvScopeOwner(int eOwner);
    ~QvScopeOwner();
    QvScopeOwner(const QvScopeOwner&) = delete;
    QvScopeOwner& operator=(const QvScopeOwner&) = delete;

  private:
    int m_eWas;
  };
  // Refreshes only when the flag changes.
  static void Set_bToolTipActive(qvToolTip eToolTip, bool bActive);
  static bool Get_bToolTipActive(qvToolTip eToolTip);
  static void Set_wszToolTipTitle(qvToolTip eToolTip, const wchar_t* wszTitle, bool bActive);
  // False, the outputs untouched, without a record.
  static bool Get_wszToolTipTitle(qvToolTip eToolTip, std::wstring& wszTitle, bool& bActive);
  // The view-mode tooltips of the draw-mode case: the media views' with no work box, the slide
  // views' with the Timeline, the 3D draw modes' with the 3D Frame; other cases change nothing.
  static void UpdateDrawModeToolTips();
  // The view lays an area over every tooltip's box as it wakes.
  static void CreateToolTips();
  // When the point lies strictly inside the box, opens the menu 120 pixels left of the box at its
  // top edge, 120 wide, and answers true.
  bool TryHitPopupMenu(float x, float y, qvPopupMenu eMenu, float dx, float dy);
  // Strictly inside the box on both axes: a point on an edge is outside.
  bool Get_bHit(float x, float y) const { return x > m_fX0 && x < m_fX1 && y > m_fY0 && y < m_fY1; }

  qvToolTip m_eToolTip = QV_TOOLTIP_KEYFRAMES;
  bool m_bActive = true;
  std::wstring m_wszTitle;
  float m_fX0 = 0.0f, m_fY0 = 0.0f, m_fX1 = 0.0f, m_fY1 = 0.0f;
  int m_eOwner = -1;
};

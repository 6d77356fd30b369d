// QvUIMotion, the one motion of the timeline and the media bay: at most one item (the source) is
// in motion at a time; a timed motion fades, swells, grows or shrinks it over 10 animator ticks,
// and hovering a region hides its title until the region timer shows it again 6 seconds on. The
// drawing code asks it, item by item, how to change a rectangle and an opacity. Implemented in
// GGENERIC_UIMOTION.cpp. Main thread only.
#pragma once

#include <array>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvRegion;

// What a motion does to its item.
enum qvUIMotion : int {
  QV_UIMOTION_FADE_OUT = 0,
  QV_UIMOTION_FADE_IN,
  QV_UIMOTION_SWELL,
  QV_UIMOTION_GROW,
  QV_UIMOTION_SHRINK,
  QV_UIMOTION_COUNT
};

class QvUIMotion : public QvItem {
public:
  static boost::shared_ptr<QvUIMotion> Get_spUIMotion();
  QvUIMotion();
  QvUIMotion(const QvUIMotion& source);
  QvUIMotion& operator=(const QvUIMotion& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Reset();

  // Starts a timed motion of the kind on the item (not empty); a region's title toggles at its end.
  void Animate(qvUIMotion eKind, const boost::shared_ptr<QvItem>& spItem);
  // False, nothing changed, when the item is not the one in motion; otherwise the rectangle
  // (x0, y0)-(x1, y1) and the opacity as the motion's kind and progress make them.
  bool Apply_IfInMotion(const boost::shared_ptr<QvItem>& spItem, float& x0, float& y0, float& x1, float& y1,
                        float& fOpacity);
  // The pointer hovers this item: a region's title hides (the previous source's shows again).
  void OnHovering_Region_HIDE(const boost::shared_ptr<QvItem>& spItem);
  // The region timer's check: a hovered region's title shows again once the hover is 6 s old.
  void OnHovering_Region_SHOW();

  int Get_eItemType_SRC() const;
  boost::shared_ptr<QvRegion> Get_spRegion_SRC() const;
  double Get_fSeconds_FromStart() const;
  // Half size at 0, 1.4 times at the middle, full size at 1; 1 outside 0..1.
  static double Get_fSwellScale(double p);

  qvUIMotion Get_eKind() const { return m_eKind; }
  bool Get_bInMotion() const { return m_bInMotion; }
  double m_fProgress = 0.0;
  // The wall clock the hover ages by; tests set their own.
  static boost::posix_time::ptime (*m_pfnNow)();

private:
  qvUIMotion m_eKind = QV_UIMOTION_FADE_OUT;
  bool m_bInMotion = false;
  boost::shared_ptr<QvItem> m_spSource;
  boost::posix_time::ptime m_tStart;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
};

// QvGeoPole: one key of an animation channel, the value the channel's property has at a key time,
// with the bar position, tangents and drag handles that the editors show. Interpolation reads only
// the value and the key (GGEO_CHANNEL.h).
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <array>
#include <string>

class QvGeoKeyframe;
class QvDragHandle;

class QvGeoPole : public QvItem {
public:
  // One drag handle per qvDragHandle value.
  static constexpr unsigned m_nDragHandles = 9;

  QvGeoPole();
  QvGeoPole(double fValue, double fKey);
  // The key stays 0.
  QvGeoPole(double fValue, unsigned ziBar, double fFraction);
  // A fresh pole with the source's value, bar position, key, tangents and beats; no keyframe, no
  // channel, drag handles of its own.
  QvGeoPole(const QvGeoPole& source);
  QvGeoPole& operator=(const QvGeoPole& source);
  ~QvGeoPole() override;

  // Registered for picking.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for no item; true, copying nothing, for an item of another kind.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bSelected(bool bSelected) override;
  // A true flag climbs to the channel (and from there to its item).
  void Set_bModified(bool bModified) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The channel's name; "Unnamed" without one.
  std::wstring Get_wszName() override;
  // Null for a kind outside the 13 boxes.
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override;
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;
  // Null for a kind outside 0 to 8, and while no drag-handle factory is installed.
  boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle) override;
  // ---- Appended after the item interface ----
  virtual boost::shared_ptr<QvGeoPole> NewCopy();

  // Value and key defaults, drag handles for the empty slots, the pole's beat values.
  void Reset();

  boost::shared_ptr<QvGeoKeyframe> Get_spGeoKeyframe();
  void Set_spGeoKeyframe(boost::shared_ptr<QvGeoKeyframe> spKeyframe);

  // A key edit: stores the key, marks the pole modified when it changed, and re-sorts the channel
  // so that lookups and playback see the pole under its new key at once.
  void Set_fKey(double fKey);

  double m_fValue;
  unsigned m_ziBar;
  double m_fFraction;
  double m_fKey;
  double m_fAngleL;
  double m_fAngleR;
  double m_fLengthL;
  double m_fLengthR;
  boost::weak_ptr<QvGeoKeyframe> m_wpGeoKeyframe;
  // The channel that holds the pole; weak, so the pole never keeps its channel alive.
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBox m_bbox[QV_ITEMBBOX_COUNT];
  std::array<boost::shared_ptr<QvDragHandle>, m_nDragHandles> m_spDragHandle;
  // The keyframe's id path as read from a file; claimed once after loading.
  std::wstring m_wszKeyframeRef_IO;

private:
  void CopyValues(const QvGeoPole& source);
};

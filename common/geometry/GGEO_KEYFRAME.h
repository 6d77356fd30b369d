// QvGeoKeyframe: the poles recorded at one time for one driven item. Making a keyframe records the
// item's channels at its time; editing its time moves all its poles; selecting it moves the
// playback needle there. The top scene keeps the keyframes.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

class QvGeoPole;

class QvGeoKeyframe : public QvItem {
public:
  QvGeoKeyframe();
  // A fresh keyframe with the source's kind, time, driven item, node state, resolution, grid size,
  // beats and copies of its poles (which belong to no channel and no keyframe).
  QvGeoKeyframe(const QvGeoKeyframe& source);
  QvGeoKeyframe& operator=(const QvGeoKeyframe& source);
  ~QvGeoKeyframe() override;

  // Registered for picking; NewCopy is not.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Becoming selected moves the playback needle to the keyframe (OnSelected).
  void Set_bSelected(bool bSelected) override;
  // A true flag climbs to the scene.
  void Set_bModified(bool bModified) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override;
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;
  bool Get_bNodeOpen() override;
  void Set_bNodeOpen(bool bOpen) override;
  // One root, the poles, so item trees show them as the keyframe's children.
  unsigned Get_nRoots() override;
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  qvMovieResolution Get_eMovieResolution() override;
  // ---- Appended after the item interface ----
  virtual boost::shared_ptr<QvGeoKeyframe> NewCopy();

  void Reset();

  // Records the item's channels at t into this keyframe, creating the channels first when the item
  // has none. Callers pass the item to drive.
  void Init(qvKeyframe eKind, double t, boost::shared_ptr<QvItem> spItem);

  // Appends the pole (no duplicate check) and links it to this keyframe.
  void Add_spGeoPole(boost::shared_ptr<QvGeoPole> spPole);
  // Removes every entry of the pole and unlinks it when it was linked here; true when it was held.
  bool Delete_spGeoPole(boost::shared_ptr<QvGeoPole> spPole);
  unsigned Get_nGeoPoles();
  QvItemVector* Get_pvspGeoPoles();
  boost::shared_ptr<QvGeoPole> Get_spGeoPole(unsigned zi);
  // Empties the list; the poles stay in their channels.
  void Clear_spGeoPoles();
  // Gives every pole the keyframe's time.
  void ApplyToGeoPoles();

  // After loading: claims the poles of the driven item's channels whose keyframe reference
  // resolves, in the scene, to this keyframe. The scene class resolves id paths
  // (Get_spEncodedId); it is named here only where the caller knows it.
  template <class TGeometry>
  void Resolve_ForIO(boost::shared_ptr<TGeometry> spScene) {
    if (!spScene) return;
    Resolve_ForIO_By([&spScene](const std::wstring& wszPath) -> boost::shared_ptr<QvItem> {
      return spScene->Get_spEncodedId(wszPath.c_str());
    });
  }
  void Resolve_ForIO_By(const boost::function<boost::shared_ptr<QvItem>(const std::wstring&)>& fnResolve);

  // This keyframe, made as a copy of the source, drives the copy of the source's driven item,
  // whose channels are copies of that item's in their order: it holds the copy's poles at the
  // places the source's poles hold in the source item's channels, in place of the copies of them
  // it was made with, which belong to no channel.
  void Relink_Copy(QvGeoKeyframe& source, const boost::shared_ptr<QvItem>& spCopyDriven);

  // Moves the playback needle to the keyframe's time unless it is there already.
  void OnSelected();

  qvKeyframe Get_eKeyframeType() const { return m_eKeyframeType; }
  double Get_fTime() const { return m_fTime; }
  // The inspector's time edit: clamped to 0..1; a change marks the keyframe and moves the poles
  // that were at its old time.
  void Set_fTime(double fTime);
  boost::shared_ptr<QvItem> Get_spItemToDrive() { return m_wpItemToDrive.lock(); }
  void Set_spItemToDrive(boost::shared_ptr<QvItem> spItem) { m_wpItemToDrive = spItem; }

  qvKeyframe m_eKeyframeType;
  double m_fTime;
  // The driven item belongs to the scene, as the keyframe does; the keyframe only points at it.
  boost::weak_ptr<QvItem> m_wpItemToDrive;
  bool m_bNodeOpen;
  QvItemVector m_vspGeoPoles;
  int m_eMovieResolution;
  double m_fGridSize;
  // The driven item's id path as read from a file.
  std::wstring m_wszItemRef_IO;
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBox m_bbox[QV_ITEMBBOX_COUNT];

private:
  void CopyValues(const QvGeoKeyframe& source);
  QvAnimationThread m_thread;
};

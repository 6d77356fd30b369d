// QvGeometry: a 3D frame, the item of a Geometry media entry and the node of its scene tree. This
// first form keeps the fourteen geometry lists, its kind, its instrument and model index, finds
// items of its tree by id, makes its default camera and keeps its keyframes by kind and time;
// drawing, lights and materials arrive with the scene.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"

class QvCamera;
class QvGeoKeyframe;
class QvMaterial;

class QvGeometry : public QvItem {
public:
  // Set while a geometry is drawn into an off-screen texture, whose rows come out flipped: texture
  // quads then reverse their winding. Drawing thread only.
  static bool m_bRendering;

  // A new geometry: an imported one has no name, kind Top, instrument 0 and two zero counts.
  QvGeometry(const wchar_t* wszName, qvGeometry eGeometry, qvInstrument eInstrument, unsigned ziInstrModel,
             unsigned nCount);
  // Children are copied list by list.
  QvGeometry(const QvGeometry& source);
  QvGeometry& operator=(const QvGeometry& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  bool Get_bTopGeometry() override { return m_eGeometry == QV_GEOMETRY_TOP; }
  bool Get_bInstrument() override { return m_eGeometry == QV_GEOMETRY_CHILD_INSTRUMENT; }
  void Set_bInstrument(bool bInstrument) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  unsigned Get_nRoots() override { return QV_GEOROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  // Links every child to the geometry and renumbers the lists.
  void UpdateChildrenIds() override;

  // Files the item in the list of its kind and links it.
  void Add(boost::shared_ptr<QvItem> spItem);
  // Before a file is read into the scene: the lists a file describes (transforms, texture shapes,
  // child scenes, cameras, grids, materials, ortho views) are emptied.
  void Clear_ForIO();
  // A read item joins the list of its kind; false, nothing added, for the scene itself or none.
  virtual bool Add_ForIO(boost::shared_ptr<QvItem> spItem);

  qvGeometry Get_eGeometry() const { return m_eGeometry; }
  qvInstrument Get_eInstrument() const { return m_eInstrument; }
  void Set_eInstrument(qvInstrument eInstrument) { m_eInstrument = eInstrument; }
  unsigned Get_ziInstrModel() const { return m_ziInstrModel; }
  void Set_ziInstrModel(unsigned zi) { m_ziInstrModel = zi; }

  // The material at the index of the material list, or empty.
  boost::shared_ptr<QvMaterial> Get_spMaterial(unsigned zi);
  // The first child geometry that is an instrument, or empty.
  boost::shared_ptr<QvGeometry> Get_spChildInstrument();
  // The item of the scene tree (child geometries included) that the id names, or empty. With a
  // path, the geometry's own levels ("<root name>=<index>") are appended on success only.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // The item of the scene tree that an encoded id names, as Get_spIdOwner writes its path: levels
  // "<root name>=<index>", a "geometry" level descending into that child scene. Empty for none.
  boost::shared_ptr<QvItem> Get_spEncodedId(const wchar_t* wszEncodedId);

  // The scene's camera, the first of the camera list; a scene without one gets a default camera
  // (created, registered and added). Empty when the list's first entry is not a camera.
  boost::shared_ptr<QvCamera> Get_spCamera();

  // Keyframes. The item a keyframe kind drives: the camera for Camera; the library's targets (the
  // target scene's instrument, the target track's media, the target cell) through the item host
  // for Transform, Color, Volume and Cell; nothing for Light (no lights yet) and Music.
  boost::shared_ptr<QvItem> Get_spItemToDrive_ByKeyframe(qvKeyframe eKind);
  // Rebuilds the time-ordered map of each kind from the keyframe list; of two keyframes of one
  // kind at one time the later in the list holds the slot.
  void Sync_mapKeyframes();
  // The keyframe n steps after the earliest of a kind, or empty.
  boost::shared_ptr<QvGeoKeyframe> Get_spGeoKeyframe_ByZindex(qvKeyframe eKind, unsigned n);
  // The number of kinds that hold a keyframe, those kinds appended in increasing order when a list
  // is given. The maps are rebuilt first, so the count follows the keyframe list as it is now.
  unsigned Get_nNonEmpty_Keyframe_Types(std::vector<qvKeyframe>* pveKinds);
  // Records the driven item's current values at t as the first keyframe of the kind (made and
  // added when there is none). False, and nothing made, for a scene that is not a top scene or a
  // kind that drives nothing here.
  bool AddDefaultKeyframe(qvKeyframe eKind, double t);

  std::array<QvItemVector, QV_GEOROOT_COUNT> m_avspRoots;
  static constexpr int m_nKeyframeKinds = QV_KEYFRAME_MUSIC + 1;
  std::array<std::map<double, boost::shared_ptr<QvGeoKeyframe>>, m_nKeyframeKinds> m_amapKeyframes;

private:
  std::wstring m_wszName;
  qvGeometry m_eGeometry;
  qvInstrument m_eInstrument;
  unsigned m_ziInstrModel;
  unsigned m_nCount;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

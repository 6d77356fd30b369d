// QvGeometry: a 3D frame, the item of a Geometry media entry and the node of its scene tree. This
// first form keeps the fourteen geometry lists, its kind, its instrument and model index, finds
// items of its tree by id, makes its default camera and keeps its keyframes by kind and time;
// drawing, lights and materials arrive with the scene.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"

class QvCamera;
class QvGeoKeyframe;
class QvMaterial;

// The look of a generated stringed instrument, which its slide keeps too: colour scheme, body
// finish, hardware, colour, matching headstock and neck, pickguard, user texture and hand model.
struct QvStringedLook {
  qvStringedScheme eScheme = QV_STRINGEDSCHEME_WHITE_ON_MAPLE;
  qvStringedFinish eFinish = QV_STRINGEDFINISH_SOLID;
  qvStringedHardware eHardware = QV_STRINGEDHARDWARE_CHROME;
  QvColorRgba kColor = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  bool bMatchHeadstock = false;
  bool bMatchNeck = false;
  bool bPickguard = true;
  qvSlideUserTex eUserTex = static_cast<qvSlideUserTex>(0);
  qvErgoGender eGender = QV_ERGOGENDER_MALE;
  std::array<float, 3> afHandSize = {0.0f, 0.0f, 0.0f};
};

class QvGeometry : public QvItem {
public:
  // While false, generating an instrument leaves the scene's camera where it is (main thread).
  static bool m_bCameraReset_InGenInstrument;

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

  // ---- The instrument's look (an instrument geometry's); each change marks the geometry ----
  int Get_eDexterity() const { return m_eDexterity; }
  void Set_eDexterity(int eDexterity) { StoreLook(m_eDexterity, eDexterity); }
  qvStringedScheme Get_eStringedScheme() const { return m_look.eScheme; }
  void Set_eStringedScheme(qvStringedScheme e) { StoreLook(m_look.eScheme, e); }
  qvStringedFinish Get_eStringedFinish() const { return m_look.eFinish; }
  void Set_eStringedFinish(qvStringedFinish e) { StoreLook(m_look.eFinish, e); }
  qvStringedHardware Get_eStringedHardware() const { return m_look.eHardware; }
  void Set_eStringedHardware(qvStringedHardware e) { StoreLook(m_look.eHardware, e); }
  bool Get_bMatchHeadstock() const { return m_look.bMatchHeadstock; }
  void Set_bMatchHeadstock(bool b) { StoreLook(m_look.bMatchHeadstock, b); }
  bool Get_bMatchNeck() const { return m_look.bMatchNeck; }
  void Set_bMatchNeck(bool b) { StoreLook(m_look.bMatchNeck, b); }
  bool Get_bPickguard() const { return m_look.bPickguard; }
  void Set_bPickguard(bool b) { StoreLook(m_look.bPickguard, b); }
  qvErgoGender Get_eErgoGender() const { return m_look.eGender; }
  void Set_eErgoGender(qvErgoGender e) { StoreLook(m_look.eGender, e); }
  float Get_fHandSize(qvAxis eAxis) const { return eAxis >= 0 && eAxis < 3 ? m_look.afHandSize[eAxis] : 0.0f; }
  void Set_fHandSize(qvAxis eAxis, float f) {
    if (eAxis >= 0 && eAxis < 3) StoreLook(m_look.afHandSize[eAxis], f);
  }
  // One colour for every path part; a colour differing only in alpha is no change.
  const QvColorRgba& Get_kColor(qvPathPart) override { return m_look.kColor; }
  void Set_kColor(qvPathPart ePart, QvColorRgba& kColor) override;
  qvSlideUserTex Get_eSlideUserTex() override { return m_look.eUserTex; }
  void Set_eSlideUserTex(qvSlideUserTex e) override { StoreLook(m_look.eUserTex, e); }
  const QvStringedLook& Get_StringedLook() const { return m_look; }
  // Takes another instrument's look, marking this geometry for each value that changes; the
  // materials follow a changed scheme, finish, hardware, colour or match flag.
  void CopyStringedLook(const QvGeometry& source);
  // Rebuilds the instrument's materials from its look. The generator makes no materials yet, so
  // there is nothing to rebuild; the call stands where the look changes.
  virtual void ColorScheme_To_Materials() {}
  // Frees and builds the GL vertex buffers of the instrument's meshes (none before the generator
  // makes meshes).
  virtual void Clear_spGLVBO() {}
  virtual void Init_spGLVBO() {}
  // Makes the instrument the scene's child instrument: it joins the child scenes when it is not
  // one of them.
  virtual void Set_spChildInstrument(const boost::shared_ptr<QvGeometry>& spInstrument);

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
  template <class T>
  void StoreLook(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Set_bModified(true);
  }

  QvStringedLook m_look;
  int m_eDexterity = 0;
  std::wstring m_wszName;
  qvGeometry m_eGeometry;
  qvInstrument m_eInstrument;
  unsigned m_ziInstrModel;
  unsigned m_nCount;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

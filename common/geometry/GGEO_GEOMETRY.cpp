// QvGeometry, first form: the scene lists, identity and lookups by id.
#include "geometry/GGEO_GEOMETRY.h"

#include <algorithm>

#include "geometry/GSITEM_ROOTS.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM_HOST.h"

#include <boost/make_shared.hpp>

bool QvGeometry::m_bRendering = false;

QvGeometry::QvGeometry(const wchar_t* wszName, qvGeometry eGeometry, qvInstrument eInstrument, unsigned ziInstrModel,
                       unsigned nCount)
    : QvItem(QV_ITEMTYPE_GEOMETRY),
      m_wszName(wszName ? wszName : L""),
      m_eGeometry(eGeometry),
      m_eInstrument(eInstrument),
      m_ziInstrModel(ziInstrModel),
      m_nCount(nCount) {}

QvGeometry::QvGeometry(const QvGeometry& source)
    : QvItem(source),
      m_wszName(source.m_wszName),
      m_eGeometry(source.m_eGeometry),
      m_eInstrument(source.m_eInstrument),
      m_ziInstrModel(source.m_ziInstrModel),
      m_nCount(source.m_nCount) {
  m_look = source.m_look;
  m_eDexterity = source.m_eDexterity;
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r)
    for (const boost::shared_ptr<QvItem>& spChild : source.m_avspRoots[r])
      if (spChild) m_avspRoots[r].push_back(spChild->Get_spNewCopy());
  Sync_mapKeyframes();
}

QvGeometry& QvGeometry::operator=(const QvGeometry& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_wszName = source.m_wszName;
  m_eGeometry = source.m_eGeometry;
  m_eInstrument = source.m_eInstrument;
  m_ziInstrModel = source.m_ziInstrModel;
  m_nCount = source.m_nCount;
  m_look = source.m_look;
  m_eDexterity = source.m_eDexterity;
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    m_avspRoots[r].clear();
    for (const boost::shared_ptr<QvItem>& spChild : source.m_avspRoots[r])
      if (spChild) m_avspRoots[r].push_back(spChild->Get_spNewCopy());
  }
  Sync_mapKeyframes();
  return *this;
}

boost::shared_ptr<QvItem> QvGeometry::Get_spNewCopy() {
  boost::shared_ptr<QvGeometry> spCopy(new QvGeometry(*this));
  spCopy->UpdateChildrenIds();
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvGeometry::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvGeometry>(spItem);
  UpdateChildrenIds();
  return true;
}

void QvGeometry::Set_bInstrument(bool bInstrument) {
  if (bInstrument)
    m_eGeometry = QV_GEOMETRY_CHILD_INSTRUMENT;
  else if (m_eGeometry == QV_GEOMETRY_CHILD_INSTRUMENT)
    m_eGeometry = QV_GEOMETRY_CHILD_GENERIC;
}

unsigned QvGeometry::Get_nItems(unsigned ziRoot) { return QvItemRoots::Get_nItems(m_avspRoots, ziRoot); }

boost::shared_ptr<QvItem> QvGeometry::Get_spItem(unsigned ziRoot, unsigned zi) {
  return QvItemRoots::Get_spItem(m_avspRoots, ziRoot, zi);
}

QvItemVector* QvGeometry::Get_pvspItems(unsigned ziRoot) { return QvItemRoots::Get_pvspItems(m_avspRoots, ziRoot); }

bool QvGeometry::Get_bEmptyItems(unsigned ziRoot) { return Get_nItems(ziRoot) == 0; }

void QvGeometry::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    QvItemVector& vspList = m_avspRoots[r];
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      spChild->Set_pvpParentContainer(&vspList);
      spChild->Set_spParentItem(spSelf);
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->UpdateChildrenIds();
    }
  }
}

void QvGeometry::Add(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return;
  m_avspRoots[QvRootUtils::Get_eGeoRoot(spItem->Get_eItemType())].push_back(spItem);
  if (const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem)) {
    const int eKind = spKeyframe->Get_eKeyframeType();
    if (eKind >= 0 && eKind < m_nKeyframeKinds) m_amapKeyframes[eKind][spKeyframe->Get_fTime()] = spKeyframe;
  }
  UpdateChildrenIds();
}

void QvGeometry::Clear_ForIO() {
  for (const qvGeoRoot eRoot : {QV_GEOROOT_TRANSFORM, QV_GEOROOT_TEXSHAPE, QV_GEOROOT_GEOMETRY, QV_GEOROOT_CAMERA,
                                QV_GEOROOT_GRID, QV_GEOROOT_MATERIAL, QV_GEOROOT_ORTHO})
    m_avspRoots[eRoot].clear();
}

bool QvGeometry::Add_ForIO(boost::shared_ptr<QvItem> spItem) {
  if (!spItem || spItem.get() == this) return false;
  Add(spItem);
  return true;
}

boost::shared_ptr<QvMaterial> QvGeometry::Get_spMaterial(unsigned zi) {
  const QvItemVector& vspMaterials = m_avspRoots[QV_GEOROOT_MATERIAL];
  return zi < vspMaterials.size() ? boost::dynamic_pointer_cast<QvMaterial>(vspMaterials[zi]) : nullptr;
}

bool QvGeometry::m_bCameraReset_InGenInstrument = true;

void QvGeometry::Set_kColor(qvPathPart, QvColorRgba& kColor) {
  QvColorRgba& k = m_look.kColor;
  if (k.m_fR == kColor.m_fR && k.m_fG == kColor.m_fG && k.m_fB == kColor.m_fB) return;
  k = kColor;
  Set_bModified(true);
}

void QvGeometry::CopyStringedLook(const QvGeometry& source) {
  const QvStringedLook& look = source.m_look;
  const QvStringedLook before = m_look;
  Set_eStringedScheme(look.eScheme);
  Set_eStringedFinish(look.eFinish);
  Set_eStringedHardware(look.eHardware);
  QvColorRgba kColor = look.kColor;
  // The instrument has one colour, whatever the path part.
  Set_kColor(static_cast<qvPathPart>(0), kColor);
  Set_bMatchHeadstock(look.bMatchHeadstock);
  Set_bMatchNeck(look.bMatchNeck);
  Set_bPickguard(look.bPickguard);
  const bool bMaterials = before.eScheme != m_look.eScheme || before.eFinish != m_look.eFinish ||
                          before.eHardware != m_look.eHardware || before.kColor.m_fR != m_look.kColor.m_fR ||
                          before.kColor.m_fG != m_look.kColor.m_fG || before.kColor.m_fB != m_look.kColor.m_fB ||
                          before.bMatchHeadstock != m_look.bMatchHeadstock || before.bMatchNeck != m_look.bMatchNeck ||
                          before.bPickguard != m_look.bPickguard;
  Set_eSlideUserTex(look.eUserTex);
  Set_eErgoGender(look.eGender);
  for (int a = 0; a < 3; ++a) Set_fHandSize(static_cast<qvAxis>(a), look.afHandSize[a]);
  if (bMaterials) ColorScheme_To_Materials();
}

void QvGeometry::Set_spChildInstrument(const boost::shared_ptr<QvGeometry>& spInstrument) {
  if (!spInstrument) return;
  QvItemVector& vspChildren = m_avspRoots[QV_GEOROOT_GEOMETRY];
  if (std::find(vspChildren.begin(), vspChildren.end(), spInstrument) == vspChildren.end()) vspChildren.push_back(spInstrument);
  spInstrument->Set_spParentItem(weak_from_this().lock());
}

boost::shared_ptr<QvGeometry> QvGeometry::Get_spChildInstrument() {
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (spChild && spChild->Get_bInstrument()) return boost::dynamic_pointer_cast<QvGeometry>(spChild);
  return {};
}

boost::shared_ptr<QvItem> QvGeometry::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    const QvItemVector& vspList = m_avspRoots[r];
    for (std::size_t zi = 0; zi < vspList.size(); ++zi) {
      const boost::shared_ptr<QvItem>& spChild = vspList[zi];
      if (!spChild) continue;
      const std::wstring wszLevel = (pwszPath && !pwszPath->empty() ? L"," : L"") +
                                    QvRootUtils::Get_wszGeoRoot(static_cast<qvGeoRoot>(r)) + L"=" +
                                    std::to_wstring(zi);
      if (spChild->m_id == id) {
        if (pwszPath) *pwszPath += wszLevel;
        return spChild;
      }
      if (r != QV_GEOROOT_GEOMETRY) continue;
      const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spChild);
      if (!spGeometry) continue;
      std::wstring wszPath = pwszPath ? *pwszPath + wszLevel : std::wstring();
      if (const boost::shared_ptr<QvItem> spFound = spGeometry->Get_spIdOwner(id, pwszPath ? &wszPath : nullptr)) {
        if (pwszPath) *pwszPath = wszPath;
        return spFound;
      }
    }
  }
  return {};
}

boost::shared_ptr<QvItem> QvGeometry::Get_spEncodedId(const wchar_t* wszEncodedId) {
  std::vector<std::pair<std::wstring, unsigned>> vLevels;
  if (!wszEncodedId || !QvRootUtils::Parse_EncodedId(wszEncodedId, &vLevels)) return {};
  QvGeometry* pScene = this;
  boost::shared_ptr<QvItem> spFound;
  for (const auto& [wszKey, zi] : vLevels) {
    qvGeoRoot eRoot;
    if (!pScene || !QvRootUtils::Get_eGeoRoot(wszKey, &eRoot)) return {};
    const QvItemVector& vspList = pScene->m_avspRoots[eRoot];
    if (zi >= vspList.size() || !vspList[zi]) return {};
    spFound = vspList[zi];
    pScene = dynamic_cast<QvGeometry*>(spFound.get());
  }
  return spFound;
}

// ---- Camera -------------------------------------------------------------------------------------

// A new scene looks at the origin from a corner, with a narrow lens and fixed clipping planes.
boost::shared_ptr<QvCamera> QvGeometry::Get_spCamera() {
  QvItemVector& vspCameras = m_avspRoots[QV_GEOROOT_CAMERA];
  if (!vspCameras.empty()) return boost::dynamic_pointer_cast<QvCamera>(vspCameras.front());
  const boost::shared_ptr<QvCamera> spCamera = boost::make_shared<QvCamera>();
  ColorMap_Register(spCamera);
  spCamera->m_bAutoAdjustZ = false;
  spCamera->m_SafeFrame.m_bEnabled = false;
  spCamera->Set_vPose(QvVector4f(200.0, 200.0, 200.0), spCamera->Get_vTarget(), spCamera->Get_vUp());
  spCamera->Set_fFov(20.0);
  spCamera->Set_fZn(static_cast<double>(0.1f));
  spCamera->Set_fZf(600.0);
  Add(spCamera);
  return spCamera;
}

// ---- Keyframes ----------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvGeometry::Get_spItemToDrive_ByKeyframe(qvKeyframe eKind) {
  switch (eKind) {
    case QV_KEYFRAME_CAMERA:
      return Get_spCamera();
    case QV_KEYFRAME_TRANSFORM:
    case QV_KEYFRAME_VOLUME:
    case QV_KEYFRAME_COLOR:
    case QV_KEYFRAME_CELL:
      return QvItemHost::Get_spItemHost()->Get_spKeyframeItemToDrive(eKind);
    default:
      return {};
  }
}

void QvGeometry::Sync_mapKeyframes() {
  for (auto& map : m_amapKeyframes) map.clear();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_KEYFRAME]) {
    const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem);
    if (!spKeyframe) continue;
    const int eKind = spKeyframe->Get_eKeyframeType();
    if (eKind >= 0 && eKind < m_nKeyframeKinds) m_amapKeyframes[eKind][spKeyframe->Get_fTime()] = spKeyframe;
  }
}

boost::shared_ptr<QvGeoKeyframe> QvGeometry::Get_spGeoKeyframe_ByZindex(qvKeyframe eKind, unsigned n) {
  if (eKind < 0 || eKind >= m_nKeyframeKinds) return {};
  const auto& map = m_amapKeyframes[eKind];
  if (n >= map.size()) return {};
  auto it = map.begin();
  std::advance(it, n);
  return it->second;
}

unsigned QvGeometry::Get_nNonEmpty_Keyframe_Types(std::vector<qvKeyframe>* pveKinds) {
  Sync_mapKeyframes();
  unsigned n = 0;
  for (int e = 0; e < m_nKeyframeKinds; ++e) {
    if (m_amapKeyframes[e].empty()) continue;
    ++n;
    if (pveKinds) pveKinds->push_back(static_cast<qvKeyframe>(e));
  }
  return n;
}

bool QvGeometry::AddDefaultKeyframe(qvKeyframe eKind, double t) {
  if (!Get_bTopGeometry()) return false;
  const boost::shared_ptr<QvItem> spItem = Get_spItemToDrive_ByKeyframe(eKind);
  if (!spItem) return false;
  Sync_mapKeyframes();
  if (const boost::shared_ptr<QvGeoKeyframe> spFirst = Get_spGeoKeyframe_ByZindex(eKind, 0)) {
    spFirst->Init(eKind, t, spItem);
    return true;
  }
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  ColorMap_Register(spKeyframe);
  spKeyframe->Init(eKind, t, spItem);
  Add(spKeyframe);
  return true;
}

// QvGeometry's children: how items join and leave the fourteen lists, the renumbering that links
// them, one light per kind, the texture shape, lights and default material made on demand, the
// typed getters, and the hooks that finish a scene after a file was read into it.
//
// Sections:
// ---- Adding and removing ----
// ---- Renumbering and linking ----
// ---- Children made on demand ----
// ---- Typed getters ----
// ---- After a load ----
// ---- Top scene default content ----
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>

// ---- Adding and removing ------------------------------------------------------------------------

bool QvGeometry::Add(boost::shared_ptr<QvItem> spItem, bool bUpdate) {
  // The item type picks the list. In release builds, where the assert is gone, the next test still
  // turns down a null item. It also turns down the scene itself, which as its own child would make
  // every walk down the tree endless. An item already in the list is not looked for, so it would
  // be appended again.
  assert(spItem);
  if (!spItem || spItem.get() == this) return false;
  m_avspRoots[QvRootUtils::Get_eGeoRoot(spItem->Get_eItemType())].push_back(spItem);
  if (spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY)
    if (const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spItem)) {
      // A reader joining scenes in bulk (no update) numbers and bounds the whole tree once at the
      // end: the child's texture shape is made and linked to its items without the child's own
      // renumbering and bounding, which that last pass does again, one pair per child of a file.
      boost::shared_ptr<QvTexShape> spShape;
      // Get_spTexShape makes a missing shape through a full Add on the child, with renumbering and
      // bounds. That is wanted here only with bUpdate; a child that already has a shape pays
      // nothing either way.
      if (bUpdate || !spChild->m_avspRoots[QV_GEOROOT_TEXSHAPE].empty()) {
        spShape = spChild->Get_spTexShape();
      } else {
        spShape = Make<QvTexShape>();
        spChild->Add(spShape, false);
        spChild->UpdateChildrenMaterials();
      }
      if (spShape) {
        // The list is read directly because Get_spMaterial would generate default materials for an
        // empty one, and gives nothing in a scene that is not the top. With no material yet, the
        // child's shape is linked to null.
        const QvItemVector& vspMaterials = m_avspRoots[QV_GEOROOT_MATERIAL];
        const boost::shared_ptr<QvMaterial> spFirst =
            vspMaterials.empty() ? nullptr : boost::dynamic_pointer_cast<QvMaterial>(vspMaterials.front());
        spShape->Set_spMaterial(spFirst);
      }
      if (spChild->Get_bInstrument()) Set_spChildInstrument(spChild);
    }
  if (const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem)) {
    // Keyframes are also indexed by kind and time. A second one of the same kind at the same time,
    // say 0.0, takes over the index entry while both stay in the list. The range test guards the
    // array: a keyframe of another kind is only in the list.
    const int eKind = spKeyframe->Get_eKeyframeType();
    if (eKind >= 0 && eKind < m_nKeyframeKinds) m_amapKeyframes[eKind][spKeyframe->Get_fTime()] = spKeyframe;
  }
  // A caller that passes false owes these three steps once its last item is in. The materials step
  // may itself make this scene's texture shape, which runs a nested Add, so the bounds come last,
  // when the lists are settled.
  if (bUpdate) {
    UpdateChildrenIds();
    UpdateChildrenMaterials();
    UpdateBBox();
  }
  return true;
}

// Appends and nothing more: a child scene gets no texture shape and is not noted as the
// instrument, a keyframe does not enter the index by time, and ids, links and bounds stay as they
// were.
bool QvGeometry::Add_ForIO(boost::shared_ptr<QvItem> spItem) {
  assert(spItem);
  if (!spItem || spItem.get() == this) return false;
  m_avspRoots[QvRootUtils::Get_eGeoRoot(spItem->Get_eItemType())].push_back(spItem);
  return true;
}

// A light that leaves the list leaves its slot too: the slots refill the list at every renumbering.
bool QvGeometry::Remove(boost::shared_ptr<QvItem> spItem, bool bUpdateBBox) {
  if (!spItem) return false;
  QvItemVector& vspList = m_avspRoots[QvRootUtils::Get_eGeoRoot(spItem->Get_eItemType())];
  // Only the first match is erased. The item is held by value, so it outlives its place in the
  // list and can still be compared with the light slots below.
  const QvItemVector::iterator it = std::find(vspList.begin(), vspList.end(), spItem);
  if (it == vspList.end()) return false;
  vspList.erase(it);
  for (boost::shared_ptr<QvLight>& spSlot : m_spLight_ByType)
    if (spSlot == spItem) spSlot.reset();
  if (bUpdateBBox) UpdateBBox();
  return true;
}

void QvGeometry::RemoveAll() {
  for (QvItemVector& vspList : m_avspRoots) QvItem::DeleteAll(&vspList, false);
}

void QvGeometry::Clear_ForIO() {
  // Seven lists are emptied, without touching the items themselves. The lists not named here, such
  // as lights, polygon meshes and keyframes, keep what they hold.
  for (const qvGeoRoot eRoot : {QV_GEOROOT_CAMERA, QV_GEOROOT_GEOMETRY, QV_GEOROOT_TRANSFORM, QV_GEOROOT_TEXSHAPE,
                                QV_GEOROOT_MATERIAL, QV_GEOROOT_ORTHO, QV_GEOROOT_GRID})
    m_avspRoots[eRoot].clear();
}

// ---- Renumbering and linking --------------------------------------------------------------------

void QvGeometry::UpdateChildrenIds() {
  // Null while no shared pointer owns the scene, as during construction; the children then get a
  // null parent.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    QvItemVector& vspList = m_avspRoots[r];
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      // The child keeps the address of this member list, and Get_ziMaterialIndex searches through
      // it. An item that moves to another scene needs this pass there, or it would go on pointing
      // at the old list.
      spChild->Set_pvpParentContainer(&vspList);
      spChild->Set_spParentItem(spSelf);
      spChild->GeoChannels_UpdateChildrenIds();
      spChild->UpdateChildrenIds();
    }
    // This waits for the end of the loop because it clears and refills the very list the loop
    // walks.
    if (r == QV_GEOROOT_LIGHT) Synch_spLight_ByType();
  }
}

// Leaves at most one light per kind, in the order of the kinds. The list is first read into the
// slots, where a later light replaces an earlier one, then rebuilt from them. For example, point
// A, ambient, point B becomes ambient, point B.
void QvGeometry::Synch_spLight_ByType() {
  QvItemVector& vspLights = m_avspRoots[QV_GEOROOT_LIGHT];
  for (const boost::shared_ptr<QvItem>& spItem : vspLights)
    if (const boost::shared_ptr<QvLight> spLight = boost::dynamic_pointer_cast<QvLight>(spItem)) {
      const int eKind = spLight->Get_eLight();
      if (eKind >= 0 && eKind < static_cast<int>(m_spLight_ByType.size())) m_spLight_ByType[eKind] = spLight;
    }
  // Whatever found no slot is dropped here: null entries, items that are not lights, and lights
  // whose kind is out of range.
  vspLights.clear();
  for (const boost::shared_ptr<QvLight>& spLight : m_spLight_ByType)
    if (spLight) {
      vspLights.push_back(spLight);
      // A light that only its slot was holding was not in the list when UpdateChildrenIds walked
      // it, so its container is set here.
      spLight->Set_pvpParentContainer(&vspLights);
    }
}

// Gives the scene's first texture shape to both bounding boxes and to the children in the lists of
// shaded types. Fetching the shape may create it, and that Add calls back into this method; the
// recursion stops there because the shape is in its list before the update starts.
void QvGeometry::UpdateChildrenMaterials() {
  const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape();
  m_bbox[QV_ITEMBBOX_MODEL].m_spTexShape = spShape;
  m_bbox[QV_ITEMBBOX_OVERALL].m_spTexShape = spShape;
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    if (!QvRootUtils::Get_bShadedType(static_cast<qvGeoRoot>(r))) continue;
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[r])
      if (spChild) spChild->Set_spTexShape(spShape);
  }
}

// UpdateChildrenMaterials covers one scene's own lists; this goes on through the child scenes at
// every depth.
void QvGeometry::UpdateAllChildrenMaterials() {
  UpdateChildrenMaterials();
  const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape();
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild)) {
      spScene->Set_spTexShape(spShape);
      spScene->UpdateAllChildrenMaterials();
    }
}

void QvGeometry::Update_mContext() {
  QvItem::Update_mContext();
  // The transform is generated between push and pop, ahead of the children, so they are updated
  // under it and it does not leak into the scene's siblings. A return added in between would leave
  // the stack unbalanced.
  m_pipelineQV.PushT1();
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) spTransform->GenLocalTransform(false);
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList)
      if (spChild) spChild->Update_mContext();
  m_pipelineQV.PopT1();
}

void QvGeometry::SetSitemVisible(qvItemType eType, bool bVisible) {
  // The whole list that eType maps to is switched, whatever the exact type of its items. Items
  // already in the wanted state are skipped, so they are not marked as modified.
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QvRootUtils::Get_eGeoRoot(eType)])
    if (spItem && spItem->m_bVisible != bVisible) {
      spItem->m_bVisible = bVisible;
      spItem->Set_bModified(true);
    }
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      spScene->SetSitemVisible(eType, bVisible);
}

unsigned QvGeometry::Get_nItemsInType(qvItemType eType) {
  return static_cast<unsigned>(m_avspRoots[QvRootUtils::Get_eGeoRoot(eType)].size());
}

unsigned QvGeometry::Get_ziMaterialIndex(const boost::shared_ptr<QvItem>& spMaterial) {
  if (!spMaterial) return 0;
  int zi = 0;
  // The search uses the container recorded by UpdateChildrenIds, not this scene's list, so a child
  // scene can ask about a material of the top scene. Zero is ambiguous: it means the first
  // material, a null one or one that was not found.
  return QvItem::Get_ziIndexInContainer(spMaterial, spMaterial->Get_pvpParentContainer(), &zi) && zi > 0
             ? static_cast<unsigned>(zi)
             : 0u;
}

// ---- Children made on demand --------------------------------------------------------------------

boost::shared_ptr<QvTexShape> QvGeometry::Get_spTexShape() {
  QvItemVector& vspShapes = m_avspRoots[QV_GEOROOT_TEXSHAPE];
  // An existing front item is the answer even if the cast fails, so the result can be null; only
  // an empty list leads to a new shape.
  if (!vspShapes.empty()) return boost::dynamic_pointer_cast<QvTexShape>(vspShapes.front());
  const boost::shared_ptr<QvTexShape> spShape = Make<QvTexShape>();
  Add(spShape, true);
  return spShape;
}

boost::shared_ptr<QvLight> QvGeometry::Get_spLight_ByType(qvLight eKind) {
  // The kind indexes the slot array below, so anything outside ambient to spot gets an empty
  // pointer.
  if (eKind < QV_LIGHT_AMBIENT || eKind > QV_LIGHT_SPOT) return {};
  if (m_spLight_ByType[eKind]) return m_spLight_ByType[eKind];
  const boost::shared_ptr<QvLight> spLight = Make<QvLight>(QvGeoUtils::Get_wszLight(eKind).c_str());
  m_spLight_ByType[eKind] = spLight;
  // The kind must be set before Add, whose renumbering files the light in the slot that Get_eLight
  // names; with another kind it would land in the wrong slot.
  spLight->Set_eLight(eKind);
  spLight->Set_vPos(QvVector4f(0.0, 200.0, 200.0, 1.0));
  const double fGrey = static_cast<double>(eKind == QV_LIGHT_AMBIENT ? 0.2f : 0.8f);
  double c[4] = {fGrey, fGrey, fGrey, 1.0};
  spLight->Set_cColor(QV_PATHPART_FILL, c);
  if (eKind == QV_LIGHT_POINT) spLight->Set_bAutoPosition(true);
  Add(spLight, true);
  Synch_spLight_ByType();
  return m_spLight_ByType[eKind];
}

boost::shared_ptr<QvMaterial> QvGeometry::Get_spMaterial() {
  // Materials are made and looked up in the top scene only; a child scene gets an empty pointer
  // here.
  if (!Get_bTopGeometry()) return {};
  const QvItemVector& vspMaterials = m_avspRoots[QV_GEOROOT_MATERIAL];
  if (!vspMaterials.empty()) return boost::dynamic_pointer_cast<QvMaterial>(vspMaterials.front());
  return GenDefaultMaterials();
}

// ---- Typed getters ------------------------------------------------------------------------------

namespace {

// Null for an index past the end, such as 2 in a list of two, and for an item of another type. The
// getters built on it create nothing, unlike Get_spTexShape without an index.
template <class T>
boost::shared_ptr<T> Get_spAt(const QvItemVector& vspList, unsigned zi) {
  return zi < vspList.size() ? boost::dynamic_pointer_cast<T>(vspList[zi]) : nullptr;
}

}  // namespace

boost::shared_ptr<QvTransform> QvGeometry::Get_spTransform(unsigned zi) {
  return Get_spAt<QvTransform>(m_avspRoots[QV_GEOROOT_TRANSFORM], zi);
}
boost::shared_ptr<QvTexShape> QvGeometry::Get_spTexShape(unsigned zi) {
  return Get_spAt<QvTexShape>(m_avspRoots[QV_GEOROOT_TEXSHAPE], zi);
}
boost::shared_ptr<QvPolyMesh> QvGeometry::Get_spPolyMesh(unsigned zi) {
  return Get_spAt<QvPolyMesh>(m_avspRoots[QV_GEOROOT_POLYMESH], zi);
}
boost::shared_ptr<QvGeometry> QvGeometry::Get_spGeometry(unsigned zi) {
  return Get_spAt<QvGeometry>(m_avspRoots[QV_GEOROOT_GEOMETRY], zi);
}
boost::shared_ptr<QvGeoKeyframe> QvGeometry::Get_spGeoKeyframe(unsigned zi) {
  return Get_spAt<QvGeoKeyframe>(m_avspRoots[QV_GEOROOT_KEYFRAME], zi);
}

// ---- After a load -------------------------------------------------------------------------------

void QvGeometry::Resolve_ForIO(const boost::shared_ptr<QvGeometry>& spTop) {
  // The file gives a shape's material as an index into the top scene. A negative index, such as
  // -1, or a missing top scene clears the material.
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_TEXSHAPE])
    if (const boost::shared_ptr<QvTexShape> spShape = boost::dynamic_pointer_cast<QvTexShape>(spItem)) {
      const int zi = spShape->m_ziPendingMaterial;
      const boost::shared_ptr<QvMaterial> spMaterial =
          spTop && zi >= 0 ? spTop->Get_spMaterial(static_cast<unsigned>(zi)) : nullptr;
      spShape->Set_spMaterial(spMaterial);  // marks the shape when it changed
    }
  // A copy: regenerating an instrument may put a kept model in a child's place.
  const QvItemVector vspChildren = m_avspRoots[QV_GEOROOT_GEOMETRY];
  for (const boost::shared_ptr<QvItem>& spChild : vspChildren)
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      spScene->Resolve_ForIO(spTop);
  // Only the top scene settles instruments, and only among its direct children, after the
  // recursion has linked the materials below them. The copied list keeps a replaced child alive
  // until the loop is done.
  if (Get_bTopGeometry())
    for (const boost::shared_ptr<QvItem>& spChild : vspChildren)
      if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild)) {
        if (spScene->Get_bInstrument()) Resolve_Instrument(spScene);
        spScene->Set_bModified(false);
      }
  // Linking and generating mark items as modified, so the flag is cleared last: a scene just read
  // counts as unedited.
  Set_bModified(false);
}

// The kept model of the instrument stands in for the child read; without one, the instrument is
// generated into the child, keeping the camera the file stored.
void QvGeometry::Resolve_Instrument(const boost::shared_ptr<QvGeometry>& spChild) {
  qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(spChild->Get_eInstrument(), spChild->Get_ziInstrModel());
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  if (const boost::shared_ptr<QvGeometry> spKept = spModeler->Get_spGeometry_eGeoInstrument(eModel)) {
    // The kept model is swapped into the list first; the renumbering then gives it this scene as
    // parent and container, and the bounds are taken with it in place.
    QvItem::ReplaceItem(&m_avspRoots[QV_GEOROOT_GEOMETRY], spChild, spKept);
    Set_spChildInstrument(spKept);
    UpdateChildrenIds();
    UpdateBBox();
    return;
  }
  // The flag stays off during the generation and is switched on again at the end, whether that
  // succeeds or not. An early return in between would leave it off for later generations.
  m_bCameraReset_InGenInstrument = false;
  // The generator may put another scene into this pointer, while spChild goes on naming the one
  // read; comparing the two below tells whether a swap is due.
  boost::shared_ptr<QvGeometry> spInstrument = spChild;
  boost::shared_ptr<QvGeometry> spSelf = boost::dynamic_pointer_cast<QvGeometry>(weak_from_this().lock());
  if (spModeler->GenScene_INSTRUMENT(spChild->Get_eInstrument(), &eModel, spInstrument, spSelf)) {
    // The generated instrument takes the place of the one read, with the channels read: the
    // generation drives copies of them, whose poles name no keyframe, and the scene's keys, which
    // claim their poles by the names the file gave them once the lesson is read, found none.
    if (spInstrument && spInstrument != spChild) {
      QvItem::GeoChannels_Move(spChild, spInstrument);
      QvItem::Remove_spItem(spChild, &m_avspRoots[QV_GEOROOT_GEOMETRY]);
      UpdateChildrenIds();
    }
    QvItemHost::Get_spItemHost()->UpdateLayoutBBoxes_TargetCanvas();
  }
  m_bCameraReset_InGenInstrument = true;
}

// ---- Top scene default content -----------------------------------------------------------------

bool QvGeometry::InitTopContent(bool bFocus) {
  // Each item is fetched into its own variable because fetching can create it: joined in one
  // condition, the first failure would keep the later ones from being made. In a scene that is not
  // the top, Get_spMaterial gives nothing, so the result is false.
  const boost::shared_ptr<QvCamera> spCamera = Get_spCamera();
  const bool bOrtho = static_cast<bool>(Get_spOrtho());
  const bool bGrid = static_cast<bool>(Get_spGrid());
  const bool bAmbient = static_cast<bool>(Get_spLight_ByType(QV_LIGHT_AMBIENT));
  const bool bPoint = static_cast<bool>(Get_spLight_ByType(QV_LIGHT_POINT));
  const bool bMaterial = static_cast<bool>(Get_spMaterial());
  if (bFocus) {
    if (spCamera) {
      const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
      const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
      // Without a target slide there is no template to name an instrument, and the camera is
      // focused as for a guitar.
      const qvInstrument eInstrument =
          spSlide ? spHost->Get_eSlideTemplate_To_eInstrument(spHost->Get_iSlideTemplate(spSlide)) : QV_INSTRUMENT_GUITAR;
      spCamera->ApplyDefaultFocus(eInstrument, false, boost::dynamic_pointer_cast<QvGeometry>(weak_from_this().lock()));
    }
    // The key at time 0.0 comes after the focus, so the camera already has its default pose when
    // it is added.
    AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0);
  }
  return spCamera && bOrtho && bGrid && bAmbient && bPoint && bMaterial;
}

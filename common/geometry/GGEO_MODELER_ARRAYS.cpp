// Copies of existing items moved by a matrix, repeated about an axis or over a grid, and items
// gathered into a model scene.
#include "geometry/GGEO_MODELER.h"

#include "basics/QvDevice.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_HOST.h"

namespace {

// Cameras and lights can be copied here but not gathered into a model; polymeshes and images are
// the reverse, so the two type tests are not interchangeable.
bool Get_bCopyableType(qvItemType e) {
  return e == QV_ITEMTYPE_POINT || e == QV_ITEMTYPE_CURVE || e == QV_ITEMTYPE_SURFACE || e == QV_ITEMTYPE_GEOMETRY ||
         e == QV_ITEMTYPE_CAMERA || e == QV_ITEMTYPE_LIGHT;
}

bool Get_bModelType(qvItemType e) {
  return e == QV_ITEMTYPE_POINT || e == QV_ITEMTYPE_CURVE || e == QV_ITEMTYPE_SURFACE || e == QV_ITEMTYPE_POLYMESH ||
         e == QV_ITEMTYPE_GEOMETRY || e == QV_ITEMTYPE_IMAGE;
}

// Polled once per array position, before that position's copies are made. An abort makes the array
// return false, and copies from earlier positions stay in the scene.
bool Get_bArrayAborted() { return QvObject::m_Device.CheckForAbort(); }

}  // namespace

// Scenes move by pvTranslation and ignore pm, while other types need pm and ignore pvTranslation.
// The copy joins the container its source is in: the owning model if there is one, otherwise the
// top of spGeometry.
bool QvGeoModeler::MakeTransformedCopy(boost::shared_ptr<QvItem> spItem, QvMatrix4f* pm, QvVector4f* pvTranslation,
                                       boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spItem) return false;
  // An item held by the scene itself lies at its top; one whose parent is another scene lies in
  // a model of it.
  const bool bInScene = spGeometry && spItem->m_id.m_eParentType == QV_ITEMTYPE_GEOMETRY &&
                        spItem->m_id.m_ziParentIndex == spGeometry->m_id.m_ziIndex;
  boost::shared_ptr<QvGeometry> spOwner;
  // Parent index 0 counts as having no owner. Any other parent that is not spGeometry itself has
  // to be looked up through spGeometry, so such an item fails without a scene.
  if (spItem->m_id.m_ziParentIndex != 0 && !bInScene) {
    if (!spGeometry) return false;
    spOwner = spGeometry->Get_spIdOwnerParent(spItem, true);
    if (!spOwner) return false;
  }
  const qvItemType eType = spItem->Get_eItemType();
  if (!Get_bCopyableType(eType)) return false;
  const boost::shared_ptr<QvItem> spCopy = spItem->Get_spNewCopy();
  if (!spCopy) return false;
  const bool bScene = eType == QV_ITEMTYPE_GEOMETRY;
  // The array functions pass a null translation, so a scene among their sources ends the array
  // here with false.
  if (bScene ? !pvTranslation : !pm) return false;
  if (spOwner) {
    if (bScene) {
      // The translation is given in global terms; the copy lives in the model's.
      QvMatrix4f mContext;
      mContext.Identity();
      spGeometry->FindItemContext(spItem, false, &mContext);
      QvVector4f vMove;
      mContext.MultVec(pvTranslation, &vMove);
      spCopy->Set_vTranslation(&vMove, true);
    } else {
      // Model_To_Global receives only the copy, so the copy must first carry the source's parent
      // id. Converting before Transform lets pm, which is given in global terms, act on global
      // coordinates.
      spCopy->m_id.m_ziParentIndex = spItem->m_id.m_ziParentIndex;
      spCopy->m_id.m_eParentType = spItem->m_id.m_eParentType;
      spGeometry->Model_To_Global(spCopy);
      spCopy->Transform(pm);
    }
    QvGeometry::AddToModel(spCopy, spOwner);
    return true;
  }
  if (bScene)
    spCopy->Set_vTranslation(pvTranslation, true);
  else
    spCopy->Transform(pm);
  if (spGeometry) spGeometry->Add(spCopy, true);
  return true;
}

// Makes (n - 1) * nItems copies, since the sources themselves fill the first position.
bool QvGeoModeler::GenPolar_Array(int nItems, boost::shared_ptr<QvItem>* pspItems, QvVector4f* pvCenter, QvVector4f* pvAxis,
                                  boost::shared_ptr<QvGeometry> spGeometry) {
  if (nItems <= 0 || !pspItems || !pvCenter || !pvAxis) return false;
  for (int k = 0; k < nItems; ++k)
    if (!pspItems[k]) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const int n = spHost->Get_iPreference(L"UIStates.nN");
  const float fSweep = spHost->Get_fPreference(L"UIStates.fREVOLUTION");
  // The sources stand at the first of n positions: fewer than two positions would divide the
  // sweep by zero (or by a negative count) and make no copy.
  if (n < 2) return false;
  const QvVector4f vC = *pvCenter;
  // pvAxis is a direction, so a second point on the axis is built from the centre.
  const QvVector4f vA = vC + *pvAxis * 10.0;
  // Dividing by n rather than n - 1 leaves the end of the sweep empty: a sweep of 360 with n = 4
  // steps by 90 and puts copies at 90, 180 and 270, none on top of the source.
  const double fStep = static_cast<double>(fSweep) / n;
  double fAngle = fStep;
  for (int k = 1; k < n; ++k, fAngle += fStep) {
    if (Get_bArrayAborted()) return false;
    QvMatrix4f mRot;
    mRot.SetToRotAxisTransfo(&vC, &vA, fAngle);
    for (int i = 0; i < nItems; ++i)
      if (!MakeTransformedCopy(pspItems[i], &mRot, nullptr, spGeometry)) return false;
  }
  return true;
}

// pvPoints needs at least four entries: corner 0 is the origin, corner 1 ends the U side and
// corner 3 ends the V side. Corner 2 is not read.
bool QvGeoModeler::GenRect_Array(int nItems, boost::shared_ptr<QvItem>* pspItems, QvVector4f* pvPoints,
                                 boost::shared_ptr<QvGeometry> spGeometry) {
  if (nItems <= 0 || !pspItems || !pvPoints) return false;
  for (int k = 0; k < nItems; ++k)
    if (!pspItems[k]) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // nN counts columns along V and nM rows along U; the polar array uses the same nN preference as
  // its position count.
  const int nN = spHost->Get_iPreference(L"UIStates.nN");
  const int nM = spHost->Get_iPreference(L"UIStates.nM");
  if (nN < 2 || nM < 1) return false;
  const QvVector4f vP0 = pvPoints[0];
  const QvVector4f vDU = pvPoints[1] - vP0, vDV = pvPoints[3] - vP0;
  const double fLenU = vDU.Get_fLength(), fLenV = vDV.Get_fLength();
  // A side of zero length keeps its zero vector, which avoids dividing by zero.
  const QvVector4f vU = fLenU > 0.0 ? vDU * (1.0 / fLenU) : vDU;
  const QvVector4f vV = fLenV > 0.0 ? vDV * (1.0 / fLenV) : vDV;
  // A single row never steps along U.
  const double fRowStep = nM > 1 ? fLenU / (nM - 1) : 0.0;
  // Steps span the whole side, so the last column lands on corner 3: length 6 with nN = 4 gives
  // offsets 0, 2, 4 and 6.
  const double fColumnStep = fLenV / (nN - 1);
  const QvMatrix4f mToOrigin(-vP0.m_fX, -vP0.m_fY, -vP0.m_fZ, QV_TRANSFORM_TRANSLATION);
  for (int r = 0; r < nM; ++r) {
    const QvVector4f vRowBase = vP0 + vU * (r * fRowStep);
    for (int c = 0; c < nN; ++c) {
      // The sources already occupy this cell, so a 3 by 2 grid adds five copies of each item.
      if (r == 0 && c == 0) continue;
      if (Get_bArrayAborted()) return false;
      const QvVector4f vPos = vRowBase + vV * (c * fColumnStep);
      // The net move is vPos - vP0, so each item keeps its own offset from the origin corner.
      QvMatrix4f m = QvMatrix4f(&vPos, QV_TRANSFORM_TRANSLATION) * mToOrigin;
      for (int i = 0; i < nItems; ++i)
        if (!MakeTransformedCopy(pspItems[i], &m, nullptr, spGeometry)) return false;
    }
  }
  return true;
}

// Moves the items themselves into spModel rather than copying them. Null items and unsuitable
// types are skipped without failing the call.
bool QvGeoModeler::GenGeometry(std::vector<boost::shared_ptr<QvItem>>* pvspItems, boost::shared_ptr<QvGeometry> spModel,
                               int iPositionFlag, QvVector4f* pvPosition, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvspItems || !spModel) return false;
  if (iPositionFlag > 0 && pvPosition) spModel->Set_vTranslation(pvPosition, false);
  if (spGeometry) spGeometry->Add(spModel, true);
  for (const boost::shared_ptr<QvItem>& spItem : *pvspItems) {
    if (!spItem || !Get_bModelType(spItem->Get_eItemType())) continue;
    // Only a scene has lists to take the item out of.
    if (!spGeometry) return false;
    const qvGeoRoot eRoot = QvRootUtils::Get_eGeoRoot(spItem->Get_eItemType());
    // The item leaves its top-level list before joining the model, so it is not held in both. The
    // caller's vector keeps it alive in between, and must not be one of the scene's own lists,
    // because those change during this loop.
    QvItem::Remove_spItem(spItem, spGeometry->Get_pvspItems(static_cast<unsigned>(eRoot)));
    QvGeometry::AddToModel(spItem, spModel);
  }
  return true;
}

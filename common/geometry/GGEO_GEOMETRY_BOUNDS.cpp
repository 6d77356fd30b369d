// QvGeometry's boxes and geometric answers: the boxes its lists feed, the box it shows its parent,
// ray tests through its intersection cache, whole-scene transforms and colours, and the texture
// shape's fit.
//
// ---- Boxes ----
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_TRANSFORM.h"

// ---- Boxes --------------------------------------------------------------------------------------

bool QvGeometry::Get_eItembbox(qvGeoRoot eRoot, int* pziBBox) {
  int zi = -1;
  if (eRoot == QV_GEOROOT_CAMERA || eRoot == QV_GEOROOT_LIGHT) zi = kBBoxViews;
  if (eRoot == QV_GEOROOT_GEOMETRY) zi = kBBoxChildren;
  if (eRoot >= QV_GEOROOT_POINT && eRoot <= QV_GEOROOT_CTLREFGROUP) zi = kBBoxModel;
  if (zi < 0) return false;
  if (pziBBox) *pziBBox = zi;
  return true;
}

bool QvGeometry::UpdateBBox() {
  for (const int zi : {kBBoxOverall, kBBoxChildren, kBBoxModel, kBBoxViews}) m_bbox[zi].Reset();
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    int zi = 0;
    if (!Get_eItembbox(static_cast<qvGeoRoot>(r), &zi)) continue;
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[r])
      if (spChild) spChild->ContributeToBBox(&m_bbox[zi]);
  }
  for (const int zi : {kBBoxChildren, kBBoxModel, kBBoxViews})
    if (!m_bbox[zi].m_bEmpty) m_bbox[zi].ContributeToBBox(&m_bbox[kBBoxOverall]);
  return true;
}

void QvGeometry::ContributeToBBox(QvBBox* pBBox) {
  UpdateBBox();
  if (!pBBox) return;
  QvBBox placed = m_bbox[kBBoxOverall];
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) {
    QvMatrix4f m;
    spTransform->GetLocalTransfoMatrix(false, &m);
    placed.Transform(&m);
  }
  placed.ContributeToBBox(pBBox);
}

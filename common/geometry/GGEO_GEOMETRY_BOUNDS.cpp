// QvGeometry's boxes and geometric answers: the boxes its lists feed, the box it shows its parent,
// ray tests through its intersection cache, whole-scene transforms and colours, and the texture
// shape's fit.
//
// ---- Boxes ----
// ---- Whole-scene transforms and colours ----
// ---- Intersection cache and rays ----
// ---- Texture shape and coordinates ----
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"

#include <boost/make_shared.hpp>

#include <cassert>

// ---- Boxes --------------------------------------------------------------------------------------

bool QvGeometry::Get_eItembbox(qvGeoRoot eRoot, int* pziBBox) {
  int zi = -1;
  if (eRoot == QV_GEOROOT_CAMERA || eRoot == QV_GEOROOT_LIGHT) zi = QV_ITEMBBOX_VIEWS;
  if (eRoot == QV_GEOROOT_GEOMETRY) zi = QV_ITEMBBOX_CHILDREN;
  if (eRoot >= QV_GEOROOT_POINT && eRoot <= QV_GEOROOT_CTLREFGROUP) zi = QV_ITEMBBOX_MODEL;
  if (zi < 0) return false;
  if (pziBBox) *pziBBox = zi;
  return true;
}

bool QvGeometry::UpdateBBox() { return UpdateBBox_FromChildren(true); }

bool QvGeometry::UpdateBBox_FromChildren(bool bRenewChildScenes) {
  // The boxes of child scenes, shapes and views are made only for a scene that has such children:
  // a slot never made reads as the empty box a reset one is, and a model file's group scene (a
  // mesh, no child scene, no view) carried two such empty boxes.
  m_bbox[QV_ITEMBBOX_OVERALL].Reset();
  for (const int zi : {QV_ITEMBBOX_CHILDREN, QV_ITEMBBOX_MODEL, QV_ITEMBBOX_VIEWS})
    if (QvBBox* pBox = m_bbox.Get_pMade(zi)) pBox->Reset();
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    int zi = 0;
    if (m_avspRoots[r].empty() || !Get_eItembbox(static_cast<qvGeoRoot>(r), &zi)) continue;
    QvBBox& box = m_bbox[zi];
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[r]) {
      if (!spChild) continue;
      if (QvGeometry* pScene = bRenewChildScenes ? nullptr : dynamic_cast<QvGeometry*>(spChild.get()))
        pScene->ContributePlacedBBox(&box);
      else
        spChild->ContributeToBBox(&box);
    }
  }
  for (const int zi : {QV_ITEMBBOX_CHILDREN, QV_ITEMBBOX_MODEL, QV_ITEMBBOX_VIEWS})
    if (const QvBBox* pBox = m_bbox.Get_pMade(zi); pBox && !pBox->m_bEmpty) pBox->ContributeToBBox(&m_bbox[QV_ITEMBBOX_OVERALL]);
  return true;
}

void QvGeometry::ContributeToBBox(QvBBox* pBBox) {
  UpdateBBox();
  ContributePlacedBBox(pBBox);
}

void QvGeometry::ContributePlacedBBox(QvBBox* pBBox) {
  if (!pBBox) return;
  QvBBox placed = m_bbox[QV_ITEMBBOX_OVERALL];
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) {
    QvMatrix4f m;
    spTransform->GetLocalTransfoMatrix(false, &m);
    placed.Transform(&m);
  }
  placed.ContributeToBBox(pBBox);
}

void QvGeometry::Get_pBBoxValues(double* x0, double* x1, double* y0, double* y1, double* z0, double* z1) {
  m_bbox[QV_ITEMBBOX_OVERALL].Get(x0, x1, y0, y1, z0, z1);
}

bool QvGeometry::HitBBox(QvRay* pRay, double* pt) { return pRay && m_bbox[QV_ITEMBBOX_OVERALL].Intersect(pRay, pt); }

bool QvGeometry::Get_bChildSelected() {
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      if (spChild->m_bSelected) return true;
      if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
        if (spScene->Get_bChildSelected()) return true;
    }
  return false;
}

// ---- Whole-scene transforms and colours ----------------------------------------------------------

void QvGeometry::Transform(QvMatrix4f* m) {
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList)
      if (spChild) spChild->Transform(m);
  // Each child scene bounded itself at the end of its own move: bounding them again here made a
  // scene's move walk its vertices once per level below it.
  UpdateBBox_FromChildren(false);
}

void QvGeometry::Transform(QvVector4f* v, qvTransform eTransform) {
  if (v && eTransform == QV_TRANSFORM_TRANSLATION) Set_vTranslation(v->m_fX, v->m_fY, v->m_fZ, true);
}

void QvGeometry::Set_eColorIndex(qvColorIndex eColorIndex) {
  m_eColorIndex = eColorIndex;
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList)
      if (spChild) spChild->Set_eColorIndex(eColorIndex);
}

bool QvGeometry::AddToModel(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvGeometry>& spScene) {
  if (spItem && spScene) spScene->Add(spItem, true);
  return true;
}

// ---- Intersection cache and rays -----------------------------------------------------------------

// Surfaces would rebuild their approximations here; a scene holds none until the NURBS surfaces
// exist, so the cache is the matrices alone.
bool QvGeometry::GenerateIntersectionCache() {
  m_pipelineQV.PushT1();
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) spTransform->GenLocalTransform(false);
  m_mIsectCache = m_pipelineQV.m_mT1;
  m_mIsectCacheInverse = m_mIsectCache.Get().GetInverse();
  bool bOk = true;
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      if (!(bOk = spScene->GenerateIntersectionCache())) break;
  m_pipelineQV.PopT1();
  return bOk;
}

bool QvGeometry::DestroyIntersectionCache() {
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      if (!spScene->DestroyIntersectionCache()) return false;
  return true;
}

bool QvGeometry::Intersect(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit, bool bIncludeSelected) {
  return Intersect_nHits(pRay, pHit, bFirstHit, bIncludeSelected) > 0;
}

// The cache is built from this scene down, so its frame is the one the scene is drawn in; the
// ray goes out to it and the hit comes back into the scene's own coordinates.
bool QvGeometry::ModelingIntersect(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit) {
  if (!pRay || !pHit || !GenerateIntersectionCache()) return false;
  QvRay outer(*pRay);
  outer.Transform(&m_mIsectCache.Get());
  QvIsectPt hit(*pHit);
  hit.Transform(&outer, &m_mIsectCache.Get());
  const bool bHit = Intersect(&outer, &hit, bFirstHit, true);
  DestroyIntersectionCache();
  if (!bHit) return false;
  hit.Transform(pRay, &m_mIsectCacheInverse.Get());
  *pHit = hit;
  return true;
}

// Every scene's cache maps the top scene's frame to its own, so each scene, nested or not, is
// given the ray and the record in the top scene's frame; the hits found in the scene's frame are
// brought back to it before they reach the caller.
int QvGeometry::Intersect_nHits(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit, bool bIncludeSelected) {
  assert(pRay != NULL && pHit != NULL);
  QvRay ray(*pRay);
  ray.Transform(&m_mIsectCacheInverse.Get());
  double t = 0.0;
  if (!m_bbox[QV_ITEMBBOX_OVERALL].Intersect(&ray, &t)) return 0;
  QvIsectPt localHit(*pHit);
  localHit.Transform(&ray, &m_mIsectCacheInverse.Get());
  assert(localHit.GetVersion() == pHit->GetVersion());
  if (localHit.m_fT <= t) return 0;
  int nHits = 0;
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    if (!QvRootUtils::Get_bShadedType(static_cast<qvGeoRoot>(r))) continue;
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[r]) {
      if (!spChild || !spChild->m_bVisible || (!bIncludeSelected && spChild->m_bSelected)) continue;
      if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild)) {
        QvIsectPt outerHit(localHit);
        outerHit.Transform(pRay, &m_mIsectCache.Get());
        const int nVersion = outerHit.GetVersion();
        nHits += spScene->Intersect_nHits(pRay, &outerHit, bFirstHit, bIncludeSelected);
        if (outerHit.GetVersion() != nVersion) {
          outerHit.Transform(&ray, &m_mIsectCacheInverse.Get());
          localHit = outerHit;
        }
      } else {
        nHits += spChild->Intersect(&ray, &localHit, bFirstHit, bIncludeSelected) ? 1 : 0;
      }
      if (bFirstHit && nHits > 0) break;
    }
  }
  if (localHit.GetVersion() != pHit->GetVersion()) {
    localHit.Transform(pRay, &m_mIsectCache.Get());
    *pHit = localHit;
  }
  return nHits;
}

// ---- Texture shape and coordinates ---------------------------------------------------------------

void QvGeometry::FitTexShapeToBBox(const boost::shared_ptr<QvTexShape>& spShape) {
  const boost::shared_ptr<QvTexShape> spTarget = spShape ? spShape : Get_spTexShape();
  if (!spTarget) return;
  double v[6];
  m_bbox[QV_ITEMBBOX_OVERALL].GetValues(v);
  spTarget->FitToBBox(v[0], v[1], v[2], v[3], v[4], v[5]);
}

bool QvGeometry::Update_TexCoords(const boost::shared_ptr<QvTexShape>& spShape) {
  const boost::shared_ptr<QvTexShape> spTarget = spShape ? spShape : Get_spTexShape();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_POLYMESH])
    if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem))
      if (!spMesh->Update_TexCoords(spTarget)) return false;
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      if (!spScene->Update_TexCoords(spTarget)) return false;
  return true;
}

// The body, neck and headstock, and fretboard boxes from the first part of each; the chamber and
// bridge boxes stay reset until the generator names those parts.
void QvGeometry::Update_spInstrTexBBoxes() {
  if (!Get_bInstrument()) return;
  for (boost::shared_ptr<QvBBox>& spBox : m_spInstrTexBBox) {
    if (!spBox) spBox = boost::make_shared<QvBBox>();
    spBox->Reset();
  }
  const auto fnFirst = [this](qvStringedPart ePart) -> QvGeometry* {
    const std::vector<boost::shared_ptr<QvGeometry>>& v = m_vspStringedParts[ePart];
    return v.empty() ? nullptr : v.front().get();
  };
  if (QvGeometry* p = fnFirst(QV_STRINGEDPART_BODY)) *m_spInstrTexBBox[0] = p->m_bbox[QV_ITEMBBOX_OVERALL];
  QvBBox& chamber = *m_spInstrTexBBox[1];
  chamber.m_fYMax = static_cast<float>(chamber.m_fYMin + 2.0 * (chamber.m_fYMax - chamber.m_fYMin));
  for (const qvStringedPart ePart : {QV_STRINGEDPART_NECK, QV_STRINGEDPART_HEADSTOCK})
    if (QvGeometry* p = fnFirst(ePart)) p->m_bbox[QV_ITEMBBOX_OVERALL].ContributeToBBox(m_spInstrTexBBox[2].get());
  if (QvGeometry* p = fnFirst(QV_STRINGEDPART_FRETBOARD)) *m_spInstrTexBBox[3] = p->m_bbox[QV_ITEMBBOX_OVERALL];
}

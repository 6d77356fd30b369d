// QvIsectPt: recording hits, carrying them into local frames, and the shared volume samples with
// their nearest-first traversal.
//
// Sections:
// ---- Volume points ----
// ---- The record ----
#include <cassert>
#include <cmath>
#include <iterator>
#include <queue>

#include "geometry/GGEO_RAY.h"

#include "geometry/GGEO_BEZPATCH.h"

namespace {

// The lookup lives in a function-local static, built on the first call, so code that installs it
// during static initialisation works whatever order the source files initialise in. Returning a
// reference lets Set_fnHairplugOf assign through it. Until then the function is empty, which File
// tests before calling it.
std::function<const QvHairplug*(const QvBezPatch*)>& HairplugOf() {
  static std::function<const QvHairplug*(const QvBezPatch*)> s_fn;
  return s_fn;
}

// The unit vector of v, or v itself when it has no length; w as given.
QvVector4f UnitOrSame(const QvVector4f& v, double w) {
  const double fLen = v.Get_fLength();
  // Only an exact zero length is passed through, which avoids dividing by zero; any other length,
  // however small, is scaled to one.
  if (fLen == 0.0) return QvVector4f(v.m_fX, v.m_fY, v.m_fZ, w);
  return QvVector4f(v.m_fX / fLen, v.m_fY / fLen, v.m_fZ / fLen, w);
}

// m applied to the direction v (no translation).
QvVector4f MultDir(const QvMatrix4f& m, const QvVector4f& v) {
  // With w = 0 the translation terms of the product vanish. The caller's own w is lost here, so
  // Transform passes the wanted w to UnitOrSame afterwards.
  const QvVector4f vDir(v.m_fX, v.m_fY, v.m_fZ, 0.0);
  QvVector4f out;
  m.MultVec(&vDir, &out);
  return out;
}

}  // namespace

// ---- Volume points ----

void QvIsectPt::VolPtsImp::Set_fnHairplugOf(const std::function<const QvHairplug*(const QvBezPatch*)>& fn) {
  HairplugOf() = fn;
}

// Overwrites the slot without releasing what it held, so the slot must be empty or already
// disposed. The new object starts with a count of 1, which belongs to this slot.
void QvIsectPt::VolPtsImp::Allocate(VolPtsImp** ppVolPts) {
  assert(ppVolPts != NULL);
  if (ppVolPts) *ppVolPts = new VolPtsImp();
}

// Shares the source object instead of duplicating its samples. The destination's old pointer is
// overwritten unreleased, which is why the copy constructor starts from null and Assign disposes
// first.
void QvIsectPt::VolPtsImp::Copy(VolPtsImp** ppDestVolPts, VolPtsImp* pSrcVolPts) {
  assert(pSrcVolPts != NULL && ppDestVolPts != NULL);
  if (!pSrcVolPts || !ppDestVolPts) return;
  // The count is a plain int without locking, so records that share an object must not be copied
  // or destroyed on several threads at once.
  ++pSrcVolPts->m_zRefCount;
  *ppDestVolPts = pSrcVolPts;
}

void QvIsectPt::VolPtsImp::Assign(VolPtsImp** ppDestVolPts, VolPtsImp* pSrcVolPts) {
  assert(pSrcVolPts != NULL && ppDestVolPts != NULL);
  if (!pSrcVolPts || !ppDestVolPts) return;
  assert(*ppDestVolPts != NULL);
  // Without this test, assigning a sole owner's object to its own slot would take the count from 1
  // to 0, delete the object, and then have Copy increment freed memory.
  if (*ppDestVolPts == pSrcVolPts) return;
  Dispose(ppDestVolPts);
  Copy(ppDestVolPts, pSrcVolPts);
}

void QvIsectPt::VolPtsImp::Dispose(VolPtsImp** ppVolPts) {
  assert(ppVolPts != NULL && *ppVolPts != NULL);
  if (!ppVolPts || !*ppVolPts) return;
  // With two owners the count goes 2 to 1 and the object stays; the next Dispose takes it to 0 and
  // deletes it. The slot is nulled in both cases, so it cannot release its share twice.
  if (--(*ppVolPts)->m_zRefCount < 1) delete *ppVolPts;
  *ppVolPts = nullptr;
}

void QvIsectPt::VolPtsImp::Reset(VolPtsImp** ppVolPts) {
  assert(ppVolPts != NULL);
  if (!ppVolPts) return;
  if (*ppVolPts && (*ppVolPts)->m_zRefCount == 1) {
    (*ppVolPts)->m_vSamples.clear();
    return;
  }
  // Other records still use this object, so it is left to them untouched: a count of 3 drops to 2
  // and this slot gets an empty object of its own. A null slot goes straight to the allocation.
  if (*ppVolPts) Dispose(ppVolPts);
  Allocate(ppVolPts);
}

bool QvIsectPt::VolPtsImp::SampleClassifier::File(const Sample& rSmp) const {
  assert(m_pModelEntry != NULL && rSmp.m_pBezPch != NULL);
  if (!m_pModelEntry || !rSmp.m_pBezPch) return false;
  const std::function<const QvHairplug*(const QvBezPatch*)>& fn = HairplugOf();
  const QvHairplug* pHairplug = fn ? fn(rSmp.m_pBezPch) : nullptr;
  // Without a hairplug the sample has no place to go; it is dropped.
  if (!pHairplug) return false;
  HairplugSmpContainer key;
  key.m_pHairplug = pHairplug;
  // If the hairplug already has an entry, insert returns that one, so its samples collect in one
  // place. Set elements are const; the sample set can still grow because it is mutable and takes
  // no part in the ordering, which compares the hairplug pointer alone.
  const HairplugSet::iterator it = m_pModelEntry->m_setHairplugs.insert(key).first;
  it->m_setSamples.insert(rSmp);
  return true;
}

void QvIsectPt::VolPtsImp::Set_pParentMdl(const QvGeometry* pMdl) {
  ModelHairplugContainer key;
  key.m_pMdl = pMdl;
  SampleClassifier classifier;
  // The address of a set element stays valid while other elements are inserted, so the classifier
  // may hold it. A null model also gets an entry, but nothing is filed under it and the pending
  // samples are discarded below.
  classifier.m_pModelEntry = &*m_setModels.insert(key).first;
  if (pMdl)
    for (const Sample& s : m_vSamples) classifier.File(s);
  m_vSamples.clear();
}

// Merges the sorted sample sets: the queue holds at most one position per hairplug of a model, its
// nearest unvisited sample, and each visit replaces that position by its successor. With distances
// 1 and 4 in one hairplug and 2 in another, the queue starts with 1 and 2, and the visits run 1,
// 2, 4.
void QvIsectPt::VolPtsImp::Iterate(const QvVector4f* pEnd, AbstractVolPtHandler* pHandler) const {
  assert(pHandler != NULL);
  if (!pHandler) return;
  std::priority_queue<SampleContext> queue;
  for (const ModelHairplugContainer& model : m_setModels)
    for (HairplugSet::const_iterator itH = model.m_setHairplugs.begin(); itH != model.m_setHairplugs.end(); ++itH) {
      SampleContext ctx;
      ctx.m_itHairplug = itH;
      ctx.m_itSample = itH->m_setSamples.begin();
      ctx.m_pMdl = model.m_pMdl;
      // An empty set must stay out of the queue, since the queue's ordering dereferences the
      // sample iterator.
      if (ctx.IsValid()) queue.push(ctx);
    }

  bool bStop = false;
  while (!queue.empty() && !bStop) {
    // Taken by value, because pop destroys the element that top refers to.
    const SampleContext ctx = queue.top();
    queue.pop();
    // Samples are refreshed into a copy: their stored distance orders their set and stays put.
    const Sample& stored = *ctx.m_itSample;
    const QvVector4f vTangentU = UnitOrSame(stored.m_vTangentU, stored.m_vTangentU.m_fW);
    const QvVector4f vTangentW = UnitOrSame(stored.m_vTangentW, stored.m_vTangentW.m_fW);
    // The normal is rebuilt from the unit tangents, U cross W; the stored m_vNormal is not read.
    // Parallel or zero tangents yield a zero normal with w = 1.
    const QvVector4f vNormal = UnitOrSame(vTangentU.CrossProd(vTangentW), 1.0);
    // Measured from the eye that Transform stores, whereas the visiting order follows the stored
    // m_fDist.
    const double fDist = (stored.m_vPt - m_vEye).Get_fLength();

    SampleContext next = ctx;
    ++next.m_itSample;
    // The successor comes from the same hairplug, even when a sample of another hairplug will be
    // visited sooner. The normal and tangents passed below are locals of this pass, so a handler
    // must copy what it wants to keep.
    const QvVector4f* pNext = next.IsValid() ? &next.m_itSample->m_vPt : pEnd;
    pHandler->OnVolPt(fDist, stored.m_fU, stored.m_fW, &stored.m_vPt, &vNormal, &vTangentU, &vTangentW,
                      stored.m_pBezPch, ctx.m_itHairplug->m_pHairplug, ctx.m_pMdl, pNext, &bStop);
    if (next.IsValid()) queue.push(next);
  }
}

// ---- The record ----

QvIsectPt::QvIsectPt() : m_pVolPts(nullptr) {
  Clear();
  VolPtsImp::Allocate(&m_pVolPts);
}

QvIsectPt::QvIsectPt(const QvIsectPt& r)
    : boost::enable_shared_from_this<QvIsectPt>(),
      m_version(r.m_version),
      m_fT(r.m_fT),
      m_fTargetT(r.m_fTargetT),
      m_vNormal(r.m_vNormal),
      m_vPt(r.m_vPt),
      m_fU(r.m_fU),
      m_fW(r.m_fW),
      m_fDU(r.m_fDU),
      m_fDW(r.m_fDW),
      m_ziFace(r.m_ziFace),
      m_ziRow(r.m_ziRow),
      m_iu(r.m_iu),
      m_iw(r.m_iw),
      m_vTangentU(r.m_vTangentU),
      m_vTangentW(r.m_vTangentW),
      m_pObject(r.m_pObject),
      m_pNuSurf(r.m_pNuSurf),
      m_iSurfaceKind(r.m_iSurfaceKind),
      m_pParentMdl(r.m_pParentMdl),
      m_bCollectVolPts(r.m_bCollectVolPts),
      m_bVolPtsEnabled(r.m_bVolPtsEnabled),
      m_pVolPts(nullptr) {
  // From here both records see the same samples, and one added through either shows up in both,
  // until one of them is reset or assigned another record's points.
  VolPtsImp::Copy(&m_pVolPts, r.m_pVolPts);
}

// The version is taken over with the rest, so it may go down; a version noted before an assignment
// cannot be compared with one read after it.
QvIsectPt& QvIsectPt::operator=(const QvIsectPt& r) {
  if (this == &r) return *this;
  m_version = r.m_version;
  m_fT = r.m_fT;
  m_fTargetT = r.m_fTargetT;
  m_vNormal = r.m_vNormal;
  m_vPt = r.m_vPt;
  m_fU = r.m_fU;
  m_fW = r.m_fW;
  m_fDU = r.m_fDU;
  m_fDW = r.m_fDW;
  m_ziFace = r.m_ziFace;
  m_ziRow = r.m_ziRow;
  m_iu = r.m_iu;
  m_iw = r.m_iw;
  m_vTangentU = r.m_vTangentU;
  m_vTangentW = r.m_vTangentW;
  m_pObject = r.m_pObject;
  m_pNuSurf = r.m_pNuSurf;
  m_iSurfaceKind = r.m_iSurfaceKind;
  m_pParentMdl = r.m_pParentMdl;
  m_bCollectVolPts = r.m_bCollectVolPts;
  m_bVolPtsEnabled = r.m_bVolPtsEnabled;
  VolPtsImp::Assign(&m_pVolPts, r.m_pVolPts);
  assert(m_pVolPts != NULL);
  return *this;
}

QvIsectPt::~QvIsectPt() {
  if (m_pVolPts) VolPtsImp::Dispose(&m_pVolPts);
}

void QvIsectPt::Clear() {
  // The first recorded hit raises this to 0, the least value Transform accepts for a record that
  // has an object.
  m_version = -1;
  // Stands for an infinitely far hit, so the first candidate in front of the ray beats it. Without
  // a target, the patch search accepts only distances below this value.
  m_fT = kNoHit;
  // Zero means that no target distance is set, and the patch form of Set then prefers the smallest
  // t.
  m_fTargetT = 0.0;
  m_vNormal.Set(0.0, 0.0, 0.0, 0.0);
  m_vPt.Set(0.0, 0.0, 0.0, 1.0);
  m_fU = m_fW = m_fDU = m_fDW = 0.0;
  m_ziFace = 0;
  m_ziRow = 0;
  m_iu = m_iw = 0;
  m_vTangentU.Set(0.0, 0.0, 0.0, 0.0);
  m_vTangentW.Set(0.0, 0.0, 0.0, 0.0);
  m_pObject = nullptr;
  m_pNuSurf = nullptr;
  m_iSurfaceKind = 0;
  m_pParentMdl = nullptr;
  // Gathering is off after construction and after each Reset, so a caller that wants volume
  // samples must set both flags again.
  m_bCollectVolPts = false;
  m_bVolPtsEnabled = false;
}

void QvIsectPt::Reset() {
  Clear();
  assert(m_pVolPts != NULL);
  VolPtsImp::Reset(&m_pVolPts);
}

// Like the other forms that take t directly, this one overwrites the held hit without comparing
// distances, so the caller must already know that the new hit is nearer.
void QvIsectPt::Set(double t, QvBBox* pBBox) {
  ++m_version;
  m_fT = t;
  m_pObject = pBBox;
}

void QvIsectPt::Set(double t, const QvVector4f& vNormal, const QvVector4f& vPt) {
  ++m_version;
  m_fT = t;
  m_vNormal = vNormal;
  m_vPt = vPt;
}

void QvIsectPt::Set_POLYMESH(double t, double px, double py, double pz, double nx, double ny, double nz,
                             unsigned ziFace, QvPolyMesh* pPolyMesh) {
  ++m_version;
  m_fT = t;
  m_vPt.Set(px, py, pz, 1.0);
  // The w of 1 does no harm when the normal is transformed, since MultDir replaces it by 0.
  m_vNormal.Set(nx, ny, nz, 1.0);
  m_ziFace = ziFace;
  m_pObject = pPolyMesh;
}

void QvIsectPt::Set_NURBSMESH(double t, double px, double py, double pz, double nx, double ny, double nz,
                              unsigned ziFace, QvNurbsMesh* pNurbsMesh) {
  ++m_version;
  m_fT = t;
  m_vPt.Set(px, py, pz, 1.0);
  m_vNormal.Set(nx, ny, nz, 1.0);
  m_ziFace = ziFace;
  m_pObject = pNurbsMesh;
}

void QvIsectPt::Set(double t, const QvVector4f& vNormal, const QvVector4f& vPt, const QvVector4f& vTangentU,
                    const QvVector4f& vTangentW, QvBezPatch* pBezPch, double u, double w, double du, double dw,
                    QvGeometry* pParentMdl) {
  ++m_version;
  m_fT = t;
  m_vNormal = vNormal;
  m_vPt = vPt;
  m_vTangentU = vTangentU;
  m_vTangentW = vTangentW;
  m_pObject = pBezPch;
  m_fU = u;
  m_fW = w;
  m_fDU = du;
  m_fDW = dw;
  m_pParentMdl = pParentMdl;
}

bool QvIsectPt::Set(const QvRay* pRay, const QvBezPatch* pLocalBezPch, double u, double w, double fTolerance,
                    double du, double dw) {
  assert(pRay != NULL && pLocalBezPch != NULL);
  if (!pRay || !pLocalBezPch) return false;
  QvVector4f vNormal, vPt, vTu, vTw;
  if (!pLocalBezPch->GetBezNormalPt(u, w, &vNormal, &vPt, &vTu, &vTw)) return false;
  // A search that converged on its rectangle but not on the ray (a grazing net) is no hit.
  if (!pRay->IsPointOnRay(&vPt, fTolerance)) return false;
  // Because the ray's direction has unit length, the dot product is the distance along the ray; a
  // point slightly off the line counts by its projection.
  const double t = (vPt - pRay->m_vOrigin).DotProd(pRay->m_vDir);
  if (t <= 0.0) return false;
  // Both comparisons are strict, so of two equal hits the first stays. With a held hit at 10 and
  // no target, t = 7 is recorded. With a target of 12, 7 is refused (5 away against 2) and 13 is
  // recorded (1 away).
  const bool bNearer = m_fTargetT == 0.0 ? t < m_fT : std::fabs(t - m_fTargetT) < std::fabs(m_fT - m_fTargetT);
  if (!bNearer) return false;
  Set(t, vNormal, vPt, vTu, vTw, const_cast<QvBezPatch*>(pLocalBezPch), u, w, du, dw, m_pParentMdl);
  return true;
}

void QvIsectPt::Transform(const QvRay* pTransformedRay, const QvMatrix4f* pTransformMatrix) {
  assert(pTransformedRay != NULL && pTransformMatrix != NULL);
  if (!pTransformedRay || !pTransformMatrix) return;
  const QvVector4f vEye = pTransformedRay->m_vOrigin;
  const QvMatrix4f& m = *pTransformMatrix;

  if (m_pObject) {
    assert(m_version >= 0);
    QvVector4f p;
    m.MultVec(&m_vPt, &p);
    if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
    m_vPt = p;
    // The distance is measured afresh because the matrix may scale: under a uniform scale of 2, a
    // hit at 5 from the origin ends up at 10.
    m_fT = (p - vEye).Get_fLength();
    // Tangents are directions: the translation does not move them.
    m_vTangentU = UnitOrSame(MultDir(m, m_vTangentU), m_vTangentU.m_fW);
    m_vTangentW = UnitOrSame(MultDir(m, m_vTangentW), m_vTangentW.m_fW);
    // Moving the tangents and crossing them again keeps the normal perpendicular to the surface
    // under uneven scaling, where multiplying the normal by m would tilt it.
    const QvVector4f vCross = m_vTangentU.CrossProd(m_vTangentW);
    if (vCross.Get_fLength() != 0.0) {
      m_vNormal = UnitOrSame(vCross, 1.0);
    } else {
      // Boxes and meshes record no tangents: their normal goes through the inverse transpose, which
      // keeps it perpendicular to the surface under any affine map.
      m_vNormal = UnitOrSame(MultDir(m.GetInverse().GetT(), m_vNormal), 1.0);
    }
  }

  if (m_bCollectVolPts && m_bVolPtsEnabled) {
    assert(m_pVolPts != NULL);
    // The eye goes into the shared object, so every record that shares these points measures from
    // it in Iterate.
    if (m_pVolPts) m_pVolPts->m_vEye = vEye;
  }
}

// While samples are being gathered, the model serves only to file the pending ones and
// m_pParentMdl keeps its value; otherwise the model is simply stored with the hit.
void QvIsectPt::Set_pParentMdl(QvGeometry* pMdl) {
  if (m_bCollectVolPts && m_bVolPtsEnabled) {
    assert(m_pVolPts != NULL);
    if (m_pVolPts) m_pVolPts->Set_pParentMdl(pMdl);
    return;
  }
  m_pParentMdl = pMdl;
}

void QvIsectPt::IterateVolPts(AbstractVolPtHandler* pHandler) const {
  assert(m_pVolPts != NULL);
  if (!m_pVolPts) return;
  // With a recorded hit, its point closes each hairplug's run of samples; without one the handler
  // gets null as the next point there.
  m_pVolPts->Iterate(m_pObject ? &m_vPt : nullptr, pHandler);
}

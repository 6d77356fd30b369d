// QvGeometry as a node of the transform tree: its placement through its transform item, matrices
// applied to kinds of children, scaling, the tree's matrices, and the walks that act on one item
// anywhere below in global coordinates (transforms, model and global space, control points,
// snapping). The walks keep the running model-to-global matrix in the software pipeline's T1.
//
// Sections:
// ---- Placement ----
// ---- Matrices on the children ----
// ---- Walks ----
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"

#include <cassert>

namespace {

// One step of a walk at a scene: T1 takes the scene's own placement for the scope.
class QvScopeSceneT1 {
public:
  // The push comes first and happens even for a scene without a transform item, so the
  // destructor's single pop is right in both cases. Without an item T1 simply stays at the
  // parent's placement.
  explicit QvScopeSceneT1(QvGeometry& scene) {
    QvItem::m_pipelineQV.PushT1();
    if (const boost::shared_ptr<QvTransform> spTransform = scene.Get_spTransform()) spTransform->GenLocalTransform(false);
  }
  ~QvScopeSceneT1() { QvItem::m_pipelineQV.PopT1(); }
  // A copy would pop T1 a second time and take away the placement of the scene above.
  QvScopeSceneT1(const QvScopeSceneT1&) = delete;
  QvScopeSceneT1& operator=(const QvScopeSceneT1&) = delete;
};

// A reference to the live matrix, which changes with each push and pop; a caller that needs the
// value after its scope ends has to copy it.
QvMatrix4f& T1() { return QvItem::m_pipelineQV.m_mT1; }

// A null item, like an item of another type, gives a null pointer, so the loops below can test the
// result alone.
boost::shared_ptr<QvGeometry> AsScene(const boost::shared_ptr<QvItem>& spItem) {
  return boost::dynamic_pointer_cast<QvGeometry>(spItem);
}

}  // namespace

// ---- Placement ----------------------------------------------------------------------------------

QvVector4f QvGeometry::Get_vTranslation() {
  double x = 0.0, y = 0.0, z = 0.0;
  Get_vTranslation(&x, &y, &z);
  return QvVector4f(x, y, z);
}

// Without a transform item the outputs stay as the caller left them. The callers here therefore
// fill in neutral values first: zeros for translation and rotation, ones for scale.
void QvGeometry::Get_vTranslation(double* x, double* y, double* z) {
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) spTransform->Get_vTranslation(x, y, z);
}

// A relative move is turned into an absolute one before anything is compared or stored. From (1,
// 2, 3) a relative (0, 0, 5) stores (1, 2, 8), and a relative (0, 0, 0) ends at the comparison.
// Without a transform item the call does nothing.
void QvGeometry::Set_vTranslation(double x, double y, double z, bool bRelative) {
  const boost::shared_ptr<QvTransform> spTransform = Get_spTransform();
  if (!spTransform) return;
  double cx = 0.0, cy = 0.0, cz = 0.0;
  spTransform->Get_vTranslation(&cx, &cy, &cz);
  if (bRelative) x += cx, y += cy, z += cz;
  // An unchanged position must not mark the scene as modified or set the update flag on its
  // children. The comparison is exact, so even a tiny difference counts as a move.
  if (x == cx && y == cy && z == cz) return;
  spTransform->Set_vTranslation(x, y, z, false);
  Set_bApproxUpdateFlag(true);
  Set_bModified(true);
}

void QvGeometry::Set_vTranslation(QvVector4f* v, bool bRelative) {
  if (v) Set_vTranslation(v->m_fX, v->m_fY, v->m_fZ, bRelative);
}

QvVector4f QvGeometry::Get_vRotation() {
  double x = 0.0, y = 0.0, z = 0.0;
  Get_vRotation(&x, &y, &z);
  return QvVector4f(x, y, z);
}

void QvGeometry::Get_vRotation(double* x, double* y, double* z) {
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) spTransform->Get_vRotation(x, y, z);
}

// Always absolute: unlike the translation there is no relative form. Setting the angles already in
// force leaves the flags alone.
void QvGeometry::Set_vRotation(double x, double y, double z) {
  const boost::shared_ptr<QvTransform> spTransform = Get_spTransform();
  if (!spTransform) return;
  double cx = 0.0, cy = 0.0, cz = 0.0;
  spTransform->Get_vRotation(&cx, &cy, &cz);
  if (x == cx && y == cy && z == cz) return;
  spTransform->Set_vRotation(x, y, z);
  Set_bApproxUpdateFlag(true);
  Set_bModified(true);
}

void QvGeometry::Set_vRotation(QvVector4f* v) {
  if (v) Set_vRotation(v->m_fX, v->m_fY, v->m_fZ);
}

// Ones, not zeros, are the neutral start: a scene without a transform item reports its size
// unchanged instead of collapsed.
QvVector4f QvGeometry::Get_vScale() {
  double x = 1.0, y = 1.0, z = 1.0;
  Get_vScale(&x, &y, &z);
  return QvVector4f(x, y, z);
}

void QvGeometry::Get_vScale(double* x, double* y, double* z) {
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) spTransform->Get_vScale(x, y, z);
}

void QvGeometry::Set_vScale(double x, double y, double z) {
  const boost::shared_ptr<QvTransform> spTransform = Get_spTransform();
  if (!spTransform) return;
  double cx = 1.0, cy = 1.0, cz = 1.0;
  spTransform->Get_vScale(&cx, &cy, &cz);
  if (x == cx && y == cy && z == cz) return;
  spTransform->Set_vScale(x, y, z);
  Set_bApproxUpdateFlag(true);
  Set_bModified(true);
}

void QvGeometry::Set_vScale(QvVector4f* v) {
  if (v) Set_vScale(v->m_fX, v->m_fY, v->m_fZ);
}

// Nothing is stored in the scene itself; the flag goes to the surfaces and the child scenes only,
// and children of the other kinds are not told.
void QvGeometry::Set_bApproxUpdateFlag(bool bFlag) {
  for (const qvGeoRoot eRoot : {QV_GEOROOT_SURFACE, QV_GEOROOT_GEOMETRY})
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[eRoot])
      if (spChild) spChild->Set_bApproxUpdateFlag(bFlag);
}

// ---- Matrices on the children -------------------------------------------------------------------

bool QvGeometry::TransformByType(QvMatrix4f* m, const std::vector<qvGeoRoot>& veKinds) {
  // The kinds are handled in the order given, and a kind listed twice has the matrix applied
  // twice. Child scenes are entered only when QV_GEOROOT_GEOMETRY is among the kinds.
  for (const qvGeoRoot eRoot : veKinds) {
    // The value indexes m_avspRoots, so anything outside the range is passed over instead of read.
    if (eRoot < 0 || eRoot >= QV_GEOROOT_COUNT) continue;
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[eRoot]) {
      if (!spChild) continue;
      if (eRoot == QV_GEOROOT_GEOMETRY) {
        // The child scene's own placement is not touched: the same matrix goes to its children of
        // the same kinds, however deep.
        if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild)) spScene->TransformByType(m, veKinds);
      } else {
        spChild->Transform(m);
      }
    }
  }
  // Has to follow the children, whose new positions the box is taken from; nested scenes have
  // renewed theirs in the recursion by then. The result is that of the box update and does not say
  // whether a child was transformed.
  return UpdateBBox();
}

void QvGeometry::ScaleScene(double s) {
  QvMatrix4f mScale;
  QvVector4f vScale(s, s, s);
  mScale.SetToTransfo(&vScale, QV_TRANSFORM_SCALE);
  // The placement has to grow with the contents, or the scene would keep its old distance from its
  // parent's origin: with s = 3 a translation of (2, 0, 0) becomes (6, 0, 0). The write is
  // absolute, since v already holds the full position.
  const QvVector4f v = Get_vTranslation();
  Set_vTranslation(v.m_fX * s, v.m_fY * s, v.m_fZ * s, false);
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r)
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[r]) {
      if (!spChild) continue;
      spChild->Transform(&mScale);
      if (r == QV_GEOROOT_GEOMETRY)
        if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild)) spScene->ScaleScene(s);
    }
}

// Works from the top down: a scene's matrix must be complete before its shape and child scenes
// receive it as their parent matrix. A null parent stands for the top of the tree, where a default
// matrix is taken.
void QvGeometry::Update_mTransformTree(QvMatrix4f* pmParent) {
  QvItemTreeMatrices& tree = Edit_Tree();
  tree.m_mParentTransform = pmParent ? *pmParent : QvMatrix4f();
  // Neutral values for a scene without a transform item, since the getters then write nothing.
  double t[3] = {0.0, 0.0, 0.0}, a[3] = {0.0, 0.0, 0.0}, f[3] = {1.0, 1.0, 1.0};
  Get_vTranslation(&t[0], &t[1], &t[2]);
  Get_vRotation(&a[0], &a[1], &a[2]);
  Get_vScale(&f[0], &f[1], &f[2]);
  tree.m_mItemTransform = Get_mTransform(t[0], t[1], t[2], a[0], a[1], a[2], f[0], f[1], f[2]);
  // The parent stands on the left, so the scene's own placement acts first and the parent's after
  // it. With a parent moved by 5 along x and a scene moved by 2, the children receive a move of 7.
  tree.m_mTransformTree = tree.m_mParentTransform.Get() * tree.m_mItemTransform.Get();
  tree.m_mTransformTreeInv = tree.m_mTransformTree.Get().GetInverse();
  QvMatrix4f* pmTree = &tree.m_mTransformTree.Edit();
  if (const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape()) spShape->Update_mTransformTree(pmTree);
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (spChild) spChild->Update_mTransformTree(pmTree);
}

// ---- Walks --------------------------------------------------------------------------------------

bool QvGeometry::FindItemContext(const boost::shared_ptr<QvItem>& spItem, bool bIncludeOwn, QvMatrix4f* pm) {
  // Finds scenes only, since the descent goes through child scenes and compares nothing else. When
  // the result is false, *pm has not been written.
  assert(spItem);
  // Items are matched by id and not by pointer, so a copy carrying the same id finds the scene
  // too. Without bIncludeOwn the matrix is that of the space the scene is placed in; with it, that
  // of the space its children live in.
  if (spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spItem->m_id == m_id) {
    if (!bIncludeOwn) {
      *pm = T1();
    } else {
      const QvScopeSceneT1 step(*this);
      *pm = T1();
    }
    return true;
  }
  const QvScopeSceneT1 step(*this);
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild))
      if (spScene->FindItemContext(spItem, bIncludeOwn, pm)) return true;
  return false;
}

namespace {

// The walk shared by both forms of TransformItem: fnApply acts on the scene itself or, between
// T1 and its inverse, on a matching element; child scenes are asked again.
template <class FnScene, class FnElement>
bool TransformItemWalk(QvGeometry& scene, const boost::shared_ptr<QvItem>& spItem, const FnScene& fnScene,
                       const FnElement& fnElement) {
  // T1 keeps this scene's placement for the whole call, also while fnScene runs and while the
  // child scenes are asked.
  const QvScopeSceneT1 step(scene);
  bool bResult = false;
  // Reached with a match only at the scene where the walk began: a matching child scene is caught
  // by its parent's loop below and handled through fnElement.
  if (spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spItem->m_id == scene.m_id) {
    fnScene();
    bResult = true;
  }
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r)
    for (const boost::shared_ptr<QvItem>& spChild : scene.m_avspRoots[r]) {
      if (!spChild) continue;
      if (spChild->m_id == spItem->m_id) {
        // The change is given in global coordinates, so the element is carried there and back
        // around it. With T1 moving by 10 along x and a change that doubles x, a point at 1 goes
        // to 11, then 22, then back to 12. T1 is copied so that both passes use the same
        // placement.
        QvMatrix4f mT1 = T1();
        QvMatrix4f mInv = mT1.GetInverse();
        spChild->Transform(&mT1);
        fnElement(spChild);
        spChild->Transform(&mInv);
        bResult = true;
        // Ends the search of this kind's list only; the lists of the other kinds are still walked.
        break;
      }
      if (r == QV_GEOROOT_GEOMETRY)
        if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild))
          if (TransformItemWalk(*spScene, spItem, fnScene, fnElement)) {
            bResult = true;
            break;
          }
    }
  return bResult;
}

}  // namespace

bool QvGeometry::TransformItem(const boost::shared_ptr<QvItem>& spItem, QvMatrix4f* m, bool) {
  assert(spItem);
  return TransformItemWalk(*this, spItem, [&] { Transform(m); }, [&](const boost::shared_ptr<QvItem>& sp) { sp->Transform(m); });
}

bool QvGeometry::TransformItem(const boost::shared_ptr<QvItem>& spItem, QvVector4f* v, qvTransform eKind, bool) {
  assert(spItem);
  return TransformItemWalk(*this, spItem, [&] { Transform(v, eKind); },
                           [&](const boost::shared_ptr<QvItem>& sp) { sp->Transform(v, eKind); });
}

// Takes an item given in global coordinates and adds it to the target scene, searched from here
// downwards. An item other than a scene is brought into the target's space first; a scene is added
// with its placement as it is.
bool QvGeometry::Global_To_Model(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvGeometry>& spTarget) {
  assert(spTarget);
  if (!spItem || !spTarget) return false;
  const bool bScene = spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY;
  // Only items that are not scenes need the running matrix. The same bScene decides the pop at the
  // end, and there is no return in between, so the stack stays balanced.
  if (!bScene) m_pipelineQV.PushT1(), Get_spTransform()->GenLocalTransform(false);
  bool bResult = false;
  if (spTarget->m_id == m_id) {
    if (!bScene) {
      // T1 already includes the target's own placement, so its inverse leads straight to the space
      // of the target's children.
      QvMatrix4f mInv = T1().GetInverse();
      spItem->Transform(&mInv);
    }
    bResult = Add(spItem, spItem->Get_eItemType() != QV_ITEMTYPE_NONE);
  }
  if (!bResult)
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
      if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild))
        if ((bResult = spScene->Global_To_Model(spItem, spTarget))) break;
  if (!bScene) m_pipelineQV.PopT1();
  return bResult;
}

// Looks for the scene whose index is the item's parent index and carries the item to global
// coordinates by that scene's T1. The item is not taken out of its list. For a scene as item
// nothing is moved, and the result only says that its parent was found.
bool QvGeometry::Model_To_Global(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem || spItem->m_id.m_eParentType != QV_ITEMTYPE_GEOMETRY) return false;
  const bool bScene = spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY;
  if (!bScene) m_pipelineQV.PushT1(), Get_spTransform()->GenLocalTransform(false);
  bool bResult = false;
  if (spItem->m_id.m_ziParentIndex == m_id.m_ziIndex) {
    if (!bScene) spItem->Transform(&T1());
    bResult = true;
  }
  if (!bResult)
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
      if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild))
        if ((bResult = spScene->Model_To_Global(spItem))) break;
  if (!bScene) m_pipelineQV.PopT1();
  return bResult;
}

bool QvGeometry::CollectControlPts(const boost::shared_ptr<QvItem>& spItem, QvVector4f* pvOut) {
  assert(spItem);
  const QvScopeSceneT1 step(*this);
  bool bResult = false;
  if (spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spItem->m_id == m_id) {
    double x0, x1, y0, y1, z0, z1;
    m_bbox[QV_ITEMBBOX_OVERALL].Get(&x0, &x1, &y0, &y1, &z0, &z1);
    const QvVector4f aCorners[8] = {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0},
                                    {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}};
    // A scene has no control points of its own here, so the eight corners of its overall box stand
    // in, first the four at y1, then the four at y0, each carried to global coordinates.
    for (const QvVector4f& vCorner : aCorners) {
      QvVector4f v = T1().MultVec(&vCorner);
      // Brings the point back to w = 1: (2, 4, 6, 2) becomes (1, 2, 3, 1). A zero w cannot be
      // divided by and leaves the point as it is.
      if (v.m_fW != 0.0) v.Set(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW, 1.0);
      m_systemInfo.Add_ctl(v, pvOut);
    }
    bResult = true;
  }
  if (!QvItem::Get_bGeomChildType(spItem->Get_eItemType())) return bResult;
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      // A child scene answers for itself, so that its own placement is in T1.
      const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild);
      if (!spScene && spChild->m_id == spItem->m_id) {
        // The child gets T1 along with the output, since its own points are in the space of this
        // scene.
        spChild->Collect(pvOut, &T1());
        bResult = true;
        break;
      }
      if (spScene)
        if (spScene->CollectControlPts(spItem, pvOut)) {
          bResult = true;
          break;
        }
    }
  return bResult;
}

// The way back from CollectControlPts: pv is in global coordinates and the child receives the
// inverse of T1 to bring it into its own space. For the scene at which the walk starts, a match is
// reported but nothing is changed.
bool QvGeometry::RestoreControlPts(const boost::shared_ptr<QvItem>& spItem, int i, int j, QvVector4f* pv) {
  assert(spItem);
  const QvScopeSceneT1 step(*this);
  bool bResult = spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spItem->m_id == m_id;
  if (!QvItem::Get_bGeomChildType(spItem->Get_eItemType())) return bResult;
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      if (spChild->m_id == spItem->m_id) {
        QvMatrix4f mInv = T1().GetInverse();
        spChild->Restore(i, j, pv, &mInv);
        bResult = true;
        break;
      }
      if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild))
        if (spScene->RestoreControlPts(spItem, i, j, pv)) {
          bResult = true;
          break;
        }
    }
  return bResult;
}

bool QvGeometry::CollectSnappedPoint(const boost::shared_ptr<QvItem>& spItem, int n, QvVector4f* pvOut) {
  assert(spItem);
  const QvScopeSceneT1 step(*this);
  // The caller must ask for an item below this scene, never for the scene itself, which has no
  // snapped point to give here.
  assert(!(spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spItem->m_id == m_id) && "! Get_bIdOwner(id)");
  bool bResult = false;
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r)
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[r]) {
      if (!spChild) continue;
      if (spChild->m_id == spItem->m_id) {
        // No matrix is passed, unlike in CollectControlPts; the placement is at hand only in T1,
        // so the scope above must still be open.
        spChild->CollectSnappedPoint(n, pvOut);
        bResult = true;
        break;
      }
      if (r == QV_GEOROOT_GEOMETRY)
        if (const boost::shared_ptr<QvGeometry> spScene = AsScene(spChild))
          if (spScene->CollectSnappedPoint(spItem, n, pvOut)) {
            bResult = true;
            break;
          }
    }
  return bResult;
}

bool QvGeometry::GetSnappedPoint(QvVector4f* pv, int x0, int y0, int x1, int y1, double* pfBest, QvVector4f* pvOut,
                                 boost::shared_ptr<QvItem>* pspItem, int* piIndex) {
  const QvScopeSceneT1 step(*this);
  unsigned n = 0;
  // There is no early end: all children get the same pfBest and outputs, so a later one can still
  // better what an earlier one found. The count only serves to tell whether one of them answered.
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList)
      if (spChild && spChild->GetSnappedPoint(pv, x0, y0, x1, y1, pfBest, pvOut, pspItem, piIndex)) ++n;
  return n != 0;
}

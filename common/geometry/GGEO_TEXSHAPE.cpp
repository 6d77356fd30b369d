// The texture projection shape's values and its material.
#include "geometry/GGEO_TEXSHAPE.h"

#include <boost/make_shared.hpp>

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM_MAKE.h"

// A new shape is not being shown: its scene's inspector shows the scene until the user shows it.
QvTexShape::QvTexShape() : QvItem(QV_ITEMTYPE_TEXSHAPE) {
  m_bVisible = false;
  Reset();
}

QvTexShape::QvTexShape(const QvTexShape& source) : QvItem(QV_ITEMTYPE_TEXSHAPE) { CopyValues(source); }

QvTexShape& QvTexShape::operator=(const QvTexShape& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

void QvTexShape::Reset() {
  m_eShape = QV_TEXSHAPE_PLANE;
  m_vTrans = QvVector4f();
  m_vRot = QvVector4f();
  m_afParams = {1.0, 1.0, 1.0, 1.0};
  m_fR = 1.0;
  m_fSx = 1.0;
  m_fSy = 1.0;
  m_fXa0 = 0.0;
  m_fYa0 = 0.0;
  m_ziPendingMaterial = 0;
  m_eAxisPlane = 0;
  m_bFlipW = true;
  m_bBandFit = false;
  m_fBandTop = m_fBandBottom = 0.02f;
  m_wpMaterial.reset();
  m_eTexFitting = 0;
  m_fFitMargin = static_cast<double>(0.15f);
  m_fScale = 1.0;
}

void QvTexShape::SetParam(double& fStored, double f) {
  if (f == fStored) return;
  fStored = f;
  Set_bModified(true);
}

void QvTexShape::CopyValues(const QvTexShape& source) {
  m_bVisible = source.m_bVisible;
  m_eShape = source.m_eShape;
  m_vTrans = source.m_vTrans;
  m_vRot = source.m_vRot;
  m_afParams = source.m_afParams;
  m_eAxisPlane = source.m_eAxisPlane;
  m_bFlipW = source.m_bFlipW;
  m_bBandFit = source.m_bBandFit;
  m_fBandTop = source.m_fBandTop;
  m_fBandBottom = source.m_fBandBottom;
  m_fR = source.m_fR;
  m_fSx = source.m_fSx;
  m_fSy = source.m_fSy;
  m_fXa0 = source.m_fXa0;
  m_fYa0 = source.m_fYa0;
  m_ziPendingMaterial = source.m_ziPendingMaterial;
  m_wpMaterial = source.m_wpMaterial;
  m_afBBox = source.m_afBBox;
  m_eTexFitting = source.m_eTexFitting;
  m_fFitMargin = source.m_fFitMargin;
  m_fScale = source.m_fScale;
}

boost::shared_ptr<QvItem> QvTexShape::Get_spNewCopy() { return NewCopy_As<QvTexShape>(); }

bool QvTexShape::Assign(boost::shared_ptr<QvItem> spItem) {
  const boost::shared_ptr<QvTexShape> spShape = boost::dynamic_pointer_cast<QvTexShape>(spItem);
  if (!spShape) return false;
  *this = *spShape;
  return true;
}

void QvTexShape::Set_spMaterial(const boost::shared_ptr<QvMaterial>& spMaterial) {
  if (spMaterial == m_wpMaterial.lock()) return;
  m_wpMaterial = spMaterial;
  Set_bModified(true);
}

void QvTexShape::Set_vTrans(const QvVector4f& v) {
  if (v.m_fX == m_vTrans.m_fX && v.m_fY == m_vTrans.m_fY && v.m_fZ == m_vTrans.m_fZ) return;
  m_vTrans = v;
  Set_bModified(true);
}

void QvTexShape::Update_mTransformTree(QvMatrix4f* pmParent) {
  QvItemTreeMatrices& tree = Edit_Tree();
  tree.m_mParentTransform = pmParent ? *pmParent : QvMatrix4f();
  tree.m_mTransformTree = tree.m_mParentTransform;
  tree.m_mTransformTreeInv = tree.m_mTransformTree.Get().GetInverse();
}

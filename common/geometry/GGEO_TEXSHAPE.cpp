// The texture projection shape's values and its material.
#include "geometry/GGEO_TEXSHAPE.h"

#include <boost/make_shared.hpp>

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM_MAKE.h"

// A new shape is not being shown: its scene's inspector shows the scene until the user shows it.
QvTexShape::QvTexShape() : QvItem(QV_ITEMTYPE_TEXSHAPE) {
  // Set apart from Reset, which leaves visibility alone, so resetting a shape in use does not hide
  // it.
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
  // The fitted box is kept; the rest of the values go back to their defaults.
  const std::array<double, 6> afBBox = Values().afBBox;
  // Clearing drops the box with the other values, so it was copied out beforehand. It is written
  // back only if it differs from the default, as Edit would otherwise make values that are all
  // defaults.
  m_values.Clear();
  if (afBBox != Values().afBBox) m_values.Edit().afBBox = afBBox;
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

// Slots 0 to 3 index the parameter array and 4 to 8 go through the member table: slot 5 is
// apMembers[1], fSx.
double* QvTexShape::ParamSlot(qvValues& values, unsigned zi) {
  if (zi < 4) return &values.afParams[zi];
  double qvValues::*const apMembers[5] = {&qvValues::fR, &qvValues::fSx, &qvValues::fSy, &qvValues::fXa0,
                                          &qvValues::fYa0};
  return zi < 9 ? &(values.*apMembers[zi - 4]) : nullptr;
}

double QvTexShape::ParamOf(const qvValues& values, unsigned zi) {
  // The cast only lets the slot lookup be shared; the value is read and not written.
  double* pf = ParamSlot(const_cast<qvValues&>(values), zi);
  return pf ? *pf : 0.0;
}

void QvTexShape::SetParam(unsigned zi, double f) {
  // The comparison reads through Get, so setting a default value on an untouched shape neither
  // makes the values nor marks it.
  if (zi >= 9 || ParamOf(m_values.Get(), zi) == f) return;
  *ParamSlot(m_values.Edit(), zi) = f;
  Set_bModified(true);
}

// The parent and the channels are not copied: they stay those of the receiving item. A new
// persistent member has to be added here, or copies and Assign will lose it.
void QvTexShape::CopyValues(const QvTexShape& source) {
  m_bVisible = source.m_bVisible;
  m_eShape = source.m_eShape;
  m_values = source.m_values;
  m_eAxisPlane = source.m_eAxisPlane;
  m_bFlipW = source.m_bFlipW;
  m_bBandFit = source.m_bBandFit;
  m_fBandTop = source.m_fBandTop;
  m_fBandBottom = source.m_fBandBottom;
  m_ziPendingMaterial = source.m_ziPendingMaterial;
  m_wpMaterial = source.m_wpMaterial;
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
  // An expired material locks to null, so setting null after it is gone changes nothing and does
  // not mark the shape.
  if (spMaterial == m_wpMaterial.lock()) return;
  m_wpMaterial = spMaterial;
  Set_bModified(true);
}

void QvTexShape::Set_vTrans(const QvVector4f& v) {
  const QvVector4f& vTrans = Values().vTrans;
  // w is not compared: a vector that differs in w alone is ignored.
  if (v.m_fX == vTrans.m_fX && v.m_fY == vTrans.m_fY && v.m_fZ == vTrans.m_fZ) return;
  m_values.Edit().vTrans = v;
  Set_bModified(true);
}

void QvTexShape::Update_mTransformTree(QvMatrix4f* pmParent) {
  QvItemTreeMatrices& tree = Edit_Tree();
  tree.m_mParentTransform = pmParent ? *pmParent : QvMatrix4f();
  // The tree matrix is the parent's alone, identity without one; the shape's own translation and
  // rotation are not multiplied in. The inverse is taken from it, so it must come last.
  tree.m_mTransformTree = tree.m_mParentTransform;
  tree.m_mTransformTreeInv = tree.m_mTransformTree.Get().GetInverse();
}

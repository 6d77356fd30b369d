// The texture shape's material, fitted box and place in the transform tree.
#include "geometry/GGEO_TEXSHAPE.h"

#include "geometry/GGEO_MATERIAL.h"

#include <boost/make_shared.hpp>

QvTexShape::QvTexShape() : QvItem(QV_ITEMTYPE_TEXSHAPE) {}

QvTexShape::QvTexShape(const QvTexShape& source)
    : QvItem(QV_ITEMTYPE_TEXSHAPE),
      m_ziMaterial_ForIO(source.m_ziMaterial_ForIO),
      m_spMaterial(source.m_spMaterial),
      m_afBBox(source.m_afBBox) {}

QvTexShape& QvTexShape::operator=(const QvTexShape& source) {
  if (this == &source) return *this;
  m_ziMaterial_ForIO = source.m_ziMaterial_ForIO;
  m_spMaterial = source.m_spMaterial;
  m_afBBox = source.m_afBBox;
  return *this;
}

boost::shared_ptr<QvItem> QvTexShape::Get_spNewCopy() {
  const boost::shared_ptr<QvTexShape> spCopy = boost::make_shared<QvTexShape>(*this);
  QvItem::ColorMap_Register(spCopy);
  return spCopy;
}

bool QvTexShape::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTexShape> spShape = boost::dynamic_pointer_cast<QvTexShape>(spItem)) *this = *spShape;
  return true;
}

bool QvTexShape::Set_spMaterial(const boost::shared_ptr<QvMaterial>& spMaterial) {
  if (m_spMaterial == spMaterial) return false;
  m_spMaterial = spMaterial;
  return true;
}

void QvTexShape::FitToBBox(double x0, double x1, double y0, double y1, double z0, double z1) {
  m_afBBox = {{x0, x1, y0, y1, z0, z1}};
}

void QvTexShape::Update_mTransformTree(QvMatrix4f* pmParent) {
  m_mParentTransform = pmParent ? *pmParent : QvMatrix4f();
  m_mTransformTree = m_mParentTransform;
  m_mTransformTreeInv = m_mTransformTree.GetInverse();
}

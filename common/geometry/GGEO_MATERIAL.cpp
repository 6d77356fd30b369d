// The material's texture slots and their media entries.
#include "geometry/GGEO_MATERIAL.h"

#include <boost/make_shared.hpp>

QvMaterial::QvMaterial() : QvItem(QV_ITEMTYPE_MATERIAL) {}

QvMaterial::QvMaterial(const QvMaterial& source)
    : QvItem(QV_ITEMTYPE_MATERIAL),
      m_awszMediaEntryRefs(source.m_awszMediaEntryRefs),
      m_awpMediaEntries(source.m_awpMediaEntries) {}

QvMaterial& QvMaterial::operator=(const QvMaterial& source) {
  if (this == &source) return *this;
  m_awszMediaEntryRefs = source.m_awszMediaEntryRefs;
  m_awpMediaEntries = source.m_awpMediaEntries;
  return *this;
}

boost::shared_ptr<QvItem> QvMaterial::Get_spNewCopy() {
  const boost::shared_ptr<QvMaterial> spCopy = boost::make_shared<QvMaterial>(*this);
  QvItem::ColorMap_Register(spCopy);
  return spCopy;
}

bool QvMaterial::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvMaterial> spMaterial = boost::dynamic_pointer_cast<QvMaterial>(spItem))
    *this = *spMaterial;
  return true;
}

boost::shared_ptr<QvMediaEntry> QvMaterial::Get_spMediaEntry(int eTexture) const {
  if (eTexture < 0 || eTexture >= QV_MATERIAL_TEXTURES) return {};
  return m_awpMediaEntries[eTexture].lock();
}

void QvMaterial::Set_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, int eTexture) {
  if (eTexture < 0 || eTexture >= QV_MATERIAL_TEXTURES) return;
  m_awpMediaEntries[eTexture] = spEntry;
}

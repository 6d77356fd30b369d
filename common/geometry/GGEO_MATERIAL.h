// QvMaterial: the surface of a scene's meshes. This first form keeps what the document root binds
// after loading: per texture slot (qvTexture, five) the uuid text of the media entry that the file
// named and the entry itself; colours, shading and drawing arrive with the meshes.
#pragma once

#include <array>
#include <string>

#include "geometry/GSITEM.h"

constexpr int QV_MATERIAL_TEXTURES = 5;

class QvMaterial : public QvItem {
public:
  QvMaterial();
  QvMaterial(const QvMaterial& source);
  QvMaterial& operator=(const QvMaterial& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The texture slot's entry, held weakly (the project owns it); empty outside the five slots.
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry(int eTexture) const;
  void Set_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, int eTexture);

  // The uuid texts of the slots' entries as the file reader found them.
  std::array<std::wstring, QV_MATERIAL_TEXTURES> m_awszMediaEntryRefs;

private:
  std::array<boost::weak_ptr<QvMediaEntry>, QV_MATERIAL_TEXTURES> m_awpMediaEntries;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

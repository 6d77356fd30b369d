// QvMaterial: the surface of a scene's meshes. This first form keeps its name and colour and what
// the document root binds after loading: per texture slot (qvTexture, five) the uuid text of the
// media entry that the file named and the entry itself; shading and drawing arrive with the meshes.
#pragma once

#include <array>
#include <string>

#include "geometry/GSITEM.h"

constexpr int QV_MATERIAL_TEXTURES = 5;

class QvMaterial : public QvItem {
public:
  QvMaterial();
  // A material of that name (null: "Material").
  explicit QvMaterial(const wchar_t* wszName);
  QvMaterial(const QvMaterial& source);
  QvMaterial& operator=(const QvMaterial& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  // The colour of every path part; setting another one marks the material modified.
  const QvColorRgba& Get_kColor(qvPathPart ePart) override;
  void Get_cColor(qvPathPart ePart, double* rgba) override;
  void Set_cColor(qvPathPart ePart, double* rgba) override;
  // A material's picture needs the material-preview scene, which the scene materials bring; until
  // then there is no picture and the answer is false.
  bool UpdateFBOPreview(bool /*bReadBack*/) { return false; }

  // The texture slot's entry, held weakly (the project owns it); empty outside the five slots.
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry(int eTexture) const;
  void Set_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, int eTexture);

  // The uuid texts of the slots' entries as the file reader found them.
  std::array<std::wstring, QV_MATERIAL_TEXTURES> m_awszMediaEntryRefs;

private:
  std::wstring m_wszName;
  QvColorRgba m_kColor{0.8, 0.8, 0.8, 1.0};
  std::array<boost::weak_ptr<QvMediaEntry>, QV_MATERIAL_TEXTURES> m_awpMediaEntries;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

// The material's texture slots: slots outside the five are ignored and copies take the uuid texts
// along under an identity of their own. Binding entries is tested with the project upkeep.
#include "geometry/GGEO_MATERIAL.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "geometry/GGEO_ENUMS.h"

namespace {

TEST(QvMaterialTest, OnlyTheFiveTextureSlotsExistAndCopiesKeepTheirTexts) {
  QvMaterial material;
  for (const int eTexture : {-1, 0, static_cast<int>(QV_TEXTURE_BUMP), QV_MATERIAL_TEXTURES}) {
    material.Set_spMediaEntry(boost::shared_ptr<QvMediaEntry>(), eTexture);
    EXPECT_FALSE(material.Get_spMediaEntry(eTexture)) << eTexture;
  }
  material.m_awszMediaEntryRefs[QV_TEXTURE_BUMP] = L"uuid";
  const boost::shared_ptr<QvMaterial> spCopy = boost::dynamic_pointer_cast<QvMaterial>(material.Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_awszMediaEntryRefs[QV_TEXTURE_BUMP], L"uuid");
  EXPECT_NE(spCopy->m_id.m_ziIndex, material.m_id.m_ziIndex);
  QvMaterial other;
  EXPECT_FALSE(other.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(other.Assign(spCopy));
  EXPECT_EQ(other.m_awszMediaEntryRefs[QV_TEXTURE_BUMP], L"uuid");
}

}  // namespace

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

namespace {

TEST(QvMaterialTest, StartsAsResetLeavesItAndHoldsValuesToTheirRanges) {
  QvMaterial m;
  EXPECT_EQ(m.Get_wszName(), L"Unnamed");
  EXPECT_EQ(m.Get_fShininess(), 60.0);
  EXPECT_EQ(m.m_surface.kSpecular.m_fR, static_cast<double>(0.85f));
  EXPECT_EQ(m.m_surface.kAmbient.m_fR, static_cast<double>(0.4f));
  EXPECT_TRUE(m.m_surface.bRayTraced);
  EXPECT_EQ(m.m_surface.iTexRepeat, 0) << "Clamp";
  EXPECT_FLOAT_EQ(m.Get_fShininess_t(), 0.46875f);
  struct Case {
    void (QvMaterial::*fnSet)(double);
    double (QvMaterial::*fnGet)() const;
    double fIn, fStored;
  };
  const Case cases[] = {
      {&QvMaterial::Set_fShininess, &QvMaterial::Get_fShininess, 200, 128},
      {&QvMaterial::Set_fShininess, &QvMaterial::Get_fShininess, -5, 0},
      {&QvMaterial::Set_fKn, &QvMaterial::Get_fKn, 0.5, 1},
      {&QvMaterial::Set_fKn, &QvMaterial::Get_fKn, 3, 2},
      {&QvMaterial::Set_fTexScale, &QvMaterial::Get_fTexScale, 0, 0.001},
      {&QvMaterial::Set_fEmission, &QvMaterial::Get_fEmission, 1.5, 1},
      {&QvMaterial::Set_fFuzz, &QvMaterial::Get_fFuzz, -1, 0},
  };
  for (const Case& c : cases) {
    QvMaterial x;
    (x.*c.fnSet)(c.fIn);
    EXPECT_EQ((x.*c.fnGet)(), c.fStored) << c.fIn;
  }
  // The levels of a reset material are its single-precision defaults: nothing changes.
  QvMaterial r;
  r.m_surface.fShininess = 3;
  r.Set_wszName(L"Brass");
  r.Reset();
  EXPECT_EQ(r.Get_wszName(), L"Unnamed");
  EXPECT_EQ(r.Get_fShininess(), 60.0);
  EXPECT_FALSE(r.Get_bModified());
}

}  // namespace

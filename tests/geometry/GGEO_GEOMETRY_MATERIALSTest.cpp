// A scene's material names, its texture shape's material and its hyperlink: an instrument answers
// its model's shop link without losing the link it was given.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

TEST(QvGeometryMaterialsTest, MaterialNamesGiveNilForEmptySlotsAndTheSlotOfTheMaterial) {
  const auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  ASSERT_TRUE(spScene->Get_spMaterial());
  QvItemVector& vspMaterials = spScene->m_avspRoots[QV_GEOROOT_MATERIAL];
  ASSERT_EQ(vspMaterials.size(), 4u);
  // An emptied slot keeps its place in the list, so "Green" stays at index 2 and the names still
  // line up with the slots.
  vspMaterials[1].reset();
  std::vector<std::wstring> vwszNames;
  EXPECT_EQ(spScene->Get_wszMaterials(spScene->Get_spMaterial(2), &vwszNames), 2u);
  EXPECT_EQ(vwszNames, (std::vector<std::wstring>{L"White", L"Nil", L"Green", L"Blue"}));
  // A foreign material and null both answer 0, which is also the first slot's index, so the result
  // alone doesn't tell a caller that nothing was found. Null is not matched to an empty slot
  // either: slot 1 is empty here, yet the answer is 0. The name list may be null when only the
  // index is wanted.
  EXPECT_EQ(spScene->Get_wszMaterials(boost::make_shared<QvMaterial>(L"Elsewhere"), nullptr), 0u);
  EXPECT_EQ(spScene->Get_wszMaterials(nullptr, nullptr), 0u);
}

TEST(QvGeometryMaterialsTest, TheTextureShapeTakesADifferentMaterialOnlyAndIsMarked) {
  const auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
  EXPECT_FALSE(spScene->Get_spTexShapeMaterial()) << "no texture shape yet";
  const auto spWood = boost::make_shared<QvMaterial>(L"Wood");
  // Setting a material on a scene without a texture shape makes the shape first.
  spScene->Set_spTexShapeMaterial(spWood);
  const boost::shared_ptr<QvTexShape> spShape = spScene->Get_spTexShape();
  ASSERT_TRUE(spShape);
  EXPECT_EQ(spScene->Get_spTexShapeMaterial(), spWood);
  EXPECT_TRUE(spShape->m_bModified);
  // Cleared by hand so that the second call, with the same material, would show if it marked the
  // shape again.
  spShape->m_bModified = false;
  spScene->Set_spTexShapeMaterial(spWood);
  EXPECT_FALSE(spShape->m_bModified);
}

TEST(QvGeometryMaterialsTest, AnInstrumentAnswersItsShopLinkAndKeepsItsOwn) {
  const auto spPlain = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
  spPlain->Set_wszHyperlink(L"https://example.org/lesson");
  EXPECT_EQ(spPlain->Get_wszHyperlink(), L"https://example.org/lesson");
  EXPECT_TRUE(spPlain->Get_bModified());

  const auto spKeyboard = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 0u);
  // The stored link stays in m_wszHyperlink, but for an instrument the getter answers the shop
  // link of its model instead.
  spKeyboard->Set_wszHyperlink(L"mine");
  const std::wstring wszShop = spKeyboard->Get_wszHyperlink();
  EXPECT_EQ(wszShop, QvGeometry::Get_wszShopLink(QV_GEOINSTRUMENT_KEYBOARD));
  EXPECT_EQ(wszShop.size(), 22u);
  EXPECT_EQ(spKeyboard->m_wszHyperlink, L"mine") << "asking stores nothing";
  // Models past the keyboard, guitars and basses have no shop page.
  for (int e = QV_GEOINSTRUMENT_KEYBOARD; e <= QV_GEOINSTRUMENT_NECK_THROUGH_BASS; ++e)
    EXPECT_EQ(QvGeometry::Get_wszShopLink(e).size(), 22u) << e;
  // An empty string is the answer for a model without a shop page, so callers must expect it.
  EXPECT_TRUE(QvGeometry::Get_wszShopLink(QV_GEOINSTRUMENT_LEFT_HAND).empty());
  EXPECT_TRUE(QvGeometry::Get_wszShopLink(QV_GEOINSTRUMENT_PATHS_TIGER).empty());
}

}  // namespace

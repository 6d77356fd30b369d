// The geometry's scene lists: lookups by id through nested geometries, the child instrument, copies.
#include "geometry/GGEO_GEOMETRY.h"

#include <gtest/gtest.h>

namespace {

struct SceneFixture : ::testing::Test {
  boost::shared_ptr<QvGeometry> spTop{new QvGeometry(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0, 0)};
  boost::shared_ptr<QvGeometry> spPlain{new QvGeometry(L"Stand", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0, 0)};
  boost::shared_ptr<QvGeometry> spGuitar{new QvGeometry(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 3, 0)};
  boost::shared_ptr<QvGeometry> spInner{new QvGeometry(L"Neck", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0, 0)};

  void SetUp() override {
    spGuitar->Add(spInner);
    spTop->Add(spPlain);
    spTop->Add(spGuitar);
  }
};

TEST_F(SceneFixture, FindsNestedItemsAndSpellsTheirPath) {
  std::wstring wszPath = L"project=0,mediaentry=2";
  EXPECT_EQ(spTop->Get_spIdOwner(spInner->m_id, &wszPath), spInner);
  EXPECT_EQ(wszPath, L"project=0,mediaentry=2,geometry=1,geometry=0");
  EXPECT_EQ(spTop->Get_spIdOwner(spGuitar->m_id, nullptr), spGuitar);
}

TEST_F(SceneFixture, AFailedLookupLeavesThePathAlone) {
  const boost::shared_ptr<QvGeometry> spStranger(new QvGeometry(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0, 0));
  std::wstring wszPath = L"project=0";
  EXPECT_FALSE(spTop->Get_spIdOwner(spStranger->m_id, &wszPath));
  EXPECT_EQ(wszPath, L"project=0");
}

TEST_F(SceneFixture, TheChildInstrumentIsTheFirstInstrumentGeometry) {
  EXPECT_EQ(spTop->Get_spChildInstrument(), spGuitar);
  EXPECT_EQ(spTop->Get_spChildInstrument()->Get_ziInstrModel(), 3u);
  EXPECT_FALSE(spGuitar->Get_spChildInstrument());
  EXPECT_TRUE(spTop->Get_bTopGeometry());
  EXPECT_FALSE(spGuitar->Get_bTopGeometry());
}

TEST_F(SceneFixture, ACopyOwnsFreshChildrenLinkedToItself) {
  const boost::shared_ptr<QvGeometry> spCopy = boost::static_pointer_cast<QvGeometry>(spTop->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_nItems(QV_GEOROOT_GEOMETRY), 2u);
  const boost::shared_ptr<QvItem> spCopiedGuitar = spCopy->Get_spItem(QV_GEOROOT_GEOMETRY, 1);
  EXPECT_NE(spCopiedGuitar, spGuitar);
  EXPECT_EQ(spCopiedGuitar->Get_spParentItem(), spCopy);
  EXPECT_EQ(spCopiedGuitar->m_id.m_ziParentIndex, spCopy->m_id.m_ziIndex);
  // The copy's items are its own: the original's ids are not found in it.
  EXPECT_FALSE(spCopy->Get_spIdOwner(spGuitar->m_id, nullptr));
  EXPECT_EQ(spCopy->Get_spIdOwner(spCopiedGuitar->m_id, nullptr), spCopiedGuitar);
}

}  // namespace

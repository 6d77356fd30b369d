// Keyframes: recording a driven item, the pole list, moving poles with the time, claiming poles
// after loading, selection moving the needle, copies, ownership and the inspector page.
#include "geometry/GGEO_KEYFRAME.h"

#include "GGEO_ANIMTestItems.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

// Each test gets its own fixture, so channels and poles recorded in one test never reach the next.
// The item begins without any poles; the first Init on it creates them, and a test that reads a
// channel has to call Init before it does.
class GGEO_KEYFRAME_Init : public ::testing::Test {
protected:
  // The two values differ, so a pole's value tells which channel it came from: 2.0 belongs to
  // channel 0 and 0.5 to channel 1.
  void SetUp() override {
    m_spItem->m_fX = 2.0;
    m_spItem->m_fGain = 0.5;
  }
  // Returns the keys in the channel's own order, so one comparison checks the number of poles and
  // their order together. The channel pointer is used unchecked, so the channel must already
  // exist.
  std::vector<double> Keys(unsigned ziChannel) {
    std::vector<double> v;
    const boost::shared_ptr<QvGeoChannel> spChannel = m_spItem->Get_spGeoChannel(ziChannel);
    for (unsigned i = 0; i < spChannel->Get_nGeoPoles(); ++i) v.push_back(spChannel->Get_spGeoPole(i)->m_fKey);
    return v;
  }

  boost::shared_ptr<QvAnimatedTestItem> m_spItem = boost::make_shared<QvAnimatedTestItem>();
  // Held by a shared pointer because the poles' links back to their keyframe are compared with
  // this very pointer.
  boost::shared_ptr<QvGeoKeyframe> m_spKeyframe = boost::make_shared<QvGeoKeyframe>();
};

// Two channels with a pole at 0 and one at 0.25 each make the four poles that the keyframe lists.
TEST_F(GGEO_KEYFRAME_Init, AFirstKeyframeGivesEachChannelPolesAtZeroAndItsTime) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.25, m_spItem);
  EXPECT_EQ(m_spKeyframe->Get_eKeyframeType(), QV_KEYFRAME_TRANSFORM);
  EXPECT_EQ(m_spKeyframe->Get_fTime(), 0.25);
  EXPECT_EQ(m_spKeyframe->Get_spItemToDrive(), m_spItem);
  ASSERT_EQ(m_spItem->Get_nGeoChannels(), 2u);
  EXPECT_EQ(Keys(0), (std::vector<double>{0.0, 0.25}));
  EXPECT_EQ(Keys(1), (std::vector<double>{0.0, 0.25}));
  // Both the pole at the keyframe's time and the starting pole at 0 take the item's present value:
  // 2.0 is read here from the later pole of channel 0, and 0.5 below from the starting pole of
  // channel 1.
  EXPECT_EQ(m_spItem->Get_spGeoChannel(0)->Get_spGeoPole(1)->m_fValue, 2.0);
  EXPECT_EQ(m_spItem->Get_spGeoChannel(1)->Get_spGeoPole(0)->m_fValue, 0.5);
  ASSERT_EQ(m_spKeyframe->Get_nGeoPoles(), 4u);
  // The starting poles at key 0 link to this keyframe too, not just the pair recorded at its time.
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(m_spKeyframe->Get_spGeoPole(i)->Get_spGeoKeyframe(), m_spKeyframe);
}

// At time 0 the starting pole and the recorded pole would have the same key, so each channel gets
// one pole instead of two and the list holds 2, not 4.
TEST_F(GGEO_KEYFRAME_Init, AFirstKeyframeAtZeroListsOnePolePerChannel) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.0, m_spItem);
  EXPECT_EQ(Keys(0), (std::vector<double>{0.0}));
  EXPECT_EQ(m_spKeyframe->Get_nGeoPoles(), 2u);
}

TEST_F(GGEO_KEYFRAME_Init, InitAgainAtItsTimeTakesTheNewValues) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  m_spItem->m_fX = 7.0;
  // The second Init finds a pole at 0.5 in each channel and overwrites its value, so the count
  // stays at 4. The pole at 0 keeps the 2.0 it was given when the channel began.
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  EXPECT_EQ(m_spKeyframe->Get_nGeoPoles(), 4u);
  EXPECT_EQ(Keys(0), (std::vector<double>{0.0, 0.5}));
  EXPECT_EQ(m_spItem->Get_spGeoChannel(0)->Get_spGeoPole_ByKey(0.5)->m_fValue, 7.0);
  EXPECT_EQ(m_spItem->Get_spGeoChannel(0)->Get_spGeoPole_ByKey(0.0)->m_fValue, 2.0);
}

TEST_F(GGEO_KEYFRAME_Init, AnItemWithoutChannelsRecordsNothing) {
  const boost::shared_ptr<QvParentTestItem> spPlain = boost::make_shared<QvParentTestItem>();
  m_spKeyframe->Init(QV_KEYFRAME_CAMERA, 0.5, spPlain);
  EXPECT_EQ(m_spKeyframe->Get_nGeoPoles(), 0u);
  EXPECT_EQ(m_spKeyframe->Get_spItemToDrive(), spPlain);
  // A null item is ignored: the keyframe goes on driving the item it already had.
  m_spKeyframe->Init(QV_KEYFRAME_CAMERA, 0.5, boost::shared_ptr<QvItem>());
  EXPECT_EQ(m_spKeyframe->Get_spItemToDrive(), spPlain);
}

// The keyframe points at the item it drives; the scene owns both.
TEST_F(GGEO_KEYFRAME_Init, TheKeyframeDoesNotKeepItsItemAlive) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.25, m_spItem);
  const boost::weak_ptr<QvItem> wpItem = m_spItem;
  // This drops the fixture's own pointer. The weak pointer can only expire if neither the keyframe
  // nor the poles it still lists own the item.
  m_spItem.reset();
  EXPECT_TRUE(wpItem.expired());
  EXPECT_FALSE(m_spKeyframe->Get_spItemToDrive());
}

// ---- Time edits ---------------------------------------------------------------------------------

TEST_F(GGEO_KEYFRAME_Init, ATimeEditIsClampedAndMovesThePolesRecordedAtItsTime) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  const boost::shared_ptr<QvParentTestItem> spScene = boost::make_shared<QvParentTestItem>();
  // The parent is set so that the modified mark of a time edit can be seen arriving at the scene.
  m_spKeyframe->Set_spParentItem(spScene);
  // Listed: the two poles the channels began with (key 0), then the two recorded at 0.5.
  ASSERT_EQ(m_spKeyframe->Get_nGeoPoles(), 4u);
  // The cases run in order on one keyframe, each from the time the last one left: 0.5, 1.0, 0.75,
  // 0.0. Times are held to 0 to 1, and a NaN becomes 0. The NaN comes last because it brings poles
  // 2 and 3 to key 0, where their keys no longer set them apart from poles 0 and 1.
  const struct {
    double fEntered, fStored;
  } cases[] = {{1.5, 1.0}, {0.75, 0.75}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const auto& c : cases) {
    m_spKeyframe->Set_fTime(c.fEntered);
    EXPECT_EQ(m_spKeyframe->Get_fTime(), c.fStored) << c.fEntered;
    EXPECT_EQ(m_spKeyframe->Get_spGeoPole(2)->m_fKey, c.fStored) << c.fEntered;
    EXPECT_EQ(m_spKeyframe->Get_spGeoPole(3)->m_fKey, c.fStored) << c.fEntered;
    EXPECT_EQ(m_spKeyframe->Get_spGeoPole(0)->m_fKey, 0.0) << c.fEntered;
  }
  // The clamp turns -0.2 into 0.0, which is the time the NaN case left behind, so the modified
  // marks checked next come from the earlier moves.
  m_spKeyframe->Set_fTime(-0.2);
  EXPECT_EQ(m_spKeyframe->Get_fTime(), 0.0);
  EXPECT_TRUE(m_spKeyframe->Get_spGeoPole(2)->Get_bModified());
  // Pole 0 kept its key through all the edits, so it carries no mark although its keyframe was
  // edited.
  EXPECT_FALSE(m_spKeyframe->Get_spGeoPole(0)->Get_bModified());
  EXPECT_TRUE(spScene->Get_bModified());
  EXPECT_TRUE(m_spItem->Get_bModified());
  // ApplyToGeoPoles gives every listed pole the time.
  m_spKeyframe->m_fTime = 0.25;
  // Writing the field directly bypasses the setter, so all four poles still have key 0 at this
  // point. This call takes the starting poles along too, which a time edit from 0.5 did not.
  m_spKeyframe->ApplyToGeoPoles();
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(m_spKeyframe->Get_spGeoPole(i)->m_fKey, 0.25);
}

// Moved poles are found and applied under their new time at once.
TEST_F(GGEO_KEYFRAME_Init, MovedPolesApplyAtTheNewTime) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.0, m_spItem);
  m_spItem->m_fX = 10.0;
  const boost::shared_ptr<QvGeoKeyframe> spLater = boost::make_shared<QvGeoKeyframe>();
  // The channels exist by now, with x = 2 at key 0, so this adds a pole with x = 10 at 0.5, which
  // the next line moves to 1.0.
  spLater->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  spLater->Set_fTime(1.0);
  const boost::shared_ptr<QvGeoChannel> spX = m_spItem->Get_spGeoChannel(0);
  EXPECT_FALSE(spX->Get_spGeoPole_ByKey(0.5));
  ASSERT_TRUE(spX->Get_spGeoPole_ByKey(1.0));
  m_spItem->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.5, boost::shared_ptr<QvGeoKeyframe>());
  // Halfway between 2 at key 0 and 10 at key 1 is 2 + 0.5 * 8 = 6. A pole still found at 0.5 would
  // give 10.
  EXPECT_DOUBLE_EQ(m_spItem->m_fX, 6.0);
}

TEST_F(GGEO_KEYFRAME_Init, AnUnchangedTimeMovesAndMarksNothing) {
  m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  m_spKeyframe->Set_fTime(0.5);
  // This also relies on Init leaving the keyframe unmarked, since nothing clears the mark in
  // between.
  EXPECT_FALSE(m_spKeyframe->Get_bModified());
  EXPECT_FALSE(m_spKeyframe->Get_spGeoPole(0)->Get_bModified());
}

// ---- Poles --------------------------------------------------------------------------------------

TEST(GGEO_KEYFRAME, PolesAreListedLinkedAndRemoved) {
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  const boost::shared_ptr<QvGeoPole> spPole = boost::make_shared<QvGeoPole>(1.0, 0.5);
  spKeyframe->Add_spGeoPole(spPole);
  // Adding does not filter duplicates: the same pole now takes two places in the list.
  spKeyframe->Add_spGeoPole(spPole);
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 2u);
  EXPECT_EQ(spPole->Get_spGeoKeyframe(), spKeyframe);
  // An index past the end gives a null pointer, as does the item interface's Get_spItem below.
  EXPECT_FALSE(spKeyframe->Get_spGeoPole(2));
  EXPECT_EQ(spKeyframe->Get_nRoots(), 1u);
  EXPECT_EQ(spKeyframe->Get_nItems(0), 2u);
  EXPECT_EQ(spKeyframe->Get_spItem(0, 1), spPole);
  EXPECT_FALSE(spKeyframe->Get_spItem(0, 2));
  // The item interface hands out the pole list itself, not a copy of it: both calls return the
  // same pointer.
  EXPECT_EQ(spKeyframe->Get_pvspItems(0), spKeyframe->Get_pvspGeoPoles());
  EXPECT_FALSE(spKeyframe->Get_bEmptyItems(0));

  // One call removes both entries of the pole and clears its link, so the count falls from 2 to 0
  // and a second call has nothing to delete and returns false.
  EXPECT_TRUE(spKeyframe->Delete_spGeoPole(spPole));
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 0u);
  EXPECT_FALSE(spPole->Get_spGeoKeyframe());
  EXPECT_FALSE(spKeyframe->Delete_spGeoPole(spPole));
  EXPECT_TRUE(spKeyframe->Get_bEmptyItems(0));

  spKeyframe->Add_spGeoPole(spPole);
  spKeyframe->Clear_spGeoPoles();
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 0u);
}

TEST(GGEO_KEYFRAME, CopiesHoldPoleCopiesWithoutLinks) {
  const boost::shared_ptr<QvAnimatedTestItem> spItem = boost::make_shared<QvAnimatedTestItem>();
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->Init(QV_KEYFRAME_COLOR, 0.5, spItem);
  spKeyframe->Set_bNodeOpen(true);
  spKeyframe->m_fGridSize = 50.0;
  spKeyframe->m_eMovieResolution = 3;
  // Both ways of copying must pass the same checks; the cast gives null if the item-interface copy
  // is not a keyframe, which the assertion catches first.
  for (const boost::shared_ptr<QvGeoKeyframe>& spCopy :
       {spKeyframe->NewCopy(), boost::dynamic_pointer_cast<QvGeoKeyframe>(spKeyframe->Get_spNewCopy())}) {
    ASSERT_TRUE(spCopy);
    EXPECT_EQ(spCopy->Get_eKeyframeType(), QV_KEYFRAME_COLOR);
    EXPECT_EQ(spCopy->Get_fTime(), 0.5);
    EXPECT_EQ(spCopy->Get_spItemToDrive(), spItem);
    EXPECT_TRUE(spCopy->Get_bNodeOpen());
    EXPECT_EQ(spCopy->m_fGridSize, 50.0);
    EXPECT_EQ(static_cast<int>(spCopy->Get_eMovieResolution()), 3);
    ASSERT_EQ(spCopy->Get_nGeoPoles(), spKeyframe->Get_nGeoPoles());
    for (unsigned i = 0; i < spCopy->Get_nGeoPoles(); ++i) {
      EXPECT_NE(spCopy->Get_spGeoPole(i), spKeyframe->Get_spGeoPole(i));
      // The copied poles are new objects tied to neither a keyframe nor a parent, while the driven
      // item is shared with the source.
      EXPECT_FALSE(spCopy->Get_spGeoPole(i)->Get_spGeoKeyframe());
      EXPECT_FALSE(spCopy->Get_spGeoPole(i)->Get_spParentItem());
    }
  }
  // Only the item-interface copy joins picking.
  QvId idPlain = spKeyframe->NewCopy()->Get_id();
  EXPECT_FALSE(QvItem::ColorMap_Get_spIdOwner(idPlain));
  // The copy is kept in a variable so that it is still alive when the picking map is asked for its
  // owner.
  const boost::shared_ptr<QvItem> spPickable = spKeyframe->Get_spNewCopy();
  QvId idPickable = spPickable->Get_id();
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(idPickable), spPickable);
  EXPECT_FALSE(spKeyframe->Assign(boost::shared_ptr<QvItem>()));
  // A source of another item type is accepted, yet the keyframe's own time stays at 0.5; only a
  // null source is refused.
  EXPECT_TRUE(spKeyframe->Assign(boost::make_shared<QvGeoPole>()));
  EXPECT_EQ(spKeyframe->Get_fTime(), 0.5);
}

TEST(GGEO_KEYFRAME, ResetDefaults) {
  const QvGeoKeyframe keyframe;
  EXPECT_EQ(keyframe.Get_eItemType(), QV_ITEMTYPE_KEYFRAME);
  EXPECT_EQ(keyframe.Get_eKeyframeType(), QV_KEYFRAME_CAMERA);
  EXPECT_EQ(keyframe.m_fGridSize, 100.0);
  EXPECT_EQ(keyframe.Get_fBeat(QV_ITEMBEAT_VELOCITY), 0.5);
  EXPECT_EQ(keyframe.Get_fBeat(QV_ITEMBEAT_PAD_END), 0.125);
}

// ---- Claiming poles after loading ---------------------------------------------------------------

TEST(GGEO_KEYFRAME, ResolveClaimsThePolesThatNameIt) {
  const boost::shared_ptr<QvAnimatedTestItem> spItem = boost::make_shared<QvAnimatedTestItem>();
  // The channels are made without a keyframe, so that channel 0 is there to take the hand-made
  // poles.
  spItem->GeoChannels_Create(false, boost::shared_ptr<QvGeoKeyframe>());
  const boost::shared_ptr<QvGeoKeyframe> spMine = boost::make_shared<QvGeoKeyframe>();
  const boost::shared_ptr<QvGeoKeyframe> spOther = boost::make_shared<QvGeoKeyframe>();
  // Resolving looks through the channels of the driven item, so this link must be set before the
  // call.
  spMine->Set_spItemToDrive(spItem);
  const std::map<std::wstring, boost::shared_ptr<QvItem>> paths = {{L"keyframe=1", spMine}, {L"keyframe=2", spOther}};
  // Four cases in order: a pole naming this keyframe, one naming another, one naming a path that
  // leads nowhere, and one naming this keyframe but claimed beforehand.
  const wchar_t* refs[] = {L"keyframe=1", L"keyframe=2", L"keyframe=9", L"keyframe=1"};
  std::vector<boost::shared_ptr<QvGeoPole>> vspPoles;
  for (const wchar_t* wszRef : refs) {
    vspPoles.push_back(boost::make_shared<QvGeoPole>(1.0, 0.5));
    vspPoles.back()->m_wszKeyframeRef_IO = wszRef;
    spItem->Get_spGeoChannel(0)->Add_spGeoPole(vspPoles.back());
  }
  // A pole already claimed stays with its keyframe.
  spOther->Add_spGeoPole(vspPoles[3]);

  // Stands in for the path lookup at load time: an unknown path such as keyframe=9 yields null,
  // which matches no keyframe.
  spMine->Resolve_ForIO_By([&paths](const std::wstring& wszPath) -> boost::shared_ptr<QvItem> {
    const auto it = paths.find(wszPath);
    return it == paths.end() ? boost::shared_ptr<QvItem>() : it->second;
  });
  ASSERT_EQ(spMine->Get_nGeoPoles(), 1u);
  EXPECT_EQ(spMine->Get_spGeoPole(0), vspPoles[0]);
  EXPECT_EQ(vspPoles[0]->Get_spGeoKeyframe(), spMine);
  EXPECT_FALSE(vspPoles[1]->Get_spGeoKeyframe());
  EXPECT_FALSE(vspPoles[2]->Get_spGeoKeyframe());
  EXPECT_EQ(vspPoles[3]->Get_spGeoKeyframe(), spOther);

  // Without a driven item nothing is claimed.
  const boost::shared_ptr<QvGeoKeyframe> spLoose = boost::make_shared<QvGeoKeyframe>();
  // The lookup answers every path with this keyframe itself, so the absent driven item is the only
  // thing that keeps it from claiming a pole.
  spLoose->Resolve_ForIO_By([&spLoose](const std::wstring&) -> boost::shared_ptr<QvItem> { return spLoose; });
  EXPECT_EQ(spLoose->Get_nGeoPoles(), 0u);
}

// ---- Selection ----------------------------------------------------------------------------------

TEST(GGEO_KEYFRAME, SelectingMovesTheNeedleOnce) {
  QvScopedAnimHost host;
  // The needle stands at 0.5, away from the keyframe's 0.25, so selecting has a reason to move it.
  host->m_fPlayed = 0.5;
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->m_fTime = 0.25;
  spKeyframe->Set_bSelected(true);
  ASSERT_EQ(host->m_vCommands.size(), 1u);
  EXPECT_EQ(host->m_vCommands[0].first, L"trackedit");
  // The time goes into the command as text with six decimals, so the comparison depends on that
  // format.
  EXPECT_EQ(host->m_vCommands[0].second, L"trackedit_move_needle,0.250000");
  EXPECT_EQ(host->m_vbSelectPlayingChord, (std::vector<bool>{false}));
  EXPECT_TRUE(spKeyframe->m_bSelected);
  // Selecting what is already selected issues no second command, and neither does the deselection
  // after it.
  spKeyframe->Set_bSelected(true);
  EXPECT_EQ(host->m_vCommands.size(), 1u);
  spKeyframe->Set_bSelected(false);
  EXPECT_FALSE(spKeyframe->m_bSelected);
  // With the needle already there, nothing is issued.
  host->m_fPlayed = 0.25;
  // The keyframe was deselected above, so this is a real change of selection; only the needle's
  // position at 0.25 holds the command back.
  spKeyframe->Set_bSelected(true);
  EXPECT_EQ(host->m_vCommands.size(), 1u);
}

// ---- Inspector ----------------------------------------------------------------------------------

TEST(GGEO_KEYFRAME, InspectorShowsTheKeyframeAndTakesItsTime) {
  const boost::shared_ptr<QvAnimatedTestItem> spItem = boost::make_shared<QvAnimatedTestItem>();
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->Init(QV_KEYFRAME_LIGHT, 0.1, spItem);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spKeyframe->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->m_wszTitle, L"Keyframe");
  ASSERT_EQ(spSheet->Get_spPage(0)->m_nEntries, 8);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 2)->m_wszLabel, L"Time t:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Light");
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(0, 1)->m_b);
  // The entry's value has passed through a float, and 0.1 has no exact float form. The expected
  // value is rounded the same way, as an exact comparison with 0.1 would fail.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_f, static_cast<double>(0.1f));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_wsz,
            L"Animated (" + QvItem::Get_wszItemType(QV_ITEMTYPE_TRANSFORM) + L")");
  // The count is that of the listed poles: two channels, each with a pole at 0 and one at 0.1.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_i, 4);

  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = 3;
  // Out of range on purpose: the edit goes through the same clamp as a direct time edit, so 1.5 is
  // stored as 1.0.
  spEntry->m_f = 1.5;
  EXPECT_TRUE(spKeyframe->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                                  QvItem::kReplayedEdit));
  EXPECT_EQ(spKeyframe->Get_fTime(), 1.0);
  // The sheet's own entry shows the clamped 1.0 rather than the 1.5 that was entered.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_f, 1.0);
  spKeyframe->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Keyframes");

  const boost::shared_ptr<QvGeoKeyframe> spEmpty = boost::make_shared<QvGeoKeyframe>();
  const boost::shared_ptr<QvInspectorSheet> spEmptySheet = boost::make_shared<QvInspectorSheet>();
  spEmpty->UpdateInspectorSheet(spEmptySheet, false);
  // A keyframe that was never given an item still fills its page, with Nil in place of the item's
  // type.
  EXPECT_EQ(spEmptySheet->GetInspectorPageEntry(0, 5)->m_wsz, L"Nil");
}

}  // namespace

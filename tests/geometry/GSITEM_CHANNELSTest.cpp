// The item channel set: the road of a keyframe from creation through recording to playback, the
// record, apply and delete modes, state matching, look-ups by kind, name and group, and copying an
// animated item.
#include "GGEO_ANIMTestItems.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GSITEM.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Exercises the animation channels of an item through the calls that create, record, apply,
// delete, copy and move them. The fixture's item has two channels once they are made: Trans X at
// index 0, driving m_fX, and Gain at index 1, driving m_fGain. Recording reads these properties
// into poles, which a keyframe may list, and applying writes the poles' values back. The tests
// therefore change a property directly, call the channel set with a time, and look at the poles or
// at the property. The empty keyframe here is passed where no keyframe is to collect the poles.
const boost::shared_ptr<QvGeoKeyframe> kNoKeyframe;

// Looks the id up in the picking registry and compares pointers, so another item found under the
// same id does not count.
bool Pickable(const boost::shared_ptr<QvItem>& spItem) {
  QvId id = spItem->Get_id();
  return QvItem::ColorMap_Get_spIdOwner(id) == spItem;
}

// Compares pointers, not contents: a different pole with the same key and value is not found.
bool Lists(const boost::shared_ptr<QvGeoKeyframe>& spKeyframe, const boost::shared_ptr<QvGeoPole>& spPole) {
  const QvItemVector& v = *spKeyframe->Get_pvspGeoPoles();
  return std::find(v.begin(), v.end(), spPole) != v.end();
}

// GoogleTest builds a new fixture for each test, so the item starts without channels. A test must
// make them, through a keyframe's Init or GeoChannels_Create, before it dereferences X().
class GSITEM_CHANNELS : public ::testing::Test {
protected:
  void Apply(double t) { m_spItem->GeoChannels_Update(QV_CHANNELOP_APPLY, t, kNoKeyframe); }
  // Searches the item on each call, so after the channels move to another item it no longer finds
  // the old one; keep the pointer beforehand if it is needed.
  boost::shared_ptr<QvGeoChannel> X() { return m_spItem->Get_spGeoChannel_By_eGeoChannel(QV_GEOCHANNEL_TRANS_X); }

  boost::shared_ptr<QvAnimatedTestItem> m_spItem = boost::make_shared<QvAnimatedTestItem>();
};

// ---- The road of one keyframe -------------------------------------------------------------------

TEST_F(GSITEM_CHANNELS, TheKeyframeRoadFromRecordingToPlayback) {
  m_spItem->m_fX = 1.0;
  m_spItem->m_fGain = 0.25;
  // The needle at 0.5: the first keyframe makes the channels, each starting with the current value.
  const boost::shared_ptr<QvGeoKeyframe> spFirst = boost::make_shared<QvGeoKeyframe>();
  // Init reads the properties at the moment of the call, so 1.0 and 0.25 have to be set before it.
  spFirst->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  ASSERT_EQ(m_spItem->Get_nGeoChannels(), 2u);
  EXPECT_EQ(X()->Get_spParentItem(), m_spItem);
  EXPECT_EQ(X()->Get_id().m_eParentType, m_spItem->Get_eItemType());
  EXPECT_EQ(X()->Get_id().m_ziParentIndex, m_spItem->Get_id().m_ziIndex);

  // The user changes the properties and records a keyframe at the end.
  m_spItem->m_fX = 5.0;
  m_spItem->m_fGain = 0.75;
  const boost::shared_ptr<QvGeoKeyframe> spSecond = boost::make_shared<QvGeoKeyframe>();
  spSecond->Init(QV_KEYFRAME_TRANSFORM, 1.0, m_spItem);
  // One pole per channel: index 0 belongs to Trans X and index 1 to Gain.
  EXPECT_EQ(spSecond->Get_nGeoPoles(), 2u);
  // Channels and recorded poles join picking as they are made.
  EXPECT_TRUE(Pickable(X()));
  EXPECT_TRUE(Pickable(X()->Get_spGeoPole(0)));
  EXPECT_TRUE(Pickable(spSecond->Get_spGeoPole(1)));

  // Playback: at each keyframe the recorded values, between them the blend, before the first the
  // state the item had when it was first recorded.
  const struct {
    // At 0.75, halfway between the keyframes, x is (1 + 5) / 2 = 3 and gain is (0.25 + 0.75) / 2 =
    // 0.5. Times outside the keyframes hold the nearest one's values. The times also jump
    // backwards, so a result may not depend on the frame applied before it.
    double t, x, gain;
  } frames[] = {{0.5, 1.0, 0.25}, {1.0, 5.0, 0.75},  {0.75, 3.0, 0.5},
                {0.0, 1.0, 0.25}, {0.25, 1.0, 0.25}, {1.5, 5.0, 0.75}};
  for (const auto& f : frames) {
    // -1 is not among the expected values, so a property that Apply fails to write is noticed.
    m_spItem->m_fX = -1.0;
    m_spItem->m_fGain = -1.0;
    Apply(f.t);
    EXPECT_DOUBLE_EQ(m_spItem->m_fX, f.x) << f.t;
    EXPECT_DOUBLE_EQ(m_spItem->m_fGain, f.gain) << f.t;
  }
  // The recorded state matches at the keyframe's time once applied there.
  Apply(1.0);
  EXPECT_TRUE(m_spItem->GeoChannels_ItemStateMatch(1.0));
  // The item now holds 5.0 and 0.75, while the poles at 0.5 hold 1.0 and 0.25.
  EXPECT_FALSE(m_spItem->GeoChannels_ItemStateMatch(0.5));
}

TEST_F(GSITEM_CHANNELS, PlaybackMarksNothingModified) {
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  // Clears whatever the set-up marked, so that the final check sees only the calls in the block
  // below.
  m_spItem->Set_bModified(false);
  {
    // The switch is static and so common to all items, which is why it is turned off for this
    // block alone. With it on, recording a changed value marks the item, as the next test shows.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    m_spItem->m_fX = 3.0;
    m_spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.5, kNoKeyframe);
    Apply(0.25);
  }
  EXPECT_FALSE(m_spItem->Get_bModified());
}

// ---- Record -------------------------------------------------------------------------------------

TEST_F(GSITEM_CHANNELS, RecordingTwiceUpdatesThePoleOnlyWhenTheValueChanged) {
  // Passing false makes the channels without poles, so the pole counted below can only come from
  // the recording at 0.5.
  m_spItem->GeoChannels_Create(false, kNoKeyframe);
  m_spItem->m_fX = 2.0;
  m_spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.5, kNoKeyframe);
  const boost::shared_ptr<QvGeoPole> spPole = X()->Get_spGeoPole_ByKey(0.5);
  ASSERT_TRUE(spPole);
  // Same time and same value: the pole at that key is found again and left as it is. The item is
  // still unmarked too, so creating channels and a first pole does not count as a modification.
  m_spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.5, kNoKeyframe);
  EXPECT_EQ(X()->Get_nGeoPoles(), 1u);
  EXPECT_FALSE(spPole->Get_bModified());
  EXPECT_FALSE(m_spItem->Get_bModified());

  m_spItem->m_fX = 4.0;
  m_spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.5, kNoKeyframe);
  EXPECT_EQ(X()->Get_nGeoPoles(), 1u);
  // The pole is changed in place, and the mark travels from the pole to its channel and on to the
  // item.
  EXPECT_EQ(spPole->m_fValue, 4.0);
  EXPECT_TRUE(spPole->Get_bModified());
  EXPECT_TRUE(X()->Get_bModified());
  EXPECT_TRUE(m_spItem->Get_bModified());
}

TEST_F(GSITEM_CHANNELS, ARecordedPoleStaysWithTheKeyframeThatListedItFirst) {
  const boost::shared_ptr<QvGeoKeyframe> spEarlier = boost::make_shared<QvGeoKeyframe>();
  spEarlier->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  const boost::shared_ptr<QvGeoPole> spPole = X()->Get_spGeoPole_ByKey(0.5);
  m_spItem->m_fX = 9.0;
  const boost::shared_ptr<QvGeoKeyframe> spLater = boost::make_shared<QvGeoKeyframe>();
  // Poles already exist at 0.5, so recording only updates them. The later keyframe gets none,
  // because a pole has one keyframe and keeps it.
  m_spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.5, spLater);
  EXPECT_EQ(spPole->m_fValue, 9.0);
  EXPECT_EQ(spLater->Get_nGeoPoles(), 0u);
  EXPECT_EQ(spPole->Get_spGeoKeyframe(), spEarlier);
}

TEST_F(GSITEM_CHANNELS, AddingWithRecordingPutsAPoleAtKeyZeroInTheKeyframe) {
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  // The time is set directly, without Init, so no channel exists before the one added below. The
  // pole must land at key 0 although the keyframe stands at 0.75.
  spKeyframe->m_fTime = 0.75;
  m_spItem->m_fX = 3.5;
  const boost::shared_ptr<QvGeoChannel> spChannel =
      boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_TRANS_X, m_spItem, m_spItem->GetX(), m_spItem->SetX());
  // Recording on adding calls the channel's getter, which is why m_fX is set to 3.5 first.
  EXPECT_TRUE(m_spItem->Add_spGeoChannel(spChannel, true, spKeyframe));
  ASSERT_EQ(spChannel->Get_nGeoPoles(), 1u);
  EXPECT_EQ(spChannel->Get_spGeoPole(0)->m_fKey, 0.0);
  EXPECT_EQ(spChannel->Get_spGeoPole(0)->m_fValue, 3.5);
  EXPECT_TRUE(Lists(spKeyframe, spChannel->Get_spGeoPole(0)));
  // Adding re-indexes and binds every channel.
  EXPECT_GE(m_spItem->m_nBindCalls, 1u);
  // A channel without a getter records 0.
  const boost::shared_ptr<QvGeoChannel> spUnbound =
      boost::make_shared<QvGeoChannel>(L"Other", m_spItem, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  // Both functions are empty here, so recording has to test the getter before calling it. The pole
  // is made even though no keyframe is given to list it.
  m_spItem->Add_spGeoChannel(spUnbound, true, kNoKeyframe);
  EXPECT_EQ(spUnbound->Get_spGeoPole(0)->m_fValue, 0.0);
}

// ---- Delete -------------------------------------------------------------------------------------

TEST_F(GSITEM_CHANNELS, DeletingAtATimeRemovesThePolesFromChannelsAndKeyframe) {
  const boost::shared_ptr<QvGeoKeyframe> spFirst = boost::make_shared<QvGeoKeyframe>();
  spFirst->Init(QV_KEYFRAME_TRANSFORM, 0.0, m_spItem);
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.5, m_spItem);
  const boost::shared_ptr<QvGeoPole> spPole = X()->Get_spGeoPole_ByKey(0.5);
  ASSERT_TRUE(Lists(spKeyframe, spPole));

  // No keyframe is passed, yet the poles leave the one that lists them: each pole's own link leads
  // to it. Both channels lose their pole at 0.5 and keep the one at 0.
  EXPECT_TRUE(m_spItem->GeoChannels_Update(QV_CHANNELOP_DELETE, 0.5, kNoKeyframe));
  EXPECT_FALSE(X()->Get_spGeoPole_ByKey(0.5));
  EXPECT_EQ(X()->Get_nGeoPoles(), 1u);
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 0u);
  EXPECT_FALSE(spPole->Get_spGeoKeyframe());
  // The keyframe no longer moves a pole that left its channel.
  spKeyframe->Set_fTime(0.9);
  // The test's own pointer keeps the removed pole alive, so its key can still be read after the
  // keyframe moves to 0.9.
  EXPECT_EQ(spPole->m_fKey, 0.5);

  // Deleting where no pole is changes nothing.
  EXPECT_TRUE(m_spItem->GeoChannels_Update(QV_CHANNELOP_DELETE, 0.3, kNoKeyframe));
  EXPECT_EQ(X()->Get_nGeoPoles(), 1u);
  EXPECT_EQ(spFirst->Get_nGeoPoles(), 2u);
  // An operation code other than record, apply and delete leaves the poles alone. The result is
  // still true, since it does not tell whether anything was changed; an item without a channel
  // list returns false.
  EXPECT_TRUE(m_spItem->GeoChannels_Update(static_cast<qvChannelOp>(7), 0.0, kNoKeyframe));
  EXPECT_EQ(X()->Get_nGeoPoles(), 1u);
}

// ---- Matching -----------------------------------------------------------------------------------

TEST_F(GSITEM_CHANNELS, StateMatchesWithinTheSinglePrecisionTolerance) {
  m_spItem->m_fX = 1.0;
  // Passing true also records a pole at key 0, here with the value 1.0, which the cases below are
  // compared with.
  m_spItem->GeoChannels_Create(true, kNoKeyframe);
  const struct {
    // A difference of 0.0009 matches and one of 0.002 does not, in either direction. Gain stays as
    // recorded, so only Trans X decides the result.
    double fCurrent;
    bool bMatch;
  } cases[] = {{1.0, true}, {1.0009, true}, {0.9991, true}, {1.002, false}, {0.998, false}};
  for (const auto& c : cases) {
    m_spItem->m_fX = c.fCurrent;
    EXPECT_EQ(m_spItem->GeoChannels_ItemStateMatch(0.0), c.bMatch) << c.fCurrent;
  }
  // No pole at the time: every channel counts as matching.
  EXPECT_TRUE(m_spItem->GeoChannels_ItemStateMatch(0.5));
}

// ---- An item without channels -------------------------------------------------------------------

TEST(GSITEM_CHANNELS_NoList, AnItemWithoutAChannelListAnswersNothing) {
  const boost::shared_ptr<QvParentTestItem> spItem = boost::make_shared<QvParentTestItem>();
  const boost::shared_ptr<QvGeoChannel> spChannel = boost::make_shared<QvGeoChannel>();
  EXPECT_EQ(spItem->Get_nGeoChannels(), 0u);
  EXPECT_FALSE(spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, kNoKeyframe));
  EXPECT_FALSE(spItem->GeoChannels_ItemStateMatch(0.0));
  // The refusal comes before any work: the channel gets neither a pole nor a parent, although
  // recording was asked for.
  EXPECT_FALSE(spItem->Add_spGeoChannel(spChannel, true, kNoKeyframe));
  EXPECT_EQ(spChannel->Get_nGeoPoles(), 0u);
  EXPECT_FALSE(spChannel->Get_spParentItem());
  EXPECT_FALSE(spItem->Get_spGeoChannel(0));
  EXPECT_FALSE(spItem->Get_spGeoChannel_ByName(L"Trans X"));
  // The 7s show that a failed read leaves the caller's vector untouched.
  QvVector4f v(7.0, 7.0, 7.0, 7.0);
  EXPECT_FALSE(spItem->Get_vChannelGroupVectorValue(QV_CHANNELGROUP_POSITION, 0, v));
  EXPECT_EQ(v.m_fX, 7.0);
  // Nothing is checked after these two calls; they only have to return when there is no list.
  spItem->GeoChannels_Clear();
  spItem->GeoChannels_UpdateChildrenIds();
}

// ---- Look-ups -----------------------------------------------------------------------------------

TEST_F(GSITEM_CHANNELS, ChannelsAreFoundByKindAndByNameInAnyCase) {
  m_spItem->GeoChannels_Create(false, kNoKeyframe);
  EXPECT_EQ(m_spItem->Get_spGeoChannel_ByName(L"GAIN"), m_spItem->Get_spGeoChannel(1));
  EXPECT_EQ(m_spItem->Get_spGeoChannel_ByName(L"trans x"), X());
  // The whole name has to match; a leading part such as this one is not enough.
  EXPECT_FALSE(m_spItem->Get_spGeoChannel_ByName(L"Trans"));
  EXPECT_FALSE(m_spItem->Get_spGeoChannel_ByName(nullptr));
  // Named channels have kind 0.
  EXPECT_EQ(m_spItem->Get_spGeoChannel_By_eGeoChannel(QV_GEOCHANNEL_ANYTHING), m_spItem->Get_spGeoChannel(1));
  EXPECT_FALSE(m_spItem->Get_spGeoChannel_By_eGeoChannel(QV_GEOCHANNEL_POS_X));
  EXPECT_FALSE(m_spItem->Get_spGeoChannel(2));
}

TEST_F(GSITEM_CHANNELS, PoleValuesAreReadByListPosition) {
  m_spItem->GeoChannels_Create(false, kNoKeyframe);
  // The pole takes its value first and its key second, so this one is 1.0 at key 0.9.
  X()->Add_spGeoPole(boost::make_shared<QvGeoPole>(1.0, 0.9));
  X()->Add_spGeoPole(boost::make_shared<QvGeoPole>(2.0, 0.1));
  // Position 1 is the pole added second, although its key 0.1 is the smaller: poles stay in the
  // order they were added and are not sorted by key.
  EXPECT_EQ(m_spItem->Get_spGeoPole_By_eGeoChannel(QV_GEOCHANNEL_TRANS_X, 1)->m_fKey, 0.1);
  double f = -1.0;
  EXPECT_TRUE(m_spItem->Get_fGeoPoleValue_By_eGeoChannel(QV_GEOCHANNEL_TRANS_X, 0, f));
  EXPECT_EQ(f, 1.0);
  f = -1.0;
  // Position 2 is just past the two poles, and Gain has no pole yet. Both reads fail and leave f
  // at -1.
  EXPECT_FALSE(m_spItem->Get_fGeoPoleValue_By_eGeoChannel(QV_GEOCHANNEL_TRANS_X, 2, f));
  EXPECT_FALSE(m_spItem->Get_fGeoPoleValue_ByName(L"gain", 0, f));
  EXPECT_EQ(f, -1.0);
  m_spItem->Get_spGeoChannel(1)->Add_spGeoPole(boost::make_shared<QvGeoPole>(0.5, 0.0));
  EXPECT_TRUE(m_spItem->Get_fGeoPoleValue_ByName(L"gain", 0, f));
  EXPECT_EQ(f, 0.5);
  EXPECT_EQ(m_spItem->Get_spGeoPole_ByName(L"Gain", 0), m_spItem->Get_spGeoChannel(1)->Get_spGeoPole(0));
}

// An item with a channel per kind for the group readers, each with one pole of a given value.
class GSITEM_CHANNELS_Groups : public ::testing::Test {
protected:
  // Adds the pole by hand and joins the item with recording off. Recording would add a second
  // pole, and with an empty getter its value would be 0.
  void AddKind(qvGeoChannel eKind, double fValue) {
    const boost::shared_ptr<QvGeoChannel> spChannel =
        boost::make_shared<QvGeoChannel>(eKind, m_spItem, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
    spChannel->Add_spGeoPole(boost::make_shared<QvGeoPole>(fValue, 0.0));
    m_spItem->Add_spGeoChannel(spChannel, false, kNoKeyframe);
  }
  boost::shared_ptr<QvAnimatedTestItem> m_spItem = boost::make_shared<QvAnimatedTestItem>();
};

TEST_F(GSITEM_CHANNELS_Groups, VectorGroupsReadTheirThreeChannels) {
  AddKind(QV_GEOCHANNEL_POS_X, 1.0);
  AddKind(QV_GEOCHANNEL_POS_Y, 2.0);
  QvVector4f v(9.0, 9.0, 9.0, 9.0);
  // Two of the three channels are not enough, and x is not written even though its channel could
  // be read.
  EXPECT_FALSE(m_spItem->Get_vChannelGroupVectorValue(QV_CHANNELGROUP_POSITION, 0, v));
  EXPECT_EQ(v.m_fX, 9.0);
  AddKind(QV_GEOCHANNEL_POS_Z, 3.0);
  ASSERT_TRUE(m_spItem->Get_vChannelGroupVectorValue(QV_CHANNELGROUP_POSITION, 0, v));
  EXPECT_EQ(v.m_fX, 1.0);
  EXPECT_EQ(v.m_fY, 2.0);
  EXPECT_EQ(v.m_fZ, 3.0);
  EXPECT_EQ(v.m_fW, 0.0);
  // Each channel has a single pole, so position 1 fails for the whole group.
  EXPECT_FALSE(m_spItem->Get_vChannelGroupVectorValue(QV_CHANNELGROUP_POSITION, 1, v));
  // Scale reads X, Y and Z, not the uniform scale.
  AddKind(QV_GEOCHANNEL_SCALE_X, 4.0);
  AddKind(QV_GEOCHANNEL_SCALE_Y, 5.0);
  AddKind(QV_GEOCHANNEL_SCALE_Z, 6.0);
  ASSERT_TRUE(m_spItem->Get_vChannelGroupVectorValue(QV_CHANNELGROUP_SCALE, 0, v));
  EXPECT_EQ(v.m_fZ, 6.0);
  // Position and scale channels are present by now, yet none of these group codes may give a
  // vector.
  for (unsigned eGroup : {0u, 1u, 9u, 14u, 99u})
    EXPECT_FALSE(m_spItem->Get_vChannelGroupVectorValue(eGroup, 0, v)) << eGroup;
}

TEST_F(GSITEM_CHANNELS_Groups, ColourGroupsReadFourChannelsInSinglePrecision) {
  AddKind(QV_GEOCHANNEL_COLOR_R, 0.1);
  AddKind(QV_GEOCHANNEL_COLOR_G, 0.2);
  AddKind(QV_GEOCHANNEL_COLOR_B, 0.3);
  QvColorRgba k(0.9, 0.9, 0.9, 0.9);
  EXPECT_FALSE(m_spItem->Get_cChannelGroupColorValue(QV_CHANNELGROUP_COLOR, 0, k));
  // With alpha missing the read fails as a whole, so red keeps the 0.9 it was given.
  EXPECT_EQ(k.m_fR, 0.9);
  AddKind(QV_GEOCHANNEL_COLOR_A, 1.0);
  ASSERT_TRUE(m_spItem->Get_cChannelGroupColorValue(QV_CHANNELGROUP_COLOR, 0, k));
  // The pole's 0.1 passes through a float on its way out, and widening that back to double gives
  // these digits. Alpha is exact because 1.0 has an exact float form.
  EXPECT_EQ(k.m_fR, 0.10000000149011612);
  EXPECT_EQ(k.m_fG, 0.20000000298023224);
  EXPECT_EQ(k.m_fB, 0.30000001192092896);
  EXPECT_EQ(k.m_fA, 1.0);
  EXPECT_FALSE(m_spItem->Get_cChannelGroupColorValue(QV_CHANNELGROUP_POSITION, 0, k));
  // The fill group does not fall back on the plain colour channels the item has.
  EXPECT_FALSE(m_spItem->Get_cChannelGroupColorValue(QV_CHANNELGROUP_COLOR_FILL, 0, k));
}

// ---- Copying an animated item -------------------------------------------------------------------

class GSITEM_CHANNELS_Copy : public GSITEM_CHANNELS {
protected:
  // Records Trans X as 0 at time 0 and 8 at time 1, so playback gives 8 times the time: 4 at 0.5
  // and 2 at 0.25. The keyframes are members so that they outlive SetUp and keep listing their
  // poles.
  void SetUp() override {
    m_spItem->m_fX = 0.0;
    m_spKeyframe->Init(QV_KEYFRAME_TRANSFORM, 0.0, m_spItem);
    m_spItem->m_fX = 8.0;
    m_spKeyframe2->Init(QV_KEYFRAME_TRANSFORM, 1.0, m_spItem);
  }
  boost::shared_ptr<QvGeoKeyframe> m_spKeyframe = boost::make_shared<QvGeoKeyframe>();
  boost::shared_ptr<QvGeoKeyframe> m_spKeyframe2 = boost::make_shared<QvGeoKeyframe>();
};

TEST_F(GSITEM_CHANNELS_Copy, ACopiedItemIsAnimatedAndTheOriginalStaysSo) {
  QvItemVector vspSource{m_spItem};
  QvItemVector vspTarget;
  // The last argument asks for the channels to be copied as well; the next test passes false and
  // gets none.
  QvItem::CopyItem(&vspSource, &vspTarget, true, true);
  ASSERT_EQ(vspTarget.size(), 1u);
  const boost::shared_ptr<QvAnimatedTestItem> spCopy = boost::dynamic_pointer_cast<QvAnimatedTestItem>(vspTarget[0]);
  ASSERT_TRUE(spCopy);

  ASSERT_EQ(m_spItem->Get_nGeoChannels(), 2u);
  ASSERT_EQ(spCopy->Get_nGeoChannels(), 2u);
  for (unsigned i = 0; i < 2; ++i) {
    const boost::shared_ptr<QvGeoChannel> spMine = m_spItem->Get_spGeoChannel(i);
    const boost::shared_ptr<QvGeoChannel> spTheirs = spCopy->Get_spGeoChannel(i);
    EXPECT_NE(spMine, spTheirs);
    EXPECT_EQ(spMine->Get_spParentItem(), m_spItem);
    EXPECT_EQ(spTheirs->Get_spParentItem(), spCopy);
    // The source item has to change along with the parent, otherwise the copy's channel would
    // still refer to the original.
    EXPECT_EQ(spTheirs->Get_spSrcItem(), spCopy);
    EXPECT_EQ(spTheirs->Get_wszName(), spMine->Get_wszName());
    ASSERT_EQ(spTheirs->Get_nGeoPoles(), spMine->Get_nGeoPoles());
    EXPECT_NE(spTheirs->Get_spGeoPole(0), spMine->Get_spGeoPole(0));
    // Copied poles belong to no keyframe, so moving a keyframe of the original cannot shift the
    // copy's animation.
    EXPECT_FALSE(spTheirs->Get_spGeoPole(0)->Get_spGeoKeyframe());
  }

  // Each drives its own property.
  m_spItem->m_fX = spCopy->m_fX = -1.0;
  // Applies to the original only: it becomes 8 x 0.5 = 4, while the copy must stay at -1.
  Apply(0.5);
  EXPECT_DOUBLE_EQ(m_spItem->m_fX, 4.0);
  EXPECT_EQ(spCopy->m_fX, -1.0);
  spCopy->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.25, kNoKeyframe);
  EXPECT_DOUBLE_EQ(spCopy->m_fX, 2.0);
  EXPECT_DOUBLE_EQ(m_spItem->m_fX, 4.0);
  // The original's keyframes still hold the original's poles.
  EXPECT_EQ(m_spKeyframe2->Get_nGeoPoles(), 2u);
  EXPECT_EQ(m_spKeyframe2->Get_spGeoPole(0)->Get_spParentItem(), X());
}

TEST_F(GSITEM_CHANNELS_Copy, WithoutTheFlagACopyHasNoChannels) {
  QvItemVector vspSource{m_spItem};
  QvItemVector vspTarget;
  QvItem::CopyItem(&vspSource, &vspTarget, true, false);
  ASSERT_EQ(vspTarget.size(), 1u);
  EXPECT_EQ(vspTarget[0]->Get_nGeoChannels(), 0u);
  QvItemList lspSource{m_spItem};
  QvItemList lspTarget;
  // The list overload has to honour the flag in the same way as the vector one.
  QvItem::CopyItem(&lspSource, &lspTarget, true, true);
  EXPECT_EQ(lspTarget.front()->Get_nGeoChannels(), 2u);
}

TEST_F(GSITEM_CHANNELS_Copy, CopyingOntoItselfKeepsTheChannels) {
  // With source and target the same, clearing the target before reading the source would lose both
  // channels. The calls after it show that an empty pointer on either side leaves the item's
  // channels alone.
  QvItem::GeoChannels_Copy(m_spItem, m_spItem);
  EXPECT_EQ(m_spItem->Get_nGeoChannels(), 2u);
  QvItem::GeoChannels_Copy(m_spItem, boost::shared_ptr<QvItem>());
  QvItem::GeoChannels_Copy(boost::shared_ptr<QvItem>(), m_spItem);
  EXPECT_EQ(m_spItem->Get_nGeoChannels(), 2u);
}

// A generated item that replaces another takes over its channels and keyframes.
TEST_F(GSITEM_CHANNELS_Copy, MovingHandsTheChannelsOver) {
  // Taken before the move, because X() searches the old item, which is empty afterwards.
  const boost::shared_ptr<QvGeoChannel> spX = X();
  const boost::shared_ptr<QvAnimatedTestItem> spNew = boost::make_shared<QvAnimatedTestItem>();
  QvItem::GeoChannels_Move(m_spItem, spNew);
  EXPECT_EQ(m_spItem->Get_nGeoChannels(), 0u);
  ASSERT_EQ(spNew->Get_nGeoChannels(), 2u);
  // The same channel object arrives, not a copy, which is how the poles keep their keyframes.
  EXPECT_EQ(spNew->Get_spGeoChannel(0), spX);
  EXPECT_EQ(spX->Get_spParentItem(), spNew);
  EXPECT_EQ(spX->Get_spSrcItem(), spNew);
  m_spItem->m_fX = -1.0;
  spNew->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.5, kNoKeyframe);
  // Halfway between 0 and 8 is 4, written to the new item only; the old one keeps its -1.
  EXPECT_DOUBLE_EQ(spNew->m_fX, 4.0);
  EXPECT_EQ(m_spItem->m_fX, -1.0);
  EXPECT_EQ(m_spKeyframe2->Get_spGeoPole(0)->Get_spParentItem(), spX);
}

// Nothing in the animation graph owns its owner: dropping the item frees channels and poles.
TEST_F(GSITEM_CHANNELS_Copy, AnAnimatedItemIsFreedWithItsLastOwner) {
  const boost::weak_ptr<QvItem> wpItem = m_spItem;
  // X() returns a temporary owner that is gone at the end of this statement, so the weak pointer
  // does not prolong the channel's life.
  const boost::weak_ptr<QvItem> wpChannel = X();
  m_spKeyframe.reset();
  m_spKeyframe2.reset();
  // Drops the fixture's owning pointer after both keyframes are gone. Shared pointers forming a
  // cycle between item, channels and poles would keep the two weak pointers from expiring.
  m_spItem.reset();
  EXPECT_TRUE(wpItem.expired());
  EXPECT_TRUE(wpChannel.expired());
}

}  // namespace

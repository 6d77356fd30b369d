// Animation channels: interpolation against its definition at, between and outside the poles, the
// key map, naming, copying, ownership, the inspector page and the one-thread rule.
#include "geometry/GGEO_CHANNEL.h"

#include "GGEO_ANIMTestItems.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A channel over a plain double, with the poles given as (key, value).
class GGEO_CHANNEL_Apply : public ::testing::Test {
protected:
  // Both accessors capture the fixture itself, so the channel reads and writes m_fProperty
  // directly and must not be used after the fixture is gone. Several channels made in one test
  // therefore share a single property.
  boost::shared_ptr<QvGeoChannel> MakeChannel(std::initializer_list<std::pair<double, double>> poles,
                                              qvGeoLerp eLerp = QV_GEOLERP_LINEAR) {
    const boost::shared_ptr<QvGeoChannel> spChannel = boost::make_shared<QvGeoChannel>(
        QV_GEOCHANNEL_POS_X, boost::shared_ptr<QvItem>(), [this] { return m_fProperty; },
        [this](double f) {
          m_fProperty = f;
          ++m_nSets;
        });
    spChannel->m_eGeoLerp = eLerp;
    // The pole's constructor takes the value first and the key second, the reverse of the pairs
    // here: {0.5, 0.3} becomes QvGeoPole(0.3, 0.5).
    for (const auto& pole : poles) spChannel->Add_spGeoPole(boost::make_shared<QvGeoPole>(pole.second, pole.first));
    return spChannel;
  }
  // Overwrites the property with -100, which no pole here uses as a value, before applying the
  // channel at t. A result of -100 thus means the setter did not run, and a value left by an
  // earlier call cannot pass for a new one. The update has to report true even when it sets
  // nothing.
  double ApplyAt(const boost::shared_ptr<QvGeoChannel>& spChannel, double t) {
    m_fProperty = -100.0;
    EXPECT_TRUE(spChannel->UpdateState_FromGeoPoles(t));
    return m_fProperty;
  }

  double m_fProperty = 0.0;
  // Counts setter calls over the whole test. ApplyAt does not clear it, but GoogleTest builds a
  // new fixture for each test, so it starts at zero.
  int m_nSets = 0;
};

// Between poles the ends are the single-precision values; mu is the position between the keys.
double Linear(double a, double b, double mu) {
  // The ends are rounded to float and widened again, while the blend itself runs in double: 0.1
  // enters as 0.10000000149011612.
  const double fa = static_cast<float>(a), fb = static_cast<float>(b);
  return fa + (fb - fa) * mu;
}
// The weight eases in and out instead of growing evenly: mu = 0, 0.5 and 1 give 0, 0.5 and 1, but
// mu = 0.25 gives about 0.146.
double Cosine(double a, double b, double mu) {
  const double fa = static_cast<float>(a), fb = static_cast<float>(b);
  const double f = (1.0 - std::cos(mu * kPi)) / 2.0;
  return fa * (1.0 - f) + fb * f;
}

TEST_F(GGEO_CHANNEL_Apply, LinearBetweenAndOutsideTwoPoles) {
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.0, 1.0}, {1.0, 3.0}});
  // Inside the keys t = 0.25 gives 1 + (3 - 1) * 0.25 = 1.5. Times before the first key hold the
  // first value and times after the last key hold the last one, with no extrapolation.
  const struct {
    double t, expected;
  } cases[] = {{0.5, 2.0}, {0.25, 1.5}, {-1.0, 1.0}, {1.0, 3.0}, {2.0, 3.0}, {0.0, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ApplyAt(spChannel, c.t), c.expected) << c.t;
}

// The comparisons are exact on purpose, since a tolerance would hide which precision a value
// passed through.
TEST_F(GGEO_CHANNEL_Apply, InnerValuesAreInSinglePrecisionEndValuesExact) {
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.0, 0.1}, {1.0, 0.2}});
  // At the first key a following pole exists, so the value is interpolated from the float ends.
  EXPECT_EQ(ApplyAt(spChannel, 0.0), static_cast<double>(0.1f));
  // The literal repeats the previous check without a cast, so the expected number does not depend
  // on how the test itself rounds.
  EXPECT_EQ(ApplyAt(spChannel, 0.0), 0.10000000149011612);
  EXPECT_EQ(ApplyAt(spChannel, 0.5), Linear(0.1, 0.2, 0.5));
  EXPECT_EQ(ApplyAt(spChannel, 0.5), 0.15000000223517418);
  // No pole follows the last key, so the stored double is handed over unrounded. The same holds
  // after it and before the first key.
  EXPECT_EQ(ApplyAt(spChannel, 1.0), 0.2);
  EXPECT_EQ(ApplyAt(spChannel, 5.0), 0.2);
  EXPECT_EQ(ApplyAt(spChannel, -5.0), 0.1);
}

TEST_F(GGEO_CHANNEL_Apply, EachLerpKindFollowsItsFormulaAcrossSeveralPoles) {
  // The keys are unevenly spaced so that mu has to be measured within its own segment: t = 1.25
  // lies at (1.25 - 0.5) / (2.0 - 0.5) = 0.5. A time equal to the inner key, t = 0.5, belongs to
  // the segment that starts there, with mu = 0.
  const std::initializer_list<std::pair<double, double>> poles = {{0.0, 0.1}, {0.5, 0.9}, {2.0, -0.4}};
  const boost::shared_ptr<QvGeoChannel> spLinear = MakeChannel(poles, QV_GEOLERP_LINEAR);
  const boost::shared_ptr<QvGeoChannel> spCosine = MakeChannel(poles, QV_GEOLERP_COSINE);
  const boost::shared_ptr<QvGeoChannel> spCubic = MakeChannel(poles, QV_GEOLERP_CUBIC);
  const struct {
    double t, a, b, mu;
  } cases[] = {{0.125, 0.1, 0.9, 0.25},
               {0.25, 0.1, 0.9, 0.5},
               {0.5, 0.9, -0.4, 0.0},
               {1.25, 0.9, -0.4, 0.5},
               {1.7, 0.9, -0.4, 0.8}};
  for (const auto& c : cases) {
    // The three channels write to the same property, so each result has to be compared before the
    // next channel is applied.
    EXPECT_NEAR(ApplyAt(spLinear, c.t), Linear(c.a, c.b, c.mu), 1e-12) << c.t;
    EXPECT_NEAR(ApplyAt(spCosine, c.t), Cosine(c.a, c.b, c.mu), 1e-12) << c.t;
    // The cubic through the ends taken twice is the linear blend.
    EXPECT_NEAR(ApplyAt(spCubic, c.t), Linear(c.a, c.b, c.mu), 1e-12) << c.t;
  }
}

TEST_F(GGEO_CHANNEL_Apply, CosineAtAQuarterUsesItsHalfAngleFactor) {
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.0, 0.1}, {1.0, 0.2}}, QV_GEOLERP_COSINE);
  const double a = static_cast<float>(0.1), b = static_cast<float>(0.2);
  // (1 - cos(pi/4)) / 2 = (2 - sqrt 2) / 4
  const double f = (2.0 - std::sqrt(2.0)) / 4.0;
  // Checks the closed form against a literal first, so that a failure of the next line points at
  // the channel and not at the expected factor.
  EXPECT_NEAR(f, 0.1464466094067262, 1e-15);
  EXPECT_NEAR(ApplyAt(spChannel, 0.25), a + (b - a) * f, 1e-15);
}

// With one pole there is no segment to interpolate, so 0.3 must come back as the exact double even
// at the pole's own key.
TEST_F(GGEO_CHANNEL_Apply, ASinglePoleGivesItsValueEverywhere) {
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.5, 0.3}});
  for (double t : {-1.0, 0.0, 0.5, 0.7, 3.0}) EXPECT_EQ(ApplyAt(spChannel, t), 0.3) << t;
}

TEST_F(GGEO_CHANNEL_Apply, NothingIsSetWithoutPolesSetterOrTime) {
  const boost::shared_ptr<QvGeoChannel> spEmpty = MakeChannel({});
  EXPECT_EQ(ApplyAt(spEmpty, 0.5), -100.0);
  // The count shows that the setter was not called at all, which the property alone could not tell
  // from a call with -100.
  EXPECT_EQ(m_nSets, 0);
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.0, 1.0}, {1.0, 3.0}});
  EXPECT_EQ(ApplyAt(spChannel, std::numeric_limits<double>::quiet_NaN()), -100.0);
  // An empty function takes the setter away. ApplyAt is bypassed because the property can no
  // longer change; the count below stays at zero for this update and for the NaN time before it.
  spChannel->Set_fnSetValue(QvGeoChannel::QvSetValueFn());
  EXPECT_TRUE(spChannel->UpdateState_FromGeoPoles(0.5));
  EXPECT_EQ(m_nSets, 0);
}

// Both poles with key 0 stay in the list, but the lookup by key yields the one added later. The
// blend at 0.5 therefore starts from 5, giving 5 + (7 - 5) * 0.5 = 6, and times before the first
// key give 5 rather than 1.
TEST_F(GGEO_CHANNEL_Apply, OfTwoPolesWithOneKeyTheLaterCounts) {
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.0, 1.0}, {0.0, 5.0}, {1.0, 7.0}});
  EXPECT_EQ(spChannel->Get_nGeoPoles(), 3u);
  EXPECT_EQ(spChannel->Get_spGeoPole_ByKey(0.0), spChannel->Get_spGeoPole(1));
  EXPECT_DOUBLE_EQ(ApplyAt(spChannel, 0.5), 6.0);
  EXPECT_EQ(ApplyAt(spChannel, -1.0), 5.0);
}

TEST_F(GGEO_CHANNEL_Apply, PolesByPositionAndByKeyOrder) {
  // The keys are added out of order to tell the two indexes apart: Get_spGeoPole counts in order
  // of adding, Get_spGeoPole_ByZindex in order of rising key. Key 0.75 is thus first in one and
  // last in the other.
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.75, 1.0}, {0.25, 2.0}, {0.5, 3.0}});
  EXPECT_EQ(spChannel->Get_spGeoPole(0)->m_fKey, 0.75);
  EXPECT_EQ(spChannel->Get_spGeoPole_ByZindex(0)->m_fKey, 0.25);
  EXPECT_EQ(spChannel->Get_spGeoPole_ByZindex(2)->m_fKey, 0.75);
  // Positions past the end or below zero yield an empty pointer, so callers can probe without
  // checking the count first.
  EXPECT_FALSE(spChannel->Get_spGeoPole_ByZindex(3));
  EXPECT_FALSE(spChannel->Get_spGeoPole(3));
  EXPECT_FALSE(spChannel->Get_spGeoPole(-1));
  // The lookup by key is exact; a key off by 0.0000001 finds nothing.
  EXPECT_FALSE(spChannel->Get_spGeoPole_ByKey(0.2500001));
  // Deleting a pole that is not held changes nothing and still succeeds.
  EXPECT_TRUE(spChannel->Delete_spGeoPole(boost::make_shared<QvGeoPole>(9.0, 0.25)));
  EXPECT_EQ(spChannel->Get_nGeoPoles(), 3u);
  // Position 1 holds the pole with key 0.25. Deleting it has to clear the key map as well as the
  // list, which the last check confirms. The pole offered for deletion before had the same key but
  // was another object, so poles are matched by identity.
  EXPECT_TRUE(spChannel->Delete_spGeoPole(spChannel->Get_spGeoPole(1)));
  EXPECT_EQ(spChannel->Get_nGeoPoles(), 2u);
  EXPECT_FALSE(spChannel->Get_spGeoPole_ByKey(0.25));
}

// NaN compares false with every number, so such a key has no place in an ordering. The pole is
// still held and counted, but lookups do not find it, and neither the blend nor the value held
// after the last key takes its 50.
TEST_F(GGEO_CHANNEL_Apply, APoleKeyThatIsNotANumberIsNeverApplied) {
  const boost::shared_ptr<QvGeoChannel> spChannel = MakeChannel({{0.0, 1.0}, {1.0, 3.0}});
  spChannel->Add_spGeoPole(boost::make_shared<QvGeoPole>(50.0, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(spChannel->Get_nGeoPoles(), 3u);
  EXPECT_FALSE(spChannel->Get_spGeoPole_ByKey(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(ApplyAt(spChannel, 0.5), 2.0);
  EXPECT_EQ(ApplyAt(spChannel, 9.0), 3.0);
}

// ---- Construction, naming, sources --------------------------------------------------------------

TEST(GGEO_CHANNEL, NamesComeFromTheKindOrTheOwnName) {
  QvGeoChannel byKind(QV_GEOCHANNEL_TRANS_X, boost::shared_ptr<QvItem>(), QvGeoChannel::QvGetValueFn(),
                      QvGeoChannel::QvSetValueFn());
  EXPECT_EQ(byKind.Get_wszName(), L"Trans X");
  QvGeoChannel byName(L"tx0", boost::shared_ptr<QvItem>(), QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  EXPECT_EQ(byName.Get_wszName(), L"tx0");
  EXPECT_EQ(byName.Get_eGeoChannel(), QV_GEOCHANNEL_ANYTHING);
  // Once a specific kind is chosen, its text takes precedence over the own name. The own name is
  // kept in m_wszChannelName rather than overwritten.
  byName.Set_eGeoChannel(QV_GEOCHANNEL_TRANS_X);
  EXPECT_EQ(byName.Get_wszName(), L"Trans X");
  EXPECT_EQ(byName.m_wszChannelName, L"tx0");
  // A null name is accepted and falls back to the text of the general kind.
  QvGeoChannel unnamed(static_cast<const wchar_t*>(nullptr), boost::shared_ptr<QvItem>(), QvGeoChannel::QvGetValueFn(),
                       QvGeoChannel::QvSetValueFn());
  EXPECT_EQ(unnamed.Get_wszName(), L"Anything");
  EXPECT_EQ(QvGeoChannel().Get_wszName(), L"Anything");
  EXPECT_EQ(QvGeoChannel().Get_eItemType(), QV_ITEMTYPE_CHANNEL);
}

TEST(GGEO_CHANNEL, SetNameMarksOnlyAChange) {
  QvGeoChannel channel(L"Gain", boost::shared_ptr<QvItem>(), QvGeoChannel::QvGetValueFn(),
                       QvGeoChannel::QvSetValueFn());
  // Setting the name it already has must leave the flag clear, so this has to come before the real
  // change, which sets it.
  channel.Set_wszName(L"Gain");
  EXPECT_FALSE(channel.Get_bModified());
  channel.Set_wszName(nullptr);
  EXPECT_EQ(channel.Get_wszName(), L"Gain");
  channel.Set_wszName(L"Level");
  EXPECT_EQ(channel.Get_wszName(), L"Level");
  EXPECT_TRUE(channel.Get_bModified());
}

// A getter alone already supplies the source value, but the channel counts as a double source when
// it can also write back. Without a getter the value reads as 0.
TEST(GGEO_CHANNEL, SourceIsDoubleOnlyWithBothAccessors) {
  QvGeoChannel channel;
  EXPECT_EQ(channel.Get_eGeoSource(), QV_GEOSOURCE_NIL);
  EXPECT_EQ(channel.Get_fSourceValue(), 0.0);
  channel.Set_fnGetValue([] { return 4.0; });
  EXPECT_EQ(channel.Get_eGeoSource(), QV_GEOSOURCE_NIL);
  EXPECT_EQ(channel.Get_fSourceValue(), 4.0);
  channel.Set_fnSetValue([](double) {});
  EXPECT_EQ(channel.Get_eGeoSource(), QV_GEOSOURCE_DOUBLE);
}

// A colour set by hand holds while the channel has no specific kind; choosing a kind replaces it
// with the colour QvGeoUtils assigns to that kind.
TEST(GGEO_CHANNEL, ColourIndexFollowsTheKind) {
  QvGeoChannel channel;
  channel.Set_eColorIndex(QV_COLORINDEX_CYAN);
  EXPECT_EQ(channel.Get_eColorIndex(), QV_COLORINDEX_CYAN);
  channel.Set_eGeoChannel(QV_GEOCHANNEL_POS_Y);
  EXPECT_EQ(channel.Get_eColorIndex(), QvGeoUtils::Get_eGeoChannel_To_eColorIndex(QV_GEOCHANNEL_POS_Y));
}

// The result separates null from an item, not success from refusal: a pole is no channel, so
// nothing is copied, yet Assign returns true.
TEST(GGEO_CHANNEL, AssignCopiesOnlyFromAChannel) {
  QvGeoChannel channel(L"Gain", boost::shared_ptr<QvItem>(), QvGeoChannel::QvGetValueFn(),
                       QvGeoChannel::QvSetValueFn());
  EXPECT_FALSE(channel.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(channel.Assign(boost::make_shared<QvGeoPole>()));
  EXPECT_EQ(channel.Get_wszName(), L"Gain");
}

// ---- Copies and ownership -----------------------------------------------------------------------

TEST(GGEO_CHANNEL, ACopyAnimatesAsItsSourceWithPolesOfItsOwn) {
  // Source and copy carry the same accessors and so write to this one variable, which has to
  // outlive both.
  double fProperty = 0.0;
  const boost::shared_ptr<QvItem> spSrcItem = boost::make_shared<QvAnimatedTestItem>();
  const boost::shared_ptr<QvGeoChannel> spSource = boost::make_shared<QvGeoChannel>(
      L"Gain", spSrcItem, [&fProperty] { return fProperty; }, [&fProperty](double f) { fProperty = f; });
  spSource->Set_eGeoLerp(QV_GEOLERP_COSINE);
  spSource->Add_spGeoPole(boost::make_shared<QvGeoPole>(0.0, 0.0));
  spSource->Add_spGeoPole(boost::make_shared<QvGeoPole>(1.0, 1.0));

  const boost::shared_ptr<QvGeoChannel> spCopy = spSource->NewCopy();
  EXPECT_NE(spCopy->Get_id().m_ziIndex, spSource->Get_id().m_ziIndex);
  EXPECT_EQ(spCopy->Get_wszName(), L"Gain");
  EXPECT_EQ(spCopy->Get_eGeoChannel(), QV_GEOCHANNEL_ANYTHING);
  EXPECT_EQ(spCopy->Get_eGeoLerp(), QV_GEOLERP_COSINE);
  EXPECT_EQ(spCopy->Get_spSrcItem(), spSrcItem);
  EXPECT_EQ(spCopy->Get_eGeoSource(), QV_GEOSOURCE_DOUBLE);
  // Stops the test here if the count is wrong, because the loop dereferences both poles.
  ASSERT_EQ(spCopy->Get_nGeoPoles(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(spCopy->Get_spGeoPole(i), spSource->Get_spGeoPole(i));
    EXPECT_EQ(spCopy->Get_spGeoPole(i)->m_fKey, spSource->Get_spGeoPole(i)->m_fKey);
    // The copied poles must name the copy as their parent; still pointing at the source would tie
    // them to the wrong channel.
    EXPECT_EQ(spCopy->Get_spGeoPole(i)->Get_spParentItem(), spCopy);
  }
  // The copy applies at once, with the same interpolation as its source.
  spCopy->UpdateState_FromGeoPoles(0.25);
  // Saved now because applying the source overwrites the shared variable.
  const double fFromCopy = fProperty;
  spSource->UpdateState_FromGeoPoles(0.25);
  EXPECT_EQ(fFromCopy, fProperty);
  // The pole values 0 and 1 are exact in float, so the result is the cosine weight itself, about
  // 0.1464.
  EXPECT_NEAR(fProperty, (1.0 - std::cos(kPi / 4.0)) / 2.0, 1e-12);
}

TEST(GGEO_CHANNEL, ChannelsNeverKeepTheirItemsAlive) {
  boost::shared_ptr<QvAnimatedTestItem> spItem = boost::make_shared<QvAnimatedTestItem>();
  spItem->GeoChannels_Create(true, boost::shared_ptr<QvGeoKeyframe>());
  // Weak pointers watch the item and its channel without keeping them alive; a shared pointer here
  // would defeat the test.
  const boost::weak_ptr<QvItem> wpItem = spItem;
  const boost::weak_ptr<QvItem> wpChannel = spItem->Get_spGeoChannel(0);
  // This shared pointer is deliberate: it holds the pole beyond the life of its channel.
  const boost::shared_ptr<QvGeoPole> spPole = spItem->Get_spGeoChannel(0)->Get_spGeoPole(0);
  EXPECT_EQ(spItem->Get_spGeoChannel(0)->Get_spSrcItem(), spItem);
  // Drops the last owner. If the channel held its source item by a shared pointer, item and
  // channel would keep each other alive and neither weak pointer would expire.
  spItem.reset();
  EXPECT_TRUE(wpItem.expired());
  EXPECT_TRUE(wpChannel.expired());
  // A pole held elsewhere outlives its channel and no longer reaches it.
  EXPECT_FALSE(spPole->Get_spParentItem());
}

TEST(GGEO_CHANNEL, ModifiedClimbsToTheParentOnlyWhenTrue) {
  const boost::shared_ptr<QvParentTestItem> spParent = boost::make_shared<QvParentTestItem>();
  QvGeoChannel channel;
  channel.Set_spParentItem(spParent);
  // False goes first, while the parent's flag is still clear, so that a wrongly passed call could
  // be told apart from the later true.
  channel.Set_bModified(false);
  EXPECT_FALSE(spParent->Get_bModified());
  channel.Set_bModified(true);
  EXPECT_TRUE(spParent->Get_bModified());
}

// ---- Inspector ----------------------------------------------------------------------------------

class GGEO_CHANNEL_Inspector : public ::testing::Test {
protected:
  void SetUp() override {
    m_spItem = boost::make_shared<QvAnimatedTestItem>();
    m_spItem->GeoChannels_Create(true, boost::shared_ptr<QvGeoKeyframe>());
    m_spChannel = m_spItem->Get_spGeoChannel(1);
    m_spChannel->UpdateInspectorSheet(m_spSheet, false);
  }
  boost::shared_ptr<QvInspectorEntry> Entry(int zi) { return m_spSheet->GetInspectorPageEntry(0, zi); }
  // Sends an edit as the inspector would, with just the entry's index and an integer choice filled
  // in. It expects true for refused choices too, so callers must check the channel's state to
  // learn whether the edit took effect.
  void Apply(int ziEntry, int i) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    EXPECT_TRUE(m_spChannel->ApplyInspectorPageEntry(m_spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                                     QvItem::kReplayedEdit));
  }

  boost::shared_ptr<QvInspectorSheet> m_spSheet = boost::make_shared<QvInspectorSheet>();
  // Keeps the item alive for the test, since its channels do not.
  boost::shared_ptr<QvAnimatedTestItem> m_spItem;
  boost::shared_ptr<QvGeoChannel> m_spChannel;
};

TEST_F(GGEO_CHANNEL_Inspector, PageShowsTheChannel) {
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Channel");
  ASSERT_EQ(m_spSheet->Get_spPage(0)->m_nEntries, 12);
  EXPECT_EQ(Entry(0)->m_wszLabel, L"Name:");
  EXPECT_EQ(Entry(1)->m_wsz, L"Gain");
  EXPECT_TRUE(Entry(1)->m_b);
  EXPECT_EQ(Entry(2)->m_wszLabel, L"Channel:");
  EXPECT_EQ(Entry(3)->m_eUIControl, QV_UICONTROL_POPUPBOX);
  // There are 43 kinds, numbered 0 to 42, which makes 43 the first choice out of range. The
  // assertion also guards the indexing below.
  ASSERT_EQ(Entry(3)->m_vwszPopupEntries.size(), 43u);
  EXPECT_EQ(Entry(3)->m_vwszPopupEntries[13], L"Trans X");
  EXPECT_EQ(Entry(5)->m_vwszPopupEntries, (std::vector<std::wstring>{L"Linear", L"Cosine", L"Cubic"}));
  EXPECT_EQ(Entry(7)->m_i, 1);
  EXPECT_TRUE(Entry(7)->m_b);
  EXPECT_EQ(Entry(9)->m_wsz, L"Animated");
  EXPECT_EQ(Entry(11)->m_wsz, L"Double");
  m_spChannel->UpdateInspectorSheet(m_spSheet, true);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple Channels");
}

TEST_F(GGEO_CHANNEL_Inspector, KindAndLerpEditsApplyAndRefresh) {
  Apply(3, QV_GEOCHANNEL_TRANS_X);
  EXPECT_EQ(m_spChannel->Get_wszName(), L"Trans X");
  // Entry fetches from the sheet again, so this sees the page as refilled by the edit: the name
  // shown changes from Gain to the kind's text.
  EXPECT_EQ(Entry(1)->m_wsz, L"Trans X");
  EXPECT_TRUE(m_spChannel->Get_bModified());
  Apply(5, QV_GEOLERP_CUBIC);
  EXPECT_EQ(m_spChannel->Get_eGeoLerp(), QV_GEOLERP_CUBIC);
  // Choices no popup offers are refused.
  Apply(3, 43);
  Apply(5, -1);
  // The last accepted choices are still in place after one index past the end and one below zero.
  EXPECT_EQ(m_spChannel->Get_eGeoChannel(), QV_GEOCHANNEL_TRANS_X);
  EXPECT_EQ(m_spChannel->Get_eGeoLerp(), QV_GEOLERP_CUBIC);
}

// ---- The one-thread rule ------------------------------------------------------------------------

TEST(GGEO_CHANNEL_Thread, TheFirstThreadToUseAnObjectOwnsIt) {
  // Ownership is taken by the first call to Get_bCallerOwns, not by construction, so usedThere
  // below is still free when the other thread asks.
  QvAnimationThread usedHere;
  EXPECT_TRUE(usedHere.Get_bCallerOwns());
  QvAnimationThread usedThere;
  // Both start at the opposite of what is expected, so the checks fail if the thread does not
  // write them.
  bool bOwnsThere = false, bOwnsHereOnThere = true;
  // Joining before the flags are read ends the thread's writes and makes them visible here.
  std::thread([&] {
    bOwnsThere = usedThere.Get_bCallerOwns();
    bOwnsHereOnThere = usedHere.Get_bCallerOwns();
  }).join();
  EXPECT_TRUE(bOwnsThere);
  EXPECT_FALSE(bOwnsHereOnThere);
  // Ownership stays with the other thread even after it has finished.
  EXPECT_FALSE(usedThere.Get_bCallerOwns());
  EXPECT_TRUE(usedHere.Get_bCallerOwns());
  // A copy starts unowned.
  QvAnimationThread copy(usedThere);
  // The source of the copy belongs to the other thread, so this call could not succeed if the
  // owner were copied too.
  EXPECT_TRUE(copy.Get_bCallerOwns());
}

#ifndef NDEBUG
// Built just when NDEBUG is unset, because the rule is enforced by an assertion there.
TEST(GGEO_CHANNEL_ThreadDeathTest, ApplyingFromAnotherThreadIsAProgrammingError) {
  // Runs the child by starting the test program anew instead of merely forking, which is the
  // dependable choice when threads are involved.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, whose error output must match the pattern. Adding the pole
  // makes this thread the channel's owner, so the update from the second thread breaks the rule.
  EXPECT_DEATH(
      {
        QvGeoChannel channel;
        channel.Add_spGeoPole(boost::make_shared<QvGeoPole>(1.0, 0.0));
        std::thread([&channel] { channel.UpdateState_FromGeoPoles(0.5); }).join();
      },
      "one thread");
}
#endif

}  // namespace

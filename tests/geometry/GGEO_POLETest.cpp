// Channel poles: defaults, copies, drag handles, links, the modified flag climbing to the channel
// and its item, and the pole's inspector page.
#include "geometry/GGEO_POLE.h"

#include "GGEO_ANIMTestItems.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/QvInspectorSheet.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// An unset pole carries neutral numbers except for unit handle lengths, a velocity beat of 0.5 and
// an end pad of 0.125. These are compared exactly, so changing a default has to be matched here.
TEST(GGEO_POLE, NewPoleHasItsDefaults) {
  const QvGeoPole pole;
  EXPECT_EQ(pole.Get_eItemType(), QV_ITEMTYPE_POLE);
  EXPECT_EQ(pole.m_fValue, 0.0);
  EXPECT_EQ(pole.m_fKey, 0.0);
  EXPECT_EQ(pole.m_ziBar, 0u);
  EXPECT_EQ(pole.m_fFraction, 0.0);
  EXPECT_EQ(pole.m_fAngleL, 0.0);
  EXPECT_EQ(pole.m_fAngleR, 0.0);
  EXPECT_EQ(pole.m_fLengthL, 1.0);
  EXPECT_EQ(pole.m_fLengthR, 1.0);
  EXPECT_EQ(pole.Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 0.0);
  EXPECT_EQ(pole.Get_fBeat(QV_ITEMBEAT_DURATION), 0.0);
  EXPECT_EQ(pole.Get_fBeat(QV_ITEMBEAT_VELOCITY), 0.5);
  EXPECT_EQ(pole.Get_fBeat(QV_ITEMBEAT_PAD_START), 0.0);
  EXPECT_EQ(pole.Get_fBeat(QV_ITEMBEAT_PAD_END), 0.125);

  const QvGeoPole recorded(2.5, 0.75);
  EXPECT_EQ(recorded.m_fValue, 2.5);
  EXPECT_EQ(recorded.m_fKey, 0.75);
  // The bar and fraction are stored as given and are not turned into a key: m_fKey stays 0.0 until
  // someone sets it.
  const QvGeoPole barred(2.5, 3u, 0.25);
  EXPECT_EQ(barred.m_ziBar, 3u);
  EXPECT_EQ(barred.m_fFraction, 0.25);
  EXPECT_EQ(barred.m_fKey, 0.0);
}

TEST(GGEO_POLE, HoldsOneDragHandlePerKindFromTheInstalledFactory) {
  // The host must be declared before the pole, because the pole asks the installed factory for its
  // handles while it is being constructed.
  QvScopedAnimHost host;
  QvGeoPole pole;
  // The whole list is compared, so each kind must be requested exactly once and in ascending
  // order.
  ASSERT_EQ(host->m_viHandleKinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(pole.Get_spDragHandle(static_cast<qvDragHandle>(k))) << k;
  // Kinds just outside 0..8 on either side give an empty pointer, so callers may probe without
  // checking the range first.
  EXPECT_FALSE(pole.Get_spDragHandle(static_cast<qvDragHandle>(9)));
  EXPECT_FALSE(pole.Get_spDragHandle(static_cast<qvDragHandle>(-1)));
  // A reset keeps the handles it has.
  pole.Reset();
  // The host logs each request, so a count still at 9 shows that Reset asked for no new handles.
  EXPECT_EQ(host->m_viHandleKinds.size(), 9u);
}

TEST(GGEO_POLE, WithoutAFactoryThereAreNoHandles) {
  // No host is in scope here. The pole still constructs, and its handle getter returns an empty
  // pointer, so code using handles has to test for that.
  QvGeoPole pole;
  EXPECT_FALSE(pole.Get_spDragHandle(static_cast<qvDragHandle>(0)));
}

TEST(GGEO_POLE, CopyTakesTheValuesButNoLinksAndNoHandles) {
  QvScopedAnimHost host;
  // Channel and keyframe stay alive to the end of the test, so the copy's empty links below mean
  // they were not copied, not that their owners had expired.
  const boost::shared_ptr<QvGeoChannel> spChannel = boost::make_shared<QvGeoChannel>();
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  const boost::shared_ptr<QvGeoPole> spSource = boost::make_shared<QvGeoPole>(1.5, 4u, 0.5);
  // The key is set by hand because the bar constructor leaves it at 0. Every value differs from
  // its default, so a field the copy forgets would show.
  spSource->m_fKey = 0.3;
  spSource->m_fAngleL = 10.0;
  spSource->m_fAngleR = 20.0;
  spSource->m_fLengthL = 2.0;
  spSource->m_fLengthR = 3.0;
  spSource->Set_fBeat(QV_ITEMBEAT_VELOCITY, 0.9, false);
  spSource->m_wszKeyframeRef_IO = L"keyframe=1";
  spChannel->Add_spGeoPole(spSource);
  spKeyframe->Add_spGeoPole(spSource);

  const boost::shared_ptr<QvGeoPole> spCopy = spSource->NewCopy();
  EXPECT_NE(spCopy->Get_id().m_ziIndex, spSource->Get_id().m_ziIndex);
  EXPECT_EQ(spCopy->m_fValue, 1.5);
  EXPECT_EQ(spCopy->m_ziBar, 4u);
  EXPECT_EQ(spCopy->m_fFraction, 0.5);
  EXPECT_EQ(spCopy->m_fKey, 0.3);
  EXPECT_EQ(spCopy->m_fAngleL, 10.0);
  EXPECT_EQ(spCopy->m_fAngleR, 20.0);
  EXPECT_EQ(spCopy->m_fLengthL, 2.0);
  EXPECT_EQ(spCopy->m_fLengthR, 3.0);
  EXPECT_EQ(spCopy->Get_fBeat(QV_ITEMBEAT_VELOCITY), 0.9);
  EXPECT_FALSE(spCopy->Get_spGeoKeyframe());
  EXPECT_FALSE(spCopy->Get_spParentItem());
  // The textual keyframe reference counts as a link too and is dropped with the pointers.
  EXPECT_TRUE(spCopy->m_wszKeyframeRef_IO.empty());
  for (int k = 0; k < 9; ++k) {
    const qvDragHandle e = static_cast<qvDragHandle>(k);
    ASSERT_TRUE(spCopy->Get_spDragHandle(e));
    // The copy has a full set of handles, but of its own; sharing one would let a drag on the copy
    // act on the source's handle.
    EXPECT_NE(spCopy->Get_spDragHandle(e), spSource->Get_spDragHandle(e));
  }
}

TEST(GGEO_POLE, AssignCopiesOnlyFromAPole) {
  QvGeoPole pole(1.0, 0.5);
  EXPECT_FALSE(pole.Assign(boost::shared_ptr<QvItem>()));
  // True does not mean that values were taken. Only a null source returns false; an item of
  // another type is accepted and leaves the pole as it was.
  EXPECT_TRUE(pole.Assign(boost::make_shared<QvGeoChannel>()));
  EXPECT_EQ(pole.m_fValue, 1.0);
  EXPECT_TRUE(pole.Assign(boost::make_shared<QvGeoPole>(7.0, 0.25)));
  EXPECT_EQ(pole.m_fValue, 7.0);
  EXPECT_EQ(pole.m_fKey, 0.25);
}

// Pole, channel and item each keep their own flag; a true one climbs, a false one stays.
class GGEO_POLE_Modified : public ::testing::Test {
protected:
  // The item builds its channels with their poles, and the fixture keeps one strong pointer to
  // each of the three levels.
  void SetUp() override {
    m_spItem = boost::make_shared<QvAnimatedTestItem>();
    m_spItem->GeoChannels_Create(true, boost::shared_ptr<QvGeoKeyframe>());
    m_spChannel = m_spItem->Get_spGeoChannel(0);
    m_spPole = m_spChannel->Get_spGeoPole(0);
  }

  boost::shared_ptr<QvAnimatedTestItem> m_spItem;
  boost::shared_ptr<QvGeoChannel> m_spChannel;
  boost::shared_ptr<QvGeoPole> m_spPole;
};

TEST_F(GGEO_POLE_Modified, TrueClimbsToTheChannelAndItsItem) {
  m_spPole->Set_bModified(true);
  EXPECT_TRUE(m_spPole->Get_bModified());
  EXPECT_TRUE(m_spChannel->Get_bModified());
  EXPECT_TRUE(m_spItem->Get_bModified());
}

TEST_F(GGEO_POLE_Modified, FalseStaysOnThePole) {
  // The flag is raised first so that the channel has something to lose; clearing the pole must not
  // clear what other edits may have marked above it.
  m_spPole->Set_bModified(true);
  m_spPole->Set_bModified(false);
  EXPECT_FALSE(m_spPole->Get_bModified());
  EXPECT_TRUE(m_spChannel->Get_bModified());
}

TEST_F(GGEO_POLE_Modified, NothingIsMarkedWhilePlaybackSuspendsTheFlag) {
  // The switch is static and shared by all items, so it is changed through a scoped value that
  // puts it back for the tests that follow. While it is off, even the pole's own flag ignores a
  // true.
  const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
  m_spPole->Set_bModified(true);
  EXPECT_FALSE(m_spPole->Get_bModified());
  EXPECT_FALSE(m_spItem->Get_bModified());
}

TEST_F(GGEO_POLE_Modified, APoleWhoseChannelIsGoneIsUnnamedAndKeepsItsFlag) {
  EXPECT_EQ(m_spPole->Get_wszName(), L"Trans X");
  // Both owners have to let go: the item's list here and the fixture's pointer next. The pole's
  // link to its parent does not keep the channel alive.
  m_spItem->GeoChannels_Clear();
  m_spChannel.reset();
  EXPECT_FALSE(m_spPole->Get_spParentItem());
  EXPECT_EQ(m_spPole->Get_wszName(), L"Unnamed");
  // With no parent to climb to, the flag stops at the pole, and the item stays unmarked.
  m_spPole->Set_bModified(true);
  EXPECT_TRUE(m_spPole->Get_bModified());
  EXPECT_FALSE(m_spItem->Get_bModified());
}

TEST(GGEO_POLE, BoxesExistForTheThirteenKinds) {
  QvGeoPole pole;
  EXPECT_NE(pole.Get_pbbox(QV_ITEMBBOX_HIT), nullptr);
  // Two kinds must give two different boxes, while the count value and -1 give null instead of an
  // address outside the storage.
  EXPECT_NE(pole.Get_pbbox(QV_ITEMBBOX_VIEWS), pole.Get_pbbox(QV_ITEMBBOX_HIT));
  EXPECT_EQ(pole.Get_pbbox(QV_ITEMBBOX_COUNT), nullptr);
  EXPECT_EQ(pole.Get_pbbox(static_cast<qvItemBBox>(-1)), nullptr);
}

// ---- Inspector ----------------------------------------------------------------------------------

class GGEO_POLE_Inspector : public ::testing::Test {
protected:
  // The channel has no item and empty value functions, which is enough for inspector edits. The
  // second pole at key 1.0 gives the time edit a neighbour to pass.
  void SetUp() override {
    m_spChannel = boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_POS_X, boost::shared_ptr<QvItem>(),
                                                   QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
    m_spPole = boost::make_shared<QvGeoPole>(1.0, 0.0);
    m_spOther = boost::make_shared<QvGeoPole>(3.0, 1.0);
    m_spChannel->Add_spGeoPole(m_spPole);
    m_spChannel->Add_spGeoPole(m_spOther);
    m_spPole->UpdateInspectorSheet(m_spSheet, false);
  }
  // Sends one number through page 0 as an edit would. The result is true for unchanged, refused
  // and out-of-page entries as well, so tests must look at the pole's fields to see what happened.
  bool Apply(int ziEntry, double f) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_f = f;
    return m_spPole->ApplyInspectorPageEntry(m_spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                             QvItem::kReplayedEdit);
  }
  // Reads the sheet, not the pole, and so shows whether an edit was written back to the page.
  double Shown(int ziEntry) { return m_spSheet->GetInspectorPageEntry(0, ziEntry)->m_f; }

  boost::shared_ptr<QvInspectorSheet> m_spSheet = boost::make_shared<QvInspectorSheet>();
  boost::shared_ptr<QvGeoChannel> m_spChannel;
  boost::shared_ptr<QvGeoPole> m_spPole;
  boost::shared_ptr<QvGeoPole> m_spOther;
};

TEST_F(GGEO_POLE_Inspector, PageShowsTheSixValuesUnderTheirLabels) {
  ASSERT_EQ(m_spSheet->m_nPages, 1);
  const boost::shared_ptr<QvInspectorPage> spPage = m_spSheet->Get_spPage(0);
  EXPECT_EQ(spPage->m_wszTitle, L"Main");
  ASSERT_EQ(spPage->m_nEntries, 12);
  const wchar_t* labels[] = {L"Value:", L"Time:", L"Angle L:", L"Angle R:", L"Length L:", L"Length R:"};
  // Row r holds its label at entry 2r and its input at 2r + 1. Time is row 1, so its input is
  // entry 3; Angle R is row 3, entry 7; Length L is row 4, entry 9.
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(spPage->Get_spEntry(2 * r)->m_wszLabel, labels[r]);
    EXPECT_EQ(spPage->Get_spEntry(2 * r)->m_eUIControl, QV_UICONTROL_TEXT);
    EXPECT_EQ(spPage->Get_spEntry(2 * r + 1)->m_eUIControl, QV_UICONTROL_INPUT);
  }
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Pole");
  EXPECT_EQ(Shown(1), 1.0);
  EXPECT_EQ(Shown(9), 1.0);
  // Filling the same sheet again replaces its page instead of adding a second one; the flag
  // switches the title to the plural.
  m_spPole->UpdateInspectorSheet(m_spSheet, true);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple Poles");
  EXPECT_EQ(m_spSheet->m_nPages, 1);
}

TEST_F(GGEO_POLE_Inspector, EditsTakeTheNumberAndMarkOnlyChanges) {
  // The key is already 0.0, so this edit is accepted but marks nothing. It has to come before the
  // edits that do raise the flag.
  EXPECT_TRUE(Apply(3, 0.0));
  EXPECT_FALSE(m_spPole->Get_bModified());
  EXPECT_TRUE(Apply(7, 45.0));
  EXPECT_EQ(m_spPole->m_fAngleR, 45.0);
  EXPECT_TRUE(m_spPole->Get_bModified());
  EXPECT_EQ(Shown(7), 45.0);
  EXPECT_TRUE(Apply(1, 2.0));
  EXPECT_EQ(m_spPole->m_fValue, 2.0);
  // Entries that are labels, or past the page, change nothing.
  EXPECT_TRUE(Apply(2, 9.0));
  // The page's entries run from 0 to 11, so 13 names no row at all.
  EXPECT_TRUE(Apply(13, 9.0));
  EXPECT_EQ(m_spPole->m_fLengthR, 1.0);
}

// A time edited in the inspector takes effect at once: the channel finds and applies the pole
// under its new key.
TEST_F(GGEO_POLE_Inspector, TimeEditReSortsTheChannel) {
  // Moving the key from 0.0 to 2.0 carries the pole past its neighbour at 1.0, which then becomes
  // the first in order.
  EXPECT_TRUE(Apply(3, 2.0));
  EXPECT_EQ(m_spPole->m_fKey, 2.0);
  EXPECT_EQ(m_spChannel->Get_spGeoPole_ByKey(2.0), m_spPole);
  EXPECT_FALSE(m_spChannel->Get_spGeoPole_ByKey(0.0));
  EXPECT_EQ(m_spChannel->Get_spGeoPole_ByZindex(0), m_spOther);
}

TEST_F(GGEO_POLE_Inspector, NumbersThatAreNotFiniteAreRefused) {
  // Refusal is silent: the call returns true, the old number stays and the flag is not raised.
  // Only a missing entry, tried last, returns false.
  EXPECT_TRUE(Apply(3, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(Apply(1, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(m_spPole->m_fKey, 0.0);
  EXPECT_EQ(m_spPole->m_fValue, 1.0);
  EXPECT_FALSE(m_spPole->Get_bModified());
  EXPECT_FALSE(m_spPole->ApplyInspectorPageEntry(m_spSheet, 0, boost::shared_ptr<QvInspectorEntry>(), QvItem::kRefill,
                                                 QvItem::kSpareFlag, QvItem::kReplayedEdit));
}

}  // namespace

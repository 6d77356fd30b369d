// The "Time" page that drum and melody items share: the labels of its rows, the beat values it shows,
// and what typing into it changes.
#include "music/GMUSIC_STEP_ITEM_PAGES.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"

namespace {

constexpr int kPageTime = 1;

const struct {
  int ziEntry;
  const wchar_t* wszLabel;
  qvItemBeat eBeat;
} kRows[] = {{1, L"Start:", QV_ITEMBEAT_TIME},
             {3, L"Length:", QV_ITEMBEAT_DURATION},
             {5, L"Velocity:", QV_ITEMBEAT_VELOCITY},
             {7, L"Pad A:", QV_ITEMBEAT_PAD_START},
             {9, L"Pad B:", QV_ITEMBEAT_PAD_END}};

template <class T>
void CheckTimePage(T& item) {
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(item.UpdateInspectorSheet(spSheet, false));
  ASSERT_TRUE(spSheet->Get_spPage(kPageTime));
  EXPECT_EQ(spSheet->Get_spPage(kPageTime)->m_wszTitle, L"Time");
  for (const auto& k : kRows) {
    SCOPED_TRACE(k.ziEntry);
    // Each value entry follows its label.
    ASSERT_TRUE(spSheet->GetInspectorPageEntry(kPageTime, k.ziEntry - 1));
    EXPECT_EQ(spSheet->GetInspectorPageEntry(kPageTime, k.ziEntry - 1)->m_wszLabel, k.wszLabel);
    EXPECT_DOUBLE_EQ(spSheet->GetInspectorPageEntry(kPageTime, k.ziEntry)->m_f, item.Get_fBeat(k.eBeat));
    // A value typed into the entry becomes the beat value, and the refilled page shows it.
    auto spEntry = spSheet->GetInspectorPageEntry(kPageTime, k.ziEntry);
    spEntry->m_f = 0.25 * k.ziEntry;
    item.ApplyInspectorPageEntry(spSheet, kPageTime, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                 QvItem::kReplayedEdit);
    EXPECT_DOUBLE_EQ(item.Get_fBeat(k.eBeat), 0.25 * k.ziEntry);
  }
  // A label's entry edits nothing.
  const double fBefore = item.Get_fBeat(QV_ITEMBEAT_TIME);
  auto spLabel = spSheet->GetInspectorPageEntry(kPageTime, 0);
  spLabel->m_f = 99;
  item.ApplyInspectorPageEntry(spSheet, kPageTime, spLabel, QvItem::kKeepSheet, QvItem::kSpareFlag,
                               QvItem::kReplayedEdit);
  EXPECT_DOUBLE_EQ(item.Get_fBeat(QV_ITEMBEAT_TIME), fBefore);
}

}  // namespace

TEST(StepItemPages, DrumsAndMelodiesEditTheirBeatBoxOnTheTimePage) {
  QvDrums drums;
  CheckTimePage(drums);
  QvMelody melody;
  CheckTimePage(melody);
}

TEST(StepItemPages, OnlyTheOddEntriesOfTheTimePageNameABeat) {
  qvItemBeat e = QV_ITEMBEAT_TIME;
  for (const int zi : {-1, 0, 2, 10, 11}) EXPECT_FALSE(QvStepItem::Get_eTimePageBeat(zi, &e)) << zi;
  EXPECT_TRUE(QvStepItem::Get_eTimePageBeat(9, &e));
  EXPECT_EQ(e, QV_ITEMBEAT_PAD_END);
}

// The track header row: its name by kind, its button boxes and the flags they flip, copies that
// keep or leave the boxes, and its targets.
#include "sound/QvUITrackHeader.h"

#include <gtest/gtest.h>

namespace {

// A row laid out as a drawing would record it: the row 0..200 x 0..20, buttons 2 to 7 side by side.
QvUITrackHeader DrawnRow() {
  QvUITrackHeader row(QV_TRACKTYPE_SECTIONTRACK);
  row.SaveScreenBBox(0, 0.0f, 0.0f, 200.0f, 20.0f);
  // Box zi spans x 20 * zi to 20 * zi + 16: button 2 is 40..56 and button 7 is 140..156. Four
  // units stay free between neighbours and x 0..40 holds no button, which the tests of missed
  // clicks count on.
  for (int zi = 2; zi <= 7; ++zi) row.SaveScreenBBox(zi, 20.0f * zi, 2.0f, 20.0f * zi + 16.0f, 18.0f);
  return row;
}

// The middle of button zi in DrawnRow's layout, so 68 for button 3 at 60..76; it has to change
// together with that layout.
float ButtonX(int zi) { return 20.0f * zi + 8.0f; }

}  // namespace

TEST(QvUITrackHeaderTest, ARowIsNamedByItsSectionTrackOrByItself) {
  QvUITrackHeader lead(QV_TRACKTYPE_SECTIONTRACK, L"My own");
  // For a section track row the section track decides the name, and the name given to the
  // constructor must not show.
  lead.m_eSectionTrack = QV_SECTIONTRACK_LEAD_MELODY;
  EXPECT_EQ(lead.Get_wszName(), L"Lead Melody");
  QvUITrackHeader vox(QV_TRACKTYPE_SECTIONTRACK);
  vox.m_eSectionTrack = QV_SECTIONTRACK_VOX_MELODY;
  EXPECT_EQ(vox.Get_wszName(), L"Vox Melody") << "the long name, not VoxMel";
  EXPECT_EQ(QvUITrackHeader(QV_TRACKTYPE_MIDITRACK, L"Bass").Get_wszName(), L"Bass");
  EXPECT_EQ(QvUITrackHeader(QV_TRACKTYPE_SOUND, L"Panels").Get_wszName(), L"Panels");
  // The defaults of a new row.
  const QvUITrackHeader row;
  EXPECT_EQ(row.m_nCount, 1);
  EXPECT_EQ(row.m_fLevel1, 0.5f);
  EXPECT_EQ(row.m_ziLastHit, 0);
  EXPECT_TRUE(row.m_vTargets.empty());
  EXPECT_EQ(row.Get_wszName(), L"Lyrics");
}

TEST(QvUITrackHeaderTest, ButtonsFlipTheirFlagsAndReportTheLastHit) {
  struct Case {
    int ziBox;
    // Null marks a button whose hit is reported but which flips none of the five flags.
    bool QvUITrackHeader::*pbFlag;
  } const kCases[] = {{2, &QvUITrackHeader::m_bFlagA}, {3, &QvUITrackHeader::m_bFlagE},
                      {4, &QvUITrackHeader::m_bFlagC}, {5, &QvUITrackHeader::m_bFlagD},
                      {6, nullptr},                    {7, nullptr}};
  for (const Case& c : kCases) {
    // A new row for each case, so that no flip or last hit carries over from the one before.
    QvUITrackHeader row = DrawnRow();
    const QvUITrackHeader before = row;
    EXPECT_TRUE(row.OnHitBBox(ButtonX(c.ziBox), 10.0f, qvMouseAction_LeftDown)) << c.ziBox;
    EXPECT_EQ(row.m_ziLastHit, c.ziBox);
    EXPECT_TRUE(row.m_abbox[c.ziBox].m_bHit);
    // All five flags are compared, so a button that flips a second one fails too. No case names
    // m_bFlagB, so it must stay as it was throughout.
    for (bool QvUITrackHeader::*pb : {&QvUITrackHeader::m_bFlagA, &QvUITrackHeader::m_bFlagB, &QvUITrackHeader::m_bFlagC,
                                      &QvUITrackHeader::m_bFlagD, &QvUITrackHeader::m_bFlagE})
      EXPECT_EQ(row.*pb, pb == c.pbFlag ? !(before.*pb) : before.*pb) << c.ziBox;
    // A second click flips it back; the last hit stays.
    EXPECT_TRUE(row.OnHitBBox(ButtonX(c.ziBox), 10.0f, qvMouseAction_LeftDown));
    // A null member pointer may not be applied to an object, so buttons 6 and 7 skip this check.
    if (c.pbFlag) {
      EXPECT_EQ(row.*(c.pbFlag), before.*(c.pbFlag));
    }
    EXPECT_EQ(row.m_ziLastHit, c.ziBox);
  }
}

TEST(QvUITrackHeaderTest, ClicksBesideTheButtonsOrOnAnUndrawnRowChangeNothing) {
  QvUITrackHeader row = DrawnRow();
  // Set to something other than the default 0, so that a missed click that cleared it would show.
  row.m_ziLastHit = 4;
  EXPECT_FALSE(row.OnHitBBox(10.0f, 10.0f, qvMouseAction_LeftDown)) << "inside the row, no button";
  EXPECT_FALSE(row.OnHitBBox(ButtonX(3), 30.0f, qvMouseAction_LeftDown)) << "outside the row";
  // x 40 is exactly where button 2 begins: the edge itself does not count as inside.
  EXPECT_FALSE(row.OnHitBBox(40.0f, 10.0f, qvMouseAction_LeftDown)) << "on a button's edge";
  EXPECT_EQ(row.m_ziLastHit, 4);
  EXPECT_FALSE(row.m_bFlagA);
  // An undrawn row's boxes hold no point, the origin included.
  QvUITrackHeader undrawn;
  EXPECT_FALSE(undrawn.OnHitBBox(0.0f, 0.0f, qvMouseAction_LeftDown));
}

TEST(QvUITrackHeaderTest, CopiesTakeTheTargetsButNotTheBoxes) {
  QvUITrackHeader row = DrawnRow();
  row.m_vTargets = {QvSgTarget(L"Default", 0, &row), QvSgTarget(nullptr, 3, nullptr)};
  row.m_bFlagE = true;
  const QvUITrackHeader copy(row);
  ASSERT_EQ(copy.m_vTargets.size(), 2u);
  EXPECT_EQ(copy.m_vTargets[0].m_wszName, L"Default");
  // The owner is copied as a plain pointer: it still names the first row, not the copy that now
  // holds the target.
  EXPECT_EQ(copy.m_vTargets[0].m_pOwner, &row);
  EXPECT_EQ(copy.m_vTargets[1].m_wszName, L"Target01") << "a target made with no name";
  EXPECT_EQ(copy.m_vTargets[1].m_ziIndex, 3u);
  EXPECT_TRUE(copy.m_bFlagE);
  EXPECT_TRUE(copy.m_abbox[0].m_bEmpty) << "a copy has not been drawn";

  QvUITrackHeader other = DrawnRow();
  // Three targets against the two of row: the assignment has to replace the list, not append to it
  // or overwrite its front.
  other.m_vTargets.assign(3, QvSgTarget());
  // Placed far from row's own box at 0, so that the check below can tell a kept box from a copied
  // one.
  other.SaveScreenBBox(0, 500.0f, 500.0f, 600.0f, 520.0f);
  other = row;
  EXPECT_EQ(other.m_vTargets.size(), 2u);
  EXPECT_EQ(other.m_abbox[0].m_fXMin, 500.0) << "an assignment keeps where the row was drawn";

  QvSgTarget target(L"Piano", 2, &row);
  target.Reset();
  EXPECT_EQ(target.m_wszName, L"Target01");
  EXPECT_EQ(target.m_ziIndex, 0u);
  EXPECT_EQ(target.m_pOwner, nullptr);
}

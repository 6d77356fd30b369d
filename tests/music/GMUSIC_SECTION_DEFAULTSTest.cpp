// The starting content of a section: vox lines, changes and the connectors between them, each
// added only while the section has none of its kind.
#include "music/GMUSIC_SECTION.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_VOXLINE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

boost::shared_ptr<QvSection> NewSection() { return boost::make_shared<QvSection>(QV_SECTION_VERSE, 1); }

boost::shared_ptr<QvConnector> ConnectorAt(const boost::shared_ptr<QvSection>& spSection, int zi) {
  return boost::dynamic_pointer_cast<QvConnector>(spSection->Get_spConnector(zi));
}

TEST(QvSectionDefaultsTest, FillsAnEmptySectionOnceOnly) {
  const boost::shared_ptr<QvSection> spSection = NewSection();
  spSection->AddDefault(4, 8, 0, true);
  EXPECT_EQ(spSection->Get_nVoxLines(), 4u);
  EXPECT_EQ(spSection->Get_nChanges(), 8u);
  EXPECT_EQ(spSection->Get_nConnectors(), 0u);
  EXPECT_TRUE(spSection->Get_bModified());
  // The changes are the section's own, linked to it.
  EXPECT_EQ(spSection->Get_spChange(7)->Get_spParentSection(), spSection);
  // Every vox line has the lyric "Lyric line" and six default notes in each of its three note rows;
  // the chord and drum rows stay empty.
  for (int i = 0; i < 4; ++i) {
    const boost::shared_ptr<QvVoxLine> spLine = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(i));
    ASSERT_TRUE(spLine);
    EXPECT_EQ(spLine->Get_wszTextLine(), L"Lyric line");
    for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack) {
      const bool bNoteRow = ziTrack == QV_SECTIONTRACK_VOX_MELODY || ziTrack == QV_SECTIONTRACK_LEAD_MELODY ||
                            ziTrack == QV_SECTIONTRACK_BASS_LINE;
      const QvItemVector& vspRow = *spLine->Get_pvspTrack(ziTrack);
      EXPECT_EQ(vspRow.size(), bNoteRow ? 6u : ziTrack == QV_SECTIONTRACK_LYRICS ? 1u : 0u) << ziTrack;
      if (!bNoteRow) continue;
      for (const boost::shared_ptr<QvItem>& spNote : vspRow) EXPECT_EQ(spNote->Get_eItemType(), QV_ITEMTYPE_NOTE);
    }
  }

  spSection->AddDefault(4, 8, 0, true);
  EXPECT_EQ(spSection->Get_nVoxLines(), 4u);
  EXPECT_EQ(spSection->Get_nChanges(), 8u);
}

TEST(QvSectionDefaultsTest, EachKindIsAddedOnlyWhereItIsMissing) {
  const boost::shared_ptr<QvSection> spSection = NewSection();
  spSection->Add(boost::make_shared<QvVoxLine>());
  spSection->AddDefault(4, 2, 0, false);
  EXPECT_EQ(spSection->Get_nVoxLines(), 1u);
  EXPECT_EQ(spSection->Get_nChanges(), 2u);

  // Negative and zero counts add nothing and do no harm.
  const boost::shared_ptr<QvSection> spEmpty = NewSection();
  spEmpty->AddDefault(-1, 0, -3, true);
  EXPECT_EQ(spEmpty->Get_nVoxLines() + spEmpty->Get_nChanges() + spEmpty->Get_nConnectors(), 0u);
}

TEST(QvSectionDefaultsTest, NoConnectorWhileTheVoxLineRowsAreEmpty) {
  const boost::shared_ptr<QvSection> spSection = NewSection();
  spSection->AddDefault(2, 2, 2, false);
  EXPECT_EQ(spSection->Get_nVoxLines(), 2u);
  EXPECT_EQ(spSection->Get_nChanges(), 2u);
  EXPECT_EQ(spSection->Get_nConnectors(), 0u);
}

// With the default melody each vox line's first melody note leads to its change, and the change's
// drums drive the first note of its bass line.
TEST(QvSectionDefaultsTest, TheDefaultMelodyLeadsEachVoxLineToItsChange) {
  const boost::shared_ptr<QvSection> spSection = NewSection();
  spSection->AddDefault(2, 2, 2, true);
  ASSERT_EQ(spSection->Get_nConnectors(), 4u);
  for (int j = 0; j < 2; ++j) {
    const boost::shared_ptr<QvConnector> spPitch = ConnectorAt(spSection, 2 * j);
    const boost::shared_ptr<QvConnector> spRhythm = ConnectorAt(spSection, 2 * j + 1);
    ASSERT_TRUE(spPitch && spRhythm);
    const boost::shared_ptr<QvVoxLine> spLine = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(j));
    EXPECT_EQ(spPitch->Get_spSource(), spLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->front()) << j;
    EXPECT_EQ(spPitch->Get_spTarget(), spSection->Get_spChange(j)) << j;
    EXPECT_EQ(spPitch->Get_eConnectData(), QV_CONNECTDATA_PITCH) << j;
    EXPECT_EQ(spRhythm->Get_spSource(), spSection->Get_spChange(j)->Get_spItem(0, QV_CHANGEITEM_DRUMS)) << j;
    EXPECT_EQ(spRhythm->Get_spTarget(), spLine->Get_pvspTrack(QV_SECTIONTRACK_BASS_LINE)->front()) << j;
    EXPECT_EQ(spRhythm->Get_eConnectData(), QV_CONNECTDATA_RHYTMS) << j;
  }
}

TEST(QvSectionDefaultsTest, ConnectorsPairMelodyRowsWithChangesAndDrumsWithBassLines) {
  const boost::shared_ptr<QvSection> spSection = NewSection();
  // Vox line 0 has a melody row item, vox line 1 a bass line item, vox line 2 neither.
  std::vector<boost::shared_ptr<QvVoxLine>> vspLines;
  for (int i = 0; i < 3; ++i) {
    vspLines.push_back(boost::make_shared<QvVoxLine>());
    spSection->Add(vspLines.back());
  }
  const boost::shared_ptr<QvItem> spVox =
      boost::make_shared<QvMelody>(L"v", QV_MELODY_VOX, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT);
  const boost::shared_ptr<QvItem> spBass =
      boost::make_shared<QvMelody>(L"b", QV_MELODY_BASSLINE, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT);
  vspLines[0]->Add(QV_SECTIONTRACK_VOX_MELODY, spVox);
  vspLines[1]->Add(QV_SECTIONTRACK_BASS_LINE, spBass);

  // Four connectors asked for, but only three vox lines and two changes exist.
  spSection->AddDefault(3, 2, 4, true);
  ASSERT_EQ(spSection->Get_nChanges(), 2u);
  ASSERT_EQ(spSection->Get_nConnectors(), 2u);

  const boost::shared_ptr<QvConnector> spPitch = ConnectorAt(spSection, 0);
  ASSERT_TRUE(spPitch);
  EXPECT_EQ(spPitch->Get_spSource(), spVox);
  EXPECT_EQ(spPitch->Get_spTarget(), spSection->Get_spChange(0));
  EXPECT_EQ(spPitch->Get_eConnectData(), QV_CONNECTDATA_PITCH);

  const boost::shared_ptr<QvConnector> spRhythm = ConnectorAt(spSection, 1);
  ASSERT_TRUE(spRhythm);
  const boost::shared_ptr<QvItem> spDrums = spSection->Get_spChange(1)->Get_spItem(0, QV_CHANGEITEM_DRUMS);
  ASSERT_TRUE(boost::dynamic_pointer_cast<QvDrums>(spDrums));
  EXPECT_EQ(spRhythm->Get_spSource(), spDrums);
  EXPECT_EQ(spRhythm->Get_spTarget(), spBass);
  EXPECT_EQ(spRhythm->Get_eConnectData(), QV_CONNECTDATA_RHYTMS);

  // A section that has connectors gets no more.
  spSection->AddDefault(3, 2, 4, true);
  EXPECT_EQ(spSection->Get_nConnectors(), 2u);
}

}  // namespace

// The connector edit commands on a section of four chord changes: the progression chained through
// the changes and its undo (the very connectors, the earlier degrees), flattening, the verb read
// without regard to case and blanks, what is refused before anything changes, an arpeggio that
// breaks half-way leaving nothing behind, and the long-lived form without undo.
#include <gtest/gtest.h>

#include "GGENERIC_EditCommandFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

class QvCommandConnectorEditTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    // A chorus of four changes at one a bar on I, V, vi, IV, with one vox line.
    m_spChorus = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
    m_spChorus->AddDefault(1, 4, 0, false);
    m_spSlide->Add(m_spChorus, false);
    const int aeDegrees[] = {1, 5, 6, 4};
    for (int zi = 0; zi < 4; ++zi) m_spChorus->Get_spChange(zi)->Set_eDegree(static_cast<qvDegree>(aeDegrees[zi]));
    Library()->UpdateChildrenIds();
    QvLibrary::UnselectAll(false, false);
    m_spChorus->Set_bTarget(true);
    m_spChorus->Get_spChange(0)->Set_bTarget(true);
    m_spChorus->Get_spVoxLine(0)->Set_bTarget(true);
    ForgetCommands();
  }
  std::vector<int> Degrees() {
    std::vector<int> v;
    for (unsigned zi = 0; zi < m_spChorus->Get_nChanges(); ++zi) v.push_back(m_spChorus->Get_spChange(static_cast<int>(zi))->Get_eDegree());
    return v;
  }
  static int Edit(const wchar_t* wszParams) { return Run(L"connectoredit", wszParams); }

  boost::shared_ptr<QvSection> m_spChorus;
};

TEST_F(QvCommandConnectorEditTest, AProgressionChainsEveryChangeAndUndoGivesTheDegreesBack) {
  ASSERT_TRUE(m_spChorus->Get_spProgression());
  ASSERT_EQ(Edit(L"progression,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(m_spChorus->Get_nConnectors(), 4u);
  // The progression to the first change, then each change to the next.
  const boost::shared_ptr<QvConnector> spFirst = boost::dynamic_pointer_cast<QvConnector>(m_spChorus->Get_spConnector(0));
  ASSERT_TRUE(spFirst);
  EXPECT_EQ(spFirst->Get_spSource(), boost::static_pointer_cast<QvItem>(m_spChorus->Get_spProgression()));
  for (int zi = 1; zi < 4; ++zi) {
    const boost::shared_ptr<QvConnector> spLink = boost::dynamic_pointer_cast<QvConnector>(m_spChorus->Get_spConnector(zi));
    ASSERT_TRUE(spLink);
    EXPECT_EQ(spLink->Get_spSource(), boost::static_pointer_cast<QvItem>(m_spChorus->Get_spChange(zi - 1)));
    EXPECT_EQ(spLink->Get_spTarget(), boost::static_pointer_cast<QvItem>(m_spChorus->Get_spChange(zi)));
  }
  EXPECT_EQ(Degrees(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), m_spChorus->Get_spConnector(3)) << "the fourth connector is selected";
  const QvItemVector vspMade = *m_spChorus->Get_pvspConnectors();

  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 0u);
  EXPECT_EQ(Degrees(), (std::vector<int>{1, 5, 6, 4}));
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(*m_spChorus->Get_pvspConnectors(), vspMade) << "redo brings back the same connector objects";
  EXPECT_EQ(Degrees(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(QvCommandConnectorEditTest, FlattenIsReadInAnyCaseAndGivesTheTargetsTheirWorkedOutDegrees) {
  ASSERT_EQ(Edit(L"progression,0"), QV_CMDRESULT_OK);
  std::vector<int> veCached;
  for (unsigned zi = 0; zi < m_spChorus->Get_nConnectors(); ++zi)
    veCached.push_back(m_spChorus->Get_spConnector(static_cast<int>(zi))->Get_eCachedDegree());
  ForgetCommands();
  ASSERT_EQ(Edit(L" FLATTEN ,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 0u);
  EXPECT_EQ(Degrees(), veCached);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), m_spChorus);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 4u);
  EXPECT_EQ(Degrees(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(QvCommandConnectorEditTest, WhatCannotBeWorkedOnIsRefusedBeforeAnythingChanges) {
  ASSERT_EQ(Edit(L"progression,0"), QV_CMDRESULT_OK);
  ForgetCommands();
  // Without a vox line even "clear" has nothing to work with.
  const QvItemVector vspVoxLines = *m_spChorus->Get_pvspVoxLines();
  m_spChorus->Get_pvspVoxLines()->clear();
  QvLibrary::UnselectAll(false, false);
  m_spChorus->Set_bTarget(true);
  Library()->UpdateChildrenIds();
  QvItem::m_systemInfo.m_idTargets[QV_TARGETID_VOXLINE] = QvId();
  EXPECT_EQ(Edit(L"clear,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Feedback(), L"connectoredit(clear,0) ...Wrong paramaters");
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 4u);
  *m_spChorus->Get_pvspVoxLines() = vspVoxLines;
  for (const wchar_t* wszParams : {L"progression", L"wobble,0", L""})
    EXPECT_EQ(Edit(wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

TEST_F(QvCommandConnectorEditTest, AnArpeggioThatBreaksHalfWayLeavesNothingBehind) {
  // Two pairs: the first vox line with the first change, a second vox line with the second change
  // whose lane holds an empty entry, so the second chain cannot be made.
  const QvScopedValue lane(QvItem::m_eTargetSectionTrack, QV_SECTIONTRACK_VOX_MELODY);
  const boost::shared_ptr<QvVoxLine> spFirstLine = boost::dynamic_pointer_cast<QvVoxLine>(m_spChorus->Get_spVoxLine(0));
  ASSERT_TRUE(spFirstLine);
  spFirstLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->clear();
  spFirstLine->GenNewVoxLineItem(QV_SECTIONTRACK_VOX_MELODY);
  spFirstLine->GenNewVoxLineItem(QV_SECTIONTRACK_VOX_MELODY);
  const boost::shared_ptr<QvVoxLine> spSecondLine = boost::make_shared<QvVoxLine>();
  m_spChorus->Add(spSecondLine);
  spSecondLine->GenNewVoxLineItem(QV_SECTIONTRACK_VOX_MELODY);
  spSecondLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->push_back(boost::shared_ptr<QvItem>());
  std::vector<int> veNotes;
  for (const boost::shared_ptr<QvVoxLine>& spLine : {spFirstLine, spSecondLine})
    for (const boost::shared_ptr<QvItem>& spItem : *spLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY))
      if (spItem) veNotes.push_back(spItem->Get_eDegree());
  EXPECT_EQ(Edit(L"arpegiate,0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 0u) << "the first pair's connectors went again";
  std::vector<int> veAfter;
  for (const boost::shared_ptr<QvVoxLine>& spLine : {spFirstLine, spSecondLine})
    for (const boost::shared_ptr<QvItem>& spItem : *spLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY))
      if (spItem) veAfter.push_back(spItem->Get_eDegree());
  EXPECT_EQ(veAfter, veNotes);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);

  // Without the broken line the first pair chains: change to the first note, note to note.
  m_spChorus->Get_pvspVoxLines()->pop_back();
  ASSERT_EQ(Edit(L"arpegiate,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 2u);
  // A change without a degree is skipped: nothing made, still a success.
  ASSERT_TRUE(Manager()->Undo());
  m_spChorus->Get_spChange(0)->Set_eDegree(qvDegree(0));
  ASSERT_EQ(Edit(L"arpegiate,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 0u);
}

TEST_F(QvCommandConnectorEditTest, TheFormWithoutUndoChainsTheProgressionWhateverItsVerb) {
  ASSERT_EQ(Run(L"connectoredit_no_undo", L"clear,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spChorus->Get_nConnectors(), 4u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  // A section of one change has no chain to make.
  Section(0)->Get_pvspChanges()->resize(1);
  QvLibrary::UnselectAll(false, false);
  Section(0)->Set_bTarget(true);
  EXPECT_EQ(Run(L"connectoredit_no_undo", L"progression,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Section(0)->Get_nConnectors(), 0u);
}

}  // namespace

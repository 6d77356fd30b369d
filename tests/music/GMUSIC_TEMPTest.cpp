// Comments and scratch text carriers: which cells show a comment's text, a rejected text standing
// in for an owner's own in its one cell, the modified marks that climb to a parent that still
// exists (and none while marks are off), and copies that keep carriers apart.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvScopedValue.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

namespace {

const qvChordNotation kNames = QV_CHORDNOTATION_NAMES;

TEST(QvCommentTest, ACommentShowsItsTextInCommentCellsOnly) {
  QvComment comment(QV_TAGKIND_ABOUT, L"x");
  EXPECT_EQ(comment.Get_eTagKind(), QV_TAGKIND_ABOUT);
  EXPECT_EQ(comment.Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames), L"x");
  EXPECT_EQ(comment.Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 3, kNames), L"x");
  EXPECT_EQ(comment.Get_wszTextCell(QV_TEXTELEMENT_TITLE, 0, kNames), L"");
  // The next two calls return true although neither changes anything. Index 1 and the title cell
  // are taken and dropped, so true does not mean that the text was stored. Only index 0 of the
  // comment element reaches it.
  EXPECT_TRUE(comment.Set_wszTextCell(QV_TEXTELEMENT_COMMENT, 1, kNames, L"y"));
  EXPECT_TRUE(comment.Set_wszTextCell(QV_TEXTELEMENT_TITLE, 0, kNames, L"y"));
  EXPECT_EQ(comment.Get_wszText(), L"x");
  EXPECT_TRUE(comment.Set_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames, L"y"));
  EXPECT_EQ(comment.Get_wszText(), L"y");
  // The comment's own carrier speaks for the cell it holds a rejected text of.
  boost::dynamic_pointer_cast<QvTemp>(comment.Get_spTemp())->Set(false, QV_TEXTELEMENT_COMMENT, 0, L"typed");
  EXPECT_EQ(comment.Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames), L"typed");
  EXPECT_EQ(comment.Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 1, kNames), L"y");
  // Reset has to empty the carrier as well as the text. If the rejected "typed" stayed there, cell
  // 0 would go on showing it. The kind falls back to the author tag, not to the one given at
  // construction.
  comment.Reset();
  EXPECT_EQ(comment.Get_eTagKind(), QV_TAGKIND_AUTHOR);
  EXPECT_EQ(comment.Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames), L"");
}

TEST(QvCommentTest, ModifiedMarksClimbToALivingParentAndStopWhenMarksAreOff) {
  // The flag is static and shared by every item, so the guard puts the old value back when the
  // test ends.
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  const auto spParent = boost::make_shared<QvComment>();
  const auto spComment = boost::make_shared<QvComment>(QV_TAGKIND_TAG, L"same");
  spComment->Set_spParentItem(spParent);
  spParent->m_bModified = false;
  spComment->m_bModified = false;

  spComment->Set_wszText(L"same");
  EXPECT_FALSE(spComment->m_bModified) << "an equal text is no edit";
  EXPECT_FALSE(spParent->m_bModified);
  spComment->Set_wszText(L"new");
  EXPECT_TRUE(spComment->m_bModified);
  EXPECT_TRUE(spParent->m_bModified);
  spComment->Set_bModified(false);
  EXPECT_FALSE(spComment->m_bModified);
  EXPECT_TRUE(spParent->m_bModified) << "clearing does not climb";

  {
    // This inner guard returns the flag to true at the closing brace, and the last part of the
    // test needs that, because the carrier can take its own mark only while marks are on.
    const QvScopedValue marksOff(QvItem::m_bUseModifiedFlag, false);
    spParent->m_bModified = false;
    spComment->Set_bModified(true);
    EXPECT_FALSE(spComment->m_bModified);
    EXPECT_FALSE(spParent->m_bModified);
  }
  QvTemp temp;
  {
    // The only owner of this parent dies at the end of the block. The carrier's link does not keep
    // it alive, so Get_spParentItem comes back empty below and marking must cope with that.
    const auto spGone = boost::make_shared<QvComment>();
    temp.Set_spParentItem(spGone);
  }
  temp.Set_bModified(true);
  EXPECT_TRUE(temp.m_bModified) << "a parent that is gone takes no mark, the carrier its own";
  EXPECT_FALSE(temp.Get_spParentItem());
}

TEST(QvCommentTest, ARejectedTextStandsInForItsOneCellUntilTheCarrierIsReset) {
  QvChord chord;
  // The chord's own texts are read before the carrier is touched, so the later checks compare with
  // them and do not depend on how a default chord is spelled.
  const std::wstring wszStored1 = chord.Get_wszTextCell(QV_TEXTELEMENT_CHORD, 1, kNames);
  const std::wstring wszStored2 = chord.Get_wszTextCell(QV_TEXTELEMENT_CHORD, 2, kNames);
  const auto spTemp = boost::dynamic_pointer_cast<QvTemp>(chord.Get_spTemp());
  ASSERT_TRUE(spTemp);
  spTemp->Set(false, QV_TEXTELEMENT_CHORD, 2, L"Hm7");
  EXPECT_EQ(chord.Get_wszTextCell(QV_TEXTELEMENT_CHORD, 2, kNames), L"Hm7");
  EXPECT_EQ(chord.Get_wszTextCell(QV_TEXTELEMENT_CHORD, 1, kNames), wszStored1);
  spTemp->Reset();
  EXPECT_EQ(chord.Get_wszTextCell(QV_TEXTELEMENT_CHORD, 2, kNames), wszStored2);
  // A carrier made with a text holds it as valid: the owner's texts stay its own.
  *spTemp = QvTemp(QV_TEXTELEMENT_CHORD, 2, L"Hm7");
  EXPECT_TRUE(spTemp->Get_bValid());
  // Element, index and text are the same as in the rejected case above. Only the valid flag
  // differs, and it alone decides whether the carrier speaks for the cell.
  EXPECT_EQ(chord.Get_wszTextCell(QV_TEXTELEMENT_CHORD, 2, kNames), wszStored2);
}

TEST(QvCommentTest, CopiesKeepCarriersApartAndACarrierHasNoneOfItsOwn) {
  const auto spComment = boost::make_shared<QvComment>(QV_TAGKIND_VIDEO, L"clip");
  const auto spCopy = boost::dynamic_pointer_cast<QvComment>(spComment->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_eTagKind(), QV_TAGKIND_VIDEO);
  EXPECT_EQ(spCopy->Get_wszText(), L"clip");
  ASSERT_TRUE(spCopy->Get_spTemp());
  // Two items sharing one carrier would show each other's half-typed text. The rejected text set
  // on the copy below must leave the original reading "clip".
  EXPECT_NE(spCopy->Get_spTemp(), spComment->Get_spTemp());
  boost::dynamic_pointer_cast<QvTemp>(spCopy->Get_spTemp())->Set(false, QV_TEXTELEMENT_COMMENT, 0, L"typed");
  EXPECT_EQ(spComment->Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames), L"clip");
  EXPECT_EQ(spCopy->Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames), L"typed");

  // The result tells only whether there was an item to assign from: null gives false, while an
  // item of another type gives true and still copies no text.
  EXPECT_FALSE(spComment->Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(spComment->Assign(boost::make_shared<QvTemp>()));
  EXPECT_EQ(spComment->Get_wszText(), L"clip") << "another item type changes nothing";

  QvTemp temp(QV_TEXTELEMENT_COMMENT, 0, L"held");
  // The chain ends here: a carrier has no carrier, so its cell reads the text it holds itself.
  EXPECT_FALSE(temp.Get_spTemp());
  EXPECT_EQ(temp.Get_wszTextCell(QV_TEXTELEMENT_COMMENT, 0, kNames), L"held");
  const auto spTempCopy = boost::dynamic_pointer_cast<QvTemp>(temp.Get_spNewCopy());
  EXPECT_EQ(spTempCopy->Get_wszText(), L"held");
  // A copy takes over the text but gets an id of its own.
  EXPECT_NE(spTempCopy->m_id, temp.m_id);
}

}  // namespace

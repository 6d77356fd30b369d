// I/O slots: names, the two ends of a link by side, which values Apply moves for each kind, what
// it marks, and the weak links that let slots and their parents go.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvScopedValue.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/items/GGENERIC_IOSLOT.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

namespace {

// The seven table values of a cell, in one record to compare.
struct qvCellValues {
  // Braced lists fill this record by position: note, chord, scale, interval, progression, mode,
  // tonic. Reordering the fields would silently change the meaning of kSource, kTarget and the
  // expected rows further down.
  int iNote, iChord, iScale, iInterval, iProgression, iMode, iTonic;
  bool operator==(const qvCellValues& o) const {
    return iNote == o.iNote && iChord == o.iChord && iScale == o.iScale && iInterval == o.iInterval &&
           iProgression == o.iProgression && iMode == o.iMode && iTonic == o.iTonic;
  }
};

// The cell's enum members turn into plain ints here, listed in the field order of the record.
qvCellValues Values(const QvSlideCell& c) {
  return {c.m_eRootNote, c.m_eChord, c.m_eScale, c.m_eInterval, c.m_eChordProgression, c.m_eTableMode, c.m_eTableTonic};
}

// Writes the members directly rather than through the SetItem_ setters, so loading a cell does not
// go through the comparison and marking that those setters do.
void SetValues(QvSlideCell& c, const qvCellValues& v) {
  c.m_eRootNote = static_cast<qvNote>(v.iNote);
  c.m_eChord = static_cast<qvChord>(v.iChord);
  c.m_eScale = static_cast<qvScale>(v.iScale);
  c.m_eInterval = static_cast<qvInterval>(v.iInterval);
  c.m_eChordProgression = static_cast<qvChordProgression>(v.iProgression);
  c.m_eTableMode = static_cast<qvTableMode>(v.iMode);
  c.m_eTableTonic = static_cast<qvTableTonic>(v.iTonic);
}

// Seven different values, none of them 1, so any value that reaches a target filled with 1 shows
// which field it came from. A 12 in the last place can only be the tonic.
constexpr qvCellValues kSource = {7, 3, 2, 5, 4, 6, 12};
constexpr qvCellValues kTarget = {1, 1, 1, 1, 1, 1, 1};

// Each test gets fresh cells and slots, because gtest builds a new fixture object for each one.
// The fixture holds the strong pointers, which matters because the slots do not keep their parents
// or each other alive.
class QvIOSlotTest : public ::testing::Test {
protected:
  // An Output slot on the source cell linked to an Input slot on the target cell, both of a kind.
  void Link(const boost::shared_ptr<QvItem>& spSource, qvIOSlot eSource, const boost::shared_ptr<QvItem>& spTarget,
            qvIOSlot eTarget) {
    // Only the output slot has its side set. The other one relies on a new slot being an input,
    // which the first test checks.
    m_spOut->m_eSide = QV_IOSIDE_OUTPUT;
    m_spOut->m_eSlot = eSource;
    m_spOut->Set_spParentItem(spSource);
    m_spIn->m_eSlot = eTarget;
    m_spIn->Set_spParentItem(spTarget);
    // The link is stored on both slots, so either of them can be asked for both ends. Calling Link
    // again on the same pair overwrites kinds, parents and links.
    m_spOut->Set_spLinkedSlot(m_spIn);
    m_spIn->Set_spLinkedSlot(m_spOut);
  }
  boost::shared_ptr<QvSlideCell> m_spSource = boost::make_shared<QvSlideCell>();
  boost::shared_ptr<QvSlideCell> m_spTarget = boost::make_shared<QvSlideCell>();
  boost::shared_ptr<QvIOSlot> m_spOut = boost::make_shared<QvIOSlot>();
  boost::shared_ptr<QvIOSlot> m_spIn = boost::make_shared<QvIOSlot>();
};

TEST_F(QvIOSlotTest, ANewSlotIsAnInputTonicSlotWithoutEnds) {
  QvIOSlot slot;
  // The name is put together from side and kind when it is read. The name set on the next line is
  // therefore ignored: after the side and kind change, the slot reads "Output Root + Chord" and
  // not "Mine".
  EXPECT_EQ(slot.Get_wszName(), L"Input Tonic");
  slot.Set_wszName(L"Mine");
  slot.m_eSide = QV_IOSIDE_OUTPUT;
  slot.m_eSlot = QV_IOSLOT_ROOT_CHORD;
  EXPECT_EQ(slot.Get_wszName(), L"Output Root + Chord");
  // Both outputs start with recognisable values, so a failed lookup that wrote to them would show.
  boost::shared_ptr<QvItem> spItem = m_spSource;
  qvIOSlot eSlot = QV_IOSLOT_ANSWER;
  EXPECT_FALSE(slot.Get_spItemSrc(&spItem, &eSlot));
  EXPECT_FALSE(slot.Get_spItemTarget(&spItem, &eSlot));
  EXPECT_EQ(spItem, m_spSource) << "the outputs are left as they were";
  EXPECT_EQ(eSlot, QV_IOSLOT_ANSWER);
  EXPECT_FALSE(slot.Apply());
}

TEST_F(QvIOSlotTest, TheSideSaysWhichEndIsTheSource) {
  Link(m_spSource, QV_IOSLOT_NOTE, m_spTarget, QV_IOSLOT_NOTE);
  // Asking the output slot or the input slot must give the same pair of ends, because the answer
  // follows the side and not the slot that is asked.
  for (const boost::shared_ptr<QvIOSlot>& spSlot : {m_spOut, m_spIn}) {
    boost::shared_ptr<QvItem> spSrc, spDst;
    // Starts as TONIC so that reading NOTE afterwards proves the call wrote the kind.
    qvIOSlot eSrc = QV_IOSLOT_TONIC, eDst = QV_IOSLOT_TONIC;
    ASSERT_TRUE(spSlot->Get_spItemSrc(&spSrc, &eSrc));
    ASSERT_TRUE(spSlot->Get_spItemTarget(&spDst, &eDst));
    EXPECT_EQ(spSrc, m_spSource);
    EXPECT_EQ(spDst, m_spTarget);
    EXPECT_EQ(eSrc, QV_IOSLOT_NOTE);
  }
  // An end without a parent is no end.
  m_spOut->Set_spParentItem(nullptr);
  // Null outputs are accepted, which lets a caller ask only whether an end exists. The source end
  // has lost its parent while the target end still has its own.
  EXPECT_FALSE(m_spIn->Get_spItemSrc(nullptr, nullptr));
  EXPECT_TRUE(m_spIn->Get_spItemTarget(nullptr, nullptr));
}

TEST_F(QvIOSlotTest, ApplyMovesWhatTheKindNamesWithoutMarkingAnything) {
  // In each row the values that differ from 1 are the ones moved. ROOT_CHORD moves note 7 and
  // chord 3 and leaves the scale at 1, while ROOT_SCALE moves 7 and 2. No kind here moves the
  // progression, so 4 never turns up in a target.
  const struct {
    qvIOSlot eSlot;
    qvCellValues expected;  // the target after Apply
  } aKinds[] = {
      {QV_IOSLOT_TONIC, {1, 1, 1, 1, 1, 1, 12}},      {QV_IOSLOT_MODE, {1, 1, 1, 1, 1, 6, 1}},
      {QV_IOSLOT_INTERVAL, {1, 1, 1, 5, 1, 1, 1}},    {QV_IOSLOT_ROOT_CHORD, {7, 3, 1, 1, 1, 1, 1}},
      {QV_IOSLOT_ROOT_SCALE, {7, 1, 2, 1, 1, 1, 1}},  {QV_IOSLOT_NOTE, {7, 1, 1, 1, 1, 1, 1}},
      {QV_IOSLOT_CHORD, {1, 3, 1, 1, 1, 1, 1}},       {QV_IOSLOT_SCALE, {1, 1, 2, 1, 1, 1, 1}},
      {QV_IOSLOT_TEXT, kTarget},                      {QV_IOSLOT_COLOR, kTarget},
      {QV_IOSLOT_QUESTION, kTarget},                  {QV_IOSLOT_ANSWER, kTarget},
  };
  for (const auto& kind : aKinds) {
    // Both cells are loaded again for each kind, otherwise values moved by the row before would
    // still be in the target. The flag is cleared after loading so that it reflects Apply alone.
    SetValues(*m_spSource, kSource);
    SetValues(*m_spTarget, kTarget);
    m_spTarget->Set_bModified(false);
    Link(m_spSource, kind.eSlot, m_spTarget, kind.eSlot);
    // Apply returns false here even for kinds that do move values, so its result cannot be used to
    // tell whether the target changed.
    EXPECT_FALSE(m_spIn->Apply()) << kind.eSlot;
    EXPECT_TRUE(Values(*m_spTarget) == kind.expected) << "kind "
                                                        << kind.eSlot;
    EXPECT_FALSE(m_spTarget->Get_bModified()) << kind.eSlot;
    EXPECT_TRUE(QvItem::m_bUseModifiedFlag) << "the switch is back on";
    EXPECT_TRUE(Values(*m_spSource) == kSource);
  }
  // Ends of different kinds carry nothing.
  SetValues(*m_spTarget, kTarget);
  // Same two slots, linked again with NOTE against TONIC.
  Link(m_spSource, QV_IOSLOT_NOTE, m_spTarget, QV_IOSLOT_TONIC);
  EXPECT_FALSE(m_spOut->Apply());
  EXPECT_TRUE(Values(*m_spTarget) == kTarget);
}

TEST_F(QvIOSlotTest, OnlySlideCellsGiveAndTakeValues) {
  // A source that is no cell gives 0, which the cell takes; a target that is no cell takes nothing.
  const boost::shared_ptr<QvExStep> spStep = boost::make_shared<QvExStep>();
  SetValues(*m_spTarget, kTarget);
  Link(spStep, QV_IOSLOT_ROOT_SCALE, m_spTarget, QV_IOSLOT_ROOT_SCALE);
  m_spIn->Apply();
  // Root and scale went from 1 to 0 because the step has neither to give. The other fields keep
  // their 1.
  EXPECT_TRUE(Values(*m_spTarget) == (qvCellValues{0, 1, 0, 1, 1, 1, 1}));
  Link(m_spSource, QV_IOSLOT_CHORD, spStep, QV_IOSLOT_CHORD);
  m_spIn->Apply();
  // The step took no chord, and reading a chord from something that is not a cell gives 0 as well.
  EXPECT_EQ(QvIOSlot::GetItem_eChord(spStep), 0);

  // Outside Apply, a setter marks a cell whose value changes, and only then.
  SetValues(*m_spTarget, kTarget);
  m_spTarget->Set_bModified(false);
  // The cell's scale is already 1, so this write changes nothing and leaves the flag off. Moving
  // the progression from 1 to 9 below turns it on.
  QvIOSlot::SetItem_eScale(static_cast<qvScale>(1), m_spTarget);
  EXPECT_FALSE(m_spTarget->Get_bModified());
  QvIOSlot::SetItem_eChordProgression(static_cast<qvChordProgression>(9), m_spTarget);
  EXPECT_EQ(QvIOSlot::GetItem_eChordProgression(m_spTarget), 9);
  EXPECT_TRUE(m_spTarget->Get_bModified());
  // The colour reads as fully opaque and the text as empty on a cell that was given neither.
  EXPECT_EQ(QvIOSlot::GetItem_kColor(m_spTarget).m_fA, 1.0);
  EXPECT_TRUE(QvIOSlot::GetItem_wszText(m_spTarget).empty());
}

TEST_F(QvIOSlotTest, CopiesKeepTheLinkAndLeaveTheParent) {
  Link(m_spSource, QV_IOSLOT_CHORD, m_spTarget, QV_IOSLOT_CHORD);
  // The copy comes back as the item base class, hence the cast before its slot members can be
  // read.
  const boost::shared_ptr<QvIOSlot> spCopy = boost::dynamic_pointer_cast<QvIOSlot>(m_spOut->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_eSide, QV_IOSIDE_OUTPUT);
  EXPECT_EQ(spCopy->m_eSlot, QV_IOSLOT_CHORD);
  EXPECT_EQ(spCopy->Get_spLinkedSlot(), m_spIn);
  EXPECT_FALSE(spCopy->Get_spParentItem());
  QvIOSlot other;
  EXPECT_FALSE(other.Assign(nullptr));
  // The result of Assign only tells null from not null; it does not say that anything was copied.
  EXPECT_TRUE(other.Assign(m_spSource)) << "another kind: true, nothing copied";
  EXPECT_EQ(other.Get_wszName(), L"Input Tonic");
  EXPECT_TRUE(other.Assign(m_spOut));
  // The name changes because side and kind were both copied from the output slot.
  EXPECT_EQ(other.Get_wszName(), L"Output Chord");
  other.Reset();
  EXPECT_FALSE(other.Get_spLinkedSlot());
}

TEST_F(QvIOSlotTest, LinkedSlotsAndTheirParentsDoNotKeepEachOtherAlive) {
  Link(m_spSource, QV_IOSLOT_NOTE, m_spTarget, QV_IOSLOT_NOTE);
  // Weak pointers watch the objects without adding an owner, so expired() tells whether the last
  // strong pointer has gone.
  const boost::weak_ptr<QvIOSlot> wpOut = m_spOut, wpIn = m_spIn;
  const boost::weak_ptr<QvSlideCell> wpSource = m_spSource;
  // If the slot held its parent strongly, the cell would survive this reset.
  m_spSource.reset();
  EXPECT_TRUE(wpSource.expired());
  EXPECT_FALSE(m_spOut->Get_spParentItem());
  // The slots point at each other. With strong links that would be a cycle, and neither would be
  // freed once the fixture lets go.
  m_spOut.reset();
  m_spIn.reset();
  EXPECT_TRUE(wpOut.expired());
  EXPECT_TRUE(wpIn.expired());
}

}  // namespace

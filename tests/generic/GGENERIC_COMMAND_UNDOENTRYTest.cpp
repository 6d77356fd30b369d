// The undo entry's placing procedures, and the property every edit command keeps with them: any
// sequence of edits on a small lesson, fully undone, leaves the lesson's native XML (its index and
// its slide elements) exactly as before, and fully redone, exactly as after.
#include "GGENERIC_EditCommandFixture.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_VOXLINE.h"
#include "support/QvGeneratedLesson.h"
#include "basics/QvScopedValue.h"

namespace fs = std::filesystem;

namespace {

// ---- Placing procedures ---------------------------------------------------------------------------

QvItemVector Items(unsigned n) {
  // Each call makes new objects. Two lists are therefore equal only when they hold the same items
  // in the same order, as shared pointers compare by address.
  QvItemVector vspItems;
  for (unsigned zi = 0; zi < n; ++zi) vspItems.push_back(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CELL));
  return vspItems;
}

// Each case starts from a fresh list of five, and each index is valid only for the list as the
// removals before it left it. For {2, 2, 2} the items first at 2, 3 and 4 go in turn, since each
// removal moves the next one down to index 2.
TEST(QvUndoEntryTest, RemovedItemsComeBackAtTheirIndicesWhenRestoredInReverseOrder) {
  struct qvCase {
    const char* szCase;
    std::vector<unsigned> vziRemoved;  // removed in this order, each index read at its removal
  };
  const qvCase aCases[] = {
      {"the first of several", {0}},
      {"the last", {4}},
      {"three neighbours", {2, 2, 2}},
      {"front and back", {4, 0}},
      {"all of them", {0, 0, 0, 0, 0}},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.szCase);
    QvItemVector vspList = Items(5);
    // The copy shares the items with the list, so the comparison at the end checks that the very
    // same objects came back, not equal ones.
    const QvItemVector vspBefore = vspList;
    std::vector<QvUndoEntry> vEntries;
    for (const unsigned zi : c.vziRemoved) {
      // The entry has to take its item before the removal; afterwards the same index names the
      // next item, or lies past the end.
      vEntries.emplace_back(vspList[zi], nullptr, &vspList, zi, nullptr);
      QvUndoPlace::TakeOut(vEntries.back());
    }
    // Last out, first in: for {2, 2, 2} the items 4, 3 and 2 go back at index 2 and give 0 1 2 3
    // 4. Restoring in the order of removal would give 0 1 4 3 2.
    for (auto it = vEntries.rbegin(); it != vEntries.rend(); ++it) ASSERT_TRUE(QvUndoPlace::Restore(*it));
    EXPECT_EQ(vspList, vspBefore);
  }
}

TEST(QvUndoEntryTest, TakingOutAnAbsentItemChangesNothingAndObserversAreCopied) {
  QvItemVector vspList = Items(3);
  const QvItemVector vspBefore = vspList;
  QvItemVector vspObservers = Items(2);
  // The item was never in the list, though index 1 is in range and holds another one. Taking out
  // by index alone would remove that other item.
  const QvUndoEntry entry(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CELL), nullptr, &vspList, 1, &vspObservers);
  QvUndoPlace::TakeOut(entry);
  EXPECT_EQ(vspList, vspBefore);
  // Emptying the caller's vector shows that the entry keeps observers of its own.
  vspObservers.clear();
  EXPECT_EQ(entry.m_vspObservers.size(), 2u);
  // An entry with neither item nor list must be refused by Restore, with false, and a null
  // observer list must read as an empty one.
  const QvUndoEntry without(nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_TRUE(without.m_vspObservers.empty());
  EXPECT_FALSE(QvUndoPlace::Restore(without));
}

// ---- Undo property --------------------------------------------------------------------------------

std::string Read(const fs::path& fsPath) {
  // Binary mode keeps the line ends as written. A file that does not open gives an empty string,
  // not an error.
  std::ifstream in(fsPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class QvUndoPropertyTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    m_fsProject = m_fsFolder / "Lesson.lesson";
    fs::create_directories(m_fsProject);
    m_spProject->Set_wfsPath(QvBoostPath(m_fsProject));
    for (int n = 0; n < 3; ++n) m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
    Library()->UpdateChildrenIds();
  }

  // The index the writer makes of the project and the native text of each slide.
  std::vector<std::string> Texts() {
    std::vector<std::string> vszTexts = QvGeneratedLesson::Texts(m_spProject);
    // The index also carries the view's modes as they stand when it is written; selecting (no
    // edit, never undone) changes which keyframe kind the view drives, so that mode is held still.
    {
      const QvScopedValue scopedKeyframe(QvLibrary::m_eKeyframe, 0);
      EXPECT_TRUE(QvUIFileIO::IOProjectIndex_Write(m_spProject));
    }
    vszTexts.push_back(Read(m_fsProject / "index.xml"));
    return vszTexts;
  }

  // Every item of the slide an edit may select: sections, their changes, the changes' chords,
  // drums and melodies, vox lines and their notes, and the page's cells.
  QvItemVector Candidates() {
    QvItemVector vspItems;
    const auto Add = [&vspItems](const boost::shared_ptr<QvItem>& spItem) {
      if (spItem) vspItems.push_back(spItem);
    };
    // The section is fetched anew on each pass, and the first index without one ends the loop.
    for (unsigned zi = 0; const boost::shared_ptr<QvSection> spSection = Section(zi); ++zi) {
      Add(spSection);
      for (const boost::shared_ptr<QvItem>& spChange : *spSection->Get_pvspChanges()) {
        Add(spChange);
        // Add skips a null change by itself, but reading its slots needs this check.
        if (spChange)
          for (const boost::shared_ptr<QvItem>& spSlot : *spChange->Get_pvspItems(0)) Add(spSlot);
      }
      for (const boost::shared_ptr<QvItem>& spVoxLine : *spSection->Get_pvspVoxLines()) Add(spVoxLine);
    }
    for (const boost::shared_ptr<QvItem>& spCell : Cells()) Add(spCell);
    return vspItems;
  }

  fs::path m_fsProject;
};

TEST_F(QvUndoPropertyTest, AnyEditSequenceFullyUndoneAndRedoneGivesBackTheSameText) {
  const unsigned kSeed = 20261217;
  std::cout << "undo property seed " << kSeed << std::endl;
  std::mt19937 rng(kSeed);
  // Needs n above 0: n - 1 would wrap round to the largest size.
  const auto Pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::vector<const wchar_t*> vwszCreate = {
      L"section,verse", L"section,chorus", L"voxline,0",         L"note,0",          L"roman,0",
      L"gtrchord,0",    L"kbchord,0",      L"drums,0",           L"melody,0",        L"moviecell,text",
      L"moviecell,table_key", L"moviecell,pointer", L"moviecell,shape_ellipse", L"connection,from_selection"};
  std::vector<std::wstring> vwszLog;
  // Selects 1 to nMax items, where the same item may be drawn twice. The candidates are collected
  // anew each time, because the edits before have added and removed items.
  const auto SelectSome = [&](std::size_t nMax) {
    const QvItemVector vspItems = Candidates();
    QvLibrary::UnselectAll(false, false);
    if (vspItems.empty()) return;
    const std::size_t n = 1 + Pick(nMax);
    for (std::size_t zi = 0; zi < n; ++zi) {
      const boost::shared_ptr<QvItem> spItem = vspItems[Pick(vspItems.size())];
      QvLibrary::SelectAfterCreation(spItem, false, false);
      spItem->Set_bTarget(true);
      vwszLog.push_back(L"select " + QvItem::Get_wszItemType(spItem->Get_eItemType()));
    }
  };
  // The result is logged, not asserted: a command may refuse what the random selection offers, and
  // the undo property has to hold all the same.
  const auto Issue = [&](const wchar_t* wszName, const wchar_t* wszParams) {
    const int eResult = Run(wszName, wszParams);
    vwszLog.push_back(std::wstring(wszName) + L"(" + wszParams + L") " + std::to_wstring(eResult));
  };
  const std::vector<std::function<void()>> vActions = {
      [&] { SelectSome(2); Issue(L"create", vwszCreate[Pick(vwszCreate.size())]); },
      [&] { Issue(L"create", vwszCreate[Pick(vwszCreate.size())]); },
      [&] { SelectSome(1); Issue(L"delete", L"0"); },
      [&] { SelectSome(3); Issue(L"delete", L"0"); },
      [&] { SelectSome(2); Issue(L"copy", L""); },
      [&] { SelectSome(1); Issue(L"cut", L""); },
      [&] { SelectSome(1); Issue(L"paste", L""); },
      [&] { SelectSome(1); Issue(L"paste", L"forduplicate"); },
  };

  // Neither the generator nor the lesson is reset between rounds: each round starts from the
  // redone lesson of the one before, so replaying a late round means running those before it.
  for (unsigned nRound = 0; nRound < 20; ++nRound) {
    // The history must start empty, as the undo loop below runs down to zero and would otherwise
    // go back past this round's starting text.
    ForgetCommands();
    QvOSDependent::OSClipBoard_Reset();
    vwszLog.clear();
    const std::vector<std::string> vszBefore = Texts();
    for (unsigned nStep = 0; nStep < 24; ++nStep) vActions[Pick(vActions.size())]();
    const std::vector<std::string> vszAfter = Texts();
    std::wstring wszLog;
    for (const std::wstring& wsz : vwszLog) wszLog += wsz + L"\n";
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(nRound) + ":\n" + QvUtf8::Encode(wszLog));
    // A history that reached its limit might no longer hold the round's first steps, and undoing
    // all that is left would then not lead back to the start.
    ASSERT_LE(Manager()->Get_nUndo(), static_cast<unsigned>(Manager()->Get_nUndoLimit() - 1));
    while (Manager()->Get_nUndo() > 0) ASSERT_TRUE(Manager()->Undo());
    ASSERT_EQ(Texts(), vszBefore);
    while (Manager()->Get_nRedo() > 0) ASSERT_TRUE(Manager()->Redo());
    ASSERT_EQ(Texts(), vszAfter);
  }
}

}  // namespace

// The property the timeline, step and connector edits share with every undoable edit: a random run
// of them on a lesson's slide (sections of chord changes, a movie track of two regions), undone
// whole, leaves the slide's file byte for byte as it was; redoing the run and undoing it again gives
// the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "GGENERIC_EditCommandFixture.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_IO.h"
#include "support/QvTestPanels.h"

namespace {

// Applies random edits to one slide through the command manager and uses the bytes of its written
// file as the measure of whether undo restores everything. SetUp builds a slide with sections,
// chord changes and a movie track of two regions. The test picks edits and target items from a
// seeded generator, counts the ones that succeed, then undoes, redoes and undoes exactly that
// many. Selection, the shown instrument item and the drag state reach the commands through shared
// objects, so they are set before a command runs and the latter two are cleared in TearDown.
class QvEditRunTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    const boost::shared_ptr<QvSection> spChorus = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
    spChorus->AddDefault(1, 4, 0, true);
    m_spSlide->Add(spChorus, false);
    // n runs on across the sections, so neighbouring changes get different degrees: n = 1, 2, 3, 4
    // gives 4, 7, 3, 6. As 3 and 7 share no factor, all seven degrees occur before one repeats.
    int n = 1;
    for (unsigned zs = 0; zs < m_spSlide->Get_nItems(QV_SLIDEROOT_SECTION); ++zs)
      for (unsigned zc = 0; zc < Section(zs)->Get_nChanges(); ++zc)
        Section(zs)->Get_spChange(static_cast<int>(zc))->Set_eDegree(static_cast<qvDegree>(1 + (n++ * 3) % 7));
    m_spMovie = AddEntry(m_spProject, QV_MEDIA_MOVIE, L"Clip");
    // 60000 / bpm is one beat in milliseconds, so the clip lasts eight beats; at 120 bpm that is
    // 4000.
    m_spMovie->m_fDuration = 8.0 * 60000.0 / m_spSlide->Get_nBpm();
    m_spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(m_spTrack);
    m_spTrack->Set_spImageMediaEntry(m_spMovie, false);
    const boost::shared_ptr<QvRegion> spFirst = boost::make_shared<QvRegion>(L"First");
    const boost::shared_ptr<QvRegion> spSecond = boost::make_shared<QvRegion>(L"Second");
    spSecond->Set_ftmin(0.5);
    spSecond->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 1.0, false);
    m_spTrack->Add_spRegion(spFirst);
    m_spTrack->Add_spRegion(spSecond);
    m_spSlide->m_bCountOff = false;
    // The movie plays as the slide's reference track, as it does once the slide has played.
    m_spSlide->AssertReferenceTrack();
    Library()->UpdateChildrenIds();
    Library()->Update_fBeatBox();
    QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.3;
    QvTestPanels::Clear();
    // The building steps must not count as history, since the test expects the undo count to equal
    // the number of successful edits.
    ForgetCommands();
  }
  void TearDown() override {
    // The instrument shows nothing again: the controller outlives the test, and a caption left on
    // it would give the next test a drum or melody item to edit.
    QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(qvInstrument(0), boost::shared_ptr<QvItem>(), true,
                                                                      QV_MIDICOMMAND_NOTE_ON);
    // The drag state belongs to the shared item host and outlives the test, so its ids are emptied
    // here; they would otherwise still name items of this test's slide.
    QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
    pState->m_idSource = QvId();
    pState->m_idTarget = QvId();
    QvEditCommandTest::TearDown();
  }

  // The slide as its file holds it.
  std::string Bytes() {
    const std::filesystem::path fsSlide = m_fsFolder / "slide.xli";
    // EXPECT is used because gtest's ASSERT macros need a function returning void, and this one
    // returns the bytes.
    EXPECT_TRUE(QvUIFileIO::IOSlide_Write(QvBoostPath(fsSlide), m_spSlide));
    // Binary mode keeps the bytes as written; text mode could translate line ends on some
    // platforms.
    std::ifstream file(fsSlide, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  // Every item an edit of the run may be aimed at.
  std::vector<boost::shared_ptr<QvItem>> Candidates() {
    std::vector<boost::shared_ptr<QvItem>> v;
    for (const boost::shared_ptr<QvItem>& spRegion : *m_spTrack->Get_pvspItems(0)) v.push_back(spRegion);
    v.push_back(m_spTrack);
    for (unsigned zs = 0; zs < m_spSlide->Get_nItems(QV_SLIDEROOT_SECTION); ++zs) {
      const boost::shared_ptr<QvSection> spSection = Section(zs);
      v.push_back(spSection);
      for (unsigned zc = 0; zc < spSection->Get_nChanges(); ++zc) {
        const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(static_cast<int>(zc));
        v.push_back(spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD));
        v.push_back(spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS));
      }
    }
    return v;
  }

  boost::shared_ptr<QvMediaEntry> m_spMovie;
  boost::shared_ptr<QvTrack> m_spTrack;
};

TEST_F(QvEditRunTest, ARandomRunOfEditsUndoneLeavesTheSlideFileAsItWas) {
  const std::string szBefore = Bytes();
  // Each pair is a command name and its parameters. Some are placeholders completed in the loop:
  // "needle", "range" and a bare "toggle" get their numbers there, and "select" is never run as a
  // command but changes the selection. It is listed twice among 25 entries, so about 2 rounds in
  // 25 choose a new selection.
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> vEdits = {
      {L"trackedit", L"trackedit_trim_start,0.0"},
      {L"trackedit", L"trackedit_trim_end,0.0"},
      {L"trackedit", L"trackedit_split,0.0"},
      {L"trackedit", L"trackedit_merge,0.0"},
      {L"trackedit", L"trackedit_trim_middle,0.0"},
      {L"trackedit", L"timeline_relative_move,0.0"},
      {L"trackedit", L"timeline_relative_nudge,0.75000"},
      {L"trackedit", L"timeline_relative_nudge_grid,-1.0"},
      {L"trackedit", L"timeline_relative_nudge_grid,1.0"},
      {L"trackedit", L"delete,0"},
      {L"trackedit", L"needle"},
      {L"trackedit", L"range"},
      {L"connectoredit", L"progression,0"},
      {L"connectoredit", L"fit,0"},
      {L"connectoredit", L"arpegiate,0"},
      {L"connectoredit", L"flatten,0"},
      {L"connectoredit", L"clear,0"},
      {L"duplicate", L""},
      {L"drums", L"toggle"},
      {L"drums", L"accent,2"},
      {L"melody", L"toggle"},
      {L"melody", L"note,keyboard+v+67"},
      {L"dragdrop", L""},
      {L"select", L""},
      {L"select", L""},
  };
  for (unsigned nSeed = 1; nSeed <= 16; ++nSeed) {
    // The standard fixes the output of mt19937 for a given seed, and plain remainders are used in
    // place of the library's distributions, whose results may differ between implementations. A
    // failing seed therefore draws the same numbers again.
    std::mt19937 rng(nSeed);
    unsigned nDone = 0;
    std::wstring wszRun;
    for (int n = 0; n < 28 && nDone < 30; ++n) {
      const auto& edit = vEdits[rng() % vEdits.size()];
      std::wstring wszName = edit.first, wszParams = edit.second;
      // The list is rebuilt each round because splits, merges, deletes and duplicates change which
      // items the slide holds; an older list could aim an edit at an item already removed.
      const std::vector<boost::shared_ptr<QvItem>> vspCandidates = Candidates();
      const auto Pick = [&] { return vspCandidates[rng() % vspCandidates.size()]; };
      if (wszName == L"select") {
        // One or two items, as a click and a shift-click choose them.
        QvLibrary::UnselectAll(false, false);
        // nPicks is 1 or 2, and both picks may hit the same item.
        for (unsigned zi = 0, nPicks = 1 + rng() % 2; zi < nPicks; ++zi) QvLibrary::SelectAfterCreation(Pick(), false, false);
        if (const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(QvLibrary::Get_spSelectedItem()))
          spSection->Set_bTarget(true);
        // A selection adds no history step, so the round ends without touching nDone.
        continue;
      }
      if (wszParams == L"needle") wszParams = L"trackedit_move_needle," + std::to_wstring((rng() % 1000) / 1000.0);
      if (wszParams == L"range") {
        const double a = (rng() % 1000) / 1000.0, b = (rng() % 1000) / 1000.0;
        // The smaller value goes first, so the range is never reversed: draws of 700 and 250 give
        // "trackedit_select_range,0.250000|0.700000".
        wszParams = L"trackedit_select_range," + std::to_wstring(std::min(a, b)) + L"|" + std::to_wstring(std::max(a, b));
      }
      if (wszName == L"drums" || wszName == L"melody") {
        const boost::shared_ptr<QvItem> spItem = Pick();
        QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(qvInstrument(0), spItem, true, QV_MIDICOMMAND_NOTE_ON);
        // Any candidate may be shown, so a drums command can meet a chord or a region; it is then
        // refused and not counted. A drums toggle names track 1 and a step from 1 to 4, such as
        // "toggle,1+3", while a melody toggle always names step 2.
        if (wszParams == L"toggle") wszParams = wszName == L"drums" ? L"toggle,1+" + std::to_wstring(1 + rng() % 4) : L"toggle,2";
      }
      if (wszName == L"dragdrop") {
        QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
        // The command's parameter text is empty; source and target travel as ids in the shared
        // drag state. The two picks are independent and may be the same item.
        pState->m_idSource = Pick()->Get_id();
        pState->m_idTarget = Pick()->Get_id();
      }
      // Refused edits are expected and simply skipped. Only those that return OK are counted and
      // listed for the trace.
      if (Run(wszName.c_str(), wszParams.c_str()) == QV_CMDRESULT_OK) {
        ++nDone;
        wszRun += wszName + L"(" + wszParams + L"); ";
      }
    }
    SCOPED_TRACE(QvUtf8::Encode(L"seed " + std::to_wstring(nSeed) + L": " + wszRun));
    // Each successful edit must have added exactly one step. Without this, the loops below would
    // undo too few or too many steps and the byte comparison would mean nothing.
    ASSERT_EQ(Manager()->Get_nUndo(), nDone);
    for (unsigned n = 0; n < nDone; ++n) ASSERT_TRUE(Manager()->Undo()) << n;
    EXPECT_EQ(Bytes(), szBefore);
    for (unsigned n = 0; n < nDone; ++n) ASSERT_TRUE(Manager()->Redo()) << n;
    for (unsigned n = 0; n < nDone; ++n) ASSERT_TRUE(Manager()->Undo()) << n;
    // Catches edits whose redo leaves something behind that the second undo does not take away,
    // which the first comparison cannot see.
    EXPECT_EQ(Bytes(), szBefore) << "after a redo of the whole run and its undo";
    // The undone slide carries over to the next seed, so only the history and the selection need
    // clearing.
    ForgetCommands();
    QvLibrary::UnselectAll(false, false);
  }
}

}  // namespace

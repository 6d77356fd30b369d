// The slide view option commands: section tracks switched by name in any case, undone on the slide
// they changed; text elements, organizer columns and pattern tracks; the toggle shortcuts that
// issue them.
#include <gtest/gtest.h>

#include <cwctype>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/items/GGENERIC_CAPTIONTAB.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_VIEW.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "basics/QvScopedValue.h"

// Drives the view commands as text through the shared command manager and checks the slide, the
// columns and the undo stack afterwards. Each test starts on a new project whose target slide is
// kept in m_spSlide, so a test can still reach that slide after another one has become the target.
// The manager, the display link and the instrument controller are shared objects that outlive a
// single test, so whatever a test switches on them has to be put back or set up again.
class QvCommandViewTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    // The undo counts asserted below are absolute (0 and 2), so they hold only when counting
    // starts from a manager that has been reset.
    Manager()->Reset();
    // A running display link makes the manager answer QV_CMDRESULT_UNKNOWN to the metronome
    // shortcut, so it is stopped before any command is issued.
    QvOSDisplayLink::Get_spOSDisplayLink()->Stop();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  // Works on its own copy, so the caller's string keeps its case.
  static std::wstring Lower(std::wstring wsz) {
    for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
    return wsz;
  }
  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvCommandViewTest, ASectionTrackIsNamedInAnyCaseAndItsUndoStaysOnTheSlideItChanged) {
  const std::wstring wszName = Lower(QvMusicUtils::Get_wszSectionTrack(QV_SECTIONTRACK_KB_CHORDS, false));
  ASSERT_TRUE(m_spSlide->Get_bRowOn(QV_SECTIONTRACK_KB_CHORDS));
  // Cleared by hand so that only the commands that follow can be the ones to raise it.
  m_spSlide->m_bNeedsUpdateMidiPreview = false;
  // Already shown: nothing changes, no new preview is asked for.
  ASSERT_EQ(Manager()->Execute(L"generatortrack", wszName + L",on"), QV_CMDRESULT_OK);
  EXPECT_FALSE(m_spSlide->m_bNeedsUpdateMidiPreview);
  ASSERT_EQ(Manager()->Execute(L"generatortrack", wszName + L",off"), QV_CMDRESULT_OK);
  EXPECT_FALSE(m_spSlide->Get_bRowOn(QV_SECTIONTRACK_KB_CHORDS));
  EXPECT_TRUE(m_spSlide->m_bNeedsUpdateMidiPreview);

  boost::shared_ptr<QvMediaEntry> spOther;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spOther));
  const boost::shared_ptr<QvSlide> spOtherSlide = spOther->Get_spItem_SLIDE();
  // The target moves before the undo: a step that looked up the target again, instead of
  // remembering its slide, would act on this one.
  spOtherSlide->Set_bTarget(true);
  // Set directly and not by a command, so the newest undo step is still the first slide's "off".
  // With the row off here, an undo reaching the wrong slide would show as a row switched on.
  spOtherSlide->Set_bRowOn(QV_SECTIONTRACK_KB_CHORDS, false);
  ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spSlide->Get_bRowOn(QV_SECTIONTRACK_KB_CHORDS));
  EXPECT_FALSE(spOtherSlide->Get_bRowOn(QV_SECTIONTRACK_KB_CHORDS));
}

// A chord row switched off or on by View leaves the instrument shown while its own row is shown;
// else the instrument is the first kind whose row is, but while both the keyboard's and the
// guitar's rows show the teacher's choice stays. The teacher who hides the guitar's chords while
// the bass plays its own keeps the bass.
TEST_F(QvCommandViewTest, ASwitchedChordRowShowsTheInstrumentOfTheRowsShown) {
  const struct {
    const wchar_t* wszHidden;  // the rows switched off, in turn, the last one the step looked at
    qvInstrument eBefore;
    qvInstrument eAfter;
  } aCases[] = {
      {L"kb chords", QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR},
      {L"gtr chords", QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_KEYBOARD},
      {L"gtr chords", QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_KEYBOARD},
      {L"gtr chords", QV_INSTRUMENT_BASS, QV_INSTRUMENT_BASS},
      {L"bass chords", QV_INSTRUMENT_BASS, QV_INSTRUMENT_BASS},
      {L"drums", QV_INSTRUMENT_DRUMS, QV_INSTRUMENT_DRUMS},
      {L"bass chords|gtr chords", QV_INSTRUMENT_BASS, QV_INSTRUMENT_KEYBOARD},
      {L"kb chords|gtr chords", QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS},
      {L"kb chords|gtr chords|bass chords", QV_INSTRUMENT_BASS, QV_INSTRUMENT_DRUMS},
      // A row no kind plays changes nothing; nor does hiding every row.
      {L"lyrics", QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_GUITAR},
      {L"kb chords|gtr chords|bass chords|drums", QV_INSTRUMENT_DRUMS, QV_INSTRUMENT_DRUMS},
  };
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  for (const auto& c : aCases) {
    // The cases share one slide, so the rows hidden by the case before are shown again. This comes
    // before the instrument is set, so that eBefore is what the first command finds.
    for (int e = 0; e < QV_SECTIONTRACK_COUNT; ++e) m_spSlide->Set_bRowOn(static_cast<qvSectionTrack>(e), true);
    spController->Set_eInstrument(c.eBefore);
    std::wstring wszRows = c.wszHidden;
    // Splits the rows at the bars: for "bass chords|gtr chords" the first pass finds the bar at 11
    // and takes 0 to 10, the second starts at 12, finds no bar and takes the rest.
    for (std::size_t zi = 0; zi != std::wstring::npos;) {
      const std::size_t ziBar = wszRows.find(L'|', zi);
      const std::wstring wszRow = wszRows.substr(zi, ziBar == std::wstring::npos ? ziBar : ziBar - zi);
      ASSERT_EQ(Manager()->Execute(L"generatortrack", wszRow + L",off"), QV_CMDRESULT_OK) << QvUtf8::Encode(wszRow);
      // npos is kept as it is to end the loop; npos + 1 would wrap to 0 and start over with the
      // first row.
      zi = ziBar == std::wstring::npos ? ziBar : ziBar + 1;
    }
    // Only the instrument after the last row is compared. With "bass chords|gtr chords" from the
    // bass, hiding the bass row changes nothing while keyboard and guitar both show; hiding the
    // guitar's then leaves the keyboard as the first kind shown.
    EXPECT_EQ(spController->Get_eInstrument(), c.eAfter) << QvUtf8::Encode(c.wszHidden) << " from " << c.eBefore;
  }
}

TEST_F(QvCommandViewTest, WrongArgumentsAndMissingTargetsAreWrongParameters) {
  // The second field must be a state: "toggled" is neither on nor off, and the shorter text has no
  // second field at all.
  for (const wchar_t* wszName : {L"generatortrack", L"textelement", L"columnlist"}) {
    EXPECT_EQ(Manager()->Execute(wszName, L"name,toggled"), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszName);
    EXPECT_EQ(Manager()->Execute(wszName, L"name"), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszName);
  }
  // The instrument shows no drums item.
  EXPECT_EQ(Manager()->Execute(L"patterntrack", L"kick drum,off"), QV_CMDRESULT_WRONGPARAMS);
  // Done after the checks above, so that those are refused while a target still exists. From here
  // even a well-formed call has no slide to act on.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  EXPECT_EQ(Manager()->Execute(L"generatortrack", L"lyrics,on"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Manager()->Execute_ToggleMetronome(), QV_CMDRESULT_NONAPPLICABLE);
  // A refused call must leave no step behind, or the next undo would appear to do nothing.
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

TEST_F(QvCommandViewTest, ColumnsAndTextElementsSwitchAndUndoWithoutMarkingTheDocument) {
  QvCaptionTab* pTab = QvCaptionTab::Get_pCaptionTab(0, QV_ORGANIZECOLUMN_BPM);
  ASSERT_TRUE(pTab);
  // Shown first, so that "off" is a real change and the undo has something to bring back.
  pTab->m_bShown = true;
  // Clears whatever creating the project left in the flag, so that a later true could come only
  // from the column command.
  QvLibrary::Get_spTargetProject()->Set_bModified(false);
  const std::wstring wszColumn = QvGenericUtils::Get_wszOrganizeColumn(QV_ORGANIZECOLUMN_BPM, false);
  ASSERT_EQ(Manager()->Execute(L"columnlist", wszColumn + L",off"), QV_CMDRESULT_OK);
  EXPECT_FALSE(pTab->m_bShown);
  EXPECT_FALSE(QvLibrary::Get_spTargetProject()->Get_bModified());
  Manager()->Execute(L"undo", L"");
  EXPECT_TRUE(pTab->m_bShown);

  const qvTextElement eElement = QV_TEXTELEMENT_SECTION;
  // Text elements are read from the class and not from one slide, so the starting value is taken
  // as found and the undo is expected to return to it.
  const bool bBefore = QvSlide::Get_bTextElement(eElement);
  ASSERT_EQ(Manager()->Execute_ToggleTextElement(eElement), QV_CMDRESULT_OK);
  EXPECT_EQ(QvSlide::Get_bTextElement(eElement), !bBefore);
  Manager()->Execute(L"undo", L"");
  EXPECT_EQ(QvSlide::Get_bTextElement(eElement), bBefore);
}

TEST_F(QvCommandViewTest, ShortcutsIssueTheOppositeStateAsAnUndoableCommand) {
  const bool bMetronome = m_spSlide->Get_bMetronome();
  ASSERT_EQ(Manager()->Execute_ToggleMetronome(), QV_CMDRESULT_OK);
  // The feedback shows that the shortcut went through a command text with an explicit state: from
  // a metronome that is on it reads "drawmode(metronome,off) ...OK".
  EXPECT_EQ(Manager()->Get_wszFeedback(), std::wstring(L"drawmode(metronome,") + (bMetronome ? L"off" : L"on") + L") ...OK");
  EXPECT_EQ(m_spSlide->Get_bMetronome(), !bMetronome);
  ASSERT_EQ(Manager()->Execute_ToggleMetronome(), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->Get_bMetronome(), bMetronome);
  // The second toggle restores the state but is a step of its own, not an undo of the first.
  EXPECT_EQ(Manager()->Get_nUndo(), 2u);
  // While playing only the direct commands are made.
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(true);
  EXPECT_EQ(Manager()->Execute_ToggleMetronome(), QV_CMDRESULT_UNKNOWN);
  // Reset before the next shortcuts, which would otherwise run as if playing. The check above is
  // an EXPECT, so this line is reached even when it fails.
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
  // The side view is shown first, then the inspector.
  const QvScopedValue scopedInspectorMediaView(QvSlide::m_bInspectorMediaView, false);
  // Starting from mode 1 with the side view off, the first toggle has to change both values; the
  // second changes only the mode back to 1.
  const QvScopedValue scopedInspectorDrawMode(QvLibrary::m_eInspectorDrawMode, 1);
  ASSERT_EQ(Manager()->Execute_ToggleInspectorVisibility(), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvSlide::m_bInspectorMediaView);
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 0);
  ASSERT_EQ(Manager()->Execute_ToggleInspectorVisibility(), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 1);
}

TEST_F(QvCommandViewTest, InspectingTheGlobalItemTwiceBringsBackTheEarlierSelection) {
  QvLibrary::UnselectAll(false, false);
  // Gives the first call a known selection to remember; the second call with the same item type
  // must return to this slide and not leave the selection empty.
  QvLibrary::SelectAfterCreation(m_spSlide, true, false);
  ASSERT_EQ(Manager()->Execute_InspectGlobal(QV_ITEMTYPE_LIBRARY), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), boost::static_pointer_cast<QvItem>(Library()));
  ASSERT_EQ(Manager()->Execute_InspectGlobal(QV_ITEMTYPE_LIBRARY), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), boost::static_pointer_cast<QvItem>(m_spSlide));
}

// The draw mode command's verbs from a table of what each reads and what each argument sets,
// their undo and redo, and the verbs that must act on the slide they changed, not on the slide
// that is current when the user undoes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "GGENERIC_DocRootFixture.h"

#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_DRAWMODE.h"
#include "generic/commands/GGENERIC_COMMAND_VIEW.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_ORTHO.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvTestPanels.h"
#include "basics/QvScopedValue.h"

// Much of the state these verbs write is static and outlives a test, so the fixture gives it known
// starting values. The cases rely on them twice: a verb has to change something to prove that it
// works, and an undo has to come back to the value set here.
class QvCommandDrawModeTest : public QvDocRootTest {
protected:
  // The order matters: the target slide exists only once GenNewProject() has run, and the lines
  // after it write to that slide and its project. The manager is reset because tests compare
  // Get_nUndo() with plain numbers such as 0 and 2, which steps kept from an earlier test would
  // shift.
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    // The tests advance animations themselves, through OnAnimationTimer() or Tick(), and count on
    // the state between two ticks. With the display link stopped, no timer of its own runs beside
    // them.
    QvOSDisplayLink::Get_spOSDisplayLink()->Stop();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    // Shaded and pan are chosen to differ from what the cases switch to (wireframe, bbox, nodes,
    // rotate). The nodes test also expects its undo to land on shaded.
    QvLibrary::Set_eGeoDrawMode(QV_GEODRAWMODE_SHADED);
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_PAN_VIEW);
    // The panel mode is a static, so it is overridden for the life of the fixture object. The
    // value 0 is a precondition: "side_drawmode,slides" and "slideopen,on" are both expected to
    // move it to 1 and their undo back to 0.
    m_scopedInspectorDrawMode.emplace(QvLibrary::m_eInspectorDrawMode, 0);
    // A new slide shows its grid; the cases below switch it on from off.
    m_spSlide->Set_bGrid(false);
    m_spSlide->Set_bSnap(false);
    m_spSlide->Set_bMetronome(false);
    // Off for the same reason as the switches above: "slidenumbers,on" would otherwise find
    // nothing to change and the table test would stop at that row.
    QvLibrary::Get_spTargetProject()->m_bShowSlideNumbers = false;
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  // Commands go in by name and text, the way the manager takes them, so a case covers the parsing
  // of the argument and the recording of the undo step as well as the effect. The return value is
  // one of the QV_CMDRESULT codes.
  static int Run(const wchar_t* wszParams) { return Manager()->Execute(L"drawmode", wszParams); }
  // Undo and redo are run as commands too, so they answer with a result code that a test can
  // compare with QV_CMDRESULT_OK.
  static int Undo() { return Manager()->Execute(L"undo", L""); }
  static int Redo() { return Manager()->Execute(L"redo", L""); }

  boost::shared_ptr<QvSlide> m_spSlide;
  // An optional, because the override has to begin in SetUp(), after the base class has set up,
  // and not when the fixture is constructed.
  std::optional<QvScopedValue<int>> m_scopedInspectorDrawMode;
};

// One loop serves every verb: read, run, read, undo, read, redo, read. A new verb needs only a
// row, provided that its value differs from the starting state and that its effect can be read as
// an int.
TEST_F(QvCommandDrawModeTest, EachVerbSetsItsValueAndUndoAndRedoMoveBetweenTheTwo) {
  struct qvCase {
    const wchar_t* wszParams;
    // Called afresh at each step, since it has to see the present value. It returns int so that
    // flags, enumerations and plain numbers fit the same comparison.
    std::function<int()> fnRead;
    int iExpected;
  };
  // Held here and captured by value in the rows, so the readers keep looking at this slide and
  // this project even if a verb were to change the target.
  const boost::shared_ptr<QvSlide> spSlide = m_spSlide;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  // The rows run in order on one shared state, and each is undone at its end, so the two
  // "geo_drawmode" rows both start from shaded. The argument is not always the value read back:
  // "framelayer,1" names layer 1 and inverts it, from on to the 0 expected, while "patternstep,16"
  // stores the 16 itself.
  const qvCase aCases[] = {
      {L"geo_drawmode,wireframe", [] { return static_cast<int>(QvLibrary::Get_eGeoDrawMode()); }, QV_GEODRAWMODE_WIREFRAME},
      {L"geo_drawmode,bbox", [] { return static_cast<int>(QvLibrary::Get_eGeoDrawMode()); }, QV_GEODRAWMODE_BBOX},
      {L"geo_interact,rotate", [] { return static_cast<int>(QvLibrary::Get_eGeoInteract()); }, QV_GEOINTERACT_ROTATE_VIEW},
      {L"side_drawmode,slides", [] { return QvLibrary::m_eInspectorDrawMode; }, 1},
      {L"geo_controls,modeling", [] { return QvLibrary::m_eGeoControls; }, 1},
      {L"geo_keyframe,music", [] { return QvLibrary::m_eKeyframe; }, 6},
      {L"theme,blackonwhite", [] { return static_cast<int>(QvFloatingBoxStatics::m_eTheme); }, QV_THEME_BLACK_ON_WHITE},
      {L"patternstep,16", [] { return static_cast<int>(QvMelody::m_eActivePatternStep); }, 16},
      {L"instrvisible,on", [] { return static_cast<int>(QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible()); }, 1},
      // The action area opens over eight ticks; the flag is written at the last.
      {L"actionopen,on",
       [] {
         // Ten ticks cover the eight with two to spare. Ticking inside the reader means that the
         // reads after the run, the undo and the redo each let the movement finish before the flag
         // is compared.
         for (int i = 0; i < 10; ++i) QvAnimator::OnAnimationTimer();
         return static_cast<int>(QvControllerSwitchbar::m_bOpen);
       },
       1},
      {L"metronome,on", [spSlide] { return static_cast<int>(spSlide->Get_bMetronome()); }, 1},
      {L"countoff,on", [spSlide] { return static_cast<int>(spSlide->m_bCountOff); }, 1},
      {L"changename,chordname", [spSlide] { return spSlide->Get_iChangeName(); }, 1},
      {L"timeline_grid_res,5", [spSlide] { return static_cast<int>(spSlide->Get_eSnapResolution()); }, 5},
      {L"timeline_grid,on", [spSlide] { return static_cast<int>(spSlide->Get_bGrid()); }, 1},
      {L"timeline_snap,on", [spSlide] { return static_cast<int>(spSlide->Get_bSnap()); }, 1},
      {L"slidenumbers_color,1", [spSlide] { return static_cast<int>(spSlide->Get_eSlideNumberColor()); }, 1},
      {L"slidenumbers,on", [spProject] { return static_cast<int>(spProject->m_bShowSlideNumbers); }, 1},
      {L"presentation,selfplaying", [spProject] { return static_cast<int>(spProject->m_ePresentation); }, 1},
      {L"movielayout,2", [spSlide] { return static_cast<int>(spSlide->Get_eSlideTemplate()); }, 2},
      {L"framelayer,1", [spSlide] { return static_cast<int>(spSlide->m_abFrameLayers[1]); }, 0},
      {L"sideview,on", [] { return static_cast<int>(QvSlide::m_bInspectorMediaView); }, 1},
      {L"movieres,9", [spSlide] { return static_cast<int>(spSlide->Get_eMovieResolution()); }, QV_MOVIERESOLUTION_HD_1080P},
      {L"playbackrange,change", [] { return QvSlide::m_ePlaybackRange; }, QV_PLAYBACKRANGE_CHANGE},
  };
  for (const qvCase& c : aCases) {
    const int iBefore = c.fnRead();
    // Without this check a row whose start already equals the expected value would pass even if
    // its verb did nothing. Being an ASSERT, it ends the whole test, so the rows after it are not
    // run.
    ASSERT_NE(iBefore, c.iExpected) << "the test needs a change: " << QvUtf8::Encode(c.wszParams);
    ASSERT_EQ(Run(c.wszParams), QV_CMDRESULT_OK) << QvUtf8::Encode(c.wszParams);
    EXPECT_EQ(c.fnRead(), c.iExpected) << QvUtf8::Encode(c.wszParams);
    // The name of the step an undo would take back, with a space before the bracket: "drawmode
    // (metronome,on)". The feedback for a refused command is written without that space.
    EXPECT_EQ(Manager()->GetNextName(true, true), L"drawmode (" + std::wstring(c.wszParams) + L")");
    Undo();
    EXPECT_EQ(c.fnRead(), iBefore) << "undo " << QvUtf8::Encode(c.wszParams);
    Redo();
    EXPECT_EQ(c.fnRead(), c.iExpected) << "redo " << QvUtf8::Encode(c.wszParams);
    // The redo left the new value in place, so one more undo gives the next row the fixture's
    // starting state.
    Undo();
  }
}

// A new layout is a new page: "movielayout" lays the template's cells out again, "movieres" too for
// the new page proportions. Their undo puts back the page as it was, the user's own cells with it,
// and their redo the very cells the layout made; the exercise step lists the cells of the page as
// it stands, each once (the former page's stayed in it beside the new one's).
TEST_F(QvCommandDrawModeTest, TheLayoutAndResolutionVerbsLayThePageOutAgain) {
  const boost::shared_ptr<QvExStep> spStep = m_spSlide->Get_spActiveExStep();
  ASSERT_TRUE(spStep);
  // Equal counts and a find for every cell together rule out leftovers. If the three exercise
  // cells of a former page stayed beside the three new ones, the step would hold 6 against the
  // page's 3 and fail on the count. The page is fetched on each call because the verbs under test
  // replace its contents.
  const auto stepListsThePage = [&] {
    const boost::shared_ptr<QvSlideCanvas> spPage = m_spSlide->Get_spSlideCanvas();
    if (spStep->Get_nItems(0) != spPage->Get_nItems(0)) return false;
    const QvItemVector& vspCells = *spStep->Get_pvspItems(0);
    for (unsigned zi = 0; zi < spPage->Get_nItems(0); ++zi) {
      const boost::shared_ptr<QvSlideCell> spCell = spPage->Get_spSlideCell(zi);
      // A cell without an exercise cell fails as well; otherwise a null pointer would be searched
      // for in the list.
      if (!spCell->m_spExCell || std::find(vspCells.begin(), vspCells.end(), spCell->m_spExCell) == vspCells.end())
        return false;
    }
    return true;
  };
  // Gives the cell kinds in page order, so a comparison also catches cells that are right but out
  // of order. It says nothing about identity; for that the tests compare the item vectors.
  const auto kinds = [this] {
    std::vector<qvSlideCell> v;
    const boost::shared_ptr<QvSlideCanvas> spPage = m_spSlide->Get_spSlideCanvas();
    for (unsigned zi = 0; zi < spPage->Get_nItems(0); ++zi) v.push_back(spPage->Get_spSlideCell(zi)->Get_eSlideCell());
    return v;
  };
  const std::vector<qvSlideCell> veTitle = {QV_SLIDECELL_TEXT, QV_SLIDECELL_TEXT};
  const std::vector<qvSlideCell> veMovie = {QV_SLIDECELL_MOVIE_IMAGE, QV_SLIDECELL_KEYBOARD_NOTATION, QV_SLIDECELL_TEXT};
  ASSERT_EQ(kinds(), veTitle) << "a new project's first slide is a title slide";
  // Added directly and not by a command, so no undo step can bring it back. The template knows
  // nothing of this shape, so it returns only if the layout's undo keeps the old cells themselves
  // and does not just lay the title template out again.
  const boost::shared_ptr<QvSlideCell> spOwn = m_spSlide->New_spSlideCell(QV_SLIDECELL_SHAPE, 4);
  // A copy of the list, not a reference, since the page's own list is about to change. The
  // elements are shared pointers: they keep the old cells alive, and comparing the vectors
  // compares the objects, not their contents. The size expected is the template's two text cells
  // and the added shape.
  const QvItemVector vspTitlePage = *m_spSlide->Get_spSlideCanvas()->Get_pvspItems(0);
  ASSERT_EQ(vspTitlePage.size(), 3u);
  EXPECT_TRUE(stepListsThePage()) << "the title page";
  ASSERT_EQ(Run(L"movielayout,4"), QV_CMDRESULT_OK);
  EXPECT_EQ(kinds(), veMovie);
  EXPECT_TRUE(m_spSlide->Get_bModified());
  EXPECT_TRUE(stepListsThePage()) << "the movie page";
  // Taken before the undo, so that the redo can be held to these same objects. A redo that ran the
  // layout anew would make equal kinds of cells but fail the comparison.
  const QvItemVector vspMoviePage = *m_spSlide->Get_spSlideCanvas()->Get_pvspItems(0);
  Undo();
  EXPECT_EQ(*m_spSlide->Get_spSlideCanvas()->Get_pvspItems(0), vspTitlePage) << "the user's shape is back";
  EXPECT_EQ(m_spSlide->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR);
  // The list alone is not enough: a cell also points back to its parent, and the undo has to leave
  // that link on the page as well.
  EXPECT_EQ(spOwn->Get_spParentItem(), m_spSlide->Get_spSlideCanvas());
  EXPECT_TRUE(stepListsThePage()) << "the title page undone to";
  Redo();
  EXPECT_EQ(*m_spSlide->Get_spSlideCanvas()->Get_pvspItems(0), vspMoviePage);
  EXPECT_TRUE(stepListsThePage()) << "the movie page redone";
  // The pointer held here keeps the old first cell alive. Its address therefore cannot be given to
  // a new cell, and the inequality after the run really means that another object was made.
  const boost::shared_ptr<QvSlideCell> spBefore = m_spSlide->Get_spSlideCanvas()->Get_spSlideCell(0);
  ASSERT_EQ(Run(L"movieres,9"), QV_CMDRESULT_OK);
  EXPECT_EQ(kinds(), veMovie);
  EXPECT_NE(m_spSlide->Get_spSlideCanvas()->Get_spSlideCell(0), spBefore) << "the cells were made again";
  // Besides the slide, the verb writes the chosen resolution to the preferences, where this
  // parameter holds it as a number.
  EXPECT_EQ(QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"General.Resolution"),
            QV_MOVIERESOLUTION_HD_1080P);
  EXPECT_TRUE(stepListsThePage()) << "the movie page made again";
  Undo();
  EXPECT_EQ(*m_spSlide->Get_spSlideCanvas()->Get_pvspItems(0), vspMoviePage);
  EXPECT_TRUE(stepListsThePage()) << "the movie page undone to";
}

// A slide's score shows the staves of its template's instrument: a bass template's bass clef over a
// four-string tab, a keyboard's treble and bass clefs (the grand staff), a guitar's treble clef over
// a six-string tab. A slide made as an audio guitar slide and laid out again as a bass one kept its
// treble clef. Undo gives back the former template's staves.
TEST_F(QvCommandDrawModeTest, TheLayoutVerbGivesTheScoreItsTemplatesStaves) {
  // The first slide of a new project is a title slide, so a slide with a guitar layout is made for
  // this test. It becomes the target, which is the slide the verb then lays out.
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  ASSERT_EQ(spSlide->Get_eSlideTemplate(), QV_SLIDETEMPLATE_AUDIO_GUITAR);
  // Fetched once and used through all the layouts, so the staves have to change inside this same
  // notation. A verb that gave the slide a new notation would leave this one as it was and fail
  // the case.
  const boost::shared_ptr<QvNotation> spNotation = spSlide->Get_spSlideMedia_NOTATION();
  ASSERT_TRUE(spNotation);
  // Asks for the active staff group on every call, as a layout may change which one that is. With
  // no group the result is empty, which shows up as a failed comparison and not as a crash.
  const auto staves = [&] {
    std::vector<qvStaff> v;
    if (const boost::shared_ptr<QvStaffGroup> spGroup = spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup()))
      for (unsigned zi = 0; zi < spGroup->Get_nItems(0); ++zi) v.push_back(spGroup->Get_spStaffRef(zi)->Get_eStaff());
    return v;
  };
  const std::vector<qvStaff> veGuitar = {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB};
  ASSERT_EQ(staves(), veGuitar);
  struct qvCase {
    const wchar_t* wszParams;
    std::vector<qvStaff> veStaves;
  };
  // These rows are not undone at their end, so each starts from the layout before it: guitar to
  // bass, to keyboard, to bass, to guitar. Neighbours always differ in their staves. If the two
  // bass layouts stood next to each other, the undo check between them would prove nothing.
  const qvCase aCases[] = {
      {L"movielayout,8", {QV_STAFF_BASS_CLEF, QV_STAFF_4_STRING_BASS_TAB}},
      {L"movielayout,7", {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}},
      {L"movielayout,5", {QV_STAFF_BASS_CLEF, QV_STAFF_4_STRING_BASS_TAB}},
      {L"movielayout,6", veGuitar},
  };
  for (const qvCase& c : aCases) {
    // The staves left by the previous row, or the guitar pair for the first one. This is what the
    // undo has to give back.
    const std::vector<qvStaff> veBefore = staves();
    ASSERT_EQ(Run(c.wszParams), QV_CMDRESULT_OK) << QvUtf8::Encode(c.wszParams);
    EXPECT_EQ(staves(), c.veStaves) << QvUtf8::Encode(c.wszParams);
    Undo();
    EXPECT_EQ(staves(), veBefore) << "undo " << QvUtf8::Encode(c.wszParams);
    Redo();
    EXPECT_EQ(staves(), c.veStaves) << "redo " << QvUtf8::Encode(c.wszParams);
  }
}

// Each string breaks one rule: the words are matched with their case ("ON" and "Wireframe" fail),
// an argument is required, the verb must be known, and a number must be whole and within its
// range. The limits show against accepted values elsewhere: "patternstep,16" works and 17 does
// not, "movieres,9" works and 17 does not.
TEST_F(QvCommandDrawModeTest, ArgumentsOutsideTheirFormsOrEnumerationsAreWrongParameters) {
  for (const wchar_t* wszParams :
       {L"geo_drawmode,Wireframe", L"alphanumerictarget,circle", L"geo_drawmode", L"nosuchverb,on", L"metronome,ON",
        L"movielayout,99", L"movielayout,-1", L"movielayout,2x", L"patternstep,0", L"patternstep,17", L"framelayer,3",
        L"timeline_grid_res,7", L"movieres,-1", L"movieres,17", L"playbackrange,Section", L"viewpoint,12",
        L"viewpoint,-1", L"viewpoint,top", L"arrange,4"}) {
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);
    // A refused command must not leave a step behind, or the user's next undo would appear to do
    // nothing. The count is compared inside the loop so that the message names the string that
    // added one.
    EXPECT_EQ(Manager()->Get_nUndo(), 0u) << QvUtf8::Encode(wszParams);
  }
  // The feedback belongs to the last command run, so this line depends on "arrange,4" staying at
  // the end of the list. The text is compared character for character.
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"drawmode(arrange,4) ...Wrong paramaters");
}

// The verb writes two settings, the draw mode and the interaction, but its undo puts back only the
// first. Starting from shaded and pan, the run gives nodes and modeling, and the undo gives shaded
// and still modeling.
TEST_F(QvCommandDrawModeTest, NodesNeedModelingAndItsUndoLeavesModeling) {
  ASSERT_EQ(Run(L"geo_drawmode,nodes"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), QV_GEODRAWMODE_NODES);
  EXPECT_EQ(QvLibrary::Get_eGeoInteract(), QV_GEOINTERACT_MODELING);
  Undo();
  EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), QV_GEODRAWMODE_SHADED);
  EXPECT_EQ(QvLibrary::Get_eGeoInteract(), QV_GEOINTERACT_MODELING);
}

TEST_F(QvCommandDrawModeTest, SlideVerbsUndoOnTheSlideTheyChangedNotOnTheCurrentOne) {
  boost::shared_ptr<QvMediaEntry> spSecondEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spSecondEntry));
  const boost::shared_ptr<QvSlide> spFirst = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spFirst);
  // Both switches start off on this slide too, so that the verbs below really change it and the
  // undo has a difference to take back.
  spFirst->Set_bGrid(false);
  spFirst->Set_bMetronome(false);
  // One verb for each kind of slide value: a flag, the grid, a number and a layer of the frame.
  // The loop of undos further down counts to 4 to match this list, so the two have to be changed
  // together.
  for (const wchar_t* wszParams : {L"metronome,on", L"timeline_grid,on", L"changename,chordname", L"framelayer,0"}) {
    ASSERT_EQ(Run(wszParams), QV_CMDRESULT_OK);
  }
  // Another slide becomes current; the undos must still reach the first one.
  boost::shared_ptr<QvMediaEntry> spThirdEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spThirdEntry));
  const boost::shared_ptr<QvSlide> spOther = spThirdEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spOther);
  spOther->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), spOther);
  // Recorded before the undos, because an undo that looked up the current target would write into
  // this slide. Checking only the first slide would miss a step that reached both.
  const bool bOtherMetronome = spOther->Get_bMetronome(), bOtherGrid = spOther->Get_bGrid();
  const int iOtherName = spOther->Get_iChangeName();
  const bool bOtherLayer = spOther->m_abFrameLayers[0];
  // The steps come back in reverse order, the frame layer first and the metronome last.
  for (int i = 0; i < 4; ++i) Undo();
  EXPECT_FALSE(spFirst->Get_bMetronome());
  EXPECT_FALSE(spFirst->Get_bGrid());
  EXPECT_EQ(spFirst->Get_iChangeName(), 0);
  // "framelayer,0" inverts, so the layer that was on went off with the command and is on again
  // after its undo.
  EXPECT_TRUE(spFirst->m_abFrameLayers[0]);
  EXPECT_EQ(spOther->Get_bMetronome(), bOtherMetronome);
  EXPECT_EQ(spOther->Get_bGrid(), bOtherGrid);
  EXPECT_EQ(spOther->Get_iChangeName(), iOtherName);
  EXPECT_EQ(spOther->m_abFrameLayers[0], bOtherLayer);
}

TEST_F(QvCommandDrawModeTest, SwitchesThatNeedATargetAnswerThreeWithoutOne) {
  // Only the ids of the targets are cleared. The project and the slide still exist, and the
  // fixture still holds the slide, but the verbs look for a target and find none. The next test
  // gets its targets from the project its own SetUp() makes.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  // The arguments are well formed, so the answer is "not applicable" and not "wrong parameters":
  // the caller can tell a bad command from one that has nothing to act on.
  for (const wchar_t* wszParams : {L"timeline_grid,on", L"timeline_snap,on", L"audiovox,on", L"slidenumbers_color,1",
                                   L"slidenumbers,on", L"skipslide,on", L"slideopen,on", L"presentation,normal",
                                   L"tabflipped,on", L"inspector,command"})
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_NONAPPLICABLE) << QvUtf8::Encode(wszParams);
  // Without a slide these succeed and change nothing.
  for (const wchar_t* wszParams : {L"metronome,on", L"countoff,off", L"textfilter,simple", L"framelayer,1"})
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_OK) << QvUtf8::Encode(wszParams);
}

// Undo and redo of a flip put the flip state back at once, the turn only shown: a redo made while
// the undo's fold-back plays flips again, and no turn's end writes over the state a step put back.
TEST_F(QvCommandDrawModeTest, AFlipsUndoAndRedoPutTheStateBackBeforeTheTurnEnds) {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spTabFlipableItem();
  ASSERT_TRUE(spItem);
  ASSERT_FALSE(spItem->Get_bTabFlipped());
  const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
  // Stops at 100 ticks, so an animator that kept running could not hang the test. The checks after
  // each call then read the state as it stands.
  const auto RunTheTurn = [&] {
    for (int n = 0; n < 100 && spAnimator->Get_bRunning(); ++n) spAnimator->Tick();
  };
  ASSERT_EQ(Run(L"tabflipped,on"), QV_CMDRESULT_OK);
  RunTheTurn();
  ASSERT_TRUE(spItem->Get_bTabFlipped());

  // Nothing ticks between this undo and the redo below. The flip state read in between can
  // therefore come only from the undo itself, and the redo arrives while the undo's turn is still
  // playing.
  ASSERT_EQ(Undo(), QV_CMDRESULT_OK);
  EXPECT_TRUE(spAnimator->Get_bRunning()) << "the undo shows no turn";
  EXPECT_FALSE(spItem->Get_bTabFlipped()) << "the undo left the flip until its turn ends";
  ASSERT_EQ(Redo(), QV_CMDRESULT_OK);
  EXPECT_TRUE(spItem->Get_bTabFlipped()) << "the redo during the undo's turn";
  RunTheTurn();
  EXPECT_TRUE(spItem->Get_bTabFlipped()) << "the end of a turn wrote over the redo";
  // The animated value at rest is 1.0 for a flipped item and 0.1, not 0, for an unflipped one, as
  // the end of the test shows. Reading it makes sure that the picture agrees with the flag.
  EXPECT_FLOAT_EQ(*spItem->Get_pfAnimatedFlip(), 1.0f);

  // An unflip undone while its fold-back plays stays flipped once the fold-back would have ended.
  ASSERT_EQ(Run(L"tabflipped,off"), QV_CMDRESULT_OK);
  // Undone without a single tick, so the fold-back has barely begun. If the end of that turn wrote
  // "not flipped", the flag would be right here and wrong after RunTheTurn(), hence the check on
  // both sides.
  ASSERT_EQ(Undo(), QV_CMDRESULT_OK);
  EXPECT_TRUE(spItem->Get_bTabFlipped());
  RunTheTurn();
  EXPECT_TRUE(spItem->Get_bTabFlipped()) << "the fold-back's end wrote over the undo";
  ASSERT_EQ(Redo(), QV_CMDRESULT_OK);
  EXPECT_FALSE(spItem->Get_bTabFlipped());
  RunTheTurn();
  EXPECT_FALSE(spItem->Get_bTabFlipped());
  EXPECT_FLOAT_EQ(*spItem->Get_pfAnimatedFlip(), 0.1f);
}

// These verbs take a name or an index and no on or off, so each run inverts and two runs cancel
// out. An undo therefore has to take back exactly one inversion.
TEST_F(QvCommandDrawModeTest, FrameLayerAndAlphanumericTargetInvertAndTheirUndoPutsBack) {
  const bool bLayer = m_spSlide->m_abFrameLayers[1];
  ASSERT_EQ(Run(L"framelayer,1"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"framelayer,1"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->m_abFrameLayers[1], bLayer);
  const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
  const bool bInput = QvControllerInstrument::Get_bAlphanumericInput();
  ASSERT_EQ(Run(L"alphanumerictarget,instrument"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvControllerInstrument::Get_bAlphanumericInput(), !bInput);
  // The on-screen keyboard display follows the input flag, so both have to be equal after the
  // command and also after its undo.
  EXPECT_EQ(spHud->Get_bVisible(), !bInput);
  ASSERT_EQ(Run(L"alphanumerictarget,instrument"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvControllerInstrument::Get_bAlphanumericInput(), bInput);
  // Two runs were recorded, so the first undo goes back to the state between them, the inverted
  // one, and the second to the start.
  Undo();
  EXPECT_EQ(QvControllerInstrument::Get_bAlphanumericInput(), !bInput);
  EXPECT_EQ(spHud->Get_bVisible(), !bInput);
  Undo();
  EXPECT_EQ(QvControllerInstrument::Get_bAlphanumericInput(), bInput);
}

TEST_F(QvCommandDrawModeTest, OpeningASlideSwitchesTheSidePanelFirstAsACommandOfItsOwn) {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry();
  ASSERT_TRUE(spEntry);
  spEntry->m_bSlideOpen = false;
  // Cleared first, so that a set flag after the run could come only from the command. Opening a
  // slide in the panel is a matter of view and must not mark the project as changed.
  QvLibrary::Get_spTargetProject()->Set_bModified(false);
  ASSERT_EQ(Run(L"slideopen,on"), QV_CMDRESULT_OK);
  EXPECT_TRUE(spEntry->m_bSlideOpen);
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 1);
  // One call leaves two steps: the panel switch and, on top of it, the opening. The first undo
  // closes the slide and leaves the panel at 1, and only the second brings the panel back to 0.
  EXPECT_EQ(Manager()->Get_nUndo(), 2u);
  EXPECT_FALSE(QvLibrary::Get_spTargetProject()->Get_bModified());
  Undo();
  EXPECT_FALSE(spEntry->m_bSlideOpen);
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 1);
  Undo();
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 0);
}

TEST_F(QvCommandDrawModeTest, TheEditViewSwitchesOnlyIntoEntriesThatCanBeEdited) {
  ASSERT_EQ(Manager()->Execute(L"editview_no_undo", L"organize"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvEditView::s_eEditView, 0);
  // Run as a command of its own, the switch takes its word in any case. The words that "drawmode"
  // reads for its other verbs are matched exactly.
  ASSERT_EQ(Manager()->Execute(L"editview_no_undo", L"EDIT"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvEditView::s_eEditView, 1);
  // The same switch as a verb of "drawmode" can be undone: from edit (1) to organize (0), and back
  // to 1.
  ASSERT_EQ(Run(L"editview_no_undo,organize"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvEditView::s_eEditView, 0);
  Undo();
  EXPECT_EQ(QvEditView::s_eEditView, 1);
  ASSERT_EQ(Manager()->Execute(L"editview_no_undo", L"organize"), QV_CMDRESULT_OK);
  // An audio entry cannot be edited: the state stays organize.
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(QvLibrary::Get_spTargetProject(), QV_MEDIA_AUDIO, L"Take");
  Library()->UpdateChildrenIds();
  spAudio->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetMediaEntry(), spAudio);
  // Both ways in have to refuse. The view was put on organize just before, so a refusal that still
  // switched would show as a 1 below.
  EXPECT_EQ(Run(L"editview_no_undo,edit"), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(Manager()->Execute(L"editview_no_undo", L"edit"), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(QvEditView::s_eEditView, 0);
}

// With no scene as the top target the viewpoint verb does nothing and succeeds. A new slide brings
// its instrument scene, which is the top target the verb switches.
TEST_F(QvCommandDrawModeTest, TheViewpointOfTheSlidesSceneSwitchesAndItsUndoPutsItBack) {
  // The new project's slide has its scene; it stops being the target here, as where none was made.
  const boost::shared_ptr<QvGeometry> spFirst = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spFirst);
  // Clears only the id of the top scene, so the slide stays the target while its scene is no
  // longer found.
  const QvScopedValue scopedTargets(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY], QvId());
  ASSERT_FALSE(QvLibrary::Get_spTarget_Top_Geometry());
  EXPECT_EQ(Run(L"viewpoint,1"), QV_CMDRESULT_OK);
  // The old scene is still alive through spFirst, so this shows that the verb did not reach it by
  // another way.
  EXPECT_EQ(spFirst->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  // Drops the step of the run above, so that the name and the undo below belong to the switch on
  // the new scene.
  Manager()->Reset();
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spScene);
  ASSERT_EQ(spScene->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
  // The scene and its orthographic view each keep a viewpoint, and the command has to move both to
  // the same one.
  const boost::shared_ptr<QvOrtho> spOrtho = spScene->Get_spOrtho();
  ASSERT_EQ(Run(L"viewpoint,1"), QV_CMDRESULT_OK);
  EXPECT_EQ(spScene->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_TOP);
  EXPECT_EQ(spOrtho->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_TOP);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"drawmode (viewpoint,1)");
  Undo();
  EXPECT_EQ(spScene->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
  Redo();
  EXPECT_EQ(spScene->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_TOP);
}

TEST_F(QvCommandDrawModeTest, TheViewpointUndoActsOnTheSceneItChangedNotOnTheCurrentOne) {
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  Manager()->Reset();
  const boost::shared_ptr<QvGeometry> spFirst = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spFirst);
  ASSERT_EQ(Run(L"viewpoint,7"), QV_CMDRESULT_OK);
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  const boost::shared_ptr<QvGeometry> spSecond = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spSecond);
  // If both names meant one scene, the two checks after the undo could not tell the changed scene
  // from the current one.
  ASSERT_NE(spSecond, spFirst);
  const qvViewpoint eSecond = spSecond->Get_eViewpoint();
  Undo();
  EXPECT_EQ(spFirst->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
  EXPECT_EQ(spSecond->Get_eViewpoint(), eSecond);
  // Without a target scene the verb does nothing and succeeds.
  const QvScopedValue scopedTargets(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY], QvId());
  EXPECT_EQ(Run(L"viewpoint,2"), QV_CMDRESULT_OK);
}

TEST_F(QvCommandDrawModeTest, TheInstrumentShownIsTheOneInTheSlidesScene) {
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spScene);
  ASSERT_EQ(Run(L"instrument,keyboard"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvGeometry> spKeyboard =
      QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD);
  ASSERT_TRUE(spKeyboard);
  // The scene holds the very object that the modeler hands out for the kind, not a copy, so
  // pressing a key on the modeler's keyboard shows in the slide.
  EXPECT_EQ(spScene->Get_spChildInstrument(), spKeyboard);
  EXPECT_EQ(spKeyboard->m_mapNoteGeometries.size(), 76u);
  EXPECT_EQ(m_spSlide->Get_eInstrument(), QV_INSTRUMENT_KEYBOARD);
  // One instrument in the scene: the node the new slide had is gone.
  unsigned nInstruments = 0;
  // The pointer declared in the condition ends the loop at the first null, which comes after the
  // last child. Each comparison adds 0 or 1, so the sum is the number of instrument nodes directly
  // in the scene.
  for (unsigned zi = 0; const boost::shared_ptr<QvGeometry> sp = spScene->Get_spGeometry(zi); ++zi)
    nInstruments += sp->Get_eGeometry() == QV_GEOMETRY_CHILD_INSTRUMENT;
  EXPECT_EQ(nInstruments, 1u);
  // Playing C4 on the controller presses its 3D key.
  QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes({}, static_cast<qvNote>(60), QV_INSTRUMENT_KEYBOARD,
                                                                 QV_MIDICOMMAND_NOTE_ON, 0, 0, false);
  // Note 60 is C4, the same number as in the call above. Its key, found by note in the map, is
  // turned by 5 about the x axis while the note is on.
  EXPECT_EQ(spKeyboard->m_mapNoteGeometries[static_cast<qvNote>(60)]->Get_vRotation().m_fX, 5.0);
}

// View > Instrument and its undo give the slide its very model back, from every model of every kind
// a slide plays to every kind the menu offers: the same model in its scene, its model number, its
// finish and colour on the slide and on the model (which every slide showing it shares, in the look
// the last of them put on it), its camera and the on-screen instrument. The program's latest model
// of the kind (the first, as another slide's set-up leaves it) never takes its place, and the redo
// shows the model, look and camera the switch showed. The models are stand-ins of the generator,
// each wearing its own model's look.
TEST_F(QvCommandDrawModeTest, AnInstrumentSwitchAndItsUndoKeepTheSlidesOwnModelLookAndCamera) {
  QvGeoModeler& modeler = *QvGeoModeler::Get_spGeoModeler();
  // The place of a model in its kind's list, so the third entry gives 2. A model that is not in
  // the list gives 0, the same as the first one.
  const auto modelNumber = [](qvInstrument eInstrument, qvGeoInstrument eModel) {
    const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
    for (unsigned zi = 0; zi < kind.nModels; ++zi)
      if (kind.pModels[zi].eGeoInstrument == eModel) return zi;
    return 0u;
  };
  // Refers to modelNumber by reference, and the modeler keeps a copy of this function. The
  // generator must therefore be replaced before the test returns, which its last line does.
  const auto make = [&](qvInstrument eInstrument, qvGeoInstrument eModel) {
    const boost::shared_ptr<QvGeometry> spModel = boost::make_shared<QvGeometry>(
        L"", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, modelNumber(eInstrument, eModel));
    spModel->CopyStringedLook(Get_kGeoInstrumentLook(eModel));
    return spModel;
  };
  modeler.Set_fnGenInstrument(make);
  const boost::shared_ptr<QvGeometry> spScene = m_spSlide->Get_spSlideMedia_GEOMETRY();
  ASSERT_TRUE(spScene);
  // The verb works on the top target scene while the checks read the slide's own, so the two have
  // to be the same.
  ASSERT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  struct qvPose {
    QvVector4f avView[3];
    double afLens[2] = {0.0, 0.0};
  };
  const auto pose = [&] {
    qvPose p;
    spCamera->GetView(&p.avView[0], &p.avView[1], &p.avView[2], &p.afLens[0], &p.afLens[1]);
    return p;
  };
  // The numbers are compared exactly, with no tolerance: an undo has to put back the stored camera
  // and not work out a near one.
  const auto expectPose = [](const qvPose& a, const qvPose& b) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(a.avView[i].m_fX, b.avView[i].m_fX) << "camera vector " << i;
      EXPECT_EQ(a.avView[i].m_fY, b.avView[i].m_fY) << "camera vector " << i;
      EXPECT_EQ(a.avView[i].m_fZ, b.avView[i].m_fZ) << "camera vector " << i;
    }
    EXPECT_EQ(a.afLens[0], b.afLens[0]) << "field of view";
    EXPECT_EQ(a.afLens[1], b.afLens[1]) << "roll";
  };
  // Indexed with the instrument's own enumeration value, so the order here must follow the
  // enumeration from keyboard to drums.
  const wchar_t* const awszTo[] = {L"instrument,keyboard", L"instrument,guitar", L"instrument,bass", L"instrument,drums"};
  QvControllerInstrument& controller = *QvControllerInstrument::Get_spControllerInstrument();
  unsigned nCases = 0;
  for (int eFrom = QV_INSTRUMENT_KEYBOARD; eFrom <= QV_INSTRUMENT_TROMBONE; ++eFrom) {
    const QvInstrumentKind& kind = QvInstrumentKind::Of(static_cast<qvInstrument>(eFrom));
    // A slide can't show these kinds, so there would be no model to give back. They still count as
    // destinations in the inner loop.
    if (!kind.bSlideInstrument) continue;
    for (unsigned ziModel = 0; ziModel < kind.nModels; ++ziModel) {
      for (int eTo = QV_INSTRUMENT_KEYBOARD; eTo <= QV_INSTRUMENT_DRUMS; ++eTo) {
        if (eTo == eFrom) continue;
        SCOPED_TRACE(QvUtf8::Encode(std::wstring(kind.wszName) + L" model " + std::to_wstring(ziModel) + L" to " + awszTo[eTo]));
        ++nCases;
        // Each case starts with an empty history, so its undo and redo can meet only its own
        // switch.
        Manager()->Reset();
        // The slide shows a model of its own, not the kept one of the kind, in a look of its own.
        const qvGeoInstrument eModel = kind.pModels[ziModel].eGeoInstrument;
        const boost::shared_ptr<QvGeometry> spOwn = make(static_cast<qvInstrument>(eFrom), eModel);
        modeler.Set_spGeometry_eGeoInstrument(eModel, spOwn);
        // The modeler needs some model of the kind that it could hand out. An undo that asked it
        // for one, and did not remember spOwn, can then be caught by comparing pointers.
        if (!modeler.Get_spGeometry_eInstrument(static_cast<qvInstrument>(eFrom), nullptr, nullptr))
          modeler.Set_spGeometry_eGeoInstrument(kind.pModels[0].eGeoInstrument, make(static_cast<qvInstrument>(eFrom), kind.pModels[0].eGeoInstrument));
        m_spSlide->Put_spInstrument(spOwn);
        ASSERT_EQ(spScene->Get_spChildInstrument(), spOwn);
        if (eFrom != QV_INSTRUMENT_KEYBOARD) {
          ASSERT_EQ(m_spSlide->Get_ziInstrModel(), ziModel);
        }
        // The look has to be on the slide before Slide_To_GeoInstrument() carries it over to the
        // model. The colour parts 0.125, 0.5 and 0.375 are exact in binary, so the checks after
        // the undo can use plain equality.
        m_spSlide->Set_eStringedFinish(QV_STRINGEDFINISH_SOLID_METALLIC);
        QvColorRgba kTeal(0.125, 0.5, 0.375, 1.0);
        m_spSlide->Set_kColor(QV_PATHPART_FILL, kTeal);
        ASSERT_TRUE(m_spSlide->Slide_To_GeoInstrument(spOwn));
        controller.Set_eInstrument(static_cast<qvInstrument>(eFrom), true);
        const QvVector4f avPlaced[3] = {QvVector4f(1.5, 2.25, 9.0, 1.0), QvVector4f(0.25, 0.5, 0.0, 1.0),
                                        QvVector4f(0.0, 1.0, 0.0, 0.0)};
        // A placement unlike a default one, so that a camera merely reset by the undo would be
        // noticed. The pose is then read back, and not taken from these numbers, in case the
        // camera stores them differently.
        spCamera->SetView(&avPlaced[0], &avPlaced[1], &avPlaced[2], 33.0, 0.0);
        const qvPose before = pose();

        ASSERT_EQ(Run(awszTo[eTo]), QV_CMDRESULT_OK);
        const boost::shared_ptr<QvGeometry> spSwitched = spScene->Get_spChildInstrument();
        const qvPose switched = pose();
        // For a kind that slides don't play, the scene and the slide keep the old instrument and
        // only the on-screen one changes. That is why the last check of the case expects eTo
        // without asking this flag.
        const bool bShowsOther = QvInstrumentKind::Get_bSlideInstrument(static_cast<qvInstrument>(eTo));
        EXPECT_EQ(spSwitched != spOwn, bShowsOther);
        EXPECT_EQ(m_spSlide->Get_eInstrument(), bShowsOther ? eTo : eFrom);

        ASSERT_EQ(Undo(), QV_CMDRESULT_OK);
        EXPECT_EQ(spScene->Get_spChildInstrument(), spOwn) << "the slide's own model, not the program's latest";
        EXPECT_EQ(m_spSlide->Get_eInstrument(), eFrom);
        // Compared with the model's own number, which also covers the keyboard that the check
        // before the switch leaves out.
        EXPECT_EQ(m_spSlide->Get_ziInstrModel(), spOwn->Get_ziInstrModel());
        EXPECT_EQ(m_spSlide->Get_eStringedFinish(), QV_STRINGEDFINISH_SOLID_METALLIC);
        EXPECT_EQ(m_spSlide->Get_kColor(QV_PATHPART_FILL).m_fG, 0.5);
        EXPECT_EQ(spOwn->Get_eStringedFinish(), QV_STRINGEDFINISH_SOLID_METALLIC) << "the model wears the slide's look";
        EXPECT_EQ(spOwn->Get_StringedLook().kColor.m_fB, 0.375);
        expectPose(pose(), before);
        EXPECT_EQ(controller.Get_eInstrument(), eFrom);

        // The redo is held to the object and camera noted after the first run, so it may not pick
        // or build another model.
        ASSERT_EQ(Redo(), QV_CMDRESULT_OK);
        EXPECT_EQ(spScene->Get_spChildInstrument(), spSwitched);
        EXPECT_EQ(m_spSlide->Get_eInstrument(), bShowsOther ? eTo : eFrom);
        expectPose(pose(), switched);
        EXPECT_EQ(controller.Get_eInstrument(), eTo);
      }
    }
  }
  // Guards against a loop that skips nearly everything and passes. With three cases for each
  // model, the four destinations less its own kind, ten models give 30, so more than ten are
  // needed.
  EXPECT_GT(nCases, 30u) << "every model of the keyboard, the guitar and the bass, to three kinds each";
  // An empty function takes the generator out again, before the local lambda it refers to is gone
  // and before another test asks the shared modeler for an instrument.
  modeler.Set_fnGenInstrument(QvGeoModeler::GenInstrumentFn());
}

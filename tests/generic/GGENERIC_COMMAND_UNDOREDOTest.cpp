// Every command's undo is exact: one table of the commands the program runs (the menus' pairs, the
// Create verbs, the inspector's, sheets' and panels' edits, the instrument switch, keyframes, drops
// and imports), each run on start lessons the program made, saved and opened again: do, save,
// undo, save, redo, save. After the undo every file of the lesson's folder is byte for byte as
// before the command and the program shows what it showed (the slide, its instrument, model,
// wood and camera, its tempo, meter and reference track, the bar counter); after the redo every
// file is as after the command. After each step no file of the lesson refers to what is not there,
// and nothing is left unsaved after a save. The files compared are all of them, the slides', the
// scenes', the notation files and the MIDI previews among them. A command that is no edit leaves
// every file as it was and the history as it stood; an edit without an undo leaves nothing before
// it to undo. Every step is also undone and redone from another slide (Play > First Slide before
// the Undo and before the Redo), and chains of five different steps are undone and redone one by
// one, each Undo giving back what was before the last step the Edit menu names. The start lessons
// hold one of a slide set up from a MusicXML score in 3/8. Each row of the word table
// (GGENERIC_COMMAND_WORDS.h) and each name a cell kind is made by has a case here, so a command or
// a kind without its case fails the coverage tests by its name. QV_UNDO_KEEP=<folder> keeps each
// save's folder there, named by the step.
//
// Sections:
// ---- Start lessons ----
// A waltz in D of four bars of 3/8, as MuseScore 3 exports one: eighths, a bar's chord D F# A,
// a dotted quarter at the end.
const char* const kWaltz =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">\n"
    "<work><work-title>Little Waltz</work-title></work>\n"
    "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>\n<part id=\"P1\">\n"
    "<measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>2</fifths></key><time><beats>3</beats>"
    "<beat-type>8</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><chord/><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><chord/><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note></measure>\n"
    "<measure number=\"2\"><note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note></measure>\n"
    "<measure number=\"3\"><note><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>"
    "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note></measure>\n"
    "<measure number=\"4\"><note><pitch><step>D</step><octave>4</octave></pitch><duration>3</duration><type>quarter</type><dot/></note>"
    "</measure>\n</part>\n</score-partwise>\n";

// ---- The fixture ----
// ---- The cases ----
// ---- The tests ----
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "GGENERIC_DocRootFixture.h"
#include "support/QvHeadlessGL.h"
#include "support/QvLessonFolder.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_WORDS.h"
#include "generic/commands/GGENERIC_COMMAND_ZOOM.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/QvInspectorSheet.h"
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_IO.h"
#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"

namespace fs = std::filesystem;

namespace {

using namespace qvLessonFolder;

// ---- Start lessons ----

// One slide of each template, as the program makes a new lesson of it and saves it; and three
// slides of different templates, saved, closed and opened again, the second one shown.
enum class qvStart : int {
  TitleGuitar = QV_SLIDETEMPLATE_TITLE_GUITAR,
  TitleKeyboard = QV_SLIDETEMPLATE_TITLE_KEYBOARD,
  TitleBass = QV_SLIDETEMPLATE_TITLE_BASS,
  MovieGuitar = QV_SLIDETEMPLATE_MOVIE_GUITAR,
  MovieKeyboard = QV_SLIDETEMPLATE_MOVIE_KEYBOARD,
  MovieBass = QV_SLIDETEMPLATE_MOVIE_BASS,
  AudioGuitar = QV_SLIDETEMPLATE_AUDIO_GUITAR,
  AudioKeyboard = QV_SLIDETEMPLATE_AUDIO_KEYBOARD,
  AudioBass = QV_SLIDETEMPLATE_AUDIO_BASS,
  ThreeSlides,
  // A Title + Keyboard lesson whose second slide the set-up panel laid out from a MusicXML score
  // in 3/8, saved, opened again and that slide shown.
  ScoreSlide
};
constexpr int kStarts = static_cast<int>(qvStart::ScoreSlide) + 1;
const char* const s_aszStarts[kStarts] = {"TitleGuitar", "TitleKeyboard", "TitleBass",     "MovieGuitar", "MovieKeyboard",
                                         "MovieBass",   "AudioGuitar",   "AudioKeyboard", "AudioBass",   "ThreeSlides",
                                         "ScoreSlide"};
// Which start lessons a case runs on: a bit a start lesson.
using qvStarts = unsigned;
constexpr qvStarts Bit(qvStart e) { return 1u << static_cast<int>(e); }
constexpr qvStarts kAllStarts = (1u << kStarts) - 1;
// The lessons most cases run on: one template of each kind and instrument, and the reopened one.
constexpr qvStarts kFew =
    Bit(qvStart::TitleGuitar) | Bit(qvStart::AudioKeyboard) | Bit(qvStart::ThreeSlides) | Bit(qvStart::ScoreSlide);
constexpr qvStarts kOne = Bit(qvStart::ThreeSlides);

// ---- The fixture ----

class QvUndoTableTest : public QvDocRootTest {
public:
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const std::wstring& wszName, const std::wstring& wszParams) { return Manager()->Execute(wszName, wszParams); }
  static boost::shared_ptr<QvSlide> Slide() { return QvLibrary::Get_spTargetSlide(); }
  static boost::shared_ptr<QvProject> Project() { return QvLibrary::Get_spTargetProject(); }
  static QvItemVector& Cells() {
    static QvItemVector s_vspNone;
    const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    return spCanvas ? *spCanvas->Get_pvspItems(0) : s_vspNone;
  }
  // The first cell of the kind on the page shown; empty without one.
  static boost::shared_ptr<QvSlideCell> Cell(qvSlideCell eKind) {
    for (const boost::shared_ptr<QvItem>& spItem : Cells())
      if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
        if (spCell->Get_eSlideCell() == eKind) return spCell;
    return {};
  }
  static boost::shared_ptr<QvSlideCell> NotationCell() {
    for (const qvSlideCell e : {QV_SLIDECELL_GUITAR_NOTATION, QV_SLIDECELL_KEYBOARD_NOTATION, QV_SLIDECELL_BASS_NOTATION})
      if (const boost::shared_ptr<QvSlideCell> spCell = Cell(e)) return spCell;
    return {};
  }
  static void SelectOnly(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::UnselectAll(false, false);
    if (spItem) QvLibrary::SelectAfterCreation(spItem, false, false);
  }
  boost::shared_ptr<QvMediaEntry> SlideEntry(unsigned zi) {
    return Project()->Get_spMediaEntryByType(QV_MEDIA_SLIDE, zi, false, true);
  }
  fs::path Lesson() const { return m_fsFolder / m_szLesson; }
  // The lesson's folder name: a test of several new lessons gives each its own.
  std::string m_szLesson = "Song.lesson";
  // A file of the test's own outside the lesson.
  fs::path Outside(const std::string& szName) const { return m_fsFolder / "outside" / szName; }

  // What the program shows, as the teacher sees it: the slide and its number, its instrument,
  // model and wood, its scene's camera, its tempo, the meter of its notation, its reference track
  // and the bars of the song and of that track.
  static std::string State() {
    const boost::shared_ptr<QvSlide> spSlide = Slide();
    if (!spSlide) return "no slide";
    std::ostringstream os;
    os << "slide " << spSlide->Get_nSlideNumber() << " \"" << QvUtf8::Encode(spSlide->Get_wszName()) << "\"";
    os << ", instrument " << spSlide->Get_eInstrument() << " model " << spSlide->Get_ziInstrModel() << " wood "
       << spSlide->Get_eStringedFinish();
    if (const boost::shared_ptr<QvCamera> spCamera = spSlide->Get_spSlideMedia_GEOMETRY_CAMERA()) {
      const QvVector4f& v = spCamera->Get_vPos();
      const QvVector4f& t = spCamera->Get_vTarget();
      os << ", camera " << v.m_fX << " " << v.m_fY << " " << v.m_fZ << " to " << t.m_fX << " " << t.m_fY << " " << t.m_fZ;
    }
    os << ", tempo " << spSlide->Get_nBpm();
    if (const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation())
      os << ", meter " << spNotation->Get_eTimeSignature();
    if (const boost::shared_ptr<QvTrack> spReference = spSlide->Get_spReferenceTrack())
      os << ", reference track of " << spSlide->Get_nBars(spReference) << " bars";
    os << ", " << spSlide->Get_nBars(true) << " bars";
    return os.str();
  }

  // What the lesson holds in memory that names what it does not hold: a slide's track playing an
  // entry the project lost, a cell showing a track its slide lost.
  std::string BrokenInMemory() {
    const boost::shared_ptr<QvProject> spProject = Project();
    if (!spProject) return "";
    QvItemVector& vspEntries = *spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
    for (const boost::shared_ptr<QvItem>& spItem : vspEntries) {
      const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
      const boost::shared_ptr<QvSlide> spSlide = spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
      if (!spSlide) continue;
      const std::string szSlide = "slide \"" + QvUtf8::Encode(spSlide->Get_wszName()) + "\"";
      QvItemVector& vspTracks = spSlide->m_avspRoots[QV_SLIDEROOT_TRACK];
      for (const boost::shared_ptr<QvItem>& spItemTrack : vspTracks) {
        const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItemTrack);
        const boost::shared_ptr<QvMediaEntry> spPlayed = spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
        if (spPlayed && !QvItem::Find_spItem(spPlayed, &vspEntries))
          return szSlide + ": a track plays \"" + QvUtf8::Encode(spPlayed->Get_wszName()) + "\", no entry of the lesson";
      }
      const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
      if (!spCanvas) continue;
      for (const boost::shared_ptr<QvItem>& spItemCell : *spCanvas->Get_pvspItems(0)) {
        const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItemCell);
        const boost::shared_ptr<QvTrack> spShown = spCell ? spCell->Get_spImageTrack() : nullptr;
        if (spShown && !QvItem::Find_spItem(spShown, &vspTracks)) return szSlide + ": a cell shows a track of no slide";
      }
    }
    return "";
  }

  // File > Save as the teacher gives it: what it writes is what the marks of the edits ask for.
  void Save() { ASSERT_EQ(Run(L"file", L"save,0"), QV_CMDRESULT_OK); }
  // A save, and what it left: the folder, what is shown, no reference broken, nothing unsaved.
  qvFolder Saved(const std::string& szWhen) {
    Save();
    if (const char* szKeep = std::getenv("QV_UNDO_KEEP")) fs::copy(Lesson(), fs::path(szKeep) / szWhen, fs::copy_options::recursive);
    EXPECT_EQ(BrokenReference(Lesson()), "") << "after " << szWhen;
    EXPECT_EQ(BrokenInMemory(), "") << "after " << szWhen;
    EXPECT_FALSE(QvStlCommandFile::Get_bUnsavedChanges()) << "a change is left unsaved after " << szWhen << " and File > Save";
    return ReadFolder(Lesson());
  }

  // The start lesson, made by the program, saved into the test's folder; the histories empty.
  void MakeStart(qvStart eStart) {
    if (eStart == qvStart::ScoreSlide) {
      MakeScoreStart();
      return;
    }
    const bool bThree = eStart == qvStart::ThreeSlides;
    const qvSlideTemplate eFirst = bThree ? QV_SLIDETEMPLATE_TITLE_GUITAR : static_cast<qvSlideTemplate>(eStart);
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(Lesson().string()));
    Save();
    // A new lesson's first slide is Title + Guitar whatever template was last applied: the teacher
    // gets another by the set-up panel's Choose.
    ASSERT_EQ(Slide()->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR);
    if (eFirst != QV_SLIDETEMPLATE_TITLE_GUITAR) {
      ChooseStartTemplate(eFirst);
      if (HasFatalFailure()) return;
      Save();
    }
    if (bThree) {
      // A sound slide after the title one, as a new slide follows its title, and a movie slide,
      // its layout chosen (on the same instrument: the switches between instruments have cases
      // of their own).
      ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
      ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
      ASSERT_EQ(Run(L"drawmode", L"movielayout," + std::to_wstring(QV_SLIDETEMPLATE_MOVIE_GUITAR)), QV_CMDRESULT_OK);
      Save();
      ASSERT_NO_FATAL_FAILURE(OpenAgainOnTheSecondSlide());
      ASSERT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), Slide()->Get_spSlideMedia_GEOMETRY()) << "the slide's scene is shown";
    }
    Manager()->Reset();
    QvTestPanels::Clear();
  }

  // The set-up panel's Choose of the template for the slide shown, with the file the panel was
  // given, if any.
  void ChooseStartTemplate(qvSlideTemplate eTemplate) {
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    spPanel->Collect_Dynamics();
    ASSERT_TRUE(spPanel->Set_eSlideTemplate(eTemplate));
    spPanel->UpdateChangedFlags(false);
    ASSERT_TRUE(spPanel->ApplyChanges());
    ASSERT_EQ(Slide()->Get_eSlideTemplate(), eTemplate) << "Choose left the slide another template";
    ASSERT_EQ(Slide()->Get_eInstrument(), Slide()->Get_eSlideTemplateInstrument()) << "Choose left the slide another instrument";
  }

  // File > Open of the saved lesson, then Play > First Slide and Next Slide, as the teacher goes to
  // the second slide.
  void OpenAgainOnTheSecondSlide() {
    ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
    const boost::shared_ptr<QvMediaEntry> spSecond = SlideEntry(1);
    ASSERT_TRUE(spSecond);
    ASSERT_EQ(Run(L"playback", L"goto_slide_first,0.0"), QV_CMDRESULT_OK);
    ASSERT_EQ(Run(L"playback", L"goto_slide_next,0.0"), QV_CMDRESULT_OK);
    ASSERT_EQ(Slide(), spSecond->Get_spItem_SLIDE());
  }

  // The lesson of the score: a Title + Keyboard lesson, a slide more, which the set-up panel's
  // Choose of Title + Keyboard lays out from the waltz, saved, opened again and the score's
  // slide shown by Play > First Slide and Next Slide.
  void MakeScoreStart() {
    QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"General.Template", QV_SLIDETEMPLATE_TITLE_KEYBOARD);
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(Lesson().string()));
    Save();
    ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
    const fs::path fsScore = Outside("Little Waltz.musicxml");
    std::ofstream(fsScore) << kWaltz;
    QvControllerSPanel::Get_spControllerSPanel()->Set_wfsRedirect(QV_MEDIA_NOTATION, QvBoostPath(fsScore));
    ASSERT_NO_FATAL_FAILURE(ChooseStartTemplate(QV_SLIDETEMPLATE_TITLE_KEYBOARD));
    Save();
    ASSERT_NO_FATAL_FAILURE(OpenAgainOnTheSecondSlide());
    const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(spNotation) << "the score's slide shows no notation";
    ASSERT_EQ(spNotation->Get_eTimeSignature(), QV_TIMESIGNATURE_3_8) << "the score's slide is not in 3/8";
    Manager()->Reset();
    QvTestPanels::Clear();
  }

  // A second slide after a lesson's only one, made by Create > Slide and saved, the first shown
  // again and the histories empty: a step of the first has another slide to be undone from.
  void WithAnotherSlide() {
    if (SlideEntry(1)) return;
    ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
    ASSERT_EQ(Run(L"playback", L"goto_slide_first,0.0"), QV_CMDRESULT_OK);
    Save();
    Manager()->Reset();
    QvTestPanels::Clear();
  }
  // Play > First Slide, or Play > Last Slide when the first is shown: another slide than the one
  // shown, as the teacher goes elsewhere before she undoes.
  void ShowAnotherSlide() {
    const boost::shared_ptr<QvSlide> spShown = Slide();
    ASSERT_EQ(Run(L"playback", L"goto_slide_first,0.0"), QV_CMDRESULT_OK);
    if (Slide() == spShown) {
      ASSERT_EQ(Run(L"playback", L"goto_slide_last,0.0"), QV_CMDRESULT_OK);
    }
    ASSERT_NE(Slide(), spShown) << "the lesson has no other slide to show";
  }

protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_pNoContext = std::make_unique<QvHeadlessGL::NoContext>();
    const char* szOld = std::getenv("XDG_DATA_HOME");
    m_bHadDataHome = szOld != nullptr;
    if (szOld) m_szOldDataHome = szOld;
    setenv("XDG_DATA_HOME", (m_fsFolder / "data").c_str(), 1);  // a Trash of the test's own
    fs::create_directories(m_fsFolder / "outside");
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    QvStlCommandBatch::Set_spLastCreatedItem(boost::shared_ptr<QvItem>());
    // The scores the drops bring are read through the program's own door to the notation formats.
    m_pFormats = std::make_unique<QvScopedHost<QvInterchangeFormats>>(boost::make_shared<QvInterchangeDoor>());
  }
  void TearDown() override {
    m_pFormats.reset();
    QvTestPanels::Clear();
    QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(qvInstrument(0), boost::shared_ptr<QvItem>(), true,
                                                                      QV_MIDICOMMAND_NOTE_ON);
    QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
    pState->m_idSource = QvId();
    pState->m_idTarget = QvId();
    QvOSDependent::OSClipBoard_Reset();
    if (m_bHadDataHome)
      setenv("XDG_DATA_HOME", m_szOldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    m_pNoContext.reset();
    QvDocRootTest::TearDown();
  }

  // The cards a save draws are drawn with the process's GL context when one is current: an earlier
  // test's left it so, and each case then took five times as long as in a process of its own.
  std::unique_ptr<QvHeadlessGL::NoContext> m_pNoContext;
  bool m_bHadDataHome = false;
  std::string m_szOldDataHome;
  std::unique_ptr<QvScopedHost<QvInterchangeFormats>> m_pFormats;
};

// ---- The cases ----

using qvPrepare = std::function<void(QvUndoTableTest&)>;
using qvRun = std::function<int(QvUndoTableTest&)>;

// One command of the table: its name and parameter text (the step the history gets, whose words
// the Edit menu shows), the start lessons it runs on, what is selected or made first, and how it
// runs when not by its name (through the inspector, a sheet, the set-up panel, a toggle).
// A command a case expects to refuse (a verb it does not know, a creation no generator makes) must
// leave the lesson and the history as they were. A fault a case still finds is named in szFault,
// with the start lessons it shows on: the case then reports it as skipped for as long as it shows,
// and fails once it is gone, so that the mark comes off with the mend.
enum class qvAnswer { Done, Refused };
struct qvCase {
  const char* szName;
  const wchar_t* wszCommand;
  const wchar_t* wszParams;
  qvStarts starts = kOne;
  qvPrepare fnPrepare = {};
  qvRun fnRun = {};
  qvAnswer eAnswer = qvAnswer::Done;
  const char* szFault = nullptr;
  qvStarts faultStarts = kAllStarts;
};

// ---- What a case selects or makes first ----

void SelectTitleCell(QvUndoTableTest& t) { t.SelectOnly(t.Cell(QV_SLIDECELL_TEXT)); }
void SelectFirstSection(QvUndoTableTest& t) {
  const boost::shared_ptr<QvSection> spSection = t.Slide()->Get_spSection(0);
  spSection->Set_bTarget(true);
  t.SelectOnly(spSection);
}
void SelectFirstChange(QvUndoTableTest& t) {
  SelectFirstSection(t);
  const boost::shared_ptr<QvChange> spChange = t.Slide()->Get_spSection(0)->Get_spChange(0);
  spChange->Set_bTarget(true);
  t.SelectOnly(spChange);
}
// The first track's first region, the needle inside it, as a click on it leaves them.
void SelectFirstRegion(QvUndoTableTest& t) {
  const boost::shared_ptr<QvTrack> spTrack = t.Slide()->Get_spTrack(0);
  ASSERT_TRUE(spTrack);
  ASSERT_GT(spTrack->m_vspRegions.size(), 0u);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.3;
  t.SelectOnly(spTrack->m_vspRegions.front());
}
// The region split at the needle, both halves selected, for a merge.
void SelectTwoRegions(QvUndoTableTest& t) {
  SelectFirstRegion(t);
  ASSERT_EQ(t.Run(L"trackedit", L"trackedit_split,0.0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvTrack> spTrack = t.Slide()->Get_spTrack(0);
  ASSERT_GE(spTrack->m_vspRegions.size(), 2u);
  t.SelectOnly(spTrack->m_vspRegions[0]);
  QvLibrary::SelectAfterCreation(spTrack->m_vspRegions[1], false, false);
}
// A bar more, so that the first section holds two changes, the section then the target.
void WithSecondBar(QvUndoTableTest& t) {
  if (t.Slide()->Get_spSection(0)->Get_nChanges() < 2) {
    ASSERT_EQ(t.Run(L"create", L"roman,0"), QV_CMDRESULT_OK);
  }
  SelectFirstSection(t);
}
// A bar made and saved, then the slide shown again, as a switch back to it shows it: the entering
// brings the song up to date and leaves the slide's modified flag as it was.
void WithSecondBarSavedAndShownAgain(QvUndoTableTest& t) {
  WithSecondBar(t);
  if (::testing::Test::HasFatalFailure()) return;
  t.Save();
  if (::testing::Test::HasFatalFailure()) return;
  t.Slide()->OnEnteringEdit();
  SelectFirstSection(t);
}
// A notation cell on the page, made by Create > Cell when the template lays none.
void WithNotationCell(QvUndoTableTest& t) {
  if (!t.NotationCell()) {
    ASSERT_EQ(t.Run(L"create", L"moviecell,notation_gtr"), QV_CMDRESULT_OK);
  }
}
void SelectSecondSlide(QvUndoTableTest& t) { t.SelectOnly(t.SlideEntry(1)); }
void SelectThisSlide(QvUndoTableTest& t) { t.SelectOnly(t.Slide()->Get_spAssociatedMediaEntry()); }

void SelectNotationClip(QvUndoTableTest& t) {
  const boost::shared_ptr<QvSlide> spSlide = t.Slide();
  spSlide->Update_vClips();
  t.SelectOnly(spSlide->Get_spMediaEntryClip(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION), {}));
}
void SelectExerciseStep(QvUndoTableTest& t) {
  ASSERT_EQ(t.Run(L"exercise", L"exstep,0"), QV_CMDRESULT_OK);
  t.SelectOnly(t.Slide()->Get_spActiveExStep());
}
// The instrument shows the first change's drums (or melody), as a click on them does.
void ShowFirstItem(QvUndoTableTest& t, qvChangeItem eSlot, qvInstrument eInstrument) {
  const boost::shared_ptr<QvItem> spItem = t.Slide()->Get_spSection(0)->Get_spChange(0)->Get_spItem(0, eSlot);
  ASSERT_TRUE(spItem);
  QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(eInstrument, spItem, true, QV_MIDICOMMAND_NOTE_ON);
}
void ShowFirstDrums(QvUndoTableTest& t) { ShowFirstItem(t, QV_CHANGEITEM_DRUMS, QV_INSTRUMENT_DRUMS); }
void ShowFirstMelody(QvUndoTableTest& t) { ShowFirstItem(t, QV_CHANGEITEM_VOX, QV_INSTRUMENT_KEYBOARD); }
// The first change's keyboard chord dragged onto the next change's.
void DropSectionOnChange(QvUndoTableTest& t) {
  WithSecondBar(t);
  if (::testing::Test::HasFatalFailure()) return;
  const boost::shared_ptr<QvSection> spSection = t.Slide()->Get_spSection(0);
  ASSERT_GE(spSection->Get_nChanges(), 2u);
  QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  pState->m_idSource = spSection->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)->Get_id();
  pState->m_idTarget = spSection->Get_spChange(1)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)->Get_id();
}
// A picture on the system clipboard, as another program leaves one.
void PictureOnClipboard(QvUndoTableTest&) {
  const boost::shared_ptr<QvImageStl> spPicture = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 8u, 4u, 3);
  QvOSDependent::Get_spOSPlatform()->ClipBoard_SetImage(spPicture);
}

// A treble staff of the slide's notation the target, as the Help menu's test scripts choose it
// before they enter notes (a notation cell made first where the template lays none).
void WithTargetStaff(QvUndoTableTest& t) {
  WithNotationCell(t);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(t.Run(L"notation", L"target_staff,treble"), QV_CMDRESULT_OK);
  ASSERT_TRUE(QvLibrary::Get_spTargetStaff());
  ASSERT_EQ(QvLibrary::Get_eTargetStaff(), QV_STAFF_TREBLE_CLEF);
}
// The switch bar's note and rest values picked in its popups, a treble staff the target.
void ChooseSwitchBarValues(QvUndoTableTest& t) {
  WithTargetStaff(t);
  if (::testing::Test::HasFatalFailure()) return;
  const boost::shared_ptr<QvControllerSwitchbar> spBar = QvControllerSwitchbar::Get_spControllerSwitchbar();
  spBar->OnActionPopupDone(QV_ACTIONPOPUP_NOTE, QV_NOTEDURATION_EIGHTH);
  spBar->OnActionPopupDone(QV_ACTIONPOPUP_REST, QV_NOTEDURATION_HALF);
}
// Eighths entered on the target staff by the switch bar, then selected by their indexes, as the
// test scripts select the notes they group.
qvPrepare NotesSelected(unsigned nNotes) {
  return [=](QvUndoTableTest& t) {
    ChooseSwitchBarValues(t);
    if (::testing::Test::HasFatalFailure()) return;
    std::wstring wszNotes = L"notes";
    for (unsigned zi = 0; zi < nNotes; ++zi) {
      ASSERT_EQ(t.Manager()->Execute_CreateNote_GENERIC(), QV_CMDRESULT_OK);
      wszNotes += L"|" + std::to_wstring(zi);
    }
    ASSERT_EQ(t.Run(L"select_notation_by_index", wszNotes + L",exclusive"), QV_CMDRESULT_OK);
    ASSERT_EQ(QvLibrary::Get_nSelectedItems(), nNotes);
  };
}
// A beam of two notes, selected as the group verb leaves what it made.
void SelectNoteGroup(QvUndoTableTest& t) {
  NotesSelected(2)(t);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(t.Run(L"notation", L"group_beam,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvLibrary::Get_eSelectedItemType(), QV_ITEMTYPE_NOTE_GROUP);
}
// A text cell made on a new exercise step from the Exercises panel's menu, which selects the
// step's cell it brings.
void SelectExerciseCell(QvUndoTableTest& t) {
  SelectExerciseStep(t);
  if (::testing::Test::HasFatalFailure()) return;
  QvControllerObjectPanel::Get_spControllerObjectPanel()->OnMenu_CREATEDSLIDECELL(QV_CREATEDSLIDECELL_TEXT);
  ASSERT_EQ(QvLibrary::Get_eSelectedItemType(), QV_ITEMTYPE_EXCELL);
}
// The first section's two changes selected, which Create > Connector joins.
void SelectTwoChanges(QvUndoTableTest& t) {
  WithSecondBar(t);
  if (::testing::Test::HasFatalFailure()) return;
  const boost::shared_ptr<QvSection> spSection = t.Slide()->Get_spSection(0);
  ASSERT_GE(spSection->Get_nChanges(), 2u);
  t.SelectOnly(spSection->Get_spChange(0));
  QvLibrary::SelectAfterCreation(spSection->Get_spChange(1), false, false);
}

// ---- How a case runs ----

// Files of the test's own outside the lesson: a score of two bars of G (MusicXML written here),
// the program's ten seconds of silence as a sound, and a folder holding that sound.
fs::path OutsideFile(QvUndoTableTest& t, const std::string& szName) {
  const fs::path fsFile = t.Outside(szName);
  if (fs::exists(fsFile)) return fsFile;
  if (szName == "Air.musicxml") {
    std::ofstream score(fsFile);
    score << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">\n"
             "<work><work-title>Air</work-title></work>\n"
             "<part-list><score-part id=\"P1\"><part-name>Air</part-name></score-part></part-list>\n<part id=\"P1\">\n";
    for (int nBar = 1; nBar <= 2; ++nBar) {
      score << "<measure number=\"" << nBar << "\">";
      if (nBar == 1)
        score << "<attributes><divisions>1</divisions><key><fifths>1</fifths></key><time><beats>4</beats>"
                 "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
      score << "<note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note></measure>\n";
    }
    score << "</part>\n</score-partwise>\n";
  } else if (szName == "Take.wav" || szName == "Sounds") {
    const fs::path fsMade = t.Outside("made");
    fs::create_directories(fsMade);
    EXPECT_TRUE(QvAudio::Gen_AutoAudioFiles(QvUtf8::Decode(fsMade.string()).c_str()));
    fs::create_directories(t.Outside("Sounds"));
    fs::copy_file(fsMade / "kd_autoaudio_10_secs.wav", t.Outside("Take.wav"), fs::copy_options::overwrite_existing);
    fs::copy_file(fsMade / "kd_autoaudio_10_secs.wav", t.Outside("Sounds") / "Loop.wav", fs::copy_options::overwrite_existing);
  }
  return fsFile;
}
int AddFile(QvUndoTableTest& t) {
  QvTestPanels::AnswerFilePanel(QvUtf8::Decode(OutsideFile(t, "Take.wav").string()));
  return t.Run(L"file", L"add,file");
}
int AddFolder(QvUndoTableTest& t) {
  QvTestPanels::AnswerFilePanel(QvUtf8::Decode(OutsideFile(t, "Sounds").string()));
  return t.Run(L"file", L"add,folder");
}
qvRun Drop(const char* szName) {
  return [=](QvUndoTableTest& t) { return t.Run(L"file", L"dragdrop," + QvUtf8::Decode(OutsideFile(t, szName).string())); };
}
// A dashboard control through the synth command, which puts what it changes of the slide on the
// history as a step of its own.
qvRun Synth(const wchar_t* wszParams) {
  return [=](QvUndoTableTest& t) { return t.Run(L"synth", wszParams); };
}
// A focus preset of View through the zoom command, which puts the camera it moved on the history
// as a step of its own.
qvRun Zoom(const wchar_t* wszParams) {
  return [=](QvUndoTableTest& t) { return t.Run(L"zoom", wszParams); };
}
// A zoom of the 3D Frame, the work box, as its buttons and keys send it, through the zoom command,
// which puts the camera it moved on the history as a step of its own; the animator's ticks then
// run to the animation's end, as the display link runs them.
struct QvThreeDFrameAtWork : QvLibraryHost {
  int Get_eFloatingBoxWork() override { return QV_FLOATINGBOX_3D_FRAME; }
};
qvRun ZoomThreeDFrame(const wchar_t* wszParams) {
  return [=](QvUndoTableTest& t) {
    const QvScopedHost<QvLibraryHost> frame(boost::make_shared<QvThreeDFrameAtWork>());
    const int eResult = t.Run(L"zoom", wszParams);
    for (int n = 0; n < 100 && QvAnimator::Get_spAnimator()->Get_bRunning(); ++n) QvAnimator::Get_spAnimator()->Tick();
    return eResult;
  };
}
// A turn of the wheel over the 3D Frame: notches of 20 pixels down the framed camera of the scene
// shown, one after another as the wheel sends them.
int TurnTheWheelOverTheThreeDFrame(unsigned nNotches) {
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene || spScene->Get_eViewpoint() != QV_VIEWPOINT_CAMERA) return QV_CMDRESULT_NONAPPLICABLE;
  for (unsigned zi = 0; zi < nNotches; ++zi) QvStlCommandZoom::PanFramedCamera(spScene, 640, 480, 0, -20);
  return QV_CMDRESULT_OK;
}
qvRun Export(const wchar_t* wszKind, const char* szFile) {
  return [=](QvUndoTableTest& t) {
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(t.Outside(szFile).string()));
    return t.Run(L"file", std::wstring(L"export,") + wszKind);
  };
}
// The set-up panel's Choose of another template, as its press does once the panel closes.
qvRun ChooseTemplate(qvSlideTemplate eTemplate) {
  return [=](QvUndoTableTest&) {
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    spPanel->Collect_Dynamics();
    if (!spPanel->Set_eSlideTemplate(eTemplate)) return static_cast<int>(QV_CMDRESULT_WRONGPARAMS);
    spPanel->UpdateChangedFlags(false);
    return static_cast<int>(spPanel->ApplyChanges() ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED);
  };
}

// An inspector edit as the Inspector box makes it: the item's page filled, the entry kept as it
// was, the new value set, the entry kept as it is then, the item applying it, then the command.
qvRun Inspect(std::function<boost::shared_ptr<QvItem>(QvUndoTableTest&)> fnItem, int ziPage, int ziEntry,
              std::function<void(QvInspectorEntry&)> fnSet) {
  return [=](QvUndoTableTest& t) {
    const boost::shared_ptr<QvItem> spItem = fnItem(t);
    if (!spItem) {
      ADD_FAILURE() << "the start lesson shows no item to inspect";
      return static_cast<int>(QV_CMDRESULT_NONAPPLICABLE);
    }
    t.SelectOnly(spItem);
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    spItem->UpdateInspectorSheet(spSheet, false);
    const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(ziPage, ziEntry);
    if (!spEntry) {
      ADD_FAILURE() << "the item's sheet has no entry " << ziEntry << " on page " << ziPage;
      return static_cast<int>(QV_CMDRESULT_NONAPPLICABLE);
    }
    QvStlCommandInspector::Copy_spInspEntry_BEFORE(spEntry);
    const boost::shared_ptr<QvInspectorEntry> spEdited = boost::make_shared<QvInspectorEntry>(*spEntry);
    fnSet(*spEdited);
    QvStlCommandInspector::Copy_spInspEntry_AFTER(spEdited);
    QvInspectorPage::m_itab = ziPage;
    spItem->ApplyInspectorPageEntry(spSheet, ziPage, spEdited, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit);
    return t.Run(L"inspector", L"zientry," + std::to_wstring(ziEntry));
  };
}
// A popup's choice by its text.
std::function<void(QvInspectorEntry&)> Choose(const std::wstring& wszChoice) {
  return [=](QvInspectorEntry& entry) {
    bool bOffered = false;
    std::string szOffered;
    for (std::size_t zi = 0; zi < entry.m_vwszPopupEntries.size(); ++zi) {
      szOffered += " \"" + QvUtf8::Encode(entry.m_vwszPopupEntries[zi]) + "\"";
      if (entry.m_vwszPopupEntries[zi] != wszChoice) continue;
      entry.m_i = static_cast<int>(zi);
      bOffered = true;
    }
    EXPECT_TRUE(bOffered) << "the popup offers no \"" << QvUtf8::Encode(wszChoice) << "\" among" << szOffered;
    entry.m_eValueType = 0;
  };
}
boost::shared_ptr<QvItem> TheSlide(QvUndoTableTest& t) { return t.Slide(); }
boost::shared_ptr<QvItem> TheNotationCell(QvUndoTableTest& t) { return t.NotationCell(); }
boost::shared_ptr<QvItem> TheFirstChange(QvUndoTableTest& t) { return t.Slide()->Get_spSection(0)->Get_spChange(0); }
boost::shared_ptr<QvItem> TheFirstTrack(QvUndoTableTest& t) { return t.Slide()->Get_spTrack(0); }

// A sheet answered with the texts, then the command that shows it.
qvRun Sheet(std::vector<std::wstring> vwszAnswer, const wchar_t* wszCommand, const wchar_t* wszParams) {
  return [=](QvUndoTableTest& t) {
    QvOSDependent::Get_spOSDependent()->Push_SheetAnswer(vwszAnswer);
    return t.Run(wszCommand, wszParams);
  };
}
std::vector<std::wstring> Metadata(const wchar_t* wszTitle) {
  std::vector<std::wstring> vwsz(QV_METADATA_COUNT);
  vwsz[QV_METADATA_TITLE] = wszTitle;
  return vwsz;
}

// ---- The table ----

const std::vector<qvCase>& Cases() {
  const auto by = [](int (QvStlCommandManager::*pfnToggle)()) {
    return [pfnToggle](QvUndoTableTest& t) { return ((*t.Manager()).*pfnToggle)(); };
  };
  static const std::vector<qvCase> s_vCases = {
      // ---- File: no edit, but through its sheets and its imports ----
      {"Save", L"file", L"save,0", kFew},
      {"MetadataSheetCancelled", L"file", L"metadata,0"},
      {"Metadata", L"textedit", L"change_meta,0", kFew, {}, Sheet(Metadata(L"Scales in G"), L"file", L"metadata,0")},
      {"Rename", L"textedit", L"change_name,0", kOne, SelectNotationClip, Sheet({L"Scales"}, L"file", L"rename,0")},
      {"AddFile", L"import", L"file", kFew, {}, AddFile},
      {"AddFolder", L"import", L"folder", kOne, {}, AddFolder},
      {"DropScore", L"import", L"drop", kFew, {}, Drop("Air.musicxml")},
      {"DropSound", L"import", L"drop", kOne, {}, Drop("Take.wav")},
      {"ExportMidi", L"file", L"export,midi", kOne, {}, Export(L"midi", "Song.mid")},
      {"PlaybackNextSlide", L"playback", L"goto_slide_next,0.0"},
      {"BatchRecording", L"batch", L"record,0", kOne, {}, [](QvUndoTableTest& t) {
         const int eResult = t.Run(L"batch", L"record,0");
         QvStlCommandBatch::Set_bRecording(false);
         return eResult;
       }},
      {"EditViewOrganize", L"editview_no_undo", L"organize"},
      {"Select", L"select", L"toinspect,exclusive", kOne, SelectTitleCell},
      {"SelectByIndex", L"select_by_index", L"section|0|change|0,exclusive"},
      {"SelectNotationByIndex", L"select_notation_by_index", L"0,exclusive"},
      {"UnselectAll", L"unselect_all", L"false,false"},
      {"KeyboardFocus", L"camerafocus", L"kbfocus_a,3", kFew, {}, Zoom(L"kbfocus_a,3")},
      {"StringedFocus", L"camerafocus", L"strfocus_a,8", kFew, {}, Zoom(L"strfocus_a,8")},
      {"UnanimatedFocus", L"camerafocus", L"kbfocus,3", Bit(qvStart::AudioKeyboard) | Bit(qvStart::ThreeSlides), {}, Zoom(L"kbfocus,3")},
      {"InstrumentNotesCleared", L"zoom", L"clear_instr_notes,0"},
      {"ThreeDFrameZoomedIn", L"camerafocus", L"zoomin,0", kFew, {}, ZoomThreeDFrame(L"zoomin,0")},
      {"ThreeDFrameZoomedOut", L"camerafocus", L"zoomout,0", kOne, {}, ZoomThreeDFrame(L"zoomout,0")},
      // Three notches of one turn: one step.
      {"ThreeDFramePannedByTheWheel", L"camerafocus", L"pan,0", kFew, {}, [](QvUndoTableTest&) { return TurnTheWheelOverTheThreeDFrame(3); }},
      // Fitting the whole scene moves no camera: no step.
      {"ThreeDFrameZoomedToFit", L"zoom", L"zoomtomax,0", kOne, {}, ZoomThreeDFrame(L"zoomtomax,0")},
      // The step is the zoom command's, never a command of its own.
      {"CameraFocusByName", L"camerafocus", L"kbfocus_a,3", kOne, {}, {}, qvAnswer::Refused},
      {"SynthTempo", L"playsetting", L"bpm,100", kFew, {}, Synth(L"bpm,100")},
      {"SynthCountOff", L"playsetting", L"countoff,2", kOne, {}, Synth(L"countoff,2")},
      {"SynthPreset", L"playsetting", L"preset,3", kOne, {}, Synth(L"preset,3")},
      // The live meter is the synthesizer's own, no edit of the lesson.
      {"SynthMeter", L"synth", L"meter,3"},
      {"SynthKey", L"playsetting", L"key,7", kOne, {}, Synth(L"key,7")},
      {"SynthMode", L"playsetting", L"mode,3", kOne, {}, Synth(L"mode,3")},
      // The step is the synth command's, never a command of its own.
      {"PlaySettingByName", L"playsetting", L"", kOne, {}, {}, qvAnswer::Refused},
      {"ExportMovieRefused", L"exportmovie", L""},
      {"HelpRedraw", L"help", L"redraw"},
      {"UpdateEditedMovie", L"update", L"edited_movie"},
      {"AdminRefused", L"admin", L""},
      {"ProgressionWithoutUndo", L"connectoredit_no_undo", L"progression,0", kOne, WithSecondBar},
      // ---- Edit ----
      {"TitleTyped", L"textedit", L"change_text,0", kFew, {},
       [](QvUndoTableTest& t) {
         const boost::shared_ptr<QvSlideCell> spTitle = t.Cell(QV_SLIDECELL_TEXT);
         if (!spTitle) return static_cast<int>(QV_CMDRESULT_NONAPPLICABLE);
         QvStlCommandTextEdit::Set_spItemToChangeText(spTitle);
         QvStlCommandTextEdit::Set_wszChangedText(L"Scales in G");
         return t.Run(L"textedit", L"change_text,0");
       }},
      {"CellCut", L"cut", L"", kOne, SelectTitleCell},
      {"CellCopied", L"copy", L"", kOne, SelectTitleCell},
      {"CellPasted", L"paste", L"", kOne, [](QvUndoTableTest& t) {
         SelectTitleCell(t);
         ASSERT_EQ(t.Run(L"copy", L""), QV_CMDRESULT_OK);
       }},
      // Nothing is selected after the Cut: the cell comes back on the page shown, where it was.
      {"CellCutThenPasted", L"paste", L"", kFew, [](QvUndoTableTest& t) {
         SelectTitleCell(t);
         ASSERT_EQ(t.Run(L"cut", L""), QV_CMDRESULT_OK);
       }},
      {"CellDeleted", L"delete", L"0", kFew, SelectTitleCell},
      {"SlideDeleted", L"delete", L"0", kOne, SelectSecondSlide},
      {"SlideDuplicated", L"duplicate", L"", kOne, SelectThisSlide},
      {"SectionCleared", L"clearsection", L"", kOne, SelectFirstSection},
      {"RootNotesCycled", L"drawmode", L"cycle_root_notes,1", kOne, SelectFirstChange},
      {"VoicingsCycled", L"drawmode", L"cycle_voicings,1", kOne, SelectFirstChange},
      {"LayerStylePasted", L"layerstyle", L"paste,0", kOne, [](QvUndoTableTest& t) {
         ASSERT_GE(t.Cells().size(), 2u);
         QvStlCommandLayerStyle::Set_spItem_COPIED(t.Cells()[0]);
         t.SelectOnly(t.Cells()[1]);
       }},
      {"CellNudged", L"transform", L"translate,0.05|0|0", kOne, SelectTitleCell},
      {"CellScaled", L"transform", L"scale,2|2|1", kOne, SelectTitleCell},
      {"CellTurned", L"transform", L"rotate,0|0|30", kOne, SelectTitleCell},
      {"CellResized", L"georeshape", L"drag_handle,1,0.05|0|0", kOne, SelectTitleCell},
      {"CellColored", L"color", L"rgba,0.200|0.400|0.600|1.000", kOne, SelectTitleCell},
      {"CellFillDefault", L"color", L"pathparts_default,0", kOne, SelectTitleCell},
      {"CellFillSwapped", L"color", L"pathparts_swap,0", kOne, SelectTitleCell},
      {"Dropped", L"dragdrop", L"", kOne, DropSectionOnChange},
      // ---- Create ----
      {"NewSlide", L"create", L"slide,0", kAllStarts},
      {"NewSection", L"create", L"section,intro", kFew},
      {"NewVoxLine", L"create", L"voxline,0"},
      {"NewTextLine", L"create", L"textline,0"},
      {"NewNote", L"create", L"note,0", kOne, SelectFirstChange},
      {"NewBar", L"create", L"roman,0", kAllStarts},
      // The bar before, made by the same verb and saved, stays as saved through the slide's showing.
      {"NewBarAfterANewBarShownAgain", L"create", L"roman,0", kOne, WithSecondBarSavedAndShownAgain},
      {"NewGuitarChord", L"create", L"gtrchord,0", kOne, SelectFirstChange},
      {"NewKeyboardChord", L"create", L"kbchord,0", kOne, SelectFirstChange},
      {"NewDrums", L"create", L"drums,0", kOne, SelectFirstChange},
      {"NewMelody", L"create", L"melody,0", kOne, SelectFirstChange},
      {"NewConnector", L"create", L"connection,from_selection", kOne, SelectTwoChanges},
      {"NewShapeRefused", L"create", L"surf_loft,0", kOne, {}, {}, qvAnswer::Refused},
      {"NewNotation", L"create", L"notation,0", kFew},
      {"NewScene", L"create", L"geometry,0", kFew},
      {"NewImageFromClipboard", L"create", L"image_pboard,0", kOne, PictureOnClipboard},
      {"NewTextCell", L"create", L"moviecell,text", kFew},
      {"NewMovieCell", L"create", L"moviecell,movieimage"},
      {"NewCircleTable", L"create", L"moviecell,table_circle"},
      {"NewKeyTable", L"create", L"moviecell,table_key"},
      {"NewScaleTable", L"create", L"moviecell,table_scale"},
      {"NewChordTable", L"create", L"moviecell,table_chord"},
      {"NewProgressionTable", L"create", L"moviecell,table_progression"},
      {"NewIntervalsTable", L"create", L"moviecell,table_intervals"},
      {"NewScaleFormulasTable", L"create", L"moviecell,table_scaleformulas"},
      {"NewChordFormulasTable", L"create", L"moviecell,table_chordformulas"},
      {"NewPointer", L"create", L"moviecell,pointer"},
      {"NewCirclingPointer", L"create", L"moviecell,circling"},
      {"New2DKeyboard", L"create", L"moviecell,2d_kb"},
      {"New2DGuitar", L"create", L"moviecell,2d_gtr", kFew},
      {"New2DBass", L"create", L"moviecell,2d_bass"},
      {"NewRectangle", L"create", L"moviecell,shape_rect"},
      {"NewEllipse", L"create", L"moviecell,shape_ellipse"},
      {"NewKeyboardNotation", L"create", L"moviecell,notation_kb"},
      {"NewGuitarNotation", L"create", L"moviecell,notation_gtr", kFew},
      {"NewBassNotation", L"create", L"moviecell,notation_bass"},
      {"NewCellOfAnUnknownKind", L"create", L"moviecell,shape_unknown"},
      {"NewKeyframe", L"trackedit", L"trackedit_keyframe,0.0", kFew},
      {"NewKeyframeOfTheCreateVerbRefused", L"create", L"keyframe,0", kOne, {}, {}, qvAnswer::Refused},
      // ---- Notation ----
      {"NewStaff", L"notation", L"staff,treble", kFew},
      {"NewStaffGroup", L"notation", L"staffgroup,0"},
      {"NewNotationNote", L"notation", L"generic_note,c5|1/8", kOne, ChooseSwitchBarValues, by(&QvStlCommandManager::Execute_CreateNote_GENERIC)},
      {"NewNotationRest", L"notation", L"generic_rest,1/2", kOne, ChooseSwitchBarValues, by(&QvStlCommandManager::Execute_CreateRest_GENERIC)},
      // No bar or menu enters a chord of its own: the Help menu's test script does, this its first.
      {"NewNotationChord", L"notation", L"generic_chord,c5|major|0|1/8", kOne, WithTargetStaff},
      {"NotesToChord", L"notation", L"group_chord,0", kOne, SelectFirstChange},
      {"NotesBeamed", L"notation", L"group_beam,0", kOne, NotesSelected(2)},
      {"NotesTied", L"notation", L"group_tieslur,0", kOne, NotesSelected(2)},
      {"NotesInTuplet", L"notation", L"group_tuplet,0", kOne, NotesSelected(3)},
      {"NotesInScale", L"notation", L"group_scale,0", kOne, NotesSelected(3)},
      {"NotesUngrouped", L"notation", L"group_ungroup,0", kOne, SelectNoteGroup},
      {"StaffCleared", L"notation", L"clear_active_staff,0"},
      {"StaffDeleted", L"notation", L"delete_active_staff,0", kOne, WithTargetStaff},
      {"StaffGroupDeleted", L"notation", L"delete_active_staffgroup,0"},
      {"StavesDeleted", L"notation", L"delete_all_staves,0"},
      {"StaffClonedToTab", L"notation", L"clone_clef_to_tab,0"},
      {"TabClonedToStaff", L"notation", L"clone_tab_to_clef,0"},
      {"Signature", L"notation", L"signature,D major", kOne, WithTargetStaff},
      // A score is not filled from the slide's song yet: the verb says so and changes nothing.
      {"NotationPopulated", L"notation", L"populate,gentrack", kOne, WithTargetStaff, {}, qvAnswer::Refused},
      // ---- Connector ----
      {"Progression", L"connectoredit", L"progression,0", kOne, SelectFirstSection},
      {"NotesToChordConnected", L"connectoredit", L"fit,0", kOne, SelectFirstSection},
      {"ChordToNotes", L"connectoredit", L"arpegiate,0", kOne, SelectFirstSection},
      {"ConnectorsFlattened", L"connectoredit", L"flatten,0", kOne, SelectFirstSection},
      {"ConnectorsCleared", L"connectoredit", L"clear,0", kOne, SelectFirstSection},
      {"ConnectorEditUnknown", L"connectoredit", L"wobble,0", kOne, SelectFirstSection, {}, qvAnswer::Refused},
      // ---- Track and timeline ----
      {"RegionSplit", L"trackedit", L"trackedit_split,0.0", kOne, SelectFirstRegion},
      {"RegionsMerged", L"trackedit", L"trackedit_merge,0.0", kOne, SelectTwoRegions},
      {"RegionTrimmedStart", L"trackedit", L"trackedit_trim_start,0.0", kOne, SelectFirstRegion},
      {"RegionTrimmedMiddle", L"trackedit", L"trackedit_trim_middle,0.0", kOne, [](QvUndoTableTest& t) {
         SelectFirstRegion(t);
         ASSERT_EQ(t.Run(L"trackedit", L"trackedit_select_range,0.2|0.6"), QV_CMDRESULT_OK);
         SelectFirstRegion(t);
       }},
      {"RegionTrimmedEnd", L"trackedit", L"trackedit_trim_end,0.0", kOne, SelectFirstRegion},
      {"MoveReset", L"trackedit", L"timeline_relative_move,0.0", kOne, SelectFirstRegion},
      {"Nudged", L"trackedit", L"timeline_relative_nudge,0.25", kOne, SelectFirstRegion},
      {"NudgedByGrid", L"trackedit", L"timeline_relative_nudge_grid,1.0", kOne, SelectFirstRegion},
      {"TrackDeleted", L"trackedit", L"delete,0", kOne, SelectFirstRegion},
      {"NeedleMoved", L"trackedit", L"trackedit_move_needle,0.5"},
      {"NeedleToBar", L"trackedit", L"trackedit_move_needle_to_zibar,1|0.5", kOne, WithSecondBar, [](QvUndoTableTest& t) {
         const int eResult = t.Run(L"trackedit", L"trackedit_move_needle_to_zibar,1|0.5");
         // The middle of the second bar: the first bar's four beats and two more.
         EXPECT_DOUBLE_EQ(t.Slide()->Get_fSongBeats_From_fPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed), 6.0);
         return eResult;
       }},
      {"RangeSelected", L"trackedit", L"trackedit_select_range,0.2|0.6"},
      {"TrackMade", L"trackedit", L"create,0"},
      // The new track is selected and so made the reference: the undo leaves the slide the
      // reference it had.
      {"TrackMadeByADrop", L"trackedit", L"create_from_dragdrop,0", kFew},
      {"TimelineEditUnknown", L"trackedit", L"trackedit_wobble,0"},
      {"LyricsTrackShown", L"generatortrack", L"lyrics,off", kOne, {},
       [](QvUndoTableTest& t) { return t.Manager()->Execute_ToggleSectionTrack(0); }},
      {"DrumTrackShown", L"patterntrack", L"closed hi-hat,off", kOne, ShowFirstDrums,
       [](QvUndoTableTest& t) { return t.Manager()->Execute_TogglePatternTrack(0); }},
      {"TextElementShown", L"textelement", L"chords,off", kOne, {},
       [](QvUndoTableTest& t) { return t.Manager()->Execute_ToggleTextElement(0); }},
      {"ColumnShown", L"columnlist", L"name,off"},
      {"DrumsToggled", L"drums", L"toggle,1+1", kOne, ShowFirstDrums},
      {"MelodyToggled", L"melody", L"toggle,2", kOne, ShowFirstMelody},
      {"TextFieldTyped", L"textfield", L"textchanged,0"},
      {"TextMultiUnknown", L"textmulti", L"wobble", kOne, {}, {}, qvAnswer::Refused},
      {"SongTextCopied", L"textmulti", L"copy", kOne, SelectFirstSection},
      {"ChordChartPasted", L"textmulti", L"paste", kOne, [](QvUndoTableTest&) {
         QvOSDependent::OSClipBoard_Set_pText(L"[Verse]\nC G Am F\n");
       }},
      {"PatternStep", L"text", L"patternstep,3"},
      {"ComputerKeys", L"text", L"alphanumerictarget,instrument"},
      {"InstrumentTextEditUnknown", L"text", L"circle,0", kOne, {}, {}, qvAnswer::Refused},
      // ---- Exercise ----
      {"NewExerciseStep", L"exercise", L"exstep,0"},
      {"ExerciseStepDeleted", L"exercise", L"delete_exstep,0", kOne, SelectExerciseStep},
      {"ExerciseCellDeleted", L"exercise", L"delete_excell,0", kOne, SelectExerciseCell},
      {"ExerciseUnknown", L"exercise", L"wobble,0", kOne, {}, {}, qvAnswer::Refused},
      // ---- Play, View, Arrange ----
      {"Presentation", L"drawmode", L"presentation,selfplaying", kOne, {}, by(&QvStlCommandManager::Execute_TogglePresentation)},
      {"SlideNumbers", L"drawmode", L"slidenumbers,off", kOne, {}, by(&QvStlCommandManager::Execute_ToggleSlideNumbers)},
      {"SlideNumbersColor", L"drawmode", L"slidenumbers_color,1", kOne, {}, by(&QvStlCommandManager::Execute_ToggleSlideNumbersColor)},
      {"SkipSlide", L"drawmode", L"skipslide,on", kOne, {}, by(&QvStlCommandManager::Execute_ToggleSkipSlide)},
      {"SlideOpen", L"drawmode", L"slideopen,1", kOne, {}, by(&QvStlCommandManager::Execute_ToggleSlideOpen)},
      {"Metronome", L"drawmode", L"metronome,on", kOne, {}, by(&QvStlCommandManager::Execute_ToggleMetronome)},
      {"CountOff", L"drawmode", L"countoff,on", kOne, {}, by(&QvStlCommandManager::Execute_ToggleCountOff)},
      {"ChordNames", L"drawmode", L"changename,chordname"},
      {"Grid", L"drawmode", L"timeline_grid,off"},
      {"GridResolution", L"drawmode", L"timeline_grid_res,4"},
      {"Snap", L"drawmode", L"timeline_snap,off"},
      {"Theme", L"drawmode", L"theme,blackonwhite"},
      {"Viewpoint", L"drawmode", L"viewpoint,2"},
      {"Layout", L"drawmode", L"movielayout,6", kFew},
      {"Resolution", L"drawmode", L"movieres,2"},
      {"TextFilter", L"drawmode", L"textfilter,detailed"},
      {"TableChoice", L"drawmode", L"table_ziselect,1", kOne, [](QvUndoTableTest& t) {
         ASSERT_EQ(t.Run(L"create", L"moviecell,table_key"), QV_CMDRESULT_OK);
         t.SelectOnly(t.Cells().back());
       }},
      {"FrontLayer", L"drawmode", L"framelayer,0"},
      {"BringToFront", L"drawmode", L"arrange,0", kOne, SelectTitleCell},
      {"Flip", L"drawmode", L"tabflipped,on", kOne, SelectFirstSection, by(&QvStlCommandManager::Execute_ToggleTabFlipped)},
      {"SideViewSlides", L"drawmode", L"side_drawmode,slides"},
      {"InstrumentSwitch", L"drawmode", L"instrument,bass", kFew},
      {"State", L"state", L"a"},
      {"Edit", L"edit", L"a"},
      {"SlideSwitch", L"switch_slide", L"0,0", kOne, [](QvUndoTableTest& t) {
         t.Slide()->Update_vClips();
         t.SelectOnly(t.Slide()->Get_spMediaEntryClip(t.SlideEntry(2), {}));
       }},
      // ---- The inspector and the set-up panel ----
      {"Tempo", L"inspector", L"zientry,7", kFew, {}, Inspect(TheSlide, 0, 7, Choose(L"100"))},
      {"Preset", L"inspector", L"zientry,9", kOne, {}, Inspect(TheSlide, 0, 9, Choose(L"Dance"))},
      {"Key", L"inspector", L"zientry,1", kFew, WithNotationCell, Inspect(TheNotationCell, 0, 1, Choose(L"G Major"))},
      {"Meter", L"inspector", L"zientry,2", kFew, WithNotationCell, Inspect(TheNotationCell, 0, 2, Choose(L"3 / 4"))},
      // A bar of the score's slide waits for its chord: its page offers none to choose.
      {"ChordOnABar", L"inspector", L"zientry,3", kFew & ~Bit(qvStart::ScoreSlide), {}, Inspect(TheFirstChange, 0, 3, Choose(L"Minor"))},
      // The track clicked first, which makes it the reference, then its "Master:" No.
      {"TrackNoLongerTheReference", L"inspector", L"zientry,3", Bit(qvStart::AudioKeyboard) | Bit(qvStart::ThreeSlides),
       [](QvUndoTableTest& t) { t.SelectOnly(TheFirstTrack(t)); }, Inspect(TheFirstTrack, 0, 3, Choose(L"No"))},
      {"ChooseTemplate", L"setup", L"", kFew, {}, ChooseTemplate(QV_SLIDETEMPLATE_AUDIO_GUITAR)},
      {"ChooseTemplateOfAnotherInstrument", L"setup", L"", kOne, {}, ChooseTemplate(QV_SLIDETEMPLATE_TITLE_BASS)},
      // ---- A cell's box moved whole ----
      {"CellMoved", L"georeshape", L"drag_handle,8,0.05|0.02|0", kFew, SelectTitleCell},
      // ---- The notation's meter, chosen by its popup's own text ----
      // A 4/4 slide's song at 3/4 is a quarter shorter: the save after the choice writes the
      // slide's tracks at that length, the one after its undo at the 4/4 length again.
      {"MeterThreeFour", L"inspector", L"zientry,2", kFew, WithNotationCell, [](QvUndoTableTest& t) {
         const int eResult = Inspect(TheNotationCell, 0, 2, Choose(L"3 / 4"))(t);
         const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
         EXPECT_TRUE(spNotation && spNotation->Get_eTimeSignature() == QV_TIMESIGNATURE_3_4) << "the popup chose no 3/4";
         EXPECT_DOUBLE_EQ(t.Slide()->Get_fSongBeats(), t.Slide()->Get_nBars(true) * 3.0) << "the song is laid out in 3/4 at once";
         return eResult;
       }},
      // ---- The viewpoint button ----
      // Its popup's preset poses the slide's camera, which the scene saves: a step of its own.
      {"ViewpointButtonPreset", L"camerafocus", L"viewpoint,3", kFew, {}, [](QvUndoTableTest&) {
         QvControlView::OnActionPopupDone(QvControlView::Get_eFocusPopupKind(), 3);
         return static_cast<int>(QV_CMDRESULT_OK);
       }},
  };
  return s_vCases;
}

// The pairs of a case and a start lesson it runs on, in table order; the steps alone (the
// commands the history keeps), for the probes from another slide.
struct qvProbe {
  std::size_t ziCase;
  qvStart eStart;
};

std::vector<qvProbe> Probes(bool bStepsAlone) {
  std::vector<qvProbe> v;
  for (std::size_t zi = 0; zi < Cases().size(); ++zi) {
    const qvCase& c = Cases()[zi];
    if (bStepsAlone && (c.eAnswer == qvAnswer::Refused || QvCommandWords::Get_eUndo(c.wszCommand, c.wszParams) != QV_COMMANDUNDO_STEP))
      continue;
    for (int e = 0; e < kStarts; ++e)
      if (c.starts & (1u << e)) v.push_back({zi, static_cast<qvStart>(e)});
  }
  return v;
}

std::string ProbeName(const ::testing::TestParamInfo<qvProbe>& info) {
  return std::string(Cases()[info.param.ziCase].szName) + "_" + s_aszStarts[static_cast<int>(info.param.eStart)];
}

// ---- The tests ----

// How the teacher reaches the Undo and the Redo of a step: on the slide of the step, or from
// another slide, shown by Play > First Slide (Play > Last Slide from the first) before each.
enum class qvWay { OnTheSlide, FromAnotherSlide };

// The folder as a way compares it: from another slide, but for the index's record of the entry
// open for editing, which the switch moved (a view, as the Edit menu's own switch script leaves
// it out) and the step's Undo and Redo put on its slide, and for the index's record of a slide's
// stale card, which the showing of the slide drew again (the cards themselves are left out of
// every compare).
qvFolder Compared(const qvFolder& mapFiles, qvWay eWay) {
  if (eWay == qvWay::OnTheSlide) return mapFiles;
  qvFolder mapCompared = WithoutShownSlide(mapFiles);
  std::string& szIndex = mapCompared["index.xml"];
  for (std::size_t zi = szIndex.find(" previewstale=\""); zi != std::string::npos; zi = szIndex.find(" previewstale=\"", zi)) {
    const std::size_t ziEnd = szIndex.find('"', zi + 15);
    if (ziEnd == std::string::npos) break;
    szIndex.erase(zi, ziEnd + 1 - zi);
  }
  return mapCompared;
}

class QvUndoTableCaseTest : public QvUndoTableTest, public ::testing::WithParamInterface<qvProbe> {
protected:
  void Probe(const qvCase& c, qvStart eStart, qvWay eWay);
  void RunProbe(qvWay eWay);
};

// The probe of one case on one start lesson. A no-edit command leaves every file as it was (but
// for the index's record of the slide shown: a switch is no edit) and the history as it stood,
// whatever it answered; an edit without undo leaves nothing before it to undo; a step is undone to
// the files and the state before it and redone to those after it, the way given: from another
// slide, the Undo and the Redo show the step's slide again and end where they would on it.
void QvUndoTableCaseTest::Probe(const qvCase& c, qvStart eStart, qvWay eWay) {
  MakeStart(eStart);
  if (HasFatalFailure()) return;
  if (eWay == qvWay::FromAnotherSlide) WithAnotherSlide();
  if (HasFatalFailure()) return;
  if (c.fnPrepare) c.fnPrepare(*this);
  if (HasFatalFailure()) return;
  const qvFolder mapBefore = Saved("the start");
  const std::string szStateBefore = State();
  const unsigned nUndo = Manager()->Get_nUndo(), nRedo = Manager()->Get_nRedo();
  const int eResult = c.fnRun ? c.fnRun(*this) : Run(c.wszCommand, c.wszParams);
  if (HasFatalFailure()) return;
  const qvCommandUndo eUndo = QvCommandWords::Get_eUndo(c.wszCommand, c.wszParams);
  if (eUndo == QV_COMMANDUNDO_NOEDIT || c.eAnswer == qvAnswer::Refused) {
    if (c.eAnswer == qvAnswer::Refused) {
      EXPECT_NE(eResult, QV_CMDRESULT_OK) << "the case expects a refusal";
    }
    EXPECT_EQ(FolderDifference(WithoutShownSlide(mapBefore), WithoutShownSlide(Saved("the command"))), "");
    EXPECT_EQ(Manager()->Get_nUndo(), nUndo);
    return;
  }
  ASSERT_EQ(eResult, QV_CMDRESULT_OK) << Manager()->Get_wszFeedback();
  if (eUndo == QV_COMMANDUNDO_NOUNDO) {
    EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Can't Undo");
    const qvFolder mapAfter = Saved("the command");
    ASSERT_TRUE(Manager()->Undo());
    EXPECT_EQ(FolderDifference(mapAfter, Saved("the undo")), "") << "the undo after an edit without undo changed the lesson";
    return;
  }
  ASSERT_EQ(Manager()->Get_nUndo(), nUndo + 1) << "not one step of the history";
  const std::wstring wszWords = QvCommandWords::Get_wszWords(c.wszCommand, c.wszParams);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo " + wszWords);
  const qvFolder mapAfter = Saved("the command");
  const std::string szStateAfter = State();
  if (eWay == qvWay::FromAnotherSlide) ShowAnotherSlide();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo " + wszWords) << "the switch of slide changed what Undo names";
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(FolderDifference(Compared(mapBefore, eWay), Compared(Saved("the undo"), eWay)), "") << "after the undo";
  EXPECT_EQ(State(), szStateBefore) << "after the undo";
  ASSERT_EQ(Manager()->Get_nRedo(), nRedo + 1) << "the undo left nothing to redo";
  if (eWay == qvWay::FromAnotherSlide) ShowAnotherSlide();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Manager()->Get_wszRedoTitle(), L"Redo " + wszWords);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(FolderDifference(Compared(mapAfter, eWay), Compared(Saved("the redo"), eWay)), "") << "after the redo";
  EXPECT_EQ(State(), szStateAfter) << "after the redo";
}

// A probe marked with a fault it still shows (szWhat says which: a known fault of a case, or one of
// the slide set up from a score) is skipped while it shows it, naming it and its first failure, and fails once it
// is gone, so that the mark comes off with the mend.
void RunMarked(const char* szWhat, const char* szFault, const std::function<void()>& fnProbe) {
  if (!szFault) {
    fnProbe();
    return;
  }
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                               &results);
    fnProbe();
  }
  if (results.size() == 0) {
    ADD_FAILURE() << "the fault \"" << szFault << "\" shows no more: take its mark off";
    return;
  }
  GTEST_SKIP() << szWhat << szFault << "; first failure: " << results.GetTestPartResult(0).message();
}

// The faults the lesson set up from the score still shows after the commands named: their probes
// there are marked, to come off with the mend (none is left today).
// bOnTheSlideOnly: the fault shows when the step is undone and redone on its slide, not from another.
struct qvScoreSlideFault {
  const char* szCase;
  const char* szRow;
  bool bOnTheSlideOnly = false;
};
const std::vector<qvScoreSlideFault> s_aScoreSlideFaults = {};
const char* ScoreSlideFault(const qvCase& c, qvStart eStart, qvWay eWay) {
  if (eStart != qvStart::ScoreSlide) return nullptr;
  for (const auto& mark : s_aScoreSlideFaults)
    if (std::string(mark.szCase) == c.szName && (!mark.bOnTheSlideOnly || eWay == qvWay::OnTheSlide)) return mark.szRow;
  return nullptr;
}

void QvUndoTableCaseTest::RunProbe(qvWay eWay) {
  const qvCase& c = Cases()[GetParam().ziCase];
  const qvStart eStart = GetParam().eStart;
  if (const char* szRow = ScoreSlideFault(c, eStart, eWay)) {
    RunMarked("known fault on the score's slide: ", szRow, [&] { Probe(c, eStart, eWay); });
    return;
  }
  RunMarked("known fault: ", c.szFault && (c.faultStarts & Bit(eStart)) ? c.szFault : nullptr, [&] { Probe(c, eStart, eWay); });
}

TEST_P(QvUndoTableCaseTest, DoSaveUndoSaveRedoSave) { RunProbe(qvWay::OnTheSlide); }

INSTANTIATE_TEST_SUITE_P(Commands, QvUndoTableCaseTest, ::testing::ValuesIn(Probes(false)), ProbeName);

class QvUndoTableFromAnotherSlideTest : public QvUndoTableCaseTest {};

TEST_P(QvUndoTableFromAnotherSlideTest, DoSaveSwitchUndoSaveSwitchRedoSave) { RunProbe(qvWay::FromAnotherSlide); }

INSTANTIATE_TEST_SUITE_P(Steps, QvUndoTableFromAnotherSlideTest, ::testing::ValuesIn(Probes(true)), ProbeName);

// Chains of five different steps of the table, each made after the one before on the lesson of
// three slides, then all undone and all redone: each Undo names the last step not undone and
// gives back the files and the state before it, never those before an older one; each Redo the
// files and the state after the step it names. A chain takes the cases whose preparation is no
// step of its own (a selection, the clipboard, what the instrument shows).
// A fault a chain still shows is named in szFault, from the way it shows (as a case's mark).
struct qvChain {
  const char* szName;
  std::array<const char*, 5> aszSteps;
  const char* szFault = nullptr;
  qvWay eFaultWay = qvWay::FromAnotherSlide;
};
const qvChain s_aChains[] = {
    {"Song", {"NewBar", "NewGuitarChord", "DrumsToggled", "ChordOnABar", "SynthTempo"}},
    {"Page", {"TitleTyped", "CellColored", "NewTextCell", "CellNudged", "BringToFront"}},
    {"ScoreAndView", {"NewStaff", "NewKeyframe", "KeyboardFocus", "NewSection", "Tempo"}},
    {"Slides", {"NewSlide", "Layout", "InstrumentSwitch", "NewScene", "ChordChartPasted"}},
    {"Chords", {"RootNotesCycled", "VoicingsCycled", "Progression", "ChordToNotes", "PatternStep"}},
};

const qvCase* CaseNamed(const std::string& szName) {
  for (const qvCase& c : Cases())
    if (szName == c.szName) return &c;
  return nullptr;
}

class QvUndoTableChainTest : public QvUndoTableTest, public ::testing::WithParamInterface<std::tuple<std::size_t, qvWay>> {
protected:
  void Probe(const qvChain& chain, qvWay eWay);
};

TEST_P(QvUndoTableChainTest, FiveStepsUndoneAndRedoneOneByOne) {
  const qvChain& chain = s_aChains[std::get<0>(GetParam())];
  const qvWay eWay = std::get<1>(GetParam());
  RunMarked("known fault: ", eWay == chain.eFaultWay ? chain.szFault : nullptr, [&] { Probe(chain, eWay); });
}

void QvUndoTableChainTest::Probe(const qvChain& chain, qvWay eWay) {
  MakeStart(qvStart::ThreeSlides);
  ASSERT_FALSE(HasFatalFailure());
  struct qvDone {
    std::string szName;
    std::wstring wszWords;
    qvFolder mapBefore, mapAfter;
    std::string szStateBefore, szStateAfter;
  };
  std::vector<qvDone> vDone;
  for (const char* szStep : chain.aszSteps) {
    SCOPED_TRACE(szStep);
    const qvCase* pCase = CaseNamed(szStep);
    ASSERT_TRUE(pCase) << "the chain names no case of the table";
    ASSERT_EQ(QvCommandWords::Get_eUndo(pCase->wszCommand, pCase->wszParams), QV_COMMANDUNDO_STEP) << "the chain takes steps alone";
    if (pCase->fnPrepare) pCase->fnPrepare(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Manager()->Get_nUndo(), vDone.size()) << "the case's preparation is a step of its own";
    qvDone done{szStep, QvCommandWords::Get_wszWords(pCase->wszCommand, pCase->wszParams), {}, {}, {}, {}};
    done.mapBefore = Saved(std::string("before ") + szStep);
    done.szStateBefore = State();
    const int eResult = pCase->fnRun ? pCase->fnRun(*this) : Run(pCase->wszCommand, pCase->wszParams);
    ASSERT_EQ(eResult, QV_CMDRESULT_OK) << QvUtf8::Encode(Manager()->Get_wszFeedback());
    ASSERT_EQ(Manager()->Get_nUndo(), vDone.size() + 1) << "not one step of the history";
    done.mapAfter = Saved(std::string("after ") + szStep);
    done.szStateAfter = State();
    vDone.push_back(std::move(done));
  }
  for (std::size_t zi = vDone.size(); zi-- > 0;) {
    const qvDone& done = vDone[zi];
    SCOPED_TRACE("the undo of " + done.szName);
    if (eWay == qvWay::FromAnotherSlide) ShowAnotherSlide();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Manager()->Get_wszUndoTitle(), L"Undo " + done.wszWords) << "the Edit menu names another step than the last";
    ASSERT_TRUE(Manager()->Undo());
    EXPECT_EQ(FolderDifference(Compared(done.mapBefore, eWay), Compared(Saved("undo of " + done.szName), eWay)), "");
    EXPECT_EQ(State(), done.szStateBefore);
  }
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  for (const qvDone& done : vDone) {
    SCOPED_TRACE("the redo of " + done.szName);
    if (eWay == qvWay::FromAnotherSlide) ShowAnotherSlide();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Manager()->Get_wszRedoTitle(), L"Redo " + done.wszWords) << "the Edit menu names another step than the next";
    ASSERT_TRUE(Manager()->Redo());
    EXPECT_EQ(FolderDifference(Compared(done.mapAfter, eWay), Compared(Saved("redo of " + done.szName), eWay)), "");
    EXPECT_EQ(State(), done.szStateAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, QvUndoTableChainTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(s_aChains)),
                                            ::testing::Values(qvWay::OnTheSlide, qvWay::FromAnotherSlide)),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, qvWay>>& info) {
                           return std::string(s_aChains[std::get<0>(info.param)].szName) +
                                  (std::get<1>(info.param) == qvWay::OnTheSlide ? "_OnTheSlide" : "_FromAnotherSlide");
                         });

// A lesson of new slides, saved before any of their scenes was shown, opened and every slide's scene
// saved again, writes each scene as it first did: the open generates the first slide's instrument in
// the place of its node, and its pose key holds again the poles of the channels read with the node;
// it puts that model, now kept, in the place of the other slides' nodes, whose files name none of
// the first slide's keys; and each cell key holds again the poles of its cell's channels, which the
// slide's own file keeps.
TEST_F(QvUndoTableTest, NewSlidesScenesAreWrittenAsTheOpenHoldsThem) {
  for (const qvSlideTemplate eFirst : {QV_SLIDETEMPLATE_TITLE_GUITAR, QV_SLIDETEMPLATE_AUDIO_KEYBOARD, QV_SLIDETEMPLATE_TITLE_BASS}) {
    SCOPED_TRACE(s_aszStarts[eFirst]);
    fs::remove_all(Lesson());
    QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"General.Template", eFirst);
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(Lesson().string()));
    ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
    ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
    Save();
    const qvFolder mapSaved = ReadFolder(Lesson());
    ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
    for (unsigned zi = 0; zi < 3; ++zi) {
      const boost::shared_ptr<QvMediaEntry> spEntry = SlideEntry(zi);
      ASSERT_TRUE(spEntry);
      const boost::shared_ptr<QvGeometry> spScene = spEntry->Get_spItem_SLIDE()->Get_spSlideMedia_GEOMETRY();
      ASSERT_TRUE(spScene) << "slide " << zi << " has no scene";
      spScene->Set_bModified(true);
    }
    Save();
    const qvFolder mapAgain = ReadFolder(Lesson());
    for (const auto& [szFile, szBytes] : mapSaved)
      if (szFile.rfind("Geometry/", 0) == 0) {
        ASSERT_TRUE(mapAgain.count(szFile)) << szFile << " is gone";
        EXPECT_EQ(FirstDifference(szBytes, mapAgain.at(szFile)), "") << szFile;
      }
  }
}

// The paths of the media entries of a lesson's index, in its order.
std::vector<std::string> EntryPaths(const fs::path& fsLesson) {
  pugi::xml_document index;
  std::vector<std::string> vszPaths;
  if (!index.load_file((fsLesson / "index.xml").c_str())) return vszPaths;
  for (const pugi::xpath_node& entry : index.select_nodes("//mediaentry")) vszPaths.push_back(entry.node().attribute("path").value());
  return vszPaths;
}

// A step that made a model (a switch to the bass, the first showing of a Title slide's guitar by
// Choose) takes it out of the program's kept models with its undo, so that the same step made
// again makes it again and the lesson takes in the pictures of its woods, as the first time; the
// redo of the first step would give back that very model. Kept, the model went to the second step
// without its pictures, and the lesson was saved without them.
TEST_F(QvUndoTableTest, AStepMadeAgainAfterTheUndoOfTheModelItMadeBringsItsWoodsPicturesAgain) {
  const struct {
    const char* szStep;
    qvRun fnRun;
  } aSteps[] = {{"the switch to the bass", [](QvUndoTableTest& t) { return t.Run(L"drawmode", L"instrument,bass"); }},
                {"Choose of the guitar sound template", ChooseTemplate(QV_SLIDETEMPLATE_AUDIO_GUITAR)}};
  for (const auto& step : aSteps) {
    SCOPED_TRACE(step.szStep);
    fs::remove_all(Lesson());
    MakeStart(qvStart::TitleGuitar);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<qvGeoInstrument, boost::shared_ptr<QvGeometry>> mapKeptBefore =
        QvGeoModeler::Get_spGeoModeler()->Get_mapKeptInstruments();
    ASSERT_EQ(step.fnRun(*this), QV_CMDRESULT_OK);
    Save();
    const std::vector<std::string> vszFirst = EntryPaths(Lesson());
    ASSERT_TRUE(std::any_of(vszFirst.begin(), vszFirst.end(), [](const std::string& sz) { return sz.rfind("Image/", 0) == 0; }))
        << "the step made no model wearing pictures";
    ASSERT_TRUE(Manager()->Undo());
    EXPECT_EQ(QvGeoModeler::Get_spGeoModeler()->Get_mapKeptInstruments(), mapKeptBefore) << "the undo left the model kept";
    Save();
    ASSERT_EQ(step.fnRun(*this), QV_CMDRESULT_OK);
    Save();
    EXPECT_EQ(EntryPaths(Lesson()), vszFirst);
    for (const std::string& szPath : vszFirst) EXPECT_TRUE(fs::exists(Lesson() / szPath)) << szPath;
    EXPECT_EQ(BrokenReference(Lesson()), "");
  }
}

// An animated zoom of the 3D Frame, saved, opens again with the camera where the zoom left it: the
// scene's keys hold the zoomed pose at the start, not the pose the eye left.
TEST_F(QvUndoTableTest, AZoomOfTheThreeDFrameOpensAgainWhereItLeftTheCamera) {
  MakeStart(qvStart::ThreeSlides);
  ASSERT_FALSE(HasFatalFailure());
  const std::string szBefore = State();
  ASSERT_EQ(ZoomThreeDFrame(L"zoomin,0")(*this), QV_CMDRESULT_OK);
  const std::string szZoomed = State();
  ASSERT_NE(szZoomed, szBefore) << "the zoom moved no camera";
  Save();
  ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"playback", L"goto_slide_first,0.0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"playback", L"goto_slide_next,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(State(), szZoomed);
}

// A turn of the wheel is one step until a command runs: the notches after it are a step of their
// own, whose undo puts back the camera the command left.
TEST_F(QvUndoTableTest, TheWheelsNotchesAfterACommandAreAStepOfTheirOwn) {
  MakeStart(qvStart::ThreeSlides);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(TurnTheWheelOverTheThreeDFrame(2), QV_CMDRESULT_OK);
  ASSERT_EQ(Manager()->Get_nUndo(), 1u);
  ASSERT_EQ(ZoomThreeDFrame(L"zoomin,0")(*this), QV_CMDRESULT_OK);
  const std::string szZoomed = State();
  ASSERT_EQ(TurnTheWheelOverTheThreeDFrame(2), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 3u);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo Pan");
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(State(), szZoomed);
  // After an undo the turn starts a step again: the redo history empties.
  ASSERT_EQ(TurnTheWheelOverTheThreeDFrame(1), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 3u);
  EXPECT_EQ(Manager()->Get_nRedo(), 0u);
}

// Choose of one template, then Choose of another with a score, then Undo, on a new lesson: every
// saved reference resolves, each step's page has its notation cell for the score, and the undo
// leaves the files as the first Choose saved them. Each lesson takes a score of its own name: the
// notation reader takes the same file again only after 30 seconds.
TEST_F(QvUndoTableTest, ChooseWithAScoreAfterAChooseUndoesToTheFirstChoose) {
  for (const auto& [eFirst, eScored] :
       {std::pair{QV_SLIDETEMPLATE_TITLE_BASS, QV_SLIDETEMPLATE_TITLE_KEYBOARD},
        std::pair{QV_SLIDETEMPLATE_TITLE_KEYBOARD, QV_SLIDETEMPLATE_TITLE_GUITAR},
        std::pair{QV_SLIDETEMPLATE_TITLE_GUITAR, QV_SLIDETEMPLATE_TITLE_BASS}}) {
    SCOPED_TRACE(std::string(s_aszStarts[eFirst]) + " then " + s_aszStarts[eScored] + " with the score");
    m_szLesson = std::string(s_aszStarts[eFirst]) + s_aszStarts[eScored] + ".lesson";
    const fs::path fsScore = Outside(std::string(s_aszStarts[eScored]) + " Waltz.musicxml");
    std::ofstream(fsScore) << kWaltz;
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(Lesson().string()));
    Save();
    ChooseStartTemplate(eFirst);
    ASSERT_FALSE(HasFatalFailure());
    const qvFolder mapFirst = Saved("the first Choose");
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    spPanel->Set_wfsRedirect(QV_MEDIA_NOTATION, QvBoostPath(fsScore));
    ChooseStartTemplate(eScored);
    ASSERT_FALSE(HasFatalFailure());
    Saved("the Choose with the score");
    EXPECT_TRUE(NotationCell()) << "the page shows no notation cell for the score";
    ASSERT_TRUE(Manager()->Undo());
    EXPECT_EQ(FolderDifference(WithoutShownSlide(mapFirst), WithoutShownSlide(Saved("the undo"))), "");
    Manager()->Reset();
    QvTestPanels::Clear();
    spPanel->Clear();
  }
}

// A title typed as the teacher types it: where the box moves with its new text, the start key of
// each of its edges moves with it, so that the slide's first frame shows the box the page shows.
TEST_F(QvUndoTableTest, ATypedTitleMovesItsStartKeyWithItsBox) {
  MakeStart(qvStart::TitleGuitar);
  ASSERT_FALSE(HasFatalFailure());
  const boost::shared_ptr<QvSlideCell> spTitle = Cell(QV_SLIDECELL_TEXT);
  ASSERT_TRUE(spTitle);
  static const wchar_t* const s_awszEdges[4] = {L"tx0", L"ty0", L"tx1", L"ty1"};
  const auto Edges = [&] { return std::array<double, 4>{spTitle->Get_tx0(), spTitle->Get_ty0(), spTitle->Get_tx1(), spTitle->Get_ty1()}; };
  const auto StartKeys = [&] {
    std::array<double, 4> af{};
    for (unsigned zi = 0; zi < 4; ++zi) {
      const boost::shared_ptr<QvGeoChannel> spEdge = spTitle->Get_spGeoChannel_ByName(s_awszEdges[zi]);
      const boost::shared_ptr<QvGeoPole> spStart = spEdge ? spEdge->Get_spGeoPole_ByKey(0.0) : nullptr;
      af[zi] = spStart ? spStart->m_fValue : Edges()[zi];
    }
    return af;
  };
  const std::array<double, 4> afBox = Edges(), afKeys = StartKeys();
  QvStlCommandTextEdit::Set_spItemToChangeText(spTitle);
  QvStlCommandTextEdit::Set_wszChangedText(L"Scales");
  ASSERT_EQ(Run(L"textedit", L"change_text,0"), QV_CMDRESULT_OK);
  const std::array<double, 4> afBoxTyped = Edges(), afKeysTyped = StartKeys();
  EXPECT_NE(afBoxTyped, afBox) << "the typed title did not change its box: the probe shows nothing";
  for (unsigned zi = 0; zi < 4; ++zi)
    EXPECT_DOUBLE_EQ(afKeysTyped[zi] - afKeys[zi], afBoxTyped[zi] - afBox[zi]) << QvUtf8::Encode(s_awszEdges[zi]);
}

// A click on a track makes it the slide's reference: the save writes the choice and the lesson
// opens again with it. (Unmarked, the save left the slide's file as it was.)
TEST_F(QvUndoTableTest, TheReferenceTrackAClickChoseIsSavedAndOpensAgain) {
  MakeStart(qvStart::AudioKeyboard);
  ASSERT_FALSE(HasFatalFailure());
  boost::shared_ptr<QvSlide> spSlide = Slide();
  // The slide's sound, which Choose of the sound template made its reference.
  const boost::shared_ptr<QvTrack> spFirst = spSlide->Get_spReferenceTrack();
  ASSERT_TRUE(spFirst);
  ASSERT_TRUE(spFirst->Get_spImageMediaEntry());
  ASSERT_EQ(spFirst->Get_spImageMediaEntry()->Get_eMedia(), QV_MEDIA_AUDIO);
  const unsigned nTracks = spSlide->Get_nItems(QV_SLIDEROOT_TRACK);
  const unsigned ziFirst = static_cast<unsigned>(
      std::find(spSlide->m_avspRoots[QV_SLIDEROOT_TRACK].begin(), spSlide->m_avspRoots[QV_SLIDEROOT_TRACK].end(), spFirst) -
      spSlide->m_avspRoots[QV_SLIDEROOT_TRACK].begin());
  // A second track of the same sound, made as a drop of the sound's clip on the timeline makes it.
  spSlide->Update_vClips();
  SelectOnly(spSlide->Get_spMediaEntryClip(spFirst->Get_spImageMediaEntry(), {}));
  ASSERT_EQ(Run(L"trackedit", L"create_from_dragdrop,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), nTracks + 1);
  ASSERT_EQ(spSlide->Get_spReferenceTrack(), spSlide->Get_spTrack(nTracks)) << "the new track is not the reference";
  Save();
  ASSERT_FALSE(QvStlCommandFile::Get_bUnsavedChanges());

  SelectOnly(spFirst);
  ASSERT_EQ(spSlide->Get_spReferenceTrack(), spFirst);
  EXPECT_TRUE(QvStlCommandFile::Get_bUnsavedChanges()) << "the choice of the reference is left unmarked";
  Save();
  ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
  spSlide = Slide();
  ASSERT_TRUE(spSlide);
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), nTracks + 1);
  EXPECT_EQ(spSlide->Get_spReferenceTrack(), spSlide->Get_spTrack(ziFirst));
  // Choosing the reference it has already marks nothing.
  SelectOnly(spSlide->Get_spTrack(ziFirst));
  EXPECT_FALSE(QvStlCommandFile::Get_bUnsavedChanges());
}

// The first element or attribute where two scene files part, all but the ids that name each
// file's own items and the scene's name, which is its file's; empty when none does.
std::string SceneDifference(pugi::xml_node source, pugi::xml_node copy, const std::string& szPath) {
  const std::string szHere = szPath + "/" + source.name();
  if (std::string(source.name()) != copy.name()) return szHere + " is " + copy.name() + " in the copy";
  const auto own = [&](pugi::xml_attribute a) {
    const std::string szName = a.name();
    return szName == "uuid" || (szPath.empty() && szName == "name");
  };
  pugi::xml_attribute a = source.first_attribute(), b = copy.first_attribute();
  for (;; a = a.next_attribute(), b = b.next_attribute()) {
    while (a && own(a)) a = a.next_attribute();
    while (b && own(b)) b = b.next_attribute();
    if (!a || !b) {
      if (a || b) return szHere + ": attribute " + (a ? a.name() : b.name()) + " is in one file alone";
      break;
    }
    if (std::string(a.name()) != b.name() || std::string(a.value()) != b.value())
      return szHere + ": " + a.name() + "=\"" + a.value() + "\" in the source, " + b.name() + "=\"" + b.value() + "\" in the copy";
  }
  pugi::xml_node c = source.first_child(), d = copy.first_child();
  for (unsigned zi = 0; c || d; c = c.next_sibling(), d = d.next_sibling(), ++zi) {
    if (!c || !d) return szHere + ": child " + std::to_string(zi) + " is in one file alone";
    const std::string sz = SceneDifference(c, d, szHere + "[" + std::to_string(zi) + "]");
    if (!sz.empty()) return sz;
  }
  return "";
}

// A slide's duplicate is its scene's file copied: the copy's saved scene holds the source's view
// (the focus presets last applied, the camera's safe frame, the orthographic view's last
// viewpoint, each set here off what a copy of the scene gives) and all else the source's file
// holds, but its ids. They came back as a fresh scene has them, the copy's zoom box offering
// presets the source had left.
// The copy's own view changes after leave the source's scene and file as they were.
TEST_F(QvUndoTableTest, ADuplicatedSlidesSceneFileHoldsItsSourcesViewAndChangesAloneAfter) {
  MakeStart(qvStart::ThreeSlides);
  ASSERT_FALSE(HasFatalFailure());
  const boost::shared_ptr<QvSlide> spSource = Slide();
  const boost::shared_ptr<QvGeometry> spScene = spSource->Get_spSlideMedia_GEOMETRY();
  ASSERT_TRUE(spScene && spScene->Get_spCamera() && spScene->Get_spOrtho());
  spScene->m_ziKeyboardFocus = QV_KEYBOARD_FOCUS_OCTAVE_3;
  spScene->m_ziStringedFocus = QV_STRINGED_FOCUS_NECK_9_14;
  // Off, where a camera's copy has it on.
  const bool bSafeFrame = false;
  spScene->Get_spCamera()->m_SafeFrame.m_bEnabled = bSafeFrame;
  spScene->Get_spOrtho()->lastviewpoint = QV_VIEWPOINT_ORTHO_LEFT;
  spScene->Set_bModified(true);
  Save();
  const fs::path fsSource = QvStdPath(spScene->Get_spAssociatedMediaEntry()->Get_wfsPath());
  pugi::xml_document source;
  ASSERT_TRUE(source.load_file(fsSource.c_str())) << fsSource;

  SelectThisSlide(*this);
  ASSERT_EQ(Run(L"duplicate", L""), QV_CMDRESULT_OK);
  ASSERT_NE(Slide(), spSource);
  const boost::shared_ptr<QvGeometry> spCopy = Slide()->Get_spSlideMedia_GEOMETRY();
  ASSERT_TRUE(spCopy && spCopy != spScene);
  // The copy's scene written as it stands, as its next edit writes it (unmarked, the save left the
  // file copied from the source's).
  spCopy->Set_bModified(true);
  Save();
  const fs::path fsCopy = QvStdPath(spCopy->Get_spAssociatedMediaEntry()->Get_wfsPath());
  ASSERT_NE(fsCopy, fsSource);
  pugi::xml_document copy;
  ASSERT_TRUE(copy.load_file(fsCopy.c_str())) << fsCopy;
  const pugi::xml_node root = copy.document_element();
  EXPECT_EQ(root.attribute("keyboardfocus").as_int(-1), QV_KEYBOARD_FOCUS_OCTAVE_3);
  EXPECT_EQ(root.attribute("stringedfocus").as_int(-1), QV_STRINGED_FOCUS_NECK_9_14);
  EXPECT_EQ(std::string(root.child("camera").attribute("safeframe").value()), bSafeFrame ? "true" : "false");
  EXPECT_EQ(root.child("ortho").attribute("lastviewpoint").as_int(-1), QV_VIEWPOINT_ORTHO_LEFT);
  EXPECT_EQ(SceneDifference(source.document_element(), root, ""), "");

  // The copy's own view, changed, is the copy's alone.
  const std::string szSourceBytes = ReadFolder(Lesson()).at(fs::relative(fsSource, Lesson()).string());
  spCopy->m_ziKeyboardFocus = QV_KEYBOARD_FOCUS_OCTAVE_1;
  spCopy->m_ziStringedFocus = QV_STRINGED_FOCUS_ALL_BODY;
  spCopy->Get_spCamera()->m_SafeFrame.m_bEnabled = !bSafeFrame;
  spCopy->Get_spOrtho()->lastviewpoint = QV_VIEWPOINT_ORTHO_BACK;
  spCopy->Set_bModified(true);
  Save();
  EXPECT_EQ(spScene->m_ziKeyboardFocus, static_cast<unsigned>(QV_KEYBOARD_FOCUS_OCTAVE_3));
  EXPECT_EQ(spScene->m_ziStringedFocus, static_cast<unsigned>(QV_STRINGED_FOCUS_NECK_9_14));
  EXPECT_EQ(spScene->Get_spCamera()->m_SafeFrame.m_bEnabled, bSafeFrame);
  EXPECT_EQ(spScene->Get_spOrtho()->lastviewpoint, QV_VIEWPOINT_ORTHO_LEFT);
  EXPECT_EQ(FirstDifference(szSourceBytes, ReadFolder(Lesson()).at(fs::relative(fsSource, Lesson()).string())), "");
  pugi::xml_document changed;
  ASSERT_TRUE(changed.load_file(fsCopy.c_str()));
  EXPECT_EQ(changed.document_element().attribute("stringedfocus").as_int(-1), QV_STRINGED_FOCUS_ALL_BODY);
  EXPECT_EQ(changed.document_element().child("ortho").attribute("lastviewpoint").as_int(-1), QV_VIEWPOINT_ORTHO_BACK);
}

// A lesson an older build saved with references to what it does not hold (a track of an entry it
// lost, a scene's key of a cell no page has, written by hand here): the open takes them out and
// says so once (of the track), and the save writes the lesson without a broken reference.
TEST_F(QvUndoTableTest, ALessonHoldingBrokenReferencesIsRepairedOnOpenAndSaysSoOnce) {
  MakeStart(qvStart::TitleGuitar);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(BrokenReference(Lesson()), "");
  const auto edit = [](const fs::path& fsFile, const std::string& szAfter, const std::string& szInsert) {
    std::ifstream in(fsFile, std::ios::binary);
    std::string sz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t zi = sz.find(szAfter);
    ASSERT_NE(zi, std::string::npos) << szAfter << " in " << fsFile;
    const std::size_t ziEnd = sz.find('\n', zi);
    sz.insert(ziEnd + 1, szInsert);
    std::ofstream(fsFile, std::ios::binary) << sz;
  };
  const fs::path fsSlide = Lesson() / "Slide" / "Slide00.xli";
  // The slide's scene file, not the picture beside it (the folder lists them in no set order).
  fs::path fsScene;
  for (const fs::directory_entry& entry : fs::directory_iterator(Lesson() / "Geometry"))
    if (entry.path().extension() == ".xob") fsScene = entry.path();
  ASSERT_FALSE(fsScene.empty()) << "the start lesson holds no scene file";
  edit(fsSlide, "<slide ",
       "    <track playorder=\"0\" master=\"false\" nodeopen=\"false\" audiochannels=\"1\" miditrack=\"0\" "
       "mediaentryref=\"00000000-0000-4000-8000-000000000000\" />\n");
  edit(fsScene, "<geometry ", "    <keyframe type=\"5\" time_t=\"0.000000\" itemref=\"moviecell=40\" />\n");
  ASSERT_NE(BrokenReference(Lesson()), "") << "the hand-made references resolve";
  QvTestPanels::Clear();
  ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
  const std::vector<std::wstring> vwszMessages = QvTestPanels::Messages();
  ASSERT_EQ(vwszMessages.size(), 1u) << "the open says so once";
  // The track is told; the key of no cell, of which this build's lessons still hold some, goes
  // without a word.
  EXPECT_NE(vwszMessages[0].find(L"referred to 1 thing it does not hold"), std::wstring::npos) << QvUtf8::Encode(vwszMessages[0]);
  EXPECT_EQ(BrokenInMemory(), "");
  Save();
  EXPECT_EQ(BrokenReference(Lesson()), "");
  // The lesson opened again holds nothing more to repair.
  QvTestPanels::Clear();
  ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// The slide file's text cells ("moviecell" of the text kind) holding a text, each by its box.
std::vector<std::string> TextCellBoxes(const fs::path& fsSlide, const std::string& szText) {
  pugi::xml_document doc;
  std::vector<std::string> vszBoxes;
  if (!doc.load_file(fsSlide.c_str())) return {"the slide file does not read"};
  for (const pugi::xpath_node& node : doc.select_nodes("//moviecell")) {
    const pugi::xml_node cell = node.node();
    if (cell.attribute("cell").as_int(-1) != QV_SLIDECELL_TEXT || szText != cell.attribute("text").value()) continue;
    vszBoxes.push_back(std::string(cell.attribute("tx0").value()) + " " + cell.attribute("ty0").value() + " " +
                       cell.attribute("tx1").value() + " " + cell.attribute("ty1").value());
  }
  return vszBoxes;
}

// Edit > Cut of the title cell, then Edit > Paste with nothing selected: the cell is back on the
// page shown, its text in its place, and the saved slide holds it once, as before the Cut. (The
// paste looked for a cell to paste beside, found none, placed nothing and still made an "Undo
// Paste" step.) A paste that places nothing (a bar's chord on the clipboard, a cell selected) is
// no step.
TEST_F(QvUndoTableTest, ACutTextCellPastedComesBackInItsPlaceAndAPasteOfNothingIsNoStep) {
  MakeStart(qvStart::TitleGuitar);
  ASSERT_FALSE(HasFatalFailure());
  const boost::shared_ptr<QvSlideCell> spTitle = Cell(QV_SLIDECELL_TEXT);
  ASSERT_TRUE(spTitle);
  const std::string szText = QvUtf8::Encode(spTitle->Get_wszText());
  ASSERT_FALSE(szText.empty());
  const fs::path fsSlide = Lesson() / "Slide" / "Slide00.xli";
  const std::vector<std::string> vszBefore = TextCellBoxes(fsSlide, szText);
  ASSERT_EQ(vszBefore.size(), 1u) << "the start's slide file holds no title cell of its text";
  // The page's text cells of the title's text.
  const auto titles = [&] {
    std::vector<boost::shared_ptr<QvSlideCell>> vsp;
    for (const boost::shared_ptr<QvItem>& spItem : Cells())
      if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
        if (spCell->Get_eSlideCell() == QV_SLIDECELL_TEXT && QvUtf8::Encode(spCell->Get_wszText()) == szText) vsp.push_back(spCell);
    return vsp;
  };
  SelectOnly(spTitle);
  ASSERT_EQ(Run(L"cut", L""), QV_CMDRESULT_OK);
  ASSERT_TRUE(titles().empty()) << "the Cut left the cell on the page";
  ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo Paste");
  ASSERT_EQ(titles().size(), 1u) << "nothing pasted";
  const boost::shared_ptr<QvSlideCell> spBack = titles().front();
  Save();
  EXPECT_EQ(TextCellBoxes(fsSlide, szText), vszBefore);

  const unsigned nUndo = Manager()->Get_nUndo();
  QvOSDependent::OSClipBoard_Reset();
  QvOSDependent::OSClipBoard_Get_pvspItems()->push_back(Slide()->Get_spSection(0)->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD));
  SelectOnly(spBack);
  EXPECT_NE(Run(L"paste", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), nUndo) << "a paste that placed nothing is a step";
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo Paste") << "the last step is no longer the one the menu named";
}

// Every row of the word table, the commands of the factory and the set-up's Choose among them, has
// a case: a command without its case fails here. A row's case names its own parameters, so that a
// case of the catch-all row of a command (a cell of a kind no generator makes) stands for no
// other row.
TEST(QvUndoTable, EveryCommandOfTheWordTableHasItsCase) {
  std::set<const qvCommandWords*> setCovered;
  for (const qvCase& c : Cases()) setCovered.insert(QvCommandWords::Find(c.wszCommand, c.wszParams));
  for (const qvCommandWords& row : QvCommandWords::Get_vRows())
    EXPECT_TRUE(setCovered.count(&row)) << QvUtf8::Encode(row.wszCommand) << " "
                                        << QvUtf8::Encode(row.wszParams ? row.wszParams : L"(its own row)") << " has no case";
}


// ---- A slide set up from a score ----

// Scores of the test's own (MusicXML, one part, a treble staff, 4/4, a division a quarter).
// Three-note chords: F A C (MIDI 65 69 72) then G B D (67 71 74), a half note each.
const char* const kChordsScore =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">"
    "<work><work-title>Chords</work-title></work>"
    "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">"
    "<measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
    "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>F</step><octave>4</octave></pitch><duration>2</duration><type>half</type></note>"
    "<note><chord/><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><type>half</type></note>"
    "<note><chord/><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><type>half</type></note>"
    "<note><chord/><pitch><step>B</step><octave>4</octave></pitch><duration>2</duration><type>half</type></note>"
    "<note><chord/><pitch><step>D</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>"
    "</measure></part></score-partwise>\n";
// Two voices on one staff: quarters C5 D5 E5 F5 over a half G4 and a half A4.
const char* const kTwoVoicesScore =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">"
    "<work><work-title>Two Voices</work-title></work>"
    "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">"
    "<measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
    "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<backup><duration>4</duration></backup>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><voice>2</voice><type>half</type></note>"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><voice>2</voice><type>half</type></note>"
    "</measure></part></score-partwise>\n";
// Four bars of one whole-note chord each: C E G, F A C, G B D, C E G.
std::string FourBarsScore() {
  const char* const aszChords[4][3] = {{"C", "E", "G"}, {"F", "A", "C"}, {"G", "B", "D"}, {"C", "E", "G"}};
  std::string sz =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">"
      "<work><work-title>Four Bars</work-title></work>"
      "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">";
  for (int nBar = 0; nBar < 4; ++nBar) {
    sz += "<measure number=\"" + std::to_string(nBar + 1) + "\">";
    if (nBar == 0)
      sz += "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
            "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
    for (int zi = 0; zi < 3; ++zi)
      sz += std::string("<note>") + (zi ? "<chord/>" : "") + "<pitch><step>" + aszChords[nBar][zi] +
            "</step><octave>" + ((nBar == 1 || nBar == 2) && zi == 2 ? "5" : "4") + "</octave></pitch><duration>4</duration><type>whole</type></note>";
    sz += "</measure>";
  }
  return sz + "</part></score-partwise>\n";
}

class QvScoreSlideUndoTest : public QvUndoTableTest {
protected:
  // A new Title + Keyboard lesson whose slide the set-up panel sets up from the score, as a drop
  // of the file on the panel and its Choose do; saved. Each score is a file of its own: the same
  // file read again at once is taken for the lesson's own score asked for again.
  void SetUpFromScore(const std::string& szScore) {
    fs::remove_all(Lesson());
    MakeStart(qvStart::TitleKeyboard);
    ASSERT_FALSE(HasFatalFailure());
    const fs::path fsScore = Outside("Score" + std::to_string(++m_nScores) + ".musicxml");
    std::ofstream(fsScore) << szScore;
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    spPanel->Clear();
    spPanel->Collect_Dynamics();
    ASSERT_TRUE(spPanel->Set_eSlideTemplate(QV_SLIDETEMPLATE_TITLE_KEYBOARD));
    std::wstring wszWhy;
    ASSERT_TRUE(spPanel->Take_wfsDropped(QV_MEDIA_NOTATION, QvBoostPath(fsScore), wszWhy)) << QvUtf8::Encode(wszWhy);
    spPanel->UpdateChangedFlags(false);
    ASSERT_TRUE(spPanel->ApplyChanges());
    ASSERT_TRUE(Slide()->Get_spSlideMedia_NOTATION());
    Save();
  }
  // File > Open of the saved lesson, its history empty.
  void Reopen() {
    ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
    Manager()->Reset();
  }
  // The slide's files that hold its music: its notation and its MIDI preview.
  qvFolder Music() {
    Save();
    qvFolder mapMusic;
    for (const auto& [szFile, szBytes] : ReadFolder(Lesson()))
      if (szFile.rfind("Notation/", 0) == 0 || fs::path(szFile).extension() == ".mid") mapMusic[szFile] = szBytes;
    return mapMusic;
  }
  fs::path SlideMidi() const { return Lesson() / "Slide" / "Slide00.mid"; }

  unsigned m_nScores = 0;
};

// The notes the MIDI file strikes, as midicsv reads them, in the file's order: "tick key".
std::vector<std::string> StruckNotes(const fs::path& fsMidi) {
  int iStatus = 0;
  std::vector<std::string> vsz;
  std::istringstream csv(QvRunProgram({"/usr/bin/midicsv", fsMidi.string()}, &iStatus, false));
  for (std::string szLine; std::getline(csv, szLine);) {
    std::vector<std::string> vszFields;
    std::istringstream line(szLine);
    for (std::string sz; std::getline(line >> std::ws, sz, ',');) vszFields.push_back(sz);
    if (vszFields.size() == 6 && vszFields[2] == "Note_on_c" && vszFields[5] != "0") vsz.push_back(vszFields[1] + " " + vszFields[4]);
  }
  EXPECT_EQ(iStatus, 0) << "midicsv refused " << fsMidi;
  return vsz;
}

// The steps a teacher takes on a slide set up from a score.
struct qvScoreStep {
  const char* szName;
  qvRun fnRun;
};
const std::vector<qvScoreStep>& ScoreSteps() {
  static const std::vector<qvScoreStep> s_v = {
      {"the notation's key C to G", Inspect(TheNotationCell, 0, 1, Choose(L"G Major"))},
      {"the notation's meter to 3/4", Inspect(TheNotationCell, 0, 2, Choose(L"3 / 4"))},
      {"Create > Bar", [](QvUndoTableTest& t) { return t.Run(L"create", L"roman,0"); }},
      {"Create > Geometry", [](QvUndoTableTest& t) { return t.Run(L"create", L"geometry,0"); }},
      {"View > Instrument > Bass", [](QvUndoTableTest& t) { return t.Run(L"drawmode", L"instrument,bass"); }},
  };
  return s_v;
}

// Each step on the slide just set up is undone to the files before it and redone to those after
// it: the set-up leaves the title cell's start key holding the box the score's title gave it. It
// held the template's box, which the undo of a step that places the cells wrote into the key.
TEST_F(QvScoreSlideUndoTest, EachStepOnASlideSetUpFromAScoreIsUndoneAndRedoneToItsFiles) {
  for (const qvScoreStep& step : ScoreSteps()) {
      SCOPED_TRACE(step.szName);
      SetUpFromScore(kChordsScore);
      ASSERT_FALSE(HasFatalFailure());
      Save();
      const qvFolder mapBefore = ReadFolder(Lesson());
      ASSERT_EQ(step.fnRun(*this), QV_CMDRESULT_OK);
      Save();
      const qvFolder mapAfter = ReadFolder(Lesson());
      ASSERT_TRUE(Manager()->Undo());
      Save();
      EXPECT_EQ(FolderDifference(mapBefore, ReadFolder(Lesson())), "") << "after the undo";
      ASSERT_TRUE(Manager()->Redo());
      Save();
      EXPECT_EQ(FolderDifference(mapAfter, ReadFolder(Lesson())), "") << "after the redo";
    }
}

// The slide set up and opened again holds its chords' notes in the order its score gave them, and
// each step's undo gives back the notation and the MIDI as they were on disk. A note read went into
// its staff by time before its time was read: a chord's later notes went in reversed, and the
// first save that wrote the score or its MIDI after the open wrote them reversed.
TEST_F(QvScoreSlideUndoTest, AReopenedScoreSlideKeepsItsChordsOrderThroughEachStepAndItsUndo) {
  // The scores' notes as the file strikes them, 96 ticks a beat: F4 A4 C5, then G4 B4 D5 two beats
  // on; the upper voice's C5 D5 E5 F5 in quarters over the lower's G4 and A4 in halves.
  const std::pair<const char*, std::vector<std::string>> aScores[] = {
      {kChordsScore, {"0 65", "0 69", "0 72", "192 67", "192 71", "192 74"}},
      {kTwoVoicesScore, {"0 72", "0 67", "96 74", "192 76", "192 69", "288 77"}}};
  for (const auto& [szXml, vszStruck] : aScores)
    for (const qvScoreStep& step : ScoreSteps()) {
      SCOPED_TRACE(std::string(step.szName) + " on the score of " + (szXml == kChordsScore ? "three-note chords" : "two voices"));
      SetUpFromScore(szXml);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_EQ(StruckNotes(SlideMidi()), vszStruck) << "the set-up wrote the MIDI in another order";
      Reopen();
      ASSERT_FALSE(HasFatalFailure());
      const qvFolder mapBefore = Music();
      ASSERT_EQ(step.fnRun(*this), QV_CMDRESULT_OK);
      const qvFolder mapAfter = Music();
      ASSERT_TRUE(Manager()->Undo());
      EXPECT_EQ(FolderDifference(mapBefore, Music()), "") << "after the undo";
      EXPECT_EQ(StruckNotes(SlideMidi()), vszStruck) << "after the undo";
      ASSERT_TRUE(Manager()->Redo());
      EXPECT_EQ(FolderDifference(mapAfter, Music()), "") << "after the redo";
    }
}

// A score's chords are note groups at their notes' time, in its file as in memory: the four-bar
// score's four chords stand at beats 0, 4, 8 and 12 (whole notes in 4/4), each in its bar, once
// saved and opened again. They were saved at time 0.
TEST_F(QvScoreSlideUndoTest, AScoresChordsAreSavedAtTheirNotesTime) {
  SetUpFromScore(FourBarsScore());
  ASSERT_FALSE(HasFatalFailure());
  const auto GroupTimes = []() {
    const boost::shared_ptr<QvMediaEntry> spEntry = Slide()->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION);
    pugi::xml_document doc;
    EXPECT_TRUE(spEntry && doc.load_file(QvStdPath(spEntry->Get_wfsPath()).c_str()));
    std::map<std::string, double> mapNoteTimes;
    for (const pugi::xpath_node& note : doc.select_nodes("//note"))
      mapNoteTimes[note.node().attribute("uuid").value()] = note.node().attribute("time").as_double(-1.0);
    std::vector<std::string> vsz;
    for (const pugi::xpath_node& group : doc.select_nodes("//notegroup")) {
      std::string szUuid;
      for (const pugi::xml_attribute a : group.node().attributes())
        if (szUuid.empty() && std::string(a.name()).rfind("noteref", 0) == 0) szUuid = a.value();
      szUuid = szUuid.substr(0, szUuid.find(','));
      std::ostringstream os;
      os << group.node().attribute("time").as_double(-1.0) << " (first note " << mapNoteTimes[szUuid] << ")";
      vsz.push_back(os.str());
    }
    return vsz;
  };
  const std::vector<std::string> vszExpected = {"0 (first note 0)", "4 (first note 4)", "8 (first note 8)", "12 (first note 12)"};
  EXPECT_EQ(GroupTimes(), vszExpected);
  Reopen();
  ASSERT_FALSE(HasFatalFailure());
  const boost::shared_ptr<QvStaff> spStaff = Slide()->Get_spSlideMedia_NOTATION()->Get_spStaff(0);
  ASSERT_TRUE(spStaff);
  // Each bar holds its chord, as the score lists its notes (MIDI numbers, "+" between notes struck together).
  const char* const aszBars[] = {"60+64+67 ; beams", "65+69+72 ; beams", "67+71+74 ; beams", "60+64+67 ; beams"};
  for (unsigned zi = 0; zi < 4; ++zi) EXPECT_EQ(QvUtf8::Encode(spStaff->Get_wszBarLayout(zi)), aszBars[zi]) << "bar " << zi + 1;
  Slide()->Get_spSlideMedia_NOTATION()->Set_bModified(true);
  Save();
  EXPECT_EQ(GroupTimes(), vszExpected) << "saved again after the open";
}

// The seconds of silence the slide's automatic sound track plays in a saved slide file: its
// regions' shares of the ten-second file it loops.
double AutoAudioSeconds(const std::string& szSlide) {
  pugi::xml_document doc;
  if (!doc.load_string(szSlide.c_str())) return -1.0;
  const pugi::xpath_node track = doc.select_node("//track[region[starts-with(@name, 'kd_autoaudio_')]]");
  if (!track) return -1.0;
  double fSeconds = 0.0;
  for (const pugi::xml_node region : track.node().children("region"))
    fSeconds += 10.0 * (region.attribute("tmax").as_double() - region.attribute("tmin").as_double());
  return fSeconds;
}

// A lesson whose third slide, set up, takes a song of 24 bars of 4/4 at 120 BPM (a Guitar Pro file
// of our generator) dropped on the window and Choose, saved, opened again on that slide: its
// automatic sound lasts the song's 48 seconds in the file Choose wrote, and Create > Bar and its
// undo give the lesson's files back byte for byte. The program saved the sound as long as the
// template's one bar, and the bar's undo laid it out at the song's length.
TEST_F(QvScoreSlideUndoTest, ABarsUndoOnTheSongSlideOfAReopenedLessonGivesBackItsFiles) {
  MakeStart(qvStart::TitleGuitar);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const fs::path fsSong = Outside("Song.gp4");
  fs::create_directories(fsSong.parent_path());
  ASSERT_EQ(std::system(("/usr/bin/python3 tests/generic/data/guitarpro/gen.py bars24.gp4 '" + fsSong.string() + "'").c_str()), 0);
  // The slide set up first without a file: its automatic sound is made as long as the template's
  // bar. The song dropped on the window then, as the teacher drops it: the set-up panel takes it.
  ASSERT_NO_FATAL_FAILURE(ChooseStartTemplate(QV_SLIDETEMPLATE_TITLE_GUITAR));
  ASSERT_TRUE(Slide()->Get_spAutoAudioTrack()) << "the slide has no automatic sound to follow the song";
  ASSERT_EQ(Run(L"file", L"dragdrop," + QvUtf8::Decode(fsSong.string())), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  spPanel->UpdateChangedFlags(false);
  ASSERT_TRUE(spPanel->ApplyChanges());
  ASSERT_EQ(Slide()->Get_nBars(true), 24u) << "the set-up did not lay the song out";
  const fs::path fsThird = QvStdPath(SlideEntry(2)->Get_wfsPath());
  const std::string szThird = fs::relative(fsThird, Lesson()).generic_string();
  // 24 bars of four beats at two beats a second, as Choose's own save wrote them.
  EXPECT_DOUBLE_EQ(AutoAudioSeconds(ReadFolder(Lesson()).at(szThird)), 48.0) << "as Choose saved it";
  Reopen();
  ASSERT_FALSE(HasFatalFailure());
  for (const wchar_t* wszGo : {L"goto_slide_first,0.0", L"goto_slide_next,0.0", L"goto_slide_next,0.0"})
    ASSERT_EQ(Run(L"playback", wszGo), QV_CMDRESULT_OK);
  ASSERT_EQ(Slide(), SlideEntry(2)->Get_spItem_SLIDE());
  const qvFolder mapBefore = Saved("the open");
  ASSERT_EQ(Run(L"create", L"roman,0"), QV_CMDRESULT_OK);
  const qvFolder mapAfter = Saved("the bar");
  EXPECT_DOUBLE_EQ(AutoAudioSeconds(mapAfter.at(szThird)), 50.0) << "with the bar";
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(FolderDifference(mapBefore, Saved("the undo")), "") << "after the undo";
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(FolderDifference(mapAfter, Saved("the redo")), "") << "after the redo";
}

// A text cell moved whole by the mouse beside a title the teacher typed: one step, named "Cell
// Move" (it was named a resize), whose undo gives back every cell's box, the title's too, as the
// slide's file held it, and whose redo the moved one.
TEST_F(QvUndoTableTest, ATextCellMovedWholeIsACellMoveWhoseUndoGivesBackEveryBox) {
  MakeStart(qvStart::TitleKeyboard);
  ASSERT_FALSE(HasFatalFailure());
  const boost::shared_ptr<QvSlideCell> spTitle = Cell(QV_SLIDECELL_TEXT);
  ASSERT_TRUE(spTitle);
  QvStlCommandTextEdit::Set_spItemToChangeText(spTitle);
  QvStlCommandTextEdit::Set_wszChangedText(L"Scales in G");
  ASSERT_EQ(Run(L"textedit", L"change_text,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"create", L"moviecell,text"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvItem> spMoved = Cells().back();
  ASSERT_NE(spMoved, spTitle);
  SelectOnly(spMoved);
  Save();
  const qvFolder mapBefore = ReadFolder(Lesson());
  // The mouse's drag of the cell's body: its handle 8, by a fraction of the page no float holds.
  ASSERT_EQ(Run(L"georeshape", L"drag_handle,8,0.03125|0.1|0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo Cell Move");
  Save();
  const qvFolder mapAfter = ReadFolder(Lesson());
  ASSERT_NE(FolderDifference(mapBefore, mapAfter), "") << "the drag moved nothing";
  ASSERT_TRUE(Manager()->Undo());
  Save();
  EXPECT_EQ(FolderDifference(mapBefore, ReadFolder(Lesson())), "") << "after the undo";
  ASSERT_TRUE(Manager()->Redo());
  Save();
  EXPECT_EQ(FolderDifference(mapAfter, ReadFolder(Lesson())), "") << "after the redo";
}

// The values of every pole of a scene file in their order, as the file's own text says them.
std::vector<std::string> PoleValues(const std::string& szScene) {
  pugi::xml_document doc;
  std::vector<std::string> vszValues;
  if (!doc.load_string(szScene.c_str())) return {"the scene does not read"};
  for (const pugi::xpath_node& pole : doc.select_nodes("//pole")) vszValues.push_back(pole.node().attribute("value").value());
  return vszValues;
}

// Create > Keyframe over a camera key of a lesson opened again, overwrite answered Yes, then Undo:
// the scene is written as the open found it. The zoomed camera's pose is worked out in double and
// read back in single precision; a pole written in double (-63.162599) came back from the undo
// through the float its read holds (-63.162598).
TEST_F(QvUndoTableTest, AnOverwrittenKeyframesUndoAfterAReopenWritesTheSceneItFound) {
  MakeStart(qvStart::TitleGuitar);
  ASSERT_FALSE(HasFatalFailure());
  // The 3D Frame zoomed in first: the camera's pose worked out in double.
  ASSERT_EQ(ZoomThreeDFrame(L"zoomin,0")(*this), QV_CMDRESULT_OK);
  const QvScopedValue<int> kind(QvLibrary::m_eKeyframe, static_cast<int>(QV_KEYFRAME_CAMERA));
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.5;
  ASSERT_EQ(Run(L"trackedit", L"trackedit_keyframe,0.0"), QV_CMDRESULT_OK);
  Save();
  ASSERT_EQ(Run(L"file", L"open," + QvUtf8::Decode(Lesson().string())), QV_CMDRESULT_OK);
  Manager()->Reset();
  const qvFolder mapBefore = Saved("the open");
  std::vector<std::string> vszScenes;
  for (const auto& [szFile, szBytes] : mapBefore)
    if (szFile.rfind("Geometry/", 0) == 0 && szBytes.find("<keyframe ") != std::string::npos) vszScenes.push_back(szFile);
  ASSERT_EQ(vszScenes.size(), 1u) << "no one scene file holds the key";
  const std::string& szScene = vszScenes[0];
  ASSERT_FALSE(PoleValues(mapBefore.at(szScene)).empty()) << "the key was saved without poles";

  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.5;
  QvTestPanels::Clear();
  QvTestPanels::AnswerQuestion(true);
  ASSERT_EQ(Run(L"trackedit", L"trackedit_keyframe,0.0"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Overwrite"}) << "the key was not overwritten";
  Saved("the overwrite");
  ASSERT_TRUE(Manager()->Undo());
  const qvFolder mapUndone = Saved("the undo");
  ASSERT_TRUE(mapUndone.count(szScene)) << szScene << " is gone";
  EXPECT_EQ(PoleValues(mapUndone.at(szScene)), PoleValues(mapBefore.at(szScene)));
  EXPECT_EQ(FirstDifference(mapBefore.at(szScene), mapUndone.at(szScene)), "") << szScene;
}

// Every name the create command makes a cell by, of every kind's row, has a row of the word table
// and a case of its own ("create moviecell,<name>"): a new kind, or a new name of a kind, fails
// here by its name, not through the row and the case of a kind no generator makes.
TEST(QvUndoTable, EveryCellKindsCreateNameHasItsRowAndItsCase) {
  std::set<std::wstring> setParams;
  for (const qvCase& c : Cases())
    if (std::wstring(c.wszCommand) == L"create" && c.eAnswer == qvAnswer::Done) setParams.insert(c.wszParams);
  for (int e = 0; e < QV_SLIDECELL_COUNT; ++e) {
    const QvSlideCellKind& kind = QvSlideCellKind::Of(static_cast<qvSlideCell>(e));
    for (const qvCellCreateName& name : kind.aCreateNames) {
      if (!name.wszName) continue;
      const std::wstring wszParams = std::wstring(L"moviecell,") + name.wszName;
      const std::string szWhat = "the cell kind " + QvUtf8::Encode(kind.wszName) + "'s create name \"" + QvUtf8::Encode(name.wszName) + "\"";
      const qvCommandWords* pRow = QvCommandWords::Find(L"create", wszParams);
      EXPECT_TRUE(pRow && pRow->wszParams && wszParams == pRow->wszParams) << szWhat << " has no row of the word table";
      EXPECT_TRUE(setParams.count(wszParams)) << szWhat << " has no case";
    }
  }
}

}  // namespace

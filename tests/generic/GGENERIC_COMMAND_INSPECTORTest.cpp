// The inspector command's undo and redo give back every value its edit set, as it was stored: the
// slide's tracks after a meter's undo, a bar's note after its degree's, the index's summary of a
// slide after its tempo's. Each edit is made as the Inspector box makes it, on a lesson the program
// made and saved (Title + Keyboard, with a score of 35 bars of 3/8 added to its slide), and the
// files saved after the undo are compared with those saved before the edit.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvTestPanels.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScoreBars = 35;

class QvInspectorUndoTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    m_pFormats = std::make_unique<QvScopedHost<QvInterchangeFormats>>(boost::make_shared<QvInterchangeDoor>());
    QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"General.Template", QV_SLIDETEMPLATE_TITLE_KEYBOARD);
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(Lesson().string()));
    Save();
    QvTestPanels::Clear();
  }
  void TearDown() override {
    QvTestPanels::Clear();
    m_pFormats.reset();
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static boost::shared_ptr<QvSlide> Slide() { return QvLibrary::Get_spTargetSlide(); }
  fs::path Lesson() const { return m_fsFolder / "Song.lesson"; }
  void Save() { ASSERT_EQ(Manager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK); }

  // A melody of 35 bars of 3/8 (a quarter and an eighth each: E then C), dropped on the slide, shown
  // in a notation cell.
  void AddWaltz() {
    const fs::path fsScore = m_fsFolder / "outside" / "Waltz.xml";
    fs::create_directories(fsScore.parent_path());
    std::ofstream out(fsScore);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
           "<part-name>Melody</part-name></score-part></part-list><part id=\"P1\">";
    for (int m = 1; m <= kScoreBars; ++m) {
      out << "<measure number=\"" << m << "\">";
      if (m == 1)
        out << "<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>3</beats><beat-type>8"
               "</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
      out << "<note><pitch><step>E</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>"
             "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type></note></measure>";
    }
    out << "</part></score-partwise>\n";
    out.close();
    ASSERT_EQ(Manager()->Execute(L"file", L"dragdrop," + QvUtf8::Decode(fsScore.string())), QV_CMDRESULT_OK);
    // The Title page shows the score in a cell of its own once the teacher makes one.
    if (!NotationCell()) {
      ASSERT_EQ(Manager()->Execute(L"create", L"moviecell,notation_kb"), QV_CMDRESULT_OK);
    }
    Manager()->Reset();
  }

  static boost::shared_ptr<QvSlideCell> NotationCell() {
    for (const boost::shared_ptr<QvItem>& spItem : Slide()->Get_spSlideCanvas()->m_vspSlideCells)
      if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
        if (QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) return spCell;
    return {};
  }

  // An edit as the Inspector box makes it: the item selected, its page filled, the entry kept as
  // it was, the choice set, the entry kept as it is then, the item applying it, then the command.
  static void Inspect(const boost::shared_ptr<QvItem>& spItem, int ziPage, int ziEntry, const std::function<void(QvInspectorEntry&)>& fnSet) {
    ASSERT_TRUE(spItem);
    QvLibrary::UnselectAll(false, false);
    QvLibrary::SelectAfterCreation(spItem, false, false);
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    spItem->UpdateInspectorSheet(spSheet, false);
    const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(ziPage, ziEntry);
    ASSERT_TRUE(spEntry);
    QvStlCommandInspector::Copy_spInspEntry_BEFORE(spEntry);
    const boost::shared_ptr<QvInspectorEntry> spEdited = boost::make_shared<QvInspectorEntry>(*spEntry);
    fnSet(*spEdited);
    spEdited->m_eValueType = 0;
    QvStlCommandInspector::Copy_spInspEntry_AFTER(spEdited);
    QvInspectorPage::m_itab = ziPage;
    spItem->ApplyInspectorPageEntry(spSheet, ziPage, spEdited, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit);
    ASSERT_EQ(Manager()->Execute(L"inspector", L"zientry," + std::to_wstring(ziEntry)), QV_CMDRESULT_OK);
  }
  static std::function<void(QvInspectorEntry&)> Choose(const std::wstring& wszChoice) {
    return [=](QvInspectorEntry& entry) {
      const auto it = std::find(entry.m_vwszPopupEntries.begin(), entry.m_vwszPopupEntries.end(), wszChoice);
      std::wstring wszOffered;
      for (const std::wstring& wsz : entry.m_vwszPopupEntries) wszOffered += L" \"" + wsz + L"\"";
      ASSERT_NE(it, entry.m_vwszPopupEntries.end()) << QvUtf8::Encode(wszChoice) << " is not one of" << QvUtf8::Encode(wszOffered);
      entry.m_i = static_cast<int>(it - entry.m_vwszPopupEntries.begin());
    };
  }
  static std::function<void(QvInspectorEntry&)> Index(int i) {
    return [=](QvInspectorEntry& entry) { entry.m_i = i; };
  }

  // A file of the lesson, by its bytes; the slide's is found through the index.
  std::string Read(const fs::path& fsFile) const {
    std::ifstream in(fsFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Where two saves of a file part: "" when they are the same, else the first line that differs.
  static std::string Differs(const std::string& szA, const std::string& szB) {
    std::istringstream a(szA), b(szB);
    std::string szLineA, szLineB;
    for (int n = 1;; ++n) {
      const bool bA = static_cast<bool>(std::getline(a, szLineA)), bB = static_cast<bool>(std::getline(b, szLineB));
      if (!bA && !bB) return "";
      if (bA != bB || szLineA != szLineB)
        return "line " + std::to_string(n) + ": " + szLineA.substr(0, 300) + "\n  then: " + szLineB.substr(0, 300);
    }
  }
  fs::path SlideFile() const { return QvStdPath(Slide()->Get_spAssociatedMediaEntry()->Get_wfsPath()); }

  // What the teacher sees of the slide's length: the bar counter's total and each track's length
  // in beats.
  static std::string Lengths() {
    const boost::shared_ptr<QvSlide> spSlide = Slide();
    std::ostringstream os;
    os << spSlide->Get_nBars(true) << " song bars, " << spSlide->Get_nBars(false) << " on the counter, tracks";
    for (const boost::shared_ptr<QvItem>& spItem : spSlide->m_avspRoots[QV_SLIDEROOT_TRACK])
      if (spItem) os << " " << spItem->Get_fBeat(QV_ITEMBEAT_DURATION) << " (" << spItem->Get_nItems(0) << " regions)";
    return os.str();
  }

  std::unique_ptr<QvScopedHost<QvInterchangeFormats>> m_pFormats;
};

// A 3/8 score's slide changed to 3/4 is twice as long; the meter's undo gives the slide back its
// 35 bars, and its tracks the lengths they had (52.5 beats), not the 3/4 song's; the redo gives
// the 3/4 lengths again. Saved after the undo, the slide file is the one saved before the change.
TEST_F(QvInspectorUndoTest, TheMetersUndoGivesTheSlidesTracksBackTheirLengths) {
  AddWaltz();
  ASSERT_EQ(Slide()->Get_nBars(false), static_cast<unsigned>(kScoreBars));
  ASSERT_DOUBLE_EQ(Slide()->Get_fSongBeats(), kScoreBars * 1.5);
  Save();
  const std::string szSaved = Read(SlideFile()), szBefore = Lengths();
  Inspect(NotationCell(), 0, 2, Choose(L"3 / 4"));
  EXPECT_DOUBLE_EQ(Slide()->Get_fSongBeats(), kScoreBars * 3.0) << "the slide is laid out at its new length at once";
  Save();
  const std::string szChanged = Read(SlideFile()), szAfter = Lengths();
  ASSERT_NE(Differs(szSaved, szChanged), "");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(Manager()->Undo());
    EXPECT_EQ(Lengths(), szBefore);
    Save();
    EXPECT_EQ(Differs(szSaved, Read(SlideFile())), "") << "the slide file after the undo is not the one saved before the change";
    ASSERT_TRUE(Manager()->Redo());
    EXPECT_EQ(Lengths(), szAfter);
    Save();
    EXPECT_EQ(Differs(szChanged, Read(SlideFile())), "");
  }
}

// A key-independent bar of C major given degree IV plays F; the undo gives it back its note (C)
// with its degree, and the slide file is the one saved before.
TEST_F(QvInspectorUndoTest, TheDegreesUndoGivesTheBarBackItsNote) {
  const boost::shared_ptr<QvChange> spChange = Slide()->Get_spSection(0)->Get_spChange(0);
  ASSERT_TRUE(spChange);
  spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  spChange->Set_bModified(true);
  Save();
  Manager()->Reset();
  const std::string szSaved = Read(SlideFile());
  const int eNoteBefore = spChange->Get_eNote(), eDegreeBefore = spChange->Get_eDegree();
  ASSERT_NE(eDegreeBefore, QV_DEGREE_IV);
  Inspect(spChange, 0, 1, Index(QV_DEGREE_IV));
  ASSERT_EQ(spChange->Get_eNote() % 12, 5) << "degree IV of C major is F";
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(spChange->Get_eDegree(), eDegreeBefore);
  EXPECT_EQ(spChange->Get_eNote(), eNoteBefore);
  Save();
  EXPECT_EQ(Differs(szSaved, Read(SlideFile())), "");
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(spChange->Get_eNote() % 12, 5);
}

// The slide's tempo chosen in the Inspector (Inspect > Slide), undone and redone: the index names
// the slide's tempo as the slide file does after each save.
TEST_F(QvInspectorUndoTest, TheIndexSaysTheSlidesTempoAfterItsUndoAndRedo) {
  const auto tempos = [&] {
    pugi::xml_document slide, index;
    EXPECT_TRUE(slide.load_file(SlideFile().c_str()));
    EXPECT_TRUE(index.load_file((Lesson() / "index.xml").c_str()));
    std::string szIndex = "none";
    for (const pugi::xml_node entry : index.child("project").children("mediaentry"))
      if (std::string(entry.attribute("media").as_string()) == "slide") szIndex = entry.attribute("bpm").as_string("no bpm");
    return std::string(slide.child("slide").attribute("bpm").as_string()) + " in the slide, " + szIndex + " in the index";
  };
  ASSERT_EQ(tempos(), "120 in the slide, 120 in the index");
  Inspect(Slide(), 0, 7, Choose(L"100"));
  Save();
  EXPECT_EQ(tempos(), "100 in the slide, 100 in the index");
  ASSERT_TRUE(Manager()->Undo());
  Save();
  EXPECT_EQ(tempos(), "120 in the slide, 120 in the index");
  ASSERT_TRUE(Manager()->Redo());
  Save();
  EXPECT_EQ(tempos(), "100 in the slide, 100 in the index");
}

}  // namespace

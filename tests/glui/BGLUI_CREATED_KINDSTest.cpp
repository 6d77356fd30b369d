// Every cell kind of the rows, made through each place a teacher makes one: Create > Cell, the
// object panel's cell menu, the switch bar's cells group and, for the kinds a slide plays, the
// set-up panel's Choose with a score. Each way runs on a lesson the program made and saved, and is
// undone and redone as the undo table does it: do, save, undo, save, redo, save, the folder after
// the undo byte for byte as before and after the redo as after the do, the Edit menu naming the
// step by the kind's own words (its row of the word table, not the catch-all "New Cell"). Then
// every kind of the rows must have been made there, but for the few that place does not offer,
// each with its reason: a kind added to the rows and forgotten at a place fails by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/GGENERIC_DocRootFixture.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_WORDS.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "support/QvHeadlessGL.h"
#include "support/QvLessonFolder.h"
#include "support/QvTestPanels.h"

namespace {

namespace fs = std::filesystem;
using namespace qvLessonFolder;

// A score of one part to import: a bar of C major quarters in 4/4, as a notation program writes it.
const char* const kScore =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">\n"
    "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>\n<part id=\"P1\">\n"
    "<measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
    "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note></measure>\n"
    "</part>\n</score-partwise>\n";

// The kinds a place does not offer, by the created kind's name, and why: every other kind of the
// rows must be made there.
struct qvNotOffered {
  const char* szPlace;
  const wchar_t* wszCreated;
  const char* szWhy;
};
const qvNotOffered kNotOffered[] = {
    {"Create > Cell", L"Pointer Circling", "the menu's Pointer is the arrow; the circling one is the object panel's"},
    {"the switch bar", L"Notation", "the notation cell comes with the slide's notation: Create > Cell and the set-up panel"},
    {"the switch bar", L"Shape", "shapes are the object panel's and the Create menu's"},
    {"the switch bar", L"Pointer Circling", "the bar's pointer is the arrow"},
};

// Whether the built atlas file of the skin element holds a picture at the frame: its region in the
// file is a square tile carrying a glyph's light ink (the generator's blank tile, the staff brace
// and a panel's slices are none). Read from the resource folder's file, not from our tables.
bool PictureInAtlasFile(int eElement, int ziFrame) {
  const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(eElement);
  const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(static_cast<qvGLTextureUI>(eAtlas));
  const int ziRegion = QvUIObject::Get_iBaseRegion(eElement) + ziFrame;
  if (!pInfo || pInfo->m_wszFileName.empty() || ziFrame < 0 || QvUIObject::Get_iBaseRegion(eElement) < 0) return false;
  QvGLTexture atlas;
  const std::wstring wszPath =
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, pInfo->m_wszFileName.c_str());
  if (!atlas.Read_XIM(wszPath.c_str(), false) || static_cast<unsigned>(ziRegion) >= atlas.Get_nRegions()) return false;
  const boost::shared_ptr<QvGLTexRegion> spRegion = atlas.Get_spRegion(static_cast<unsigned>(ziRegion));
  const long x0 = std::lround(spRegion->m_fXMin * atlas.m_nNx), x1 = std::lround(spRegion->m_fXMax * atlas.m_nNx);
  const long y0 = std::lround(spRegion->m_fYMin * atlas.m_nNy), y1 = std::lround(spRegion->m_fYMax * atlas.m_nNy);
  if (x1 - x0 != y1 - y0 || x1 <= x0) return false;
  for (long y = y0; y < y1; ++y)
    for (long x = x0; x < x1; ++x) {
      unsigned char r = 0, g = 0, b = 0, a = 0;
      atlas.GetPixelByte(static_cast<unsigned>(x), static_cast<unsigned>(y), &r, &g, &b, &a);
      if (a == 255 && std::min({r, g, b}) >= 200) return true;
    }
  return false;
}

// How many layout pictures the set-up panel's layout atlas file holds: its frames from the first
// that are pictures.
int LayoutPicturesInFile() {
  int n = 0;
  while (PictureInAtlasFile(QV_SUBTEX_GALLERY_LAYOUTS, n)) ++n;
  return n;
}

// The picture a template's row names for the set-up panel's templates gallery is a title icon or
// a layout picture the built atlas file holds, and the gallery shows that one; else a failure by
// the template's name.
void ExpectTemplatePicture(const QvGalleryEntry& entry) {
  const std::string szTemplate = QvUtf8::Encode(QvGenericUtils::Get_wszSlideTemplate(entry.m_eSlideTemplate));
  int ziFrame = -1;
  const qvGLSubTexture ePicture = QvGenericUtils::Get_eTemplatePicture(entry.m_eSlideTemplate, &ziFrame);
  if ((ePicture != QV_SUBTEX_CELL_ICONS && ePicture != QV_SUBTEX_GALLERY_LAYOUTS) || ziFrame < 0) {
    ADD_FAILURE() << "the row of " << szTemplate
                  << " names no picture for the set-up panel's templates gallery (a title icon or a layout picture)";
    return;
  }
  if (ePicture == QV_SUBTEX_GALLERY_LAYOUTS) {
    const int nHeld = LayoutPicturesInFile();
    EXPECT_LT(ziFrame, nHeld) << "the row of " << szTemplate << " names layout picture " << ziFrame
                              << ", and the layout atlas file holds " << nHeld << " layout pictures";
  } else {
    EXPECT_TRUE(PictureInAtlasFile(ePicture, ziFrame))
        << "the row of " << szTemplate << " names title icon " << ziFrame << ", which the cells' atlas file holds no picture at";
  }
  EXPECT_EQ(entry.m_eGLSubTexture, ePicture) << "the templates gallery shows " << szTemplate << " with another atlas";
  EXPECT_EQ(entry.m_ziGLSubTexture, static_cast<unsigned>(ziFrame))
      << "the templates gallery shows " << szTemplate << " with another picture than its row names";
}

// The slide instruments, in the kinds' order.
std::vector<qvInstrument> SlideInstruments() {
  std::vector<qvInstrument> ve;
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e)
    if (QvInstrumentKind::Get_bSlideInstrument(static_cast<qvInstrument>(e))) ve.push_back(static_cast<qvInstrument>(e));
  return ve;
}

// What a cell is, as the rows name it: its kind and its created kind ("Table (Table Key)").
std::string KindName(qvSlideCell eKind, qvCreatedSlideCell eCreated) {
  return QvUtf8::Encode(QvSlideCellKind::Of(eKind).wszName) + " (" +
         QvUtf8::Encode(QvSlideCellKind::Get_wszCreatedName(eCreated)) + ")";
}

// The cell a way made: its kind and created kind, and their names; none made, QV_SLIDECELL_COUNT.
struct qvMade {
  qvSlideCell eKind = QV_SLIDECELL_COUNT;
  qvCreatedSlideCell eCreated = QV_CREATEDSLIDECELL_COUNT;
  std::string szKind;
};

class QvCreatedKindsTest : public QvDocRootTest {
protected:
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const std::wstring& wszName, const std::wstring& wszParams) { return Manager()->Execute(wszName, wszParams); }

  void SetUp() override {
    QvDocRootTest::SetUp();
    m_pNoContext = std::make_unique<QvHeadlessGL::NoContext>();
    setenv("XDG_DATA_HOME", (m_fsFolder / "data").c_str(), 1);  // a Trash of the test's own
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    m_pFormats = std::make_unique<QvScopedHost<QvInterchangeFormats>>(boost::make_shared<QvInterchangeDoor>());
    QvPopupMenus::Reset();
    QvPopupMenus::CreatePopupMenus();
  }
  void TearDown() override {
    QvPopupMenus::Reset();
    m_pFormats.reset();
    QvTestPanels::Clear();
    unsetenv("XDG_DATA_HOME");
    m_pNoContext.reset();
    QvDocRootTest::TearDown();
  }

  // A new lesson, made by the program and saved in a folder of its own, its slide laid out in the
  // template (QV_SLIDETEMPLATE_COUNT: as the program lays a new lesson's); the history empty.
  void MakeStart(qvSlideTemplate eTemplate) {
    m_fsLesson = m_fsFolder / ("start" + std::to_string(++m_nStarts)) / "Song.lesson";
    fs::create_directories(m_fsLesson.parent_path());
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    QvTestPanels::AnswerSaveChanges(QV_SAVECHANGES_DONT_SAVE);
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(m_fsLesson.string()));
    ASSERT_EQ(Run(L"file", L"save,0"), QV_CMDRESULT_OK);
    ASSERT_TRUE(fs::exists(m_fsLesson / "index.xml")) << "the start lesson was not saved where asked";
    // The new lesson's first slide is the program's own; the set-up panel's Choose lays it out.
    if (eTemplate != QV_SLIDETEMPLATE_COUNT && QvLibrary::Get_spTargetSlide()->Get_eSlideTemplate() != eTemplate) {
      const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
      spPanel->Collect_Dynamics();
      ASSERT_TRUE(spPanel->Set_eSlideTemplate(eTemplate));
      spPanel->UpdateChangedFlags(false);
      ASSERT_TRUE(spPanel->ApplyChanges());
      ASSERT_EQ(Run(L"file", L"save,0"), QV_CMDRESULT_OK);
      QvControllerSPanel::Get_spControllerSPanel()->Clear();
    }
    Manager()->Reset();
    QvTestPanels::Clear();
  }
  // File > Save, and the folder it left: no reference broken, nothing unsaved.
  qvFolder Saved(const std::string& szWhen) {
    EXPECT_EQ(Run(L"file", L"save,0"), QV_CMDRESULT_OK) << szWhen;
    EXPECT_EQ(BrokenReference(m_fsLesson), "") << "after " << szWhen;
    EXPECT_FALSE(QvStlCommandFile::Get_bUnsavedChanges()) << "a change is left unsaved after " << szWhen;
    return ReadFolder(m_fsLesson);
  }
  static std::vector<boost::shared_ptr<QvSlideCell>> PageCells() {
    std::vector<boost::shared_ptr<QvSlideCell>> v;
    if (const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas())
      for (const boost::shared_ptr<QvItem>& spItem : *spCanvas->Get_pvspItems(0))
        if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem)) v.push_back(spCell);
    return v;
  }

  // One way of making a cell, at a place, on a new lesson of the template: the way is one step
  // named by the words of the kind it made, undone and redone to the folder as before and after
  // it. Answers the cell made, its kind and their names (QV_SLIDECELL_COUNT when it made none).
  qvMade Probe(const std::string& szWay, qvSlideTemplate eTemplate, const std::function<void()>& fnMake,
               const std::wstring& wszStepWords = L"") {
    SCOPED_TRACE(szWay);
    qvMade made;
    MakeStart(eTemplate);
    if (HasFatalFailure()) return made;
    const qvFolder mapBefore = Saved("the start");
    const std::vector<boost::shared_ptr<QvSlideCell>> vspBefore = PageCells();
    const unsigned nUndo = Manager()->Get_nUndo();
    QvStlCommandBatch::Set_spLastCreatedItem(boost::shared_ptr<QvItem>());
    fnMake();
    if (HasFatalFailure()) return made;
    boost::shared_ptr<QvSlideCell> spMade = boost::dynamic_pointer_cast<QvSlideCell>(QvStlCommandBatch::Get_spLastCreatedItem());
    for (const boost::shared_ptr<QvSlideCell>& spCell : PageCells())
      if (!spMade && std::find(vspBefore.begin(), vspBefore.end(), spCell) == vspBefore.end()) spMade = spCell;
    if (!spMade) {
      ADD_FAILURE() << szWay << " made no cell: " << QvUtf8::Encode(Manager()->Get_wszFeedback());
      return made;
    }
    made = {spMade->Get_eSlideCell(), spMade->Get_eCreatedSlideCell(), KindName(spMade->Get_eSlideCell(), spMade->Get_eCreatedSlideCell())};
    const std::string& szKind = made.szKind;
    EXPECT_EQ(Manager()->Get_nUndo(), nUndo + 1) << szWay << " (" << szKind << ") is not one step of the history";
    const std::wstring wszParams = L"moviecell," + CreateName(*spMade);
    const qvCommandWords* pRow = QvCommandWords::Find(L"create", wszParams);
    const std::wstring wszWords = !wszStepWords.empty()                                        ? wszStepWords
                                  : pRow && pRow->wszParams && wszParams == pRow->wszParams ? pRow->wszWords
                                                                                              : L"";
    EXPECT_FALSE(wszWords.empty()) << "the kind " << szKind << " has no words of its own (create "
                                   << QvUtf8::Encode(wszParams) << " finds no row of the word table)";
    EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo " + wszWords) << szWay << " (" << szKind << ")";
    const qvFolder mapAfter = Saved("the do");
    EXPECT_TRUE(Manager()->Undo()) << szKind;
    EXPECT_EQ(FolderDifference(mapBefore, Saved("the undo")), "") << szWay << " (" << szKind << "), after the undo";
    EXPECT_EQ(Manager()->Get_wszRedoTitle(), L"Redo " + wszWords) << szWay << " (" << szKind << ")";
    EXPECT_TRUE(Manager()->Redo()) << szKind;
    EXPECT_EQ(FolderDifference(mapAfter, Saved("the redo")), "") << szWay << " (" << szKind << "), after the redo";
    return made;
  }

  // The name the create command makes the cell by: its kind's name of the cell's sub-kind (its
  // variant, a shape its outline), else the kind's first.
  static std::wstring CreateName(QvSlideCell& cell) {
    const QvSlideCellKind& kind = QvSlideCellKind::Of(cell.Get_eSlideCell());
    const int iSubKind = kind.eVariant != QV_SLIDECELLVARIANT_NONE ? cell.Get_iVariant() : static_cast<int>(cell.Get_eDrawingShape());
    for (const qvCellCreateName& name : kind.aCreateNames)
      if (name.wszName && name.iSubKind == iSubKind) return name.wszName;
    return kind.aCreateNames[0].wszName ? kind.aCreateNames[0].wszName : L"";
  }

  // Every kind the rows make by a name, by its created kind's name, was made at the place, but
  // for those the place does not offer; a kind listed as not offered but made fails too.
  static void ExpectEveryKind(const char* szPlace, const std::set<std::string>& setMade) {
    std::set<std::wstring> setNotOffered;
    for (const qvNotOffered& n : kNotOffered)
      if (std::string(n.szPlace) == szPlace) setNotOffered.insert(n.wszCreated);
    for (int e = 0; e < QV_SLIDECELL_COUNT; ++e) {
      const QvSlideCellKind& kind = QvSlideCellKind::Of(static_cast<qvSlideCell>(e));
      for (const qvCellCreateName& name : kind.aCreateNames) {
        if (!name.wszName) continue;
        const int iVariant = kind.eVariant == QV_SLIDECELLVARIANT_NONE ? 0 : name.iSubKind;
        const qvCreatedSlideCell eCreated = QvSlideCellKind::Get_eCreated(kind.eSlideCell, iVariant);
        const std::string szKind = KindName(kind.eSlideCell, eCreated);
        if (setNotOffered.count(QvSlideCellKind::Get_wszCreatedName(eCreated))) {
          EXPECT_FALSE(setMade.count(szKind)) << szPlace << " makes a " << szKind << ": take it off the kinds it does not offer";
          continue;
        }
        EXPECT_TRUE(setMade.count(szKind)) << szPlace << " makes no " << szKind;
      }
    }
  }
  // The first template of the instrument, in the templates' order (its title slide); none, a
  // failure by the kind's name and QV_SLIDETEMPLATE_COUNT (a lesson's own slide would stand in for
  // the kind's and pass for it).
  static qvSlideTemplate TemplateOf(qvInstrument eInstrument) {
    for (int e = 0; e < QV_SLIDETEMPLATE_COUNT; ++e)
      if (QvGenericUtils::Get_eSlideTemplate_To_eInstrument(static_cast<qvSlideTemplate>(e)) == eInstrument)
        return static_cast<qvSlideTemplate>(e);
    ADD_FAILURE() << "no template lays out a " << QvUtf8::Encode(QvInstrumentKind::Of(eInstrument).wszName) << " slide";
    return QV_SLIDETEMPLATE_COUNT;
  }

  // What the set-up panel's own tables offer for a kind a slide plays, asked without making it (no
  // model of the kind is built): its templates gallery holds a template of each type playing it,
  // and choosing each shows the kind's own model gallery, of its own models and not empty. Each
  // thing missing fails by the kind's name; answers whether the panel can make a slide of it.
  static bool SetUpPanelOffers(qvInstrument eInstrument) {
    const std::string szName = QvUtf8::Encode(QvInstrumentKind::Of(eInstrument).wszName);
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    const qvGallery eModels = QvControllerSPanel::Get_eInstrument_To_eGallery(eInstrument);
    bool bOffers = true;
    for (int eType = 0; eType < QV_SLIDETEMPLATETYPE_COUNT; ++eType) {
      const char* szType = eType == QV_SLIDETEMPLATETYPE_MOVIE ? "movie" : "title or sound";
      unsigned nTemplates = 0;
      for (unsigned zi = 0; zi < spPanel->Get_nGalleryEntries(QV_GALLERY_TEMPLATES); ++zi) {
        const qvSlideTemplate eTemplate = spPanel->Get_spGalleryEntry(QV_GALLERY_TEMPLATES, zi)->m_eSlideTemplate;
        if (QvGenericUtils::Get_eSlideTemplate_To_eInstrument(eTemplate) != eInstrument ||
            QvGenericUtils::Get_eSlideTemplateType(eTemplate) != eType)
          continue;
        ++nTemplates;
        const std::string szTemplate = QvUtf8::Encode(QvGenericUtils::Get_wszSlideTemplate(eTemplate));
        ExpectTemplatePicture(*spPanel->Get_spGalleryEntry(QV_GALLERY_TEMPLATES, zi));
        EXPECT_TRUE(spPanel->Set_eSlideTemplate(eTemplate)) << szTemplate;
        EXPECT_EQ(spPanel->Get_eSlideTemplateInstrument(), eInstrument) << "the set-up panel's " << szTemplate << " plays no " << szName;
        if (spPanel->Get_eSelectedInstrGallery() != eModels || eModels == QV_GALLERY_TEMPLATES) {
          ADD_FAILURE() << "choosing " << szTemplate << " in the set-up panel shows no model gallery of the " << szName;
          bOffers = false;
        }
      }
      if (nTemplates == 0) {
        ADD_FAILURE() << "the set-up panel's templates offer no " << szType << " template of the " << szName;
        bOffers = false;
      }
    }
    unsigned nModels = 0;
    for (unsigned zi = 0; zi < spPanel->Get_nGalleryEntries(eModels); ++zi) {
      const boost::shared_ptr<QvGalleryEntry> spEntry = spPanel->Get_spGalleryEntry(eModels, zi);
      if (spEntry->Get_eInstrument() != eInstrument) continue;
      ++nModels;
      EXPECT_TRUE(QvInstrumentKind::Of(eInstrument).Get_Model(spEntry->m_eModel).wszName)
          << "the set-up panel's " << szName << " gallery shows a model no slide picks";
    }
    if (nModels == 0) {
      ADD_FAILURE() << "the set-up panel has no " << szName << " model to choose";
      bOffers = false;
    }
    spPanel->Clear();
    return bOffers;
  }

  fs::path m_fsLesson;
  unsigned m_nStarts = 0;
  std::unique_ptr<QvHeadlessGL::NoContext> m_pNoContext;
  std::unique_ptr<QvScopedHost<QvInterchangeFormats>> m_pFormats;
};

// Create > Cell: each row, on a lesson of each slide instrument (the notation row makes the
// instrument's own notation kind).
TEST_F(QvCreatedKindsTest, EveryKindIsMadeByCreateCellAndUndoneToItsFiles) {
  std::set<std::string> setMade;
  for (const qvInstrument eInstrument : SlideInstruments()) {
    const qvSlideTemplate eTemplate = TemplateOf(eInstrument);
    if (eTemplate == QV_SLIDETEMPLATE_COUNT) continue;
    for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
      if (std::string(row.szMenu) != "Create" || std::string(row.szSubmenu) != "Cell") continue;
      const qvMade made = Probe("Create > Cell > " + std::string(row.szTitle) + " on a " +
                                           QvUtf8::Encode(QvInstrumentKind::Of(eInstrument).wszName) + " slide",
                                       eTemplate, [&] { QvMainMenu::Run(row); });
      setMade.insert(made.szKind);
      if (HasFatalFailure()) return;
    }
  }
  ExpectEveryKind("Create > Cell", setMade);
}

// The object panel's cell menu: each of its entries chosen, on a lesson of each slide instrument.
TEST_F(QvCreatedKindsTest, EveryKindIsMadeByTheObjectPanelAndUndoneToItsFiles) {
  const qvMacMenu* pMenu = QvPopupMenus::Get_pMenu(QV_POPUPMENU_CREATEDSLIDECELL);
  ASSERT_TRUE(pMenu);
  std::set<std::string> setMade;
  for (const qvInstrument eInstrument : SlideInstruments()) {
    const qvSlideTemplate eTemplate = TemplateOf(eInstrument);
    if (eTemplate == QV_SLIDETEMPLATE_COUNT) continue;
    for (const QvMacMenuEntry& entry : pMenu->vEntries) {
      const qvMade made = Probe("the object panel's " + QvUtf8::Encode(entry.wszTitle) + " on a " +
                                           QvUtf8::Encode(QvInstrumentKind::Of(eInstrument).wszName) + " slide",
                                       eTemplate, [&] {
                                         QvOSDependent::Get_spOSDependent()->Push_PopupMenuAnswer(entry.wszTitle);
                                         QvPopupMenus::OnPopUpArbitraryMenu(QV_POPUPMENU_CREATEDSLIDECELL, true, 10, 20,
                                                                            120, 120);
                                       });
      setMade.insert(made.szKind);
      if (HasFatalFailure()) return;
    }
  }
  ExpectEveryKind("the object panel", setMade);
}

// The switch bar's cells group, opened over the page: each entry pressed, and each choice of the
// table and flat-instrument popups.
TEST_F(QvCreatedKindsTest, EveryKindIsMadeByTheSwitchBarAndUndoneToItsFiles) {
  const boost::shared_ptr<QvControllerSwitchbar> spBar = QvControllerSwitchbar::Get_spControllerSwitchbar();
  const boost::shared_ptr<QvControllerActionPopup> spPopup = QvControllerActionPopup::Get_spControllerActionPopup();
  spPopup->Init_PopupEntries();
  const std::map<unsigned, qvActionPopup> kChoices = {{QvControllerSwitchbar::kCellsTable, QV_ACTIONPOPUP_TABLE},
                                                      {QvControllerSwitchbar::kCells2DInstr, QV_ACTIONPOPUP_2D_INSTR}};
  std::set<std::string> setMade;
  const auto Press = [&](unsigned ziEntry, int ziChoice) {
    QvLibrary::UnselectAll(false, false);
    QvLibrary::SelectAfterCreation(QvLibrary::Get_spTargetSlideCanvas(), false, false);
    ASSERT_EQ(QvControllerSwitchbar::Get_eActiveActionGroup(), QvControllerSwitchbar::kGroupCells);
    QvControllerSwitchbar::Set_bOpen(true, false);
    if (ziChoice >= 0) spBar->OnActionPopupDone(kChoices.at(ziEntry), static_cast<unsigned>(ziChoice));
    spBar->Execute_ActionBtn(QV_SWITCHBARBBOX_ACTION_FIRST + static_cast<int>(ziEntry));
    QvControllerSwitchbar::Set_bOpen(false, false);
  };
  const unsigned nEntries = QvControllerSwitchbar::Get_nActionGroupEntries(QvControllerSwitchbar::kGroupCells);
  // The first entry is New Slide.
  for (unsigned zi = 1; zi < nEntries; ++zi) {
    if (!QvControllerSwitchbar::Get_bEnabledAction(QvControllerSwitchbar::kGroupCells, zi)) continue;
    const auto it = kChoices.find(zi);
    const unsigned nChoices = it == kChoices.end() ? 1 : spPopup->Get_nPopupEntries(it->second);
    for (unsigned ziChoice = 0; ziChoice < nChoices; ++ziChoice) {
      const int iChoice = it == kChoices.end() ? -1 : static_cast<int>(ziChoice);
      const qvMade made = Probe("the switch bar's entry " + std::to_string(zi) + " choice " + std::to_string(iChoice),
                                       TemplateOf(QV_INSTRUMENT_KEYBOARD), [&] { Press(zi, iChoice); });
      setMade.insert(made.szKind);
      if (HasFatalFailure()) return;
    }
  }
  ExpectEveryKind("the switch bar", setMade);
}

// The set-up panel's Choose of each slide instrument's sound template with a score, on a new lesson: the slide
// plays that instrument and its notation cell is the instrument's own notation kind (or the one
// the rows give an instrument without one), one step "Choose Template" undone and redone. First
// the panel's own tables must offer the kind (its templates, its model gallery): a kind the rows
// have and the panel cannot make fails by its name there, before any model of it is built.
TEST_F(QvCreatedKindsTest, EverySlideInstrumentsNotationIsMadeByTheSetUpPanelsImportAndUndoneToItsFiles) {
  const fs::path fsScore = m_fsFolder / "outside" / "Scale.musicxml";
  fs::create_directories(fsScore.parent_path());
  std::ofstream(fsScore) << kScore;
  const std::wstring wszWords = QvCommandWords::Get_wszWords(L"setup", L"");
  for (const qvInstrument eInstrument : SlideInstruments()) {
    const std::string szName = QvUtf8::Encode(QvInstrumentKind::Of(eInstrument).wszName);
    if (!SetUpPanelOffers(eInstrument)) continue;
    const qvSlideTemplate eTemplate = QvGenericUtils::Get_eSlideTemplate(QV_SLIDETEMPLATETYPE_TITLE_AUDIO, eInstrument);
    ASSERT_EQ(QvGenericUtils::Get_eSlideTemplate_To_eInstrument(eTemplate), eInstrument) << szName << " has no sound template";
    qvSlideCell eExpected = QV_SLIDECELL_COUNT;
    int iSubKind = 0;
    ASSERT_TRUE(QvSlideCellKind::Get_bCreateName(QvSlideCellKind::Get_wszCreateName(QV_CREATEDSLIDECELL_NOTATION, eInstrument),
                                                 &eExpected, &iSubKind))
        << szName << "'s notation cell has no create name";
    const qvMade made = Probe(
        "the set-up panel's Choose of " + QvUtf8::Encode(QvGenericUtils::Get_wszSlideTemplate(eTemplate)) + " with a score",
        QV_SLIDETEMPLATE_COUNT,
        [&] {
          const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
          spPanel->Set_wfsRedirect(QV_MEDIA_NOTATION, QvBoostPath(fsScore));
          spPanel->Collect_Dynamics();
          ASSERT_TRUE(spPanel->Set_eSlideTemplate(eTemplate));
          spPanel->UpdateChangedFlags(false);
          ASSERT_TRUE(spPanel->ApplyChanges());
          EXPECT_EQ(QvLibrary::Get_spTargetSlide()->Get_eInstrument(), eInstrument) << "the slide does not play the " << szName;
          // The import's cell is the page's notation cell, which Choose laid out anew.
          for (const boost::shared_ptr<QvSlideCell>& spCell : PageCells())
            if (QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) QvStlCommandBatch::Set_spLastCreatedItem(spCell);
        },
        wszWords);
    EXPECT_EQ(made.eKind, eExpected) << "the set-up panel's import on a " << szName << " slide made a " << made.szKind
                                     << ", not a " << QvUtf8::Encode(QvSlideCellKind::Of(eExpected).wszName);
    if (HasFatalFailure()) return;
  }
}

}  // namespace



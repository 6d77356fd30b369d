// The view's popup menus: the start-up catalogue, what a kind shows when it is asked for, and what
// a choice does, run through a recorder in place of the command manager ("E group|params" a
// command pair, "T toggle n" a toggle, "R" the popup-menu reset, "D" a redraw). Choices are made
// by title through the headless platform's scripted answers, as a user picks what is written.
#include "glui/BGLUI_POPUPMENUS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "support/QvTestLog.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "basics/QvScopedValue.h"
#include "basics/QvClockChrono.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include <boost/make_shared.hpp>
#include "geometry/QvSystemInfo.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_VIEWHOST.h"
#include "support/QvTestPanels.h"

namespace {

// A stand-in for the command manager and the view: it writes down each request.
class QvPopupRecorder final : public QvMainMenuTarget {
public:
  std::wstring wszCalls;
  // A command of this group answers that it failed.
  std::wstring wszFailing;
  int Execute(const std::wstring& wszGroup, const std::wstring& wszParams) override {
    Add(L"E " + wszGroup + L"|" + wszParams);
    return wszGroup == wszFailing ? QV_CMDRESULT_FAILED : QV_CMDRESULT_OK;
  }
  int Toggle(qvMenuToggle eToggle, int nArgument) override {
    Add(L"T " + std::to_wstring(static_cast<int>(eToggle)) + L" " + std::to_wstring(nArgument));
    return QV_CMDRESULT_OK;
  }
  void ResetPopMenu() override { Add(L"R"); }
  void Redraw() override { Add(L"D"); }

private:
  void Add(const std::wstring& wszCall) { wszCalls += (wszCalls.empty() ? L"" : L"; ") + wszCall; }
};

class QvPopupMenusTest : public ::testing::Test {
protected:
  void SetUp() override {
    // No document: the menus that list one show nothing, the tempo is 120.
    QvLibrary::Get_spLibrary()->Clear();
    QvTestPanels::Clear();
    QvOSDependent::OSView_ComboMenu_Set_spInspEntry({});
    QvPopupMenus::Reset();
    QvPopupMenus::CreatePopupMenus();
  }
  void TearDown() override {
    QvTestPanels::Clear();
    QvPopupMenus::Reset();
  }
  // Shows the kind, chooses the entry of that title (none for an empty title) and answers what was issued.
  std::wstring Choose(qvPopupMenu eMenu, const std::wstring& wszTitle) {
    if (wszTitle.empty())
      QvOSDependent::Get_spOSDependent()->Push_PopupMenuCancel();
    else
      QvOSDependent::Get_spOSDependent()->Push_PopupMenuAnswer(wszTitle);
    QvPopupRecorder recorder;
    QvPopupMenus::OnPopUpArbitraryMenu(eMenu, true, 10.0f, 20.0f, 120.0f, 120.0f, recorder);
    return recorder.wszCalls;
  }
  static std::vector<qvPopupMenuRequest> Shown() { return QvOSDependent::Get_spOSDependent()->Get_vPopupMenuLog(); }
};

TEST_F(QvPopupMenusTest, TheStartUpMenusCoverEveryKindButTheMainMenusAndStaffVisibility) {
  for (int e = 0; e < QV_POPUPMENU_COUNT; ++e) {
    const bool bNone = e <= QV_POPUPMENU_HELP || e == QV_POPUPMENU_STAFFVISIBILITY;
    EXPECT_EQ(QvPopupMenus::Get_pMenu(static_cast<qvPopupMenu>(e)) == nullptr, bNone) << "kind " << e;
  }
  // The view's own menu is the last one built: the created cells, "Text" first.
  ASSERT_EQ(QvPopupMenus::Get_eViewMenu(), QV_POPUPMENU_CREATEDSLIDECELL);
  const qvMacMenu* pCells = QvPopupMenus::Get_pMenu(QV_POPUPMENU_CREATEDSLIDECELL);
  ASSERT_EQ(pCells->vEntries.size(), 17u);
  EXPECT_EQ(pCells->vEntries.front().wszTitle, L"Text");
  EXPECT_EQ(pCells->vEntries.back().wszTitle, L"Shape");
}

TEST_F(QvPopupMenusTest, TheGeneralMidiMenusNumberTheirSoundsFromOne) {
  const qvMacMenu* pSounds = QvPopupMenus::Get_pMenu(QV_POPUPMENU_GMSOUNDS);
  const qvMacMenu* pPrograms = QvPopupMenus::Get_pMenu(QV_POPUPMENU_PROGRAM);
  const qvMacMenu* pDrums = QvPopupMenus::Get_pMenu(QV_POPUPMENU_GMPERCUSSIONS);
  ASSERT_TRUE(pSounds && pPrograms && pDrums);
  ASSERT_EQ(pSounds->vEntries.size(), 128u);
  EXPECT_EQ(pSounds->vEntries.front().wszTitle, L"1: Acoustic Piano");
  EXPECT_EQ(pSounds->vEntries.back().wszTitle, L"128: Gunshot");
  ASSERT_EQ(pDrums->vEntries.size(), 47u);
  EXPECT_EQ(pDrums->vEntries.front().wszTitle, L"1: Bass Drum 2");
  EXPECT_EQ(pDrums->vEntries.back().wszTitle, L"47: Open Triangle");
  // The object panel's programs read as the sounds but send their own action.
  ASSERT_EQ(pPrograms->vEntries.size(), 128u);
  EXPECT_EQ(pPrograms->vEntries[57].wszTitle, pSounds->vEntries[57].wszTitle);
  EXPECT_EQ(pPrograms->vEntries[57].szAction, "OnCommand_OBJECTPANEL_PROGRAM");
  // Placeholders wait for their titles until the menu is shown.
  const qvMacMenu* pCell = QvPopupMenus::Get_pMenu(QV_POPUPMENU_EDITSLIDECELL);
  ASSERT_EQ(pCell->vEntries.size(), 10u);
  for (const QvMacMenuEntry& entry : pCell->vEntries) EXPECT_EQ(entry.wszTitle, L".");
}

// What a choice in each menu that needs nothing of the document issues.
static_assert(QV_MENUTOGGLE_TEXTELEMENT == 17, "the text elements' toggle as the table writes it");
TEST_F(QvPopupMenusTest, EachChoiceIssuesItsCommands) {
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  struct {
    qvPopupMenu eMenu;
    const wchar_t* wszTitle;
    const wchar_t* wszCalls;
  } const aCases[] = {
      {QV_POPUPMENU_INSTRUMENT, L"Guitar", L"E drawmode|instrument,guitar; R"},
      // Greyed without a selected clip: choosing it runs nothing.
      {QV_POPUPMENU_MEDIABAYOPTIONS, L"Delete Media", L""},
      {QV_POPUPMENU_EDITPROJECT, L"New Audio", L"E file|add,fileaudio; E file|save,selected"},
      {QV_POPUPMENU_EDITPROJECT, L"New Slide", L"E create|project,slide; E file|save,selected"},
      {QV_POPUPMENU_EDITSLIDE, L"New Change", L"E create|roman,0"},
      {QV_POPUPMENU_EDITSECTION, L"Arpegiate", L"E connectoredit|arpegiate,0"},
      {QV_POPUPMENU_EDITTRACK, L"Trim Right", L"E trackedit|trackedit_trim_end,0.0"},
      {QV_POPUPMENU_KEYFRAMES, L"Light", L"E drawmode|geo_keyframe,light; R"},
      {QV_POPUPMENU_INSTRTEX, L"Image 03", L"E drawmode|geo_user_tex,3; R"},
      {QV_POPUPMENU_DEVMENU, L"Images To XIM", L"E admin|bmp_to_xim,0; D"},
      {QV_POPUPMENU_DEVMENU, L"Test 02", L"E drawmode|instrument,keyboard; R"},
      // The object panel's options need a staff, staff group or exercise item selected.
      {QV_POPUPMENU_OPTIONS, L"Move Up", L""},
      {QV_POPUPMENU_SYNTHPRESET, L"Dance", L"E synth|preset,5"},
      {QV_POPUPMENU_SYNTHCOUNTOFF, L"2 Bars", L"E synth|countoff,2"},
      {QV_POPUPMENU_SYNTHBPM, L"125", L"E synth|bpm,125"},
      {QV_POPUPMENU_SYNTHBPM, L"280", L"E synth|bpm,280"},
      // Without a slide every text element is offered; the toggle is the text elements' own.
      {QV_POPUPMENU_EDITTEXTELEMENTS, L"Guitar Diagrams", L"T 17 2; R"},
      // Nothing chosen, nothing issued.
      {QV_POPUPMENU_INSTRUMENT, L"", L""},
      {QV_POPUPMENU_INSTRUMENT, L"Banjo", L""},
  };
  for (const auto& c : aCases) EXPECT_EQ(Choose(c.eMenu, c.wszTitle), c.wszCalls) << c.wszTitle;
}

// The melody-track menu (shown by its hot spot over the instrument's rows): each row's entry goes
// to the melody command by the row's name, and none of them is left doing nothing.
TEST_F(QvPopupMenusTest, TheMelodyTrackRowsGoToTheMelodyCommandByName) {
  const QvTestLog log;
  const qvMacMenu* pMenu = QvPopupMenus::Get_pMenu(QV_POPUPMENU_MELODYTRACK);
  ASSERT_TRUE(pMenu);
  ASSERT_EQ(pMenu->vEntries.size(), 3u);
  const wchar_t* const awszCalls[3] = {L"E melody|row,state; R", L"E melody|row,velocity; R", L"E melody|row,degree; R"};
  for (unsigned zi = 0; zi < 3; ++zi) {
    QvPopupRecorder recorder;
    QvPopupMenus::RunEntry(QV_POPUPMENU_MELODYTRACK, zi, recorder);
    EXPECT_EQ(recorder.wszCalls, awszCalls[zi]) << QvUtf8::Encode(pMenu->vEntries[zi].wszTitle);
  }
  for (const std::wstring& wszLine : log.Lines()) EXPECT_EQ(wszLine.find(L"does nothing yet"), std::wstring::npos) << QvUtf8::Encode(wszLine);
}

TEST_F(QvPopupMenusTest, TheTempoMenuIsBuiltAroundTheCurrentTempoAndChecksIt) {
  Choose(QV_POPUPMENU_SYNTHBPM, L"");
  ASSERT_EQ(Shown().size(), 1u);
  const qvPopupMenuRequest request = Shown().front();
  EXPECT_EQ(request.wszTitle, L"MenuSynthBPM");
  // Without a slide the tempo is 120: the tens from 280 down to 40 with 129 to 121 before 120.
  ASSERT_EQ(request.vwszEntries.size(), 34u);
  EXPECT_EQ(request.vwszEntries.front(), L"280");
  EXPECT_EQ(request.vwszEntries[15], L"130");
  EXPECT_EQ(request.vwszEntries[16], L"129");
  EXPECT_EQ(request.vwszEntries[25], L"120");
  // The current tempo alone is checked.
  ASSERT_EQ(request.vbChecked.size(), 34u);
  for (std::size_t zi = 0; zi < 34; ++zi) EXPECT_EQ(request.vbChecked[zi], zi == 25) << zi;
  EXPECT_EQ(QvPopupMenus::Get_ziSelMenu(QV_POPUPMENU_SYNTHBPM), 25);
  // The frame the menu pulls down from is passed on.
  EXPECT_FLOAT_EQ(request.x, 10.0f);
  EXPECT_FLOAT_EQ(request.y, 20.0f);
  EXPECT_FLOAT_EQ(request.w, 120.0f);
}

TEST_F(QvPopupMenusTest, KindsThatListTheDocumentShowNothingWithoutIt) {
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  ASSERT_FALSE(QvLibrary::Get_spTargetGeometry());
  // Missing targets, the kinds only a right click shows, the kinds without a menu.
  for (const qvPopupMenu eMenu :
       {QV_POPUPMENU_EDITFRAMELAYERS, QV_POPUPMENU_EDITMOVIERESOLUTION, QV_POPUPMENU_EDITVIEWPOINT,
        QV_POPUPMENU_KEYBOARDFOCUS, QV_POPUPMENU_EDITSLIDECELL, QV_POPUPMENU_INSPECTORCOMBO, QV_POPUPMENU_CONTEXT,
        QV_POPUPMENU_GMSOUNDS, QV_POPUPMENU_STAFFVISIBILITY, QV_POPUPMENU_FILE, QV_POPUPMENU_REFMEDIA,
        QV_POPUPMENU_USERIMAGES})
    EXPECT_EQ(Choose(eMenu, L"."), L"") << eMenu;
  EXPECT_TRUE(Shown().empty());
}

TEST_F(QvPopupMenusTest, TheFamiliesIssueTheirMembersNumbers) {
  // Every entry of the placeholder menus issues its own member's pair, whatever its title.
  struct {
    qvPopupMenu eMenu;
    unsigned ziEntry;
    const wchar_t* wszCalls;
  } const aCases[] = {
      {QV_POPUPMENU_EDITVIEWPOINT, 0, L"E drawmode|viewpoint,0; R"},
      {QV_POPUPMENU_EDITVIEWPOINT, 11, L"E drawmode|viewpoint,11; R"},
      {QV_POPUPMENU_EDITMOVIERESOLUTION, 15, L"E drawmode|movieres,16; R"},
      {QV_POPUPMENU_EDITRENDERRESOLUTION, 14, L"E drawmode|movieres,14; R"},
      {QV_POPUPMENU_EDITSLIDETEMPLATE, 5, L"E drawmode|movielayout,8; R"},
      {QV_POPUPMENU_EDITFRAMELAYERS, 1, L"E drawmode|framelayer,1; R"},
      {QV_POPUPMENU_EDITSLIDECELL, 9, L"E drawmode|moviecell,9; R"},
      {QV_POPUPMENU_KEYBOARDFOCUS, 10, L"E zoom|kbfocus_a,10"},
      {QV_POPUPMENU_STRINGEDFOCUS, 16, L"E zoom|strfocus_a,16"},
      {QV_POPUPMENU_EDITGEOINTERACT, 3, L"E drawmode|geo_interact,rotate; R"},
      {QV_POPUPMENU_DRUMSTRACK, 10, L"T 2 10; R"},
      {QV_POPUPMENU_SECTIONTRACK, 3, L"T 1 3; R"},
      {QV_POPUPMENU_RHYTHMSTATE, 2, L"E melody|state,sustain; R"},
      {QV_POPUPMENU_CONTEXT, 0, L"E synth|context,0"},
  };
  for (const auto& c : aCases) {
    QvPopupRecorder recorder;
    QvPopupMenus::RunEntry(c.eMenu, c.ziEntry, recorder);
    EXPECT_EQ(recorder.wszCalls, c.wszCalls) << c.eMenu << " " << c.ziEntry;
  }
  QvPopupRecorder recorder;
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_EDITVIEWPOINT, 12, recorder), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(recorder.wszCalls, L"");
}

// Whatever the file command targets, the item open for editing stays the one before, also when the
// command throws.
TEST_F(QvPopupMenusTest, AddingMediaKeepsTheItemOpenForEditing) {
  class QvRetargeting final : public QvMainMenuTarget {
  public:
    bool bThrow = false;
    int Execute(const std::wstring&, const std::wstring&) override {
      QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM].m_eType = QV_ITEMTYPE_NONE;
      if (bThrow) throw std::runtime_error("disk full");
      return QV_CMDRESULT_OK;
    }
  } target;
  QvId& idEditable = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  const QvId idBefore = idEditable;
  idEditable.m_eType = QV_ITEMTYPE_SLIDE;
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_MEDIABAYOPTIONS, 0, target), QV_CMDRESULT_OK);
  EXPECT_EQ(idEditable.m_eType, QV_ITEMTYPE_SLIDE);
  target.bThrow = true;
  EXPECT_THROW(QvPopupMenus::RunEntry(QV_POPUPMENU_MEDIABAYOPTIONS, 0, target), std::runtime_error);
  EXPECT_EQ(idEditable.m_eType, QV_ITEMTYPE_SLIDE);
  idEditable = idBefore;
}

TEST_F(QvPopupMenusTest, ShiftTakesTheNewSlideFromAFile) {
  QvOSDependent::OSView_Set_bGUIKeyDown(0, true);
  const std::wstring wszCalls = Choose(QV_POPUPMENU_EDITPROJECT, L"New Slide");
  QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  EXPECT_EQ(wszCalls, L"E file|add,fileslide; E file|save,selected");
}

TEST_F(QvPopupMenusTest, TheAdaptorShowsTheMenuUnlessOnlyRecording) {
  QvGluiViewHost::Install();
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  spOS->OSView_PopMenu(QV_POPUPMENU_KEYFRAMES, 5.0f, 6.0f, 120.0f, true);
  EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_KEYFRAMES);
  EXPECT_TRUE(Shown().empty());
  spOS->OSView_PopMenu(QV_POPUPMENU_KEYFRAMES, 5.0f, 6.0f, 120.0f, false);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown().front().wszTitle, L"Keyframe");
  EXPECT_EQ(Shown().front().vwszEntries.size(), 7u);
  EXPECT_FLOAT_EQ(Shown().front().h, 120.0f);
}

// The marks and greying each entry shows, from the document as it is when the menu opens.
class QvPopupMarksTest : public QvPopupMenusTest {
protected:
  // The checked and greyed entries of the kind as shown: "*" before a checked title, "-" before a
  // greyed one.
  std::vector<std::wstring> Marks(qvPopupMenu eMenu) {
    QvTestPanels::Clear();
    Choose(eMenu, L"");
    std::vector<std::wstring> v;
    const std::vector<qvPopupMenuRequest> vShown = Shown();
    if (vShown.empty()) return v;
    const qvPopupMenuRequest& r = vShown.back();
    for (std::size_t zi = 0; zi < r.vwszEntries.size(); ++zi) {
      if (r.vbChecked[zi]) v.push_back(L"*" + r.vwszEntries[zi]);
      if (!r.vbEnabled[zi]) v.push_back(L"-" + r.vwszEntries[zi]);
    }
    return v;
  }
  boost::shared_ptr<QvSlide> OpenSlide() {
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
    boost::shared_ptr<QvMediaEntry> spEntry;
    EXPECT_TRUE(QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry));
    return QvLibrary::Get_spTargetSlide();
  }
};

TEST_F(QvPopupMarksTest, WithoutASlideNothingOfTheSlideIsCheckedAndTheSelectionEntriesAreGreyed) {
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  EXPECT_EQ(Marks(QV_POPUPMENU_SECTIONTRACK), std::vector<std::wstring>{});
  ASSERT_EQ(Shown().size(), 1u) << "the section tracks' menu shows";
  EXPECT_EQ(Marks(QV_POPUPMENU_EDITTEXTELEMENTS), std::vector<std::wstring>{});
  EXPECT_EQ(Marks(QV_POPUPMENU_MEDIABAYOPTIONS),
            (std::vector<std::wstring>{L"-Delete Media", L"-Rename Media...", L"-Create Track From Media"}));
  const std::vector<std::wstring> vOptions = Marks(QV_POPUPMENU_OPTIONS);
  EXPECT_EQ(vOptions.size(), 7u) << "all seven options greyed";
  for (const std::wstring& wsz : vOptions) EXPECT_EQ(wsz[0], L'-') << wsz;
  // The instrument on screen is marked whatever the document.
  QvControllerInstrument::Get_spControllerInstrument()->Set_eInstrument(QV_INSTRUMENT_BASS);
  EXPECT_EQ(Marks(QV_POPUPMENU_INSTRUMENT), std::vector<std::wstring>{L"*Bass"});
  // The count-off and preset menus mark their stored choice: 0 without a slide.
  EXPECT_EQ(Marks(QV_POPUPMENU_SYNTHCOUNTOFF), std::vector<std::wstring>{L"*0 Bars"});
}

TEST_F(QvPopupMarksTest, ASlidesStateIsCheckedAndAStaffGroupEnablesTheObjectOptions) {
  const boost::shared_ptr<QvSlide> spSlide = OpenSlide();
  ASSERT_TRUE(spSlide);
  spSlide->Set_bRowOn(QV_SECTIONTRACK_LYRICS, true);
  spSlide->Set_bRowOn(QV_SECTIONTRACK_DRUMS, false);
  const std::vector<std::wstring> vRows = Marks(QV_POPUPMENU_SECTIONTRACK);

  EXPECT_NE(std::find(vRows.begin(), vRows.end(), L"*Lyrics"), vRows.end());
  EXPECT_EQ(std::find(vRows.begin(), vRows.end(), L"*Drums"), vRows.end());
  spSlide->m_nCountOffBars = 2;
  EXPECT_EQ(Marks(QV_POPUPMENU_SYNTHCOUNTOFF), std::vector<std::wstring>{L"*2 Bars"});
  // The slide's frame layers: all three shown, then the back one hidden.
  EXPECT_EQ(Marks(QV_POPUPMENU_EDITFRAMELAYERS), (std::vector<std::wstring>{L"*Front", L"*3D/Instrument", L"*Back"}));
  spSlide->m_abFrameLayers[2] = false;
  EXPECT_EQ(Marks(QV_POPUPMENU_EDITFRAMELAYERS), (std::vector<std::wstring>{L"*Front", L"*3D/Instrument"}));

  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spGroup, false, false);

  // A staff group is the Notation view's: there all seven options apply; the Sections view
  // renames, changes and deletes nothing.
  const boost::shared_ptr<QvControllerObjectPanel> spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_NOTATION);
  EXPECT_EQ(Marks(QV_POPUPMENU_OPTIONS), std::vector<std::wstring>{}) << "all seven options apply";
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_SECTIONS);
  EXPECT_EQ(Marks(QV_POPUPMENU_OPTIONS), (std::vector<std::wstring>{L"-Rename", L"-Change Text", L"-Delete"}));
  QvLibrary::UnselectAll(false, false);
}

TEST_F(QvPopupMarksTest, TheObjectPanelsMenusTickItsSelectionWhileItShowsAndTheirChoicesChangeIt) {
  const boost::shared_ptr<QvSlide> spSlide = OpenSlide();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvProgram> spProgram = spSlide->Get_spProgram(QV_SECTIONTRACK_VOX_MELODY);
  ASSERT_TRUE(spProgram);
  // General MIDI 42, Viola: the second sound of Strings (41 to 48).
  spProgram->Set_eGMSound(static_cast<qvGMSound>(41));
  const boost::shared_ptr<QvControllerObjectPanel> spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_SECTIONS);
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spProgram, true, false);
  // Closed, the panel ticks nothing.
  EXPECT_EQ(Marks(QV_POPUPMENU_CATEGORY), std::vector<std::wstring>{});
  QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_OBJECT_PANEL);
  ASSERT_TRUE(pInfo);
  const QvScopedValue shown(pInfo->m_bShow, true);
  EXPECT_EQ(Marks(QV_POPUPMENU_CATEGORY), std::vector<std::wstring>{L"*Strings"});
  // The programs are the eight of the category, numbered as General MIDI numbers them.
  EXPECT_EQ(Marks(QV_POPUPMENU_PROGRAM), std::vector<std::wstring>{L"*42: Viola"});
  const std::vector<std::wstring> vPrograms = Shown().back().vwszEntries;
  ASSERT_EQ(vPrograms.size(), 8u);
  for (unsigned zi = 0; zi < 8; ++zi)
    EXPECT_EQ(vPrograms[zi], std::to_wstring(41 + zi) + L": " + QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(40 + zi)));
  // A program chosen takes that sound; a category, the same place in it (Piano's second).
  EXPECT_EQ(Choose(QV_POPUPMENU_PROGRAM, vPrograms[4]), L"");
  EXPECT_EQ(static_cast<int>(spProgram->Get_eGMSound()), 44);
  EXPECT_EQ(Choose(QV_POPUPMENU_CATEGORY, L"Piano"), L"");
  EXPECT_EQ(static_cast<int>(spProgram->Get_eGMSound()), 4);
  EXPECT_EQ(Marks(QV_POPUPMENU_CATEGORY), std::vector<std::wstring>{L"*Piano"});

  // An exercise step ticks its part; a cell its kind, and a kind chosen creates that cell.
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_EXERCISES);
  const boost::shared_ptr<QvExStep> spStep = boost::make_shared<QvExStep>();
  spStep->m_values.iExStep = QV_EXSTEP_ANSWER;
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spStep, true, false);
  EXPECT_EQ(Marks(QV_POPUPMENU_EXSTEP), std::vector<std::wstring>{L"*Answer"});
  EXPECT_EQ(Choose(QV_POPUPMENU_EXSTEP, L"Question"), L"");
  EXPECT_EQ(spStep->Get_eExStep(), QV_EXSTEP_QUESTION);
  const boost::shared_ptr<QvExCell> spCell = boost::make_shared<QvExCell>(QV_CREATEDSLIDECELL_TABLE_SCALE);
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spCell, true, false);
  EXPECT_EQ(Marks(QV_POPUPMENU_CREATEDSLIDECELL), std::vector<std::wstring>{L"*Table Scale"});
  QvStlCommandManager::Get_spStlCommandManager()->Set_wszFeedback(L"nothing", L"", 0);
  Choose(QV_POPUPMENU_CREATEDSLIDECELL, L"Shape");
  const std::wstring wszIssued = QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback();
  EXPECT_EQ(wszIssued.substr(0, wszIssued.find(L')') + 1), L"create(moviecell,shape_rect)");
  EXPECT_EQ(spCell->Get_eCreatedSlideCell(), QV_CREATEDSLIDECELL_TABLE_SCALE) << "the selected cell keeps its kind";
  QvLibrary::UnselectAll(false, false);
}

TEST_F(QvPopupMarksTest, AKindWithNothingToListShowsNoMenuRatherThanTheLastTargetsOne) {
  // A parameter menu was shown for an earlier target; with no target parameter now nothing shows,
  // and nothing is run.
  ASSERT_FALSE(QvLibrary::Get_spTargetParameter());
  EXPECT_EQ(Choose(QV_POPUPMENU_PARAMETERCOMBO, L"Yes"), L"");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(QvPopupMenusTest, TapTempoAppliesATappedTempoAboveFortyAndForgetsTheTapsEitherWay) {
  QvClockChrono& clock = QvControllerDashboard::s_clock_chrono;
  struct {
    double fPeriod;
    const wchar_t* wszChoice;
    const wchar_t* wszCalls;
  } const aCases[] = {
      {2.0 / 3.0, L"Apply", L"E synth|bpm,90"},
      {2.0 / 3.0, L"Clear", L""},
      // 40 is no tempo to play at: the taps go all the same.
      {1.5, L"Apply", L""},
      {0.0, L"Apply", L""},
  };
  for (const auto& c : aCases) {
    QvScopedValue<double> period(clock.m_fBeatPeriod, c.fPeriod);
    EXPECT_EQ(Choose(QV_POPUPMENU_SYNTHTAPTEMPO, c.wszChoice), c.wszCalls) << c.fPeriod << " " << c.wszChoice;
    EXPECT_EQ(QvControllerDashboard::Get_nTapTempoBpm(), 0) << "the taps are forgotten";
  }
}

TEST_F(QvPopupMenusTest, ANewSlideThatWasNotAddedSavesNothing) {
  QvOSDependent::Get_spOSDependent()->Push_PopupMenuAnswer(L"New Slide");
  QvPopupRecorder recorder;
  recorder.wszFailing = L"create";
  QvPopupMenus::OnPopUpArbitraryMenu(QV_POPUPMENU_EDITPROJECT, true, 10.0f, 20.0f, 120.0f, 120.0f, recorder);
  EXPECT_EQ(recorder.wszCalls, L"E create|project,slide");
}

// The set-up panel's media menus list the project's media the target slide does not hold yet, in
// project order, marked nothing; a choice gives the panel's slide the medium shown at that place:
// the reference media, or the first free image slot.
TEST_F(QvPopupMarksTest, TheMediaMenusListWhatTheSlideLacksAndTheChoiceIsTheMediumShown) {
  const boost::shared_ptr<QvSlide> spSlide = OpenSlide();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  // Each entry's name takes its kind's extension.
  const auto Add = [&](qvMedia eMedia, const wchar_t* wszName) {
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(eMedia, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), wszName, false);
    spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    return spEntry;
  };
  const boost::shared_ptr<QvMediaEntry> spTake = Add(QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spClip = Add(QV_MEDIA_MOVIE, L"Clip");
  const boost::shared_ptr<QvMediaEntry> spPhotoA = Add(QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvMediaEntry> spPhotoB = Add(QV_MEDIA_IMAGE, L"Photo");
  Add(QV_MEDIA_MIDI, L"Groove");
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  QvControllerSPanel::Get_spControllerSPanel()->Collect_Dynamics();
  QvPopupRecorder recorder;
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_REFMEDIA, 0, recorder), QV_CMDRESULT_NONAPPLICABLE)
      << "the start-up placeholder lists no medium";
  const auto Listed = [&](qvPopupMenu eMenu) {
    Marks(eMenu);
    std::vector<std::wstring> v;
    if (Shown().empty()) return v;
    const qvPopupMenuRequest r = Shown().back();
    EXPECT_EQ(r.wszTitle, L"MenuRefMedia");
    for (std::size_t zi = 0; zi < r.vwszEntries.size(); ++zi) {
      EXPECT_FALSE(r.vbChecked[zi]) << zi;
      EXPECT_TRUE(r.vbEnabled[zi]) << zi;
      v.push_back(r.vwszEntries[zi]);
    }
    return v;
  };
  EXPECT_EQ(Listed(QV_POPUPMENU_REFMEDIA), (std::vector<std::wstring>{L"Take.wav", L"Clip.mov"}));
  EXPECT_EQ(Choose(QV_POPUPMENU_REFMEDIA, L"Clip.mov"), L"") << "no command: the slide takes it at once";
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), spClip);
  EXPECT_EQ(Listed(QV_POPUPMENU_REFMEDIA), (std::vector<std::wstring>{L"Take.wav"})) << "the slide's own is not offered";
  // Of two pictures of one name each place is its own picture; the first free slot takes it.
  EXPECT_EQ(Listed(QV_POPUPMENU_USERIMAGES), (std::vector<std::wstring>{L"Photo.tif", L"Photo.tif"}));
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_USERIMAGES, 1, recorder), QV_CMDRESULT_OK);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01), spPhotoB);
  EXPECT_EQ(Listed(QV_POPUPMENU_USERIMAGES), (std::vector<std::wstring>{L"Photo.tif"}));
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_USERIMAGES, 0, recorder), QV_CMDRESULT_OK);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_02), spPhotoA);
  // Every picture taken: nothing to list, no menu, and the older menu's entries apply nothing.
  EXPECT_EQ(Listed(QV_POPUPMENU_USERIMAGES), std::vector<std::wstring>{});
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_USERIMAGES, 0, recorder), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_FALSE(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_03));
  // A place past the list, or the panel closed, changes nothing.
  EXPECT_EQ(Listed(QV_POPUPMENU_REFMEDIA), (std::vector<std::wstring>{L"Take.wav"}));
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_REFMEDIA, 1, recorder), QV_CMDRESULT_NONAPPLICABLE);
  QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  ASSERT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_REFMEDIA, 0, recorder), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), spClip);
  EXPECT_EQ(recorder.wszCalls, L"");
  (void)spTake;
}

// The developer menu's focus export copies the top scene's camera as one line of the target
// instrument's preview preset (the keyboard's 11th, the stringed instruments' 16th); without a
// scene nothing is copied.
TEST_F(QvPopupMarksTest, TheFocusExportCopiesTheCameraAsTheInstrumentsPreviewPreset) {
  const auto Copied = [](std::wstring* pwszText) {
    pwszText->clear();
    return QvOSDependent::OSClipBoard_Get_pText(pwszText);
  };
  QvOSDependent::OSClipBoard_Set_pText(L"before");
  EXPECT_EQ(Choose(QV_POPUPMENU_DEVMENU, L"Export Instr Focus"), L"");
  std::wstring wszText;
  ASSERT_TRUE(Copied(&wszText));
  EXPECT_EQ(wszText, L"before") << "no scene, nothing copied";
  ASSERT_TRUE(OpenSlide());
  ASSERT_TRUE(QvLibrary::Get_spTarget_Top_Geometry());
  // The scene's instrument is the target instrument.
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  ASSERT_TRUE(spInstrument);
  const struct {
    qvInstrument eInstrument;
    const wchar_t* wszStart;
  } aCases[] = {{QV_INSTRUMENT_KEYBOARD, L"QvInstrFocus( NULL, QV_KEYBOARD_FOCUS_PREVIEW,"},
                {QV_INSTRUMENT_GUITAR, L"QvInstrFocus( NULL, QV_STRINGED_FOCUS_PREVIEW,"},
                {QV_INSTRUMENT_BASS, L"QvInstrFocus( NULL, QV_STRINGED_FOCUS_PREVIEW,"}};
  for (const auto& c : aCases) {
    spInstrument->Set_eInstrument(c.eInstrument);
    ASSERT_EQ(QvLibrary::Get_eTargetInstrument(), c.eInstrument);
    QvOSDependent::OSClipBoard_Set_pText(L"before");
    EXPECT_EQ(Choose(QV_POPUPMENU_DEVMENU, L"Export Instr Focus"), L"") << "no command";
    ASSERT_TRUE(Copied(&wszText));
    EXPECT_EQ(wszText.rfind(c.wszStart, 0), 0u) << QvUtf8::Encode(wszText);
    EXPECT_EQ(wszText.back(), L',') << "one line of the preset table";
  }
}

}  // namespace

TEST_F(QvPopupMarksTest, RenameAndChangeTextOpenTheSheetsOfTheObjectPanelsItem) {
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
  spGroup->Set_wszName(L"Choir");
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spGroup, false, false);
  const boost::shared_ptr<QvControllerObjectPanel> spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
  auto LastSheet = [] {
    const std::vector<qvOSSheetRequest> v = QvOSDependent::Get_spOSDependent()->Get_vSheetLog();
    return v.empty() ? -1 : static_cast<int>(v.back().eSheet);
  };
  // The sections' view has no item for them: the choice applies nothing.
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_SECTIONS);
  Choose(QV_POPUPMENU_OPTIONS, L"Rename");
  EXPECT_EQ(LastSheet(), -1);
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_NOTATION);
  Choose(QV_POPUPMENU_OPTIONS, L"Rename");
  ASSERT_EQ(LastSheet(), QV_OSSHEET_CHANGENAME);
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->Get_vSheetLog().back().vwszTexts,
            std::vector<std::wstring>{L"Choir"});
  Choose(QV_POPUPMENU_OPTIONS, L"Change Text");
  EXPECT_EQ(LastSheet(), QV_OSSHEET_CHANGETEXT);
  spPanel->Set_eObjectPanel(QV_OBJECTPANEL_SECTIONS);
  QvLibrary::UnselectAll(false, false);
}

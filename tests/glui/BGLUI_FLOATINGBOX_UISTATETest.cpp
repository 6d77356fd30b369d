// The interface-state report: its lines read from the document (no slide, then a new project's
// slide with cells and tracks), where the text goes by output mode, and the question it shows.
#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/QvGLTexture.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "support/QvTestPanels.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

std::vector<std::wstring> Lines(const std::wstring& wszText) {
  std::vector<std::wstring> vwsz;
  std::wistringstream in(wszText);
  for (std::wstring wsz; std::getline(in, wsz);) vwsz.push_back(wsz);
  return vwsz;
}

bool HasLine(const std::wstring& wszText, const std::wstring& wszLine) {
  for (const std::wstring& wsz : Lines(wszText))
    if (wsz == wszLine) return true;
  return false;
}

// The value of the first line that begins with the label, or "<none>".
std::wstring ValueOf(const std::wstring& wszText, const std::wstring& wszLabel) {
  for (const std::wstring& wsz : Lines(wszText))
    if (wsz.compare(0, wszLabel.size(), wszLabel) == 0) return wsz.substr(wszLabel.size());
  return L"<none>";
}

class QvUIStateReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvTestPanels::Clear();
    QvLibrary::Get_spLibrary()->Clear();
  }
  void TearDown() override {
    QvLibrary::Get_spLibrary()->Clear();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
};

TEST_F(QvUIStateReportTest, WithoutASlideTheTargetsSayNilAndTheBarCountsNA) {
  const std::wstring wsz = QvFloatingBox::Get_wszUIStatePanel(0, true, 2);
  for (const wchar_t* wszLine :
       {L"Target Editable \t= Nil", L"Target Slide \t\t= Nil", L"Slide Select \t\t= Nil", L"Slide AUTOAUDIO \t= Nil",
        L"Slide GEOMETRY  \t= Nil", L"Slide REFMEDIA  \t= Nil", L"Slide NOTATION  \t= Nil", L"Slide IMAGE_01  \t= Nil",
        L"Slide IMAGE_02  \t= Nil", L"Slide IMAGE_03  \t= Nil", L"Slide IMAGE_04  \t= Nil", L"Slide MIDI    \t\t= Nil",
        L"Target Geometry \t= Nil", L"Num Geometries \t= Nil", L"GeoPole Target\t\t= Nil", L"Target Notation \t= Nil", L"Notation Staves \t= Nil", L"Notation Meter \t= Nil",
        L"Num Bars All \t\t= NA", L"Num Bars Sections \t= NA"})
    EXPECT_TRUE(HasLine(wsz, wszLine)) << "missing: " << wszLine << "\nin:\n" << wsz;
  // The last line has no line end; the blank lines part the groups.
  EXPECT_EQ(wsz.substr(wsz.rfind(L'\n') + 1), L"BarEntry Notation \t= Nil");
  EXPECT_EQ(wsz.substr(0, wsz.find(L"Target Slide")), L"Target Editable \t= Nil\n\n");
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << "mode 2 shows nothing";
}

// The Targets report names what the instrument lights on the guitar and the bass as a chord chart
// writes a fingering, from the low E string: Am lit on the guitar reads x 0 2 2 1 0.
TEST_F(QvUIStateReportTest, TheTargetsNameTheLitStringsAndFretsOfTheGuitarAndBass) {
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  const qvInstrument eWas = spController->Get_eInstrument();
  spController->Set_eNotes(QV_INSTRUMENT_GUITAR, nullptr, true, QV_MIDICOMMAND_NOTE_ON);
  std::wstring wsz = QvFloatingBox::Get_wszUIStatePanel(0, true, 2);
  EXPECT_TRUE(HasLine(wsz, L"Lit Guitar \t\t= x x x x x x")) << wsz;
  EXPECT_TRUE(HasLine(wsz, L"Lit Bass \t\t= x x x x")) << wsz;
  // A fingering of its own, so that the line reads the lit frets whatever the chord's table holds.
  const boost::shared_ptr<QvChord> spChord =
      boost::make_shared<QvChord>(static_cast<qvNote>(57), QV_CHORD_MINOR, QV_CHORDINSTRUMENT_GUITAR, false);
  spChord->ParseGuitarVoicings(" x 0 2 2 1 0 1\n");
  spController->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  spController->Set_eNotes(QV_INSTRUMENT_GUITAR, spChord, true, QV_MIDICOMMAND_NOTE_ON);
  wsz = QvFloatingBox::Get_wszUIStatePanel(0, true, 2);
  EXPECT_TRUE(HasLine(wsz, L"Lit Guitar \t\t= x 0 2 2 1 0")) << wsz;
  spController->Set_eNotes(QV_INSTRUMENT_GUITAR, nullptr, true, QV_MIDICOMMAND_NOTE_ON);
  spController->Set_eInstrument(eWas);
}

// Asking for the work box shows the Timeline when neither work box is shown.
TEST_F(QvUIStateReportTest, AReportLeavesTheTimelineShownWhenNoWorkBoxIs) {
  QvScopedValue<bool> timeline(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow, false);
  QvScopedValue<bool> frame(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow, false);
  const std::wstring wsz = QvFloatingBox::Get_wszUIStatePanel(0, true, 2);
  EXPECT_TRUE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow);
  EXPECT_TRUE(HasLine(wsz, L"Show Slide View\t= true")) << wsz;
  EXPECT_TRUE(HasLine(wsz, L"Show Geom View \t= false")) << wsz;
  // Any subject, not only the Targets.
  {
    QvScopedValue<bool> timelineAgain(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow, false);
    QvFloatingBox::Get_wszUIStatePanel(8, true, 2);
    EXPECT_TRUE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow);
  }
}

// Mode 1 asks a question titled with the subject (buttons Yes and Cancel); every mode returns the
// same text; a subject outside the nine gives nothing.
TEST_F(QvUIStateReportTest, TheAlertIsAQuestionTitledWithTheSubject) {
  const std::wstring wszSilent = QvFloatingBox::Get_wszUIStatePanel(0, true, 7);
  ASSERT_TRUE(QvTestPanels::Messages().empty());
  const std::wstring wszShown = QvFloatingBox::Get_wszUIStatePanel(0, true, 1);
  EXPECT_EQ(wszShown, wszSilent);
  ASSERT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Targets"});
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0], wszShown);

  QvTestPanels::Clear();
  EXPECT_EQ(QvFloatingBox::Get_wszUIStatePanel(9, true, 1), L"");
  EXPECT_EQ(QvFloatingBox::Get_wszUIStatePanel(-1, true, 1), L"");
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  const std::wstring awszTitles[] = {L"Targets",          L"Project",         L"Instrument Look",
                                     L"Media Entries",    L"Slide Cells",     L"Slide Root",
                                     L"Texture Material", L"Shared GL Units", L"Bar Entries"};
  for (int e = 0; e < 9; ++e) EXPECT_EQ(QvFloatingBox::Get_wszUIStatePanelTitle(e), awszTitles[e]);
}

// A new project's slide: the Targets name it; the Slide Root numbers its tracks from 0 by name,
// counts its root lists and names its media; the Slide Cells number the canvas's children
// from 01, skipping (but counting) one that is no cell.
TEST_F(QvUIStateReportTest, ASlidesRootsTracksAndCellsAreListed) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  const std::wstring wszTargets = QvFloatingBox::Get_wszUIStatePanel(0, true, 2);
  EXPECT_EQ(ValueOf(wszTargets, L"Target Slide \t\t= "), spSlide->Get_wszName());
  EXPECT_EQ(ValueOf(wszTargets, L"Slide Select \t\t= "), spSlide->m_bSelected ? L"true" : L"false");
  EXPECT_EQ(ValueOf(wszTargets, L"Num Bars All \t\t= "), std::to_wstring(spSlide->Get_nBars(false)));
  EXPECT_EQ(ValueOf(wszTargets, L"Num Bars Sections \t= "), std::to_wstring(spSlide->Get_nBars(true)));

  const boost::shared_ptr<QvTrack> spSecond = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spSecond);
  const unsigned nTracks = spSlide->Get_nItems(QV_SLIDEROOT_TRACK);
  ASSERT_EQ(nTracks, 2u) << "the new slide's track and ours";
  const std::wstring wszRoot = QvFloatingBox::Get_wszUIStatePanel(5, true, 2);
  const std::vector<std::wstring> vwsz = Lines(wszRoot);
  ASSERT_GE(vwsz.size(), 4u) << wszRoot;
  EXPECT_EQ(vwsz[0], L"Slide \t\t= " + spSlide->Get_wszName());
  EXPECT_EQ(vwsz[1], L"-----------------------------");
  EXPECT_EQ(vwsz[2], L"Root Objects");
  EXPECT_EQ(ValueOf(wszRoot, L"Track \t\t= "), L"2");
  EXPECT_EQ(ValueOf(wszRoot, L"Tracks \t\t= "), L"2");
  EXPECT_TRUE(HasLine(wszRoot, L"Track[0] | " + spSlide->Get_spTrack(0)->Get_wszName())) << wszRoot;
  EXPECT_TRUE(HasLine(wszRoot, L"Track[1] | " + spSecond->Get_wszName())) << wszRoot;
  // A track of no entry has no region to caption and no entry's observers to list.
  EXPECT_TRUE(HasLine(wszRoot, L"Lane[1] \t= Nil")) << wszRoot;
  EXPECT_TRUE(HasLine(wszRoot, L"Observers[1] \t= None")) << wszRoot;
  EXPECT_EQ(ValueOf(wszRoot, L"Notation \t\t= "), QvLibrary::Get_spTargetNotation()->Get_wszName());
  EXPECT_TRUE(HasLine(wszRoot, L"Midi \t\t\t= Nil")) << wszRoot;
  EXPECT_EQ(wszRoot.substr(wszRoot.size() - 31), L"\n-----------------------------\n");

  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  ASSERT_TRUE(spCanvas);
  spCanvas->m_vspSlideCells.clear();
  const boost::shared_ptr<QvSlideCell> spFirst = boost::make_shared<QvSlideCell>();
  spFirst->Set_wszText(L"Hello");
  spFirst->Set_tx0(0.125);
  spFirst->Set_ty0(-0.5);
  spFirst->Set_tx1(1.0);
  spFirst->Set_ty1(2.345);
  spCanvas->m_vspSlideCells.push_back(spFirst);
  spCanvas->m_vspSlideCells.push_back(boost::make_shared<QvSlideCanvas>());  // no cell
  const boost::shared_ptr<QvSlideCell> spThird = boost::make_shared<QvSlideCell>();
  spThird->Set_wszText(L"Bye");
  spCanvas->m_vspSlideCells.push_back(spThird);
  const std::vector<std::wstring> vwszCells = Lines(QvFloatingBox::Get_wszUIStatePanel(4, true, 2));
  ASSERT_EQ(vwszCells.size(), 2u);
  const std::wstring wszText = QvGenericUtils::Get_wszSlideCell(QV_SLIDECELL_TEXT, false);
  char szCorners[128];
  std::snprintf(szCorners, sizeof szCorners, "tx0=%3.2f, ty0=%3.2f, tx1=%3.2f, ty1=%3.2f", 0.125, -0.5, 1.0, 2.345);
  EXPECT_EQ(vwszCells[0], L"01 = " + wszText + L", id=" + std::to_wstring(spFirst->Get_id().m_ziIndex) +
                              L", txt=Hello, " + std::wstring(szCorners, szCorners + std::strlen(szCorners)))
      << "the corners as \"%3.2f\" prints them";
  EXPECT_EQ(vwszCells[1].substr(0, 5 + wszText.size()), L"03 = " + wszText);
  const std::wstring wszRootCells = QvFloatingBox::Get_wszUIStatePanel(5, true, 2);
  EXPECT_TRUE(HasLine(wszRootCells, L"Canvas Image = Nil, cells=3 ")) << wszRootCells;
  EXPECT_TRUE(HasLine(wszRootCells, L"[01] " + wszText + L" = Nil")) << wszRootCells;
  EXPECT_TRUE(HasLine(wszRootCells, L"[03] " + wszText + L" = Nil")) << wszRootCells;
  spCanvas->m_vspSlideCells.clear();
}

// The instrument look names the slide's model and the instrument geometry's by style, the slide's
// half with its pickguard, the geometry's without, the last line unended; the media entries
// number the project's entries from 0.
TEST_F(QvUIStateReportTest, TheInstrumentLookAndTheMediaEntriesOfANewProject) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  ASSERT_TRUE(spSlide && spInstrument);
  const std::wstring wsz = QvFloatingBox::Get_wszUIStatePanel(2, true, 2);
  const std::wstring wszSlidePart = wsz.substr(0, wsz.find(L"\n\n"));
  const std::wstring wszGeoPart = wsz.substr(wsz.find(L"\n\n") + 2);
  EXPECT_EQ(ValueOf(wszSlidePart, L"Target Slide \t\t= "), spSlide->Get_wszName());
  EXPECT_EQ(ValueOf(wszSlidePart, L"Instr Model\t\t= "),
            QvGeoUtils::Get_wszGeoModel(spSlide->Get_eInstrument(), spSlide->Get_ziInstrModel(), false));
  EXPECT_EQ(ValueOf(wszGeoPart, L"Instr Model\t\t= "),
            QvGeoUtils::Get_wszGeoModel(spInstrument->Get_eInstrument(), spInstrument->Get_ziInstrModel(), false));
  EXPECT_EQ(ValueOf(wszGeoPart, L"Geometry Instr\t\t= "), spInstrument->Get_wszName());
  EXPECT_NE(ValueOf(wszSlidePart, L"Pickguard\t\t= "), L"<none>") << wsz;
  EXPECT_EQ(ValueOf(wszGeoPart, L"Pickguard\t\t= "), L"<none>") << wsz;
  EXPECT_EQ(wsz.substr(wsz.rfind(L'\n') + 1), L"SlideUserTex\t\t= None");

  const std::vector<std::wstring> vwszEntries = Lines(QvFloatingBox::Get_wszUIStatePanel(3, true, 2));
  ASSERT_FALSE(vwszEntries.empty());
  const std::wstring wszSlideEntry = L"0: " + QvGenericUtils::Get_wszMedia(QV_MEDIA_SLIDE) + L"=" + spSlide->Get_wszName() +
                                     L", id=" + std::to_wstring(spSlide->Get_id().m_ziIndex) + L", show=Yes, auto=No";
  EXPECT_EQ(vwszEntries[0].substr(0, wszSlideEntry.size()), wszSlideEntry);
  // A slide's entry ends with its picture's state, a file of an older state first of all: that
  // picture is not read back, whatever else holds.
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetProject()->Get_spMediaEntry(0);
  ASSERT_TRUE(spEntry);
  const boost::shared_ptr<QvGLTexture> spHeld = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
  const struct {
    bool bStale, bPending, bHeld;
    const wchar_t* wszState;
  } aCases[] = {{true, true, true, L"stale"}, {true, false, false, L"stale"}, {false, true, true, L"pending"},
                {false, false, true, L"held"}, {false, false, false, L"none"}};
  for (const auto& c : aCases) {
    spEntry->Set_bPreviewPending(c.bPending);
    spEntry->Set_bPreviewFileStale(c.bStale);
    spEntry->m_spPreviewTexture = c.bHeld ? spHeld : nullptr;
    EXPECT_EQ(Lines(QvFloatingBox::Get_wszUIStatePanel(3, true, 2))[0], wszSlideEntry + L", picture=" + c.wszState);
  }
}

// The texture materials: one line for each of the 31 stringed kinds, "tex" telling whether the
// kind names a texture file, "texmedia" whether its material holds the image (not in a lesson
// that was never saved, where the instrument's textures wait for its folder).
TEST_F(QvUIStateReportTest, TheTextureMaterialsListEveryStringedKind) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  ASSERT_TRUE(QvLibrary::Get_spTarget_Top_Geometry());
  const std::vector<std::wstring> vwszLines = Lines(QvFloatingBox::Get_wszUIStatePanel(6, true, 2));
  ASSERT_EQ(vwszLines.size(), 31u);
  EXPECT_EQ(vwszLines[9], L"[9] Body, \ttex=N, \ttexmedia=N");
  EXPECT_EQ(vwszLines[10], L"[10] Maple, \ttex=Y, \ttexmedia=N");
  EXPECT_EQ(vwszLines[30].rfind(L"[30] ", 0), 0u) << vwszLines[30];
}

// Without an instrument geometry, a target slide or a project the subjects that need them print nothing.
TEST_F(QvUIStateReportTest, SubjectsWithoutTheirObjectPrintNothing) {
  for (int e : {2, 3, 4, 5, 6}) EXPECT_EQ(QvFloatingBox::Get_wszUIStatePanel(e, true, 2), L"") << e;
}

// The developer menu's nine state items and the Help menu's show the same subjects.
TEST_F(QvUIStateReportTest, TheMenusStateItemsShowTheirSubjects) {
  QvPopupMenus::Reset();
  QvPopupMenus::CreatePopupMenus();
  const qvMacMenu* pDev = QvPopupMenus::Get_pMenu(QV_POPUPMENU_DEVMENU);
  ASSERT_TRUE(pDev);
  const char* const aszSubjects[] = {"TARGETS",   "PROJECT",      "INSTRLOOK",     "MEDIAENTRIES", "SLIDECELLS",
                                     "SLIDEROOT", "TEXMATERIALS", "SHAREDGLUNITS", "BARENTRIES"};
  QvMainMenuTarget target;
  for (int e = 0; e < 9; ++e) {
    for (const std::string& szMenu : {std::string("DEVMENU"), std::string("HELP")}) {
      const std::string szAction = "OnCommand_" + szMenu + "_UISTATE_" + aszSubjects[e];
      QvTestPanels::Clear();
      int iResult = QV_CMDRESULT_FAILED;
      if (szMenu == "HELP") {
        iResult = QvMainMenu::Run(*QvMainMenu::Find(szAction.c_str()), target);
      } else {
        for (unsigned zi = 0; zi < pDev->vEntries.size(); ++zi)
          if (pDev->vEntries[zi].szAction == szAction)
            iResult = QvPopupMenus::RunEntry(QV_POPUPMENU_DEVMENU, zi, target);
      }
      EXPECT_EQ(iResult, QV_CMDRESULT_OK) << szAction;
      EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{QvFloatingBox::Get_wszUIStatePanelTitle(e)})
          << szAction;
    }
  }
  QvPopupMenus::Reset();
}

}  // namespace

// The action popup: its box for each kind derived by arithmetic from the kind tables, the
// built-in lists, the media lists of a project with a hole, and a press reported by position.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "images/QvUniDrawer.h"

namespace {

// An opener that keeps the choices it is told of.
class QvPopupCaller : public QvDocTestItem {
public:
  QvPopupCaller() : QvDocTestItem(QV_ITEMTYPE_SLIDE) {}
  void OnActionPopupDone(unsigned eKind, unsigned ziPosition) override { m_vChoices.push_back({eKind, ziPosition}); }
  std::vector<std::pair<unsigned, unsigned>> m_vChoices;
};

boost::shared_ptr<QvControllerActionPopup> Popup() { return QvControllerActionPopup::Get_spControllerActionPopup(); }

}  // namespace

class QvActionPopupTest : public QvDocRootTest {};

TEST_F(QvActionPopupTest, EachKindsBoxComesFromItsCellsTitlesAndPlace) {
  const float W = 1280.0f, H = 800.0f;
  struct qvCase {
    qvActionPopup eKind;
    qvDirection eDirection;
    bool bTitles;
    unsigned nEntries;
    float x1, y1, x2, y2, fCentre;
  };
  // Left widens by 30; the focus kinds hang from H - 5.3 at x 264 in two columns.
  const qvCase aCases[] = {
      {QV_ACTIONPOPUP_TABLE, QV_DIRECTION_LEFT, true, 8, 90, 40, 90 + 40 * 4.5f + 30, 40 + 8 * 40, 0.22f},
      {QV_ACTIONPOPUP_2D_INSTR, QV_DIRECTION_LEFT, true, 3, 90, 25, 90 + 180 + 30, 25 + 120, 0.4f},
      {QV_ACTIONPOPUP_NOTE, QV_DIRECTION_LEFT, true, 10, 90, 40, 90 + 190, 40 + 640, 0.11f},
      {QV_ACTIONPOPUP_REST, QV_DIRECTION_LEFT, true, 10, 90, 5, 90 + 190, 5 + 640, 0.11f},
      {QV_ACTIONPOPUP_NOTEGROUP, QV_DIRECTION_LEFT, true, 3, 90, 2, 90 + 130, 2 + 120, 0.3f},
      {QV_ACTIONPOPUP_KEYBOARD_FOCUS, QV_DIRECTION_UP, false, 12, 264, H - 5.3f - 420, 264 + 240, H - 5.3f, 0.15f},
      {QV_ACTIONPOPUP_STRINGED_FOCUS, QV_DIRECTION_UP, false, 17, 264, H - 5.3f - 630, 264 + 240, H - 5.3f, 0.15f},
  };
  for (const qvCase& c : aCases) {
    Popup()->Open(c.eKind, 0, c.eDirection, 0, c.bTitles, nullptr, nullptr);
    EXPECT_EQ(Popup()->Get_nPopupEntries(c.eKind), c.nEntries) << c.eKind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Popup()->Get_fBoxRect(W, H, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, c.x1, 1e-3) << c.eKind;
    EXPECT_NEAR(y1, c.y1, 1e-3) << c.eKind;
    EXPECT_NEAR(x2, c.x2, 1e-3) << c.eKind;
    EXPECT_NEAR(y2, c.y2, 1e-3) << c.eKind;
    EXPECT_FLOAT_EQ(Popup()->Get_fCalloutCenter_t(), c.fCentre) << c.eKind;
  }
  // The stringed presets fill the first column's nine rows, the second holds eight.
  Popup()->Open(QV_ACTIONPOPUP_STRINGED_FOCUS, 0, QV_DIRECTION_UP, 0, false, nullptr, nullptr);
  EXPECT_EQ(Popup()->Get_nColumns(), 2u);
  EXPECT_EQ(Popup()->Get_nEntriesPerColumns(), 9u);
  // An empty list leaves the size as it was and gives a box of no size.
  Popup()->Open(QV_ACTIONPOPUP_SECTION_TRACKS, 0, QV_DIRECTION_UP, 0, true, nullptr, nullptr);
  float w = 7, h = 9;
  Popup()->Get_fPopopEntriesSize(w, h);
  EXPECT_EQ(w, 7.0f);
  EXPECT_EQ(h, 9.0f);
}

TEST_F(QvActionPopupTest, BuiltInListsHoldTheirValuesTitlesAndIcons) {
  struct qvCase {
    qvActionPopup eKind;
    unsigned zi;
    int iValue, eElement;
    unsigned ziFrame;
    const wchar_t* wszTitle;  // null: not checked by text
  };
  const qvCase aCases[] = {
      {QV_ACTIONPOPUP_TABLE, 0, 0, 182, 3, L"Circle Of Fifths Table"},
      {QV_ACTIONPOPUP_TABLE, 7, 7, 182, 10, L"Chord Formula Table"},
      {QV_ACTIONPOPUP_2D_INSTR, 2, 2, 182, 13, L"2D Bass"},
      {QV_ACTIONPOPUP_NOTEGROUP, 2, 2, 118, 124, nullptr},
      {QV_ACTIONPOPUP_2D_INSTR, 0, 0, 182, 11, L"2D Keyboard"},
      {QV_ACTIONPOPUP_STRINGED_FOCUS, 16, 16, 198, 28, nullptr},
  };
  for (const qvCase& c : aCases) {
    const boost::shared_ptr<QvPopupEntry> spEntry = Popup()->Get_spPopupEntry(c.eKind, c.zi);
    ASSERT_TRUE(spEntry) << c.eKind << " " << c.zi;
    EXPECT_EQ(spEntry->m_ziIndex, c.zi);
    EXPECT_EQ(spEntry->m_iValue, c.iValue) << c.eKind << " " << c.zi;
    EXPECT_EQ(spEntry->m_eIconElement, c.eElement) << c.eKind << " " << c.zi;
    EXPECT_EQ(spEntry->m_ziIconFrame, c.ziFrame) << c.eKind << " " << c.zi;
    if (c.wszTitle) {
      EXPECT_EQ(QvPopupEntry::Get_wszTitle(c.eKind, c.zi, nullptr), c.wszTitle);
    }
  }
  // A second fill leaves the lists as built.
  Popup()->Init_PopupEntries();
  EXPECT_EQ(Popup()->Get_nPopupEntries(QV_ACTIONPOPUP_TABLE), 8u);
  EXPECT_EQ(QvPopupEntry::Get_wszTitle(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 0, nullptr), L"TODO...");
}

TEST_F(QvActionPopupTest, AMediaListSkipsAnEmptyReferenceAndAPressReportsThePosition) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  for (int i = 0; i < 4; ++i) vspEntries.push_back(AddEntry(spProject, QV_MEDIA_AUDIO, (L"Take" + std::to_wstring(i)).c_str()));
  // The project's reference list as a reader leaves it when the second reference is missing.
  spProject->m_vspMediaEntryRefs_REFMEDIA.clear();
  for (int i = 0; i < 4; ++i)
    spProject->m_vspMediaEntryRefs_REFMEDIA.push_back(i == 1 ? boost::shared_ptr<QvItem>() : vspEntries[static_cast<size_t>(i)]);
  const boost::shared_ptr<QvPopupCaller> spCaller = boost::make_shared<QvPopupCaller>();
  Popup()->Open(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 2, QV_DIRECTION_LEFT, 0, true, spCaller, nullptr);
  ASSERT_EQ(Popup()->Get_nPopupEntries(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA), 3u);
  const unsigned aziIndexes[3] = {0, 2, 3};
  for (unsigned zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvPopupEntry> spEntry = Popup()->Get_spPopupEntry(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, zi);
    EXPECT_EQ(spEntry->m_ziIndex, aziIndexes[zi]);
    EXPECT_EQ(spEntry->m_eIconElement, 198);
    // Cells one above the other, as the grid lays them (40 high, the first at the top).
    const float y2 = 200.0f - 40.0f * static_cast<float>(zi);
    QvUniDrawer::SaveScreenBBox(100.0f, y2 - 40.0f, 280.0f, y2, &spEntry->m_kBBox, nullptr);
  }
  // Opened again for the same project: the same entries.
  Popup()->Open(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 2, QV_DIRECTION_LEFT, 0, true, spCaller, nullptr);
  ASSERT_EQ(Popup()->Get_nPopupEntries(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA), 3u);
  for (unsigned zi = 0; zi < 3; ++zi) {
    const float y2 = 200.0f - 40.0f * static_cast<float>(zi);
    QvUniDrawer::SaveScreenBBox(100.0f, y2 - 40.0f, 280.0f, y2,
                                &Popup()->Get_spPopupEntry(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, zi)->m_kBBox, nullptr);
  }
  // A move highlights, a point on the line between two cells hits neither.
  EXPECT_TRUE(Popup()->OnHitBBox_PANEL(150.0f, 140.0f, qvMouseAction_Move, nullptr));
  EXPECT_EQ(Popup()->m_ziHighlighted, 2u);
  EXPECT_FALSE(Popup()->OnHitBBox_PANEL(150.0f, 160.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_TRUE(spCaller->m_vChoices.empty());
  // The entry of reference 2 is pressed: 2 is marked, position 1 reported.
  EXPECT_TRUE(Popup()->OnHitBBox_PANEL(150.0f, 140.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(Popup()->m_ziSelected, 2u);
  ASSERT_EQ(spCaller->m_vChoices.size(), 1u);
  EXPECT_EQ(spCaller->m_vChoices[0], std::make_pair(static_cast<unsigned>(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA), 1u));
  // Enter closes the popup and tells no one.
  Popup()->OnKeyEnter();
  EXPECT_EQ(spCaller->m_vChoices.size(), 1u);
}

// ---- The viewpoint popup's focus presets ----

// The 3D frame's viewpoint button names the top scene's focus and opens that instrument's list
// with it marked; a choice poses the camera as the preset table holds it and keeps the focus in
// the scene, marked modified for the save.
TEST_F(QvActionPopupTest, AFocusChosenInTheViewpointPopupPosesTheCameraAndStaysInTheScene) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  ASSERT_FALSE(QvLibrary::Get_spTarget_Top_Geometry());
  EXPECT_EQ(QvControlView::Get_wszViewpointLabel(), L"Undefined");
  EXPECT_EQ(QvControlView::Get_eFocusPopupKind(), static_cast<unsigned>(QV_ACTIONPOPUP_KEYBOARD_FOCUS));
  EXPECT_EQ(QvControlView::Get_ziFocusPopupSelected(), 0u);

  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  QvTestPanels::AnswerFilePanel(QvUtf8::Decode((m_fsFolder / "Song.lesson").string()));
  ASSERT_EQ(spManager->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(spManager->Execute(L"create", L"geometry,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvGeometry> spTop = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spTop && spTop->Get_spCamera());
  ASSERT_NE(QvLibrary::Get_spTargetSlideCanvas()->Get_eSlideTemplateInstrument(), QV_INSTRUMENT_KEYBOARD);
  // The new scene names the starting focus its camera was posed with: the template's ("All
  // Vertical" for a Title + Guitar slide).
  EXPECT_EQ(QvControlView::Get_wszViewpointLabel(), L"All Vertical");
  EXPECT_EQ(QvControlView::Get_eFocusPopupKind(), static_cast<unsigned>(QV_ACTIONPOPUP_STRINGED_FOCUS));

  spTop->Set_bModified(false);
  // "Neck Frets 0 to 5" is the ninth stringed preset.
  ASSERT_EQ(QvPopupEntry::Get_wszTitle(QV_ACTIONPOPUP_STRINGED_FOCUS, 8, {}), L"Neck Frets 0 to 5");
  QvControlView::OnActionPopupDone(QV_ACTIONPOPUP_STRINGED_FOCUS, 8);
  EXPECT_EQ(spTop->m_ziStringedFocus, 8u);
  EXPECT_TRUE(spTop->Get_bModified());
  EXPECT_EQ(QvControlView::Get_wszViewpointLabel(), L"Neck Frets 0 to 5");
  EXPECT_EQ(QvControlView::Get_ziFocusPopupSelected(), 8u);
  const boost::shared_ptr<QvInstrFocus> spPreset = QvCamera::Get_spInstrFocus(QV_INSTRUMENT_GUITAR, 8);
  ASSERT_TRUE(spPreset);
  const QvVector4f vPos = spTop->Get_spCamera()->Get_vPos();
  EXPECT_NEAR(vPos.m_fX, spPreset->m_vPos.m_fX, 1e-6);
  EXPECT_NEAR(vPos.m_fY, spPreset->m_vPos.m_fY, 1e-6);
  EXPECT_NEAR(vPos.m_fZ, spPreset->m_vPos.m_fZ, 1e-6);

  // A stored focus past its list marks no entry of the popup.
  for (const auto& [eKind, ziStored] : {std::pair{QV_ACTIONPOPUP_STRINGED_FOCUS, 17u}, std::pair{QV_ACTIONPOPUP_KEYBOARD_FOCUS, 12u}}) {
    Popup()->Open(eKind, ziStored, QV_DIRECTION_UP, 0, false, nullptr, nullptr);
    for (unsigned zi = 0; zi < Popup()->Get_nPopupEntries(eKind); ++zi) {
      EXPECT_FALSE(Popup()->Get_spPopupEntry(eKind, zi)->Get_bHilightedEntry()) << eKind << " " << zi;
      EXPECT_FALSE(Popup()->Get_spPopupEntry(eKind, zi)->Get_bSelectedEntry()) << eKind << " " << zi;
    }
  }
}

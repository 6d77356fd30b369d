// The parameter panel read back from a headless GL frame: the preferences' six toolbar tabs share
// the row, each (R - L + 1) / 6 wide with its own icon, the rows lie 21 apart under the tabs, and
// "Done" sits at X1 - 120, Y0 + 34 to X1 - 24, Y0 + 54; boxes of two and of seventeen categories;
// and the presses on what the drawing recorded. Without the widget layer a skin element draws as
// a flat grey of its own (QvGeoDrawHost), which tells the elements apart.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>
#include <optional>

#include "basics/QvBasicsState.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "support/QvHeadlessGL.h"

namespace {

// The panel drawn in 0, 0 .. 640, 480: L 12, R 628, T 471, the toolbar tabs' bottom K 391, M 320.
constexpr float kX1 = 640.0f, kY1 = 480.0f;
constexpr float kL = 12.0f, kR = 628.0f, kK = 391.0f, kM = 320.0f;

// The default host's grey of a skin element.
int SkinGrey(int eElement) { return static_cast<int>(std::lround(255.0 * (0.25 + 0.5 * ((eElement * 37) % 11) / 10.0))); }

// A box of plain settings, one group per name given.
class QvTestBox : public QvParameterBox {
public:
  explicit QvTestBox(std::vector<std::wstring> vwszGroups)
      : QvParameterBox(QV_ITEMTYPE_PREFERENCES), m_vwszGroups(std::move(vwszGroups)) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  void Init_Parameters() override {
    for (const std::wstring& wszGroup : m_vwszGroups)
      Add_spParameter(wszGroup, L"Flag", boost::make_shared<QvParameter>(L"Flag", true));
  }
  void OnBtn(unsigned ziButton) override { m_ziPressed = static_cast<int>(ziButton); }
  qvFloatingBox Get_eFloatingBox() override { return QV_FLOATINGBOX_PREFERENCES; }
  int Get_eTabStyle() override { return m_eTabStyle; }
  void OnKeyEnter() override {}
  int m_ziPressed = -1;
  int m_eTabStyle = 1;  // 1 the toolbar's icons, 0 the names

private:
  std::vector<std::wstring> m_vwszGroups;
};

class QvParameterPanelTest : public QvGLTest {
protected:
  // Draws the panel moved so that the panel point (x, y) falls on the frame's middle pixel, one
  // unit a pixel as in the view (the panel clips in window pixels), and reads that pixel.
  int GreyAt(QvParameterBox& box, float x, float y) {
    const float ox = std::floor(x) - 64.0f, oy = std::floor(y) - 64.0f;
    // The projection anew for every drawing (UsePixelProjection multiplies onto the current one).
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    UsePixelProjection(true);
    // As the view draws the panel: its attributes kept around it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    box.Draw_GL(-ox, -oy, kX1 - ox, kY1 - oy, nullptr, nullptr);
    glPopAttrib();
    unsigned char rgba[4];
    ReadPixel(64, 64, rgba);
    // The rectangles as a drawing at the origin records them, for the presses.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    box.Draw_GL(0.0f, 0.0f, kX1, kY1, nullptr, nullptr);
    glPopAttrib();
    return rgba[1];
  }
};

TEST_F(QvParameterPanelTest, ThePreferencesShowSixTabsOfASixthOfTheRowEachWithItsIcon) {
  QvControllerPreferences& preferences = *QvControllerPreferences::Get_spControllerPreferences();
  preferences.Declare_Parameters();
  const float W = (kR - kL + 1.0f) / 6.0f;
  const int aeIcons[] = {QV_SUBTEX_TAB_ICON_GENERAL, QV_SUBTEX_TAB_ICON_VIEW,     QV_SUBTEX_TAB_ICON_AUDIO,
                         QV_SUBTEX_TAB_ICON_MIDI,    QV_SUBTEX_TAB_ICON_ADVANCED, QV_SUBTEX_TAB_ICON_OPENGL};
  for (int j = 0; j < 6; ++j) {
    const float x = kL - 1.0f + W * static_cast<float>(j);
    // The icon's middle, 18 above the row's bottom and 56 wide about the tab's centre.
    EXPECT_NEAR(GreyAt(preferences, x + W / 2.0f, kK + 30.0f), SkinGrey(aeIcons[j]), 2) << j;
    EXPECT_NEAR(QvParameterBox::sTab_BBox[j].m_fXMin, x, 0.01) << j;
    EXPECT_NEAR(QvParameterBox::sTab_BBox[j].m_fXMax, x + W, 0.01) << j;
    // Beside the icon the tab row's own colour.
    EXPECT_NE(GreyAt(preferences, x + 6.0f, kK + 30.0f), SkinGrey(aeIcons[j])) << j;
  }
  // The last tab ends at the row's right edge: "UIStates" took no place.
  EXPECT_NEAR(QvParameterBox::sTab_BBox[5].m_fXMax, kR, 0.01);
}

TEST_F(QvParameterPanelTest, RowsLieUnderTheTabsAndDoneInTheLowerRightCorner) {
  QvControllerPreferences& preferences = *QvControllerPreferences::Get_spControllerPreferences();
  preferences.Declare_Parameters();
  // Row 1, the heading "Slides", 8 + 21 under the tabs; row 2, the "Slide Show" choice.
  EXPECT_NEAR(GreyAt(preferences, kL + 100.0f, kK - 29.0f + 8.0f), SkinGrey(117), 2);
  EXPECT_NEAR(GreyAt(preferences, kM + 70.0f, kK - 50.0f + 8.0f), SkinGrey(123), 2);
  EXPECT_EQ(GreyAt(preferences, kM - 10.0f, kK - 50.0f + 8.0f), 0);
  // "Done": X1 - 120, 34 to X1 - 24, 54.
  EXPECT_NEAR(GreyAt(preferences, kX1 - 72.0f, 44.0f), SkinGrey(15), 2);
  for (const auto& outside : {std::pair{kX1 - 122.0f, 44.0f}, std::pair{kX1 - 22.0f, 44.0f},
                              std::pair{kX1 - 72.0f, 32.0f}, std::pair{kX1 - 72.0f, 56.0f}})
    EXPECT_NE(GreyAt(preferences, outside.first, outside.second), SkinGrey(15)) << outside.first << "," << outside.second;
  // While the height animates, neither rows nor "Done".
  const QvScopedValue animating(preferences.m_bAnimating, true);
  EXPECT_EQ(GreyAt(preferences, kX1 - 72.0f, 44.0f), 0);
  EXPECT_EQ(GreyAt(preferences, kM + 70.0f, kK - 50.0f + 8.0f), 0);
}

TEST_F(QvParameterPanelTest, TabsShareTheRowAmongTheTabsDrawnAtMostSixteen) {
  QvTestBox two({L"One", L"Two"});
  two.Declare_Parameters();
  GreyAt(two, kX1 / 2.0f, kK + 30.0f);
  EXPECT_NEAR(QvParameterBox::sTab_BBox[1].m_fXMax, kR, 0.01);
  EXPECT_NEAR(QvParameterBox::sTab_BBox[1].m_fXMin, kL - 1.0f + (kR - kL + 1.0f) / 2.0f, 0.01);

  std::vector<std::wstring> vwszGroups;
  for (int i = 0; i < 17; ++i) vwszGroups.push_back(L"G" + std::to_wstring(i));
  QvTestBox seventeen(vwszGroups);
  seventeen.Declare_Parameters();
  GreyAt(seventeen, kX1 / 2.0f, kK + 30.0f);
  EXPECT_NEAR(QvParameterBox::sTab_BBox[15].m_fXMax, kR, 0.01);
  EXPECT_NEAR(QvParameterBox::sTab_BBox[0].m_fXMax - QvParameterBox::sTab_BBox[0].m_fXMin, (kR - kL + 1.0f) / 16.0f, 0.01);
}

// The draw host that records the texts drawn, with their colour and rectangle; skins as the default.
class QvTextRecorder : public QvGeoDrawHost {
public:
  struct Text {
    std::wstring wsz;
    float x0, y0, x1, y1, fGrey;
  };
  void Draw_TextRect(const std::wstring& wszText, int, float x0, float y0, float x1, float y1, float r, float, float,
                     float, float) override {
    m_vTexts.push_back({wszText, x0, y0, x1, y1, r});
  }
  std::vector<Text> m_vTexts;
};

// WCAG 2.1's contrast of two greys (0 to 1).
double GreyContrast(double a, double b) {
  auto L = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double la = L(a), lb = L(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each tab's name reads at 4.5 : 1 on the face under it, read back beside the name: the chosen
// tab's light face and the others' dark one.
TEST_F(QvParameterPanelTest, EveryTabsNameReadsOnItsFace) {
  QvTestBox two({L"One", L"Two"});
  two.m_eTabStyle = 0;
  two.Declare_Parameters();
  const auto spRecorder = boost::make_shared<QvTextRecorder>();
  for (int ziChosen = 0; ziChosen < 2; ++ziChosen) {
    two.m_ziActiveTab = ziChosen;
    spRecorder->m_vTexts.clear();
    {
      const QvScopedHost<QvGeoDrawHost> host(spRecorder);
      GreyAt(two, kX1 / 2.0f, kK + 30.0f);
    }
    for (int j = 0; j < 2; ++j) {
      const std::wstring wszName = j == 0 ? L"One" : L"Two";
      const QvTextRecorder::Text* pName = nullptr;
      for (const QvTextRecorder::Text& t : spRecorder->m_vTexts)
        if (t.wsz == wszName) pName = &t;
      ASSERT_TRUE(pName) << "tab " << j;
      // The face beside the name, at its middle height.
      const int nFace = GreyAt(two, pName->x0 - 3.0f, (pName->y0 + pName->y1) / 2.0f);
      EXPECT_GE(GreyContrast(pName->fGrey, nFace / 255.0), 4.5)
          << "tab " << j << (j == ziChosen ? ", chosen" : "") << ": grey " << pName->fGrey << " on " << nFace;
    }
  }
}

// The view host that records where the panel pops its choices' menu.
class QvMenuRecorder : public QvOSViewHost {
public:
  void PopUpArbitraryMenu(int eMenu, bool, float x, float y, float, float) override {
    m_eMenu = eMenu;
    m_fX = x;
    m_fY = y;
  }
  int m_eMenu = -1;
  float m_fX = 0.0f, m_fY = 0.0f;
};

TEST_F(QvParameterPanelTest, PressesSwitchTabsToggleFlagsOpenFieldsAndPopChoices) {
  QvControllerPreferences& preferences = *QvControllerPreferences::Get_spControllerPreferences();
  preferences.Declare_Parameters();
  GreyAt(preferences, kX1 / 2.0f, kY1 / 2.0f);
  const float W = (kR - kL + 1.0f) / 6.0f;
  // Only single presses.
  EXPECT_FALSE(preferences.OnHitBBox(kL + W * 2.5f, kK + 30.0f, qvMouseAction_DoubleClick, nullptr));
  EXPECT_FALSE(preferences.OnHitBBox(kL + W * 2.5f, kK + 30.0f, qvMouseAction_LeftUp, nullptr));
  EXPECT_FALSE(preferences.OnHitBBox(kX1 + 50.0f, 10.0f, qvMouseAction_LeftDown, nullptr));

  // Row 6 of "General", "Shaded KB Keys": its check box toggles.
  const float yCheck = kK - 8.0f - 21.0f * 6.0f + 8.0f;
  const bool bShaded = preferences.Get_bParameter(L"General.ShadedKeys");
  EXPECT_TRUE(preferences.OnHitBBox(kM + 10.0f, yCheck, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(preferences.Get_bParameter(L"General.ShadedKeys"), !bShaded);

  // Row 2, "Slide Show" (two entries): the menu at the control's bottom, 16 left of it; row 10,
  // "Keyboard Model" (seven entries): at its top.
  const boost::shared_ptr<QvMenuRecorder> spMenus = boost::make_shared<QvMenuRecorder>();
  const QvScopedHost<QvOSViewHost> menus(spMenus);
  const float B2 = kK - 8.0f - 42.0f, B10 = kK - 8.0f - 210.0f;
  EXPECT_TRUE(preferences.OnHitBBox(kM + 60.0f, B2 + 8.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(spMenus->m_eMenu, QV_POPUPMENU_PARAMETERCOMBO);
  EXPECT_NEAR(spMenus->m_fX, kM + 4.0f - 16.0f, 0.01);
  EXPECT_NEAR(spMenus->m_fY, B2, 0.01);
  EXPECT_EQ(QvLibrary::Get_spTargetParameter(), preferences.Get_spParameter(L"General.SlideShow"));
  EXPECT_TRUE(preferences.OnHitBBox(kM + 60.0f, B10 + 8.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_NEAR(spMenus->m_fY, B10 + 17.0f, 0.01);

  // The tab "Advanced": active, animating; its "Author" field then opens the text window.
  EXPECT_TRUE(preferences.OnHitBBox(kL + W * 4.5f, kK + 30.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(preferences.m_ziActiveTab, 4);
  EXPECT_TRUE(preferences.m_bAnimating);
  preferences.m_bAnimating = false;
  GreyAt(preferences, kX1 / 2.0f, kY1 / 2.0f);
  const float B2a = kK - 8.0f - 42.0f;
  EXPECT_TRUE(preferences.OnHitBBox(kM + 60.0f, B2a + 8.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvStlCommandTextField::Get_spParameter_TextField(), preferences.Get_spParameter(L"Advanced.AuthorName"));
  std::wstring wszField;
  ASSERT_TRUE(QvOSDependent::Get_spOSDependent()->OSTextField_Get_wszText(wszField));
  EXPECT_EQ(wszField, preferences.Get_wszParameter(L"Advanced.AuthorName"));
}

// A box lower than its tab's rows (the view of a window 420 high, 401 pixels) shows the rows that
// fit, twelve of the Advanced tab's fifteen: 8 + 21 per row under the tabs down to 49 over the box's
// bottom, which keeps "Done" where it is. The wheel's and the track's presses bring the others in,
// each drawn in the place of a shown row and pressed there; a row scrolled out has no box.
TEST_F(QvParameterPanelTest, RowsALowBoxHasNoRoomForScrollIntoItAndDoneStays) {
  QvControllerPreferences& preferences = *QvControllerPreferences::Get_spControllerPreferences();
  preferences.Declare_Parameters();
  const QvScopedValue advanced(preferences.m_ziActiveTab, 4);
  const QvScopedValue unscrolled(preferences.m_ziRowScroll, 0);
  constexpr float kLowY1 = 401.0f, kLowK = kLowY1 - 89.0f;
  const auto Draw = [&preferences] {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    preferences.Draw_GL(0.0f, 0.0f, kX1, kLowY1, nullptr, nullptr);
    glPopAttrib();
  };
  Draw();
  EXPECT_EQ(preferences.Get_nRowsShown(), 12);
  EXPECT_EQ(preferences.Get_nRowsHidden(), 3);
  const boost::shared_ptr<QvParameter> spLast = preferences.Get_spParameter(L"Advanced.LoadItemUponSongSelect");
  ASSERT_TRUE(spLast);
  EXPECT_LT(spLast->m_bboxControl.m_fXMax - spLast->m_bboxControl.m_fXMin, 1.0) << "the last row is not shown yet";
  EXPECT_NEAR(preferences.m_bboxDone.m_fYMin, 34.0, 0.01);
  EXPECT_NEAR(preferences.m_bboxDone.m_fYMax, 54.0, 0.01);
  // The track: its top under the tabs, its bottom under the twelfth row; the thumb 12/15 of it.
  const QvBBox track = preferences.m_bboxScroll, thumb = preferences.m_bboxScrollThumb;
  EXPECT_NEAR(track.m_fYMax, kLowK - 12.0f, 0.01);
  EXPECT_NEAR(track.m_fYMin, kLowK - 8.0f - 21.0f * 12.0f, 0.01);
  EXPECT_NEAR(thumb.m_fYMax, track.m_fYMax, 0.01);
  EXPECT_NEAR(thumb.m_fYMax - thumb.m_fYMin, (track.m_fYMax - track.m_fYMin) * 12.0 / 15.0, 0.01);
  EXPECT_GE(track.m_fXMin, preferences.m_bboxDone.m_fXMax) << "beside Done, not over it";

  // A press below the thumb moves a page (all but one row), as far as the rows go: the last row
  // then stands in the twelfth place, where its check box toggles.
  EXPECT_TRUE(preferences.OnHitBBox(static_cast<float>(track.m_fXMin + 2.0), static_cast<float>(track.m_fYMin + 2.0),
                                    qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(preferences.m_ziRowScroll, 3);
  Draw();
  const float B12 = kLowK - 8.0f - 21.0f * 12.0f;
  EXPECT_NEAR(spLast->m_bboxControl.m_fYMin, B12, 0.01);
  EXPECT_NEAR(preferences.m_bboxScrollThumb.m_fYMin, track.m_fYMin, 0.01) << "the thumb at the track's bottom";
  const bool bLoad = spLast->m_bValue;
  const QvScopedValue keptLoad(spLast->m_bValue, bLoad);
  EXPECT_TRUE(preferences.OnHitBBox(kM + 10.0f, B12 + 8.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(spLast->m_bValue, !bLoad);
  // The first rows are out now: "Author's Name" (row 2) has no box.
  EXPECT_LT(preferences.Get_spParameter(L"Advanced.AuthorName")->m_bboxControl.m_fXMax -
                preferences.Get_spParameter(L"Advanced.AuthorName")->m_bboxControl.m_fXMin,
            1.0);
  // Scrolling is bounded both ways and says whether it moved.
  EXPECT_FALSE(preferences.ScrollRows(5));
  EXPECT_TRUE(preferences.ScrollRows(-1));
  EXPECT_EQ(preferences.m_ziRowScroll, 2);
  EXPECT_TRUE(preferences.ScrollRows(-10));
  EXPECT_EQ(preferences.m_ziRowScroll, 0);
  EXPECT_FALSE(preferences.ScrollRows(-1));
  // A box as high as the tab's rows scrolls nothing and draws no track.
  Draw();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  preferences.Draw_GL(0.0f, 0.0f, kX1, kY1, nullptr, nullptr);
  glPopAttrib();
  EXPECT_EQ(preferences.Get_nRowsHidden(), 0);
  EXPECT_EQ(preferences.Get_nRowsShown(), 15);
  EXPECT_LT(preferences.m_bboxScroll.m_fXMax - preferences.m_bboxScroll.m_fXMin, 1.0);
  EXPECT_FALSE(preferences.ScrollRows(1));
}

}  // namespace

// The table of kinds: what a fresh table shows, which kinds can be active, the side box, the popup
// question the layers below ask; and the titles, the Inspector's by the selected item.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <set>
#include <string>
#include <vector>

#include "basics/QvScopedValue.h"
#include "basics/QvBasicsState.h"
#include "basics/QvProcessState.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_LIGHT.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_UTILS_TABLES.h"
#include "support/QvTestLog.h"

namespace {

// Gives the live row of the shared table, so a test's writes stay until the next Reset. The
// pointer is dereferenced unchecked, and Get_pFloatingBoxInfo answers null for -1, so e must be a
// kind from 0 to QV_FLOATINGBOX_COUNT - 1.
QvFloatingBoxInfo& Row(int e) { return *QvFloatingBoxInfo::Get_pFloatingBoxInfo(e); }

// The table is process-wide state, so it is reset on both sides of each test: before, so that a
// test starts from the fresh rows whatever ran earlier, and after, so that changed rows do not
// reach other suites.
class QvFloatingBoxTableTest : public ::testing::Test {
protected:
  void SetUp() override { QvFloatingBoxInfo::Reset(); }
  void TearDown() override {
    // The title tests put items into this shared list, which belongs to the library and not to the
    // table, so it is emptied here by itself.
    QvLibrary::Get_pvpSelectedItems()->clear();
    QvFloatingBoxInfo::Reset();
  }
};

// Walks all kinds by number and checks each row against rules that lean on the order of the enum,
// so a kind added or moved has to keep that order or these rules change with it.
TEST_F(QvFloatingBoxTableTest, AFreshTableShowsTheMainBoxesAndTheSplash) {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    // By the side box test below, Slides is 4 and the Inspector 6, so the rows expected to be
    // shown are 0 to 4, 6 and the Splash; 5, for one, starts hidden.
    const bool bShown = e <= QV_FLOATINGBOX_SLIDES || e == QV_FLOATINGBOX_INSPECTOR || e == QV_FLOATINGBOX_SPLASH;
    EXPECT_EQ(Row(e).m_bShow, bShown) << e;
    EXPECT_EQ(Row(e).m_eFloatingBox, e);
    EXPECT_TRUE(Row(e).m_bAlloc) << e;
    EXPECT_FALSE(Row(e).m_bMinimizeButton || Row(e).m_bScaleButton) << e;
    // The Instrument box alone closes by a button of its own.
    EXPECT_EQ(Row(e).m_bCloseButton, e == QV_FLOATINGBOX_INSTRUMENT) << e;
    // Also a rule of order: the kinds numbered below the Timeline can't become the active box.
    EXPECT_EQ(QvFloatingBox::Get_bCanBeActivated(e), e >= QV_FLOATINGBOX_TIMELINE) << e;
    EXPECT_TRUE(QvFloatingBox::Get_bDrawControl(e, 0)) << e;
    // Only the Splash is a popup shown at start.
    EXPECT_EQ(QvFloatingBoxStatics::Get_bPopupFloatingBox(e), e == QV_FLOATINGBOX_SPLASH) << e;
  }
  // QV_FLOATINGBOX_COUNT is the first number past the table: the question is answered with false
  // there, and a row asked for at -1 is a null pointer.
  EXPECT_FALSE(QvFloatingBox::Get_bDrawControl(QV_FLOATINGBOX_COUNT, 0));
  EXPECT_FALSE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(-1));
}

// Pins a sample of rows, one line for each kind, so that a change to a row's look or place has to
// be made here as well.
TEST_F(QvFloatingBoxTableTest, RowsCarryTheirLookControlsAndGuides) {
  struct Case {
    qvFloatingBox e;
    int eSkin;
    qvSpecialUI eTag;
    // The flags stand in the order of the vector compared below: horizontal slider, vertical
    // slider, interact, popup, draw mode, zoom, then the insets left, right and top. The Slides
    // line thus reads as vertical slider, draw mode buttons, left inset and top inset.
    bool bH, bV, bI, bP, bD, bZ, bL, bR, bT;
    qvGuideX x1, x2;
    qvGuideY y1, y2, yView;
  } const aCases[] = {
      {QV_FLOATINGBOX_SWITCH_BAR, 24, QV_SPECIALUI_SWITCH_BAR, false, false, false, false, false, false, false, true,
       true, QV_GUIDEX_0, QV_GUIDEX_1, QV_GUIDEY_0, QV_GUIDEY_12, QV_GUIDEY_12},
      {QV_FLOATINGBOX_TIMELINE, 24, QV_SPECIALUI_WORK_VIEW, true, true, false, true, false, true, false, false, true,
       QV_GUIDEX_1, QV_GUIDEX_6, QV_GUIDEY_1, QV_GUIDEY_12, QV_GUIDEY_12},
      {QV_FLOATINGBOX_3D_FRAME, 24, QV_SPECIALUI_WORK_VIEW, true, true, true, false, false, false, false, false, true,
       QV_GUIDEX_1, QV_GUIDEX_6, QV_GUIDEY_1, QV_GUIDEY_12, QV_GUIDEY_12},
      {QV_FLOATINGBOX_SLIDES, 24, QV_SPECIALUI_SLIDES, false, true, false, false, true, false, true, false, true,
       QV_GUIDEX_5, QV_GUIDEX_6, QV_GUIDEY_0, QV_GUIDEY_12, QV_GUIDEY_12},
      {QV_FLOATINGBOX_INSTRUMENT, 24, QV_SPECIALUI_INSTRUMENT, false, false, false, false, false, false, false, false,
       false, QV_GUIDEX_2, QV_GUIDEX_5, QV_GUIDEY_1, QV_GUIDEY_4, QV_GUIDEY_3},
      {QV_FLOATINGBOX_SLIDE_PANEL, 73, QV_SPECIALUI_SLIDE_PANEL, false, true, false, false, false, false, false, false,
       false, QV_GUIDEX_5, QV_GUIDEX_6, QV_GUIDEY_4, QV_GUIDEY_12, QV_GUIDEY_11},
      {QV_FLOATINGBOX_SPLASH, 38, QV_SPECIALUI_SPLASH, false, false, false, false, false, false, false, false, false,
       QV_GUIDEX_5, QV_GUIDEX_6, QV_GUIDEY_4, QV_GUIDEY_12, QV_GUIDEY_11},
  };
  for (const Case& c : aCases) {
    const QvFloatingBoxInfo& r = Row(c.e);
    EXPECT_EQ(r.m_eGLSubTexture, c.eSkin) << c.e;
    EXPECT_EQ(r.m_eSpecialUI, c.eTag) << c.e;
    // Comparing all flags as one vector prints the whole set when one differs. The tenth, the
    // bottom inset, has no column in the cases because it is expected to be false for each of
    // them.
    EXPECT_EQ(std::vector<bool>({r.m_bHSlider, r.m_bVSlider, r.m_bInteractButtons, r.m_bPopupButton,
                                 r.m_bDrawModeButtons, r.m_bZoomControls, r.m_bInsetLeft, r.m_bInsetRight,
                                 r.m_bInsetTop, r.m_bInsetBottom}),
              std::vector<bool>({c.bH, c.bV, c.bI, c.bP, c.bD, c.bZ, c.bL, c.bR, c.bT, false}))
        << c.e;
    // The X and Y guides are of two enum types, so they are turned into int to fit in one vector.
    EXPECT_EQ(std::vector<int>({r.m_eGuideX1, r.m_eGuideX2, r.m_eGuideY1, r.m_eGuideY2, r.m_eGuideYView}),
              std::vector<int>({c.x1, c.x2, c.y1, c.y2, c.yView}))
        << c.e;
    EXPECT_EQ(r.m_fViewParam[3], 0.5f);
  }
  EXPECT_TRUE(Row(QV_FLOATINGBOX_INSTRUMENT).m_bCaption);
  EXPECT_FALSE(Row(QV_FLOATINGBOX_INSPECTOR).m_bCaption);
}

// Every row is its own kind's and names it: one title per kind, the names the stored views and the
// boxes' titles use; a row asked for outside the kinds is a plain one of no kind.
TEST_F(QvFloatingBoxTableTest, EveryRowIsItsKindsAndNamesIt) {
  // insert() reports false in its second member for a title already there, which is how two kinds
  // sharing a title are found. The stored view layout names boxes by title, so a shared one would
  // be ambiguous.
  std::set<std::wstring> setTitles;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    // Make builds a row from the kind alone, apart from the table, while Row(e) reads the table;
    // both have to agree on the kind and the title.
    EXPECT_EQ(QvFloatingBoxInfo::Make(e).m_eFloatingBox, e);
    const std::wstring wszTitle = QvFloatingBoxInfo::Get_wszTitle(e);
    EXPECT_FALSE(wszTitle.empty()) << e;
    EXPECT_EQ(Row(e).m_wszTitle, wszTitle) << e;
    EXPECT_TRUE(setTitles.insert(wszTitle).second) << e;
  }
  const struct {
    int e;
    const wchar_t* wszTitle;
  } aNames[] = {{QV_FLOATINGBOX_SWITCH_BAR, L"Switch Bar"},
                {QV_FLOATINGBOX_3D_FRAME, L"3D Frame"},
                {QV_FLOATINGBOX_OBJECT_PANEL, L"Object Panel"},
                {QV_FLOATINGBOX_SPLASH, L"Splash"}};
  for (const auto& c : aNames) EXPECT_EQ(QvFloatingBoxInfo::Get_wszTitle(c.e), c.wszTitle);
  EXPECT_EQ(QvFloatingBoxInfo::Get_wszTitle(QV_FLOATINGBOX_COUNT), L"");
  EXPECT_EQ(QvFloatingBoxInfo::Get_wszTitle(-1), L"");
  // The row keeps the number it was asked for but has no title, and its panel rank is 0, the rank
  // of a row that is not drawn as a panel over the view.
  const QvFloatingBoxInfo none = QvFloatingBoxInfo::Make(QV_FLOATINGBOX_COUNT);
  EXPECT_EQ(none.m_eFloatingBox, QV_FLOATINGBOX_COUNT);
  EXPECT_TRUE(none.m_wszTitle.empty());
  EXPECT_EQ(none.m_iPanelRank, 0);
}

// The generic vocabulary names a kind by its row's title once the boxes answer the library; before,
// it names none. A row's title changed is the name the vocabulary gives.
TEST_F(QvFloatingBoxTableTest, TheVocabularysBoxNamesAreTheRowsTitles) {
  QvLibraryItemHost::Install();
  // The host in place is kept and then taken out, so that the first check runs with no boxes to
  // answer. It is put back by hand at the end of the test: the checks between are EXPECTs, which
  // go on after a failure, where an ASSERT would return early and leave the host changed.
  const boost::shared_ptr<QvLibraryHost> spBefore = QvLibraryHost::Get_spLibraryHost();
  QvLibraryHost::Set_spLibraryHost(nullptr);
  EXPECT_EQ(QvGenericUtils::Get_wszFloatingBox(QV_FLOATINGBOX_3D_FRAME), L"") << "no boxes, no names";
  // From here the vocabulary has the boxes to ask; the same question for the 3D Frame that gave an
  // empty name above now gives its title.
  QvFloatingBox::InstallLibraryHost();
  const struct {
    int e;
    const wchar_t* wszName;
  } aNames[] = {{QV_FLOATINGBOX_SWITCH_BAR, L"Switch Bar"}, {QV_FLOATINGBOX_TRANSPORT, L"Transport"},
                {QV_FLOATINGBOX_3D_FRAME, L"3D Frame"},     {QV_FLOATINGBOX_EXPORT_MOVIE, L"Export Movie"},
                {QV_FLOATINGBOX_SPLASH, L"Splash"},         {QV_FLOATINGBOX_COUNT, L""},
                {-1, L""}};
  // The cast lets QV_FLOATINGBOX_COUNT and -1 through as kinds, and both have to come back as an
  // empty name.
  for (const auto& c : aNames)
    EXPECT_EQ(QvGenericUtils::Get_wszFloatingBox(static_cast<qvFloatingBox>(c.e)), c.wszName) << c.e;
  // The title is changed in the live row, so the next check holds only if the name is read from
  // the row at each call. The scoped value gives the old title back when the test ends.
  const QvScopedValue<std::wstring> renamed(Row(QV_FLOATINGBOX_SLIDES).m_wszTitle, L"Lesson Slides");
  EXPECT_EQ(QvGenericUtils::Get_wszFloatingBox(QV_FLOATINGBOX_SLIDES), L"Lesson Slides");
  QvLibraryHost::Set_spLibraryHost(spBefore);
}

// The splash's start-up goes back with its row at the process reset, and only there: the GL's
// release at the end of a session resets the table too, and must leave a start-up in place.
TEST_F(QvFloatingBoxTableTest, TheSplashRowResetsItsStartUpAtTheProcessResetAlone) {
  // Sets the start-up statics to values that differ from their reset ones, so that a reset can be
  // told from no reset.
  QvControllerSplash::m_wszStartupProjectFile = L"/lessons/first.xli";
  QvControllerSplash::m_bAllreadyStarted = QvControllerSplash::m_bLessonAtLaunch = true;
  QvControllerSplash::m_fInitProgress = 0.5f;
  // The table's own reset comes first and has to leave the statics alone; swapped with the process
  // reset, this half of the test would have nothing left to observe.
  QvFloatingBoxInfo::Reset();
  EXPECT_EQ(QvControllerSplash::m_wszStartupProjectFile, L"/lessons/first.xli");
  EXPECT_TRUE(QvControllerSplash::m_bAllreadyStarted);
  QvProcessState::Reset_All();
  EXPECT_EQ(QvControllerSplash::m_wszStartupProjectFile, L"");
  EXPECT_FALSE(QvControllerSplash::m_bAllreadyStarted);
  EXPECT_FALSE(QvControllerSplash::m_bLessonAtLaunch);
  EXPECT_EQ(QvControllerSplash::m_fInitProgress, 0.0f);
}

// Whatever a session did to the rows, the reset gives each its start back and lets its box go.
TEST_F(QvFloatingBoxTableTest, TheResetGivesEveryRowItsStart) {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    QvFloatingBoxInfo& r = Row(e);
    // Flipping the flag, rather than setting it, makes every row differ from its start whether it
    // starts shown or hidden.
    r.m_bShow = !r.m_bShow;
    r.m_eGuideX1 = r.m_eGuideX2 = QV_GUIDEX_3;
    r.m_eGuideY1 = r.m_eGuideY2 = r.m_eGuideYView = QV_GUIDEY_3;
  }
  QvFloatingBoxInfo::Reset();
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    // The expected values come from Make and not from a list here, so the test keeps holding when
    // a row's start is changed on purpose.
    const QvFloatingBoxInfo start = QvFloatingBoxInfo::Make(e);
    const QvFloatingBoxInfo& r = Row(e);
    EXPECT_EQ(r.m_bShow, start.m_bShow) << e;
    EXPECT_EQ(std::vector<int>({r.m_eGuideX1, r.m_eGuideX2, r.m_eGuideY1, r.m_eGuideY2, r.m_eGuideYView}),
              std::vector<int>({start.m_eGuideX1, start.m_eGuideX2, start.m_eGuideY1, start.m_eGuideY2,
                                start.m_eGuideYView}))
        << e;
    // The reset also drops the row's pointer to its box, so a box has to be allocated again before
    // the row can be used to reach one.
    EXPECT_FALSE(r.m_spFloatingBox) << e;
  }
  // The docked boxes between their guides; the work views and the side boxes across the top.
  EXPECT_EQ(Row(QV_FLOATINGBOX_TRANSPORT).m_eGuideX2, 5);
  EXPECT_EQ(Row(QV_FLOATINGBOX_TIMELINE).m_eGuideY2, 12);
}

// The numbers are the kinds: 6 is the Inspector and 4 the Slides. With both shown the Inspector
// wins, and with neither shown the answer is still the Slides, so a caller gets a kind in all four
// cases.
TEST_F(QvFloatingBoxTableTest, TheSideBoxIsTheInspectorWheneverItIsShown) {
  struct {
    bool bSlides, bInspector;
    int eSide;
  } const aCases[] = {{true, true, 6}, {false, true, 6}, {true, false, 4}, {false, false, 4}};
  for (const auto& c : aCases) {
    Row(QV_FLOATINGBOX_SLIDES).m_bShow = c.bSlides;
    Row(QV_FLOATINGBOX_INSPECTOR).m_bShow = c.bInspector;
    EXPECT_EQ(QvFloatingBox::Get_eFloatingBoxSide(), c.eSide) << c.bSlides << c.bInspector;
  }
}

// The views across starts: the work view and the side view, by the boxes' titles, through the
// store; any other text is refused, once in the log, and leaves the views as they were.
TEST_F(QvFloatingBoxTableTest, TheViewsGoToTheStoreAndComeBackByTheirTitles) {
  // The side half of the layout follows this mode and not the rows' show flags: 0 goes with the
  // Inspector and 1 with the Slides. Starting at 1 is what makes the first layout read end in
  // Slides.
  const QvScopedValue scopedMode(QvLibrary::m_eInspectorDrawMode, 1);
  // A store in memory stands in for the user's defaults while the test runs; the pointer is kept
  // to look into what was saved.
  const boost::shared_ptr<QvUserDefaultsMemory> spStore = boost::make_shared<QvUserDefaultsMemory>();
  const QvScopedHost<QvUserDefaults> scopedStore(spStore);
  EXPECT_EQ(QvFloatingBox::Get_wszViewLayout(), L"Timeline,Slides");
  const struct {
    const wchar_t* wszLayout;
    bool bTimeline, bFrame;
    int eSide;
  } aRows[] = {{L"3D Frame,Inspector", false, true, 0},
               {L"Timeline,Inspector", true, false, 0},
               {L"3D Frame,Slides", false, true, 1},
               {L"Timeline,Slides", true, false, 1}};
  for (const auto& row : aRows) {
    ASSERT_TRUE(QvFloatingBox::Set_wszViewLayout(row.wszLayout)) << row.wszLayout;
    EXPECT_EQ(Row(QV_FLOATINGBOX_TIMELINE).m_bShow, row.bTimeline) << row.wszLayout;
    EXPECT_EQ(Row(QV_FLOATINGBOX_3D_FRAME).m_bShow, row.bFrame) << row.wszLayout;
    EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, row.eSide) << row.wszLayout;
    QvFloatingBox::Save_ViewLayout();
    // at() throws when the key is absent, so a save that wrote nothing fails the test instead of
    // comparing an empty text.
    EXPECT_EQ(spStore->Get_mapValues().at(L"Window.View"), row.wszLayout);
  }
  // The next start takes back the views the store holds.
  spStore->Set_wszValue(L"Window.View", L"3D Frame,Inspector");
  // The last row of the loop left the Timeline and the Slides, so a restore that did nothing would
  // be caught by the next check.
  QvFloatingBox::Restore_ViewLayout();
  EXPECT_EQ(QvFloatingBox::Get_wszViewLayout(), L"3D Frame,Inspector");

  // Each text breaks one rule of the form "work view,side view": a half is absent or empty, the
  // case differs, the order is swapped, a third title follows, a space stands after the comma, or
  // the first title is that of a box which is no work view.
  for (const wchar_t* wszDamaged : {L"", L"Timeline", L"Timeline,", L",Slides", L"timeline,slides", L"Slides,Timeline",
                                    L"Timeline,Slides,Inspector", L"Timeline, Slides", L"Instrument,Slides"}) {
    // Puts a known layout in place before each bad text, so that "unchanged" has a definite
    // meaning; it is an ASSERT because the checks after it depend on it.
    ASSERT_TRUE(QvFloatingBox::Set_wszViewLayout(L"Timeline,Slides"));
    EXPECT_FALSE(QvFloatingBox::Set_wszViewLayout(wszDamaged)) << wszDamaged;
    spStore->Set_wszValue(L"Window.View", wszDamaged);
    // Made after the direct refusal above and anew for each text, so that its lines are those of
    // the one restore that follows.
    const QvTestLog log;
    QvFloatingBox::Restore_ViewLayout();
    EXPECT_EQ(QvFloatingBox::Get_wszViewLayout(), L"Timeline,Slides") << wszDamaged;
    // An ASSERT, since the next check reads the first line and must not run on an empty log.
    ASSERT_EQ(log.Lines().size(), 1u) << wszDamaged;
    EXPECT_NE(log.Lines()[0].find(std::wstring(L"\"") + wszDamaged + L"\" in the process"), std::wstring::npos)
        << log.Lines()[0];
  }
}

// The fixture only resets the table and makes no boxes, so popping has to work on the row alone.
TEST_F(QvFloatingBoxTableTest, APopupIsShownOnceItPopsEvenBeforeTheBoxesExist) {
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_INSTRUMENT));
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  EXPECT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_INSTRUMENT));
  // A shown box that is no popup is not asked for as one.
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_INSPECTOR));
  // A number past the kinds is answered with false, so the layers below can ask without checking
  // the range.
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_COUNT));
  // Popping showed the row; the reset hides it again, as the Instrument box starts hidden.
  QvFloatingBoxInfo::Reset();
  EXPECT_FALSE(Row(QV_FLOATINGBOX_INSTRUMENT).m_bShow);
}

// ---- Titles ----

class QvFloatingBoxTitleTest : public QvFloatingBoxTableTest {
protected:
  // Makes the given item the whole selection, or empties the selection for null, and asks the
  // Inspector's row for its title. The member Get_wszTitle looks at the selection, whereas the
  // static one taking a kind gives the fixed name.
  static std::wstring InspectorTitleOf(const boost::shared_ptr<QvItem>& spItem) {
    QvItemVector& v = *QvLibrary::Get_pvpSelectedItems();
    v.clear();
    if (spItem) v.push_back(spItem);
    return Row(QV_FLOATINGBOX_INSPECTOR).Get_wszTitle();
  }
  // Sets nothing but the cell's kind; a table cell needs its table type set as well before its
  // title is asked for.
  static boost::shared_ptr<QvSlideCell> Cell(qvSlideCell eCell) {
    const auto spCell = boost::make_shared<QvSlideCell>();
    spCell->m_eSlideCell = eCell;
    return spCell;
  }
};

TEST_F(QvFloatingBoxTitleTest, TheInspectorNamesWhatIsSelected) {
  EXPECT_EQ(InspectorTitleOf(nullptr), L"Project");
  const auto spTable = Cell(QV_SLIDECELL_TABLE);
  // Set before the cases are built, because the title joins the two: "Table" for the cell and
  // "Chord" for its type.
  spTable->m_eSlideTable = QV_SLIDETABLE_CHORD;
  // The cases cover the fallbacks too. A shape cell has no title of its own and gives "Inspector";
  // a geometry that is an instrument gives the instrument's name, "Bass", while a plain one gives
  // the name of its item type.
  struct {
    boost::shared_ptr<QvItem> spItem;
    std::wstring wszTitle;
  } const aCases[] = {
      {Cell(QV_SLIDECELL_MOVIE_IMAGE), L"Image"},
      {spTable, L"Table - Chord"},
      {Cell(QV_SLIDECELL_TEXT), L"Text"},
      {Cell(QV_SLIDECELL_KEYBOARD_NOTATION), L"Notation"},
      {Cell(QV_SLIDECELL_SHAPE), L"Inspector"},
      {boost::make_shared<QvGeometry>(L"Axe", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_BASS, 0), L"Bass"},
      {boost::make_shared<QvGeometry>(), QvItem::Get_wszItemType(QV_ITEMTYPE_GEOMETRY)},
      {boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD), L"Chord Group"},
      {boost::make_shared<QvLight>(L"Key", QV_LIGHT_SPOT, 0, 0, 0, 0, 0, 1, 45, 5, 1, 1, 1, 1, 1, 1, true), L"Spot"},
  };
  // The light, last in the list, is still selected after the loop, so the Transport check below
  // runs with a selection in place.
  for (const auto& c : aCases) EXPECT_EQ(InspectorTitleOf(c.spItem), c.wszTitle);
  // The other boxes keep their kind's name whatever is selected.
  EXPECT_EQ(Row(QV_FLOATINGBOX_TRANSPORT).Get_wszTitle(), L"Transport");
}

TEST_F(QvFloatingBoxTitleTest, UserTextureSlotsHaveFixedNames) {
  EXPECT_EQ(QvSlideMedia::Get_wszSlideUserTex(QV_SLIDEUSERTEX_NONE), L"None");
  EXPECT_EQ(QvSlideMedia::Get_wszSlideUserTex(QV_SLIDEUSERTEX_IMAGE_04), L"Image 04");
  // The count is no slot and gives an empty name, unlike the slot for none, which has the name
  // "None".
  EXPECT_EQ(QvSlideMedia::Get_wszSlideUserTex(QV_SLIDEUSERTEX_COUNT), L"");
}

}  // namespace

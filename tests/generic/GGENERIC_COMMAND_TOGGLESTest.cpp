// The main menu's toggles issue the one command that flips what they read: the state off gives
// "on", the state on gives "off"; without the item they read nothing is issued. The feedback names
// the command issued whether or not a command of that name exists yet.
#include "GGENERIC_DocRootFixture.h"

#include "generic/commands/GGENERIC_COMMAND.h"
#include "music/GMUSIC_UTILS.h"
#include "basics/QvScopedValue.h"

#include <functional>

namespace {

// The toggles are judged by the manager's feedback text, which names the command they issued, so
// the manager is reset around each test to start with no feedback.
class QvMenuToggleTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager().Reset();
  }
  void TearDown() override {
    Manager().Reset();
    QvDocRootTest::TearDown();
  }
  static QvStlCommandManager& Manager() { return *QvStlCommandManager::Get_spStlCommandManager(); }
  // The command the toggle issued, as "name(params)".
  static std::wstring Issued() {
    // The feedback is the command followed by a space and its outcome, so the cut is made after
    // the first bracket that a space follows. The space inside "vox melody" does no harm, as no
    // bracket precedes it. If nothing is found, npos + 1 wraps to 0 and the result is empty.
    const std::wstring& wsz = Manager().Get_wszFeedback();
    return wsz.substr(0, wsz.find(L") ") + 1);
  }
};

TEST_F(QvMenuToggleTest, EachToggleIssuesTheOppositeOfTheStateItReads) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Song");
  // The slide is fetched once the entry is there, and asserted because the rows below dereference
  // it.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  // Each row sets its state directly and not through a command, so the toggle's reading is tested
  // apart from what the issued command does. The lambdas capture the local pointers by reference
  // and must not outlive this test.
  const struct {
    const char* szName;
    std::function<void(bool)> fnSetState;
    std::function<int()> fnToggle;
    // The names tell the state before the toggle, so the "off" text holds the command that
    // switches on.
    const wchar_t* wszWhenOff;
    const wchar_t* wszWhenOn;
  } cases[] = {
      {"grid", [&](bool b) { spSlide->Set_bGrid(b); }, [] { return Manager().Execute_ToggleTimelineGrid(); },
       L"drawmode(timeline_grid,on)", L"drawmode(timeline_grid,off)"},
      {"snap", [&](bool b) { spSlide->Set_bSnap(b); }, [] { return Manager().Execute_ToggleTimelineSnap(); },
       L"drawmode(timeline_snap,on)", L"drawmode(timeline_snap,off)"},
      {"skip", [&](bool b) { spEntry->m_bSkipSlide = b; }, [] { return Manager().Execute_ToggleSkipSlide(); },
       L"drawmode(skipslide,on)", L"drawmode(skipslide,off)"},
      {"open", [&](bool b) { spEntry->m_bSlideOpen = b; }, [] { return Manager().Execute_ToggleSlideOpen(); },
       L"drawmode(slideopen,on)", L"drawmode(slideopen,off)"},
      {"numbers", [&](bool b) { spProject->m_bShowSlideNumbers = b; },
       [] { return Manager().Execute_ToggleSlideNumbers(); }, L"drawmode(slidenumbers,on)",
       L"drawmode(slidenumbers,off)"},
      {"numbers colour", [&](bool b) { spSlide->Set_eSlideNumberColor(static_cast<qvSlideNumberColor>(b ? 1 : 0)); },
       [] { return Manager().Execute_ToggleSlideNumbersColor(); }, L"drawmode(slidenumbers_color,1)",
       L"drawmode(slidenumbers_color,0)"},
      {"presentation", [&](bool b) { spProject->m_ePresentation = static_cast<qvPresentation>(b ? 1 : 0); },
       [] { return Manager().Execute_TogglePresentation(); }, L"drawmode(presentation,selfplaying)",
       L"drawmode(presentation,normal)"},
      {"side view", [](bool b) { QvSlide::Set_bInspectorMediaView(b); },
       [] { return Manager().Execute_ToggleSlidesInspectorView(); }, L"drawmode(sideview,on)",
       L"drawmode(sideview,off)"},
      {"vox melody row", [&](bool b) { spSlide->Set_bRowOn(QV_SECTIONTRACK_VOX_MELODY, b); },
       [] { return Manager().Execute_ToggleSectionTrack(QV_SECTIONTRACK_VOX_MELODY); },
       L"generatortrack(vox melody,on)", L"generatortrack(vox melody,off)"},
  };
  for (const auto& c : cases) {
    // Both states are set anew in each turn, so the second does not depend on the first toggle
    // having worked. For the grid, false must give "drawmode(timeline_grid,on)" and true
    // "drawmode(timeline_grid,off)".
    for (const bool bOn : {false, true}) {
      c.fnSetState(bOn);
      // Without the reset, a toggle that issued nothing could be judged by the feedback of the
      // turn before.
      Manager().Reset();
      c.fnToggle();
      EXPECT_EQ(Issued(), bOn ? c.wszWhenOn : c.wszWhenOff) << c.szName << (bOn ? " on" : " off");
    }
  }
}

TEST_F(QvMenuToggleTest, WithoutTheItemTheyReadNothingIsIssued) {
  // No project or slide has been added at this point, so these calls find no item to read. The
  // pattern track and the inspect call take part here although the table above has no row for
  // them.
  const std::function<int()> toggles[] = {
      [] { return Manager().Execute_ToggleTimelineGrid(); },
      [] { return Manager().Execute_ToggleTimelineSnap(); },
      [] { return Manager().Execute_ToggleSkipSlide(); },
      [] { return Manager().Execute_ToggleSlideOpen(); },
      [] { return Manager().Execute_ToggleSlideNumbers(); },
      [] { return Manager().Execute_ToggleSlideNumbersColor(); },
      [] { return Manager().Execute_TogglePresentation(); },
      [] { return Manager().Execute_ToggleSlidesInspectorView(); },
      [] { return Manager().Execute_ToggleSectionTrack(QV_SECTIONTRACK_DRUMS); },
      [] { return Manager().Execute_TogglePatternTrack(0); },
      [] { return Manager().Execute_InspectTargetItem(QV_ITEMTYPE_SLIDE); },
  };
  for (size_t zi = 0; zi < std::size(toggles); ++zi) {
    EXPECT_EQ(toggles[zi](), QV_CMDRESULT_NONAPPLICABLE) << zi;
    // The result alone would not show that nothing was sent; the feedback must have stayed empty
    // too. The index names the failing entry.
    EXPECT_EQ(Manager().Get_wszFeedback(), L"") << zi;
  }
  // A track value outside the slide's rows is no track.
  AddSlideEntry(AddProject(), L"Song");
  // There is a slide now, so the refusal can only come from the value: the count is one past the
  // last row, and -1 lies before the first.
  EXPECT_EQ(Manager().Execute_ToggleSectionTrack(QV_SECTIONTRACK_COUNT), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(Manager().Execute_ToggleSectionTrack(-1), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(Manager().Get_wszFeedback(), L"");
}

TEST_F(QvMenuToggleTest, TheDrawModeTogglesFollowTheLibrarysModes) {
  // The first call reads the library's mode as it stands and has to ask for the inspector.
  Manager().Execute_ToggleDrawMode_SIDE();
  EXPECT_EQ(Issued(), L"drawmode(side_drawmode,inspector)");
  // The mode is static, so the scoped value puts the old one back when the test ends, even after a
  // failure. It needs a name: an unnamed temporary would restore the mode before the next line
  // ran.
  const QvScopedValue scopedInspectorDrawMode(QvLibrary::m_eInspectorDrawMode, 0);
  Manager().Execute_ToggleDrawMode_SIDE();
  EXPECT_EQ(Issued(), L"drawmode(side_drawmode,slides)");
}

}  // namespace

/*
 * Checks names and parsers used by menus, controls and the timeline, along with grid arithmetic,
 * zoom values and the start of the timeline animation. The name tests compare fixed texts or count
 * the filled rows. The parser tests check that a failed parse leaves the last good value in place.
 * The animation test puts a recording host in place of the default one, calls AnimateAfterOpen and
 * then reads back the arguments that arrived.
 */
#include "generic/base/GGENERIC_HOST.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "GGENERIC_NameTableChecks.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

#include <cwctype>
#include <set>

namespace {

using namespace QvNameTableChecks;

using G = QvGenericUtils;

// The floating boxes' names are their rows' (tests/glui/BGLUI_FLOATINGBOX_TABLETest.cpp).
TEST(QvGenericUtilsPanels, PreferenceCategories) {
  EXPECT_EQ(G::Get_wszPrefCategory(QV_PREFCATEGORY_GENERAL), L"General");
  EXPECT_EQ(G::Get_wszPrefCategory(QV_PREFCATEGORY_ADVANCED), L"Advanced");
}

TEST(QvGenericUtilsPanels, PopupMenuNamesSitAtTheirMenus) {
  // Rows with empty text are menus that have no name, and COUNT must give empty text as well. A
  // name need not follow its enumerator: the menu for a created slide cell is just "SlideCell".
  const struct {
    qvPopupMenu e;
    const wchar_t* wszName;
  } rows[] = {{QV_POPUPMENU_FILE, L"File"},
              {QV_POPUPMENU_HELP, L"Help"},
              {QV_POPUPMENU_INSPECTORCOMBO, L"InsptectorControl"},
              {QV_POPUPMENU_PARAMETERCOMBO, L"ParameterControl"},
              {QV_POPUPMENU_SYNTHPRESET, L""},
              {QV_POPUPMENU_SYNTHBPM, L"SynthBpm"},
              {QV_POPUPMENU_SYNTHCOUNTOFF, L"SynthCountOff"},
              {QV_POPUPMENU_INSTRUMENT, L""},
              {QV_POPUPMENU_MEDIABAYOPTIONS, L""},
              {QV_POPUPMENU_GMSOUNDS, L"GMSounds"},
              {QV_POPUPMENU_GMPERCUSSIONS, L"GMPercussions"},
              {QV_POPUPMENU_EDITPROJECT, L"EditProject"},
              {QV_POPUPMENU_KEYFRAMES, L"Keyframes"},
              {QV_POPUPMENU_STAFFVISIBILITY, L"StaffVisibility"},
              {QV_POPUPMENU_DEVMENU, L"Dev Menu"},
              {QV_POPUPMENU_CREATEDSLIDECELL, L"SlideCell"},
              {QV_POPUPMENU_COUNT, L""}};
  // Printing the enum value identifies the failing row, which matters as several rows expect the
  // same empty text.
  for (const auto& r : rows) EXPECT_EQ(G::Get_wszPopupMenu(r.e), r.wszName) << r.e;
  // The 15 named menus, the 21 further names, and 13 menus without one.
  int nNamed = 0;
  // The negated result is a bool and adds 1 for each menu with a name.
  for (int v = 0; v < QV_POPUPMENU_COUNT; ++v) nNamed += !G::Get_wszPopupMenu(static_cast<qvPopupMenu>(v)).empty();
  // 15 + 21 = 36. A menu that gains or loses its name changes this total even when it is not among
  // the rows above.
  EXPECT_EQ(nNamed, 36);
}

TEST(QvGenericUtilsPanels, ControlsActionPopupsAndParameters) {
  EXPECT_EQ(G::Get_wszUIControl(QV_UICONTROL_TEXT), L"Text");
  EXPECT_EQ(G::Get_wszUIControl(QV_UICONTROL_POPUPBOX), L"PopupBox");
  EXPECT_EQ(G::Get_wszUIControl(QV_UICONTROL_COLORBOX), L"ColorBox");
  EXPECT_EQ(G::Get_wszActionPopup(QV_ACTIONPOPUP_TABLE), L"Table");
  EXPECT_EQ(G::Get_wszActionPopup(QV_ACTIONPOPUP_KEYBOARD_FOCUS), L"Keyboard Focus");
  EXPECT_EQ(G::Get_wszActionPopup(QV_ACTIONPOPUP_SECTION_TRACKS), L"Section Tracks");
  EXPECT_EQ(G::Get_wszParamValue(QV_PARAMVALUE_COLOR), L"Color");
  EXPECT_EQ(G::Get_wszGeoTrackSize(QV_GEOTRACKSIZE_MERGED_DOTS), L"Merged Dots");
  EXPECT_EQ(G::Get_wszGeoTrackSize(QV_GEOTRACKSIZE_ICONS), L"Icons");
}

TEST(QvGenericUtilsPanels, EditParsersIgnoreCaseAndOuterWhiteSpace) {
  ExpectTrimmedParser<qvParamValue>(QV_PARAMVALUE_COUNT, G::Get_wszParamValue, G::Get_eParamValue);
  ExpectTrimmedParser<qvConnectorEdit>(QV_CONNECTOREDIT_COUNT, G::Get_wszConnectorEdit, G::Get_eConnectorEdit);
  ExpectTrimmedParser<qvPlaybackRange>(QV_PLAYBACKRANGE_COUNT, G::Get_wszPlaybackRange, G::Get_ePlaybackRange);
  ExpectTrimmedParser<qvTrackFocus>(QV_TRACKFOCUS_COUNT, G::Get_wszTrackFocus, G::Get_eTrackFocus);
  ExpectTrimmedParser<qvTrackEdit>(QV_TRACKEDIT_COUNT, G::Get_wszTrackEdit, G::Get_eTrackEdit);

  // Starts at a value that no parse below returns, so the first success proves that the output was
  // written.
  qvConnectorEdit eEdit = QV_CONNECTOREDIT_FIT;
  EXPECT_TRUE(G::Get_eConnectorEdit(L"  CLEAR ", &eEdit));
  EXPECT_EQ(eEdit, QV_CONNECTOREDIT_CLEAR);
  // One differing letter is enough to fail, and the value from the parse before it must stay.
  EXPECT_FALSE(G::Get_eConnectorEdit(L"Arpeggiate", &eEdit));
  EXPECT_EQ(eEdit, QV_CONNECTOREDIT_CLEAR);
  EXPECT_TRUE(G::Get_eConnectorEdit(L"arpegiate", &eEdit));
  EXPECT_EQ(eEdit, QV_CONNECTOREDIT_ARPEGIATE);
  qvTrackEdit eTrackEdit = QV_TRACKEDIT_VOLUME;
  EXPECT_TRUE(G::Get_eTrackEdit(L"scaleright", &eTrackEdit));
  EXPECT_EQ(eTrackEdit, QV_TRACKEDIT_SCALE_RIGHT);
  // Trimming reaches only the ends: a blank inside the word makes it unknown, while the joined
  // form above matches.
  EXPECT_FALSE(G::Get_eTrackEdit(L"scale right", &eTrackEdit));
  EXPECT_EQ(eTrackEdit, QV_TRACKEDIT_SCALE_RIGHT);
}

TEST(QvGenericUtilsPanels, TimelineGridStepsSplitAFourBeatBar) {
  // Each row holds a grid step, its label and the number of such steps in one bar.
  const struct {
    qvTimelineGrid e;
    const wchar_t* wszName;
    int nDivisions;
  } rows[] = {{QV_TIMELINEGRID_WHOLE, L"Whole - 1", 1},
              {QV_TIMELINEGRID_EIGHTH, L"Eighth - 1/8", 8},
              {QV_TIMELINEGRID_SIXTY_FOURTH, L"Sixty-Fourth - 1/64", 64}};
  for (const auto& r : rows) {
    EXPECT_EQ(G::Get_wszTimelineGrid(r.e), r.wszName);
    EXPECT_EQ(G::Get_nTimelineGridDivisions(r.e), r.nDivisions);
  }
  for (int v = 0; v < QV_TIMELINEGRID_COUNT; ++v) {
    const qvTimelineGrid e = static_cast<qvTimelineGrid>(v);
    // The name ends in the step as a fraction of the bar: "1" or "1/n".
    const std::wstring wszName = G::Get_wszTimelineGrid(e);
    const int n = G::Get_nTimelineGridDivisions(e);
    // The whole step ends in "- 1" and not "- 1/1", so it is treated apart. For 8 divisions the
    // expected ending is "- 1/8".
    const std::wstring wszFraction = n == 1 ? L"- 1" : L"- 1/" + std::to_wstring(n);
    // The name has to be at least as long as the fraction; otherwise the subtraction wraps and
    // substr throws.
    EXPECT_EQ(wszName.substr(wszName.size() - wszFraction.size()), wszFraction);
    // Step length times count gives the four beats of the bar. The comparison is exact, which
    // holds when the count is a power of two: 4 / 64 = 0.0625 has no rounding error.
    EXPECT_EQ(G::Get_fTimelineGridBeats(e) * n, 4.0);
  }
  EXPECT_EQ(G::Get_fTimelineGridBeats(QV_TIMELINEGRID_SIXTY_FOURTH), 0.0625);
  EXPECT_EQ(G::Get_fTimelineGridBeats(QV_TIMELINEGRID_WHOLE), 4.0);
}

TEST(QvGenericUtilsPanels, TimelineNamesOfTheDrawModes) {
  EXPECT_EQ(G::Get_wszGeoDrawMode(QV_GEODRAWMODE_SHADED), L"Timeline");
  EXPECT_EQ(G::Get_wszGeoDrawMode(QV_GEODRAWMODE_WIREFRAME), L"Nodes");
  // Bounding-box and node drawing have no timeline name, and "Nodes" belongs to the wireframe
  // mode, not to the mode called NODES.
  EXPECT_EQ(G::Get_wszGeoDrawMode(QV_GEODRAWMODE_BBOX), L"");
  EXPECT_EQ(G::Get_wszGeoDrawMode(QV_GEODRAWMODE_NODES), L"");
}

TEST(QvGenericUtilsPanels, ParameterizedZoom) {
  // At 2 the flag makes a difference of 1, 3.5 against 2.5; at 0 both settings give 0.5, so the
  // result does not drop to zero.
  EXPECT_EQ(G::Get_fParameterizedZoom(2.0f, true), 3.5f);
  EXPECT_EQ(G::Get_fParameterizedZoom(2.0f, false), 2.5f);
  EXPECT_EQ(G::Get_fParameterizedZoom(0.0f, true), 0.5f);
  EXPECT_EQ(G::Get_fParameterizedZoom(0.0f, false), 0.5f);
}

// A stand-in for the animator, which lives in a higher layer.
class QvRecordingAnimator : public QvGenericHost {
public:
  // Records the arguments of the latest call and moves nothing, so the value under the pointer
  // changes only when the caller changes it. Returning nSteps hands the requested step count back.
  int Animate(qvFloatingBox eBox, float* pfValue, float fTarget, int nSteps, bool* pbDone, bool bDoneValue,
              const boost::shared_ptr<QvItem>& spItem) override {
    ++m_nCalls;
    m_eBox = eBox;
    m_pfValue = pfValue;
    // The value is read at once because it may change after the call. The test later writes 0.5
    // through the same pointer, and only this copy shows what the call started from. A null
    // pointer is recorded as -1.
    m_fValueAtStart = pfValue ? *pfValue : -1.0f;
    m_fTarget = fTarget;
    m_nSteps = nSteps;
    m_pbDone = pbDone;
    m_bDoneValue = bDoneValue;
    // Keeps only whether an item was passed, so the recorder does not prolong the item's life.
    m_bItem = static_cast<bool>(spItem);
    return nSteps;
  }
  // Each field starts at a value other than the one the test expects after the first call, so a
  // field that was not recorded fails its check.
  int m_nCalls = 0;
  qvFloatingBox m_eBox = QV_FLOATINGBOX_SPLASH;
  float* m_pfValue = nullptr;
  float m_fValueAtStart = -1.0f;
  float m_fTarget = 0.0f;
  int m_nSteps = 0;
  // A non-null marker that is never dereferenced. Starting from null would let the later check for
  // null pass even if nothing had been recorded.
  bool* m_pbDone = reinterpret_cast<bool*>(1);
  bool m_bDoneValue = true;
  bool m_bItem = true;
};

TEST(QvGenericUtilsPanels, AnimateAfterOpenRestartsTheTimelineAnimation) {
  G::AnimateAfterOpen(0);  // the default host animates nothing and must not fail
  // The test keeps its own pointer with the derived type, since the recorded fields are not part
  // of the host interface.
  auto spAnimator = boost::make_shared<QvRecordingAnimator>();
  const QvScopedHost<QvGenericHost> scopedGenericHost(spAnimator);
  G::AnimateAfterOpen(0);
  EXPECT_EQ(spAnimator->m_nCalls, 1);
  EXPECT_EQ(spAnimator->m_eBox, QV_FLOATINGBOX_TIMELINE);
  // Must hold before going on, because the test writes through this pointer further down.
  ASSERT_NE(spAnimator->m_pfValue, nullptr);
  // The run goes from 0 to 1 in 5 steps, with no done flag and no item attached.
  EXPECT_EQ(spAnimator->m_fValueAtStart, 0.0f);
  EXPECT_EQ(spAnimator->m_fTarget, 1.0f);
  EXPECT_EQ(spAnimator->m_nSteps, 5);
  EXPECT_EQ(spAnimator->m_pbDone, nullptr);
  EXPECT_FALSE(spAnimator->m_bDoneValue);
  EXPECT_FALSE(spAnimator->m_bItem);
  // Half-way through, a second call starts from 0 again on the same value.
  float* pfValue = spAnimator->m_pfValue;
  *pfValue = 0.5f;
  // The address must still be valid here, so the animated value has to outlive the call that
  // passed it and cannot be a local variable of AnimateAfterOpen.
  G::AnimateAfterOpen(0);
  EXPECT_EQ(spAnimator->m_nCalls, 2);
  EXPECT_EQ(spAnimator->m_pfValue, pfValue);
  // The 0.5 written above must be set back to 0 before the host is called; otherwise the second
  // run would start half-way.
  EXPECT_EQ(spAnimator->m_fValueAtStart, 0.0f);
}

}  // namespace

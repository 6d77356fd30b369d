// Drag handles from press to release: the threshold and the axes of each kind, the exact command
// text each owner's drag issues (as printf's "%3.5f", "%3.6f" and "%2.5f" print it), the range's
// press, snapping, the active handle, and a cell's drag undone and redone through the manager.
#include "GGENERIC_EditCommandFixture.h"

#include <cstdio>
#include <string>

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/QvSliderData.h"
#include "sound/GSOUND_IO.h"

namespace {

// Takes up to three values so that one helper serves both the single-number and the "a|b" command
// texts; arguments the format doesn't use are ignored by snprintf. The expected text is built with
// the same format the command is printed with, so the tests compare strings and need no tolerance.
std::wstring Printf(const char* szFormat, double a, double b = 0.0, double c = 0.0) {
  char sz[128];
  std::snprintf(sz, sizeof sz, szFormat, a, b, c);
  // Widens char by char, which is enough for the digits, signs and bars these formats give.
  return std::wstring(sz, sz + std::string(sz).size());
}

// Plays a handle's whole life by hand, with no drawing: Handle gives it an owner and a hit box,
// Timeline sets the scale that turns pixels into beats, the test sends press, move and release
// through OnHitBBox, and Issued reads back the command that came out.
class QvDragHandleTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    // With snapping on, a press on the timeline would start from the nearest grid position and the
    // expected distances would no longer be plain pixel differences. The snapping test turns it on
    // for itself.
    m_spSlide->Set_bSnap(false);
    ForgetCommands();
  }
  void TearDown() override {
    // The active handle is a static shared pointer, so a test that stops in mid-press would
    // otherwise leave its handle, and the owner it names, to the next one.
    QvDragHandle::Reset_ActiveDragHandle();
    QvEditCommandTest::TearDown();
  }
  // A handle of a kind that its owner last drew with its hit box around (x, y).
  static boost::shared_ptr<QvDragHandle> Handle(const boost::shared_ptr<QvItem>& spOwner, qvDragHandle eKind, float x,
                                                float y) {
    // An owner without a handle of this kind gives null, which is passed on for the caller to
    // check.
    const boost::shared_ptr<QvDragHandle> spHandle = spOwner->Get_spDragHandle(eKind);
    if (!spHandle) return spHandle;
    spHandle->Set_spOwner(spOwner);
    *spHandle->Get_pbbox(QV_ITEMBBOX_HANDLE) = QvBBox(x - 8, x + 8, y - 8, y + 8, 0, 0);
    return spHandle;
  }
  // The view shows the timeline at the zoom that makes a beat fPpb wide (a bar of the 4/4 slide four
  // beats), scrolled so that the song's first beat stands at x0: the frame laid out there is what
  // the handles measure their drags by.
  void Timeline(float fPpb, float x0 = 9.0f) {
    // The zoom below counts on four beats to the bar. A failed assertion here returns from this
    // helper alone; the calling test runs on.
    ASSERT_DOUBLE_EQ(QvSlide::Get_fBeatsPerBar(m_spSlide.get()), 4.0);
    QvSliderData slider;
    // The default x0 of 9 means no scrolling; x0 = 100 gives an offset of -91, which moves the
    // song's start to the right.
    slider.m_fOffset[0] = 9.0f - x0;
    // A beat of 30 pixels makes a bar of 120, so the zoom passed is 120 / 179.2, about 0.67. With
    // fPpb at 0 the zoom is 0 and the timeline has no scale at all.
    m_spSlide->Set_TimelineView(0.0f, 0.0f, 1024.0f, 600.0f, fPpb * 4.0f / 179.2f, &slider);
  }
  // The text of the last command issued, without its result.
  static std::wstring Issued() {
    const std::wstring& wsz = Feedback();
    // When nothing was issued the mark isn't found, find returns npos and substr keeps the whole
    // empty string, so a comparison with an empty text works too.
    return wsz.substr(0, wsz.find(L" ..."));
  }
};

// The cases fix the threshold between 3 pixels, still a press, and 4, already a drag, in either
// direction. Each axis is measured by itself: kind 8 moved by (3, 3) has gone about 4.2 pixels in
// a straight line and still isn't dragging. Kind 0 ignores 50 pixels of vertical movement, and
// kind 2 ignores 50 sideways.
TEST_F(QvDragHandleTest, APressBecomesADragOnlyPastTheThresholdOnAnEnabledAxis) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  Timeline(30.0f);
  struct Case {
    qvDragHandle eKind;
    float dx, dy;
    bool bDragging;
  };
  const Case aCases[] = {
      {QV_DRAGHANDLE_0, 3, 0, false}, {QV_DRAGHANDLE_0, 4, 0, true},  {QV_DRAGHANDLE_0, 0, 50, false},
      {QV_DRAGHANDLE_2, 50, 0, false}, {QV_DRAGHANDLE_2, 0, -4, true}, {QV_DRAGHANDLE_8, 0, 4, true},
      {QV_DRAGHANDLE_5, -4, 0, true},  {QV_DRAGHANDLE_8, 3, 3, false},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.eKind << " by (" << c.dx << ", " << c.dy << ")");
    ForgetCommands();
    const boost::shared_ptr<QvDragHandle> spHandle = Handle(spRegion, c.eKind, 100, 50);
    // The hit box reaches from 92 to 108, so x = 130 misses it, and the handle must still be free
    // to take the real press that follows.
    EXPECT_FALSE(spHandle->OnHitBBox(130, 50, qvMouseAction_LeftDown)) << "outside the hit box";
    ASSERT_TRUE(spHandle->OnHitBBox(100, 50, qvMouseAction_LeftDown));
    EXPECT_EQ(QvDragHandle::m_spActiveDragHandle, spHandle);
    EXPECT_FALSE(spHandle->OnHitBBox(100, 50, qvMouseAction_LeftDown)) << "already pressed";
    EXPECT_EQ(spHandle->OnHitBBox(100 + c.dx, 50 + c.dy, qvMouseAction_Move), c.bDragging);
    EXPECT_TRUE(spHandle->Get_bPressed());
    EXPECT_EQ(spHandle->Get_bDragging(), c.bDragging);
    // Only a drag's release is taken, and only a sideways one moves a region.
    EXPECT_EQ(spHandle->OnHitBBox(100 + c.dx, 50 + c.dy, qvMouseAction_LeftUp), c.bDragging);
    EXPECT_EQ(Feedback().empty(), !c.bDragging || c.dx == 0.0f) << Feedback();
    EXPECT_FALSE(spHandle->Get_bPressed());
    EXPECT_FALSE(QvDragHandle::m_spActiveDragHandle);
    // The start goes back to -1000 when the press ends, whether or not it had become a drag.
    EXPECT_EQ(spHandle->Get_fStartX(), -1000.0f);
  }
}

// The nudge is the pixel distance over the pixels per beat: 60 at 30 gives 2.00000, -45 at 30
// gives -1.50000 and 7 at 20 gives 0.35000. Both edges issue the same text, and the small changes
// in y must not show in it.
TEST_F(QvDragHandleTest, ATimelineEdgeNudgesByTheDragInBeats) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  struct Case {
    float fPpb, dx;
  };
  for (const Case c : {Case{30, 60}, Case{30, -45}, Case{20, 7}, Case{0, 60}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " px at " << c.fPpb);
    ForgetCommands();
    Timeline(c.fPpb);
    for (const qvDragHandle e : {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1}) {
      const boost::shared_ptr<QvDragHandle> spHandle = Handle(spRegion, e, 200, 40);
      ASSERT_TRUE(spHandle->OnHitBBox(200, 40, qvMouseAction_LeftDown));
      spHandle->OnHitBBox(200 + c.dx, 41, qvMouseAction_Move);
      // The release is taken even at zero scale, where no command follows: ending the drag doesn't
      // depend on having something to issue.
      EXPECT_TRUE(spHandle->OnHitBBox(200 + c.dx, 44, qvMouseAction_LeftUp));
      // No scale: nothing is issued.
      EXPECT_EQ(Issued(), c.fPpb == 0 ? L"" : L"trackedit(timeline_relative_nudge," + Printf("%3.5f", c.dx / c.fPpb) + L")");
    }
  }
  // The observable case, spelt out.
  Timeline(30.0f);
  const boost::shared_ptr<QvDragHandle> spHandle = Handle(spRegion, QV_DRAGHANDLE_1, 200, 40);
  spHandle->OnHitBBox(200, 40, qvMouseAction_LeftDown);
  spHandle->OnHitBBox(260, 40, qvMouseAction_Move);
  spHandle->OnHitBBox(260, 40, qvMouseAction_LeftUp);
  EXPECT_EQ(Issued(), L"trackedit(timeline_relative_nudge,2.00000)");
}

// The needle's new place is its played fraction plus the drag over the track's length, held within
// 0 and 1: 0.5 + 0.25 = 0.75, 0.5 - 1 stops at 0, 0.9 + 0.5 stops at 1, and 0.1 + 0.125 = 0.225.
TEST_F(QvDragHandleTest, TheNeedleMovesByItsDragFromWhereItStands) {
  Timeline(10.0f);
  const double D = m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION);
  ASSERT_GT(D, 0.0);
  const boost::shared_ptr<QvDragNeedle> spNeedle = m_spSlide->Get_spDragNeedle();
  ASSERT_TRUE(spNeedle);
  // The song's length at 10 pixels a beat. Drags given as parts of it keep the expected fractions
  // independent of the slide's duration, as long as the shortest, an eighth, still passes the drag
  // threshold: 4 pixels need a duration of 3.2 beats.
  const float fTrack = static_cast<float>(D * 10.0);
  struct Case {
    double fPlayed;
    float dx;
    double fExpected;
  };
  for (const Case c : {Case{0.5, fTrack / 4, 0.75}, Case{0.5, -fTrack, 0.0}, Case{0.9, fTrack / 2, 1.0},
                       Case{0.1, fTrack / 8, 0.225}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.fPlayed << " by " << c.dx);
    const QvScopedValue scopedPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed, c.fPlayed);
    // Starts at false so that the check after the release proves the drag itself set the flag; the
    // scoped values put the old ones back after each case.
    const QvScopedValue scopedFlag(QvStlCommandTrackEdit::m_bSelectPlayingChord, false);
    const boost::shared_ptr<QvDragHandle> spHandle = Handle(spNeedle, QV_DRAGHANDLE_0, 300, 20);
    ASSERT_TRUE(spHandle->OnHitBBox(300, 20, qvMouseAction_LeftDown));
    spHandle->OnHitBBox(300 + c.dx, 20, qvMouseAction_Move);
    spHandle->OnHitBBox(300 + c.dx, 20, qvMouseAction_LeftUp);
    EXPECT_EQ(Issued(), L"trackedit(trackedit_move_needle," + Printf("%3.6f", c.fExpected) + L")");
    EXPECT_TRUE(QvStlCommandTrackEdit::m_bSelectPlayingChord);
  }
}

// With a count-off, fractions run over c + D beats while the needle is drawn on the song's D beats
// alone. For c = 4 and D = 16, a drag of two beats from the waiting needle gives (2 + 4) / 20 =
// 0.3; measured from the played position, half-way through the count-off, it would give 0.2.
TEST_F(QvDragHandleTest, TheNeedleWaitsAtTheSongsStartThroughTheCountOff) {
  Timeline(10.0f);
  m_spSlide->m_bCountOff = true;
  const double c = m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const double D = m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION);
  // Without a count-off the played position would be 0 as well, and the test could not tell the
  // two starting points apart.
  ASSERT_GT(c, 0.0);
  // Played within the count-off, the needle stands at beat 0: a drag of two beats lands on beat 2.
  const QvScopedValue scopedPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.5 * c / (c + D));
  const boost::shared_ptr<QvDragHandle> spHandle = Handle(m_spSlide->Get_spDragNeedle(), QV_DRAGHANDLE_0, 300, 20);
  spHandle->OnHitBBox(300, 20, qvMouseAction_LeftDown);
  spHandle->OnHitBBox(320, 20, qvMouseAction_Move);
  spHandle->OnHitBBox(320, 20, qvMouseAction_LeftUp);
  EXPECT_EQ(Issued(), L"trackedit(trackedit_move_needle," + Printf("%3.6f", (2.0 + c) / (c + D)) + L")");
}

TEST_F(QvDragHandleTest, TheRangeClearsOnThePressAndSelectsWhatTheDragCrosses) {
  Timeline(10.0f, 100.0f);
  const double D = m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION);
  const boost::shared_ptr<QvDragRange> spRange = m_spSlide->Get_spDragRange();
  ASSERT_TRUE(spRange);
  // Set up without the Handle helper, because the range is pressed anywhere along the song and its
  // hit box must span the full length, not 16 pixels around one point.
  const boost::shared_ptr<QvDragHandle> spHandle = spRange->Get_spDragHandle(QV_DRAGHANDLE_0);
  spHandle->Set_spOwner(spRange);
  *spHandle->Get_pbbox(QV_ITEMBBOX_HANDLE) = QvBBox(100, 100 + D * 10, 0, 30, 0, 0);
  // The song starts at x = 100, so these two points lie at three quarters and one quarter of it,
  // whatever its duration.
  const float xStart = static_cast<float>(100 + D * 10 * 0.75), xEnd = static_cast<float>(100 + D * 10 * 0.25);
  ASSERT_TRUE(spHandle->OnHitBBox(xStart, 15, qvMouseAction_LeftDown));
  EXPECT_EQ(Issued(), L"trackedit(trackedit_select_range,0.000000|0.000000)");
  // Drops the clearing command of the press, so that the next check sees what the move alone
  // issues.
  ForgetCommands();
  spHandle->OnHitBBox(xEnd, 15, qvMouseAction_Move);
  EXPECT_TRUE(Feedback().empty()) << "a drag issues at its end only";
  EXPECT_TRUE(spHandle->OnHitBBox(xEnd, 15, qvMouseAction_LeftUp));
  // Leftwards: the start lies after the end.
  EXPECT_EQ(Issued(), L"trackedit(trackedit_select_range," + Printf("%3.6f|%3.6f", 0.75, 0.25) + L")");
}

TEST_F(QvDragHandleTest, TimelineHandlesSnapToTheGridAndCellHandlesNever) {
  Timeline(10.0f, 100.0f);
  m_spSlide->Set_bSnap(true);
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  const boost::shared_ptr<QvDragHandle> spEdge = Handle(spRegion, QV_DRAGHANDLE_0, 143, 20);
  ASSERT_TRUE(spEdge->OnHitBBox(143, 20, qvMouseAction_LeftDown));
  float fSnapped = 43.0f;
  // Snapping works on distances from the song's first beat: the press at 143 is 43 pixels past the
  // start at 100, and the handle's start is 100 plus the snapped distance.
  m_spSlide->Snap_fxPos(fSnapped, fSnapped);
  EXPECT_NE(fSnapped, 43.0f) << "the grid must not pass through the press";
  EXPECT_FLOAT_EQ(spEdge->Get_fStartX(), 100.0f + fSnapped);
  spEdge->ResetPosition();

  Cells().clear();
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  m_spCanvas->Add_spSlideCell(spCell);
  const boost::shared_ptr<QvDragHandle> spMiddle = Handle(spCell, QV_DRAGHANDLE_8, 143, 20);
  EXPECT_FALSE(spMiddle->Get_bTimelineSnapApplicable());
  ASSERT_TRUE(spMiddle->OnHitBBox(143, 20, qvMouseAction_LeftDown));
  // The slide still has snapping on here, so an unchanged 143 shows that the cell's handle passes
  // it by.
  EXPECT_EQ(spMiddle->Get_fStartX(), 143.0f);
}

// A second press takes over the active place without the first having been released. Both handles
// then count as pressed, but the static pointer names the later one.
TEST_F(QvDragHandleTest, TheLastHandlePressedIsActiveAndAnyReleaseClearsIt) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  const boost::shared_ptr<QvDragHandle> spLeft = Handle(spRegion, QV_DRAGHANDLE_0, 10, 10);
  const boost::shared_ptr<QvDragHandle> spRight = Handle(spRegion, QV_DRAGHANDLE_1, 50, 10);
  ASSERT_TRUE(spLeft->OnHitBBox(10, 10, qvMouseAction_LeftDown));
  ASSERT_TRUE(spRight->OnHitBBox(50, 10, qvMouseAction_LeftDown));
  EXPECT_EQ(QvDragHandle::m_spActiveDragHandle, spRight);
  QvDragHandleState state;
  // A press is enough for a handle to be reported as active; whoever asks must look at m_bDragging
  // to learn whether anything moves yet.
  ASSERT_TRUE(QvDragHandle::Get_bActiveDragHandle(&state));
  EXPECT_FALSE(state.m_bDragging) << "pressed, not yet dragged";
  EXPECT_EQ(state.m_spOwner, spRegion);
  spRight->OnHitBBox(60, 10, qvMouseAction_Move);
  ASSERT_TRUE(QvDragHandle::Get_bActiveDragHandle(&state));
  EXPECT_TRUE(state.m_bDragging);
  EXPECT_EQ(state.m_fOffsetHorizontal, 10.0f);
  EXPECT_EQ(state.m_eKind, 1);
  // The left handle was never dragged, so it doesn't take the release, yet the active handle is
  // cleared although that is the right one.
  EXPECT_FALSE(spLeft->OnHitBBox(60, 10, qvMouseAction_LeftUp));
  EXPECT_FALSE(QvDragHandle::m_spActiveDragHandle);
}

// Adds a cell alone on a canvas of 200 x 100 pixels. The cell's box is held in fractions of the
// canvas, so a drag of 10 pixels is 0.05 across but 0.1 down, and the unequal sides reveal a
// mix-up of the axes.
class QvCellHandleTest : public QvDragHandleTest {
protected:
  void SetUp() override {
    QvDragHandleTest::SetUp();
    Cells().clear();
    m_spCell = boost::make_shared<QvSlideCell>();
    m_spCell->tx0 = 0.1, m_spCell->ty0 = 0.2, m_spCell->tx1 = 0.4, m_spCell->ty1 = 0.5;
    m_spCanvas->Add_spSlideCell(m_spCell);
    // With no padding, a drag is divided by the full 200 and 100.
    m_spCanvas->m_fPad_t = {0.0f, 0.0f, 0.0f, 0.0f};
    Library()->UpdateChildrenIds();
    // The reshape works on the selected item, not on the handle's owner, so without this the drags
    // would leave the cell as it is.
    Select({m_spCell});
    Canvas(200, 100);
  }
  void Canvas(double w, double h) { *m_spCanvas->Get_pbbox(QV_ITEMBBOX_SCREEN) = QvBBox(0, w, 0, h, 0, 0); }
  // Presses at the centre of a freshly placed handle and releases where the move ended. The
  // results of move and release are left to the tests, which check the command and the box.
  void Drag(qvDragHandle eKind, float dx, float dy) {
    const boost::shared_ptr<QvDragHandle> spHandle = Handle(m_spCell, eKind, 50, 50);
    ASSERT_TRUE(spHandle->OnHitBBox(50, 50, qvMouseAction_LeftDown));
    spHandle->OnHitBBox(50 + dx, 50 + dy, qvMouseAction_Move);
    spHandle->OnHitBBox(50 + dx, 50 + dy, qvMouseAction_LeftUp);
  }
  std::array<double, 4> Box() const { return {m_spCell->tx0, m_spCell->ty0, m_spCell->tx1, m_spCell->ty1}; }
  boost::shared_ptr<QvSlideCell> m_spCell;
};

// 10 of 200 pixels and 20 of 100 give the offsets 0.05 and 0.20. The centre handle adds them to
// both corners, so the box moves from (0.1, 0.2)-(0.4, 0.5) to (0.15, 0.4)-(0.45, 0.7) and keeps
// its size.
TEST_F(QvCellHandleTest, TheCentreHandleIssuesAReshapeThatUndoAndRedoStepThrough) {
  Drag(QV_DRAGHANDLE_8, 10, 20);
  EXPECT_EQ(Feedback(), L"georeshape(drag_handle,8,0.05000|0.20000|0.00000) ...OK");
  const std::array<double, 4> after = Box();
  EXPECT_NEAR(after[0], 0.15, 1e-6);
  EXPECT_NEAR(after[1], 0.4, 1e-6);
  EXPECT_NEAR(after[2], 0.45, 1e-6);
  EXPECT_NEAR(after[3], 0.7, 1e-6);
  EXPECT_TRUE(m_spCell->Get_bModified());
  // The whole drag is one step in the history, since the move issues nothing.
  ASSERT_EQ(Manager()->Get_nUndo(), 1u);
  ASSERT_TRUE(Manager()->Undo());
  // Undo gives back the box the cell held, to the last bit, and redo the one the drag left: kept in
  // single precision, they came back as the nearest floats (0.1 as 0.100000001).
  EXPECT_EQ(Box(), (std::array<double, 4>{0.1, 0.2, 0.4, 0.5}));
  ASSERT_TRUE(Manager()->Redo());
  // Compared exactly with the box read after the drag, not with the round figures, which the drag
  // itself meets only within 1e-6.
  EXPECT_EQ(Box(), after);
}

// Kinds 0 and 1 move the box's x0 and x1, kinds 2 and 3 its y1 and y0. The command reports both
// offsets of the pointer, but the reshape uses the one along its edge: kind 0 sends 0.07 down in
// its first case and the box keeps its heights.
TEST_F(QvCellHandleTest, EachHandleMovesItsEdgeAndADragOfNothingIssuesNothing) {
  struct Case {
    qvDragHandle eKind;
    float dx, dy;
    std::wstring wszIssued;
    std::array<double, 4> box;
  };
  const Case aCases[] = {
      {QV_DRAGHANDLE_0, -20, 7, L"georeshape(drag_handle,0,-0.10000|0.07000|0.00000)", {0.0, 0.2, 0.4, 0.5}},
      {QV_DRAGHANDLE_1, 40, 0, L"georeshape(drag_handle,1,0.20000|0.00000|0.00000)", {0.1, 0.2, 0.6, 0.5}},
      {QV_DRAGHANDLE_2, 0, 10, L"georeshape(drag_handle,2,0.00000|0.10000|0.00000)", {0.1, 0.2, 0.4, 0.6}},
      {QV_DRAGHANDLE_3, 0, -10, L"georeshape(drag_handle,3,0.00000|-0.10000|0.00000)", {0.1, 0.1, 0.4, 0.5}},
      // A corner is reported; the reshape moves no corner.
      {QV_DRAGHANDLE_5, 10, 10, L"georeshape(drag_handle,5,0.05000|0.10000|0.00000)", {0.1, 0.2, 0.4, 0.5}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.eKind);
    // Each case starts from the same box; otherwise the edges moved by one would shift the figures
    // expected of the next.
    m_spCell->tx0 = 0.1, m_spCell->ty0 = 0.2, m_spCell->tx1 = 0.4, m_spCell->ty1 = 0.5;
    Drag(c.eKind, c.dx, c.dy);
    EXPECT_EQ(Issued(), c.wszIssued);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Box()[i], c.box[i], 1e-6) << i;
  }
  // Off and back on the spot, and on a page of no size: nothing issued, the press still ended.
  ForgetCommands();
  const boost::shared_ptr<QvDragHandle> spHandle = Handle(m_spCell, QV_DRAGHANDLE_8, 50, 50);
  spHandle->OnHitBBox(50, 50, qvMouseAction_LeftDown);
  spHandle->OnHitBBox(60, 50, qvMouseAction_Move);
  // Once past the threshold the drag stays a drag even back at its start, so the release is taken,
  // but its offset of zero gives no command.
  EXPECT_TRUE(spHandle->OnHitBBox(50, 50, qvMouseAction_LeftUp));
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  // A width of 0 leaves nothing to divide the drag by, so no command may come of it, not even for
  // the vertical part.
  Canvas(0, 100);
  Drag(QV_DRAGHANDLE_8, 10, 10);
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  EXPECT_FALSE(QvDragHandle::m_spActiveDragHandle);
}

// Adds nothing to the fixture; the name gives the command's own tests a suite apart from the
// handles' tests.
class QvGeoReshapeTest : public QvCellHandleTest {};

// Parameters are an action, a handle kind and three numbers parted by bars. Text that can't be
// read as a number, or a missing last part, is refused. An action other than drag_handle, or two
// numbers instead of three, succeeds without changing the box. The first case also shows that
// nothing holds the box on the page: 0.1 - 0.5 leaves it at -0.4.
TEST_F(QvGeoReshapeTest, TheCommandReadsItsParametersAsTheDesignSays) {
  struct Case {
    const wchar_t* wszParams;
    int eResult;
    std::array<double, 4> box;
  };
  const Case aCases[] = {
      {L"drag_handle,8,-0.5|0.0|0.0", QV_CMDRESULT_OK, {-0.4, 0.2, -0.1, 0.5}},
      {L"drag_handle,2,0.1|0.2|0", QV_CMDRESULT_OK, {0.1, 0.2, 0.4, 0.7}},
      {L"drag_handle,5,0.1|0.2|0", QV_CMDRESULT_OK, {0.1, 0.2, 0.4, 0.5}},
      {L"drag_handle,8,0.1|0.2", QV_CMDRESULT_OK, {0.1, 0.2, 0.4, 0.5}},
      {L"drag_vertex,8,0.1|0.2|0", QV_CMDRESULT_OK, {0.1, 0.2, 0.4, 0.5}},
      {L"drag_handle,8,0.1|x|0", QV_CMDRESULT_WRONGPARAMS, {0.1, 0.2, 0.4, 0.5}},
      {L"drag_handle,eight,0.1|0.2|0", QV_CMDRESULT_WRONGPARAMS, {0.1, 0.2, 0.4, 0.5}},
      {L"drag_handle,8", QV_CMDRESULT_WRONGPARAMS, {0.1, 0.2, 0.4, 0.5}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.wszParams);
    // Empties the undo history too, which is why the count below is 1 or 0 for each case and
    // doesn't grow through the table.
    ForgetCommands();
    m_spCell->tx0 = 0.1, m_spCell->ty0 = 0.2, m_spCell->tx1 = 0.4, m_spCell->ty1 = 0.5;
    EXPECT_EQ(Run(L"georeshape", c.wszParams), c.eResult);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Box()[i], c.box[i], 1e-6) << i;
    // Refused commands are not kept for undo; the others are, changed or not.
    EXPECT_EQ(Manager()->Get_nUndo(), c.eResult == QV_CMDRESULT_OK ? 1u : 0u);
  }
  // Not a cell (a section; with nothing selected, the library): succeeds and changes nothing.
  for (const boost::shared_ptr<QvItem>& spOther : {boost::shared_ptr<QvItem>(Section(0)), boost::shared_ptr<QvItem>()}) {
    Select({spOther});
    // The null entry stands for an empty selection, which is made here.
    if (!spOther) Select({});
    EXPECT_EQ(Run(L"georeshape", L"drag_handle,8,0.1|0.2|0"), QV_CMDRESULT_OK);
    // The cell still has its starting box from the table's last case, which was refused, so any
    // difference would come from the command just run.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Box()[i], (std::array<double, 4>{0.1, 0.2, 0.4, 0.5})[i], 1e-6) << i;
  }
}

}  // namespace

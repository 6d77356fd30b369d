// The main view's input against its key and mouse tables, with a receiver that records the calls
// the view makes of the core, the instrument and the boxes; the view's frame (its size, its first
// draw, the fixed GL state read back from a headless context).
#include "QvMainViewInput.h"

#include "basics/QvScopedValue.h"
#include "basics/QvTextEditModel.h"
#include "support/QvHeadlessGL.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Appends one text line per call to a single list, so comparing m_vCalls checks the order, the
// arguments and the absence of other calls in one go. The plain state getters log nothing and
// answer from the public flags, which a test sets before it sends input.
class QvRecordingReceiver : public QvMainViewReceiver {
public:
  // A missing core is never ready, whatever m_bReady holds, so a test that clears m_bCore alone
  // has also made the core not ready.
  bool Get_bCoreReady() override { return m_bCore && m_bReady; }
  bool Get_bCoreExists() override { return m_bCore; }
  void Mouse(qvMouseAction eAction, int x, int y) override { Log("mouse " + N(eAction) + " " + N(x) + " " + N(y)); }
  void OnKey_Function(qvFKeyIndex eKey) override { Log("function " + N(eKey)); }
  void OnKey_Char(unsigned uiChar) override { Log("char " + N(static_cast<int>(uiChar))); }
  // Logged before the answer, so a key that is refused still shows up in the list. The same holds
  // for the notes offered below.
  bool OnUserData_Key(int nKey) override {
    Log("userkey " + N(nKey));
    return m_bKeyTaken;
  }
  bool Get_bInputActive() override { return m_bInputActive; }
  bool Get_bPageTextEditing() override { return m_bPageTextEditing; }
  void PageTextStroke(int eStroke, bool bShift) override { Log("stroke " + N(eStroke) + (bShift ? " shift" : "")); }
  bool Set_nAlphanumericNote(unsigned uiChar, bool bNoteOn) override {
    Log(std::string(bNoteOn ? "note on " : "note off ") + N(static_cast<int>(uiChar)));
    return m_setPlayable.count(uiChar) > 0;
  }
  bool Get_bSplashShown() override { return m_bSplash; }
  // Clears the flag as the call is made, so the next key in the same test finds no splash.
  void TakeSplashAway() override {
    m_bSplash = false;
    Log("splash away");
  }
  void SetScrollWheelLocation(float x, float y) override { Log("wheel at " + N(x) + " " + N(y)); }
  void ScrollWheel(float dx, float dy, float dz) override { Log("scroll " + N(dx) + " " + N(dy) + " " + N(dz)); }
  void UpdateBoxes(qvUIUpdate eCode) override { Log("update " + N(eCode)); }
  void Redraw() override { Log("redraw"); }
  // The sizes arrive here as whole numbers, so a frame 600.25 high is logged as 600.
  void Set_nCoreSize(int nNx, int nNy) override { Log("size " + N(nNx) + " " + N(nNy)); }
  void ResizeBoxes(int nNx, int nNy) override { Log("boxes " + N(nNx) + " " + N(nNy)); }
  void DrawCore(int nNx, int nNy) override { Log("draw " + N(nNx) + " " + N(nNy)); }
  void PrepareOnce() override { Log("prepare once"); }

  // The defaults describe a ready core with no text input, no page cell being edited and no
  // splash, so a test sets only what differs.
  bool m_bCore = true;
  bool m_bReady = true;
  bool m_bKeyTaken = true;
  bool m_bInputActive = false;
  bool m_bPageTextEditing = false;
  bool m_bSplash = false;
  // Characters the instrument accepts. Empty by default, so every note is offered, logged and
  // declined.
  std::set<unsigned> m_setPlayable;
  std::vector<std::string> m_vCalls;

private:
  // Integers, enums and floats share this one form. std::to_string gives six decimals; the
  // trailing zeros go, then a bare point: 0.5 becomes "0.500000" and then "0.5", while 800 becomes
  // "800.", then "800". The point stops the erasing, so the zeros of 800 itself survive.
  static std::string N(double f) {
    std::string sz = std::to_string(f);
    sz.erase(sz.find_last_not_of('0') + 1);
    if (sz.back() == '.') sz.pop_back();
    return sz;
  }
  void Log(const std::string& sz) { m_vCalls.push_back(sz); }
};

using Calls = std::vector<std::string>;

TEST(QvMainViewInputTest, APointerPositionReachesTheCoreTruncatedFromTheTop) {
  struct Case {
    double fx, fy, fcy;
    int x, y;
  };
  // The height is subtracted from before the fraction is cut: 600 - 0.2 = 599.8 gives 599, and 600
  // - 300.5 = 299.5 gives 299. Cutting y first would give 600 and 300 instead, one row too low.
  const Case acases[] = {
      {10.7, 0.2, 600.0, 10, 599},  // the bottom row, y from the top
      {0.0, 600.0, 600.0, 0, 0},    // the top edge
      {319.99, 300.5, 600.0, 319, 299},
  };
  for (const Case& c : acases) {
    // No case expects a negative value, so an output that CorePoint left unwritten would fail.
    int x = -1, y = -1;
    QvMainViewInput::CorePoint(c.fx, c.fy, c.fcy, &x, &y);
    EXPECT_EQ(x, c.x) << c.fx;
    EXPECT_EQ(y, c.y) << c.fy;
  }
}

TEST(QvMainViewInputTest, PressesAndReleasesGiveTheActionsOfTheMouseTable) {
  // The actions are held as int so that -1 can stand for "send nothing", which is no mouse action.
  struct Case {
    Qt::MouseButton eButton;
    int nClicks;
    int ePress;
    int eRelease;
  };
  const Case acases[] = {
      {Qt::LeftButton, 1, qvMouseAction_LeftDown, qvMouseAction_LeftUp},
      {Qt::LeftButton, 2, qvMouseAction_DoubleClick, qvMouseAction_LeftUp},
      {Qt::LeftButton, 3, qvMouseAction_LeftDown, qvMouseAction_LeftUp},  // only exactly two is a double click
      {Qt::RightButton, 1, qvMouseAction_RightDown, qvMouseAction_RightUp},
      {Qt::MiddleButton, 1, -1, qvMouseAction_LeftUp},  // a third button's press sends nothing, its release a left up
  };
  for (const Case& c : acases) {
    EXPECT_EQ(QvMainViewInput::PressAction(c.eButton, c.nClicks), c.ePress) << c.eButton << " x" << c.nClicks;
    EXPECT_EQ(QvMainViewInput::ReleaseAction(c.eButton), c.eRelease) << c.eButton;
  }
}

TEST(QvMainViewInputTest, NavigationAndFunctionKeysGiveTheirIndexes) {
  struct Case {
    int nKey;
    int eIndex;
  };
  // -1 means the key has no index of its own. Delete's 41 lies outside the run of F keys, which
  // goes from 10 to 21.
  const Case acases[] = {
      {Qt::Key_Up, 0},       {Qt::Key_Down, 1},  {Qt::Key_Left, 2},      {Qt::Key_Right, 3},
      {Qt::Key_PageUp, 4},   {Qt::Key_PageDown, 5}, {Qt::Key_Home, 6},   {Qt::Key_Clear, 6},  // Begin is Home
      {Qt::Key_End, 7},      {Qt::Key_Delete, 41}, {Qt::Key_F1, 10},     {Qt::Key_F10, 19},
      {Qt::Key_F11, 20},     {Qt::Key_F12, 21},  {Qt::Key_F13, -1},      {Qt::Key_A, -1},
      {Qt::Key_Backspace, -1}, {Qt::Key_Tab, -1},
  };
  for (const Case& c : acases) EXPECT_EQ(QvMainViewInput::FunctionKey(c.nKey), c.eIndex) << std::hex << c.nKey;
  // Every F key in order.
  for (int zi = 0; zi < 12; ++zi) EXPECT_EQ(QvMainViewInput::FunctionKey(Qt::Key_F1 + zi), 10 + zi);
  // F3 is 10 + 2 = 12. Tab has no index in FunctionKey, yet KeyDown reports it as function 8, and
  // its "\t" reaches neither the instrument nor the core as a character.
  QvRecordingReceiver receiver;
  EXPECT_TRUE(QvMainViewInput::KeyDown(receiver, Qt::Key_F3, u""));
  EXPECT_TRUE(QvMainViewInput::KeyDown(receiver, Qt::Key_Tab, u"\t"));
  EXPECT_EQ(receiver.m_vCalls, (Calls{"function 12", "function 8"}));
}

TEST(QvMainViewInputTest, BackspaceIsABackspaceOnlyWhileATextInputIsEdited) {
  struct Case {
    bool bInputActive, bTaken;
    Calls calls;
  };
  // The key code depends on the input state alone: 8 while a text input is active, otherwise 127.
  // Whether the receiver takes the key decides only if an update follows.
  const Case acases[] = {
      {true, true, {"userkey 8", "update 5"}},
      {false, true, {"userkey 127", "update 5"}},
      {false, false, {"userkey 127"}},  // not taken: nothing to redraw, and it is no character either
  };
  for (const Case& c : acases) {
    QvRecordingReceiver receiver;
    receiver.m_bInputActive = c.bInputActive;
    receiver.m_bKeyTaken = c.bTaken;
    // True even when the receiver declines the key: Backspace counts as used, so its "\b" is not
    // offered as a note or typed.
    EXPECT_TRUE(QvMainViewInput::KeyDown(receiver, Qt::Key_Backspace, u"\b"));
    EXPECT_EQ(receiver.m_vCalls, c.calls);
  }
}

TEST(QvMainViewInputTest, TypedTextPlaysTheInstrumentFirstAndReachesTheCoreOnlyWhenNothingPlayed) {
  {
    // The instrument takes the first of two: both are offered, the first sounds, neither reaches the core.
    QvRecordingReceiver receiver;
    // Only 'a' plays, and its update comes at once, before 'b' is offered. One accepted note keeps
    // the whole text from the core, so no "char 98" follows although 'b' was declined.
    receiver.m_setPlayable = {'a'};
    QvMainViewInput::KeyDown(receiver, Qt::Key_A, u"ab");
    EXPECT_EQ(receiver.m_vCalls, (Calls{"note on 97", "update 5", "note on 98"}));
  }
  {
    QvRecordingReceiver receiver;
    // With nothing playable, all the notes are offered before the first character goes to the
    // core; the two kinds of call are not interleaved.
    QvMainViewInput::KeyDown(receiver, Qt::Key_A, u"ab");
    EXPECT_EQ(receiver.m_vCalls, (Calls{"note on 97", "note on 98", "char 97", "char 98"}));
  }
  {
    // The keypad's Enter is the core's 3; Return its 13.
    QvRecordingReceiver receiver;
    // Both keys carry the same text "\r", so only the key code can tell 3 from 13. The replaced
    // value is used for the note as well as for the character.
    QvMainViewInput::KeyDown(receiver, Qt::Key_Enter, u"\r");
    QvMainViewInput::KeyDown(receiver, Qt::Key_Return, u"\r");
    EXPECT_EQ(receiver.m_vCalls, (Calls{"note on 3", "char 3", "note on 13", "char 13"}));
  }
  {
    // A modifier alone types nothing and is left to the platform.
    QvRecordingReceiver receiver;
    EXPECT_FALSE(QvMainViewInput::KeyDown(receiver, Qt::Key_Shift, u""));
    EXPECT_TRUE(receiver.m_vCalls.empty());
  }
  {
    // The release stops the notes the instrument takes, and tells the core nothing.
    QvRecordingReceiver receiver;
    // 'a' is declined and still gets its note off; only the accepted 'b' brings an update.
    receiver.m_setPlayable = {'b'};
    QvMainViewInput::KeyUp(receiver, u"ab");
    EXPECT_EQ(receiver.m_vCalls, (Calls{"note off 97", "note off 98", "update 5"}));
  }
}

// While a page cell is typed into, every key is the cell's and none is offered to the instrument,
// even one that plays: the editing and clipboard keys as strokes, as any text editor takes them
// (Shift passed along to select), the rest as text; a modifier alone is left to the platform.
TEST(QvMainViewInputTest, WhileAPageCellIsTypedIntoNoKeyPlaysAndEachIsAnEditorsKey) {
  struct Case {
    int nQtKey;
    Qt::KeyboardModifiers modifiers;
    std::u16string text;
    bool bUsed;
    Calls calls;
  };
  const Qt::KeyboardModifiers kNone = Qt::NoModifier, kShift = Qt::ShiftModifier, kControl = Qt::ControlModifier;
  // Builds the same text as the receiver's PageTextStroke, which prints whole numbers without a
  // decimal point, so the strings can be compared directly.
  const auto Stroke = [](int eStroke, bool bShift) { return "stroke " + std::to_string(eStroke) + (bShift ? " shift" : ""); };
  // Backspace goes in as character 8 though its text is empty, while Delete is a stroke and its
  // "\x7f" is never typed. Shift is passed along even where it helped choose the stroke, as in
  // Shift+Delete for cut. F5 counts as used but calls nothing, so it cannot act on the program
  // during typing.
  const Case acases[] = {
      {Qt::Key_A, kNone, u"a", true, {"char 97"}},
      {Qt::Key_A, kShift, u"A", true, {"char 65"}},
      {Qt::Key_Space, kNone, u" ", true, {"char 32"}},
      {Qt::Key_Backspace, kNone, u"", true, {"char 8"}},
      {Qt::Key_Return, kNone, u"\r", true, {"char 13"}},
      {Qt::Key_Enter, kNone, u"\r", true, {"char 3"}},
      {Qt::Key_Escape, kNone, u"\x1b", true, {"char 27"}},
      {Qt::Key_Tab, kNone, u"\t", true, {"char 9"}},
      {Qt::Key_Left, kNone, u"", true, {Stroke(qvTextEditKey_Left, false)}},
      {Qt::Key_Left, kShift, u"", true, {Stroke(qvTextEditKey_Left, true)}},
      {Qt::Key_Left, kControl, u"", true, {Stroke(qvTextEditKey_WordLeft, false)}},
      {Qt::Key_Right, kControl | kShift, u"", true, {Stroke(qvTextEditKey_WordRight, true)}},
      {Qt::Key_Up, kNone, u"", true, {Stroke(qvTextEditKey_Up, false)}},
      {Qt::Key_Down, kShift, u"", true, {Stroke(qvTextEditKey_Down, true)}},
      {Qt::Key_Home, kShift, u"", true, {Stroke(qvTextEditKey_Home, true)}},
      {Qt::Key_Home, kControl, u"", true, {Stroke(qvTextEditKey_TextStart, false)}},
      {Qt::Key_End, kControl, u"", true, {Stroke(qvTextEditKey_TextEnd, false)}},
      {Qt::Key_Delete, kNone, u"\x7f", true, {Stroke(qvTextEditKey_Delete, false)}},
      {Qt::Key_Delete, kShift, u"\x7f", true, {Stroke(qvPageStroke_Cut, true)}},
      {Qt::Key_A, kControl, u"", true, {Stroke(qvTextEditKey_SelectAll, false)}},
      {Qt::Key_C, kControl, u"", true, {Stroke(qvPageStroke_Copy, false)}},
      {Qt::Key_X, kControl, u"", true, {Stroke(qvPageStroke_Cut, false)}},
      {Qt::Key_V, kControl, u"", true, {Stroke(qvPageStroke_Paste, false)}},
      {Qt::Key_Insert, kShift, u"", true, {Stroke(qvPageStroke_Paste, true)}},
      {Qt::Key_F5, kNone, u"", true, {}},
      {Qt::Key_Shift, kShift, u"", false, {}},
  };
  for (const Case& c : acases) {
    QvRecordingReceiver receiver;
    receiver.m_bPageTextEditing = true;
    // These characters would play outside a page cell, so a key that slipped through to the
    // instrument would log a note and be kept from the core.
    receiver.m_setPlayable = {'a', 'A', ' ', 13, 3};
    EXPECT_EQ(QvMainViewInput::KeyDown(receiver, c.nQtKey, c.text, c.modifiers), c.bUsed) << c.nQtKey;
    EXPECT_EQ(receiver.m_vCalls, c.calls) << c.nQtKey << " " << c.modifiers;
  }
  // -1 says that the key is no stroke. The modifier matters: C is copy with Control and plain text
  // without it.
  EXPECT_EQ(QvMainViewInput::PageTextStroke(Qt::Key_B, kControl), -1) << "Control+B is no editor's key here";
  EXPECT_EQ(QvMainViewInput::PageTextStroke(Qt::Key_C, kNone), -1) << "a plain c types";
}

TEST(QvMainViewInputTest, TheFirstKeyTakesTheSplashAwayButFunctionKeysStillAct) {
  {
    // The first press is used up by the splash and is neither played nor typed. The same key
    // pressed again goes the normal way, because the receiver cleared its flag.
    QvRecordingReceiver receiver;
    receiver.m_bSplash = true;
    QvMainViewInput::KeyDown(receiver, Qt::Key_A, u"a");
    QvMainViewInput::KeyDown(receiver, Qt::Key_A, u"a");
    EXPECT_EQ(receiver.m_vCalls, (Calls{"splash away", "note on 97", "char 97"}));
  }
  {
    // Unlike a typed character, Home does both on one press: it takes the splash away and then
    // acts as function 6.
    QvRecordingReceiver receiver;
    receiver.m_bSplash = true;
    QvMainViewInput::KeyDown(receiver, Qt::Key_Home, u"");
    EXPECT_EQ(receiver.m_vCalls, (Calls{"splash away", "function 6"}));
  }
}

TEST(QvMainViewInputTest, AScrollReachesTheCoreUnlessAllItsDeltasAreZero) {
  struct Case {
    float dx, dy, dz;
    bool bCore, bReady;
    Calls calls;
  };
  // The deltas are tested one by one, not by their sum: 1 + -1 + 0 = 0 still scrolls. The location
  // is set in every case. A core that exists but is not ready gets a redraw without a scroll, and
  // with no core nothing more happens.
  const Case acases[] = {
      {1.0f, -1.0f, 0.0f, true, true, {"wheel at 5 7", "scroll 1 -1 0", "redraw"}},  // the sum 0 still scrolls
      {0.0f, 0.0f, 0.0f, true, true, {"wheel at 5 7"}},
      {0.0f, 0.5f, 0.0f, false, false, {"wheel at 5 7"}},
      {0.0f, 0.5f, 0.0f, true, false, {"wheel at 5 7", "redraw"}},
  };
  for (const Case& c : acases) {
    QvRecordingReceiver receiver;
    receiver.m_bCore = c.bCore;
    receiver.m_bReady = c.bReady;
    QvMainViewInput::Wheel(receiver, 5.0f, 7.0f, c.dx, c.dy, c.dz);
    EXPECT_EQ(receiver.m_vCalls, c.calls) << c.dx << " " << c.dy;
  }
  float dx = 0.0f, dy = 0.0f;
  // The arguments are the angle in x and y, then the pixels in x and y. With no pixels, 120 angle
  // units make 1.
  QvMainViewInput::WheelDeltas(0, 120, 0, 0, &dx, &dy);  // one notch
  EXPECT_FLOAT_EQ(dx, 0.0f);
  EXPECT_FLOAT_EQ(dy, 1.0f);
  // Pixels are divided by 10: 5 gives 0.5 and -20 gives -2. The angles would have given -2 and 1,
  // so the result shows which pair was used.
  QvMainViewInput::WheelDeltas(-240, 120, 5, -20, &dx, &dy);  // a touchpad's pixels win
  EXPECT_FLOAT_EQ(dx, 0.5f);
  EXPECT_FLOAT_EQ(dy, -2.0f);
}

TEST(QvMainViewInputTest, TheCursorsOfTheThemeNumbers) {
  EXPECT_EQ(QvMainViewInput::Cursor(0), Qt::ArrowCursor);
  EXPECT_EQ(QvMainViewInput::Cursor(1), Qt::DragCopyCursor);
  EXPECT_EQ(QvMainViewInput::Cursor(10), Qt::PointingHandCursor);
}

// ResizeGL returns whether the size changed. The core is told its size on every call, which is why
// the unchanged second call still logs "size 800 600", but without boxes or an update.
TEST(QvMainViewFrameTest, OnlyAChangedSizeRefreshesTheBoxes) {
  QvRecordingReceiver receiver;
  QvMainViewFrame frame;
  EXPECT_TRUE(frame.ResizeGL(receiver, 800.0f, 600.0f));
  EXPECT_FALSE(frame.ResizeGL(receiver, 800.0f, 600.0f));
  EXPECT_TRUE(frame.ResizeGL(receiver, 800.0f, 600.25f));  // less than a pixel is still a change
  EXPECT_EQ(receiver.m_vCalls, (Calls{"size 800 600", "boxes 800 600", "update 9", "size 800 600", "size 800 600",
                                      "boxes 800 600", "update 9"}));
  // The frame keeps the unrounded height. Comparing the whole numbers sent to the core would miss
  // the step from 600 to 600.25.
  EXPECT_FLOAT_EQ(frame.m_fcy, 600.25f);
}

TEST(QvMainViewFrameTest, TheFirstDrawAppliesTheSizeAndWithoutACoreDrawsNothing) {
  QvRecordingReceiver receiver;
  receiver.m_bCore = false;
  QvMainViewFrame frame;
  // Without a core the boxes are still sized and updated, but no "size" or "draw" is logged and
  // the result is false.
  EXPECT_FALSE(frame.DrawRect(receiver, 640.0f, 480.0f));
  EXPECT_EQ(receiver.m_vCalls, (Calls{"boxes 640 480", "update 9"}));
  receiver.m_vCalls.clear();
  receiver.m_bCore = true;
  // The size is the one the first call already applied, so only the draw remains.
  EXPECT_TRUE(frame.DrawRect(receiver, 640.0f, 480.0f));
  EXPECT_EQ(receiver.m_vCalls, (Calls{"draw 640 480"}));
}

class QvMainViewGLTest : public QvGLTest {};

TEST_F(QvMainViewGLTest, EveryPrepareSetsTheFixedStateAndOnlyTheFirstLoadsTheRest) {
  // The flag is static and so shared by all frames in the process. Despite its name, false is the
  // state in which the one-time loading is still due, as the single "prepare once" below shows.
  const QvScopedValue scopedFirst(QvMainViewFrame::s_bFirstTime, false);
  QvRecordingReceiver receiver;
  QvMainViewFrame frame;
  // The second round spoils the state again, so it passes only if PrepareOpenGL sets it on every
  // call and not just along with the one-time loading.
  for (int iRound = 0; iRound < 2; ++iRound) {
    // Everything the prepare sets, put elsewhere first.
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    // Culling is expected to be off afterwards too, so this line checks that the prepare does not
    // turn it on. The other values set here differ from the expected ones.
    glDisable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glPolygonOffset(0.0f, 0.0f);
    glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
    frame.PrepareOpenGL(receiver);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // Culling stays with the drawings that cull: on for everything it hides the screen-space
    // quads drawn clockwise (a point's dot).
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint aiValue[1] = {0};
    glGetIntegerv(GL_SHADE_MODEL, aiValue);
    EXPECT_EQ(aiValue[0], GL_SMOOTH);
    glGetIntegerv(GL_FRONT_FACE, aiValue);
    EXPECT_EQ(aiValue[0], GL_CCW);
    glGetIntegerv(GL_CULL_FACE_MODE, aiValue);
    EXPECT_EQ(aiValue[0], GL_BACK);
    // Four elements because the clear colour writes four floats; the offset queries fill only the
    // first. No check expects the starting -1, so a failed query cannot pass.
    GLfloat afValue[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, afValue);
    EXPECT_FLOAT_EQ(afValue[0], 1.0f);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, afValue);
    EXPECT_FLOAT_EQ(afValue[0], 1.0f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, afValue);
    for (const GLfloat f : afValue) EXPECT_FLOAT_EQ(f, 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));  // the offset's modes stay off
  }
  // The prepare leaves the depth test on; this puts it back to GL's default of off.
  glDisable(GL_DEPTH_TEST);
  // Both rounds send update 0, but the one-time loading comes in the first round only, ahead of
  // its update.
  EXPECT_EQ(receiver.m_vCalls, (Calls{"prepare once", "update 0", "update 0"}));
}

}  // namespace

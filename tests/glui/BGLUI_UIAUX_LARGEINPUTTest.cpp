// The multi-line editor: its text and lines, appending and inserting whole lines, wrapping at the
// box's width (words measured with FTGL's own DejaVu Sans at 11 points), the moving and scrolling
// keys with the scroll bar, the editing keys, clicks and drags through the layer's mouse entry
// point, and the selection drawn into a full-size frame.
#include "glui/BGLUI_UIAUX_LARGEINPUT.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "glui/BGLUI_UIRANGE.h"
#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetLayer;
using Truth = QvUITest::DejaVuTruth;

constexpr int kSlider = 10;

// n lines "line 0" .. "line n-1".
std::string Numbered(int n) {
  std::string sz;
  for (int i = 0; i < n; ++i) sz += "line " + std::to_string(i) + "\n";
  return sz;
}

// A box whose window holds exactly nShown lines, with the text, being edited.
QvUIAuxLargeInput* Editing(const std::string& sz, int nShown = 4, int bWrap = 0) {
  QvUIAuxLargeInput probe(0, 0, 100, 100, 1, kSlider, bWrap);
  const int LS = probe.Get_nLineStep();
  auto* p = new QvUIAuxLargeInput(0, 0, 300, nShown * LS + (bWrap ? LS / 2 : kSlider), 1, kSlider, bWrap);
  p->SetValue(sz.c_str());
  p->m_bAccepting = 1;
  return p;
}

int Count(const std::string& sz, char c) { return static_cast<int>(std::count(sz.begin(), sz.end(), c)); }

TEST_F(WidgetLayer, TheTextAlwaysEndsWithALineBreak) {
  struct {
    const char* szIn;
    const char* szStored;
    int nLines;
  } const aCases[] = {{"abc", "abc\n", 1}, {"", "\n", 1}, {"\n", "\n", 1}, {nullptr, "\n", 0}, {"a\nb", "a\nb\n", 2}};
  for (const auto& c : aCases) {
    QvUIAuxLargeInput box(0, 0, 200, 100, 1, kSlider, 0);
    box.SetValue(c.szIn);
    EXPECT_STREQ(box.Get_szValue(), c.szStored) << (c.szIn ? c.szIn : "null");
    EXPECT_EQ(box.m_nLines, c.nLines) << (c.szIn ? c.szIn : "null");
  }
  QvUIAuxLargeInput fresh(0, 0, 200, 100, 1, kSlider, 0);
  EXPECT_STREQ(fresh.Get_szValue(), "\n");
  EXPECT_EQ(fresh.m_iCursor, 0);
  EXPECT_EQ(fresh.m_bAccepting, 0);
  EXPECT_TRUE(fresh.GetType() & QV_UITYPE_LARGEINPUT);
  EXPECT_TRUE(fresh.GetType() & QV_UITYPE_GROUP);
  EXPECT_STREQ(fresh.GetTypeString(), "QvUILargeInput");
}

TEST_F(WidgetLayer, LinesDoNotOverlap) {
  // The step between baselines holds a capital and the font's descent (which FTGL reports
  // negative): a step of the capital's height alone would draw descenders into the next line.
  Truth truth;
  QvUIAuxLargeInput box(0, 0, 200, 100, 1, kSlider, 0);
  const FTBBox k = truth.Box("K");
  const int H = static_cast<int>(k.Upper().Y() - k.Lower().Y());
  const int D = static_cast<int>(-truth.font.Descender());
  ASSERT_GT(D, 0);
  EXPECT_EQ(box.Get_nLineStep(), H + D + 1);
  EXPECT_EQ(box.m_nLinesInWindow, (100 - kSlider) / box.Get_nLineStep());
}

TEST_F(WidgetLayer, AppendedAndAddedTextIsWholeLines) {
  QvUIAuxLargeInput box(0, 0, 200, 100, 1, kSlider, 0);
  box.appendText("word");
  EXPECT_STREQ(box.Get_szValue(), "word\n");
  EXPECT_EQ(box.m_iSelectStart, 0);
  EXPECT_EQ(box.m_iSelectEnd, 5);
  EXPECT_EQ(box.m_iCursor, 0);
  box.appendText("more\n");
  EXPECT_STREQ(box.Get_szValue(), "word\nmore\n");
  EXPECT_EQ(box.m_iSelectStart, 5);
  EXPECT_EQ(box.m_iSelectEnd, 10);
  EXPECT_EQ(box.m_iCursor, 5);
  box.appendText(nullptr);
  EXPECT_STREQ(box.Get_szValue(), "word\nmore\n");

  // addText: exactly one line break between the new text and what followed the selection.
  struct {
    const char* szText;
    int iStart, iEnd;
    const char* szAdd;
    const char* szAfter;
    int iSelectEnd;
  } const aCases[] = {
      {"abc", 0, 0, "xy\n", "xy\nabc\n", 3},  // ends with one: unchanged
      {"abc", 0, 0, "xy", "xy\nabc\n", 3},    // a break added before the old first line
      {"abc", 0, 3, "xy", "xy\n", 2},          // the selection ends at a break: none added
      {"abc", 0, 3, "xy\n", "xy\n", 2},        // ... and t's own is dropped
      {"abc", 0, 0, "", "\nabc\n", 1},         // empty t counts as not ending with one
  };
  for (const auto& c : aCases) {
    QvUIAuxLargeInput b(0, 0, 200, 100, 1, kSlider, 0);
    b.SetValue(c.szText);
    b.m_iSelectStart = c.iStart;
    b.m_iSelectEnd = c.iEnd;
    b.addText(c.szAdd);
    EXPECT_STREQ(b.Get_szValue(), c.szAfter) << c.szAdd << " over [" << c.iStart << ", " << c.iEnd << ")";
    EXPECT_EQ(b.m_iSelectStart, c.iStart);
    EXPECT_EQ(b.m_iSelectEnd, c.iSelectEnd);
    EXPECT_EQ(b.m_iCursor, c.iSelectEnd);
  }

  // addNewLine: from inside a line to the start of the next one, from a line start it stays.
  QvUIAuxLargeInput n(0, 0, 200, 100, 1, kSlider, 0);
  n.SetValue("ab\ncd\n");
  n.m_iCursor = 1;
  n.addNewLine("xy");
  EXPECT_STREQ(n.Get_szValue(), "ab\nxy\ncd\n");
  n.m_iCursor = 3;
  n.addNewLine(nullptr);
  EXPECT_EQ(n.m_iCursor, 3);

  // removeText keeps the rest and leaves the cursor at the cut; out-of-range ends are clamped.
  n.removeText(3, 6);
  EXPECT_STREQ(n.Get_szValue(), "ab\ncd\n");
  EXPECT_EQ(n.m_iCursor, 3);
  n.removeText(-5, 99);
  EXPECT_STREQ(n.Get_szValue(), "\n");
}

TEST_F(WidgetLayer, WrappingBreaksAtTheLastBlankThatFits) {
  Truth truth;
  // A = W - 10 - sw: between the widths of two words and of three.
  const int w2 = static_cast<int>(truth.Width("cat dog")), w3 = static_cast<int>(truth.Width("cat dog owl"));
  ASSERT_LT(w2, w3);
  const int W = w2 + 10 + kSlider + (w3 - w2) / 2;
  QvUIAuxLargeInput box(0, 0, W, 100, 1, kSlider, 1);
  ASSERT_EQ(box.m_pBottomSlider, nullptr);
  box.SetValue("cat dog owl");
  EXPECT_STREQ(box.Get_szValue(), "cat dog owl\n") << "the text keeps its blanks";
  EXPECT_STREQ(box.Get_szDisplayText(), "cat dog\nowl\n");
  EXPECT_EQ(box.m_nLines, 2);

  struct {
    const char* szText;
    const char* szShown;
  } const aCases[] = {
      {"cat dog", "cat dog\n"},                       // fits whole: unbroken
      {"cat\ndog owl", "cat\ndog owl\n"},             // own breaks stay
      {"cat dog owl cat", "cat dog\nowl cat\n"},      // each line refilled
      {"hippopotamuses cat", "hippopotamuses\ncat\n"},  // a word wider than the box stands alone
  };
  const int wLong = static_cast<int>(truth.Width("hippopotamuses"));
  ASSERT_GT(wLong, W - 10 - kSlider) << "the long word must not fit";
  for (const auto& c : aCases) {
    box.SetValue(c.szText);
    EXPECT_STREQ(box.Get_szDisplayText(), c.szShown) << c.szText;
    EXPECT_EQ(std::string(box.Get_szDisplayText()).size(), std::string(box.Get_szValue()).size());
  }
  // A long word followed by more: nothing lost, the others wrapped after it.
  box.SetValue("hippopotamuses cat dog owl");
  EXPECT_STREQ(box.Get_szDisplayText(), "hippopotamuses\ncat dog\nowl\n");

  // Wider, the same text goes on one line again.
  box.SetSize(w3 + 10 + kSlider + 5, 100);
  box.SetValue("cat dog owl");
  EXPECT_STREQ(box.Get_szDisplayText(), "cat dog owl\n");
  box.SetSize(W, 100);
  EXPECT_STREQ(box.Get_szDisplayText(), "cat dog\nowl\n") << "a narrower box wraps again";
  EXPECT_EQ(box.m_nLines, 2);

  // Typing builds on the display text: the wrapping's break becomes the text's own.
  box.m_bAccepting = 1;
  box.m_iCursor = 3;
  box.m_iSelectStart = box.m_iSelectEnd = 3;
  EXPECT_EQ(box.checkKey('s', 0), 1);
  EXPECT_STREQ(box.Get_szValue(), "cats dog\nowl\n");
}

TEST_F(WidgetLayer, DownAndPageDownScrollTheTopLineAndTheScrollBarFollows) {
  QvUIAuxLargeInput* p = Editing(Numbered(10), 4);
  ASSERT_EQ(p->m_nLinesInWindow, 4);
  EXPECT_EQ(p->Get_nScrollRange(), 7);
  EXPECT_FLOAT_EQ(p->m_pRightSlider->m_fMaxValue, 7.0f);
  // The cursor on line 3, column 2.
  p->m_iCursor = 3 * 7 + 2;
  EXPECT_EQ(p->checkKey(359, 0), 1);
  EXPECT_EQ(p->m_iCursor, 4 * 7 + 2);
  EXPECT_EQ(p->m_iTopLine, 1);
  EXPECT_FLOAT_EQ(p->m_pRightSlider->Get_fValue(), 6.0f);
  // Up from line 4 lands on line 3; the top line stays until the cursor reaches it.
  EXPECT_EQ(p->checkKey(357, 0), 1);
  EXPECT_EQ(p->m_iCursor, 3 * 7 + 2);
  EXPECT_EQ(p->m_iTopLine, 1);
  p->m_iCursor = 7;
  EXPECT_EQ(p->checkKey(357, 0), 1);
  EXPECT_EQ(p->m_iCursor, 0);
  EXPECT_EQ(p->m_iTopLine, 0);
  EXPECT_EQ(p->checkKey(357, 0), 1) << "up on the first line";
  EXPECT_EQ(p->m_iCursor, 0);

  // The scroll bar moved by hand sets the top line.
  p->m_pRightSlider->SetValue(4.0f);
  qvuiAuxLargeInputHandleRightSlider(p->m_pRightSlider);
  EXPECT_EQ(p->m_iTopLine, 3);

  QvUIAuxLargeInput* q = Editing(Numbered(20), 6);
  ASSERT_EQ(q->m_nLinesInWindow, 6);
  EXPECT_EQ(q->checkKey(361, 0), 1);
  EXPECT_EQ(q->m_iTopLine, 4);
  EXPECT_EQ(q->m_iCursor, static_cast<int>(Numbered(20).size()));
  EXPECT_EQ(q->checkKey(360, 0), 1);
  EXPECT_EQ(q->m_iTopLine, 0);
  EXPECT_EQ(q->m_iCursor, 0);
}

TEST_F(WidgetLayer, MovingKeysKeepTheColumnAndCollapseTheSelection) {
  // "abcdef" 0..6, "ab" 7..9, "abcdef" 10..16, then the end at 17.
  const std::string sz = "abcdef\nab\nabcdef\n";
  struct {
    int iCursor, nKey, iAfter;
  } const aCases[] = {
      {5, 359, 9},    // down to a shorter line: its line break
      {8, 359, 11},   // column 1 kept
      {12, 359, 17},  // from the last line to the end of the text
      {17, 359, 17},  // at the end it stays
      {12, 357, 9},   // up to a shorter line: its line break
      {8, 357, 1},    //
      {3, 362, 0},    // home: the line's start
      {12, 362, 10},  //
      {8, 363, 9},    // end: the line's break
      {17, 363, 17},  // at the end of the text it stays
      {7, 356, 6},    // left over a line break
      {0, 356, 0},    //
      {6, 358, 7},    // right over a line break
      {17, 358, 17},
  };
  for (const auto& c : aCases) {
    QvUIAuxLargeInput* p = Editing(sz, 4);
    p->m_iCursor = c.iCursor;
    p->m_iSelectStart = 0;
    p->m_iSelectEnd = 4;
    EXPECT_EQ(p->checkKey(c.nKey, 0), 1) << c.nKey << " from " << c.iCursor;
    EXPECT_EQ(p->m_iCursor, c.iAfter) << c.nKey << " from " << c.iCursor;
    EXPECT_EQ(p->m_iSelectStart, c.iAfter);
    EXPECT_EQ(p->m_iSelectEnd, c.iAfter);
  }
  QvUIAuxLargeInput* p = Editing(sz, 4);
  EXPECT_EQ(p->checkKey(364, 0), 0) << "insert is not the box's";
}

TEST_F(WidgetLayer, EndAndHomeScrollALongLineSideways) {
  Truth truth;
  const std::string szLong(80, 'm');
  QvUIAuxLargeInput* p = Editing(szLong + "\nab\n", 4);
  const float lw = static_cast<float>(static_cast<int>(truth.Width(szLong)));
  ASSERT_GT(lw, 300.0f);
  EXPECT_NEAR(p->m_fMaxWidth, truth.Width(szLong), 1.0f);
  p->m_iCursor = 3;
  EXPECT_EQ(p->checkKey(363, 0), 1);
  EXPECT_EQ(p->m_iCursor, 80);
  // (lw + 10) / the widest line, past the end: the slider's whole way.
  EXPECT_FLOAT_EQ(p->m_pBottomSlider->Get_fValue(), std::min(1.0f, (lw + 10) / p->m_fMaxWidth));
  EXPECT_EQ(p->checkKey(362, 0), 1);
  EXPECT_EQ(p->m_iCursor, 0);
  EXPECT_FLOAT_EQ(p->m_pBottomSlider->Get_fValue(), 0.0f);
  // A short line's end needs no scrolling.
  p->m_iCursor = 81;
  EXPECT_EQ(p->checkKey(363, 0), 1);
  EXPECT_EQ(p->m_iCursor, 83);
  EXPECT_FLOAT_EQ(p->m_pBottomSlider->Get_fValue(), 0.0f);
}

TEST_F(WidgetLayer, AHiddenBoxsSlidersTakeNoClicks) {
  auto* p = new QvUIAuxLargeInput(100, 100, 300, 200, 1, kSlider, 0);
  p->SetValue(Numbered(40).c_str());
  p->m_bVisible = 0;
  // A press on the scroll bar's track, near its bottom.
  EXPECT_EQ(qvuiMouse(0, 0, 395, 600 - 120), 0);
  qvuiMouse(0, 1, 395, 600 - 120);
  EXPECT_EQ(p->m_iTopLine, 0);
  p->m_bVisible = 1;
  qvuiMouse(0, 0, 395, 600 - 120);
  qvuiMouse(0, 1, 395, 600 - 120);
  EXPECT_GT(p->m_iTopLine, 0) << "shown, the bar scrolls";
}

TEST_F(WidgetLayer, EditingKeysOverTheCursorAndTheSelection) {
  struct {
    const char* szText;
    int iCursor, iStart, iEnd, nKey;
    const char* szAfter;
    int iCursorAfter;
  } const aCases[] = {
      {"abcdef", 1, 1, 4, 'x', "axef\n", 2},  // replaces the three, the cursor after the x
      {"abcdef", 4, 1, 4, 'x', "axef\n", 2},  // whichever end the cursor was at
      {"ab\ncd", 3, 3, 3, 8, "abcd\n", 2},    // backspace joins the lines
      {"abc", 0, 0, 0, 8, "abc\n", 0},        // nothing before the start
      {"ab\ncd", 2, 2, 2, 127, "abcd\n", 2},  // delete takes the line break
      {"abc", 4, 4, 4, 127, "abc\n", 4},      // nothing at the end
      {"abc", 1, 0, 2, 127, "c\n", 0},
      {"abc", 1, 0, 2, 8, "c\n", 0},
      {"ab", 1, 1, 1, 13, "a\nb\n", 2},  // return is a line break
      {"ab", 1, 1, 1, 10, "a\nb\n", 2},
      {"ab\ncd", 4, 4, 4, 21, "\n", 0},  // cleared to one empty line
  };
  for (const auto& c : aCases) {
    QvUIAuxLargeInput* p = Editing(c.szText);
    p->m_iCursor = c.iCursor;
    p->m_iSelectStart = c.iStart;
    p->m_iSelectEnd = c.iEnd;
    EXPECT_EQ(p->checkKey(c.nKey, 0), 1) << c.szText << " key " << c.nKey;
    EXPECT_STREQ(p->Get_szValue(), c.szAfter) << c.szText << " key " << c.nKey;
    EXPECT_EQ(p->m_iCursor, c.iCursorAfter) << c.szText << " key " << c.nKey;
  }

  QvUIAuxLargeInput* p = Editing("one\ntwo");
  p->m_iSelectStart = 4;
  p->m_iSelectEnd = 8;
  EXPECT_EQ(p->checkKey(3, 0), 1);
  ASSERT_TRUE(qvuiGetPasteBuffer());
  EXPECT_STREQ(qvuiGetPasteBuffer(), "two\n");
  EXPECT_EQ(p->checkKey(24, 0), 1);
  EXPECT_STREQ(p->Get_szValue(), "one\n");
  p->m_iCursor = 0;
  EXPECT_EQ(p->checkKey(22, 0), 1);
  EXPECT_STREQ(p->Get_szValue(), "two\none\n");
  EXPECT_EQ(p->m_iCursor, 4);
  EXPECT_EQ(p->m_nLines, 2);
}

TEST_F(WidgetLayer, KeysThatAreRefusedConsumedOrEndTheEdit) {
  QvUIAuxLargeInput* p = Editing("12");
  p->m_iCursor = 2;
  p->addValidData("0123456789");
  EXPECT_EQ(p->checkKey('a', 0), 1);
  EXPECT_STREQ(p->Get_szValue(), "12\n");
  EXPECT_EQ(p->checkKey('5', 0), 1);
  EXPECT_STREQ(p->Get_szValue(), "125\n");
  EXPECT_EQ(p->checkKey('7', 1), 0) << "a release";
  EXPECT_EQ(p->checkKey(200, 0), 0) << "a code past the printable ones";

  p->m_bInputDisabled = 1;
  EXPECT_EQ(p->checkKey('7', 0), 1);
  EXPECT_EQ(p->checkKey(8, 0), 1);
  EXPECT_EQ(p->checkKey(400, 0), 1) << "consumed while disabled";
  EXPECT_STREQ(p->Get_szValue(), "125\n");
  EXPECT_EQ(p->checkKey(356, 0), 1);
  EXPECT_EQ(p->m_iCursor, 2) << "moving still works";

  static int s_nCalls;
  s_nCalls = 0;
  p->m_pCallback = [](QvUIObject*) { ++s_nCalls; };
  EXPECT_EQ(p->checkKey(9, 0), 1);
  EXPECT_EQ(s_nCalls, 1);
  EXPECT_EQ(p->m_bAccepting, 0);
  EXPECT_EQ(p->checkKey(9, 0), 0) << "a second tab";
  EXPECT_EQ(p->checkKey('1', 0), 0) << "not editing";
  EXPECT_EQ(s_nCalls, 1);

  QvUIAuxLargeInput* pHidden = Editing("ab");
  pHidden->m_bVisible = 0;
  EXPECT_EQ(pHidden->checkKey('x', 0), 0);
  EXPECT_STREQ(pHidden->Get_szValue(), "ab\n");
}

TEST_F(WidgetLayer, WholeLinesAndSelectionsThatScrollIntoView) {
  struct {
    int iStart, iEnd, iStartAfter, iEndAfter;
  } const aCases[] = {
      // "ab\n" 0..2, "cd\n" 3..5, "ef\n" 6..8.
      {1, 2, 0, 3},  // inside the first line: all of it with its break
      {4, 4, 3, 6},  // inside the second
      {2, 4, 3, 6},  // a start on a line break: from the following line
      {7, 8, 6, 9},  // the last line, to the text's end
  };
  for (const auto& c : aCases) {
    QvUIAuxLargeInput* p = Editing("ab\ncd\nef\n");
    p->m_iSelectStart = c.iStart;
    p->m_iSelectEnd = c.iEnd;
    p->selectEntireLine();
    EXPECT_EQ(p->m_iSelectStart, c.iStartAfter) << c.iStart << ", " << c.iEnd;
    EXPECT_EQ(p->m_iSelectEnd, c.iEndAfter) << c.iStart << ", " << c.iEnd;
  }
  QvUIAuxLargeInput* p = Editing(Numbered(10), 4);
  p->SetSelectRegion(8 * 7, 8 * 7 + 3);
  // Drawn are the top line and the window's lines below it.
  EXPECT_GE(p->m_iTopLine + p->m_nLinesInWindow, 8) << "line 8 is drawn";
  EXPECT_LE(p->m_iTopLine, 8);
  EXPECT_FLOAT_EQ(p->m_pRightSlider->Get_fValue(), 7.0f - static_cast<float>(p->m_iTopLine));
  p->SetSelectRegion(7, 8);
  EXPECT_LE(p->m_iTopLine, 1) << "line 1 shows again";
}

// Clicks through the layer: the box at (100, 100) in an 800 x 600 window, events in view
// coordinates (origin top left).
TEST_F(WidgetLayer, ClicksPlaceTheCursorAndADragSelects) {
  Truth truth;
  auto* p = new QvUIAuxLargeInput(100, 100, 300, 200, 1, kSlider, 0);
  p->SetValue("abc\nxyz\n");
  const int LS = p->Get_nLineStep();
  const int sp = static_cast<int>(truth.Width(" "));
  const int left = 100 + sp;
  // Line 0 for any height near the box's top, line 1 one step lower.
  const int y0 = 600 - (100 + 200 - 2), y1 = y0 + LS;
  const int b1 = left + static_cast<int>(truth.Width("a")), b2 = left + static_cast<int>(truth.Width("ab"));
  const int mid = (b1 + b2) / 2;
  auto Click = [&](int x, int y) {
    qvuiMouse(0, 0, x, y);
    qvuiMouse(0, 1, x, y);
  };
  Click(mid + 2, y0);
  EXPECT_EQ(p->m_iCursor, 2) << "the right half of b: after it";
  EXPECT_EQ(p->m_bAccepting, 1);
  EXPECT_EQ(qvuiActiveWidget(), p);
  Click(mid - 2, y0);
  EXPECT_EQ(p->m_iCursor, 1) << "its left half: before it";
  Click(left + 250, y1);
  EXPECT_EQ(p->m_iCursor, 7) << "right of the line's end: before its line break";
  Click(left + 10, 600 - 105);
  EXPECT_EQ(p->m_iCursor, 7) << "the bottom slider's strip is not the text's";

  // Press on a, drag to line 1, release there: selected from the press, the cursor at the release.
  qvuiMouse(0, 0, left + 1, y0);
  qvuiMouse(left + static_cast<int>(truth.Width("xy")), y1);
  qvuiMouse(0, 1, left + static_cast<int>(truth.Width("xy")), y1);
  EXPECT_EQ(p->m_iSelectStart, 0);
  EXPECT_EQ(p->m_iSelectEnd, 6);
  EXPECT_EQ(p->m_iCursor, 6);
  EXPECT_EQ(qvuiKeyboard('Q', 0), 1) << "the layer routes keys to the box being edited";
  EXPECT_STREQ(p->Get_szValue(), "Qz\n");

  // A click elsewhere ends the edit through the down callback.
  static int s_nDown;
  s_nDown = 0;
  p->m_pDownCallback = [](QvUIObject*) { ++s_nDown; };
  auto* pOther = new QvUITest::Probe(500, 100, 600, 150);
  Click(550, 600 - 120);
  EXPECT_EQ(s_nDown, 1);
  EXPECT_EQ(p->m_bAccepting, 0);
  EXPECT_EQ(qvuiActiveWidget(), pOther);
}

TEST_F(WidgetLayer, AWrappingBoxTakesClicksOnItsBottomLine) {
  auto* p = new QvUIAuxLargeInput(100, 100, 300, 60, 1, kSlider, 1);
  p->SetValue(Numbered(20).c_str());
  const int LS = p->Get_nLineStep();
  // The lowest drawn line's baseline lies within the slider's width from the bottom.
  const int iLast = p->m_nLinesInWindow - 1;
  const int yView = 600 - (100 + 60 - 2 - iLast * LS);
  ASSERT_LT(100 + 60 - 2 - iLast * LS, 100 + 60);
  qvuiMouse(0, 0, 110, yView);
  qvuiMouse(0, 1, 110, yView);
  EXPECT_EQ(p->m_bAccepting, 1);
  const std::string sz = p->Get_szDisplayText();
  EXPECT_EQ(Count(sz.substr(0, static_cast<size_t>(p->m_iCursor)), '\n'), iLast) << "on the lowest line";
}

// The box drawn into a 1280 x 800 frame, with a white legend so the text shows on black.
using LargeInputGL = QvUITest::WidgetFrameGL;

TEST_F(LargeInputGL, TheSelectionIsFilledOnlyOnItsLines) {
  QvUIAuxLargeInput box(100, 100, 300, 200, 1, kSlider, 0);
  box.SetValue("first\nsecond\nthird\n");
  box.SetColour(4, 1, 1, 1, 1);
  const int LS = box.Get_nLineStep();
  // "second" selected from its 's' through its line break.
  box.m_iSelectStart = 6;
  box.m_iSelectEnd = 13;
  box.draw(0, 0);
  glFinish();
  auto Blue = [&](int y) {
    int n = 0;
    std::vector<unsigned char> v(static_cast<size_t>(kFrameWidth) * 4);
    glReadPixels(0, y, kFrameWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    for (int x = 0; x < kFrameWidth; ++x) {
      const unsigned char* c = &v[static_cast<size_t>(x) * 4];
      n += c[0] == 204 && c[1] == 204 && c[2] == 255;
    }
    return n;
  };
  // Just above each line's baseline; the baselines lie 1.5 capitals below the top, one step apart.
  Truth truth;
  const FTBBox k = truth.Box("K");
  const int H = static_cast<int>(k.Upper().Y() - k.Lower().Y());
  const int yBase0 = 100 + static_cast<int>(200 - 1.5f * static_cast<float>(H));
  EXPECT_EQ(Blue(yBase0 + 1), 0) << "the first line is not selected";
  EXPECT_GT(Blue(yBase0 - LS + 1), 150) << "the second line is filled";
  EXPECT_EQ(Blue(yBase0 - 2 * LS + 1), 0) << "the selection ends at the second line's break";
  // The text is drawn: lit pixels in the first line's glyph band, none right of "first".
  auto Lit = [&](int x0, int x1) {
    int n = 0;
    std::vector<unsigned char> v(static_cast<size_t>(x1 - x0) * static_cast<size_t>(H) * 4);
    glReadPixels(x0, yBase0, x1 - x0, H, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    for (size_t i = 0; i < v.size(); i += 4) n += v[i] > 100;
    return n;
  };
  const int xEnd = 100 + static_cast<int>(truth.Width(" ")) + static_cast<int>(truth.Width("first")) + 3;
  EXPECT_GT(Lit(100, xEnd), 30);
  EXPECT_EQ(Lit(xEnd, 400), 0);
}

}  // namespace

namespace {

// Lit columns of a band of rows, left of x0 and right of x1, and between them.
struct qvLitColumns {
  int nLeft = 0, nInside = 0, nRight = 0;
};
qvLitColumns LitColumns(int y0, int y1, int x0, int x1) {
  glFinish();
  qvLitColumns k;
  std::vector<unsigned char> v(1280 * 4);
  for (int y = y0; y < y1; ++y) {
    glReadPixels(0, y, 1280, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    for (int x = 0; x < 1280; ++x) {
      if (v[static_cast<size_t>(x) * 4] < 100) continue;
      (x < x0 ? k.nLeft : x >= x1 ? k.nRight : k.nInside)++;
    }
  }
  return k;
}

}  // namespace

// A line wider than the box stays inside the text's width: drawn from its start, the characters
// past the width dropped; scrolled to its end, the first characters dropped instead.
TEST_F(LargeInputGL, ALongLineIsClippedToTheTextWidthWhicheverWayItIsScrolled) {
  Truth truth;
  QvUIAuxLargeInput box(100, 100, 300, 200, 1, kSlider, 0);
  box.SetColour(4, 1, 1, 1, 1);
  std::string sz;
  for (int i = 0; i < 20; ++i) sz += "word" + std::to_string(i) + " ";
  ASSERT_GT(truth.Width(sz), 600.0f);
  box.SetValue(sz.c_str());
  const int sp = static_cast<int>(truth.Width(" "));
  const int left = 100 + sp, right = left + (300 - kSlider - 2 * sp);
  // The first line's glyph band: from the top, 1.5 capitals down to its baseline.
  const FTBBox k = truth.Box("K");
  const int H = static_cast<int>(k.Upper().Y() - k.Lower().Y());
  const int yBase = 100 + static_cast<int>(200 - 1.5f * static_cast<float>(H));
  for (const float fHPos : {0.0f, 1.0f}) {
    glClear(GL_COLOR_BUFFER_BIT);
    box.m_pBottomSlider->SetValue(fHPos);
    box.draw(0, 0);
    const qvLitColumns lit = LitColumns(yBase - 3, yBase + H + 1, left - 1, right + 2);
    EXPECT_GT(lit.nInside, 200) << "scrolled " << fHPos;
    EXPECT_EQ(lit.nLeft, 0) << "nothing left of the text, scrolled " << fHPos;
    EXPECT_EQ(lit.nRight, 0) << "nothing past the text's width, scrolled " << fHPos;
  }
  // Scrolled to the end, the last word shows and the first does not: the pixels differ.
  glClear(GL_COLOR_BUFFER_BIT);
  box.m_pBottomSlider->SetValue(0.0f);
  box.draw(0, 0);
  const qvLitColumns atStart = LitColumns(yBase - 3, yBase + H + 1, left - 1, left + 40);
  glClear(GL_COLOR_BUFFER_BIT);
  box.m_pBottomSlider->SetValue(1.0f);
  box.draw(0, 0);
  const qvLitColumns atEnd = LitColumns(yBase - 3, yBase + H + 1, right - 40, right + 2);
  EXPECT_GT(atStart.nInside, 20);
  EXPECT_GT(atEnd.nInside, 0);
}

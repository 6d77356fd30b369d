// The one-line text field: editing keys over the caret and selection, the valid characters, the
// keys that end an edit, the visible part of a long text and the caret of a click, measured
// against FTGL's own DejaVu Sans at 11 points; and the caret drawn into a full-size frame.
#include "glui/BGLUI_UIINPUT.h"

#include <GL/gl.h>

#include "basics/QvScopedValue.h"
#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetLayer;

using Truth = QvUITest::DejaVuTruth;

QvUIInput* Editing(const char* szText, int iCursor, int iStart = 0, int iEnd = 0) {
  auto* p = new QvUIInput(0, 0, 300, 24);
  p->SetValue(szText);
  p->m_bAccepting = 1;
  p->m_iCursor = iCursor;
  p->m_iSelectStart = iStart;
  p->m_iSelectEnd = iEnd;
  return p;
}

TEST_F(WidgetLayer, EditingKeysOverTheCaretAndTheSelection) {
  struct {
    const char* szText;
    int iCursor, iStart, iEnd, nKey;
    const char* szAfter;
    int iCursorAfter;
  } const aCases[] = {
      {"abc", 1, 1, 3, 'x', "ax", 2},   {"abc", 0, 0, 0, 8, "abc", 0},  {"abc", 2, 0, 0, 8, "ac", 1},
      {"abc", 1, 0, 0, 127, "ac", 1},   {"abc", 3, 0, 0, 127, "abc", 3}, {"abc", 1, 0, 2, 127, "c", 0},
      {"abc", 2, 0, 0, 21, "", 0},      {"abc", 1, 0, 0, 356, "abc", 0}, {"abc", 3, 0, 0, 358, "abc", 3},
      {"abc", 2, 0, 0, 362, "abc", 0},  {"abc", 0, 0, 0, 363, "abc", 3}, {"abc", 9, -4, 20, 'z', "z", 1},
  };
  for (const auto& c : aCases) {
    QvUIInput* p = Editing(c.szText, c.iCursor, c.iStart, c.iEnd);
    EXPECT_EQ(p->checkKey(c.nKey, 0), 1) << c.nKey;
    EXPECT_STREQ(p->Get_szValue(), c.szAfter) << c.szText << " key " << c.nKey;
    EXPECT_EQ(p->m_iCursor, c.iCursorAfter) << c.szText << " key " << c.nKey;
  }
}

TEST_F(WidgetLayer, CopyCutAndPasteShareTheLayersBuffer) {
  QvUIInput* p = Editing("hello world", 0, 6, 11);
  EXPECT_EQ(p->checkKey(24, 0), 1);  // cut
  EXPECT_STREQ(p->Get_szValue(), "hello ");
  ASSERT_TRUE(qvuiGetPasteBuffer());
  EXPECT_STREQ(qvuiGetPasteBuffer(), "world");
  p->m_iCursor = 0;
  EXPECT_EQ(p->checkKey(22, 0), 1);  // paste at the caret
  EXPECT_STREQ(p->Get_szValue(), "worldhello ");
  EXPECT_EQ(p->m_iCursor, 5);
}

TEST_F(WidgetLayer, ValidCharactersAndTheKeysThatEndOrPassAnEdit) {
  QvUIInput* p = Editing("12", 2);
  p->addValidData("0123456789");
  EXPECT_EQ(p->checkKey('a', 0), 1);
  EXPECT_STREQ(p->Get_szValue(), "12");
  EXPECT_EQ(p->checkKey('5', 0), 1);
  EXPECT_STREQ(p->Get_szValue(), "125");
  EXPECT_EQ(p->checkKey(360, 0), 0) << "page up goes to the parent";
  EXPECT_EQ(p->checkKey(200, 0), 0) << "a code past the printable ones";
  EXPECT_EQ(p->checkKey(357, 0), 1) << "up ends the edit like Return";
  EXPECT_EQ(p->m_bAccepting, 0);
  EXPECT_EQ(p->checkKey('7', 0), 0) << "no longer editing";
  QvUIInput* pEmptySet = Editing("", 0);
  pEmptySet->addValidData("");
  EXPECT_EQ(pEmptySet->checkKey('a', 0), 1);
  EXPECT_STREQ(pEmptySet->Get_szValue(), "");
  QvUIInput* pDisabled = Editing("ab", 1);
  pDisabled->m_bInputDisabled = 1;
  EXPECT_EQ(pDisabled->checkKey(8, 0), 1);
  EXPECT_STREQ(pDisabled->Get_szValue(), "ab");
  EXPECT_EQ(pDisabled->checkKey(363, 0), 1);
  EXPECT_EQ(pDisabled->m_iCursor, 2) << "the caret still moves";
}

TEST_F(WidgetLayer, TheVisiblePartOfALongTextAndItsClicks) {
  Truth truth;
  const std::string sz(40, 'm');
  // With the caret at the end, the first tail (from the left) whose width + 15 is below 300.
  int kTruth = 0;
  while (kTruth < 38 && !(static_cast<int>(truth.Width(sz.substr(static_cast<size_t>(kTruth))) + 15) < 300)) ++kTruth;
  ASSERT_GT(kTruth, 0);
  int k = -1;
  EXPECT_EQ(QvUIInput::chop_to_width(sz, 300, 40, &k), sz.substr(static_cast<size_t>(kTruth)));
  EXPECT_EQ(k, kTruth);
  EXPECT_EQ(QvUIInput::chop_to_width(sz, 300, 1, &k), sz);
  EXPECT_EQ(k, 0) << "the caret at 1 keeps the start";
  EXPECT_EQ(QvUIInput::chop_to_width("", 300, 0, &k), "");
  // Past 256 characters the text is still shown and hit.
  const std::string szLong(300, 'i');
  EXPECT_FALSE(QvUIInput::chop_to_width(szLong, 300, 300, &k).empty());
  EXPECT_GT(k, 200);
  QvUIInput* p = Editing(szLong.c_str(), 300);
  EXPECT_EQ(p->Get_iClickPosition(299), 300);
  EXPECT_EQ(p->checkKey(8, 0), 1);
  EXPECT_EQ(std::string(p->Get_szValue()).size(), 299u);
}

TEST_F(WidgetLayer, AClickGoesToTheNearerCharacterBoundary) {
  Truth truth;
  QvUIInput* p = Editing("abc", 0);
  // R(m): the box's left plus the truncated width of the first m characters.
  const int R1 = static_cast<int>(truth.Width("a")), R2 = static_cast<int>(truth.Width("ab"));
  const int R3 = static_cast<int>(truth.Width("abc"));
  const int mid = (R1 + R2) / 2;
  struct {
    int x, iCaret;
  } const aCases[] = {{mid + 1, 2}, {mid - 1, 1}, {0, 0}, {R3 + 20, 3}, {R1, 1}};
  for (const auto& c : aCases) EXPECT_EQ(p->Get_iClickPosition(c.x), c.iCaret) << "at " << c.x;
  p->m_bAccepting = 0;
  p->doHit(0, 1, mid + 1, 10);  // the activating release places the caret and starts the edit
  EXPECT_EQ(p->m_iCursor, 2);
  EXPECT_EQ(p->m_bAccepting, 1);
  EXPECT_EQ(qvuiActiveWidget(), p);
  p->doHit(0, 0, 0, 10);  // a press while editing collapses the selection there
  p->doHit(0, 255, R3 + 20, 10);  // and the drag extends it
  EXPECT_EQ(p->m_iSelectStart, 0);
  EXPECT_EQ(p->m_iSelectEnd, 3);
}

TEST_F(WidgetLayer, NumericSteppingByKind) {
  auto* p = new QvUIInput(0, 0, 100, 20);
  p->SetValue(5);
  p->IncrementDecrement(1, true);
  EXPECT_EQ(p->Get_iValue(), 6);
  p->IncrementDecrement(3, false);
  EXPECT_EQ(p->Get_iValue(), 3);
  p->m_bClamp = true;
  p->IncrementDecrement(10, false);
  EXPECT_EQ(p->Get_iValue(), 0);
  p->m_eValueKind = 1;
  p->SetValue(1.0f);
  p->IncrementDecrement(-1, true);
  EXPECT_FLOAT_EQ(p->Get_fValue(), 0.9f);
  p->IncrementDecrement(1, false);
  EXPECT_FLOAT_EQ(p->Get_fValue(), 0.7f);
}

// The caret of a field drawn into a 1280 x 800 frame: a white line (tag 43) at the field's offset
// plus the width of a blank plus the advance of the text before the caret.
using InputGL = QvUITest::WidgetFrameGL;

TEST_F(InputGL, TheCaretStandsAfterTheTextBeforeIt) {
  Truth truth;
  QvUIInput field(100, 100, 400, 124);
  field.SetValue("Chord");
  field.m_eSpecialUI = QV_SPECIALUI_INPUT_BARE;
  field.m_bAccepting = 1;
  field.m_iCursor = 3;
  field.draw(500, 300);
  const int x = static_cast<int>(500.0f + static_cast<float>(static_cast<int>(truth.Width(" "))) + 100.0f +
                                 truth.Advance("Cho"));
  glFinish();
  std::vector<unsigned char> v(3 * 4);
  glReadPixels(x - 1, 412, 3, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  // The one-pixel line lies on x (the pixel grid may put it one to either side).
  EXPECT_GT(std::max({v[0], v[4], v[8]}), 200) << "at " << x;
  unsigned char c[4];
  glReadPixels(x - 40, 402, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
  EXPECT_LT(c[0], 250) << "no line far left of it";
}

// A text past 256 characters is drawn and hit like any other: its visible tail (FTGL's widths:
// the first whose width + 15 is below the box's 300) lit in the field, the caret after it, and a
// click on the tail's tenth boundary puts the caret there, past the dropped characters.
TEST_F(InputGL, ALongTextShowsItsTailWithTheCaretAndTakesClicks) {
  Truth truth;
  const std::string sz(300, 'i');
  int k = 0;
  while (k < 298 && !(static_cast<int>(truth.Width(sz.substr(static_cast<size_t>(k))) + 15) < 300)) ++k;
  ASSERT_GT(k, 200);
  const std::string szTail = sz.substr(static_cast<size_t>(k));
  QvUIInput field(100, 100, 400, 124);
  field.SetValue(sz.c_str());
  field.m_eSpecialUI = QV_SPECIALUI_INPUT_BARE;  // no skin: the text and the white caret over the black frame
  field.m_bAccepting = 1;
  field.m_iCursor = 300;
  field.draw(500, 300);
  const float xText = 500.0f + static_cast<float>(static_cast<int>(truth.Width(" "))) + 100.0f;
  const int xCaret = static_cast<int>(xText + truth.Advance(szTail));
  glFinish();
  std::vector<unsigned char> v(static_cast<size_t>(kFrameWidth) * 4);
  glReadPixels(0, 412, kFrameWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  auto Lit = [&](int x) { return v[static_cast<size_t>(x) * 4] > 60; };
  EXPECT_TRUE(Lit(xCaret - 1) || Lit(xCaret) || Lit(xCaret + 1)) << "the caret at " << xCaret;
  int nLit = 0, xFirst = -1;
  for (int x = 590; x < xCaret - 2; ++x)
    if (Lit(x)) {
      ++nLit;
      if (xFirst < 0) xFirst = x;
    }
  EXPECT_GT(nLit, 40) << "the tail's glyphs are drawn";
  EXPECT_LE(xFirst, static_cast<int>(xText) + 3) << "from the text's start";
  for (int x = 900; x < 1280; ++x) EXPECT_FALSE(Lit(x)) << "nothing right of the field, at " << x;
  EXPECT_EQ(field.Get_iClickPosition(100 + static_cast<int>(truth.Width(szTail.substr(0, 10)))), k + 10);
  EXPECT_EQ(field.Get_iClickPosition(399), 300);
}

}  // namespace

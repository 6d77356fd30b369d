/*
 * Drives the text edit model with key strokes, clicks and double clicks and compares the outcome
 * with strings that carry the caret and selection inside the text. From turns such a string into a
 * model by key moves, and Shown writes a model back as a string, so one comparison covers text,
 * caret and anchor together. The two table tests build a fresh model for each case, so their cases
 * don't depend on each other. The last test instead takes one model through a sequence, where each
 * step starts from the state the step before left.
 */
#include "basics/QvTextEditModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A text with its caret "|" and, when a selection is open, its anchor "^": "ab^cd|" has "cd"
// selected with the caret after it.
std::wstring Shown(const QvTextEditModel& model) {
  std::wstring wsz;
  const std::wstring& wszText = model.Get_wszText();
  // Runs one past the last character, because a caret or anchor at the text's end has that index;
  // stopping at size() - 1 would lose the bar in "abc|".
  for (std::size_t zi = 0; zi <= wszText.size(); ++zi) {
    // Without a selection the anchor is left out, so an expected string with no "^" also asserts
    // that the selection is gone.
    if (zi == model.Get_ziAnchor() && model.Get_bSelection()) wsz.push_back(L'^');
    if (zi == model.Get_ziCaret()) wsz.push_back(L'|');
    if (zi < wszText.size()) wsz.push_back(wszText[zi]);
  }
  return wsz;
}

// The model holding a text written as Shown writes it.
QvTextEditModel From(const std::wstring& wszShown) {
  std::wstring wszText;
  // npos stands for "no anchor written". Zero could not, since an anchor at the start is a real
  // case, as in "^Untitled|". A string without "|" leaves the caret at 0.
  std::size_t ziCaret = 0, ziAnchor = std::wstring::npos;
  for (const wchar_t c : wszShown) {
    // The size of the text copied so far is the marker's index, so markers themselves are not
    // counted: "a|bc^" gives the text "abc", caret 1 and anchor 3. A text holding "|" or "^" as
    // characters of its own can't be written this way.
    if (c == L'|') ziCaret = wszText.size();
    else if (c == L'^') ziAnchor = wszText.size();
    else wszText.push_back(c);
  }
  QvTextEditModel model;
  model.Set(wszText, false);
  // Walk the anchor, then the caret, to where they stand.
  model.Apply(qvTextEditKey_TextStart);
  // Right moves by glyph cluster while these indices count characters. The two agree as long as no
  // letter with marks stands before the marker; at the text's end they may differ, because the
  // surplus steps stop there.
  for (std::size_t zi = 0; zi < (ziAnchor == std::wstring::npos ? ziCaret : ziAnchor); ++zi) model.Apply(qvTextEditKey_Right);
  if (ziAnchor != std::wstring::npos) {
    // The extending moves leave the anchor where the first walk ended. For "a|bc^" that walk stops
    // at 3, this jump selects back to 0, and one extending Right brings the caret to 1. Going by
    // way of the start serves a caret on either side of the anchor.
    model.Apply(qvTextEditKey_TextStart, true);
    for (std::size_t zi = 0; zi < ziCaret; ++zi) model.Apply(qvTextEditKey_Right, true);
  }
  return model;
}

// One call of Apply: the key, whether it extends the selection, and the text to insert, which is
// empty for keys that type nothing.
struct qvStroke {
  qvTextEditKey eKey;
  bool bShift;
  const wchar_t* wszText;
};
qvStroke K(qvTextEditKey eKey) { return {eKey, false, L""}; }
qvStroke S(qvTextEditKey eKey) { return {eKey, true, L""}; }
// The whole string goes in as one insertion, the way a paste of several lines does; typing letter
// by letter takes one stroke for each.
qvStroke T(const wchar_t* wszText) { return {qvTextEditKey_Insert, false, wszText}; }

struct qvEditCase {
  const char* szWhat;
  std::wstring wszBefore;
  std::vector<qvStroke> vKeys;
  std::wstring wszAfter;
};

TEST(QvTextEditModel, KeySequencesLeaveTheirTextAndSelection) {
  // Before and after are in Shown's notation, with line feeds counted as characters. In "Up keeps
  // the column" the caret is at 7, column 2 of the line that starts at 5, so it lands on 2. From
  // column 4 above a line of two characters it stops at that line's end. Delete removes a letter
  // together with its marks, but Backspace removes only the last character, so a wrong mark can be
  // retyped without its letter.
  const qvEditCase cases[] = {
      {"the first key replaces a selected placeholder", L"^Untitled|", {T(L"H"), T(L"i")}, L"Hi|"},
      {"typing goes in at the caret", L"Ol|d", {T(L"X")}, L"OlX|d"},
      {"typing replaces the selection", L"a^bc|", {T(L"x")}, L"ax|"},
      {"a selection made leftwards is replaced too", L"a|bc^", {T(L"x")}, L"ax|"},
      {"control characters are not typed", L"a|", {T(L"\x01\t\r")}, L"a|"},
      {"Backspace at the start does nothing", L"|abc", {K(qvTextEditKey_Backspace)}, L"|abc"},
      {"Backspace takes the character before", L"ab|c", {K(qvTextEditKey_Backspace)}, L"a|c"},
      {"Backspace takes the selection alone", L"^ab|c", {K(qvTextEditKey_Backspace)}, L"|c"},
      {"Delete takes the character after", L"a|bc", {K(qvTextEditKey_Delete)}, L"a|c"},
      {"Delete at the end does nothing", L"abc|", {K(qvTextEditKey_Delete)}, L"abc|"},
      {"Delete takes the selection alone", L"a^bc|", {K(qvTextEditKey_Delete)}, L"a|"},
      {"Left stops at the start", L"|ab", {K(qvTextEditKey_Left)}, L"|ab"},
      {"Left collapses a selection to its start", L"a^bc|d", {K(qvTextEditKey_Left)}, L"a|bcd"},
      {"Right collapses a selection to its end", L"a|bc^d", {K(qvTextEditKey_Right)}, L"abc|d"},
      {"Right stops at the end", L"ab|", {K(qvTextEditKey_Right)}, L"ab|"},
      {"Shift+Left selects backwards", L"abc|", {S(qvTextEditKey_Left), S(qvTextEditKey_Left)}, L"a|bc^"},
      {"Shift+Right then Shift+Left shrinks back", L"|abc", {S(qvTextEditKey_Right), S(qvTextEditKey_Right), S(qvTextEditKey_Left)}, L"^a|bc"},
      {"Shift+Home selects to the line's start", L"ab\ncd|e", {S(qvTextEditKey_Home)}, L"ab\n|cd^e"},
      {"Shift+End selects to the line's end", L"a|b\ncd", {S(qvTextEditKey_End)}, L"a^b|\ncd"},
      {"Home and End keep to the caret's line", L"ab\nc|d\nef", {K(qvTextEditKey_Home), T(L"<"), K(qvTextEditKey_End), T(L">")}, L"ab\n<cd>|\nef"},
      {"Ctrl+Home and Ctrl+End go to the text's ends", L"ab\nc|d", {S(qvTextEditKey_TextStart)}, L"|ab\nc^d"},
      {"Ctrl+Right goes to the next word's start", L"|Hi, there you", {K(qvTextEditKey_WordRight)}, L"Hi, |there you"},
      {"Ctrl+Right from the last word goes to the end", L"one tw|o", {K(qvTextEditKey_WordRight)}, L"one two|"},
      {"Ctrl+Left goes to this word's start", L"one tw|o", {K(qvTextEditKey_WordLeft)}, L"one |two"},
      {"Ctrl+Left from a word's start goes to the previous one", L"one, |two", {K(qvTextEditKey_WordLeft)}, L"|one, two"},
      {"Ctrl+Shift+Left selects a word", L"one two|", {S(qvTextEditKey_WordLeft)}, L"one |two^"},
      {"Up keeps the column", L"abcd\nef|gh", {K(qvTextEditKey_Up)}, L"ab|cd\nefgh"},
      {"Up onto a shorter line stops at its end", L"ab\ncdef|", {K(qvTextEditKey_Up)}, L"ab|\ncdef"},
      {"Up from the first line goes to the start", L"ab|c", {K(qvTextEditKey_Up)}, L"|abc"},
      {"Down keeps the column", L"a|bcd\nefgh", {K(qvTextEditKey_Down)}, L"abcd\ne|fgh"},
      {"Down onto a shorter line stops at its end", L"abc|d\nef\ngh", {K(qvTextEditKey_Down)}, L"abcd\nef|\ngh"},
      {"Down from the last line goes to the end", L"a\nb|c", {K(qvTextEditKey_Down)}, L"a\nbc|"},
      {"a new line replaces the selection", L"a^b|c", {K(qvTextEditKey_NewLine)}, L"a\n|c"},
      {"Ctrl+A selects everything, the caret at the end", L"a|bc", {K(qvTextEditKey_SelectAll)}, L"^abc|"},
      {"Ctrl+A then Backspace empties the text", L"a|bc", {K(qvTextEditKey_SelectAll), K(qvTextEditKey_Backspace)}, L"|"},
      {"cut with no selection changes nothing", L"ab|c", {K(qvTextEditKey_Cut)}, L"ab|c"},
      {"cut takes the selection", L"^ab|c", {K(qvTextEditKey_Cut)}, L"|c"},
      {"a paste of lines replaces the selection", L"x^y|z", {T(L"1\n2")}, L"x1\n2|z"},
      // Thai "sawatdi": SO SUA, WO WAEN with MAI HAN-AKAT above it, SO SUA, DO DEK with SARA II
      // above it. A letter and the marks on it are one glyph cluster: one caret step.
      {"Right steps over a Thai letter with its vowel mark", L"\u0E2A|\u0E27\u0E31\u0E2A\u0E14\u0E35",
       {K(qvTextEditKey_Right)}, L"\u0E2A\u0E27\u0E31|\u0E2A\u0E14\u0E35"},
      {"Left steps back over a Thai letter with its vowel mark", L"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35|",
       {K(qvTextEditKey_Left)}, L"\u0E2A\u0E27\u0E31\u0E2A|\u0E14\u0E35"},
      {"Shift+Right selects a letter with its marks", L"|\u0E27\u0E31x", {S(qvTextEditKey_Right)}, L"^\u0E27\u0E31|x"},
      {"Delete takes a letter with its marks", L"\u0E2A|\u0E27\u0E31\u0E2A", {K(qvTextEditKey_Delete)}, L"\u0E2A|\u0E2A"},
      {"Backspace takes the mark typed last alone", L"\u0E2A\u0E27\u0E31|", {K(qvTextEditKey_Backspace)}, L"\u0E2A\u0E27|"},
      {"Right steps over a combining accent and Hebrew points", L"|e\u0301\u05E9\u05B8\u05C1x",
       {K(qvTextEditKey_Right), K(qvTextEditKey_Right)}, L"e\u0301\u05E9\u05B8\u05C1|x"},
  };
  for (const qvEditCase& c : cases) {
    QvTextEditModel model = From(c.wszBefore);
    // Proves that From reached the written state before any key under test is applied. A mismatch
    // ends the whole test here, so a badly built fixture isn't reported as a wrong key.
    ASSERT_EQ(Shown(model), c.wszBefore) << c.szWhat << ": the fixture's own reading";
    for (const qvStroke& k : c.vKeys) model.Apply(k.eKey, k.bShift, k.wszText);
    EXPECT_EQ(Shown(model), c.wszAfter) << c.szWhat;
  }
}

// What a click, a Shift+click or a drag (Place) and a double click (SelectWord) at a place do.
TEST(QvTextEditModel, AClickPlacesTheCaretAndADoubleClickSelectsTheWord) {
  const struct {
    const char* szWhat;
    std::wstring wszBefore;
    bool bWord;        // a double click, else a click
    // An index into the text without its markers: in "one two three|" place 5 is the "w" of "two",
    // which spans 4 to 7. It may lie beyond the end.
    std::size_t zi;    // where
    // Keeps the anchor and moves only the caret: "abc^de|f" extended to 1 keeps anchor 3 and
    // selects "bc" leftwards. Not read for a double click.
    bool bExtend;      // with Shift, or a drag from the press
    std::wstring wszAfter;
  } cases[] = {
      {"a click drops the selection, the caret there", L"^Untitled|", false, 2, false, L"Un|titled"},
      {"a click beyond the end stops at the end", L"ab|", false, 9, false, L"ab|"},
      {"a Shift+click selects from the anchor", L"ab|cdef", false, 5, true, L"ab^cde|f"},
      {"a drag back over the anchor selects leftwards", L"abc^de|f", false, 1, true, L"a|bc^def"},
      {"a click inside a letter's marks stands before the letter", L"x\u0E27\u0E31y", false, 2, false, L"x|\u0E27\u0E31y"},
      {"a double click selects the word it lands in", L"one two three|", true, 5, false, L"one ^two| three"},
      {"a double click at a word's start selects that word", L"|one two", true, 4, false, L"one ^two|"},
      {"a double click at the end selects the last word", L"one two|", true, 7, false, L"one ^two|"},
      {"a double click on spaces selects the spaces", L"a   b|", true, 2, false, L"a^   |b"},
      {"a word stops at the line feed", L"ab\ncd|", true, 3, false, L"ab\n^cd|"},
      {"a word at a line's end is the one before it", L"ab\ncd|", true, 2, false, L"^ab|\ncd"},
      {"a double click on an empty line selects nothing", L"ab\n\ncd|", true, 3, false, L"ab\n|\ncd"},
  };
  for (const auto& c : cases) {
    // The fixture isn't read back here as in the key test: the one with a marked letter has no
    // "|", so Shown would add a bar at its start and the strings would differ.
    QvTextEditModel model = From(c.wszBefore);
    if (c.bWord)
      model.SelectWord(c.zi);
    else
      model.Place(c.zi, c.bExtend);
    EXPECT_EQ(Shown(model), c.wszAfter) << c.szWhat;
  }
}

// What the caller carries to the clipboard, and what it learns about a change of the text.
TEST(QvTextEditModel, ReportsTheSelectedTextAndWhetherAKeyChangedTheText) {
  QvTextEditModel model;
  // With true the new text comes in wholly selected; with false, as further down, nothing is
  // selected.
  model.Set(L"Untitled", true);
  EXPECT_EQ(model.Get_wszSelected(), L"Untitled");
  // The move also sets up the next steps: it collapses the selection to its end, index 8, where
  // Delete finds nothing and Backspace takes the "d".
  EXPECT_FALSE(model.Apply(qvTextEditKey_Right)) << "a move changes no text";
  EXPECT_EQ(model.Get_wszSelected(), L"");
  EXPECT_FALSE(model.Apply(qvTextEditKey_Delete)) << "nothing after the caret";
  EXPECT_TRUE(model.Apply(qvTextEditKey_Backspace));
  EXPECT_EQ(model.Get_wszText(), L"Untitle");
  // The control character is dropped before insertion, so the result is false although the key was
  // an insertion.
  EXPECT_FALSE(model.Apply(qvTextEditKey_Insert, false, L"\x02")) << "nothing left to type";
  model.Set(L"abc", false);
  EXPECT_EQ(model.Get_ziCaret(), 3u) << "a new text's caret stands at its end";
  EXPECT_FALSE(model.Get_bSelection());
}

}  // namespace

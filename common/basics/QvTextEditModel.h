// The editing of a text as every text editor does it: a caret, a selection that runs from an anchor
// to the caret, moves by character, word, line and whole text, with or without Shift, and the keys
// that insert, delete, cut and paste. It knows no keyboard, screen or clipboard: the caller maps its
// keys to these and carries the cut or copied text to the clipboard and back.
#pragma once

#include <cstddef>
#include <string>

// Where one character of a drawn line lies across, from the line's start: its cluster's span (a
// cluster of several characters, a letter with its marks or a ligature, shared among them) and
// whether it reads right to left. The caret before a character stands at its leading edge.
struct qvCharSpan {
  float fLeft = 0.0f, fRight = 0.0f;
  bool bRtl = false;
};

// What one key does to the text being edited.
enum qvTextEditKey {
  qvTextEditKey_Insert,      // the given text replaces the selection (typed or pasted)
  qvTextEditKey_NewLine,     // a line feed replaces the selection
  qvTextEditKey_Backspace,   // the selection, else the character before the caret (a mark alone)
  qvTextEditKey_Delete,      // the selection, else the character after the caret with its marks
  qvTextEditKey_Left,        // one character back, over its marks (without Shift, a selection
                             // collapses to its start)
  qvTextEditKey_Right,       // one character on, over its marks (a selection collapses to its end)
  qvTextEditKey_WordLeft,    // to the start of this or the previous word
  qvTextEditKey_WordRight,   // to the start of the next word, or the end
  qvTextEditKey_Up,          // the line above at the same column; from the first line, the start
  qvTextEditKey_Down,        // the line below at the same column; from the last line, the end
  qvTextEditKey_Home,        // the start of the caret's line
  qvTextEditKey_End,         // the end of the caret's line
  qvTextEditKey_TextStart,   // the start of the text
  qvTextEditKey_TextEnd,     // the end of the text
  qvTextEditKey_SelectAll,   // the whole text selected, the caret at its end
  qvTextEditKey_Cut,         // the selection removed (the caller copied it first)
};

// One text under edit, its caret and the anchor of its selection (positions between characters,
// 0 to the length). Plain value; any thread that owns it.
class QvTextEditModel {
public:
  // A new text to edit: the caret at its end, the whole text selected with bSelectAll.
  void Set(const std::wstring& wszText, bool bSelectAll);
  // Applies one key (bShift: a move extends the selection instead of collapsing it; the text to
  // insert for Insert, in which control characters other than the line feed are dropped). True
  // when the text changed.
  bool Apply(qvTextEditKey eKey, bool bShift = false, const std::wstring& wszInsert = std::wstring());
  // The caret to zi, as a click on the text puts it there (a place between a letter and its marks
  // is the letter's start); with bExtend the anchor stays, selecting from it, as a drag or a click
  // with Shift does.
  void Place(std::size_t zi, bool bExtend);
  // The word at zi selected, as a double click does: the run of word characters, or else of other
  // characters, that the character after zi (the one before it at a line's end) belongs to, never
  // across a line feed; the caret at its end.
  void SelectWord(std::size_t zi);

  const std::wstring& Get_wszText() const { return m_wszText; }
  std::size_t Get_ziCaret() const { return m_ziCaret; }
  std::size_t Get_ziAnchor() const { return m_ziAnchor; }
  std::size_t Get_ziSelectionStart() const { return m_ziCaret < m_ziAnchor ? m_ziCaret : m_ziAnchor; }
  std::size_t Get_ziSelectionEnd() const { return m_ziCaret < m_ziAnchor ? m_ziAnchor : m_ziCaret; }
  bool Get_bSelection() const { return m_ziCaret != m_ziAnchor; }
  std::wstring Get_wszSelected() const;

private:
  // Replaces the selection by wszWith, the caret after it.
  bool ReplaceSelection(const std::wstring& wszWith);
  // The caret goes to ziTo; without bExtend the anchor follows it.
  void MoveTo(std::size_t ziTo, bool bExtend);
  // The caret stop before or after zi: a character with the marks that stand on it is one step.
  std::size_t CharLeft(std::size_t zi) const;
  std::size_t CharRight(std::size_t zi) const;
  std::size_t LineStart(std::size_t zi) const;
  std::size_t LineEnd(std::size_t zi) const;
  std::size_t WordLeft(std::size_t zi) const;
  std::size_t WordRight(std::size_t zi) const;
  std::size_t LineAbove(std::size_t zi) const;
  std::size_t LineBelow(std::size_t zi) const;

  std::wstring m_wszText;
  std::size_t m_ziCaret = 0;
  std::size_t m_ziAnchor = 0;
};

// QvUIAuxLargeInput: the widget layer's multi-line text editor. A group of a frame, a vertical
// scroll bar along its right edge and, unless it wraps its text at the box's width, a horizontal
// slider along its bottom edge; it shares the caret, selection and valid characters of the
// one-line field (QvUIInputBase) and the layer's paste buffer. A click places the cursor, a drag
// selects, keys edit, move and scroll. Its text always ends with a line break; the positions of
// the cursor and the selection count characters of the display text (the wrapped copy in wrapping
// mode, which only turns blanks into line breaks, so both have the same length). Main thread only.
//
// Implemented in BGLUI_UIAUX_LARGEINPUT.cpp.
#pragma once

#include <memory>
#include <string>

#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIINPUT.h"

class QvUIFrame;
class QvUIScrollBar;
class QvUISlider;

class QvUIAuxLargeInput : public QvUIInputBase, public QvUIGroup {
public:
  // A box at (x, y) of w by h in the open group; nArrows arrow pairs on the scroll bar; both
  // sliders nSliderWidth thick; bWrapText non-zero wraps the text instead of scrolling it sideways.
  QvUIAuxLargeInput(int x, int y, int w, int h, int nArrows, int nSliderWidth, int bWrapText);
  ~QvUIAuxLargeInput() override;

  // ---- Caret and selection ----
  // The one-line normalisation, then the top line kept within the text.
  int NormalizeCursors() override;
  // The selection cut out of the text, then the text wrapped again.
  void RemoveSelectRegion() override;
  // The selection, with the top line moved so that it shows.
  void SetSelectRegion(int iStart, int iEnd) override;
  // The selection widened to whole lines of the display text.
  void selectEntireLine();

  // ---- Text ----
  using QvUIGroup::SetValue;
  // The whole text, a line break appended when it lacks one; null leaves "\n" counted as no line.
  // Lines, widest line and the sliders' ranges follow.
  void SetValue(const char* szText) override;
  // The wrapped copy rebuilt from the text: words never split, a word wider than the box alone on
  // its line, the text's own line breaks kept.
  void WrapText();
  void removeText(int iStart, int iEnd);
  // The text t appended as whole lines (a line break added when it lacks one) and selected; the
  // cursor at its start. An empty box's lone line break does not count.
  void appendText(const char* szText);
  // The selection replaced by t, exactly one line break between t and what followed.
  void addText(const char* szText);
  // The cursor to the start of its next line unless it is at a line start, then addText there.
  void addNewLine(const char* szText);
  // The text shown: the wrapped copy in wrapping mode once it exists, else the text.
  const char* Get_szDisplayText() const;

  // ---- Widget ----
  void SetSize(int w, int h) override;
  void draw(int dx, int dy) override;
  int checkHit(int nButton, int nUpDown, int x, int y) override;
  void doHit(int nButton, int nUpDown, int x, int y) override;
  int checkKey(int nKey, int nUpDown) override;
  void invokeDownCallback() override;

  // ---- Geometry ----
  // The legend font's line step: the height of "K", its descent below the baseline and 1.
  int Get_nLineStep() const;
  // The position in the display text under (x, y), the parent's coordinates (the drawing's
  // geometry without a drawing offset).
  int Get_iClickPosition(int x, int y) const;
  // The scroll bar's range: the lines that do not fit plus 1, at least 1.
  int Get_nScrollRange() const;

  int m_nLines = 1;
  int m_nLinesInWindow = 0;
  int m_iTopLine = 0;
  float m_fMaxWidth = 0;
  int m_iSliderWidth;
  QvUIFrame* m_pFrame = nullptr;
  // Null in wrapping mode.
  QvUISlider* m_pBottomSlider = nullptr;
  QvUIScrollBar* m_pRightSlider = nullptr;
  std::unique_ptr<std::string> m_pszWrapped;

private:
  // One key's work in checkKey (BGLUI_UIAUX_LARGEINPUT.cpp).
  struct qvKeyPress;
  // The text's drawing: what its steps share, the selection's bands, the lines, the cursor.
  struct qvTextView;
  void DrawSelection(const qvTextView& v, int dy) const;
  void DrawTextLines(const qvTextView& v, int dx, int dy);
  void DrawCursor(const qvTextView& v, int dy) const;
  // Top line within 0 .. lines - 2.
  int ClampTop(int t) const;
  // The scroll bar shows the top line.
  void FollowTopLine();
  // The bottom slider's value (0 .. 1); 0 without one.
  float Get_fHPos() const;
  void Set_fHPos(float f);
  // The drawing's left text edge and sideways shift, without a drawing offset.
  int Get_iTextLeft(int dx) const;
  int Get_iXOffset() const;
  // The baseline of line i at the drawing offset dy.
  int Get_iBaseline(int i, int dy) const;
};

// The scroll bar's callback (its user data is the box): the top line from its value.
void qvuiAuxLargeInputHandleRightSlider(QvUIObject* pSlider);

// The near-passive widgets: QvUIListBox (a column of wide-text rows with one selected row, scrolled
// to keep it in view; the inspector's list entries), QvUIText (a label that never takes the mouse)
// and QvUIFrame (a panel's background: a skin element, a colour with its title bar, a window look,
// a progress bar or a picture by its special-UI tag; a click on it raises its panel). Main thread
// only.
//
// Implemented in BGLUI_UILISTBOX.cpp.
#pragma once

#include <string>
#include <vector>

#include "glui/BGLUI_UIONESHOT.h"

class QvUIListBox : public QvUIButton {
public:
  QvUIListBox(int x1, int y1, int x2, int y2);
  void doHit(int nButton, int nUpDown, int x, int y) override;
  // Up, Down, Home and End move the selection; a visible, active list takes every key.
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;
  // The rows that fit: (height - 4) / row height.
  int GetNumVisible() const;
  // A row's height: the height of "K" at size 11 plus 5, truncated.
  static int Get_nRowHeight();
  // The selection clamped to the rows (0 for none), then scrolled into view.
  void Set_ziSel(int ziSel);
  // The top row clamped to 0 .. max(0, count - visible).
  void SetTospItem(int ziTop);
  // A copy of a row; empty outside the rows.
  std::wstring Get_wszEntry(int zi) const;

  int m_ziTopItem = 0;
  int m_ziSel = 0;
  std::vector<std::wstring> m_vwszEntries;

private:
  int Clamp(int zi) const;
  void ScrollToSelection();
};

class QvUIText : public QvUIObject {
public:
  QvUIText(int x1, int y1, int x2, int y2) : QvUIObject(x1, y1, x2, y2) { m_iType |= QV_UITYPE_TEXT; }
  bool isHit(int, int) const override { return false; }
  void draw(int dx, int dy) override;
};

class QvUIFrame : public QvUIObject {
public:
  QvUIFrame(int x1, int y1, int x2, int y2);
  // Raises the groups that hold the frame (not the frame); no callback, no activation.
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;

  // A widget drawn over the frame later in the same group, and its test of whether it paints every
  // pixel of its own box opaquely this frame: a coloured frame then leaves that box unfilled, its
  // pixels being drawn over anyway (a software renderer pays for every one).
  QvUIObject* m_pCoveredBy = nullptr;
  bool (*m_pfnCovers)(const QvUIObject*) = nullptr;
  // The part of that box it covers when it is less than the whole: given the box, narrows it; none
  // when it covers the whole box.
  void (*m_pfnCoveredPart)(const QvUIObject*, QvUIBox*) = nullptr;

private:
  // The steps of draw, by the frame's look, over (x1, y1)..(x2, y2) in the window.
  void DrawPlainPanel(float x1, float y1, float x2, float y2) const;
  void DrawColouredPanel(int dx, int dy, float x1, float y1, float x2, float y2) const;
  void DrawTitleBar(float x1, float y1, float x2, float y2) const;
  void DrawFill(float x1, float y1, float x2, float y2);
};

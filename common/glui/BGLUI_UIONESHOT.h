// The buttons: QvUIButton (a toggle, each activating click flips its value between 0 and 1),
// QvUIOneShot (momentary: the callback sees 1, the value is 0 afterwards; panel buttons, tabs,
// popup-menu entries, colour swatches and view buttons are one-shots, drawn by their special-UI tag
// and icon mode), QvUIArrowButton (the compound widgets' small arrow) and QvUIButtonBox (a column
// of radio or check buttons). Main thread only.
//
// Implemented in BGLUI_UIONESHOT.cpp.
#pragma once

#include <string>

#include "glui/BGLUI_UIOBJECT.h"

class QvUIButton : public QvUIObject {
public:
  QvUIButton(int x1, int y1, int x2, int y2) : QvUIObject(x1, y1, x2, y2) { m_iType |= QV_UITYPE_BUTTON; }
  // At (x, y), sized from the default legend font: the text's width plus twice its height plus 10
  // wide, its height plus the descender plus 10 high; its legend the text.
  QvUIButton(int x, int y, const char* szLegend);

  // Left button on the activating edge: the value flips, the widget becomes active and its
  // callback runs. Left button otherwise: pressed while over the box. Other buttons: not pressed.
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  // 0 the legend; 1 and 2 nothing; 3 and 4 the check-box skin element.
  int m_eButtonType = 0;

protected:
  // The other active widget lets go; this one and its groups are raised unless the pointer only moved.
  void TakeOver(int nUpDown);
};

class QvUIOneShot : public QvUIButton {
public:
  // At (x, y), as wide as the text and ten pixels more, 20 high, its legend the text.
  QvUIOneShot(int x, int y, const char* szText);
  // At the box, its legend the text (none for null).
  QvUIOneShot(int x1, int y1, int x2, int y2, const char* szText = nullptr);

  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  const std::string& Get_szText() const { return m_szText; }
  // A menu's entry: drawn highlighted while the pointer flies over it.
  bool m_bMenuEntry = false;
  // The chosen text's index while the one-shot serves as the inspector's popup box.
  int m_iChoice = 0;
  // The TXF icons' glyph step (font 12); nothing advances it.
  static int m_nTXF_engineStep;

private:
  void SetLook();
  // The face by the button's special kind, then the icon or caption by its icon mode, over the
  // box (x1, y1, x2, y2) in the window's pixels (BGLUI_UIONESHOT.cpp).
  void DrawFace(int dx, int dy, float x1, float y1, float x2, float y2, bool bActiveWidget);
  void DrawIcon(int dx, int dy, float x1, float y1, float x2, float y2, bool bActiveWidget);
  std::string m_szText;
};

class QvUIArrowButton : public QvUIOneShot {
public:
  QvUIArrowButton(int x1, int y1, int x2, int y2, int eArrowType);
  void draw(int dx, int dy) override;
  int m_eArrowType;
};

class QvUIButtonBox : public QvUIObject {
public:
  // The labels array (null-terminated) is kept, not copied: the caller keeps it alive. One button:
  // the value is the chosen button's index; else bit i of the value is button i.
  QvUIButtonBox(int x1, int y1, int x2, int y2, char** ppszLabels, int bOneButton);
  void newList(char** ppszLabels);
  int checkHit(int nButton, int nUpDown, int x, int y) override;
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;
  // The button row (0 the top) under a height y in the box's coordinates, or -1 when the box has
  // no button or is too low to split into rows.
  int Get_iRowAt(int y) const;

  int m_bOneButton;
  int m_nButtons = 0;
  char** m_pszButtonLabels;
};

// Sets the arrow's colour (half alpha when not active); warns for an arrow type above 7. Draws no
// triangle.
void qvuiDrawArrowButtonTriangle(int x, int y, int w, int h, const float* pColour, int eArrowType, int bActive);

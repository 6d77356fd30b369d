// QvUIOneShot in its least form: a button that runs its callback once on its activating edge,
// sized from its text and drawn as its box in its style with the text in the legend font. Popup
// menus and menu bars build their entries from it; the other buttons and the skin looks of the
// one-shot come with the button widgets. Main thread only.
//
// Implemented in BGLUI_UIONESHOT.cpp.
#pragma once

#include <string>

#include "glui/BGLUI_UIOBJECT.h"

class QvUIButton : public QvUIObject {
public:
  QvUIButton(int x1, int y1, int x2, int y2) : QvUIObject(x1, y1, x2, y2) { m_iType |= QV_UITYPE_BUTTON; }
};

class QvUIOneShot : public QvUIButton {
public:
  // At (x, y), as wide as the text and ten pixels more, 20 high, its legend the text.
  QvUIOneShot(int x, int y, const char* szText);
  // At the box, its legend the text.
  QvUIOneShot(int x1, int y1, int x2, int y2, const char* szText);

  void draw(int dx, int dy) override;
  const std::string& Get_szText() const { return m_szText; }
  // A menu's entry: drawn highlighted while the pointer flies over it.
  bool m_bMenuEntry = false;

private:
  std::string m_szText;
};

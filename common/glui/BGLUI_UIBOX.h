// QvUIBox: a widget's integer rectangle, lower-left (x1, y1) to upper-right (x2, y2) corner, and
// its drawing in the widget styles.
//
// Implemented in BGLUI_UIBOX.cpp.
#pragma once

struct QvUIBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QvUIBox() = default;
  QvUIBox(int ix1, int iy1, int ix2, int iy2) : x1(ix1), y1(iy1), x2(ix2), y2(iy2) {}
  // Empty when a maximum lies below its minimum; an empty box has no origin and no size.
  bool Get_bEmpty() const { return x2 < x1 || y2 < y1; }
  // Origin and size as the widgets use them: (0, 0) for an empty box.
  int Get_x() const { return Get_bEmpty() ? 0 : x1; }
  int Get_y() const { return Get_bEmpty() ? 0 : y1; }
  int Get_nWidth() const { return Get_bEmpty() ? 0 : x2 - x1; }
  int Get_nHeight() const { return Get_bEmpty() ? 0 : y2 - y1; }
  // Grows to include another box that is not empty.
  void extend(const QvUIBox& other);

  // The box offset by (dx, dy) in a style (colours from the six RGBA colours of the widget):
  // 1 filled, 2 and 6 inset by the border, 3 a frame of the border's width, 4 a drop shadow the
  // border's width right and below, 5 a strip along the bottom, 7 to 9 nothing, 10 and 11 a flat
  // quad of the UI shades with a one-pixel border; a negative style is the pressed form. 0 draws
  // nothing; an unknown style warns "GLUI: Unrecognised 'style' %d" and draws nothing. The default
  // widget's mark is a dashed outline 8 pixels inside.
  void draw(int dx, int dy, int iStyle, const float (*pColours)[4], int bDefault, int nBorder, bool bSelected) const;
};

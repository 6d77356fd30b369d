// QvUIBox: a widget's integer rectangle, lower-left (x1, y1) to upper-right (x2, y2) corner.
#pragma once

struct QvUIBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QvUIBox() = default;
  QvUIBox(int ix1, int iy1, int ix2, int iy2) : x1(ix1), y1(iy1), x2(ix2), y2(iy2) {}
  // Empty when a maximum lies below its minimum; an empty box has no origin and no size.
  bool Get_bEmpty() const { return x2 < x1 || y2 < y1; }
};

// The pictured computer keyboard of the computer-keyboard HUD: its 64 keys row by row, their
// characters, the colour classes the HUD paints them in, and QvAlphaKey, one pictured key with the
// rectangle it was last drawn in. Implemented in GGENERIC_BILLBOARD_ALPHAKB.cpp. Main thread only.
#pragma once

#include "geometry/GGEO_BBOX.h"

#include <boost/shared_ptr.hpp>

// The 64 keys, numbered row by row from the top row's left end: 1 is "1", 15 "q", 29 "a", 42 "z";
// 60 to 63 are the arrows left, up, down, right.
enum qvAlphanumKey : int {
  QV_ALPHANUMKEY_BACKQUOTE = 0,
  QV_ALPHANUMKEY_1 = 1,
  QV_ALPHANUMKEY_0 = 10,
  QV_ALPHANUMKEY_MINUS = 11,
  QV_ALPHANUMKEY_EQUALS = 12,
  QV_ALPHANUMKEY_BACKSPACE = 13,
  QV_ALPHANUMKEY_TAB = 14,
  QV_ALPHANUMKEY_Q = 15,
  QV_ALPHANUMKEY_P = 24,
  QV_ALPHANUMKEY_RIGHTBRACKET = 26,
  QV_ALPHANUMKEY_BACKSLASH = 27,
  QV_ALPHANUMKEY_CAPSLOCK = 28,
  QV_ALPHANUMKEY_A = 29,
  QV_ALPHANUMKEY_QUOTE = 39,
  QV_ALPHANUMKEY_RETURN = 40,
  QV_ALPHANUMKEY_LEFTSHIFT = 41,
  QV_ALPHANUMKEY_Z = 42,
  QV_ALPHANUMKEY_SLASH = 51,
  QV_ALPHANUMKEY_RIGHTSHIFT = 52,
  QV_ALPHANUMKEY_FIRST_OF_LAST_ROW = 53,
  QV_ALPHANUMKEY_LEFT_OF_SPACE = 56,
  QV_ALPHANUMKEY_SPACE = 57,
  QV_ALPHANUMKEY_RIGHT_OF_SPACE = 58,
  QV_ALPHANUMKEY_ARROW_LEFT = 60,
  QV_ALPHANUMKEY_ARROW_UP = 61,
  QV_ALPHANUMKEY_ARROW_DOWN = 62,
  QV_ALPHANUMKEY_ARROW_RIGHT = 63,
  QV_ALPHANUMKEY_COUNT = 64
};

// The five rows, top to bottom.
enum qvAlphanumRow : int { QV_ALPHANUMROW_COUNT = 5 };

// How the HUD paints a key: 0 plays nothing here, 1 lit (what it plays sounds now), 2 never given,
// 3, 4 and 5 the three families of playing keys of a mode.
enum qvAlphaKeyColor : int {
  QV_ALPHAKEYCOLOR_UNUSED = 0,
  QV_ALPHAKEYCOLOR_LIT = 1,
  QV_ALPHAKEYCOLOR_SPARE = 2,
  QV_ALPHAKEYCOLOR_FAMILY_A = 3,
  QV_ALPHAKEYCOLOR_FAMILY_B = 4,
  QV_ALPHAKEYCOLOR_FAMILY_C = 5,
  QV_ALPHAKEYCOLOR_COUNT = 6
};

// One pictured key: which key, its size factor (its height, and the width of a key without a fixed
// width, in row heights) and its screen rectangle of the last drawing (box 1, as the item boxes
// number it).
class QvAlphaKey {
public:
  QvAlphaKey() = default;
  explicit QvAlphaKey(qvAlphanumKey eKey) : m_eKey(eKey) {}
  qvAlphanumKey Get_eKey() const { return m_eKey; }
  float Get_fSizeFactor() const { return m_fSizeFactor; }
  void Set_fSizeFactor(float fFactor) { m_fSizeFactor = fFactor; }
  QvBBox* Get_pbbox() { return &m_bbox; }
  const QvBBox& Get_bbox() const { return m_bbox; }
  static const wchar_t* Get_wszName() { return L"AlphaKey"; }

private:
  qvAlphanumKey m_eKey = QV_ALPHANUMKEY_BACKQUOTE;
  float m_fSizeFactor = 1.0f;
  QvBBox m_bbox;
};

// What the HUD's drawing asks of the widget layer: the view's size, the floating boxes' callout
// placement and the callout's frame. The widget layer installs its answer at the session's start
// (QvGluiAlphaKBHost); the default knows no view, so nothing is drawn without that layer.
class QvAlphaKBHost {
public:
  virtual ~QvAlphaKBHost() = default;
  // The view's width and height in pixels; false without a view.
  virtual bool Get_bViewSize(float* /*pfWidth*/, float* /*pfHeight*/) { return false; }
  // Moves the callout rectangle beside the anchor on the side of the direction with the alignment,
  // giving the frame's skin element and the pointer's place t along its edge; without an anchor
  // everything stays as it was.
  virtual void Place_Callout(int /*eDirection*/, int /*eAlign*/, const QvBBox* /*pAnchor*/, float& /*t*/,
                             int& /*eFrame*/, float& /*x0*/, float& /*y0*/, float& /*x1*/, float& /*y1*/) {}
  // The callout's frame element over the rectangle, its pointer at t.
  virtual void Draw_CalloutFrame(int /*eFrame*/, float /*t*/, float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/) {}

  // The installed host, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvAlphaKBHost> Get_spHost();
  static void Set_spHost(const boost::shared_ptr<QvAlphaKBHost>& spHost);
};

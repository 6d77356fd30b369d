// The process-wide state of the floating boxes that the document model reads and sets before (and
// without) any box: the UI theme and the box popped up last. The floating boxes of the widget layer inherit it, so
// QvFloatingBox::m_eTheme and QvFloatingBoxStatics::m_eTheme are one value. Main thread only.
#pragma once

// The colour theme of the boxes.
enum qvTheme : int { QV_THEME_WHITE_ON_BLACK = 0, QV_THEME_BLACK_ON_WHITE = 1, QV_THEME_COUNT = 2 };

class QvFloatingBoxStatics {
public:
  virtual ~QvFloatingBoxStatics() = default;
  static qvTheme m_eTheme;
  // A box's rectangle in view pixels, y up: the boxes of the widget layer keep it; a controller
  // below that layer places its box through this (the action popup).
  virtual void Set_fPosSize(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) {}

  // Shows the floating box of a kind (7 Preferences, 9 Slide Panel, 10 Object Panel, 12 Splash ...),
  // remembering the one shown before. Until the boxes exist only the kind is kept.
  static void PopFloatingBox(int eBox);
  // The kind popped up last, -1 before any; whether a kind is the one popped up.
  static int Get_ePoppedFloatingBox() { return m_ePoppedFloatingBox; }
  // A popup kind that is shown now. The widget layer's table of kinds answers (its row's popup and
  // shown flags); without that layer, the kind popped up last.
  static bool Get_bPopupFloatingBox(int eBox) {
    return s_pfnGet_bPopupFloatingBox ? s_pfnGet_bPopupFloatingBox(eBox) : m_ePoppedFloatingBox == eBox;
  }
  static bool (*s_pfnGet_bPopupFloatingBox)(int eBox);
  // Closes the box of a kind as its close button would; the boxes above this layer hide it (their
  // hook), and without them a kind popped up last is forgotten.
  static void CloseFloatingBox(int eBox);
  static void (*s_pfnOnCloseFloatingBox)(int eBox);
  // Whether the box of a kind is shown: the widget layer's row; without it, the kind popped up last.
  static bool Get_bShownFloatingBox(int eBox) {
    return s_pfnGet_bShownFloatingBox ? s_pfnGet_bShownFloatingBox(eBox) : m_ePoppedFloatingBox == eBox;
  }
  static bool (*s_pfnGet_bShownFloatingBox)(int eBox);
  // No box popped up (a new session; tests).
  static void Reset_PoppedFloatingBox() { m_ePoppedFloatingBox = -1; }
  // What the boxes above this layer do when a kind pops up (they show it); null: only the kind is kept.
  static void (*s_pfnOnPopFloatingBox)(int eBox);

private:
  static int m_ePoppedFloatingBox;
};

// The process-wide state of the floating boxes that the document model reads and sets before (and
// without) any box: the UI theme and the box popped up last. The floating boxes of the widget layer inherit it, so
// QvFloatingBox::m_eTheme and QvFloatingBoxStatics::m_eTheme are one value. Main thread only.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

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

// What the slide drawing measured while it drew a notation cell's chord titles and diagrams, in
// view units: the gap between rows, the widths of a bar, a beat and the music, where the played
// position lies, and a diagram's width and height. Zero until something is drawn; the last drawing
// writes it (QvSlide::DrawSlideCell_GL_TITLE_DIAGRAMS, the one writer). Main thread.
class QvDrawingState : public boost::enable_shared_from_this<QvDrawingState> {
public:
  // The record of the process, made zero-filled on first use; the same record on every call.
  static boost::shared_ptr<QvDrawingState> Get_spDrawingState();

  float m_fGap = 0.0f;
  float m_fBarWidth = 0.0f;
  float m_fBeatWidth = 0.0f;
  float m_fMusicWidth = 0.0f;
  float m_fPlayedX = 0.0f;
  float m_fDiagramWidth = 0.0f;
  float m_fDiagramHeight = 0.0f;

private:
  static boost::shared_ptr<QvDrawingState> s_spDrawingState;
};

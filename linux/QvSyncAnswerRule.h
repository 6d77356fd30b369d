// When the window's sync answer is given (QvScriptSync), from the view's frame counts
// (QvViewFrames): the answer waits for no frame of its own. A question asked while a frame is due
// (an ask of the view newer than the frame it last began to draw) is answered when the frame that
// shows it is on the screen. One asked while none is due is answered at once, once the event
// loop's posted work has gone round twice behind it: at the low priority of a window's update
// request, so that an update Qt posted for the events (or for the work they posted, a layout's
// among them) is drawn and shown, answering, before. The asks made while the question waits
// (work the events posted) are the question's too.
#pragma once

class QvSyncAnswerRule {
public:
  enum eAction {
    kNothing,  // wait for the next frame or check
    kCheck,    // go round the posted work once more, then call Checked
    kAnswer,   // answer now
  };
  static constexpr int kRounds = 2;

  // The events before the question have been handled; a question still unanswered is replaced.
  eAction Asked(unsigned long nAsked, unsigned long nDrawn) {
    ++m_nQuestion;
    m_bWaiting = true;
    m_nRounds = 0;
    m_nToShow = nAsked;
    return nDrawn >= m_nToShow ? kCheck : kNothing;
  }
  // A round of the posted work behind question nQuestion has run.
  eAction Checked(unsigned nQuestion, unsigned long nAsked, unsigned long nDrawn) {
    if (!m_bWaiting || nQuestion != m_nQuestion) return kNothing;
    if (nAsked > m_nToShow) m_nToShow = nAsked;
    if (nDrawn < m_nToShow) return kNothing;
    if (++m_nRounds < kRounds) return kCheck;
    m_bWaiting = false;
    return kAnswer;
  }
  // A frame is on the screen, nDrawn the asks the view's last drawing showed (a frame the window
  // composed without drawing the view shows the view's last).
  eAction FrameShown(unsigned long nDrawn) {
    if (!m_bWaiting || nDrawn < m_nToShow) return kNothing;
    m_bWaiting = false;
    return kAnswer;
  }
  // The question a check goes round for.
  unsigned Get_nQuestion() const { return m_nQuestion; }

private:
  unsigned m_nQuestion = 0;
  bool m_bWaiting = false;
  int m_nRounds = 0;
  // The asks the frame that answers is to show.
  unsigned long m_nToShow = 0;
};

// QvAnimator: the user interface's animations, stepped by the application's animation timer. It
// runs one value animation at a time (a float towards a target, or a list of redirects that all
// move together from their start to their end), in the name of a floating box that it marks for
// refresh at each step, and any number of vector moves (a camera's eye, target and up). The last
// step always stores the exact end value. Main thread only: the timer ticks there.
#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

class QvItem;
class QvVector4f;

// One value a redirect animation moves: from and to, and the float or, without one, the double
// it writes.
struct QvRedirect {
  boost::weak_ptr<QvItem> wpItem;
  float fFrom = 0.0f;
  float fTo = 0.0f;
  float* pfTarget = nullptr;
  double* pdTarget = nullptr;
};

class QvAnimator {
public:
  static boost::shared_ptr<QvAnimator> Get_spAnimator();

  // From the next tick on, *pfValue moves by (fTarget - start) / (nSteps - 1) a tick; the last step
  // stores fTarget and writes bDoneValue to *pbDone when given. Replaces a running value or
  // redirect animation. Answers the step count (at least 1). An item given holds the value: when
  // it is released the animation stops without writing.
  int Animate(int eBox, float* pfValue, float fTarget, int nSteps, bool* pbDone, bool bDoneValue,
              const boost::shared_ptr<QvItem>& spItem);
  // The redirect list, which callers empty and fill before AnimateRedirect.
  void Clear_Redirects() { m_vRedirects.clear(); }
  void Add_Redirect(float fFrom, float fTo, float* pfTarget);
  const std::vector<QvRedirect>& Get_vRedirects() const { return m_vRedirects; }
  // Runs the redirect list: t from 0 to 1 in nSteps - 1 equal steps, from + (to - from) * t written
  // at every tick. Replaces a running value animation.
  int AnimateRedirect(int eBox, int nSteps, bool* pbDone, bool bDoneValue);
  // Moves the vector's x, y and z to the point over nSteps ticks; the item hears OnAnimatorStep
  // after each. A second move of the same vector replaces the first.
  void Animate_vVector(QvVector4f* pv, float x, float y, float z, int nSteps, const boost::shared_ptr<QvItem>& spItem);

  // One tick of the animation timer; true while something moved (the view needs a redraw).
  bool Tick();
  // Whether anything is still to move.
  bool Get_bRunning() const;
  // Every animation stopped where it stands (a new session; tests).
  void Stop();
  // The application's animation timer (every 0.08 s on the main thread): the animator's tick and
  // the movie export's next frame, then a redraw when either moved.
  static void OnAnimationTimer();
  static constexpr int m_nTimerMilliseconds = 80;

private:
  QvAnimator() = default;
  void Step_Value();

  // The one value or redirect animation.
  enum class qvRun { None, Value, Redirect };
  qvRun m_eRun = qvRun::None;
  int m_eBox = 0;
  int m_nSteps = 0;
  int m_ziStep = 0;
  float* m_pfValue = nullptr;
  float m_fStart = 0.0f;
  float m_fTarget = 0.0f;
  bool* m_pbDone = nullptr;
  bool m_bDoneValue = false;
  bool m_bValueHeld = false;
  boost::weak_ptr<QvItem> m_wpValueHolder;
  std::vector<QvRedirect> m_vRedirects;

  struct qvVectorMove {
    QvVector4f* pv;
    double fStartX, fStartY, fStartZ;
    float x, y, z;
    int nSteps;
    int ziStep;
    boost::weak_ptr<QvItem> wpItem;
  };
  std::vector<qvVectorMove> m_vMoves;
};

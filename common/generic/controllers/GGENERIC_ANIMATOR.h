// QvAnimator: the user interface's animations, stepped by the application's animation timer. One
// animation at a time moves a float, a double, a transform (towards a rotation about z) or a point
// towards its end over a number of ticks, or a list of redirects that all follow one parameter from
// 0 to 1; each tick marks the animation's floating box for refresh and tells its item. The last
// tick stores the exact end and writes the completion flag; one closing tick after it tells the
// item 1.0 and refreshes the switch bar and the transport. Besides, any number of vector moves (a
// camera's eye, target and up) run together. QvMultiAnimator holds animators configured one by
// one and plays them one after another. Main thread only: the timer ticks there.
// Implemented in GGENERIC_ANIMATOR.cpp.
#pragma once

#include "basics/QvFloatingBoxEnums.h"
#include "geometry/QvSegment.h"
#include "maths/MMATRIXH.h"
#include "maths/MQUATERN.h"
#include "maths/MVECTOR.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <vector>

class QvItem;

// One value a redirect animation moves: from and to, and the float or, without one, the double
// it writes. A redirect with neither is skipped.
struct QvRedirect {
  float fFrom = 0.0f;
  float fTo = 0.0f;
  float* pfTarget = nullptr;
  double* pdTarget = nullptr;
};

class QvAnimator {
public:
  QvAnimator();
  virtual ~QvAnimator() = default;
  // Copies the animation (targets, values, rotations, points, flags) but not the closing tick
  // still due, the redirect parameter or the redirect list.
  QvAnimator(const QvAnimator& source);
  QvAnimator& operator=(const QvAnimator& source);

  static boost::shared_ptr<QvAnimator> Get_spAnimator();

  // Each start replaces the running animation at once (the earlier target keeps the value it had
  // reached, its flag is never written) and answers the tick count n (at least 1). An item given
  // hears OnAnimatorStep and holds the target: the animator keeps it weakly, and when it is
  // released the animation stops without writing.
  // A float from its present value to the end: start + k (end - start) / (n - 1) after tick k, in
  // 32-bit float; tick n stores the end exactly and writes bDoneValue to *pbDone when given.
  virtual int Animate(int eBox, float* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                      const boost::shared_ptr<QvItem>& spItem);
  // The same for a double, computed in float from its present value.
  virtual int Animate(int eBox, double* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                      const boost::shared_ptr<QvItem>& spItem);
  // The same for a double that other threads read (the sound I/O's played fraction).
  int Animate(int eBox, std::atomic<double>* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
              const boost::shared_ptr<QvItem>& spItem);
  // The transform turns from its present rotation towards a rotation of fEndAngle degrees about z,
  // eased by the velocity curve; its translation becomes zero.
  virtual int Animate(int eBox, QvMatrix4f* pMatrix, float fEndAngle, int nTicks, bool* pbDone, bool bDoneValue,
                      const boost::shared_ptr<QvItem>& spItem);
  // The point from (x0, y0, z0) to (x1, y1, z1), w 1: the start after the first tick.
  virtual int Animate(int eBox, QvVector4f* pPoint, float x0, float y0, float z0, float x1, float y1, float z1,
                      int nTicks, bool* pbDone, bool bDoneValue, const boost::shared_ptr<QvItem>& spItem);
  // The redirect list, which callers empty and fill before AnimateRedirect: its parameter from 0 to
  // 1 in n - 1 equal steps, from + (to - from) × parameter written at every tick.
  virtual int AnimateRedirect(int eBox, int nTicks, bool* pbDone, bool bDoneValue);
  void Clear_Redirects() { m_vRedirects.clear(); }
  void Add_Redirect(float fFrom, float fTo, float* pfTarget);
  // A redirect that writes a double.
  void Add_Redirect(float fFrom, float fTo, double* pdTarget);
  const std::vector<QvRedirect>& Get_vRedirects() const { return m_vRedirects; }
  // Every redirect target set from the parameter, while a redirect animation runs.
  void LerpRedirects();
  // The ease of the transform mode: (0, 0), (0.5, 0), (0.5, 1), (1, 1), so 3t² - 2t³.
  static void InitVelocitySegment(QvSegment* pSegment);

  // One tick of the animation; true when the view must be redrawn.
  bool Get_bPostAnimateRedraw();
  // The animation stopped and cleared; the redirect list and its parameter stay.
  void Reset();
  bool Get_bAnimating() const { return m_bAnimating; }
  bool Get_bClosingPending() const { return m_bClosingPending; }
  // The floating-box kind of the animation started last.
  int Get_eBox() const { return m_eBox; }

  // Moves the vector's x, y and z to the point over nSteps ticks beside the animation; the item
  // hears OnAnimatorStep after each. A second move of the same vector replaces the first.
  void Animate_vVector(QvVector4f* pv, double x, double y, double z, int nSteps, const boost::shared_ptr<QvItem>& spItem);
  // The moves of the item's vectors stop where they stand (an undo puts the item's pose back).
  void Stop_vVectors(const boost::shared_ptr<QvItem>& spItem);

  // One tick of the animation timer for the animation and the vector moves; true while something
  // moved (the view needs a redraw).
  bool Tick();
  // Whether anything is still to move or to close.
  bool Get_bRunning() const;
  // Everything stopped where it stands, the redirect list emptied (a new session; tests).
  void Stop();
  // The application's animation timer (every 0.08 s on the main thread): the multi-animator,
  // when it did nothing the animator, when neither did the turntable, then the movie export's next
  // frame, and a redraw when any moved.
  static void OnAnimationTimer();
  static constexpr int m_nTimerMilliseconds = 80;

protected:
  friend class QvMultiAnimator;
  void Start(int eBox, int nTicks, bool* pbDone, bool bDoneValue, const boost::shared_ptr<QvItem>& spItem);
  void Tick_Between(const boost::shared_ptr<QvItem>& spItem);
  void Tick_Last();
  void Tick_Closing(const boost::shared_ptr<QvItem>& spItem);
  void CopyAnimation(const QvAnimator& source);

  int m_eBox = QV_FLOATINGBOX_SWITCH_BAR;
  bool m_bAnimating = false;
  // The item told of the steps, and whether one was given (a released one stops the animation).
  boost::weak_ptr<QvItem> m_wpItem;
  bool m_bItemGiven = false;
  float* m_pfTarget = nullptr;
  double* m_pdTarget = nullptr;
  std::atomic<double>* m_paTarget = nullptr;
  float m_fStart = 0.0f;
  float m_fEnd = 0.0f;
  float m_fDelta = 0.0f;
  float m_fStep = 0.0f;
  int m_nTicks = 0;
  int m_ziTick = 0;
  QvMatrix4f* m_pMatrixTarget = nullptr;
  float m_fParam = 0.0f;
  float m_fParamStep = 0.0f;
  QvMatrix4f m_kEndMatrix;
  QvQuaternion m_kRotation;
  QvQuaternion m_kEndRotation;
  QvSegment m_kVelocity;
  QvVector4f* m_pPointTarget = nullptr;
  QvVector4f m_vStart;
  QvVector4f m_vEnd;
  bool* m_pbDone = nullptr;
  bool m_bDoneValue = false;
  bool m_bClosingPending = false;
  float m_fRedirectParam = 0.0f;
  std::vector<QvRedirect> m_vRedirects;

  struct qvVectorMove {
    QvVector4f* pv;
    double fStartX, fStartY, fStartZ;
    double x, y, z;
    int nSteps;
    int ziStep;
    boost::weak_ptr<QvItem> wpItem;
  };
  std::vector<qvVectorMove> m_vMoves;
};

// Animators configured one by one (AddAnimator, as the matching Animate would start them but
// idle), started together by Animate() and played one after another: a unit ticks only once every
// unit before it has run its last and closing ticks. Finished units stay, idle, until Clear.
class QvMultiAnimator : public QvAnimator {
public:
  QvMultiAnimator() = default;
  // A copy holds copies of the units.
  QvMultiAnimator(const QvMultiAnimator& source);
  QvMultiAnimator& operator=(const QvMultiAnimator& source);

  static boost::shared_ptr<QvMultiAnimator> Get_spMultiAnimator();

  using QvAnimator::Animate;
  virtual void AddAnimator(int eBox, float* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                           const boost::shared_ptr<QvItem>& spItem);
  virtual void AddAnimator(int eBox, double* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                           const boost::shared_ptr<QvItem>& spItem);
  virtual void AddAnimator(int eBox, QvMatrix4f* pMatrix, float fEndAngle, int nTicks, bool* pbDone, bool bDoneValue,
                           const boost::shared_ptr<QvItem>& spItem);
  virtual void AddAnimator(int eBox, QvVector4f* pPoint, float x0, float y0, float z0, float x1, float y1, float z1,
                           int nTicks, bool* pbDone, bool bDoneValue, const boost::shared_ptr<QvItem>& spItem);
  void Add(const boost::shared_ptr<QvAnimator>& spUnit);
  // Every unit started.
  void Animate();
  // The first unit with something to do ticks; false when none has.
  bool Get_bPostAnimateRedraw();
  void Clear() { m_vspUnits.clear(); }
  int Get_nAnimatorUnits() const { return static_cast<int>(m_vspUnits.size()); }
  std::vector<boost::shared_ptr<QvAnimator>>* Get_pvpAnimatorUnits() { return &m_vspUnits; }
  // The unit at the index; empty outside 0 to count - 1.
  boost::shared_ptr<QvAnimator> Get_spAnimatorUnit(int ziUnit) const;

private:
  std::vector<boost::shared_ptr<QvAnimator>> m_vspUnits;
};

// QvProcessor: a second tick-driven value animator beside the interface's own, with its own
// singleton. It moves one float, double, transform (towards a rotation about z) or point of a
// caller towards a target over a number of ticks exactly as the animator's modes of the same names
// do, with the closing tick after the last, but has no redirects and no vector moves. Nothing in
// the program ticks it: a caller starts it with Process and calls Get_bPostAnimateRedraw once per
// tick of its own timer, from one thread. Implemented in GGENERIC_PROCESSOR.cpp.
#pragma once

#include "generic/controllers/GGENERIC_ANIMATOR.h"

class QvProcessor : private QvAnimator {
public:
  QvProcessor() = default;
  // Copies the animation but not a closing tick still due.
  QvProcessor(const QvProcessor& source) = default;
  QvProcessor& operator=(const QvProcessor& source) = default;
  ~QvProcessor() override = default;

  static boost::shared_ptr<QvProcessor> Get_spProcessor();

  // Each start replaces a running animation and answers the tick count (at least 1); targets are
  // the caller's and must outlive the animation. An item given hears OnAnimatorStep and holds the
  // target weakly, as with the animator.
  virtual int Process(int eBox, float* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                      const boost::shared_ptr<QvItem>& spItem) {
    return Animate(eBox, pfValue, fEnd, nTicks, pbDone, bDoneValue, spItem);
  }
  virtual int Process(int eBox, double* pdValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                      const boost::shared_ptr<QvItem>& spItem) {
    return Animate(eBox, pdValue, fEnd, nTicks, pbDone, bDoneValue, spItem);
  }
  virtual int Process(int eBox, QvMatrix4f* pMatrix, float fEndAngle, int nTicks, bool* pbDone, bool bDoneValue,
                      const boost::shared_ptr<QvItem>& spItem) {
    return Animate(eBox, pMatrix, fEndAngle, nTicks, pbDone, bDoneValue, spItem);
  }
  virtual int Process(int eBox, QvVector4f* pPoint, float x0, float y0, float z0, float x1, float y1, float z1,
                      int nTicks, bool* pbDone, bool bDoneValue, const boost::shared_ptr<QvItem>& spItem) {
    return Animate(eBox, pPoint, x0, y0, z0, x1, y1, z1, nTicks, pbDone, bDoneValue, spItem);
  }

  using QvAnimator::Get_bAnimating;
  using QvAnimator::Get_bClosingPending;
  using QvAnimator::Get_bPostAnimateRedraw;
  using QvAnimator::InitVelocitySegment;
  using QvAnimator::Reset;
};

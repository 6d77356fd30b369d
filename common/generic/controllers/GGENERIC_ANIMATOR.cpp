// The animator's value, redirect and vector animations.
#include "generic/controllers/GGENERIC_ANIMATOR.h"

#include <algorithm>

#include "basics/QvOSDependent.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM.h"
#include "maths/MVECTOR.h"

namespace {
// Marks the box of the animation for refresh (the refresh of one box).
constexpr int kUpdateMarkBox = 7;
}  // namespace

boost::shared_ptr<QvAnimator> QvAnimator::Get_spAnimator() {
  static const boost::shared_ptr<QvAnimator> s_spAnimator(new QvAnimator());
  return s_spAnimator;
}

int QvAnimator::Animate(int eBox, float* pfValue, float fTarget, int nSteps, bool* pbDone, bool bDoneValue,
                        const boost::shared_ptr<QvItem>& spItem) {
  m_bValueHeld = static_cast<bool>(spItem);
  m_wpValueHolder = spItem;
  nSteps = std::max(nSteps, 1);
  m_eRun = pfValue ? qvRun::Value : qvRun::None;
  m_eBox = eBox;
  m_nSteps = nSteps;
  m_ziStep = 0;
  m_pfValue = pfValue;
  m_fStart = pfValue ? *pfValue : 0.0f;
  m_fTarget = fTarget;
  m_pbDone = pbDone;
  m_bDoneValue = bDoneValue;
  return nSteps;
}

void QvAnimator::Add_Redirect(float fFrom, float fTo, float* pfTarget) {
  QvRedirect redirect;
  redirect.fFrom = fFrom;
  redirect.fTo = fTo;
  redirect.pfTarget = pfTarget;
  m_vRedirects.push_back(redirect);
}

int QvAnimator::AnimateRedirect(int eBox, int nSteps, bool* pbDone, bool bDoneValue) {
  nSteps = std::max(nSteps, 1);
  m_eRun = qvRun::Redirect;
  m_eBox = eBox;
  m_nSteps = nSteps;
  m_ziStep = 0;
  m_pfValue = nullptr;
  m_bValueHeld = false;
  m_wpValueHolder.reset();
  m_pbDone = pbDone;
  m_bDoneValue = bDoneValue;
  return nSteps;
}

void QvAnimator::Animate_vVector(QvVector4f* pv, float x, float y, float z, int nSteps,
                                 const boost::shared_ptr<QvItem>& spItem) {
  if (!pv) return;
  m_vMoves.erase(std::remove_if(m_vMoves.begin(), m_vMoves.end(), [pv](const qvVectorMove& m) { return m.pv == pv; }),
                 m_vMoves.end());
  m_vMoves.push_back({pv, pv->m_fX, pv->m_fY, pv->m_fZ, x, y, z, std::max(nSteps, 1), 0, spItem});
}

void QvAnimator::Step_Value() {
  // The float lived in an item that is gone: nothing is left to write to.
  if (m_eRun == qvRun::Value && m_bValueHeld && m_wpValueHolder.expired()) {
    m_eRun = qvRun::None;
    return;
  }
  ++m_ziStep;
  const bool bLast = m_ziStep >= m_nSteps - 1;
  const float t = bLast ? 1.0f : static_cast<float>(m_ziStep) / static_cast<float>(m_nSteps - 1);
  if (m_eRun == qvRun::Value) {
    *m_pfValue = bLast ? m_fTarget : m_fStart + (m_fTarget - m_fStart) * t;
  } else {
    for (const QvRedirect& redirect : m_vRedirects) {
      const float f = bLast ? redirect.fTo : redirect.fFrom + (redirect.fTo - redirect.fFrom) * t;
      if (redirect.pfTarget)
        *redirect.pfTarget = f;
      else if (redirect.pdTarget)
        *redirect.pdTarget = f;
    }
  }
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(m_eBox, kUpdateMarkBox);
  if (!bLast) return;
  if (m_pbDone) *m_pbDone = m_bDoneValue;
  m_eRun = qvRun::None;
}

bool QvAnimator::Tick() {
  const bool bMoved = Get_bRunning();
  if (m_eRun != qvRun::None) Step_Value();
  // A move may start another (an item's step handler): walk a copy.
  const std::vector<qvVectorMove> vMoves = m_vMoves;
  m_vMoves.clear();
  for (qvVectorMove move : vMoves) {
    ++move.ziStep;
    const bool bLast = move.ziStep >= move.nSteps - 1;
    const double t = bLast ? 1.0 : static_cast<double>(move.ziStep) / (move.nSteps - 1);
    move.pv->Set(move.fStartX + (move.x - move.fStartX) * t, move.fStartY + (move.y - move.fStartY) * t,
                 move.fStartZ + (move.z - move.fStartZ) * t, move.pv->m_fW);
    if (bLast) move.pv->Set(move.x, move.y, move.z, move.pv->m_fW);
    if (!bLast) m_vMoves.push_back(move);
    if (const boost::shared_ptr<QvItem> spItem = move.wpItem.lock()) spItem->OnAnimatorStep(static_cast<float>(t));
  }
  return bMoved;
}

bool QvAnimator::Get_bRunning() const { return m_eRun != qvRun::None || !m_vMoves.empty(); }

void QvAnimator::Stop() {
  m_eRun = qvRun::None;
  m_vRedirects.clear();
  m_vMoves.clear();
}

void QvAnimator::OnAnimationTimer() {
  // A tick during a frame (a panel's own event loop inside the draw) waits for the next one.
  if (QvItem::m_systemInfo.m_bDrawing) return;
  const bool bMoved = Get_spAnimator()->Tick();
  const bool bFrame = QvControllerMovie::Get_spControllerMovie()->Get_bPostAnimateRedraw();
  if (bMoved || bFrame) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
}

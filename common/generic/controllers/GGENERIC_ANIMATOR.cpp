// The animator's float, double (plain or atomic), transform, point and redirect animations with their
// closing tick, its vector moves, the multi-animator's queue and the animation timer.
//
// Sections:
// ---- Copies ----
// ---- Starts ----
// ---- Ticks ----
// ---- Vector moves ----
// ---- The multi-animator ----
#include "generic/controllers/GGENERIC_ANIMATOR.h"

#include "basics/QvOSDependent.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTextureManager.h"

#include <algorithm>

namespace {
// A refresh of one box: its drawings marked, or the box laid out again.

void MarkBox(int eBox, qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(eBox, eCode); }
}  // namespace

// ---- Copies ----

QvAnimator::QvAnimator() { Reset(); }

// Reset comes first because CopyAnimation leaves some fields alone, the closing flag among them,
// and a new object needs them defined.
QvAnimator::QvAnimator(const QvAnimator& source) {
  Reset();
  CopyAnimation(source);
}

QvAnimator& QvAnimator::operator=(const QvAnimator& source) {
  if (this != &source) CopyAnimation(source);
  return *this;
}

// Copies the one running animation by its pointers, so the copy moves the same value and sets the
// same done flag as the source. The redirect list, the vector moves and a pending closing tick are
// not carried over.
void QvAnimator::CopyAnimation(const QvAnimator& source) {
  m_eBox = source.m_eBox;
  m_bAnimating = source.m_bAnimating;
  m_wpItem = source.m_wpItem;
  m_bItemGiven = source.m_bItemGiven;
  // A redirect animation's target lies inside the source object. The copy has to aim at its own
  // parameter, or it would write into the source and LerpRedirects would not recognise the
  // animation as its own.
  m_pfTarget = source.m_pfTarget == &source.m_fRedirectParam ? &m_fRedirectParam : source.m_pfTarget;
  m_pdTarget = source.m_pdTarget;
  m_paTarget = source.m_paTarget;
  m_fStart = source.m_fStart;
  m_fEnd = source.m_fEnd;
  m_fDelta = source.m_fDelta;
  m_fStep = source.m_fStep;
  m_nTicks = source.m_nTicks;
  m_ziTick = source.m_ziTick;
  m_pMatrixTarget = source.m_pMatrixTarget;
  m_fParam = source.m_fParam;
  m_fParamStep = source.m_fParamStep;
  m_kEndMatrix = source.m_kEndMatrix;
  m_kRotation = source.m_kRotation;
  m_kEndRotation = source.m_kEndRotation;
  m_kVelocity = source.m_kVelocity;
  m_pPointTarget = source.m_pPointTarget;
  m_vStart = source.m_vStart;
  m_vEnd = source.m_vEnd;
  m_pbDone = source.m_pbDone;
  m_bDoneValue = source.m_bDoneValue;
}

// One shared animator for the process, made at the first call. It holds a single main animation,
// so starting another replaces the one under way.
boost::shared_ptr<QvAnimator> QvAnimator::Get_spAnimator() {
  static const boost::shared_ptr<QvAnimator> s_spAnimator(new QvAnimator());
  return s_spAnimator;
}

// ---- Starts ----

void QvAnimator::Start(int eBox, int nTicks, bool* pbDone, bool bDoneValue, const boost::shared_ptr<QvItem>& spItem) {
  // Common to all starts. It clears each kind of target, so the caller must set its own target
  // after this call, not before.
  m_eBox = eBox;
  m_bAnimating = true;
  // At least one tick, so the divisions by m_nTicks in the starts cannot meet zero; a count of 0
  // or less ends on the first tick.
  m_nTicks = std::max(nTicks, 1);
  m_ziTick = 0;
  m_pbDone = pbDone;
  m_bDoneValue = bDoneValue;
  m_wpItem = spItem;
  // An expired weak pointer and one never set both lock to null. This flag tells them apart, so
  // that an animation without an item is not taken for one whose item is gone.
  m_bItemGiven = static_cast<bool>(spItem);
  // The new animation is the one served: a target of another mode left set would be served first.
  m_pfTarget = nullptr;
  m_pdTarget = nullptr;
  m_paTarget = nullptr;
  m_pMatrixTarget = nullptr;
  m_pPointTarget = nullptr;
}

// The value is moved by equal steps added at each tick. With a null target the ticks still count,
// mark the box and set the done flag, which makes it a plain delay.
int QvAnimator::Animate(int eBox, float* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                        const boost::shared_ptr<QvItem>& spItem) {
  Start(eBox, nTicks, pbDone, bDoneValue, spItem);
  m_fEnd = fEnd;
  m_pfTarget = pfValue;
  m_pdTarget = nullptr;
  m_fStart = pfValue ? *pfValue : 0.0f;
  m_fDelta = fEnd - m_fStart;
  // The last tick writes the end itself, so the steps cover one tick less. From 0 to 1 in 5 ticks
  // the step is 0.25: four ticks add it, and the fifth sets exactly 1, removing any rounding left
  // over.
  m_fStep = m_nTicks > 1 ? m_fDelta / static_cast<float>(m_nTicks - 1) : m_fDelta;
  return m_nTicks;
}

int QvAnimator::Animate(int eBox, double* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                        const boost::shared_ptr<QvItem>& spItem) {
  Start(eBox, nTicks, pbDone, bDoneValue, spItem);
  m_fEnd = fEnd;
  m_pdTarget = pfValue;
  m_pfTarget = nullptr;
  // Narrowed to float to work out the step; the value itself is advanced in double.
  m_fStart = pfValue ? static_cast<float>(*pfValue) : 0.0f;
  m_fDelta = fEnd - m_fStart;
  m_fStep = m_nTicks > 1 ? m_fDelta / static_cast<float>(m_nTicks - 1) : m_fDelta;
  return m_nTicks;
}

int QvAnimator::Animate(int eBox, std::atomic<double>* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                        const boost::shared_ptr<QvItem>& spItem) {
  Start(eBox, nTicks, pbDone, bDoneValue, spItem);
  m_fEnd = fEnd;
  m_paTarget = pfValue;
  // Read once here for the step. The ticks add to whatever the atomic holds by then, not to this
  // start.
  m_fStart = pfValue ? static_cast<float>(pfValue->load()) : 0.0f;
  m_fDelta = fEnd - m_fStart;
  m_fStep = m_nTicks > 1 ? m_fDelta / static_cast<float>(m_nTicks - 1) : m_fDelta;
  return m_nTicks;
}

// Turns the matrix from its present rotation to an absolute end angle; the angle is not added to
// the rotation it already has.
int QvAnimator::Animate(int eBox, QvMatrix4f* pMatrix, float fEndAngle, int nTicks, bool* pbDone, bool bDoneValue,
                        const boost::shared_ptr<QvItem>& spItem) {
  Start(eBox, nTicks, pbDone, bDoneValue, spItem);
  m_fEnd = fEndAngle;
  m_pMatrixTarget = pMatrix;
  m_fParam = 0.0f;
  // Divided by the full tick count, unlike the other modes: with 4 ticks the parameter is 0, 0.25
  // and 0.5, and the fourth tick writes the end matrix without using it.
  m_fParamStep = 1.0f / static_cast<float>(m_nTicks);
  m_kEndMatrix.SetToTransfo(0.0, 0.0, fEndAngle, QV_TRANSFORM_ROTATION);
  if (pMatrix) m_kRotation.Matrix_To_Quaternion(pMatrix);
  m_kEndRotation.Matrix_To_Quaternion(&m_kEndMatrix);
  InitVelocitySegment(&m_kVelocity);
  return m_nTicks;
}

// The start is the caller's, not read from the point, so the first tick puts the point at x0, y0,
// z0 wherever it was before.
int QvAnimator::Animate(int eBox, QvVector4f* pPoint, float x0, float y0, float z0, float x1, float y1, float z1,
                        int nTicks, bool* pbDone, bool bDoneValue, const boost::shared_ptr<QvItem>& spItem) {
  Start(eBox, nTicks, pbDone, bDoneValue, spItem);
  m_pPointTarget = pPoint;
  m_vStart = QvVector4f(x0, y0, z0, 1.0);
  m_vEnd = QvVector4f(x1, y1, z1, 1.0);
  m_fParam = 0.0f;
  // With 5 ticks the parameter takes 0, 0.25, 0.5 and 0.75, and the last tick stands for 1.
  m_fParamStep = m_nTicks > 1 ? 1.0f / static_cast<float>(m_nTicks - 1) : 1.0f;
  return m_nTicks;
}

int QvAnimator::AnimateRedirect(int eBox, int nTicks, bool* pbDone, bool bDoneValue) {
  // The item and the double target are left as they are: the float target, served first, is
  // the redirect parameter.
  const boost::weak_ptr<QvItem> wpItem = m_wpItem;
  // Kept aside because Start overwrites both. The flag travels with the pointer, so a redirect
  // animation is still dropped when the item given earlier has gone.
  const bool bItemGiven = m_bItemGiven;
  Start(eBox, nTicks, pbDone, bDoneValue, boost::shared_ptr<QvItem>());
  m_wpItem = wpItem;
  m_bItemGiven = bItemGiven;
  m_fEnd = 1.0f;
  m_fRedirectParam = 0.0f;
  // The animated float is the object's own parameter, running from 0 to 1; LerpRedirects turns
  // each of its values into the values of all redirects.
  m_pfTarget = &m_fRedirectParam;
  m_fStart = 0.0f;
  m_fDelta = 1.0f;
  m_fStep = m_nTicks > 1 ? 1.0f / static_cast<float>(m_nTicks - 1) : 1.0f;
  return m_nTicks;
}

// Redirects gather in a list that Reset keeps and Stop empties. Their targets are raw pointers
// written on each tick of a redirect animation, so they must outlive it.
void QvAnimator::Add_Redirect(float fFrom, float fTo, float* pfTarget) {
  QvRedirect redirect;
  redirect.fFrom = fFrom;
  redirect.fTo = fTo;
  redirect.pfTarget = pfTarget;
  m_vRedirects.push_back(redirect);
}

void QvAnimator::Add_Redirect(float fFrom, float fTo, double* pdTarget) {
  QvRedirect redirect;
  redirect.fFrom = fFrom;
  redirect.fTo = fTo;
  redirect.pdTarget = pdTarget;
  m_vRedirects.push_back(redirect);
}

void QvAnimator::LerpRedirects() {
  // In any other animation the parameter is stale, and spreading it would overwrite the redirect
  // targets.
  if (m_pfTarget != &m_fRedirectParam) return;
  const float a = m_fRedirectParam;
  for (const QvRedirect& redirect : m_vRedirects) {
    // From 10 to 30 with the parameter at 0.25 this gives 15; at 1 it gives 30.
    const float f = (redirect.fTo - redirect.fFrom) * a + redirect.fFrom;
    if (redirect.pfTarget)
      *redirect.pfTarget = f;
    else if (redirect.pdTarget)
      *redirect.pdTarget = f;
  }
}

// The first pair of points lies at height 0 and the second at height 1, with x running from 0 to
// 1. Tick_Between reads the height as the share of the rotation to cover.
void QvAnimator::InitVelocitySegment(QvSegment* pSegment) {
  if (!pSegment) return;
  pSegment->Set(0, 0.0, 0.0);
  pSegment->Set(1, 0.5, 0.0);
  pSegment->Set(2, 0.5, 1.0);
  pSegment->Set(3, 1.0, 1.0);
}

// Drops the main animation without writing its end value or its done flag. Redirects and vector
// moves stay; Stop clears those too.
void QvAnimator::Reset() {
  m_eBox = QV_FLOATINGBOX_SWITCH_BAR;
  m_bAnimating = false;
  m_wpItem.reset();
  m_bItemGiven = false;
  m_pfTarget = nullptr;
  m_pdTarget = nullptr;
  m_paTarget = nullptr;
  m_fStart = m_fEnd = m_fDelta = m_fStep = 0.0f;
  m_nTicks = m_ziTick = 0;
  m_pMatrixTarget = nullptr;
  m_fParam = m_fParamStep = 0.0f;
  m_kEndMatrix.Identity();
  m_kRotation = QvQuaternion();
  m_kEndRotation = QvQuaternion();
  m_pPointTarget = nullptr;
  m_vStart = m_vEnd = QvVector4f(0.0, 0.0, 0.0, 1.0);
  m_pbDone = nullptr;
  m_bDoneValue = false;
  m_bClosingPending = false;
}

// ---- Ticks ----

bool QvAnimator::Get_bPostAnimateRedraw() {
  // Locked once for the whole tick, so an item that owns the target cannot be destroyed between
  // the check and the write.
  const boost::shared_ptr<QvItem> spItem = m_wpItem.lock();
  // The value lived in an item that is gone: nothing is left to write to.
  if (m_bItemGiven && !spItem && (m_bAnimating || m_bClosingPending)) {
    // The done flag is left unwritten as well, since it may have lived in the same item.
    Reset();
    return false;
  }
  if (!m_bAnimating) {
    if (!m_bClosingPending) return false;
    // One extra tick follows the last value, so an animation of 5 ticks answers true 6 times.
    Tick_Closing(spItem);
    return true;
  }
  // The counter starts at 0: with 5 ticks, counts 0 to 3 step and count 4 finishes.
  if (m_ziTick >= m_nTicks - 1)
    Tick_Last();
  else
    Tick_Between(spItem);
  return true;
}

void QvAnimator::Tick_Between(const boost::shared_ptr<QvItem>& spItem) {
  if (m_pfTarget) {
    *m_pfTarget += m_fStep;
    // After the step, so that the redirects follow the parameter's new value.
    if (m_pfTarget == &m_fRedirectParam) LerpRedirects();
  } else if (m_pdTarget) {
    *m_pdTarget += static_cast<double>(m_fStep);
  } else if (m_paTarget) {
    // Only this thread writes the value while it moves; readers on other threads see each step whole.
    m_paTarget->store(m_paTarget->load() + static_cast<double>(m_fStep));
  } else if (m_pMatrixTarget) {
    // The curve's point at t: each tick covers s(t) of the rotation still left.
    double x = 0.0, s = 0.0;
    m_kVelocity.Get_vParamPt(1.0 - m_fParam, &x, &s);
    // The result is stored back as the next tick's start, which is why the share applies to what
    // remains: a share of 0.5 with 90 degrees left leaves 45, and another 0.5 leaves 22.5.
    m_kRotation = m_kRotation.Slerp(s, &m_kEndRotation);
    m_kRotation.Quaternion_To_Matrix(m_pMatrixTarget);
  } else if (m_pPointTarget) {
    QvVector4f v = m_vStart.Lerp(m_fParam, &m_vEnd);
    // Pinned to 1 so that the point stays a position whatever the interpolation does with the
    // fourth component.
    v.m_fW = 1.0;
    *m_pPointTarget = v;
  }
  // Called after the write and before the parameter advances, so in a point animation the item
  // hears the parameter that belongs to the value just written.
  if (spItem) spItem->OnAnimatorStep(m_fParam);
  ++m_ziTick;
  m_fParam += m_fParamStep;
  MarkBox(m_eBox, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
}

void QvAnimator::Tick_Last() {
  if (m_pfTarget) {
    *m_pfTarget = m_fEnd;
    if (m_pfTarget == &m_fRedirectParam) LerpRedirects();
  } else if (m_pdTarget) {
    *m_pdTarget = m_fEnd;
  } else if (m_paTarget) {
    m_paTarget->store(m_fEnd);
  } else if (m_pMatrixTarget) {
    *m_pMatrixTarget = m_kEndMatrix;
  } else if (m_pPointTarget) {
    *m_pPointTarget = m_vEnd;
  }
  // Set together with the end value, one tick before the item hears 1.0 from Tick_Closing.
  if (m_pbDone) *m_pbDone = m_bDoneValue;
  m_bAnimating = false;
  // Keeps Get_bRunning true until the closing tick has run.
  m_bClosingPending = true;
  MarkBox(m_eBox, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
}

void QvAnimator::Tick_Closing(const boost::shared_ptr<QvItem>& spItem) {
  if (spItem) spItem->OnAnimatorStep(1.0f);
  MarkBox(m_eBox, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  MarkBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_NEED_REPOSITION);
  MarkBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_NEED_REPOSITION);
  // After the marks, because Reset points m_eBox at the switch bar and the animated box would miss
  // its refresh.
  Reset();
  QvGLTextureManager::TexCamera_Set_spItem(boost::shared_ptr<QvItem>());
}

// ---- Vector moves ----

void QvAnimator::Animate_vVector(QvVector4f* pv, double x, double y, double z, int nSteps,
                                 const boost::shared_ptr<QvItem>& spItem) {
  if (!pv) return;
  // One move per vector: an earlier one is dropped, and the new one starts from wherever the
  // vector stands now.
  m_vMoves.erase(std::remove_if(m_vMoves.begin(), m_vMoves.end(), [pv](const qvVectorMove& m) { return m.pv == pv; }),
                 m_vMoves.end());
  m_vMoves.push_back({pv, pv->m_fX, pv->m_fY, pv->m_fZ, x, y, z, std::max(nSteps, 1), 0, spItem});
}

void QvAnimator::Stop_vVectors(const boost::shared_ptr<QvItem>& spItem) {
  // Moves without an item, or whose item is gone, lock to null; a null argument would match and
  // remove them all.
  if (!spItem) return;
  m_vMoves.erase(std::remove_if(m_vMoves.begin(), m_vMoves.end(),
                                [&spItem](const qvVectorMove& m) { return m.wpItem.lock() == spItem; }),
                 m_vMoves.end());
}

bool QvAnimator::Tick() {
  const bool bAnimated = Get_bPostAnimateRedraw();
  const bool bMoved = !m_vMoves.empty();
  // A move may start another (an item's step handler): walk a copy.
  const std::vector<qvVectorMove> vMoves = m_vMoves;
  // Emptied before the walk, so moves started by a step handler land in the list beside the
  // unfinished ones and take their first step at the next tick.
  m_vMoves.clear();
  for (qvVectorMove move : vMoves) {
    ++move.ziStep;
    // With 5 steps the counter reaches 4 on the fourth tick, after t of 0.25, 0.5 and 0.75. One
    // step ends at once, so the division below never meets zero.
    const bool bLast = move.ziStep >= move.nSteps - 1;
    const double t = bLast ? 1.0 : static_cast<double>(move.ziStep) / (move.nSteps - 1);
    move.pv->Set(move.fStartX + (move.x - move.fStartX) * t, move.fStartY + (move.y - move.fStartY) * t,
                 move.fStartZ + (move.z - move.fStartZ) * t, move.pv->m_fW);
    // The interpolation at t = 1 can miss the end by a rounding error; this sets it exactly. The
    // fourth component is kept.
    if (bLast) move.pv->Set(move.x, move.y, move.z, move.pv->m_fW);
    // Put back before the item is told, so a handler that restarts or stops this move finds it in
    // the list.
    if (!bLast) m_vMoves.push_back(move);
    if (const boost::shared_ptr<QvItem> spItem = move.wpItem.lock()) spItem->OnAnimatorStep(static_cast<float>(t));
  }
  return bAnimated || bMoved;
}

bool QvAnimator::Get_bRunning() const { return m_bAnimating || m_bClosingPending || !m_vMoves.empty(); }

// Values stay where the last tick left them, and the done flag is not set.
void QvAnimator::Stop() {
  Reset();
  m_vRedirects.clear();
  m_vMoves.clear();
}

// Serves one source per tick in order: the multi-animator, then the animator with its vector
// moves, then the turntable. The movie is asked on each tick regardless, and a single redraw
// covers whatever moved.
void QvAnimator::OnAnimationTimer() {
  // A tick during a frame (a panel's own event loop inside the draw) waits for the next one.
  if (QvItem::m_systemInfo.m_bDrawing) return;
  bool bRedraw = QvMultiAnimator::Get_spMultiAnimator()->Get_bPostAnimateRedraw();
  // While the multi-animator is busy the animator is not ticked, so its vector moves pause too.
  if (!bRedraw) bRedraw = Get_spAnimator()->Tick();
  // The turntable turns only on ticks that animate nothing else.
  const boost::shared_ptr<QvTurntable> spTurntable = QvTurntable::Get_spTurntable();
  if (!bRedraw && spTurntable->Get_bRunning()) {
    spTurntable->Tick();
    bRedraw = true;
  }
  const bool bFrame = QvControllerMovie::Get_spControllerMovie()->Get_bPostAnimateRedraw();
  if (bFrame) {
    MarkBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_NEED_REPOSITION);
    MarkBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_NEED_REPOSITION);
  }
  if (bRedraw || bFrame) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
}

// ---- The multi-animator ----

QvMultiAnimator::QvMultiAnimator(const QvMultiAnimator& source) : QvAnimator(source) {
  // Units are copied, not shared, so ticking one queue does not advance the other.
  for (const boost::shared_ptr<QvAnimator>& spUnit : source.m_vspUnits)
    if (spUnit) m_vspUnits.push_back(boost::shared_ptr<QvAnimator>(new QvAnimator(*spUnit)));
}

QvMultiAnimator& QvMultiAnimator::operator=(const QvMultiAnimator& source) {
  // Needed for correctness: clearing the list below would empty the source as well.
  if (this == &source) return *this;
  m_vspUnits.clear();
  for (const boost::shared_ptr<QvAnimator>& spUnit : source.m_vspUnits)
    if (spUnit) m_vspUnits.push_back(boost::shared_ptr<QvAnimator>(new QvAnimator(*spUnit)));
  return *this;
}

boost::shared_ptr<QvMultiAnimator> QvMultiAnimator::Get_spMultiAnimator() {
  static const boost::shared_ptr<QvMultiAnimator> s_spMultiAnimator(new QvMultiAnimator());
  return s_spMultiAnimator;
}

namespace {
// The pointer's type picks the Animate overload. The start value and step are worked out now, at
// queueing, not when the unit's turn comes.
template <class... A>
boost::shared_ptr<QvAnimator> IdleUnit(A... args) {
  const boost::shared_ptr<QvAnimator> spUnit(new QvAnimator());
  spUnit->Animate(args...);
  return spUnit;
}
}  // namespace

void QvMultiAnimator::AddAnimator(int eBox, float* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                                  const boost::shared_ptr<QvItem>& spItem) {
  Add(IdleUnit(eBox, pfValue, fEnd, nTicks, pbDone, bDoneValue, spItem));
}

void QvMultiAnimator::AddAnimator(int eBox, double* pfValue, float fEnd, int nTicks, bool* pbDone, bool bDoneValue,
                                  const boost::shared_ptr<QvItem>& spItem) {
  Add(IdleUnit(eBox, pfValue, fEnd, nTicks, pbDone, bDoneValue, spItem));
}

void QvMultiAnimator::AddAnimator(int eBox, QvMatrix4f* pMatrix, float fEndAngle, int nTicks, bool* pbDone,
                                  bool bDoneValue, const boost::shared_ptr<QvItem>& spItem) {
  Add(IdleUnit(eBox, pMatrix, fEndAngle, nTicks, pbDone, bDoneValue, spItem));
}

void QvMultiAnimator::AddAnimator(int eBox, QvVector4f* pPoint, float x0, float y0, float z0, float x1, float y1,
                                  float z1, int nTicks, bool* pbDone, bool bDoneValue,
                                  const boost::shared_ptr<QvItem>& spItem) {
  Add(IdleUnit(eBox, pPoint, x0, y0, z0, x1, y1, z1, nTicks, pbDone, bDoneValue, spItem));
}

// Units play in the order they are added. One added after Animate stays idle, and is passed over,
// until Animate is called again.
void QvMultiAnimator::Add(const boost::shared_ptr<QvAnimator>& spUnit) {
  if (!spUnit) return;
  // Configured, not started: the start is Animate's, for every unit at once.
  spUnit->m_bAnimating = false;
  m_vspUnits.push_back(spUnit);
}

void QvMultiAnimator::Animate() {
  for (const boost::shared_ptr<QvAnimator>& spUnit : m_vspUnits) spUnit->m_bAnimating = true;
  m_bAnimating = true;
}

// Stops at the first unit that did something, so units run one after another. Two units of 3 ticks
// take 4 calls each with their closing ticks; the ninth call returns false and frees the timer for
// the animator. A unit whose item has gone returns false, and the next is tried in the same call.
bool QvMultiAnimator::Get_bPostAnimateRedraw() {
  for (const boost::shared_ptr<QvAnimator>& spUnit : m_vspUnits)
    if (spUnit && spUnit->Get_bPostAnimateRedraw()) return true;
  m_bAnimating = false;
  return false;
}

boost::shared_ptr<QvAnimator> QvMultiAnimator::Get_spAnimatorUnit(int ziUnit) const {
  // An index outside the queue, or any index on an empty one, gives an empty pointer.
  if (ziUnit < 0 || ziUnit >= static_cast<int>(m_vspUnits.size())) return {};
  return m_vspUnits[static_cast<std::size_t>(ziUnit)];
}

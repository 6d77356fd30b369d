// The timeline's one motion: timed fades and swells, and the hovered region's hidden title.
#include "generic/controllers/GGENERIC_UIMOTION.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cassert>

#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Keeps one item, the source, and works out its look from a progress value, or its title from the
// age of a hover. Animate sets the source and hands the addresses of the progress and an end flag
// to the animator; Apply_IfInMotion then turns that progress into a rectangle and an opacity for
// the source alone. The hover methods share the same source slot, so a hover on another item ends
// a timed motion and the reverse. Whoever takes the slot from a region first makes its title
// visible again.
constexpr int kTicks = 10;
constexpr double kHoverSeconds = 6.0;

boost::shared_ptr<QvUIMotion> s_spUIMotion;

boost::posix_time::ptime Now() { return boost::posix_time::microsec_clock::local_time(); }

// The type tag and the cast must both agree; an empty item gives null. The raw pointer adds no
// ownership.
QvRegion* AsRegion(const boost::shared_ptr<QvItem>& spItem) {
  return spItem && spItem->Get_eItemType() == QV_ITEMTYPE_REGION ? dynamic_cast<QvRegion*>(spItem.get()) : nullptr;
}

}  // namespace

// Start stamps and ages both read this pointer, so a replaced clock must be in place before the
// start it measures.
boost::posix_time::ptime (*QvUIMotion::m_pfnNow)() = Now;

boost::shared_ptr<QvUIMotion> QvUIMotion::Get_spUIMotion() {
  if (!s_spUIMotion) s_spUIMotion = Make<QvUIMotion>();
  return s_spUIMotion;
}

QvUIMotion::QvUIMotion() : QvItem(QV_ITEMTYPE_UI_MOTION) { Reset(); }

QvUIMotion::QvUIMotion(const QvUIMotion& source) : QvItem(QV_ITEMTYPE_UI_MOTION) {
  Reset();
  *this = source;
}

QvUIMotion& QvUIMotion::operator=(const QvUIMotion& source) {
  if (this == &source) return *this;
  m_eKind = source.m_eKind;
  m_bInMotion = source.m_bInMotion;
  m_fProgress = source.m_fProgress;
  m_spSource = source.m_spSource;
  m_tStart = source.m_tStart;
  return *this;
}

boost::shared_ptr<QvItem> QvUIMotion::Get_spNewCopy() { return NewCopy_As<QvUIMotion>(); }

bool QvUIMotion::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != QV_ITEMTYPE_UI_MOTION) return true;
  if (const boost::shared_ptr<QvUIMotion> sp = boost::dynamic_pointer_cast<QvUIMotion>(spItem)) *this = *sp;
  return true;
}

QvBBox* QvUIMotion::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < static_cast<int>(m_abbox.size()) ? &m_abbox[static_cast<size_t>(k)] : nullptr;
}

void QvUIMotion::Reset() {
  m_eKind = QV_UIMOTION_FADE_OUT;
  m_bInMotion = false;
  m_fProgress = 0.0;
  m_spSource.reset();
  m_tStart = boost::posix_time::ptime();
}

double QvUIMotion::Get_fSwellScale(double p) {
  // Progress and scale pairs joined by straight lines: 0.75 falls in the second segment and gives
  // 1.4 - 0.4 * 0.25 / 0.5 = 1.2.
  static const double s_fValuePairs[3][2] = {{0.0, 0.5}, {0.5, 1.4}, {1.0, 1.0}};
  for (int i = 0; i < 2; ++i) {
    const double* a = s_fValuePairs[i];
    const double* b = s_fValuePairs[i + 1];
    if (a[0] <= p && p <= b[0]) return a[1] + (b[1] - a[1]) * (p - a[0]) / (b[0] - a[0]);
  }
  return 1.0;
}

void QvUIMotion::Animate(qvUIMotion eKind, const boost::shared_ptr<QvItem>& spItem) {
  assert(spItem);
  if (!spItem) return;
  // Without this a region replaced in mid-hover would keep its title hidden. The same region is
  // left alone, since its present state decides the toggle below.
  if (m_spSource && m_spSource != spItem)
    if (QvRegion* pRegion = AsRegion(m_spSource)) pRegion->m_bTitleVisible = true;
  Reset();
  m_eKind = eKind;
  m_spSource = spItem;
  m_tStart = m_pfnNow();
  m_fProgress = 0.0;
  const int eBox = spItem->Get_eItemType() == QV_ITEMTYPE_CLIP
                       ? QV_FLOATINGBOX_SLIDES
                       : QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
  if (QvRegion* pRegion = AsRegion(spItem)) {
    // The title toggles when the motion ends.
    spAnimator->Animate(eBox, &m_fProgress, 1.0f, kTicks, &pRegion->m_bTitleVisible, !pRegion->m_bTitleVisible, {});
  } else {
    // For a region the animator's flag slot is taken by the title, so Get_bInMotion stays false
    // during its motion.
    m_bInMotion = true;
    spAnimator->Animate(eBox, &m_fProgress, 1.0f, kTicks, &m_bInMotion, false, {});
  }
}

bool QvUIMotion::Apply_IfInMotion(const boost::shared_ptr<QvItem>& spItem, float& x0, float& y0, float& x1, float& y1,
                                  float& fOpacity) {
  // The source is kept once the progress reaches 1, so a faded-out item still gets opacity 0 until
  // Reset or a new source.
  if (!spItem || spItem != m_spSource) return false;
  const float p = static_cast<float>(m_fProgress);
  const auto Scale = [&](float w) {
    // Scales about the centre: x from 0 to 10 with w = 0.95 becomes 0.25 to 9.75.
    const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1), hx = 0.5f * (x1 - x0) * w, hy = 0.5f * (y1 - y0) * w;
    x0 = cx - hx, x1 = cx + hx, y0 = cy - hy, y1 = cy + hy;
  };
  switch (m_eKind) {
    case QV_UIMOTION_FADE_OUT: fOpacity = 1.0f - p; break;
    case QV_UIMOTION_FADE_IN: fOpacity = p; break;
    case QV_UIMOTION_SWELL: Scale(static_cast<float>(Get_fSwellScale(p))); break;
    case QV_UIMOTION_GROW:
      fOpacity = p;
      // The y0 edge stays put and only the height changes, to 1.4 times at half progress.
      y1 = y0 + (y1 - y0) * static_cast<float>(Get_fSwellScale(p));
      break;
    case QV_UIMOTION_SHRINK:
      fOpacity = 1.0f - p;
      Scale(1.0f - p);
      break;
    default: break;
  }
  return true;
}

void QvUIMotion::OnHovering_Region_HIDE(const boost::shared_ptr<QvItem>& spItem) {
  if (m_spSource && m_spSource != spItem) {
    if (QvRegion* pRegion = AsRegion(m_spSource)) pRegion->m_bTitleVisible = true;
    Reset();
  }
  // Repeated calls for the same source stop here, so its start time stands and the hover can age.
  // An empty item merely ends the previous source.
  if (m_spSource || !spItem) return;
  m_spSource = spItem;
  m_tStart = m_pfnNow();
  if (QvRegion* pRegion = AsRegion(spItem)) pRegion->m_bTitleVisible = false;
}

void QvUIMotion::OnHovering_Region_SHOW() {
  QvRegion* pRegion = AsRegion(m_spSource);
  if (!pRegion || Get_fSeconds_FromStart() < kHoverSeconds || pRegion->m_bTitleVisible) return;
  // Set before Reset, which drops a shared pointer that may be keeping the region alive.
  pRegion->m_bTitleVisible = true;
  Reset();
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

int QvUIMotion::Get_eItemType_SRC() const { return m_spSource ? static_cast<int>(m_spSource->Get_eItemType()) : 0; }

boost::shared_ptr<QvRegion> QvUIMotion::Get_spRegion_SRC() const {
  return AsRegion(m_spSource) ? boost::static_pointer_cast<QvRegion>(m_spSource) : boost::shared_ptr<QvRegion>();
}

double QvUIMotion::Get_fSeconds_FromStart() const {
  if (m_tStart.is_not_a_date_time()) return 0.0;
  const long long us = (m_pfnNow() - m_tStart).total_microseconds();
  // Integer division drops the fraction: 5,999,999 microseconds count as 5.0, so the hover check
  // passes only at a full 6 seconds.
  return static_cast<double>(us / 1000000);
}

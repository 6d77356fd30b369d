// Slide transitions: construction, copies, parent links and the wire frame of the hit box.
#include "generic/slide/GGENERIC_SLIDE_TRANSITION.h"

#include <boost/make_shared.hpp>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_MAKE.h"

QvSlideTransition::QvSlideTransition() : QvItem(QV_ITEMTYPE_TRANSITION), m_iTransition(0) { Reset(); }

QvSlideTransition::QvSlideTransition(const QvSlideTransition& source)
    : QvItem(QV_ITEMTYPE_TRANSITION), m_iTransition(0) {
  Reset();
  m_iTransition = source.m_iTransition;
  m_awpSlides = source.m_awpSlides;
}

QvSlideTransition& QvSlideTransition::operator=(const QvSlideTransition& source) {
  if (this == &source) return *this;
  m_iTransition = source.m_iTransition;
  m_awpSlides = source.m_awpSlides;
  return *this;
}

boost::shared_ptr<QvItem> QvSlideTransition::Get_spNewCopy() { return NewCopy_As<QvSlideTransition>(); }

bool QvSlideTransition::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSlideTransition>(spItem); }

void QvSlideTransition::Reset() {
  m_iTransition = 0;
  for (boost::weak_ptr<QvItem>& wpSlide : m_awpSlides) wpSlide.reset();
}

bool QvSlideTransition::Get_bParentSelected() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent) return false;
  return spParent->m_bSelected || spParent->Get_bParentSelected();
}

void QvSlideTransition::Transform(QvMatrix4f*) {}
void QvSlideTransition::Transform(QvVector4f*, qvTransform) {}

bool QvSlideTransition::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  return QvItem::UpdateInspectorSheet(spSheet, bMultiple);
}

bool QvSlideTransition::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill,
                                                bool bSpare, bool bFromPanel) {
  return QvItem::ApplyInspectorPageEntry(spSheet, ziPage, spEntry, bRefill, bSpare, bFromPanel);
}

// A transition is always called "Transition".
void QvSlideTransition::Set_wszName(const wchar_t*) {}

bool QvSlideTransition::Draw_GL(float, float, float, float, bool, float, QvSliderData*) { return true; }

bool QvSlideTransition::OnHitBBox(float, float, qvMouseAction) { return false; }

void QvSlideTransition::Draw_Screen_HitBBox() {
  m_abbox[QV_ITEMBBOX_HIT].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

QvBBox* QvSlideTransition::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_abbox[k] : nullptr;
}

void QvSlideTransition::Set_spParentItem(boost::shared_ptr<QvItem> spParent) {
  m_wpParentItem = spParent;
  Set_bModified(true);
}

boost::shared_ptr<QvItem> QvSlideTransition::Get_spSlide(unsigned zi) const {
  return zi < m_awpSlides.size() ? m_awpSlides[zi].lock() : nullptr;
}

void QvSlideTransition::Set_spSlide(unsigned zi, const boost::shared_ptr<QvItem>& spSlide) {
  if (zi < m_awpSlides.size()) m_awpSlides[zi] = spSlide;
}

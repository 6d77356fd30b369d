// QvSlideTransition: an item of a slide's transition list, a transition kind and two slides. It
// draws nothing and takes no clicks; the slide relinks, copies and addresses it like its other
// children.
#pragma once

#include <array>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvSlideTransition : public QvItem {
public:
  QvSlideTransition();
  // A new identity with the source's kind and slides; the parent is not taken.
  QvSlideTransition(const QvSlideTransition& source);
  QvSlideTransition& operator=(const QvSlideTransition& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  bool Get_bParentSelected() override;
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::wstring Get_wszName() override { return L"Transition"; }
  void Set_wszName(const wchar_t* wszName) override;
  using QvItem::Draw_GL;
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider) override;
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // Box 0 as a wire frame (needs a current GL context).
  void Draw_Screen_HitBBox() override;
  // Null outside the 13 boxes.
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  // Stores the parent and marks the transition modified.
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;

  // Kind 0 and no slides; the parent and the boxes stay.
  void Reset();

  int Get_iTransition() const { return m_iTransition; }
  void Set_iTransition(int i) { m_iTransition = i; }
  // The two slides the transition joins; empty when unset or gone.
  boost::shared_ptr<QvItem> Get_spSlide(unsigned zi) const;
  void Set_spSlide(unsigned zi, const boost::shared_ptr<QvItem>& spSlide);

private:
  int m_iTransition;
  // Every reference out of a transition is weak: the slide that owns the transition may be one of
  // them, and a strong link back would keep that slide alive forever.
  std::array<boost::weak_ptr<QvItem>, 2> m_awpSlides;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
};

// QvControllerMediaBay, the side view of the Slides box: one row per slide of the project and,
// under the target slide while it is open, one per medium it uses; "..." when nothing is listed.
// A press selects a row (a slide row also switches the view to its slide, its arrow opens and
// closes its media list), a right or control-press records the bay's option menu for the
// context-menu handling; the arrow keys step through the slides. Implemented in
// GGENERIC_CONTROLLER_MEDIABAY.cpp. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvClip;
class QvMediaEntry;
class QvSlide;
class QvSliderData;

class QvControllerMediaBay : public QvItem {
public:
  static boost::shared_ptr<QvControllerMediaBay> Get_spControllerSide();
  QvControllerMediaBay();
  QvControllerMediaBay(const QvControllerMediaBay&) : QvControllerMediaBay() {}
  QvControllerMediaBay& operator=(const QvControllerMediaBay&) { return *this; }
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  std::wstring Get_wszName() override { return L"Controller MediaBay"; }
  void Set_wszName(const wchar_t*) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // The view in (x0, y0)-(x1, y1), scrolled by the slider's offset (which gets the content's size
  // back; it may be null); nothing without a target slide. True.
  using QvItem::Draw_GL;
  virtual bool Draw_GL(float x0, float y0, float x1, float y1, QvSliderData* pSlider);
  using QvItem::OnHitBBox;
  virtual bool OnHitBBox(float x, float y, qvMouseAction eAction, void* pWidget);
  // Right and down (358, 359) to the next slide, left and up (356, 357) to the previous.
  virtual bool OnKeyArrow(unsigned nKey, unsigned nModifiers);

  // The slides' clips in project order; under the target slide while it is open, its media clips.
  void Get_vspFilteredClips(std::vector<boost::shared_ptr<QvClip>>& vspClips);
  void Draw_GL_MEDIA_ROWS(float x0, float y0, float x1, float y1, QvSliderData* pSlider);
  void Draw_GL_MEDIA_CLIP(const boost::shared_ptr<QvClip>& spClip, unsigned zi, float x0, float y0, float x1, float y1,
                          bool bDragged);
  // The rows drawn by the last drawing, and whether it showed the drop place (files from the
  // desktop dragged over the view).
  unsigned Get_nRowsDrawn() const { return m_nRowsDrawn; }
  bool Get_bDropPlaceShown() const { return m_bDropPlaceShown; }
  // The slide rows' cards the last drawing showed, in the view's pixels, in project order: whether
  // each is a missing slide's (kept from the index, not opened), for the window's state report.
  struct qvSlideCard {
    QvBBox bbox;
    bool bMissing = false;
  };
  const std::vector<qvSlideCard>& Get_vSlideCardsDrawn() const { return m_vSlideCards; }
  // No slide to show, and slides missing: the column then shows them whatever the view's switch,
  // so that a lesson whose every slide is missing is not a blank window.
  static bool Get_bOnlyMissingSlides();
  // Whether the column lists its rows now: by the view's switch, or for the missing slides alone.
  static bool Get_bListing();
  // Why a missing slide was not opened, in one sentence for its alert.
  static std::wstring Get_wszMissingWhy(QvMediaEntry& entry);

private:
  // The marks of who refers to an audio, MIDI, image or movie row, about the row's middle m.
  void Draw_ReferenceMarks(QvMediaEntry& entry, const boost::shared_ptr<QvSlide>& spTarget, float c, float w, float m);
  // A press (or a drag's event) on a listed row: selects it; a slide row also opens or closes its
  // media from its arrow, or switches the view to its slide.
  void OnHitClip(const boost::shared_ptr<QvClip>& spClip, float x, float y, qvMouseAction eAction);

  // A missing slide's card: its frame and the word "Missing" where its picture would be.
  void Draw_MissingCard(const float b[4], bool bHighlighted);

  std::array<QvBBox, 3> m_abbox;
  std::vector<qvSlideCard> m_vSlideCards;
  unsigned m_nRowsDrawn = 0;
  bool m_bDropPlaceShown = false;
};

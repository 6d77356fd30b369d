// QvSlideCanvas and QvSlideCell: the page of a slide and the cells on it. This first form keeps the
// canvas's look, its cells in drawing order, each cell's kind and value, the image track that a
// movie or image cell shows, and the preview-refresh flag; drawing and the cell kinds' own content
// arrive with the canvas and cell drawing.
#pragma once

#include <string>

#include "basics/QvColorRgba.h"
#include "generic/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GSITEM.h"

class QvSlideCell : public QvItem {
public:
  QvSlideCell(qvSlideCell eSlideCell, int iValue);
  QvSlideCell(const QvSlideCell& source);
  QvSlideCell& operator=(const QvSlideCell& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  // The track is held weakly: the slide owns its tracks.
  boost::shared_ptr<QvTrack> Get_spImageTrack() override { return m_wpImageTrack.lock(); }
  void Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool bFlag) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  qvSlideCell Get_eSlideCell() const { return m_eSlideCell; }
  int Get_iValue() const { return m_iValue; }
  void Set_iValue(int iValue) { m_iValue = iValue; }

private:
  qvSlideCell m_eSlideCell;
  int m_iValue;
  std::wstring m_wszName;
  boost::weak_ptr<QvTrack> m_wpImageTrack;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

class QvSlideCanvas : public QvItem {
public:
  QvSlideCanvas();
  // The cells are copied.
  QvSlideCanvas(const QvSlideCanvas& source);
  QvSlideCanvas& operator=(const QvSlideCanvas& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvTrack> Get_spImageTrack() override { return m_wpImageTrack.lock(); }
  void Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool bFlag) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override { return ziRoot == 0 ? static_cast<unsigned>(m_vspCells.size()) : 0; }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override { return ziRoot == 0 ? &m_vspCells : nullptr; }
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  void UpdateChildrenIds() override;

  // Copies another canvas's look (background, gradient, vignette, user texture, frame), not its cells.
  void Copy_For_NEWSLIDE(const QvSlideCanvas& source);
  // A new cell of the kind at the end of the drawing order.
  boost::shared_ptr<QvSlideCell> Add_spSlideCell(qvSlideCell eSlideCell, int iValue);
  boost::shared_ptr<QvSlideCell> Get_spSlideCell(unsigned zi);
  // The cell with this id, or empty.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);

  // The look.
  QvColorRgba m_kBackground;
  bool m_bGradient;
  bool m_bVignette;
  std::wstring m_wszUserTexture;
  bool m_bFrame;
  // Set when the slide preview must be refreshed; the preview timer clears it.
  bool m_bNeedsPreviewRefresh;

private:
  QvItemVector m_vspCells;
  boost::weak_ptr<QvTrack> m_wpImageTrack;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

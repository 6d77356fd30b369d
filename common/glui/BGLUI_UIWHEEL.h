// QvUIWheel: a drawn control that shows a list of texts on a vertical glass wheel, the selected
// text on its middle line, and turns by whole entries, a pixel a step, when its upper or lower
// half is clicked. Tied to a section, it keeps its selection in the section's wheel index.
//
// Threads: main thread only (it refreshes the boxes while it turns).
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM_ENUMS.h"

class QvItem;

class QvUIWheel : public boost::enable_shared_from_this<QvUIWheel> {
public:
  // Entries are this far apart; a turn by one entry is as many single steps of a pixel.
  static constexpr int m_nEntryPixels = 15;

  QvUIWheel();
  // Selection, offset, box, entries and item; the self link is not copied.
  QvUIWheel(const QvUIWheel& source);
  QvUIWheel& operator=(const QvUIWheel& source);

  // Selection 0, at rest, no box, no entries; the item is let go without writing back to it.
  void Reset();

  std::wstring Get_wszEntry(unsigned zi) const;
  void Set_vwszEntries(const std::vector<std::wstring>& vwszEntries) { m_vwszEntries = vwszEntries; }
  unsigned Get_nEntries() const { return static_cast<unsigned>(m_vwszEntries.size()); }
  unsigned Get_ziSel() const { return m_ziSel; }
  int Get_iStepOffset() const { return m_iStepOffset; }
  const QvBBox& Get_bbox() const { return m_bbox; }
  boost::shared_ptr<QvItem> Get_spItem() const { return m_spItem; }

  // One step of delta pixels: the offset moves until it passes 7.5 either way, then wraps to the
  // other side while the selection moves by one entry (a negative delta brings the next entry
  // up). A wheel without entries only moves its offset.
  void StepWheelSingle(int iDelta);
  // |count| single steps of +1 or -1; with bAnimate the boxes are refreshed after each step.
  void StepWheel(int nCount, bool bAnimate);
  // At once, or turning the wheel (15 steps an entry) until the entry is on the middle line. An
  // index past the entries means the last one.
  void Set_ziSel(unsigned zi, bool bAnimate);
  // Writes the selection back to the section held before, then holds the item; a section's
  // wheel index becomes the selection.
  void Set_spItem(const boost::shared_ptr<QvItem>& spItem);
  // A left press inside the wheel's box turns it by one entry: the lower half brings the
  // previous entry, the upper half (and the middle line) the next; false for anything else.
  bool OnHitBBox(float x, float y, qvMouseAction eAction);

  // ---- Drawing ----
  // Glass, texts and the arrow at the left edge; with the position marker a small square on the
  // bottom edge at the selection's place in the list. The rectangle becomes the wheel's box.
  void Draw_GL(float x0, float y0, float x1, float y1, float fZoom, bool bPositionMarker, bool bHot);
  void DrawGlassWheel(float x0, float y0, float x1, float y1, bool bFrame, bool bFill, bool bGlow, bool bHot);
  void DrawRotatingText(float x0, float y0, float x1, float y1, float fZoom);
  void GetRotatingText(std::vector<std::wstring>&) {}

private:
  void Refresh();
  void WriteBackToSection();

  unsigned m_ziSel;
  int m_iStepOffset;
  QvBBox m_bbox;
  std::vector<std::wstring> m_vwszEntries;
  boost::shared_ptr<QvItem> m_spItem;
};

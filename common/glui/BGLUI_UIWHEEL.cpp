// The selection wheel: its steps, its tie to a section, its clicks and its drawing.
#include "glui/BGLUI_UIWHEEL.h"

#include <GL/gl.h>

#include <cstdlib>

#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_TYPES.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_SECTION.h"

namespace {
// Half of the 15 pixels an entry takes. The offset is a whole number, so it rests at -7 to 7: 15
// positions, as many as an entry has pixels.
constexpr float kHalfTurn = 7.5f;
// The selection's band and marker.
constexpr float kSelR = 0.23f, kSelG = 0.5f, kSelB = 0.87f;

// The type is tested first because static_pointer_cast checks nothing at run time. A null item or
// one of another type gives a null section, which callers take as nothing to read or write.
boost::shared_ptr<QvSection> AsSection(const boost::shared_ptr<QvItem>& spItem) {
  return spItem && spItem->Get_eItemType() == QV_ITEMTYPE_SECTION ? boost::static_pointer_cast<QvSection>(spItem)
                                                                  : boost::shared_ptr<QvSection>();
}
}  // namespace

QvUIWheel::QvUIWheel() { Reset(); }

// The base is built afresh, so the copy belongs to whatever pointer later owns it. The entries are
// copied, while the item is shared: both wheels then refer to the same one.
QvUIWheel::QvUIWheel(const QvUIWheel& source)
    : boost::enable_shared_from_this<QvUIWheel>(),
      m_ziSel(source.m_ziSel),
      m_iStepOffset(source.m_iStepOffset),
      m_bbox(source.m_bbox),
      m_vwszEntries(source.m_vwszEntries),
      m_spItem(source.m_spItem) {}

// The item held before is replaced without WriteBackToSection, so a selection not yet written to
// its section is dropped. The base class is left alone, since the self link belongs to the object
// and not to its value.
QvUIWheel& QvUIWheel::operator=(const QvUIWheel& source) {
  if (this == &source) return *this;
  m_ziSel = source.m_ziSel;
  m_iStepOffset = source.m_iStepOffset;
  m_bbox = source.m_bbox;
  m_vwszEntries = source.m_vwszEntries;
  m_spItem = source.m_spItem;
  return *this;
}

// The default constructor relies on this for the first values of the selection and the offset,
// which have no initialisers of their own. A plain member added to the class needs a line here
// too.
void QvUIWheel::Reset() {
  m_ziSel = 0;
  m_iStepOffset = 0;
  m_bbox.Reset();
  m_vwszEntries.clear();
  m_spItem.reset();
}

std::wstring QvUIWheel::Get_wszEntry(unsigned zi) const { return zi < m_vwszEntries.size() ? m_vwszEntries[zi] : L""; }

// ---- Turning ----

void QvUIWheel::StepWheelSingle(int iDelta) {
  // Example: at offset 7 a step of +1 gives 8, past 7.5, so the offset becomes -7 and the previous
  // entry is selected. Seven more steps reach 0: from rest to rest takes 15. The wrap sets 7 or -7
  // whatever the overshoot, so the count is exact for steps of one pixel, the only ones StepWheel
  // makes.
  const int v = m_iStepOffset + iDelta;
  if (std::abs(static_cast<float>(v)) <= kHalfTurn) {
    m_iStepOffset = v;
    return;
  }
  const unsigned n = Get_nEntries();
  m_iStepOffset = iDelta < 0 ? 7 : -7;
  // Without entries there is nothing to select: the texts only turn.
  if (n == 0) return;
  const unsigned ziLast = n - 1;
  // The entries can be replaced by a shorter list without touching the selection, so it is brought
  // into range before it moves. Both ends then wrap: the next after the last is 0, the previous of
  // 0 is the last.
  const unsigned zi = m_ziSel > ziLast ? ziLast : m_ziSel;
  if (iDelta < 0)
    m_ziSel = zi == ziLast ? 0 : zi + 1;
  else
    m_ziSel = zi == 0 ? ziLast : zi - 1;
}

void QvUIWheel::Refresh() {
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSTRUMENT);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

void QvUIWheel::StepWheel(int nCount, bool bAnimate) {
  // A count of 0 picks -1 here, but the loop below then makes no step.
  const int iStep = nCount > 0 ? 1 : -1;
  for (int k = 0; k < std::abs(nCount); ++k) {
    StepWheelSingle(iStep);
    if (bAnimate) Refresh();
  }
}

// Neither way writes to the section; that happens on a click or when the item changes. The direct
// way leaves the offset as it is, and without entries it stores the index as given.
void QvUIWheel::Set_ziSel(unsigned zi, bool bAnimate) {
  const unsigned n = Get_nEntries();
  if (n > 0 && zi >= n) zi = n - 1;
  if (!bAnimate) {
    m_ziSel = zi;
    return;
  }
  // The casts keep the difference signed, as unsigned numbers would wrap for a later entry. From 2
  // to 4 it is -2 * 15 = -30 steps, and negative steps bring the next entries. The way is the
  // straight one through the list, not the shorter one round its end.
  StepWheel((static_cast<int>(m_ziSel) - static_cast<int>(zi)) * m_nEntryPixels, true);
}

void QvUIWheel::WriteBackToSection() {
  const boost::shared_ptr<QvSection> spSection = AsSection(m_spItem);
  // An unchanged index stops here, so a section is marked modified only when its value really
  // changes.
  if (!spSection || spSection->Get_ziWheel() == static_cast<int>(m_ziSel)) return;
  spSection->Set_ziWheel(static_cast<int>(m_ziSel));
  spSection->Set_bModified(true);
}

void QvUIWheel::Set_spItem(const boost::shared_ptr<QvItem>& spItem) {
  // Setting the item already held does nothing: its wheel index is not read again, even if it was
  // changed elsewhere.
  if (spItem == m_spItem) return;
  // Has to come before the new item is stored, because it writes to the section in m_spItem. The
  // entries should be set before this method is called, since the new index is limited by the
  // entries present now.
  WriteBackToSection();
  m_spItem = spItem;
  // A stored index may come from a file or a longer list: it never points past the entries.
  if (const boost::shared_ptr<QvSection> spSection = AsSection(spItem))
    Set_ziSel(spSection->Get_ziWheel() < 0 ? 0u : static_cast<unsigned>(spSection->Get_ziWheel()), false);
}

bool QvUIWheel::OnHitBBox(float x, float y, qvMouseAction eAction) {
  // The box is the one saved by the last Draw_GL, so a wheel with an empty box takes no clicks.
  if (eAction != qvMouseAction_LeftDown || m_bbox.m_bEmpty || !m_bbox.Get_b2DPointInside(x, y)) return false;
  const bool bLowerHalf = m_bbox.Get_vCenterPt().m_fY > y;
  // All 15 steps run before this returns, each with its refresh, and the wheel ends at the offset
  // it started from. Only then is the result written to the section.
  StepWheel(bLowerHalf ? m_nEntryPixels : -m_nEntryPixels, true);
  WriteBackToSection();
  return true;
}

// ---- Drawing ----

void QvUIWheel::Draw_GL(float x0, float y0, float x1, float y1, float fZoom, bool bPositionMarker, bool bHot) {
  // The marker gets a strip of 6 units under the glass, while the box saved at the end covers the
  // whole rectangle, strip included.
  const float b = bPositionMarker ? y0 + 6.0f : y0;
  DrawGlassWheel(x0, b, x1, y1, true, true, false, bHot);
  DrawRotatingText(x0, b, x1, y1, fZoom);
  const float m = (y1 - b) / 2.0f + b;
  // The design's arrow and text colours carry alpha 0, which blending would hide: they are opaque.
  const double cArrow[4] = {0.98, 0.98, 0.98, 1.0};
  QvUniDrawer::DrawArrowTriangle_GL(x0, m - 5.0f, x0 + 10.0f, m + 5.0f, 0.0f, 0.0f, cArrow, QV_DIRECTION_RIGHT, nullptr);
  const unsigned n = Get_nEntries();
  // Without entries there is no place in the list to mark.
  if (bPositionMarker && n > 0) {
    // Each entry has an equal share of the width and the marker stands at the start of its share:
    // with 4 entries over 200 units, entry 1 is at x0 + 50 and the last at x0 + 150.
    const float cx = x0 + (x1 - x0) * static_cast<float>(m_ziSel) / static_cast<float>(n);
    QvUniDrawer::SolidQuad(cx - 2.0f, y0 - 2.0f, cx + 2.0f, y0 + 2.0f, kSelR, kSelG, kSelB, 1.0f);
  }
  QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, &m_bbox, nullptr);
}

void QvUIWheel::DrawGlassWheel(float x0, float y0, float x1, float y1, bool bFrame, bool bFill, bool bGlow, bool bHot) {
  if (bFrame) {
    const auto shaded = [](float e, float x0, float y0, float x1, float y1, const float aGrey[4]) {
      // Corners top right, bottom right, bottom left, top left.
      QvUniDrawer::SmoothQuad_GL_2D(aGrey[0], aGrey[0], aGrey[0], 1.0f, x1 + e, y1 + e, aGrey[1], aGrey[1], aGrey[1],
                                    1.0f, x1 + e, y0 - e, aGrey[2], aGrey[2], aGrey[2], 1.0f, x0 - e, y0 - e, aGrey[3],
                                    aGrey[3], aGrey[3], 1.0f, x0 - e, y1 + e);
    };
    const float aCold[4] = {0.2f, 0.2f, 0.2f, 0.2f};
    const float aHotOuter[4] = {0.7f, 0.7f, 0.7f, 0.7f};
    const float aHotInner[4] = {0.5f, 1.0f, 0.5f, 0.1f};
    // The larger quad goes first: the second covers all but its outermost unit, and the glass
    // drawn later covers the middle, which leaves two thin rings.
    shaded(2.0f, x0, y0, x1, y1, bHot ? aHotOuter : aCold);
    shaded(1.0f, x0, y0, x1, y1, bHot ? aHotInner : aCold);
  }
  const float m = (y1 - y0) / 2.0f + y0;
  if (bFill) {
    // The two halves take the same greys in swapped order, so the shading is mirrored about the
    // middle line.
    QvUniDrawer::SolidQuad(x0, m, x1, y1, 0.3f, 0.3f, 0.3f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.98f, 0.98f, 0.98f);
    QvUniDrawer::SolidQuad(x0, y0, x1, m, 0.98f, 0.98f, 0.98f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.3f, 0.3f, 0.3f);
    QvUIObject::Draw_GLTextureUI(QV_SUBTEX_WHEEL_FRAME, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
  }
  if (bGlow)
    QvUniDrawer::SmoothQuad_GL_2D(1.0f, 1.0f, 1.0f, 0.6f, x1 - 3.0f, y1 - 3.0f, 1.0f, 1.0f, 1.0f, 0.3f, x1 - 3.0f,
                                  m + 3.0f, 1.0f, 1.0f, 1.0f, 0.3f, x0 + 3.0f, m + 3.0f, 1.0f, 1.0f, 1.0f, 0.6f,
                                  x0 + 3.0f, y1 - 3.0f);
}

void QvUIWheel::DrawRotatingText(float x0, float y0, float x1, float y1, float fZoom) {
  const unsigned n = Get_nEntries();
  if (n == 0) return;
  QvGLScissor scissor(x0, y0, x1, y1);
  const float ym = (y1 - y0) / 2.0f + y0;
  const boost::shared_ptr<QvUIFontManager> spFonts = QvUIFontManager::Get_spUIFontManager();
  // Limits the index for this drawing only; the stored selection stays as it is.
  const unsigned ziSel = m_ziSel < n ? m_ziSel : n - 1;
  const auto drawEntry = [&](unsigned zi, float y) {
    const bool bSelected = zi == ziSel;
    if (bSelected) QvUniDrawer::FlatQuad_GL_2D(kSelR, kSelG, kSelB, 0.5f, x0, y - 7.5f, x1, y + 7.5f);
    const float c = bSelected ? 1.0f : 0.0f;
    if (spFonts) spFonts->DrawText_GL(m_vwszEntries[zi].c_str(), x0 + 15.0f, y - 5.0f, c, c, c, 1.0f, 16.0f * fZoom);
  };
  // Upward through the previous entries, then downward through the next; the selection is in both.
  const float fStart = ym - static_cast<float>(m_iStepOffset);
  unsigned zi = ziSel;
  // The loops run up to 15 units past both edges so that entries partly in view are drawn too, cut
  // by the scissor. A list shorter than the wheel repeats, since the index wraps.
  for (float y = fStart; y0 - 15.0f < y && y < y1 + 15.0f; y += 15.0f) {
    drawEntry(zi, y);
    zi = zi == 0 ? n - 1 : zi - 1;
  }
  zi = ziSel;
  for (float y = fStart; y0 - 15.0f < y && y < y1 + 15.0f; y -= 15.0f) {
    drawEntry(zi, y);
    zi = zi + 1 == n ? 0 : zi + 1;
  }
}

#include "music/GMUSIC_OSDRAWING.h"

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_TYPES.h"
#include "images/QvDrawing.h"
#include "images/QvOSDrawing.h"
#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {

// What the rasteriser's drawing step is asked to draw of a chord change: its chord, or the rest.
constexpr unsigned kDrawChordPart = 8, kDrawOtherParts = 7;

// The item whose drawing is drawn: the slide itself, a chord change's sub-change; none otherwise.
boost::shared_ptr<QvItem> Drawable(const boost::shared_ptr<QvItem>& spItem, qvTextElement eElement) {
  if (!spItem) return {};
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_SLIDE:
      return spItem;
    case QV_ITEMTYPE_CHANGE: {
      const unsigned ziSub = eElement == QV_TEXTELEMENT_CHORD ? 1 : 0;
      return spItem->Get_spItem(0, QV_CHANGEITEM_CHANGE01 + ziSub);
    }
    default:
      return {};
  }
}

}  // namespace

void QvOSDrawingItem::OSDrawing_DrawItem(const boost::shared_ptr<QvItem>& spItem, qvTextElement eElement, float x0,
                                         float y0, float x1, float y1, bool bRegenerate, bool bFlip) {
  const boost::shared_ptr<QvItem> spDrawable = Drawable(spItem, eElement);
  if (!spDrawable) return;
  if (bRegenerate) spDrawable->Set_spDrawing(boost::shared_ptr<QvDrawing>());
  if (!spDrawable->Get_spDrawing())
    spDrawable->Draw_AGG(x0, y0, x1, y1, boost::shared_ptr<QvDrawing>(), QV_INSTRUMENT_KEYBOARD, true,
                         eElement == QV_TEXTELEMENT_CHORD ? kDrawChordPart : kDrawOtherParts, false);
  if (const boost::shared_ptr<QvDrawing> spDrawing = spDrawable->Get_spDrawing())
    QvOSDrawing::OSDrawing_Draw(spDrawing, x0, y0, x1, y1, bFlip);
}

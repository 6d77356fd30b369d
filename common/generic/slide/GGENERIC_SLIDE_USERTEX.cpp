// A slide's user textures: one of the slide's four images on a cell or the canvas, or the
// instrument's look read back after its texture changed.
#include "generic/slide/GGENERIC_SLIDE.h"

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_TYPES.h"
#include "images/QvDrawingEnums.h"

void QvSlide::Apply_eSlideUserTex_To_spItem(qvSlideUserTex eTex, const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  spItem->Set_eSlideUserTex(eTex);
  const qvItemType eType = spItem->Get_eItemType();
  if (eType == QV_ITEMTYPE_CELL || eType == QV_ITEMTYPE_CANVAS) {
    if (eTex == QV_SLIDEUSERTEX_NONE) {
      spItem->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_LINEAR_GRADIENT);
      spItem->UpdateFrameMeshes();
      return;
    }
    if (eTex < QV_SLIDEUSERTEX_IMAGE_01 || eTex > QV_SLIDEUSERTEX_IMAGE_04) return;
    const boost::shared_ptr<QvMediaEntry> spEntry =
        Get_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01 + (eTex - QV_SLIDEUSERTEX_IMAGE_01));
    if (!spEntry) return;
    // An item without an image track gets one when the image's clip is dropped on it (the
    // "dragdrop" command); here it only records the texture.
    const boost::shared_ptr<QvTrack> spTrack = spItem->Get_spImageTrack();
    if (!spTrack) return;
    spItem->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_IMAGE);
    spTrack->Set_spImageMediaEntry(spEntry, false);
    spItem->UpdateFrameMeshes();
    return;
  }
  if (eType == QV_ITEMTYPE_GEOMETRY) GeoInstrument_To_Slide({});
}

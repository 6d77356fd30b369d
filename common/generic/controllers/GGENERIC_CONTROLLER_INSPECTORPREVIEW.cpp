// The preview's colour model: the selection statics, reading and applying the edited colour, the
// colour panel, and the colour command the panel's changes issue; the user texture strip.
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"

#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/commands/GGENERIC_COMMAND_COLOR.h"

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM.h"

#include <charconv>

// Keeps what the preview has selected in process-wide statics and turns it into a place (part,
// gradient entry, channel) that the colour reads and writes work on. A write picks its target by
// item type and fill kind, then updates what hangs on the colour: the material's preview, the
// geometry's slide, the cell's preferences and the frame meshes. A change in the colour panel goes
// out as a command and does not touch the item here. The user texture strip keeps its own static
// boxes: the layout must run before a press is tested, because the test reads what the layout
// recorded.
qvPathPart QvControllerInspectorPreview::s_ePathPart = QV_PATHPART_FILL;
// The setter does not compare this with any item, so it may lie past the end of the gradient at
// hand; ExtractColor_RGBA checks it against the item's count before reading.
unsigned QvControllerInspectorPreview::s_ziGradientEntry = 0;

namespace {

// Together with Get_bPlain this sorts the fill kinds into three groups. An image fill matches
// neither, so a read keeps its default and a write leaves the item's colour alone.
bool Get_bGradient(qvDrawingFill eFill) {
  return eFill == QV_DRAWINGFILL_LINEAR_GRADIENT || eFill == QV_DRAWINGFILL_RADIAL_GRADIENT;
}
// A part without fill counts as plain: its stored colour can still be read and written while the
// part shows nothing.
bool Get_bPlain(qvDrawingFill eFill) { return eFill == QV_DRAWINGFILL_NONE || eFill == QV_DRAWINGFILL_SOLID; }

// The part an item's colour lives in: the selected one on 2D coloured items, part 0 elsewhere.
qvPathPart PartOf(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place) {
  // The selection is process-wide, so the stroke may still be selected when an item outside the 2D
  // coloured types is edited. This keeps such a write on the fill part.
  return QvItem::Get_b2DColoredItemType(spItem->Get_eItemType()) ? place.ePart : QV_PATHPART_FILL;
}

// Gives null for every item that is not a material, so that callers can test and branch in a
// single if.
boost::shared_ptr<QvMaterial> MaterialOf(const boost::shared_ptr<QvItem>& spItem) {
  return spItem->Get_eItemType() == QV_ITEMTYPE_MATERIAL ? boost::dynamic_pointer_cast<QvMaterial>(spItem)
                                                          : boost::shared_ptr<QvMaterial>();
}

// The boxes are updated and the work box's display lists reset in both cases. The flag adds the
// reset of the Inspector's own lists and, as the last step, the redraw request.
void RefreshPreview(bool bRedraw) {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
  if (bRedraw) spHost->UpdateFloatingBox(QV_FLOATINGBOX_INSPECTOR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  if (bRedraw) spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

}  // namespace

boost::shared_ptr<QvControllerInspectorPreview> QvControllerInspectorPreview::Get_QvControllerInspectorPreview() {
  // Built on the first call and kept until the process ends; the language runs this initialisation
  // once.
  static const boost::shared_ptr<QvControllerInspectorPreview> s_QvControllerInspectorPreview(
      new QvControllerInspectorPreview());
  return s_QvControllerInspectorPreview;
}

// Returns a copy, so a place that a caller keeps does not follow later changes of the selection.
QvPreviewPlace QvControllerInspectorPreview::Get_Place() {
  QvPreviewPlace place;
  place.ePart = s_ePathPart;
  place.ziGradientEntry = s_ziGradientEntry;
  place.eChannel = QvMaterial::m_eActiveTexture;
  return place;
}

void QvControllerInspectorPreview::Reset_Selection() {
  s_ePathPart = QV_PATHPART_FILL;
  s_ziGradientEntry = 0;
  // This static belongs to QvMaterial, so the reset also moves the channel that the material panel
  // marks as active.
  QvMaterial::m_eActiveTexture = QV_TEXTURE_DIFFUSE;
}

// Null, an item of another type and a failed cast all answer false; only a real slide cell gets as
// far as the lookup of its kind.
bool QvControllerInspectorPreview::Get_bTextOrNotationSlideCell(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_CELL) return false;
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
  if (!spCell) return false;
  return QvSlideCellKind::Of(spCell->Get_eSlideCell()).bContent;
}

std::array<double, 4> QvControllerInspectorPreview::ExtractColor_RGBA(const boost::shared_ptr<QvItem>& spItem) {
  return ExtractColor_RGBA(spItem, Get_Place());
}

std::array<double, 4> QvControllerInspectorPreview::ExtractColor_RGBA(const boost::shared_ptr<QvItem>& spItem,
                                                                      const QvPreviewPlace& place) {
  // This opaque black is what comes back wherever nothing below overwrites it: no item, an image
  // fill, or an entry past the end of the gradient.
  std::array<double, 4> rgba = {0.0, 0.0, 0.0, 1.0};
  if (!spItem) return rgba;
  // A material's colour is that of the channel of the place.
  if (const boost::shared_ptr<QvMaterial> spMaterial = MaterialOf(spItem)) {
    // Materials are handled before the fill is looked at, since their colours are kept by channel
    // and not by path part.
    const QvColorRgba& c = spMaterial->Get_rkChannelColor(place.eChannel);
    return {c.m_fR, c.m_fG, c.m_fB, c.m_fA};
  }
  const qvDrawingFill eFill = spItem->Get_eFill(place.ePart);
  if (Get_bGradient(eFill)) {
    // With two gradient colours, entry 1 is read while entry 2 is skipped and gives the default
    // black.
    if (place.ziGradientEntry < spItem->Get_nGradientColors()) spItem->Get_cGradientColor(place.ziGradientEntry, rgba.data());
  } else if (Get_bPlain(eFill)) {
    spItem->Get_cColor(place.ePart, rgba.data());
  }
  return rgba;
}

void QvControllerInspectorPreview::ApplyColor_RGBA(const boost::shared_ptr<QvItem>& spItem, float r, float g, float b,
                                                   float a, bool bRefresh) {
  ApplyColor_RGBA(spItem, Get_Place(), r, g, b, a, bRefresh);
}

void QvControllerInspectorPreview::ApplyColor_RGBA(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place,
                                                   float r, float g, float b, float a, bool bRefresh) {
  // Widening a float to double is exact, but it cannot bring back digits lost earlier: 0.1 passed
  // as a float arrives as about 0.1000000015. Exact restoring therefore needs the overload that
  // takes doubles.
  const double adRgba[4] = {r, g, b, a};
  ApplyColor_RGBA(spItem, place, adRgba, bRefresh);
}

// The overloads taking floats end here. The colour is written first, then the cell's preferences
// and the frame meshes follow, and the refresh comes last so that it shows the finished state.
void QvControllerInspectorPreview::ApplyColor_RGBA(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place,
                                                   const double* pRgba, bool bRefresh) {
  if (!spItem || !pRgba) return;
  // The pointer must lead to four doubles. The copy keeps the values steady while the item is
  // written, even if the pointer leads into the item's own colour.
  double rgba[4] = {pRgba[0], pRgba[1], pRgba[2], pRgba[3]};
  const qvItemType eType = spItem->Get_eItemType();
  if (const boost::shared_ptr<QvMaterial> spMaterial = MaterialOf(spItem)) {
    QvColorRgba& c = spMaterial->Get_rkChannelColor(place.eChannel);
    // Writing the colour the channel already has does not mark the material as modified; the
    // preview below is updated either way.
    if (c.m_fR != rgba[0] || c.m_fG != rgba[1] || c.m_fB != rgba[2] || c.m_fA != rgba[3]) {
      c = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
      spMaterial->Set_bModified(true);
    }
    spMaterial->UpdateFBOPreview(false);
  } else {
    const qvPathPart ePart = PartOf(spItem, place);
    const qvDrawingFill eFill = spItem->Get_eFill(ePart);
    // A gradient without colours has no colour to take.
    if (Get_bGradient(eFill) && spItem->Get_nGradientColors() > 0) {
      spItem->Set_cGradientColor(place.ziGradientEntry, rgba);
    } else if (Get_bPlain(eFill)) {
      double old[4] = {0.0, 0.0, 0.0, 1.0};
      // The old colour has to be read before the write: its alpha may be kept, and its red, green
      // and blue decide whether the geometry's slide follows.
      spItem->Get_cColor(ePart, old);
      if (Get_bTextOrNotationSlideCell(spItem)) {
        // Only the alpha slider changes such a cell's alpha.
        double keep[4] = {rgba[0], rgba[1], rgba[2], old[3]};
        // Writing (1, 0, 0, 1) to a cell whose alpha is 0.4 stores (1, 0, 0, 0.4).
        spItem->Set_cColor(ePart, keep);
      } else {
        spItem->Set_cColor(ePart, rgba);
      }
      // A change of alpha alone does not copy the style: going from (1, 0, 0, 1) to (1, 0, 0, 0.5)
      // leaves the associated slide as it is.
      if (eType == QV_ITEMTYPE_GEOMETRY && (old[0] != rgba[0] || old[1] != rgba[1] || old[2] != rgba[2]))
        if (const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spItem))
          spGeometry->CopyStyleToAssociatedSlide();
    }
  }
  if (eType == QV_ITEMTYPE_CELL)
    if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
      spCell->Save_TablePreferences();
  // A cell's or canvas's look is kept in its frame meshes: without a rebuild the page goes on
  // showing the old colour.
  if (QvItem::Get_bMovieItemType(eType)) spItem->UpdateFrameMeshes();
  // A caller that writes several items can pass false and refresh once at the end.
  if (bRefresh) RefreshPreview(true);
}

void QvControllerInspectorPreview::SendToColorPanel(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  // Reads at the place selected now, so the part, entry or channel must be set before the panel is
  // called up.
  const std::array<double, 4> c = ExtractColor_RGBA(spItem);
  QvOSDependent::Get_spOSDependent()->OSPanelColor_Show(c[0], c[1], c[2], c[3]);
}

void QvControllerInspectorPreview::ApplyRefreshAfter_DEFAULT_or_SWAP(const boost::shared_ptr<QvItem>& spItem) {
  SendToColorPanel(spItem);
  RefreshPreview(false);
}

bool QvControllerInspectorPreview::OnPanelColorChanged(const double* pRgba) {
  if (!pRgba) return false;
  boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  // With nothing selected the library itself stands in as the item, and its type then decides the
  // answer.
  if (!spItem) spItem = QvLibrary::Get_spLibrary();
  if (!spItem) return false;
  const qvItemType eType = spItem->Get_eItemType();
  const bool bColored = QvItem::Get_b2DColoredItemType(eType) || QvItem::Get_b3DColoredItemType(eType);
  if (!bColored && !QvItem::Get_bChangeChildItemType(eType)) return false;
  if (bColored) {
    // The command takes its colour as text, and the doubles are narrowed to float on the way.
    const std::wstring wszParams =
        L"rgba," + QvStlCommandColor::Get_wszTokenizedColor(static_cast<float>(pRgba[0]), static_cast<float>(pRgba[1]),
                                         static_cast<float>(pRgba[2]), static_cast<float>(pRgba[3]));
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"color", wszParams.c_str());
  }
  return true;
}

// ---- The user texture strip ----

namespace {

// Indexed by slot number. The layout writes these boxes, and drawing and hit testing read them.
QvBBox s_bbox_instr_tex_thumb[QV_SLIDEUSERTEX_COUNT];
QvBBox s_bbox_shopping_button[3];

void SetRect(QvBBox* pBox, double x0, double y0, double x1, double y1) {
  // SetValues takes the limits in pairs by axis, x then y then z, not corner by corner. The strip
  // is flat, so both z limits are 0.
  const double v[6] = {x0, x1, y0, y1, 0.0, 0.0};
  pBox->SetValues(v);
  pBox->m_bEmpty = false;
}

// Narrower than the test for the strip: a canvas or a movie-image cell has thumbnails but no shop
// button.
bool Get_bInstrumentScene(const boost::shared_ptr<QvItem>& spItem) {
  return spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spItem->Get_bInstrument();
}

// The target slide's image of a slot; none for slot 0 or without a target slide.
bool Get_bSlotImage(int eSlot) {
  // The range is checked before the cast below, so only a real slot number becomes a
  // qvSlideUserTex.
  if (eSlot <= QV_SLIDEUSERTEX_NONE || eSlot >= QV_SLIDEUSERTEX_COUNT) return false;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide && spSlide->Get_spSlideMediaEntry_INSTR_TEX_ByIndex(static_cast<qvSlideUserTex>(eSlot));
}

}  // namespace

bool QvControllerInspectorPreview::Get_bUserTextureStrip(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_GEOMETRY: return spItem->Get_bInstrument();
    case QV_ITEMTYPE_CANVAS: return true;
    case QV_ITEMTYPE_CELL: {
      const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
      return spCell && spCell->Get_eSlideCell() == QV_SLIDECELL_MOVIE_IMAGE;
    }
    default: return false;
  }
}

const QvBBox& QvControllerInspectorPreview::Get_bboxThumbnail(unsigned zi) {
  // An index past the end gives the box of slot 0. The reference stays valid, but its contents
  // change with the next layout.
  return s_bbox_instr_tex_thumb[zi < QV_SLIDEUSERTEX_COUNT ? zi : 0];
}

const QvBBox& QvControllerInspectorPreview::Get_bboxShoppingButton() { return s_bbox_shopping_button[0]; }

void QvControllerInspectorPreview::Layout_UserTextureBox(const boost::shared_ptr<QvItem>& spItem, float L, float Y,
                                                         float R, float fShopBottom, float fShopTop) {
  if (!Get_bUserTextureStrip(spItem)) return;
  // The 52 is two margins of 10 and four gaps of 8. With L = 0 and R = 252, w is 40 and the boxes
  // start at 10, 58, 106, 154 and 202; the last one ends at 242, which is R - 10.
  const float w = (R - L - 52.0f) * 0.2f;
  for (int i = 0; i < QV_SLIDEUSERTEX_COUNT; ++i) {
    const float x = L + 10.0f + static_cast<float>(i) * (w + 8.0f);
    SetRect(&s_bbox_instr_tex_thumb[i], x, Y - 131.0f - w, x + w, Y - 131.0f);
  }
  // Cleared before the test below, so that a button recorded for an instrument is not left over
  // for the next item.
  s_bbox_shopping_button[0].Reset();
  s_bbox_shopping_button[0].m_bEmpty = true;
  if (Get_bInstrumentScene(spItem) && fShopTop > fShopBottom) {
    const float cx = (L + R) / 2.0f, h = fShopTop - fShopBottom;
    // A square as high as the space between the guides: with L = 0, R = 252 and guides at 10 and
    // 40, it spans x 111 to 141.
    SetRect(&s_bbox_shopping_button[0], cx - h / 2.0f, fShopBottom, cx + h / 2.0f, fShopTop);
  }
}

void QvControllerInspectorPreview::AssertDisplayLinkIsStopped() {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  if (spLink->Get_bRunning()) spLink->Stop();
}

bool QvControllerInspectorPreview::HitTest_UserTextureBox(const boost::shared_ptr<QvItem>& spItem, float x, float y) {
  if (!Get_bUserTextureStrip(spItem)) return false;
  const int eSlot = spItem->Get_eSlideUserTex();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  for (int i = 0; i < QV_SLIDEUSERTEX_COUNT; ++i) {
    const QvBBox& box = s_bbox_instr_tex_thumb[i];
    // The current slot is passed over, so pressing it issues no command.
    if (i == eSlot || box.m_bEmpty || !box.Get_b2DPointInside(x, y)) continue;
    AssertDisplayLinkIsStopped();
    if (i != QV_SLIDEUSERTEX_NONE && !Get_bSlotImage(i)) continue;
    // The slot number travels as text: slot 2 gives "geo_user_tex,2".
    spManager->Execute(L"drawmode", (L"geo_user_tex," + std::to_wstring(i)).c_str());
    return true;
  }
  const QvBBox& shop = s_bbox_shopping_button[0];
  // The item is tested again as well as the box, so the button answers only for an instrument
  // scene.
  if (Get_bInstrumentScene(spItem) && !shop.m_bEmpty && shop.Get_b2DPointInside(x, y)) {
    AssertDisplayLinkIsStopped();
    const std::wstring wszKey = QvGenericUtils::Get_wszShoppingButton(QV_SHOPPINGBUTTON_AMAZON, true);
    spManager->Execute(L"file", (L"shop_instr_online," + wszKey).c_str());
    return true;
  }
  return false;
}

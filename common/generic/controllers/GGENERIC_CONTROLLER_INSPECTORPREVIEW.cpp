// The preview's colour model: the selection statics, reading and applying the edited colour, the
// colour panel, and the colour command the panel's changes issue.
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM.h"

#include <charconv>

qvPathPart QvControllerInspectorPreview::s_ePathPart = QV_PATHPART_FILL;
unsigned QvControllerInspectorPreview::s_ziGradientEntry = 0;

namespace {

constexpr int kUpdateRedraw = 0;
constexpr int kUpdateSelection = 1;
constexpr int kUpdateMarkBox = 7;
constexpr int kBoxInspector = 6;

bool Get_bGradient(qvDrawingFill eFill) {
  return eFill == QV_DRAWINGFILL_LINEAR_GRADIENT || eFill == QV_DRAWINGFILL_RADIAL_GRADIENT;
}
bool Get_bPlain(qvDrawingFill eFill) { return eFill == QV_DRAWINGFILL_NONE || eFill == QV_DRAWINGFILL_SOLID; }

// The part an item's colour lives in: the selected one on 2D coloured items, part 0 elsewhere.
qvPathPart PartOf(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place) {
  return QvItem::Get_b2DColoredItemType(spItem->Get_eItemType()) ? place.ePart : QV_PATHPART_FILL;
}

boost::shared_ptr<QvMaterial> MaterialOf(const boost::shared_ptr<QvItem>& spItem) {
  return spItem->Get_eItemType() == QV_ITEMTYPE_MATERIAL ? boost::dynamic_pointer_cast<QvMaterial>(spItem)
                                                          : boost::shared_ptr<QvMaterial>();
}

void RefreshPreview(bool bRedraw) {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(kUpdateSelection, 0);
  if (bRedraw) spHost->UpdateFloatingBox(kBoxInspector, kUpdateMarkBox);
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), kUpdateMarkBox);
  if (bRedraw) spHost->UpdateFloatingBoxes(kUpdateRedraw, 0);
}

}  // namespace

boost::shared_ptr<QvControllerInspectorPreview> QvControllerInspectorPreview::Get_QvControllerInspectorPreview() {
  static const boost::shared_ptr<QvControllerInspectorPreview> s_QvControllerInspectorPreview(
      new QvControllerInspectorPreview());
  return s_QvControllerInspectorPreview;
}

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
  QvMaterial::m_eActiveTexture = QV_TEXTURE_DIFFUSE;
}

bool QvControllerInspectorPreview::Get_bTextOrNotationSlideCell(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_CELL) return false;
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
  if (!spCell) return false;
  switch (spCell->Get_eSlideCell()) {
    case QV_SLIDECELL_MOVIE_IMAGE:
    case QV_SLIDECELL_SHAPE:
    case QV_SLIDECELL_GROUP: return false;
    default: return spCell->Get_eSlideCell() >= 0 && spCell->Get_eSlideCell() < QV_SLIDECELL_COUNT;
  }
}

std::array<double, 4> QvControllerInspectorPreview::ExtractColor_RGBA(const boost::shared_ptr<QvItem>& spItem) {
  return ExtractColor_RGBA(spItem, Get_Place());
}

std::array<double, 4> QvControllerInspectorPreview::ExtractColor_RGBA(const boost::shared_ptr<QvItem>& spItem,
                                                                      const QvPreviewPlace& place) {
  std::array<double, 4> rgba = {0.0, 0.0, 0.0, 1.0};
  if (!spItem) return rgba;
  // A material's colour is that of the channel of the place.
  if (const boost::shared_ptr<QvMaterial> spMaterial = MaterialOf(spItem)) {
    const QvColorRgba& c = spMaterial->Get_rkChannelColor(place.eChannel);
    return {c.m_fR, c.m_fG, c.m_fB, c.m_fA};
  }
  const qvDrawingFill eFill = spItem->Get_eFill(place.ePart);
  if (Get_bGradient(eFill)) {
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
  if (!spItem) return;
  double rgba[4] = {r, g, b, a};
  const qvItemType eType = spItem->Get_eItemType();
  if (const boost::shared_ptr<QvMaterial> spMaterial = MaterialOf(spItem)) {
    QvColorRgba& c = spMaterial->Get_rkChannelColor(place.eChannel);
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
      spItem->Get_cColor(ePart, old);
      if (Get_bTextOrNotationSlideCell(spItem)) {
        // Only the alpha slider changes such a cell's alpha.
        spItem->Set_kColor_r(ePart, r);
        spItem->Set_kColor_g(ePart, g);
        spItem->Set_kColor_b(ePart, b);
      } else {
        spItem->Set_cColor(ePart, rgba);
      }
      if (eType == QV_ITEMTYPE_GEOMETRY && (old[0] != rgba[0] || old[1] != rgba[1] || old[2] != rgba[2]))
        if (const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spItem))
          spGeometry->CopyStyleToAssociatedSlide();
    }
  }
  if (eType == QV_ITEMTYPE_CELL)
    if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
      spCell->Save_TablePreferences();
  if (bRefresh) RefreshPreview(true);
}

void QvControllerInspectorPreview::SendToColorPanel(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  const std::array<double, 4> c = ExtractColor_RGBA(spItem);
  QvOSDependent::Get_spOSDependent()->OSPanelColor_Show(c[0], c[1], c[2], c[3]);
}

void QvControllerInspectorPreview::ApplyRefreshAfter_DEFAULT_or_SWAP(const boost::shared_ptr<QvItem>& spItem) {
  SendToColorPanel(spItem);
  RefreshPreview(false);
}

std::wstring QvControllerInspectorPreview::Get_wszTokenizedColor(float r, float g, float b, float a) {
  std::wstring wsz;
  for (const float f : {r, g, b, a}) {
    char buf[64];
    const std::to_chars_result res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f), std::chars_format::fixed, 3);
    if (!wsz.empty()) wsz += L'|';
    wsz.append(buf, res.ptr);
  }
  return wsz;
}

bool QvControllerInspectorPreview::OnPanelColorChanged(const double* pRgba) {
  if (!pRgba) return false;
  boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (!spItem) spItem = QvLibrary::Get_spLibrary();
  if (!spItem) return false;
  const qvItemType eType = spItem->Get_eItemType();
  const bool bColored = QvItem::Get_b2DColoredItemType(eType) || QvItem::Get_b3DColoredItemType(eType);
  if (!bColored && !QvItem::Get_bChangeChildItemType(eType)) return false;
  if (bColored) {
    const std::wstring wszParams =
        L"rgba," + Get_wszTokenizedColor(static_cast<float>(pRgba[0]), static_cast<float>(pRgba[1]),
                                         static_cast<float>(pRgba[2]), static_cast<float>(pRgba[3]));
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"color", wszParams.c_str());
  }
  return true;
}

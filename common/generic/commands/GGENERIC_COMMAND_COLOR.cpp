// The colour command and the text form colours travel in.
#include "generic/commands/GGENERIC_COMMAND_COLOR.h"

#include <array>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvColorRgba.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"

struct QvPimplColor {
  boost::shared_ptr<QvItem> m_spItem;
  // Where "rgba" read and wrote: its undo and redo reach that part, gradient entry and channel,
  // whatever the preview selects by then.
  QvPreviewPlace m_place;
  std::array<qvDrawingFill, QV_PATHPART_COUNT> m_eFill_BEFORE{{QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_NONE}};
  std::array<qvDrawingFill, QV_PATHPART_COUNT> m_eFill_AFTER{{QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_NONE}};
  std::array<QvColorRgba, QV_PATHPART_COUNT> m_kColor_BEFORE{{QvColorRgba(0, 0, 0, 1), QvColorRgba(0, 0, 0, 1)}};
  std::array<QvColorRgba, QV_PATHPART_COUNT> m_kColor_AFTER{{QvColorRgba(0, 0, 0, 1), QvColorRgba(0, 0, 0, 1)}};
  QvColorRgba m_kRgba_BEFORE{0, 0, 0, 1};
  QvColorRgba m_kRgba_AFTER{0, 0, 0, 1};
  qvColorIndex m_eColorIndex_BEFORE = static_cast<qvColorIndex>(0);
  qvColorIndex m_eColorIndex_AFTER = static_cast<qvColorIndex>(0);
};

namespace {

void RefreshBoxes() {
  QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_SPACE);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

// The two path parts' kinds and colours, fill then stroke, in the order the item takes them.
void ApplyPathParts(QvItem& item, const std::array<qvDrawingFill, QV_PATHPART_COUNT>& aeFill,
                    std::array<QvColorRgba, QV_PATHPART_COUNT> akColor) {
  item.Set_eFill(QV_PATHPART_FILL, aeFill[QV_PATHPART_FILL]);
  item.Set_eFill(QV_PATHPART_STROKE, aeFill[QV_PATHPART_STROKE]);
  item.Set_kColor(QV_PATHPART_FILL, akColor[QV_PATHPART_FILL]);
  item.Set_kColor(QV_PATHPART_STROKE, akColor[QV_PATHPART_STROKE]);
  // A page's or cell's frame meshes are drawn in these kinds and colours.
  item.UpdateFrameMeshes();
  QvControllerInspectorPreview::ApplyRefreshAfter_DEFAULT_or_SWAP(item.shared_from_this());
  RefreshBoxes();
}

// The colour the panel edits: that of the item's path part, gradient entry or material channel.
QvColorRgba ExtractColor(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place) {
  const std::array<double, 4> a = QvControllerInspectorPreview::ExtractColor_RGBA(spItem, place);
  return QvColorRgba(a[0], a[1], a[2], a[3]);
}

// The panel's colour goes on in single precision, as the panel gives it; the colour an undo puts
// back is the one the item had, to the last bit (else an edit undone changes the lesson's file).
// The preview refreshes the boxes and the view.
void ApplyColor(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place, const QvColorRgba& k,
                bool bExact) {
  if (bExact) {
    const double adRgba[4] = {k.m_fR, k.m_fG, k.m_fB, k.m_fA};
    QvControllerInspectorPreview::ApplyColor_RGBA(spItem, place, adRgba, true);
  } else {
    QvControllerInspectorPreview::ApplyColor_RGBA(spItem, place, static_cast<float>(k.m_fR), static_cast<float>(k.m_fG),
                                                  static_cast<float>(k.m_fB), static_cast<float>(k.m_fA), true);
  }
}

bool Split(const std::wstring& wszParams, std::wstring* pwszVerb, std::wstring* pwszArgument) {
  return QvStlCommand::Get_Params2wsz(wszParams.c_str(), pwszVerb, pwszArgument);
}

bool PathPartVerb(const std::wstring& wszVerb) {
  return wszVerb == L"pathparts_default" || wszVerb == L"pathparts_swap";
}

}  // namespace

QvStlCommandColor::QvStlCommandColor(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplColor()) {}

int QvStlCommandColor::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Split(wszParams ? wszParams : L"", &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  // A work box (the timeline or the 3D frame) shows what the colour changes.
  QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  QvPimplColor& k = *m_spPimpl;
  k.m_spItem = QvLibrary::Get_spSelectedItem();
  if (!k.m_spItem) return QV_CMDRESULT_WRONGPARAMS;
  QvItem& item = *k.m_spItem;
  if (PathPartVerb(wszVerb)) {
    for (const qvPathPart e : {QV_PATHPART_FILL, QV_PATHPART_STROKE}) {
      k.m_eFill_BEFORE[e] = item.Get_eFill(e);
      k.m_kColor_BEFORE[e] = item.Get_kColor(e);
    }
    if (wszVerb == L"pathparts_default") {
      k.m_eFill_AFTER = {{QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID}};
      k.m_kColor_AFTER = {{QvColorRgba(1, 1, 1, 1), QvColorRgba(0, 0, 0, 1)}};
    } else {
      k.m_eFill_AFTER = {{k.m_eFill_BEFORE[QV_PATHPART_STROKE], k.m_eFill_BEFORE[QV_PATHPART_FILL]}};
      k.m_kColor_AFTER = {{k.m_kColor_BEFORE[QV_PATHPART_STROKE], k.m_kColor_BEFORE[QV_PATHPART_FILL]}};
    }
    ApplyPathParts(item, k.m_eFill_AFTER, k.m_kColor_AFTER);
    return QV_CMDRESULT_OK;
  }
  if (wszVerb == L"rgba") {
    k.m_place = QvControllerInspectorPreview::Get_Place();
    QvColorRgba kBefore = ExtractColor(k.m_spItem, k.m_place), kAfter;
    if (!Get_kTokanizedColor(wszArgument, kAfter) || QvGeoUtils::Get_bSimilar_RGBA(kBefore, kAfter))
      return QV_CMDRESULT_WRONGPARAMS;
    k.m_kRgba_BEFORE = kBefore;
    k.m_kRgba_AFTER = kAfter;
    ApplyColor(k.m_spItem, k.m_place, kAfter, false);
    return QV_CMDRESULT_OK;
  }
  if (wszVerb == L"8index") {
    // Read before anything changes: an index that is no number changes nothing.
    int nIndex = 0;
    if (!QvGenericUtilsParser::Get_iValue(wszArgument, nIndex)) return QV_CMDRESULT_WRONGPARAMS;
    k.m_eColorIndex_BEFORE = item.Get_eColorIndex();
    k.m_eColorIndex_AFTER = static_cast<qvColorIndex>(nIndex);
    if (k.m_eColorIndex_AFTER != k.m_eColorIndex_BEFORE) item.Set_eColorIndex(k.m_eColorIndex_AFTER);
    RefreshBoxes();
    return QV_CMDRESULT_OK;
  }
  return QV_CMDRESULT_WRONGPARAMS;
}

bool QvStlCommandColor::Undo() {
  std::wstring wszVerb, wszArgument;
  QvPimplColor& k = *m_spPimpl;
  if (!Split(Get_wszParams(), &wszVerb, &wszArgument) || !k.m_spItem) return false;
  if (PathPartVerb(wszVerb)) {
    ApplyPathParts(*k.m_spItem, k.m_eFill_BEFORE, k.m_kColor_BEFORE);
  } else if (wszVerb == L"rgba") {
    ApplyColor(k.m_spItem, k.m_place, k.m_kRgba_BEFORE, true);
  } else if (wszVerb == L"8index") {
    if (k.m_eColorIndex_BEFORE != k.m_eColorIndex_AFTER) k.m_spItem->Set_eColorIndex(k.m_eColorIndex_BEFORE);
    RefreshBoxes();
  }
  return true;
}

bool QvStlCommandColor::Redo() {
  std::wstring wszVerb, wszArgument;
  QvPimplColor& k = *m_spPimpl;
  if (!Split(Get_wszParams(), &wszVerb, &wszArgument) || !k.m_spItem) return false;
  if (PathPartVerb(wszVerb)) {
    ApplyPathParts(*k.m_spItem, k.m_eFill_AFTER, k.m_kColor_AFTER);
  } else if (wszVerb == L"rgba") {
    ApplyColor(k.m_spItem, k.m_place, k.m_kRgba_AFTER, false);
  } else if (wszVerb == L"8index") {
    if (k.m_eColorIndex_BEFORE != k.m_eColorIndex_AFTER) {
      k.m_spItem->Set_eColorIndex(k.m_eColorIndex_AFTER);
      return true;
    }
    RefreshBoxes();
  }
  return true;
}

std::wstring QvStlCommandColor::Get_wszTokenizedColor(float r, float g, float b, float a) {
  std::wstring wsz;
  for (const float f : {r, g, b, a}) wsz += (wsz.empty() ? L"" : L"|") + QvGenericUtilsParser::Get_wszFixed(f, 3);
  return wsz;
}

bool QvStlCommandColor::Get_kTokanizedColor(const std::wstring& wszText, QvColorRgba& kColor) {
  std::vector<std::wstring> vwszPieces;
  QvGenericUtilsParser::Get_vwszTokenizedString(wszText, L"|", vwszPieces);
  if (vwszPieces.size() != 4) return false;
  double adValues[4];
  for (std::size_t zi = 0; zi < 4; ++zi) {
    float f = 0.0f;
    if (!QvGenericUtilsParser::Get_fValue(vwszPieces[zi], f)) return false;
    adValues[zi] = static_cast<double>(f);
  }
  kColor = QvColorRgba(adValues[0], adValues[1], adValues[2], adValues[3]);
  return true;
}

// The polygon mesh's inspector pages: "Main" (name, wire colour, visible and frozen flags and the
// mesh's size, read-only) and "Metrics" (the normals shown, their kind, size and flip, and the
// faces drawn), and how an edited entry changes the mesh. The normals' show flag and size are
// shared by every mesh (QvItem::m_systemInfo). Main thread only.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"

#include <cassert>

namespace {

#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

const qvInspectorRow s_aMeshMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),
    {L"Wire Color:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 1, 1, 3, 3},
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 2),
    QV_ROW(L"Frozen:", QV_UICONTROL_POPUPBOX, 3),
    QV_ROW(L"Polygons:", QV_UICONTROL_INPUT, 4),
    QV_ROW(L"Vertices:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Faces:", QV_UICONTROL_INPUT, 6),
};
const qvInspectorRow s_aMeshMetricsRows[] = {
    QV_ROW(L"Show Normals:", QV_UICONTROL_POPUPBOX, 0), QV_ROW(L"Face Normals:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Norm. Size:", QV_UICONTROL_INPUT, 2),      QV_ROW(L"Norm. Flip:", QV_UICONTROL_POPUPBOX, 3),
    QV_ROW(L"Front Faces:", QV_UICONTROL_POPUPBOX, 4),  QV_ROW(L"Back Faces:", QV_UICONTROL_POPUPBOX, 5),
};

#undef QV_ROW

// The mesh's two pages, in order.
enum : int {
  kMeshPageMain = 0,     // "Main": name, colour, flags, counts
  kMeshPageMetrics = 1,  // "Metrics": the normals and the faces drawn
};
// The value entries of "Main", each beside its label.
enum : int {
  kMeshMainName = 1,       // the mesh's name, shown only
  kMeshMainColor = 3,      // the wire colour, a palette colour
  kMeshMainVisible = 5,    // whether the mesh shows: No or Yes
  kMeshMainFrozen = 7,     // whether it is frozen
  kMeshMainPolygons = 9,   // its polygon and normal kinds, shown only
  kMeshMainVertices = 11,  // its vertex count, shown only
  kMeshMainFaces = 13      // its face count, shown only
};
// The value entries of "Metrics".
enum : int {
  kMeshMetricsShowNormals = 1,  // whether the normals show (every mesh's switch)
  kMeshMetricsFaceNormals = 3,  // face normals, or vertex normals
  kMeshMetricsNormalSize = 5,   // the normals' length (every mesh's)
  kMeshMetricsFlipNormals = 7,  // whether the normals are flipped
  kMeshMetricsFrontFaces = 9,   // whether front faces are drawn
  kMeshMetricsBackFaces = 11    // whether back faces are drawn
};


// Stores the flag; true when it changed.
bool StoreFlag(bool& bStored, int iValue) {
  if ((iValue != 0) == bStored) return false;
  bStored = iValue != 0;
  return true;
}

}  // namespace

bool QvPolyMesh::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  assert(spSheet && "UpdateInspectorSheet: no sheet");
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) {
    sheet.Add_spPage_FromRows(L"Main", s_aMeshMainRows, static_cast<int>(sizeof(s_aMeshMainRows) / sizeof(s_aMeshMainRows[0])));
    sheet.Add_spPage_FromRows(L"Metrics", s_aMeshMetricsRows,
                              static_cast<int>(sizeof(s_aMeshMetricsRows) / sizeof(s_aMeshMetricsRows[0])));
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple PolyMeshes" : L"PolyMesh";

  sheet.SetInspectorPageEntry_wsz(kMeshPageMain, kMeshMainName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(kMeshPageMain, kMeshMainName, true);
  QvGeoUtils::SetInspectorPageEntry_ColorIndex(sheet, 0, kMeshMainColor, m_eColorIndex);
  sheet.SetInspectorPageEntry_NoYes(kMeshPageMain, kMeshMainVisible, m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(kMeshPageMain, kMeshMainFrozen, m_bFrozen);
  const std::wstring wszKind =
      QvGeoUtils::Get_wszPolygon(m_ePolygon) + L" + " + QvGeoUtils::Get_wszNormal(m_eNormal) + L" Normals";
  sheet.SetInspectorPageEntry_wsz(kMeshPageMain, kMeshMainPolygons, wszKind.c_str());
  sheet.SetInspectorPageEntry_b(kMeshPageMain, kMeshMainPolygons, true);
  sheet.SetInspectorPageEntry_i(kMeshPageMain, kMeshMainVertices, Get_nVertices());
  sheet.SetInspectorPageEntry_b(kMeshPageMain, kMeshMainVertices, true);
  sheet.SetInspectorPageEntry_i(kMeshPageMain, kMeshMainFaces, Get_nFaces());
  sheet.SetInspectorPageEntry_b(kMeshPageMain, kMeshMainFaces, true);

  sheet.SetInspectorPageEntry_NoYes(kMeshPageMetrics, kMeshMetricsShowNormals, m_systemInfo.m_bShowNormals);
  sheet.SetInspectorPageEntry_NoYes(kMeshPageMetrics, kMeshMetricsFaceNormals, m_eNormal == QV_NORMAL_FACE);
  sheet.SetInspectorPageEntry_f(kMeshPageMetrics, kMeshMetricsNormalSize, m_systemInfo.m_fNormalSize);
  sheet.SetInspectorPageEntry_NoYes(kMeshPageMetrics, kMeshMetricsFlipNormals, m_bFlipNormals);
  sheet.SetInspectorPageEntry_NoYes(kMeshPageMetrics, kMeshMetricsFrontFaces, m_bFrontFaces);
  sheet.SetInspectorPageEntry_NoYes(kMeshPageMetrics, kMeshMetricsBackFaces, m_bBackFaces);
  return true;
}

bool QvPolyMesh::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                         bool /*bSpare*/, bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  if (spEntry) ApplyInspectorEdit(ziPage, *spEntry);
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// Every stored change of the mesh marks it modified, so that it reaches the file.
void QvPolyMesh::ApplyInspectorEdit(int ziPage, const QvInspectorEntry& e) {
  const int zi = e.m_ziEntry;
  const int i = e.m_i;
  if (ziPage == kMeshPageMain) {
    if (zi == kMeshMainColor && i >= QV_COLORINDEX_WHITE && i <= QV_COLORINDEX_3D_SHADOW)
      Set_eColorIndex(static_cast<qvColorIndex>(i));
    if ((zi == kMeshMainVisible && StoreFlag(m_bVisible, i)) || (zi == kMeshMainFrozen && StoreFlag(m_bFrozen, i)))
      Set_bModified(true);
    return;
  }
  if (ziPage != kMeshPageMetrics) return;
  switch (zi) {
    case kMeshMetricsShowNormals: m_systemInfo.m_bShowNormals = i != 0; break;
    case kMeshMetricsFaceNormals: {
      const qvNormal eNormal = i != 0 ? QV_NORMAL_FACE : QV_NORMAL_VERTEX;
      if (eNormal == m_eNormal) break;
      m_eNormal = eNormal;
      UpdateNormals();
      Set_bModified(true);
      break;
    }
    case kMeshMetricsNormalSize:
      m_systemInfo.m_fNormalSize = static_cast<float>(e.m_f);
      UpdateNormals();
      break;
    case kMeshMetricsFlipNormals:
      if (!StoreFlag(m_bFlipNormals, i)) break;
      UpdateNormals();
      Set_bModified(true);
      break;
    case kMeshMetricsFrontFaces:
      if (StoreFlag(m_bFrontFaces, i)) Set_bModified(true);
      break;
    case kMeshMetricsBackFaces:
      if (StoreFlag(m_bBackFaces, i)) Set_bModified(true);
      break;
    default: break;
  }
}

bool QvPolyMesh::GeoChannels_Create(bool /*bRecording*/, boost::shared_ptr<QvGeoKeyframe> /*spKeyframe*/) {
  return true;
}

bool QvPolyMesh::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  return true;
}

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

const qvInspectorRow s_aMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),
    {L"Wire Color:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 1, 1, 3, 3},
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 2),
    QV_ROW(L"Frozen:", QV_UICONTROL_POPUPBOX, 3),
    QV_ROW(L"Polygons:", QV_UICONTROL_INPUT, 4),
    QV_ROW(L"Vertices:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Faces:", QV_UICONTROL_INPUT, 6),
};
const qvInspectorRow s_aMetricsRows[] = {
    QV_ROW(L"Show Normals:", QV_UICONTROL_POPUPBOX, 0), QV_ROW(L"Face Normals:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Norm. Size:", QV_UICONTROL_INPUT, 2),      QV_ROW(L"Norm. Flip:", QV_UICONTROL_POPUPBOX, 3),
    QV_ROW(L"Front Faces:", QV_UICONTROL_POPUPBOX, 4),  QV_ROW(L"Back Faces:", QV_UICONTROL_POPUPBOX, 5),
};

#undef QV_ROW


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
    sheet.Add_spPage_FromRows(L"Main", s_aMainRows, static_cast<int>(sizeof(s_aMainRows) / sizeof(s_aMainRows[0])));
    sheet.Add_spPage_FromRows(L"Metrics", s_aMetricsRows,
                              static_cast<int>(sizeof(s_aMetricsRows) / sizeof(s_aMetricsRows[0])));
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple PolyMeshes" : L"PolyMesh";

  sheet.SetInspectorPageEntry_wsz(0, 1, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(0, 1, true);
  QvGeoUtils::SetInspectorPageEntry_ColorIndex(sheet, 0, 3, m_eColorIndex);
  sheet.SetInspectorPageEntry_NoYes(0, 5, m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(0, 7, m_bFrozen);
  const std::wstring wszKind =
      QvGeoUtils::Get_wszPolygon(m_ePolygon) + L" + " + QvGeoUtils::Get_wszNormal(m_eNormal) + L" Normals";
  sheet.SetInspectorPageEntry_wsz(0, 9, wszKind.c_str());
  sheet.SetInspectorPageEntry_b(0, 9, true);
  sheet.SetInspectorPageEntry_i(0, 11, Get_nVertices());
  sheet.SetInspectorPageEntry_b(0, 11, true);
  sheet.SetInspectorPageEntry_i(0, 13, Get_nFaces());
  sheet.SetInspectorPageEntry_b(0, 13, true);

  sheet.SetInspectorPageEntry_NoYes(1, 1, m_systemInfo.m_bShowNormals);
  sheet.SetInspectorPageEntry_NoYes(1, 3, m_eNormal == QV_NORMAL_FACE);
  sheet.SetInspectorPageEntry_f(1, 5, m_systemInfo.m_fNormalSize);
  sheet.SetInspectorPageEntry_NoYes(1, 7, m_bFlipNormals);
  sheet.SetInspectorPageEntry_NoYes(1, 9, m_bFrontFaces);
  sheet.SetInspectorPageEntry_NoYes(1, 11, m_bBackFaces);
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
  if (ziPage == 0) {
    if (zi == 3 && i >= QV_COLORINDEX_WHITE && i <= QV_COLORINDEX_3D_SHADOW) Set_eColorIndex(static_cast<qvColorIndex>(i));
    if ((zi == 5 && StoreFlag(m_bVisible, i)) || (zi == 7 && StoreFlag(m_bFrozen, i))) Set_bModified(true);
    return;
  }
  if (ziPage != 1) return;
  switch (zi) {
    case 1: m_systemInfo.m_bShowNormals = i != 0; break;
    case 3: {
      const qvNormal eNormal = i != 0 ? QV_NORMAL_FACE : QV_NORMAL_VERTEX;
      if (eNormal == m_eNormal) break;
      m_eNormal = eNormal;
      UpdateNormals();
      Set_bModified(true);
      break;
    }
    case 5:
      m_systemInfo.m_fNormalSize = static_cast<float>(e.m_f);
      UpdateNormals();
      break;
    case 7:
      if (!StoreFlag(m_bFlipNormals, i)) break;
      UpdateNormals();
      Set_bModified(true);
      break;
    case 9:
      if (StoreFlag(m_bFrontFaces, i)) Set_bModified(true);
      break;
    case 11:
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

// The surface's inspector page ("Main", "Metrics", "Design") and how its edits apply.
#include "geometry/GGEO_NURBS.h"

#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"

#include <algorithm>
#include <cmath>

namespace {

// A label in the first of three columns and its value entry over the other two, row by row.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}
// A label and two value entries, one a direction.
#define QV_PAIR(LABEL, ROW)                                                                                      \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3},                                                   \
      {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 2, 3}, {                                        \
    L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, ROW, 2, 3, 3                                               \
  }

const qvInspectorRow s_aNurbsMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),
    {L"Wire Color:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 1, 1, 3, 3},
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 2),
    QV_ROW(L"Frozen:", QV_UICONTROL_POPUPBOX, 3),
    QV_PAIR(L"Order:", 4),
    QV_PAIR(L"Vertices:", 5),
    QV_PAIR(L"Knots:", 6),
    QV_PAIR(L"Resolution:", 7),
};

const qvInspectorRow s_aNurbsMetricsRows[] = {
    QV_ROW(L"Always On:", QV_UICONTROL_POPUPBOX, 0),   QV_ROW(L"AutoClosed:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Normals:", QV_UICONTROL_POPUPBOX, 2),     QV_ROW(L"Norm. Size:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"Edge Curves:", QV_UICONTROL_POPUPBOX, 4),
};

#undef QV_ROW
#undef QV_PAIR

// The surface's pages, in order ("Design" only in design mode).
enum : int {
  kSurfacePageMain = 0,     // "Main": name, colour, flags, counts, resolution
  kSurfacePageMetrics = 1,  // "Metrics": control points, closing, normals, edge curves
};
// The value entries of "Main" (the labels and the read-only order, vertex and knot counts sit
// between them).
enum : int {
  kNurbsMainName = 1,          // the surface's name, shown only
  kNurbsMainColor = 3,         // the wire colour, one of the 19 palette colours
  kNurbsMainVisible = 5,       // whether the surface shows: No or Yes
  kNurbsMainFrozen = 7,        // whether it is frozen
  kNurbsMainResolutionU = 18,  // the drawing's resolution along u, 1 to 32
  kNurbsMainResolutionW = 19   // along w
};
// The value entries of "Metrics".
enum : int {
  kNurbsMetricsAlwaysOn = 1,    // whether the control points always show
  kNurbsMetricsAutoClosed = 3,  // whether closed edges are found and joined
  kNurbsMetricsNormals = 5,     // whether the normals show (the process's switch)
  kNurbsMetricsNormalSize = 7,  // the normals' length (the process's)
  kNurbsMetricsEdgeCurves = 9   // whether the edge curves are drawn
};

const qvInspectorRow s_aNurbsDesignRows[] = {
    {L"Show Name 3d", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 0, 0, 4, 4},
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 2, 4},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_SELECTION, 1, 1, 4, 4},
};

template <std::size_t N>
int Rows(const qvInspectorRow (&)[N]) {
  return static_cast<int>(N);
}


// The inspector's resolution: 1 for 0 or less, at most 32.
int Get_nInspectorResolution(int i) { return i <= 0 ? 1 : std::min(i, 32); }

}  // namespace

bool QvNuSurf::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) {
    sheet.Add_spPage_FromRows(L"Main", s_aNurbsMainRows, Rows(s_aNurbsMainRows));
    sheet.Add_spPage_FromRows(L"Metrics", s_aNurbsMetricsRows, Rows(s_aNurbsMetricsRows));
    if (m_systemInfo.m_bDesignMode) sheet.Add_spPage_FromRows(L"Design", s_aNurbsDesignRows, Rows(s_aNurbsDesignRows));
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Surfaces" : L"Surface";
  sheet.SetInspectorPageEntry_wsz(kSurfacePageMain, kNurbsMainName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(kSurfacePageMain, kNurbsMainName, true);
  sheet.SetInspectorPageEntry_i(kSurfacePageMain, kNurbsMainColor, m_eColorIndex);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kSurfacePageMain, kNurbsMainColor);
  for (int i = 0; i <= 18; ++i)
    sheet.SetInspectorPageEntry_AddPopupEntry(kSurfacePageMain, kNurbsMainColor,
                                              QvGeoUtils::Get_wszColorIndex(static_cast<qvColorIndex>(i)).c_str());
  sheet.SetInspectorPageEntry_NoYes(kSurfacePageMain, kNurbsMainVisible, m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(kSurfacePageMain, kNurbsMainFrozen, m_bFrozen);
  const int aReadOnly[6][2] = {{9, m_korder_u},           {10, m_korder_w},          {12, m_npts},
                               {13, m_mpts},              {15, m_vKnots_u.size()},   {16, m_vKnots_w.size()}};
  for (const auto& e : aReadOnly) {
    sheet.SetInspectorPageEntry_i(kSurfacePageMain, e[0], e[1]);
    sheet.SetInspectorPageEntry_b(kSurfacePageMain, e[0], true);
  }
  sheet.SetInspectorPageEntry_i(kSurfacePageMain, kNurbsMainResolutionU, m_nResolution_u);
  sheet.SetInspectorPageEntry_i(kSurfacePageMain, kNurbsMainResolutionW, m_nResolution_w);
  sheet.SetInspectorPageEntry_NoYes(kSurfacePageMetrics, kNurbsMetricsAlwaysOn, m_bAlwaysShowControls);
  sheet.SetInspectorPageEntry_NoYes(kSurfacePageMetrics, kNurbsMetricsAutoClosed, m_bAutoClosed);
  // The normals switch and length are the process's, shared with the polygon mesh's page.
  sheet.SetInspectorPageEntry_NoYes(kSurfacePageMetrics, kNurbsMetricsNormals, m_systemInfo.m_bShowNormals);
  sheet.SetInspectorPageEntry_f(kSurfacePageMetrics, kNurbsMetricsNormalSize, m_systemInfo.m_fNormalSize);
  sheet.SetInspectorPageEntry_NoYes(kSurfacePageMetrics, kNurbsMetricsEdgeCurves, m_bDrawEdgeCurves);
  return true;
}

bool QvNuSurf::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool, bool) {
  if (!spEntry) return true;
  const int i = spEntry->m_i;
  auto flag = [this](bool& b, int v) {
    if ((v != 0) == b) return;
    b = v != 0;
    Set_bModified(true);
  };
  auto resolution = [this](int& n, int v) {
    if (v == n) return;
    n = Get_nInspectorResolution(v);
    Set_bModified(true);
  };
  if (ziPage == kSurfacePageMain) {
    switch (spEntry->m_ziEntry) {
      case kNurbsMainColor:
        // The popup holds the 19 palette colours; no other number is a colour.
        if (i >= 0 && i <= 18) Set_eColorIndex(static_cast<qvColorIndex>(i));
        break;
      case kNurbsMainVisible: flag(m_bVisible, i); break;
      case kNurbsMainFrozen: flag(m_bFrozen, i); break;
      case kNurbsMainResolutionU: resolution(m_nResolution_u, i); break;
      case kNurbsMainResolutionW: resolution(m_nResolution_w, i); break;
      default: break;
    }
  } else if (ziPage == kSurfacePageMetrics) {
    switch (spEntry->m_ziEntry) {
      case kNurbsMetricsAlwaysOn: m_bAlwaysShowControls = i != 0; break;
      case kNurbsMetricsAutoClosed:
        flag(m_bAutoClosed, i);
        if (i != 0) AutoFindClosed(0.01);
        break;
      case kNurbsMetricsNormals: m_systemInfo.m_bShowNormals = i != 0; break;
      case kNurbsMetricsNormalSize:
        // A length that is no number would draw no line at all; it is refused.
        if (std::isfinite(spEntry->m_f)) m_systemInfo.m_fNormalSize = static_cast<float>(spEntry->m_f);
        break;
      case kNurbsMetricsEdgeCurves: m_bDrawEdgeCurves = i != 0; break;
      default: break;
    }
  }
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

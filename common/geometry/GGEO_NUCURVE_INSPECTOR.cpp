// The NURBS curve's inspector page ("Main", "Metrics", "Design") and how its edits apply: the
// always-on controls are every curve's, a setting, not a drawing's state.
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"

#include <algorithm>

namespace {

// A label in the first of three columns and its value entry over the other two, row by row.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

const qvInspectorRow s_aCurveMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),        {L"Wire Color:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 1, 1, 3, 3},
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 2),  QV_ROW(L"Frozen:", QV_UICONTROL_POPUPBOX, 3),
    QV_ROW(L"Order:", QV_UICONTROL_INPUT, 4),       QV_ROW(L"Vertices:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Knots:", QV_UICONTROL_INPUT, 6),       QV_ROW(L"Resolution:", QV_UICONTROL_INPUT, 7),
    QV_ROW(L"Always On:", QV_UICONTROL_POPUPBOX, 8),
};

const qvInspectorRow s_aCurveMetricsRows[] = {
    QV_ROW(L"Length:", QV_UICONTROL_INPUT, 0),
    QV_ROW(L"End Dist:", QV_UICONTROL_INPUT, 1),
};

#undef QV_ROW

// The curve's pages, in order ("Design" only in design mode).
enum : int {
  kCurvePageMain = 0,     // "Main": name, colour, flags, counts, resolution
  kCurvePageMetrics = 1,  // "Metrics": the chord length and the ends' distance, shown only
};
// The value entries of "Main" (the labels and the read-only order, vertex and knot counts sit
// between them).
enum : int {
  kCurveMainName = 1,         // the curve's name, shown only
  kCurveMainColor = 3,        // the wire colour, one of the 19 palette colours
  kCurveMainVisible = 5,      // whether the curve shows: No or Yes
  kCurveMainFrozen = 7,       // whether it is frozen
  kCurveMainResolution = 15,  // the drawing's resolution, 4 to 32
  kCurveMainAlwaysOn = 17     // whether the control points always show
};
// The value entries of "Metrics", both shown only.
enum : int {
  kCurveMetricsLength = 1,      // the curve's chord length
  kCurveMetricsEndDistance = 3  // the distance between its ends
};

const qvInspectorRow s_aCurveDesignRows[] = {
    {L"Show SymbName", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 0, 0, 4, 4},
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 2, 4},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_SELECTION, 1, 1, 4, 4},
};

template <std::size_t N>
int CurveRowCount(const qvInspectorRow (&)[N]) {
  return static_cast<int>(N);
}


// The inspector's resolution: 4 for 3 or less, at most 32.
int Get_nCurveResolution(int i) { return i <= 3 ? 4 : std::min(i, 32); }

}  // namespace

bool QvNuCurve::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) {
    sheet.Add_spPage_FromRows(L"Main", s_aCurveMainRows, CurveRowCount(s_aCurveMainRows));
    sheet.Add_spPage_FromRows(L"Metrics", s_aCurveMetricsRows, CurveRowCount(s_aCurveMetricsRows));
    if (m_systemInfo.m_bDesignMode)
      sheet.Add_spPage_FromRows(L"Design", s_aCurveDesignRows, CurveRowCount(s_aCurveDesignRows));
  }
  sheet.m_wszTitle = bMultiple ? L"Multi Curves" : L"Curve";
  sheet.SetInspectorPageEntry_wsz(kCurvePageMain, kCurveMainName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(kCurvePageMain, kCurveMainName, true);
  sheet.SetInspectorPageEntry_i(kCurvePageMain, kCurveMainColor, m_eColorIndex);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kCurvePageMain, kCurveMainColor);
  for (int i = 0; i <= 18; ++i)
    sheet.SetInspectorPageEntry_AddPopupEntry(kCurvePageMain, kCurveMainColor,
                                              QvGeoUtils::Get_wszColorIndex(static_cast<qvColorIndex>(i)).c_str());
  sheet.SetInspectorPageEntry_NoYes(kCurvePageMain, kCurveMainVisible, m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(kCurvePageMain, kCurveMainFrozen, m_bFrozen);
  const int aReadOnly[3][2] = {{9, m_korder}, {11, m_npts}, {13, m_pKnots ? m_pKnots->size() : 0}};
  for (const auto& e : aReadOnly) {
    sheet.SetInspectorPageEntry_i(kCurvePageMain, e[0], e[1]);
    sheet.SetInspectorPageEntry_b(kCurvePageMain, e[0], true);
  }
  sheet.SetInspectorPageEntry_i(kCurvePageMain, kCurveMainResolution, m_nResolution);
  sheet.SetInspectorPageEntry_NoYes(kCurvePageMain, kCurveMainAlwaysOn, m_bAlwaysShowControls);
  sheet.SetInspectorPageEntry_f(kCurvePageMetrics, kCurveMetricsLength, Get_fChordLength());
  sheet.SetInspectorPageEntry_b(kCurvePageMetrics, kCurveMetricsLength, true);
  sheet.SetInspectorPageEntry_f(kCurvePageMetrics, kCurveMetricsEndDistance, Get_fEndDistance());
  sheet.SetInspectorPageEntry_b(kCurvePageMetrics, kCurveMetricsEndDistance, true);
  return true;
}

bool QvNuCurve::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool, bool) {
  if (!spEntry) return true;
  const int i = spEntry->m_i;
  if (ziPage == kCurvePageMain) {
    switch (spEntry->m_ziEntry) {
      case kCurveMainColor:
        // The popup holds the 19 palette colours; no other number is a colour.
        if (i >= 0 && i <= 18) Set_eColorIndex(static_cast<qvColorIndex>(i));
        break;
      case kCurveMainVisible:
        if ((i != 0) != m_bVisible) {
          m_bVisible = i != 0;
          Set_bModified(true);
        }
        break;
      case kCurveMainFrozen:
        if ((i != 0) != m_bFrozen) {
          m_bFrozen = i != 0;
          Set_bModified(true);
        }
        break;
      case kCurveMainResolution:
        if (i != m_nResolution) {
          m_nResolution = Get_nCurveResolution(i);
          Set_bModified(true);
        }
        break;
      case kCurveMainAlwaysOn: m_bAlwaysShowControls = i != 0; break;
      default: break;
    }
  }
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

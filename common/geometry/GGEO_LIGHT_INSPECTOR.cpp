// The light's inspector pages, one form per kind: Ambient ("Main", "Color"), Point and Spot
// ("Main", "Transfo", "Color", "Shadow"); and how an edited entry changes the light. Colours show
// as 0 to 255. Main thread only.
//
// Sections:
// ---- Layout ----
// ---- Values ----
// ---- Edits ----
#include "geometry/GGEO_LIGHT.h"

#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"

#include <cassert>
#include <algorithm>

namespace {

// A label over the first of three columns and its value entry over the other two, row by row.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

const qvInspectorRow s_aLightMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),        QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Type:", QV_UICONTROL_POPUPBOX, 2),     QV_ROW(L"Cona Angle:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"Delta Angle:", QV_UICONTROL_INPUT, 4), QV_ROW(L"Beam Dist:", QV_UICONTROL_INPUT, 5),
};
const qvInspectorRow s_aLightTransfoRows[] = {
    QV_ROW(L"Position   X:", QV_UICONTROL_INPUT, 0), QV_ROW(L"Y:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"Z:", QV_UICONTROL_INPUT, 2),            QV_ROW(L"Target   X:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"Y:", QV_UICONTROL_INPUT, 4),            QV_ROW(L"Z:", QV_UICONTROL_INPUT, 5),
};
const qvInspectorRow s_aLightColorRows[] = {
    QV_ROW(L"Color   R:", QV_UICONTROL_INPUT, 0),
    QV_ROW(L"G:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"B:", QV_UICONTROL_INPUT, 2),
};
const qvInspectorRow s_aLightShadowRows[] = {
    QV_ROW(L"Soft Radius:", QV_UICONTROL_INPUT, 0), QV_ROW(L"Resolution:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"Bias 0:", QV_UICONTROL_INPUT, 2),      QV_ROW(L"Bias 1:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"Icon Size:", QV_UICONTROL_INPUT, 4),
};

#undef QV_ROW

// The pages of a Point or a Spot light, in order; an Ambient light has "Main" and then "Color" only.
enum : int {
  kLightPageMain = 0,     // "Main": name, visible flag, kind, the spot's cone
  kLightPageTransfo = 1,  // "Transfo": the position, then the spot's target
  kLightPageColor = 2,    // "Color": red, green and blue as 0 to 255
  kLightPageShadow = 3,   // "Shadow": the soft radius, the spot's icon size
};
constexpr int kAmbientPageColor = 1;  // "Color" of an Ambient light, its second page
// The value entries of "Main", each after its label.
enum : int {
  kLightMainName = 1,        // the light's own name
  kLightMainVisible = 3,     // whether it shows: No or Yes
  kLightMainKind = 5,        // Ambient, Point or Spot (Point and Spot)
  kLightMainConeAngle = 7,   // the cone angle (Spot)
  kLightMainDeltaAngle = 9,  // the cone's delta angle (Spot)
  kLightMainBeamDist = 11,   // the beam distribution (Spot)
};
// The value entries of "Transfo".
enum : int {
  kLightTransfoPositionX = 1,  // the position's x
  kLightTransfoPositionY = 3,  // its y
  kLightTransfoPositionZ = 5,  // its z
  kLightTransfoTargetX = 7,    // the target's x (Spot)
  kLightTransfoTargetY = 9,    // its y
  kLightTransfoTargetZ = 11,   // its z
};
// The value entries of "Color".
enum : int {
  kColorRed = 1,    // red × 255
  kColorGreen = 3,  // green × 255
  kColorBlue = 5,   // blue × 255
};
// The value entries of "Shadow" that carry a value (resolution and biases, 3 to 7, carry none).
enum : int {
  kShadowSoftRadius = 1,  // the radius
  kShadowIconSize = 9,    // the process-wide icon size, shown only (Spot)
};

// How many rows of each table a kind shows: Main, Transfo, Color, Shadow (0: no such page).
struct qvLightPages {
  int nMain, nTransfo, nColor, nShadow;
  const wchar_t* wszTitle;
  const wchar_t* wszMultipleTitle;
};
const qvLightPages s_aPages[3] = {
    {2, 0, 3, 0, L"Ambient Light", L"Multiple Ambient Lights"},
    {3, 3, 3, 4, L"Point Light", L"Multiple Point Lights"},
    {6, 6, 3, 5, L"Spot Light", L"Multiple Spot Lights"},
};

// Pages are built once per sheet, each row a label and its value entry (2 entries a row).
void LayOut(QvInspectorSheet& sheet, const qvLightPages& k) {
  if (sheet.m_nPages != 0) return;
  sheet.Add_spPage_FromRows(L"Main", s_aLightMainRows, 2 * k.nMain);
  if (k.nTransfo) sheet.Add_spPage_FromRows(L"Transfo", s_aLightTransfoRows, 2 * k.nTransfo);
  sheet.Add_spPage_FromRows(L"Color", s_aLightColorRows, 2 * k.nColor);
  if (k.nShadow) sheet.Add_spPage_FromRows(L"Shadow", s_aLightShadowRows, 2 * k.nShadow);
}

// Light values go to the panel in single precision.
double Single(double f) { return static_cast<double>(static_cast<float>(f)); }


void SetKind(QvInspectorSheet& sheet, qvLight eLight) {
  sheet.SetInspectorPageEntry_i(kLightPageMain, kLightMainKind, eLight);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kLightPageMain, kLightMainKind);
  for (int e = QV_LIGHT_AMBIENT; e <= QV_LIGHT_SPOT; ++e)
    sheet.SetInspectorPageEntry_AddPopupEntry(kLightPageMain, kLightMainKind,
                                              QvGeoUtils::Get_wszLight(static_cast<qvLight>(e)).c_str());
}

// Each component as 0 to 255, truncated.
void SetColorEntries(QvInspectorSheet& sheet, int ziPage, const double* rgba) {
  for (int i = 0; i < 3; ++i) {
    sheet.SetInspectorPageEntry_i(ziPage, kColorRed + 2 * i, static_cast<int>(rgba[i] * 255.0));
    sheet.SetInspectorPageEntry_fClampMinMax(ziPage, kColorRed + 2 * i, true, 0.0f, 255.0f);
  }
}

// What the Point and Spot forms show alike: name, visible flag, kind, position, colour, radius.
void SetPointValues(QvInspectorSheet& sheet, const std::wstring& wszName, bool bVisible, qvLight eLight,
                    const QvVector4f& vPos, const double* rgba, double fRadius) {
  sheet.SetInspectorPageEntry_wsz(kLightPageMain, kLightMainName, wszName.c_str());
  sheet.SetInspectorPageEntry_NoYes(kLightPageMain, kLightMainVisible, bVisible);
  SetKind(sheet, eLight);
  sheet.SetInspectorPageEntry_f(kLightPageTransfo, kLightTransfoPositionX, Single(vPos.m_fX));
  sheet.SetInspectorPageEntry_f(kLightPageTransfo, kLightTransfoPositionY, Single(vPos.m_fY));
  sheet.SetInspectorPageEntry_f(kLightPageTransfo, kLightTransfoPositionZ, Single(vPos.m_fZ));
  SetColorEntries(sheet, kLightPageColor, rgba);
  sheet.SetInspectorPageEntry_f(kLightPageShadow, kShadowSoftRadius, Single(fRadius));
}

bool Differs(double fStored, double fNew) { return fStored != fNew; }

}  // namespace

// ---- Layout ----

bool QvLight::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  switch (m_eLight) {
    case QV_LIGHT_AMBIENT: return UpdateInspectorSheet_AMBIENT(spSheet, bMultiple);
    case QV_LIGHT_POINT: return UpdateInspectorSheet_POINT(spSheet, bMultiple);
    case QV_LIGHT_SPOT: return UpdateInspectorSheet_SPOT(spSheet, bMultiple);
    default: return true;
  }
}

bool QvLight::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                                      bool bFromPanel) {
  switch (m_eLight) {
    case QV_LIGHT_AMBIENT:
      return ApplyInspectorPageEntry_AMBIENT(spSheet, ziPage, spEntry, bRefresh, bSpare, bFromPanel);
    case QV_LIGHT_POINT:
      return ApplyInspectorPageEntry_POINT(spSheet, ziPage, spEntry, bRefresh, bSpare, bFromPanel);
    case QV_LIGHT_SPOT:
      return ApplyInspectorPageEntry_SPOT(spSheet, ziPage, spEntry, bRefresh, bSpare, bFromPanel);
    default: return true;
  }
}

// ---- Values ----

bool QvLight::UpdateInspectorSheet_AMBIENT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const qvLightPages& k = s_aPages[QV_LIGHT_AMBIENT];
  LayOut(sheet, k);
  sheet.m_wszTitle = bMultiple ? k.wszMultipleTitle : k.wszTitle;
  sheet.SetInspectorPageEntry_wsz(kLightPageMain, kLightMainName, m_wszName.c_str());
  // The scene's one ambient light keeps its name: the entry is shown read-only.
  sheet.SetInspectorPageEntry_b(kLightPageMain, kLightMainName, true);
  sheet.SetInspectorPageEntry_NoYes(kLightPageMain, kLightMainVisible, m_bVisible);
  double rgba[4];
  Get_cColor(QV_PATHPART_FILL, rgba);
  SetColorEntries(sheet, kAmbientPageColor, rgba);
  return true;
}

bool QvLight::UpdateInspectorSheet_POINT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const qvLightPages& k = s_aPages[QV_LIGHT_POINT];
  LayOut(sheet, k);
  sheet.m_wszTitle = bMultiple ? k.wszMultipleTitle : k.wszTitle;
  double rgba[4];
  Get_cColor(QV_PATHPART_FILL, rgba);
  SetPointValues(sheet, m_wszName, m_bVisible, m_eLight, m_vPos, rgba, m_fRadius);
  return true;
}

bool QvLight::UpdateInspectorSheet_SPOT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const qvLightPages& k = s_aPages[QV_LIGHT_SPOT];
  LayOut(sheet, k);
  sheet.m_wszTitle = bMultiple ? k.wszMultipleTitle : k.wszTitle;
  double rgba[4];
  Get_cColor(QV_PATHPART_FILL, rgba);
  SetPointValues(sheet, m_wszName, m_bVisible, m_eLight, m_vPos, rgba, m_fRadius);
  sheet.SetInspectorPageEntry_f(kLightPageMain, kLightMainConeAngle, Single(m_fConeAngle));
  sheet.SetInspectorPageEntry_f(kLightPageMain, kLightMainDeltaAngle, Single(m_fConeDeltaAngle));
  sheet.SetInspectorPageEntry_f(kLightPageMain, kLightMainBeamDist, Single(m_fBeamDistribution));
  sheet.SetInspectorPageEntry_f(kLightPageTransfo, kLightTransfoTargetX, Single(m_vTarget.m_fX));
  sheet.SetInspectorPageEntry_f(kLightPageTransfo, kLightTransfoTargetY, Single(m_vTarget.m_fY));
  sheet.SetInspectorPageEntry_f(kLightPageTransfo, kLightTransfoTargetZ, Single(m_vTarget.m_fZ));
  // The icon size is shared by every camera and light; the page only shows it.
  sheet.SetInspectorPageEntry_f(kLightPageShadow, kShadowIconSize, QvItem::m_systemInfo.m_fIconScale);
  return true;
}

// ---- Edits ----

namespace {

// What an edit of a kind may change: the entries of "Main" beyond name and visible, whether the
// target is on "Transfo", and which page holds the colour.
struct qvLightEdits {
  bool bKind;
  bool bCone;
  bool bTransfo;
  bool bTarget;
  int ziColorPage;
  bool bShadow;
};
const qvLightEdits s_aEdits[3] = {
    {false, false, false, false, kAmbientPageColor, false},
    {true, false, true, false, kLightPageColor, true},
    {true, true, true, true, kLightPageColor, true},
};

}  // namespace

bool QvLight::ApplyInspectorPageEntry_AMBIENT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                              boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                              bool /*bSpare*/, bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  if (spEntry) ApplyInspectorEdit(QV_LIGHT_AMBIENT, ziPage, *spEntry);
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

bool QvLight::ApplyInspectorPageEntry_POINT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                            boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool /*bSpare*/,
                                            bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  if (spEntry) ApplyInspectorEdit(QV_LIGHT_POINT, ziPage, *spEntry);
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

bool QvLight::ApplyInspectorPageEntry_SPOT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                           boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool /*bSpare*/,
                                           bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  if (spEntry) ApplyInspectorEdit(QV_LIGHT_SPOT, ziPage, *spEntry);
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

void QvLight::ApplyInspectorEdit(qvLight eForm, int ziPage, const QvInspectorEntry& e) {
  const qvLightEdits& k = s_aEdits[eForm];
  const int zi = e.m_ziEntry;
  const double f = e.m_f;
  if (ziPage == kLightPageMain) {
    if (zi == kLightMainName) Set_wszName(e.m_wsz.c_str());
    if (zi == kLightMainVisible && (e.m_i != 0) != m_bVisible) {
      m_bVisible = e.m_i != 0;
      Set_bModified(true);
    }
    // A kind the popup does not offer (an old undo record, a damaged file) is refused.
    if (zi == kLightMainKind && k.bKind && e.m_i >= QV_LIGHT_AMBIENT && e.m_i <= QV_LIGHT_SPOT)
      Set_eLight(static_cast<qvLight>(e.m_i));
    if (zi == kLightMainConeAngle && k.bCone) Set_fConeAngle(f);
    if (zi == kLightMainDeltaAngle && k.bCone) Set_fConeDeltaAngle(f);
    if (zi == kLightMainBeamDist && k.bCone) Set_fBeamDistribution(f);
    return;
  }
  if (ziPage == kLightPageTransfo && k.bTransfo && zi >= kLightTransfoPositionX && zi <= kLightTransfoTargetZ && zi % 2 == 1) {
    if (zi > kLightTransfoPositionZ && !k.bTarget) return;
    QvVector4f& v = zi <= kLightTransfoPositionZ ? m_vPos : m_vTarget;
    // The row's place in its three (x, y, z).
    const int iAxis = ((zi - kLightTransfoPositionX) / 2) % 3;
    double* pf = iAxis == 0 ? &v.m_fX : iAxis == 1 ? &v.m_fY : &v.m_fZ;
    if (!Differs(*pf, f)) return;
    *pf = f;
    v.m_fW = 1.0;
    UpdateTransform();
    Set_bModified(true);
    return;
  }
  if (ziPage == k.ziColorPage) {
    double rgba[4];
    Get_cColor(QV_PATHPART_FILL, rgba);
    if (zi == kColorRed || zi == kColorGreen || zi == kColorBlue) rgba[(zi - kColorRed) / 2] = e.m_i / 255.0;
    Set_cColor(QV_PATHPART_FILL, rgba);
    return;
  }
  if (ziPage == kLightPageShadow && k.bShadow && zi == kShadowSoftRadius && Differs(m_fRadius, f))
    Set_fRadius(std::max(0.0, f));
}

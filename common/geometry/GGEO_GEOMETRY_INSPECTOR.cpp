// The scene's inspector page: "Main" (a plain scene's name, flags, texture shape and material, or
// an instrument's look: a guitar's or bass's scheme, finish, hardware and match flags, a keyboard's
// model and finish), "Transfo", "Metrics" (shown read-only) and, for instruments, "Shading". Edits
// of an instrument's look are copied to the target slide; a new keyboard model switches the
// slide's instrument. Main thread only.
//
// Sections:
// ---- Layout ----
// ---- Values ----
// ---- Edits ----
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_PERCENT.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/format.hpp>

#include <vector>

namespace {

enum qvScenePage : int { kMain = 0, kTransfo, kMetrics, kShading };

// The value entries of each page (the labels sit between them). "Main" of a scene that is no
// instrument:
enum : int {
  kPlainName = 1,      // the scene's name
  kPlainVisible = 3,   // whether it shows: No or Yes
  kPlainFrozen = 5,    // whether it is frozen
  kPlainTexShape = 7,  // its texture shape
  kPlainMaterial = 9   // the shape's material, among the target top scene's
};
// "Main" of a guitar or bass:
enum : int {
  kStringedScheme = 1,     // the colour scheme
  kStringedFinish = 3,     // the finish
  kStringedHardware = 5,   // the hardware
  kStringedMatchHead = 7,  // whether the headstock matches the body
  kStringedMatchNeck = 9,  // whether the neck matches it
  kStringedPickguard = 11  // whether a pickguard shows
};
// "Main" of a keyboard:
enum : int {
  kKeyboardModel = 1,  // the model, which switches the slide's instrument
  kKeyboardFinish = 3  // the finish
};
// "Shading" of an instrument, read from and written to its first part's material. "Transfo" holds
// translation, rotation and scale by axis on entries 1 to 17, "Metrics" its six values on 1 to 11.
enum : int {
  kShadingShadow = 1,     // the shadow level, in 5 % steps
  kShadingHighlight = 3,  // the highlight level
  kShadingShininess = 5,  // the shininess level
  kShadingMetallic = 7    // whether it is metal: No or Yes
};

// The box that covers all of a scene's content.

// A label over the first of three columns and its value entry over the other two, row by row.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}
#define QV_POPUP(LABEL, ROW) QV_ROW(LABEL, QV_UICONTROL_POPUPBOX, ROW)
#define QV_INPUT(LABEL, ROW) QV_ROW(LABEL, QV_UICONTROL_INPUT, ROW)

const qvInspectorRow s_aPlainMainRows[] = {
    QV_INPUT(L"Name:", 0), QV_POPUP(L"Visible:", 1), QV_POPUP(L"Frozen:", 2), QV_POPUP(L"TexShape:", 3),
    QV_POPUP(L"Material:", 4),
};
const qvInspectorRow s_aStringedMainRows[] = {
    QV_POPUP(L"Scheme:", 0),     QV_POPUP(L"Finish:", 1),     QV_POPUP(L"Hardware:", 2),
    QV_POPUP(L"Match Head:", 3), QV_POPUP(L"Match Neck:", 4), QV_POPUP(L"Pickguard:", 5),
};
const qvInspectorRow s_aKeyboardMainRows[] = {QV_POPUP(L"Model:", 0), QV_POPUP(L"Finish:", 1)};
const qvInspectorRow s_aTransfoRows[] = {
    QV_INPUT(L"Translate   X:", 0), QV_INPUT(L"Y:", 1), QV_INPUT(L"Z:", 2),
    QV_INPUT(L"Rotate   X:", 3),    QV_INPUT(L"Y:", 4), QV_INPUT(L"Z:", 5),
    QV_INPUT(L"Scale   X:", 6),     QV_INPUT(L"Y:", 7), QV_INPUT(L"Z:", 8),
};
const qvInspectorRow s_aMetricsRows[] = {
    QV_INPUT(L"X Size:", 0),   QV_INPUT(L"Y Size:", 1),   QV_INPUT(L"Z Size:", 2),
    QV_INPUT(L"BBox Min:", 3), QV_INPUT(L"BBox Max:", 4), QV_INPUT(L"Content:", 5),
};
const qvInspectorRow s_aShadingRows[] = {
    QV_POPUP(L"Shadow:", 0),
    QV_POPUP(L"Highlight:", 1),
    QV_POPUP(L"Shininess:", 2),
    QV_POPUP(L"Metallic:", 3),
};

#undef QV_INPUT
#undef QV_POPUP
#undef QV_ROW

template <std::size_t N>
int Rows(const qvInspectorRow (&)[N]) {
  return static_cast<int>(N);
}

constexpr int kSchemes = QV_STRINGEDSCHEME_ACOUSTIC_DARK + 1;
constexpr int kFinishes = QV_STRINGEDFINISH_SUNBURST + 1;
constexpr int kHardwares = QV_STRINGEDHARDWARE_BLACK + 1;
constexpr int kTexShapes = QV_TEXSHAPE_PARAMETRIC + 1;

bool Stringed(qvInstrument e) { return QvInstrumentKind::Get_bStringed(e); }

void SetPopupValue(QvInspectorSheet& sheet, int ziPage, int ziEntry, int iValue) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iValue);
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
}


template <class E>
void SetNamed(QvInspectorSheet& sheet, int ziEntry, int iValue, int nChoices, std::wstring (*fnName)(E)) {
  SetPopupValue(sheet, kMain, ziEntry, iValue);
  for (int i = 0; i < nChoices; ++i)
    sheet.SetInspectorPageEntry_AddPopupEntry(kMain, ziEntry, fnName(static_cast<E>(i)).c_str());
}

// A level of 0 to 1 shown as its nearest 5 % step, labelled "0%" to "100%".
void SetPercentBy5(QvInspectorSheet& sheet, int ziEntry, float fLevel) {
  SetPopupValue(sheet, kShading, ziEntry, QvPercentScale::Get_ePercentBy5(fLevel, QV_PERCENTMAX_FRACTION));
  for (int i = 0; i < QV_PERCENTBY5_COUNT; ++i)
    sheet.SetInspectorPageEntry_AddPopupEntry(
        kShading, ziEntry, QvPercentScale::Get_wszPercentBy5(static_cast<qvPercentBy5>(i), QV_PERCENTMAX_PERCENT).c_str());
}

// Numbers go to the panel in single precision.
double Single(double f) { return static_cast<double>(static_cast<float>(f)); }

std::wstring Metric(double f) { return (boost::wformat(L"%5.3f") % f).str(); }

std::wstring Corner(const QvVector4f& v) {
  return (boost::wformat(L"%5.3f, %5.3f, %5.3f") % v.m_fX % v.m_fY % v.m_fZ).str();
}

}  // namespace

// ---- Layout ----

// The material the "Shading" page shows and edits: that of the instrument's first part.
boost::shared_ptr<QvMaterial> QvGeometry::Get_spShadingMaterial() {
  const std::vector<boost::shared_ptr<QvGeometry>>& vspParts = m_vspStringedParts[0];
  if (vspParts.empty() || !vspParts.front()) return {};
  return vspParts.front()->Get_spTexShapeMaterial();
}

// While its texture shape is being shown, the scene's inspector is the texture shape's. Looking
// must not give the scene a texture shape, so only an existing one is asked.
boost::shared_ptr<QvTexShape> QvGeometry::Get_spShownTexShape() {
  const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape(0);
  return spShape && spShape->m_bVisible ? spShape : nullptr;
}

namespace {

// The main page of a scene that is no instrument: its name, shown and frozen flags, its texture
// shape and the shape's material.
void GeoSheet_PlainMain(QvInspectorSheet& sheet, QvGeometry& geometry) {
  sheet.SetInspectorPageEntry_wsz(kMain, kPlainName, geometry.Get_wszName().c_str());
  sheet.SetInspectorPageEntry_NoYes(kMain, kPlainVisible, geometry.m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(kMain, kPlainFrozen, geometry.m_bFrozen);
  // The list is read as it stands: showing a scene must not give it a texture shape. The
  // materials to choose from are the target top scene's.
  const boost::shared_ptr<QvTexShape> spShape = geometry.Get_spTexShape(0);
  SetNamed(sheet, kPlainTexShape, spShape ? static_cast<int>(spShape->m_eShape) : 0, kTexShapes,
           &QvGeoUtils::Get_wszTexShape);
  const boost::shared_ptr<QvGeometry> spTop = QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry();
  if (spTop && spShape) {
    std::vector<std::wstring> vwszNames;
    const unsigned zi = spTop->Get_wszMaterials(spShape->Get_spMaterial(), &vwszNames);
    SetPopupValue(sheet, kMain, kPlainMaterial, static_cast<int>(zi));
    for (const std::wstring& wsz : vwszNames)
      sheet.SetInspectorPageEntry_AddPopupEntry(kMain, kPlainMaterial, wsz.c_str());
  }
}

// The metrics page: the overall box's size and corners, and the count of each kind of item.
void GeoSheet_Metrics(QvInspectorSheet& sheet, QvGeometry& geometry) {
  QvVector4f vMin, vMax;
  if (const QvBBox* pBox = geometry.Get_pbbox(QV_ITEMBBOX_OVERALL)) pBox->Get(&vMin, &vMax);
  const auto nItems = [&geometry](qvItemType eType) {
    return static_cast<int>(geometry.m_avspRoots[QvRootUtils::Get_eGeoRoot(eType)].size());
  };
  const std::wstring awszMetrics[6] = {
      Metric(vMax.m_fX - vMin.m_fX),
      Metric(vMax.m_fY - vMin.m_fY),
      Metric(vMax.m_fZ - vMin.m_fZ),
      Corner(vMin),
      Corner(vMax),
      (boost::wformat(L"p:%i, c:%i, s:%i, m:%i, g:%i") % nItems(QV_ITEMTYPE_POINT) % nItems(QV_ITEMTYPE_CURVE) %
       nItems(QV_ITEMTYPE_SURFACE) % nItems(QV_ITEMTYPE_POLYMESH) % nItems(QV_ITEMTYPE_GEOMETRY))
          .str()};
  for (int i = 0; i < 6; ++i) {
    sheet.SetInspectorPageEntry_wsz(kMetrics, 2 * i + 1, awszMetrics[i].c_str());
    sheet.SetInspectorPageEntry_b(kMetrics, 2 * i + 1, true);
  }
}

}  // namespace

bool QvGeometry::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (const boost::shared_ptr<QvTexShape> spShape = Get_spShownTexShape()) return spShape->UpdateInspectorSheet(spSheet, false);
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const bool bInstrument = Get_bInstrument();
  if (sheet.m_nPages == 0) {
    if (!bInstrument)
      sheet.Add_spPage_FromRows(L"Main", s_aPlainMainRows, Rows(s_aPlainMainRows));
    else if (Stringed(m_eInstrument))
      sheet.Add_spPage_FromRows(L"Main", s_aStringedMainRows, Rows(s_aStringedMainRows));
    else if (m_eInstrument == QV_INSTRUMENT_KEYBOARD)
      sheet.Add_spPage_FromRows(L"Main", s_aKeyboardMainRows, Rows(s_aKeyboardMainRows));
    else
      sheet.Add_spPage_FromRows(L"Main", nullptr, 0);
    sheet.Add_spPage_FromRows(L"Transfo", s_aTransfoRows, Rows(s_aTransfoRows));
    sheet.Add_spPage_FromRows(L"Metrics", s_aMetricsRows, Rows(s_aMetricsRows));
    if (bInstrument) sheet.Add_spPage_FromRows(L"Shading", s_aShadingRows, Rows(s_aShadingRows));
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Geometries" : bInstrument ? L"Instrument" : L"Geometry";

  // ---- Values ----
  if (!bInstrument) {
    GeoSheet_PlainMain(sheet, *this);
  } else if (Stringed(m_eInstrument)) {
    SetNamed(sheet, kStringedScheme, m_look.Get().eScheme, kSchemes, &QvGeoUtils::Get_wszStringedScheme);
    SetNamed(sheet, kStringedFinish, m_look.Get().eFinish, kFinishes, &QvGeoUtils::Get_wszStringedFinish);
    SetNamed(sheet, kStringedHardware, m_look.Get().eHardware, kHardwares, &QvGeoUtils::Get_wszStringedHardware);
    sheet.SetInspectorPageEntry_NoYes(kMain, kStringedMatchHead, m_look.Get().bMatchHeadstock);
    sheet.SetInspectorPageEntry_NoYes(kMain, kStringedMatchNeck, m_look.Get().bMatchNeck);
    sheet.SetInspectorPageEntry_NoYes(kMain, kStringedPickguard, m_look.Get().bPickguard);
  } else if (m_eInstrument == QV_INSTRUMENT_KEYBOARD) {
    SetPopupValue(sheet, kMain, kKeyboardModel, static_cast<int>(m_ziInstrModel));
    for (unsigned i = 0; i < QvGeoUtils::Get_nGeoModels(m_eInstrument); ++i)
      sheet.SetInspectorPageEntry_AddPopupEntry(kMain, kKeyboardModel,
                                                QvGeoUtils::Get_wszGeoModel(m_eInstrument, i, false).c_str());
    SetNamed(sheet, kKeyboardFinish, m_look.Get().eFinish, kFinishes, &QvGeoUtils::Get_wszStringedFinish);
  }

  const double afTrs[9] = {Get_fTrans_x(), Get_fTrans_y(), Get_fTrans_z(), Get_fRot_x(),  Get_fRot_y(),
                           Get_fRot_z(),   Get_fScale_x(), Get_fScale_y(), Get_fScale_z()};
  for (int i = 0; i < 9; ++i) sheet.SetInspectorPageEntry_f(kTransfo, 2 * i + 1, Single(afTrs[i]));
  for (int i = 6; i < 9; ++i) sheet.SetInspectorPageEntry_fClampMinMax(kTransfo, 2 * i + 1, true, 0.001f, 100000.0f);

  GeoSheet_Metrics(sheet, *this);
  // Without a first part carrying a material the "Shading" entries keep what they hold.
  const boost::shared_ptr<QvMaterial> spShading = bInstrument ? Get_spShadingMaterial() : nullptr;
  if (spShading) {
    SetPercentBy5(sheet, kShadingShadow, spShading->Get_fShadow_t());
    SetPercentBy5(sheet, kShadingHighlight, spShading->Get_fHighlight_t());
    SetPercentBy5(sheet, kShadingShininess, spShading->Get_fShininess_t());
    sheet.SetInspectorPageEntry_NoYes(kShading, kShadingMetallic, spShading->Get_bMetallic());
  }
  return true;
}

// ---- Edits ----

namespace {

// What an applied entry asks of the slide afterwards: the look copied to it, or its instrument
// switched to another model.
struct qvGeoApplied {
  bool bCopyLook = false;
  bool bSwitch = false;
  int iNewModel = 0;
};

// The main page of a scene that is no instrument: name, shown, frozen, texture shape and its material.
void GeoApply_MainScene(QvGeometry& geometry, const QvInspectorEntry& entry) {
  const int zi = entry.m_ziEntry, v = entry.m_i;
  if (zi == kPlainName) geometry.Set_wszName(entry.m_wsz.c_str());
  if ((zi == kPlainVisible || zi == kPlainFrozen) &&
      (v != 0) != (zi == kPlainVisible ? geometry.m_bVisible : geometry.m_bFrozen)) {
    (zi == kPlainVisible ? geometry.m_bVisible : geometry.m_bFrozen) = v != 0;
    geometry.Set_bModified(true);
  }
  const boost::shared_ptr<QvTexShape> spShape = zi == kPlainTexShape ? geometry.Get_spTexShape(0) : nullptr;
  if (spShape && v >= 0 && v < kTexShapes && static_cast<int>(spShape->m_eShape) != v) {
    spShape->m_eShape = static_cast<qvTexShape>(v);
    spShape->Set_bModified(true);
  }
  // A choice past the list, an empty slot or no target top scene leaves the shape without a
  // material.
  if (zi != kPlainMaterial) return;
  const boost::shared_ptr<QvTexShape> spTextured = geometry.Get_spTexShape(0);
  if (!spTextured) return;
  const boost::shared_ptr<QvGeometry> spTop = QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry();
  const boost::shared_ptr<QvMaterial> spMaterial = spTop && v >= 0 ? spTop->Get_spMaterial(static_cast<unsigned>(v)) : nullptr;
  if (spTextured->Get_spMaterial() != spMaterial) {
    spTextured->Set_spMaterial(spMaterial);
    spTextured->Set_bModified(true);
  }
}

// The main page of a stringed instrument: scheme, finish, hardware and the three matches.
void GeoApply_MainStringed(QvGeometry& geometry, int zi, int v, qvGeoApplied& applied) {
  // A choice the popups do not offer (an old undo record) changes nothing.
  if (zi == kStringedScheme && v >= 0 && v < kSchemes) geometry.Set_eStringedScheme(static_cast<qvStringedScheme>(v));
  if (zi == kStringedFinish && v >= 0 && v < kFinishes) geometry.Set_eStringedFinish(static_cast<qvStringedFinish>(v));
  if (zi == kStringedHardware && v >= 0 && v < kHardwares)
    geometry.Set_eStringedHardware(static_cast<qvStringedHardware>(v));
  if (zi == kStringedMatchHead) geometry.Set_bMatchHeadstock(v != 0);
  if (zi == kStringedMatchNeck) geometry.Set_bMatchNeck(v != 0);
  if (zi == kStringedPickguard) geometry.Set_bPickguard(v != 0);
  applied.bCopyLook = zi >= kStringedScheme && zi <= kStringedPickguard && zi % 2 == 1;
}

// The main page of the keyboard: its model and its finish.
void GeoApply_MainKeyboard(QvGeometry& geometry, int zi, int v, qvGeoApplied& applied) {
  const qvInstrument eInstrument = geometry.Get_eInstrument();
  if (zi == kKeyboardModel && v >= 0 && static_cast<unsigned>(v) < QvGeoUtils::Get_nGeoModels(eInstrument) &&
      static_cast<unsigned>(v) != geometry.Get_ziInstrModel()) {
    applied.bSwitch = applied.bCopyLook = true;
    applied.iNewModel = v;
  }
  if (zi == kKeyboardFinish && v >= 0 && v < kFinishes) {
    geometry.Set_eStringedFinish(static_cast<qvStringedFinish>(v));
    applied.bCopyLook = true;
  }
}

// The transform page's nine values, translation, rotation and scale by axis, on the odd rows.
void GeoApply_Transform(QvGeometry& geometry, int zi, double x) {
  void (QvGeometry::*const apfnSet[9])(double) = {
      &QvGeometry::Set_fTrans_x, &QvGeometry::Set_fTrans_y, &QvGeometry::Set_fTrans_z,
      &QvGeometry::Set_fRot_x,   &QvGeometry::Set_fRot_y,   &QvGeometry::Set_fRot_z,
      &QvGeometry::Set_fScale_x, &QvGeometry::Set_fScale_y, &QvGeometry::Set_fScale_z};
  (geometry.*apfnSet[(zi - 1) / 2])(x);
}

// An instrument's shading page: shadow, highlight, shininess and metal of its shading material.
void GeoApply_Shading(QvGeometry& geometry, int zi, int v, qvGeoApplied& applied) {
  const boost::shared_ptr<QvMaterial> spShading = geometry.Get_spShadingMaterial();
  if (!spShading) return;
  const float f = QvPercentScale::Get_fPercentBy5(static_cast<qvPercentBy5>(v), QV_PERCENTMAX_FRACTION);
  if (zi == kShadingShadow) spShading->Set_fShadow_t(f);
  if (zi == kShadingHighlight) spShading->Set_fHighlight_t(f);
  if (zi == kShadingShininess) spShading->Set_fShininess_t(f);
  if (zi == kShadingMetallic) spShading->Set_bMetallic(v != 0);
  applied.bCopyLook = true;
}

}  // namespace

bool QvGeometry::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                                         bool bFromPanel) {
  if (const boost::shared_ptr<QvTexShape> spShape = Get_spShownTexShape())
    return spShape->ApplyInspectorPageEntry(spSheet, ziPage, spEntry, bRefresh, bSpare, bFromPanel);
  qvGeoApplied applied;
  if (spEntry) {
    const int zi = spEntry->m_ziEntry;
    const int v = spEntry->m_i;
    const bool bInstrument = Get_bInstrument();
    const bool bOddRow = zi % 2 == 1;
    if (ziPage == kMain && !bInstrument) GeoApply_MainScene(*this, *spEntry);
    else if (ziPage == kMain && Stringed(m_eInstrument)) GeoApply_MainStringed(*this, zi, v, applied);
    else if (ziPage == kMain && m_eInstrument == QV_INSTRUMENT_KEYBOARD) GeoApply_MainKeyboard(*this, zi, v, applied);
    else if (ziPage == kTransfo && zi >= 1 && zi <= 17 && bOddRow) GeoApply_Transform(*this, zi, spEntry->m_f);
    else if (ziPage == kShading && bInstrument && zi >= kShadingShadow && zi <= kShadingMetallic && bOddRow)
      GeoApply_Shading(*this, zi, v, applied);
  }
  const bool bCopyLook = applied.bCopyLook, bSwitch = applied.bSwitch;
  const int iNewModel = applied.iNewModel;

  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvSlide> spSlide = (bSwitch || bCopyLook) ? spHost->Get_spTargetSlide() : nullptr;
  if (bSwitch && spSlide) {
    spHost->SwitchSlideInstrument(spSlide, m_eInstrument, m_ziInstrModel, m_eInstrument,
                                  static_cast<unsigned>(iNewModel));
    spHost->UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
    spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  }
  if (bCopyLook && spSlide) spHost->GeoInstrument_To_Slide(spSlide);
  return true;
}

// The inspector's "Main" page of a drawing, its layers, paths, vertices and effects: the entries
// each page shows and what applying an edited entry changes. A number is taken in single precision
// before it is compared, so applying the shown value again changes nothing. Main thread only.
#include "images/QvDrawing.h"

#include <algorithm>

#include "geometry/QvInspectorSheet.h"
#include "images/QvDrawingEnums.h"

std::wstring QvDrawingNames::Get_wszDrawingFill(qvDrawingFill eFill) {
  static const wchar_t* const s_awsz[QV_DRAWINGFILL_COUNT] = {L"None", L"Solid", L"Linear Gradient",
                                                              L"Radial Gradient", L"Image"};
  return eFill >= 0 && eFill < QV_DRAWINGFILL_COUNT ? s_awsz[eFill] : L"";
}

std::wstring QvDrawingNames::Get_wszDrawingEffect(qvDrawingEffect eEffect) {
  static const wchar_t* const s_awsz[QV_DRAWINGEFFECT_COUNT] = {L"None", L"Drop Shadow", L"Inner Shadow",
                                                                L"Outer Shadow"};
  return eEffect >= 0 && eEffect < QV_DRAWINGEFFECT_COUNT ? s_awsz[eEffect] : L"";
}

std::wstring QvDrawingNames::Get_wszDrawingStatus(qvDrawingStatus eStatus) {
  static const wchar_t* const s_awsz[QV_DRAWINGSTATUS_COUNT] = {L"Line", L"Curve"};
  return eStatus >= 0 && eStatus < QV_DRAWINGSTATUS_COUNT ? s_awsz[eStatus] : L"";
}

namespace {

constexpr qvUIControl kText = QV_UICONTROL_TEXT, kInput = QV_UICONTROL_INPUT, kPopup = QV_UICONTROL_POPUPBOX;

// A label over the first column and its value over the other two.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, kText, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}
// A label alone on its row, and the three colour components on the next.
#define QV_COLOR(LABEL, ROW)                                                                          \
  {LABEL, kText, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", kInput, QV_UIREFRESH_VIEW_BOXES, ROW + 1, 0, 1, 3}, \
      {L"", kInput, QV_UIREFRESH_VIEW_BOXES, ROW + 1, 1, 2, 3}, {L"", kInput, QV_UIREFRESH_VIEW_BOXES, ROW + 1, 2, 3, 3}

const qvInspectorRow s_aDrawingRows[] = {QV_ROW(L"Name:", kInput, 0), QV_ROW(L"Fill:", kPopup, 1),
                                         QV_COLOR(L"Color:", 2), QV_ROW(L"Layer:", kPopup, 4)};
const qvInspectorRow s_aLayerRows[] = {QV_ROW(L"Name:", kInput, 0), QV_ROW(L"Visible:", kPopup, 1),
                                       QV_ROW(L"Locked:", kPopup, 2), QV_COLOR(L"Color:", 3)};
const qvInspectorRow s_aPathRows[] = {QV_ROW(L"Fill:", kPopup, 0), QV_COLOR(L"Color:", 1),
                                      QV_ROW(L"Stroke:", kPopup, 3), QV_COLOR(L"Color:", 4),
                                      QV_ROW(L"Width:", kInput, 6)};
// The last value (z, the angle) is shown, not typed: a Text control, though applying it stores it.
const qvInspectorRow s_aVertexRows[] = {QV_ROW(L"Status:", kPopup, 0), QV_ROW(L"X:", kInput, 1),
                                        QV_ROW(L"Y:", kInput, 2), QV_ROW(L"Z:", kText, 3)};
const qvInspectorRow s_aEffectRows[] = {QV_ROW(L"Effect:", kPopup, 0), QV_ROW(L"Mix:", kInput, 1),
                                        QV_ROW(L"Radius:", kInput, 2), QV_ROW(L"Angle:", kText, 3)};

#undef QV_ROW
#undef QV_COLOR

// Each item's one page, and its value entries (each label is the entry before its value; a colour's
// green and blue follow its red).
constexpr int kDrawingPage = 0;  // "Main", the one page of every drawing item
enum : int {
  kDrawingName = 1,   // the drawing's name
  kDrawingFill = 3,   // its fill kind, a popup
  kDrawingColor = 5,  // its colour's red, then green and blue
  kDrawingLayer = 9,  // the layer shown, a popup of the layers' names
};
enum : int {
  kLayerName = 1,     // the layer's name
  kLayerVisible = 3,  // whether it shows: No or Yes
  kLayerLocked = 5,   // whether it is locked: No or Yes
  kLayerColor = 7,    // its colour's red, then green and blue
};
enum : int {
  kPathFill = 1,        // the fill's kind, a popup; the stroke's is kPathPartStride further
  kPathColor = 3,       // the fill's colour's red, then green and blue
  kPathPartStride = 6,  // from the fill's entries to the stroke's
  kPathWidth = 13,      // the stroke's width
};
enum : int {
  kVertexStatus = 1,  // line or curve, a popup
  kVertexX = 3,       // its x
  kVertexY = 5,       // its y
  kVertexZ = 7,       // its z, the angle: shown, not typed
};
enum : int {
  kEffectKind = 1,    // the effect, a popup
  kEffectMix = 3,     // its mix
  kEffectRadius = 5,  // its radius
  kEffectAngle = 7,   // its angle: shown, not typed
};

template <std::size_t N>
void Build(const boost::shared_ptr<QvInspectorSheet>& spSheet, const qvInspectorRow (&aRows)[N]) {
  if (spSheet->m_nPages == 0) spSheet->Add_spPage_FromRows(L"Main", aRows, static_cast<int>(N));
}

// A popup's value and its choices.
template <typename E>
void Popup(const boost::shared_ptr<QvInspectorSheet>& spSheet, int zi, int iValue, int nChoices,
           std::wstring (*pName)(E)) {
  spSheet->SetInspectorPageEntry_i(kDrawingPage, zi, iValue);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kDrawingPage, zi);
  for (int i = 0; i < nChoices; ++i)
    spSheet->SetInspectorPageEntry_AddPopupEntry(kDrawingPage, zi, pName(static_cast<E>(i)).c_str());
}


void Color(const boost::shared_ptr<QvInspectorSheet>& spSheet, int zi, const QvColorRgba& k) {
  spSheet->SetInspectorPageEntry_f(kDrawingPage, zi, k.m_fR);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, zi + 1, k.m_fG);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, zi + 2, k.m_fB);
}

double Single(double f) { return static_cast<double>(static_cast<float>(f)); }

// Stores the value when it differs; true when it did.
template <typename T, typename U>
bool Store(T& field, U value) {
  const T v = static_cast<T>(value);
  if (field == v) return false;
  field = v;
  return true;
}

// Component 0 to 2 (red, green, blue) of a colour, in single precision.
bool StoreComponent(QvColorRgba& k, int iComponent, double f) {
  double* apf[3] = {&k.m_fR, &k.m_fG, &k.m_fB};
  return Store(*apf[iComponent], Single(f));
}

// An enumeration's choice, when it is one.
template <typename E>
bool StoreChoice(E& field, int i, int nCount) {
  return i >= 0 && i < nCount && Store(field, static_cast<E>(i));
}

// The common end of every apply: the mark, then the refreshed sheet when asked.
template <typename TItem>
bool Finish(TItem& item, bool bModified, const boost::shared_ptr<QvInspectorSheet>& spSheet, bool bRefresh) {
  if (bModified) item.Set_bModified(true);
  if (bRefresh && spSheet) item.UpdateInspectorSheet(spSheet, false);
  return true;
}

}  // namespace

// ---- QvDrawing ----

bool QvDrawing::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  Build(spSheet, s_aDrawingRows);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Drawings" : L"Drawing";
  spSheet->SetInspectorPageEntry_wsz(kDrawingPage, kDrawingName, m_wszName.c_str());
  Popup(spSheet, kDrawingFill, m_eFill, QV_DRAWINGFILL_COUNT, &QvDrawingNames::Get_wszDrawingFill);
  Color(spSheet, kDrawingColor, m_kColor);
  spSheet->SetInspectorPageEntry_i(kDrawingPage, kDrawingLayer, m_ziLayer);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kDrawingPage, kDrawingLayer);
  for (const boost::shared_ptr<QvItem>& spLayer : m_vspLayers)
    if (spLayer)
      spSheet->SetInspectorPageEntry_AddPopupEntry(kDrawingPage, kDrawingLayer, spLayer->Get_wszName().c_str());
  return true;
}

bool QvDrawing::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool /*bSpare*/,
                                        bool /*bFromPanel*/) {
  bool bModified = false;
  if (spEntry && ziPage == kDrawingPage) {
    const int zi = spEntry->m_ziEntry;
    if (zi == kDrawingName) Set_wszName(spEntry->m_wsz.c_str());
    if (zi == kDrawingFill) bModified = StoreChoice(m_eFill, spEntry->m_i, QV_DRAWINGFILL_COUNT);
    if (zi >= kDrawingColor && zi <= kDrawingColor + 2)
      bModified = StoreComponent(m_kColor, zi - kDrawingColor, spEntry->m_f);
    // The layer shown is a view setting, not a change of the drawing; with no layers it is 0.
    if (zi == kDrawingLayer) m_ziLayer = std::max(0, std::min(spEntry->m_i, static_cast<int>(m_vspLayers.size()) - 1));
  }
  return Finish(*this, bModified, spSheet, bRefresh);
}

// ---- QvDrawingLayer ----

bool QvDrawingLayer::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  Build(spSheet, s_aLayerRows);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Layers" : L"Layer";
  spSheet->SetInspectorPageEntry_wsz(kDrawingPage, kLayerName, m_wszName.c_str());
  spSheet->SetInspectorPageEntry_bFileName(kDrawingPage, kLayerName, true);
  spSheet->SetInspectorPageEntry_NoYes(kDrawingPage, kLayerVisible, m_bVisible);
  spSheet->SetInspectorPageEntry_NoYes(kDrawingPage, kLayerLocked, Get_bLocked());
  Color(spSheet, kLayerColor, m_kColor);
  return true;
}

bool QvDrawingLayer::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                             boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                             bool /*bSpare*/, bool /*bFromPanel*/) {
  bool bModified = false;
  if (spEntry && ziPage == kDrawingPage) {
    const int zi = spEntry->m_ziEntry;
    if (zi == kLayerName) bModified = Store(m_wszName, spEntry->m_wsz);
    if (zi == kLayerVisible) bModified = Store(m_bVisible, spEntry->m_i != 0);
    if (zi == kLayerLocked) Set_bLocked(spEntry->m_i != 0);
    if (zi >= kLayerColor && zi <= kLayerColor + 2)
      bModified = StoreComponent(m_kColor, zi - kLayerColor, spEntry->m_f);
  }
  return Finish(*this, bModified, spSheet, bRefresh);
}

// ---- QvDrawingPath ----

bool QvDrawingPath::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  Build(spSheet, s_aPathRows);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Paths" : L"Path";
  for (int ePart = 0; ePart < 2; ++ePart) {
    Popup(spSheet, kPathPartStride * ePart + kPathFill, m_eFill[ePart], QV_DRAWINGFILL_COUNT,
          &QvDrawingNames::Get_wszDrawingFill);
    Color(spSheet, kPathPartStride * ePart + kPathColor, m_kColor[ePart]);
  }
  spSheet->SetInspectorPageEntry_f(kDrawingPage, kPathWidth, m_fLineWidth);
  return true;
}

bool QvDrawingPath::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                            boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool /*bSpare*/,
                                            bool /*bFromPanel*/) {
  bool bModified = false;
  if (spEntry && ziPage == kDrawingPage) {
    const int zi = spEntry->m_ziEntry;
    const float f = static_cast<float>(spEntry->m_f);
    // The fill's entries come first, then the stroke's, a stride further; the setters mark what they change.
    const qvPathPart ePart = zi < kPathPartStride ? QV_PATHPART_FILL : QV_PATHPART_STROKE;
    const int k = zi < kPathPartStride ? zi : zi - kPathPartStride;
    const bool bPart = zi >= kPathFill && zi < kPathWidth;
    if (bPart && k == kPathFill && spEntry->m_i >= 0 && spEntry->m_i < QV_DRAWINGFILL_COUNT)
      Set_eFill(ePart, static_cast<qvDrawingFill>(spEntry->m_i));
    if (bPart && k == kPathColor) Set_kColor_r(ePart, f);
    if (bPart && k == kPathColor + 1) Set_kColor_g(ePart, f);
    if (bPart && k == kPathColor + 2) Set_kColor_b(ePart, f);
    if (zi == kPathWidth) bModified = Store(m_fLineWidth, f);
  }
  return Finish(*this, bModified, spSheet, bRefresh);
}

// ---- QvDrawingVertex ----

bool QvDrawingVertex::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  Build(spSheet, s_aVertexRows);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Vertices" : L"Vertex";
  Popup(spSheet, kVertexStatus, m_eStatus, QV_DRAWINGSTATUS_COUNT, &QvDrawingNames::Get_wszDrawingStatus);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, kVertexX, m_fX);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, kVertexY, m_fY);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, kVertexZ, m_fZ);
  return true;
}

bool QvDrawingVertex::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                              boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                              bool /*bSpare*/, bool /*bFromPanel*/) {
  bool bModified = false;
  if (spEntry && ziPage == kDrawingPage) {
    const int zi = spEntry->m_ziEntry;
    if (zi == kVertexStatus) bModified = StoreChoice(m_eStatus, spEntry->m_i, QV_DRAWINGSTATUS_COUNT);
    if (zi == kVertexX) bModified = Store(m_fX, spEntry->m_f);
    if (zi == kVertexY) bModified = Store(m_fY, spEntry->m_f);
    if (zi == kVertexZ) bModified = Store(m_fZ, spEntry->m_f);
  }
  return Finish(*this, bModified, spSheet, bRefresh);
}

// ---- QvDrawingEffect ----

bool QvDrawingEffect::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  Build(spSheet, s_aEffectRows);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Effects" : L"Effect";
  Popup(spSheet, kEffectKind, m_eDrawingEffect, QV_DRAWINGEFFECT_COUNT, &QvDrawingNames::Get_wszDrawingEffect);
  spSheet->SetInspectorPageEntry_i(kDrawingPage, kEffectMix, m_iMix);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, kEffectRadius, m_fRadius);
  spSheet->SetInspectorPageEntry_f(kDrawingPage, kEffectAngle, m_fAngle);
  return true;
}

bool QvDrawingEffect::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                              boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                              bool /*bSpare*/, bool /*bFromPanel*/) {
  bool bModified = false;
  if (spEntry && ziPage == kDrawingPage) {
    const int zi = spEntry->m_ziEntry;
    if (zi == kEffectKind) bModified = StoreChoice(m_eDrawingEffect, spEntry->m_i, QV_DRAWINGEFFECT_COUNT);
    if (zi == kEffectMix) bModified = Store(m_iMix, spEntry->m_i);
    if (zi == kEffectRadius) bModified = Store(m_fRadius, spEntry->m_f);
    if (zi == kEffectAngle) bModified = Store(m_fAngle, spEntry->m_f);
  }
  return Finish(*this, bModified, spSheet, bRefresh);
}

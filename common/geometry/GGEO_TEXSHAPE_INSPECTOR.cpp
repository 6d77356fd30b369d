// The texture shape's parameters by kind, its inspector pages ("Main", "Params", "Transfo"), how an
// edited entry changes it (every edit but the visible flag and the material ends in a refit to the
// scene's box), and its fifteen animation channels. Main thread only.
//
// Sections:
// ---- Parameters ----
// ---- Values ----
// ---- Edits ----
// ---- Channels ----
#include "geometry/GGEO_TEXSHAPE.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_CHANNEL_TABLE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <cassert>

// ---- Parameters ----

namespace {

// A kind's parameter: its title and the member it shows.
struct qvTexParamRef {
  const wchar_t* wszTitle;
  // A non-negative slot goes straight to ParamOf and SetParam; -1 is handled before those calls,
  // because the axis plane is a member of the shape and not one of its values.
  int iSlot;  // 0..3 a..d, 4 r, 5 sx, 6 sy, 7 xa0, 8 ya0, -1 the axis plane
};
// The plane's width and height are c and d, the same two that InverseMap_PLANE divides by; a and b
// are not offered for this kind.
const qvTexParamRef s_aPlane[] = {{L"Axis Plane", -1}, {L"X Img Scale", 2}, {L"Y Img Scale", 3}};
const qvTexParamRef s_aCube[] = {{L"X Size", 0},      {L"Y Size", 1},      {L"Z Size", 2},     {L"X Img Scale", 5},
                                 {L"Y Img Scale", 6}, {L"X Unfolded", 7}, {L"Y Unfolded", 8}};
const qvTexParamRef s_aCylinder[] = {
    {L"Radius", 4}, {L"X Img Scale", 2}, {L"Y Img Scale", 3}, {L"Theta in Cyl", 7}, {L"H in Cyl", 8}};
const qvTexParamRef s_aRadius[] = {{L"Radius", 4}};
const qvTexParamRef s_aParametric[] = {{L"X Img Scale", 4}};

struct qvTexKindParams {
  const qvTexParamRef* p;
  unsigned n;
};
// Indexed by the number of the shape's kind, so the rows must stay in enum order and there must be
// one for each number up to QV_TEXSHAPE_PARAMETRIC. The fourth and fifth kinds share the single
// radius entry. The counts are written by hand and must match the arrays.
const qvTexKindParams s_aKinds[] = {
    {s_aPlane, 3}, {s_aCube, 7}, {s_aCylinder, 5}, {s_aRadius, 1}, {s_aRadius, 1}, {s_aParametric, 1},
};

const qvTexKindParams& KindParams(qvTexShape e) {
  const int i = static_cast<int>(e);
  // A kind outside the table falls back to row 0, so callers get a usable row even for a bad
  // stored number.
  return s_aKinds[i >= 0 && i <= QV_TEXSHAPE_PARAMETRIC ? i : 0];
}

}  // namespace

unsigned QvTexShape::Get_nParams() const { return KindParams(m_eShape).n; }

// An index past the kind's last parameter gives an empty title, matching the 0.0 of
// Get_fParamValue and the ignored write of Set_fParamValue.
std::wstring QvTexShape::Get_wszParamTitle(unsigned zi) const {
  const qvTexKindParams& k = KindParams(m_eShape);
  return zi < k.n ? k.p[zi].wszTitle : L"";
}

double QvTexShape::Get_fParamValue(unsigned zi) const {
  const qvTexKindParams& k = KindParams(m_eShape);
  if (zi >= k.n) return 0.0;
  // The plane's number travels as a double; UpdateInspectorSheet casts it back to an int for the
  // popup.
  if (k.p[zi].iSlot < 0) return m_eAxisPlane;
  return ParamOf(Values(), static_cast<unsigned>(k.p[zi].iSlot));
}

void QvTexShape::Set_fParamValue(unsigned zi, double f) {
  const qvTexKindParams& k = KindParams(m_eShape);
  if (zi >= k.n) return;
  if (k.p[zi].iSlot < 0) {
    // The cast drops the fraction, so 1.9 is read as 1. A plane out of range or equal to the
    // stored one returns early and leaves the modified flag alone.
    const int ePlane = static_cast<int>(f);
    if (ePlane == m_eAxisPlane || ePlane < QV_AXISPLANE_XZ || ePlane > QV_AXISPLANE_YZ) return;
    m_eAxisPlane = ePlane;
    Set_bModified(true);
    return;
  }
  SetParam(static_cast<unsigned>(k.p[zi].iSlot), f);
}

// ApplyInspectorEdit asks this too, to know whether an edited entry carries its value as an
// integer or as a double, so layout and edit must agree here.
int QvTexShape::Get_eParamControl(unsigned zi) const {
  return m_eShape == QV_TEXSHAPE_PLANE && zi == 0 ? QV_UICONTROL_POPUPBOX : QV_UICONTROL_INPUT;
}

void QvTexShape::Get_vParamPopupEntries(unsigned zi, std::vector<std::wstring>& vwsz) const {
  if (m_eShape != QV_TEXSHAPE_PLANE || zi != 0) return;
  // Names are appended in enum order without clearing the vector first, so the caller passes an
  // empty one. The order matters because the plane's number is used as the popup's selected index.
  for (int e = QV_AXISPLANE_XZ; e <= QV_AXISPLANE_YZ; ++e) vwsz.push_back(QvGeoUtils::Get_wszAxisPlane(static_cast<qvAxisPlane>(e)));
}

// ---- Values ----

namespace {

// Each row yields two entries, the label and then the control, so row r has its label at entry 2r
// and its value at 2r + 1. The value entry numbers in the enums below rest on this: row 3,
// "Material:", has its value at entry 7.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

// Moving or inserting a row shifts the entry numbers, so the kTexShapeMain constants must change
// with it.
const qvInspectorRow s_aTexShapeMainRows[] = {
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 0),
    QV_ROW(L"Shape:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Fitting:", QV_UICONTROL_POPUPBOX, 2),
    QV_ROW(L"Material:", QV_UICONTROL_POPUPBOX, 3),
};
// The order is repeated in afTransfo in UpdateInspectorSheet and in apf in ApplyInspectorEdit; all
// three must change together, or an edit would land on a different value from the one displayed.
const qvInspectorRow s_aTexShapeTransfoRows[] = {
    QV_ROW(L"Translate   X:", QV_UICONTROL_INPUT, 0), QV_ROW(L"Y:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"Z:", QV_UICONTROL_INPUT, 2),             QV_ROW(L"Rotate   X:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"Y:", QV_UICONTROL_INPUT, 4),             QV_ROW(L"Z:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Scale:", QV_UICONTROL_INPUT, 6),
};

#undef QV_ROW

// The texture shape's three pages, in order.
enum : int {
  kTexShapePageMain = 0,     // "Main": visible flag, kind, fitting, material
  kTexShapePageParams = 1,   // "Params": the kind again, then the kind's own parameters
  kTexShapePageTransfo = 2,  // "Transfo": translation, rotation, scale
};
// The value entries of "Main", each after its label.
enum : int {
  kTexShapeMainVisible = 1,   // No or Yes
  kTexShapeMainShape = 3,     // the shape's kind
  kTexShapeMainFitting = 5,   // uniform or tight
  kTexShapeMainMaterial = 7,  // one of the top geometry's materials
};
// The value entries of "Params": the kind, then parameter p's value at kParamsFirst + 2p.
enum : int {
  kParamsShape = 1,  // the shape's kind, as on "Main"
  kParamsFirst = 3,  // the first parameter's value
};
// The value entries of "Transfo": row r's value is entry kTexShapeTransfoTranslateX + 2r.
enum : int {
  kTexShapeTransfoTranslateX = 1,  // the translation's x, then y, z, the rotation's x, y, z
  kTexShapeTransfoScale = 13,      // the one scale, the last entry
};

// The Params page follows the kind the shape has when the sheet is first laid out.
void AddParamsPage(QvInspectorSheet& sheet, const QvTexShape& shape) {
  const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
  // Value positions are counted from the page's first entry, so filling has to start from a reset
  // page.
  spPage->Reset();
  spPage->m_wszTitle = L"Params";
  spPage->Add_spEntry(L"Shape:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3);
  // The kind decides how many rows follow and what they are called; this entry asks for a
  // selection refresh, while the parameter rows ask for a refresh of the view boxes.
  spPage->Add_spEntry(L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_SELECTION, 0, 1, 3, 3);
  for (unsigned zi = 0; zi < shape.Get_nParams(); ++zi) {
    // Row 0 is taken by the kind, so parameter p sits on row p + 1 and its value is entry 2(p + 1)
    // + 1, the same as kParamsFirst + 2p. Parameter 2 is on row 3, with its value at entry 7.
    const int ziRow = static_cast<int>(zi) + 1;
    const std::wstring wszLabel = shape.Get_wszParamTitle(zi) + L":";
    spPage->Add_spEntry(wszLabel.c_str(), QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3);
    spPage->Add_spEntry(L"", static_cast<qvUIControl>(shape.Get_eParamControl(zi)), QV_UIREFRESH_VIEW_BOXES, ziRow, 1,
                        3, 3);
  }
  sheet.Add_spPage(spPage);
  spPage->Reset();
}

// The selected value is an index into vwsz, so the names must be listed in the order of the
// numbers they stand for.
void SetChoice(QvInspectorSheet& sheet, int ziPage, int ziEntry, int iValue, const std::vector<std::wstring>& vwsz) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iValue);
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const std::wstring& wsz : vwsz) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz.c_str());
}

std::vector<std::wstring> KindNames() {
  std::vector<std::wstring> vwsz;
  // Runs through the enum in order, so that a popup index can be stored as the kind without a
  // lookup.
  for (int e = QV_TEXSHAPE_PLANE; e <= QV_TEXSHAPE_PARAMETRIC; ++e) vwsz.push_back(QvGeoUtils::Get_wszTexShape(static_cast<qvTexShape>(e)));
  return vwsz;
}

}  // namespace

bool QvTexShape::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  assert(spSheet && "UpdateInspectorSheet: no sheet");
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // Pages are laid out once, on an empty sheet; later calls just write values into the existing
  // entries. The three must be added in the order of the kTexShapePage constants, which address
  // them by position.
  if (sheet.m_nPages == 0) {
    sheet.Add_spPage_FromRows(L"Main", s_aTexShapeMainRows, static_cast<int>(sizeof(s_aTexShapeMainRows) / sizeof(s_aTexShapeMainRows[0])));
    AddParamsPage(sheet, *this);
    sheet.Add_spPage_FromRows(L"Transfo", s_aTexShapeTransfoRows,
                              static_cast<int>(sizeof(s_aTexShapeTransfoRows) / sizeof(s_aTexShapeTransfoRows[0])));
  }
  // The flag changes nothing but the title; the values written are those of this one shape.
  sheet.m_wszTitle = bMultiple ? L"Multiple Texture Shapes" : L"Texture Shape";

  SetChoice(sheet, kTexShapePageMain, kTexShapeMainVisible, m_bVisible ? 1 : 0, {L"No", L"Yes"});
  SetChoice(sheet, kTexShapePageMain, kTexShapeMainShape, m_eShape, KindNames());
  SetChoice(sheet, kTexShapePageMain, kTexShapeMainFitting, m_eTexFitting,
            {QvGeoUtils::Get_wszTexFitting(QV_TEXFITTING_UNIFORM), QvGeoUtils::Get_wszTexFitting(QV_TEXFITTING_TIGHT)});
  // Without a target top geometry there is no material list to choose from, and the material entry
  // is left as it was.
  if (const boost::shared_ptr<QvGeometry> spTop = QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry()) {
    std::vector<std::wstring> vwszNames;
    // One call both fills the names and returns the number used as the selected index, so the two
    // belong to the same list.
    const unsigned zi = spTop->Get_wszMaterials(Get_spMaterial(), &vwszNames);
    SetChoice(sheet, kTexShapePageMain, kTexShapeMainMaterial, static_cast<int>(zi), vwszNames);
  }

  SetChoice(sheet, kTexShapePageParams, kParamsShape, m_eShape, KindNames());
  for (unsigned zi = 0; zi < Get_nParams(); ++zi) {
    const int ziEntry = kParamsFirst + 2 * static_cast<int>(zi);
    // Popups take an integer and a list of names, input boxes a double; the test is the one
    // AddParamsPage used to pick the control.
    if (Get_eParamControl(zi) == QV_UICONTROL_POPUPBOX) {
      std::vector<std::wstring> vwsz;
      Get_vParamPopupEntries(zi, vwsz);
      SetChoice(sheet, kTexShapePageParams, ziEntry, static_cast<int>(Get_fParamValue(zi)), vwsz);
    } else {
      sheet.SetInspectorPageEntry_f(kTexShapePageParams, ziEntry, Get_fParamValue(zi));
    }
  }

  const QvVector4f& vTrans = Values().vTrans;
  const QvVector4f& vRot = Values().vRot;
  // Six numbers come from the shape's values, while the scale is a member of the shape itself.
  // Number i goes to entry 1 + 2i, so the scale, i = 6, lands on entry 13.
  const double afTransfo[7] = {vTrans.m_fX, vTrans.m_fY, vTrans.m_fZ, vRot.m_fX, vRot.m_fY, vRot.m_fZ, m_fScale};
  for (int i = 0; i < 7; ++i)
    sheet.SetInspectorPageEntry_f(kTexShapePageTransfo, kTexShapeTransfoTranslateX + 2 * i, afTransfo[i]);
  return true;
}

// ---- Edits ----

bool QvTexShape::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                         bool /*bSpare*/, bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  // A null entry changes nothing where asserts are compiled out, and the call still returns true.
  if (spEntry) ApplyInspectorEdit(ziPage, *spEntry);
  // The sheet is written again after the edit, since the refit may have changed more values than
  // the one entered.
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

namespace {

// Returns true just when the stored choice really changed. A negative number, one above iLast or
// the current value leaves eStored untouched, so the caller can tie the modified flag to the
// result.
template <class E>
bool StoreChoice(E& eStored, int iValue, int iLast) {
  if (iValue < 0 || iValue > iLast || iValue == static_cast<int>(eStored)) return false;
  eStored = static_cast<E>(iValue);
  return true;
}

}  // namespace

// The page and entry number together select the member to change. Label entries and unknown
// positions match no branch and are ignored, without a refit.
void QvTexShape::ApplyInspectorEdit(int ziPage, const QvInspectorEntry& e) {
  const int zi = e.m_ziEntry;
  bool bRefit = false;
  if (ziPage == kTexShapePageMain && zi == kTexShapeMainVisible) {
    // Any non-zero number counts as visible, and both sides are compared as booleans, so entering
    // the same state again does not mark the shape modified.
    if ((e.m_i != 0) != m_bVisible) {
      m_bVisible = e.m_i != 0;
      Set_bModified(true);
    }
  } else if ((ziPage == kTexShapePageMain && zi == kTexShapeMainShape) ||
             (ziPage == kTexShapePageParams && zi == kParamsShape)) {
    if (StoreChoice(m_eShape, e.m_i, QV_TEXSHAPE_PARAMETRIC)) Set_bModified(true);
    // The refit is asked for even if the kind was rejected or unchanged; the modified flag alone
    // depends on a real change.
    bRefit = true;
  } else if (ziPage == kTexShapePageMain && zi == kTexShapeMainFitting) {
    if (StoreChoice(m_eTexFitting, e.m_i, QV_TEXFITTING_TIGHT)) Set_bModified(true);
    bRefit = true;
  } else if (ziPage == kTexShapePageMain && zi == kTexShapeMainMaterial) {
    const boost::shared_ptr<QvGeometry> spTop = QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry();
    // With no top geometry or a negative index the shape is given a null material, not left with
    // its old one.
    const boost::shared_ptr<QvMaterial> spMaterial =
        spTop && e.m_i >= 0 ? spTop->Get_spMaterial(static_cast<unsigned>(e.m_i)) : nullptr;
    Set_spMaterial(spMaterial);
  } else if (ziPage == kTexShapePageParams && zi >= kParamsFirst && zi % 2 == 1) {
    // Undoes the layout's numbering: entry 7 gives (7 - 3) / 2 = parameter 2. Even entries are
    // labels and were excluded by the odd test.
    const unsigned ziParam = static_cast<unsigned>((zi - kParamsFirst) / 2);
    // The count is that of the current kind, so an entry beyond its parameters is dropped before
    // any read or write.
    if (ziParam < Get_nParams()) {
      Set_fParamValue(ziParam, Get_eParamControl(ziParam) == QV_UICONTROL_POPUPBOX ? e.m_i : e.m_f);
      bRefit = true;
    }
  } else if (ziPage == kTexShapePageTransfo && zi >= kTexShapeTransfoTranslateX && zi <= kTexShapeTransfoScale && zi % 2 == 1) {
    // The pointers follow the order of the Transfo rows. Entry 7 gives (7 - 1) / 2 = 3, the
    // rotation's x; entry 13 gives 6, the scale, which lies outside the values block.
    qvValues& values = EditValues();
    double* const apf[7] = {&values.vTrans.m_fX, &values.vTrans.m_fY, &values.vTrans.m_fZ, &values.vRot.m_fX,
                            &values.vRot.m_fY,   &values.vRot.m_fZ,   &m_fScale};
    *apf[(zi - kTexShapeTransfoTranslateX) / 2] = e.m_f;
    bRefit = true;
  }
  // Runs after the new value is stored, because FitToBBox reads the kind and the fitting. Passing
  // true has the texture coordinates updated as well.
  if (bRefit) RefitToParentBBox(true);
}

// ---- Channels ----

namespace {

using QvTexShapeGetter = double (*)(QvTexShape&);
using QvTexShapeSetter = void (*)(QvTexShape&, double);

// Ties a channel to one number of the shape through plain function pointers, so the table can be
// static and shared by all shapes.
struct qvTexShapeChannel {
  qvGeoChannel eChannel;
  const wchar_t* wszName;  // null: the kind's name
  QvTexShapeGetter pfnGet;
  QvTexShapeSetter pfnSet;
};

// The lambdas capture nothing, which is what lets them convert to function pointers; the shape
// must therefore come in as an argument.
#define QV_CHANNEL(KIND, NAME, GET, SET)                      \
  {                                                           \
    KIND, NAME, [](QvTexShape& s) { return s.GET(); },        \
        [](QvTexShape& s, double f) { s.SET(f); }             \
  }

// The last nine rows have the same channel kind, so their names are what sets them apart and must
// stay unique. The shape's scale, kind and fitting have no row.
const qvTexShapeChannel s_aChannels[] = {
    QV_CHANNEL(QV_GEOCHANNEL_TRANS_X, nullptr, Get_fTrans_x, Set_fTrans_x),
    QV_CHANNEL(QV_GEOCHANNEL_TRANS_Y, nullptr, Get_fTrans_y, Set_fTrans_y),
    QV_CHANNEL(QV_GEOCHANNEL_TRANS_Z, nullptr, Get_fTrans_z, Set_fTrans_z),
    QV_CHANNEL(QV_GEOCHANNEL_ROT_X, nullptr, Get_fRot_x, Set_fRot_x),
    QV_CHANNEL(QV_GEOCHANNEL_ROT_Y, nullptr, Get_fRot_y, Set_fRot_y),
    QV_CHANNEL(QV_GEOCHANNEL_ROT_Z, nullptr, Get_fRot_z, Set_fRot_z),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"a", Get_a, Set_a),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"b", Get_b, Set_b),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"c", Get_c, Set_c),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"d", Get_d, Set_d),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"r", Get_r, Set_r),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"sx", Get_sx, Set_sx),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"sy", Get_sy, Set_sy),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"xa0", Get_xa0, Set_xa0),
    QV_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"ya0", Get_ya0, Set_ya0),
};

#undef QV_CHANNEL


}  // namespace

bool QvTexShape::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  // Creation and binding must use the same table, so that a channel meets the same names and
  // accessors in both.
  return QvChannelTable::Create(*this, s_aChannels, bRecording, spKeyframe);
}

bool QvTexShape::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  return QvChannelTable::Bind(this, s_aChannels, spChannel);
}

bool QvTexShape::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  // The base class does the work and its result is not passed on. Unlike an inspector edit, this
  // override adds no refit of its own.
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  return true;
}

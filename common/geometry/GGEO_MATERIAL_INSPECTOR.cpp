// The material's inspector pages ("Main", "Color", "Flags", "Texture"), how an edited entry
// changes the material, and its nine animation channels. The colour page, the texture entries and
// the colour channels work on the active channel (QvMaterial::m_eActiveTexture). Main thread only.
//
// Sections:
// ---- Layout ----
// ---- Values ----
// ---- Edits ----
// ---- Channels ----
#include "geometry/GGEO_MATERIAL.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_CHANNEL_TABLE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <cassert>

// ---- Layout ----

namespace {

// A label over the first column of three, its value entry over the other two. Inputs raise the
// view's refresh, popups none.
#define QV_ROW(LABEL, CONTROL, ROW)                                    \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3},         \
  {L"", CONTROL, CONTROL == QV_UICONTROL_INPUT ? QV_UIREFRESH_VIEW_BOXES : QV_UIREFRESH_NONE, ROW, 1, 3, 3}

// Shows a material on four inspector pages, takes edited entries back and lists the values that
// can be animated. An edit enters at ApplyInspectorPageEntry, is stored by ApplyInspectorEdit,
// then optionally refills the sheet and redraws the picture. The row tables, the entry numbers and
// the code that fills and reads the entries all depend on the same order, so a moved row has to be
// moved in each of them. The active channel is shared by all materials, so changing it changes
// what the colour and texture entries of each one refer to.
const qvInspectorRow s_aMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),
    QV_ROW(L"Shading:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Shininess:", QV_UICONTROL_INPUT, 2),
    QV_ROW(L"Emission:", QV_UICONTROL_INPUT, 3),
};
// Alpha has no row here; of the code in these pages and channels, only the alpha channel in
// s_aChannels changes it.
const qvInspectorRow s_aColorRows[] = {
    QV_ROW(L"Color   R:", QV_UICONTROL_INPUT, 0),
    QV_ROW(L"G:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"B:", QV_UICONTROL_INPUT, 2),
};
const qvInspectorRow s_aFlagRows[] = {
    QV_ROW(L"Ray-Traced:", QV_UICONTROL_POPUPBOX, 0),
    QV_ROW(L"Self Shadow:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Cast Shadow:", QV_UICONTROL_POPUPBOX, 2),
    QV_ROW(L"Receive Sh.:", QV_UICONTROL_POPUPBOX, 3),
};
const qvInspectorRow s_aTextureRows[] = {
    QV_ROW(L"Function:", QV_UICONTROL_POPUPBOX, 0),
    QV_ROW(L"Repeat:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"File:", QV_UICONTROL_POPUPBOX, 2),
    QV_ROW(L"Blend Factor:", QV_UICONTROL_INPUT, 3),
};

#undef QV_ROW

// The numbers follow the order in which LayOut adds the pages. kPageCount is the upper bound that
// ApplyInspectorPageEntry tests, so it stays last.
enum : int { kPageMain = 0, kPageColor, kPageFlags, kPageTexture, kPageCount };

// The value entries of each page (the labels sit between them). "Main":
enum : int {
  // Each row makes two entries, label then value, so row r has its value at 2r + 1: shininess, on
  // row 2, is entry 5.
  kMainName = 1,       // the material's name
  kMainShading = 3,    // its shade model
  kMainShininess = 5,  // its shininess
  kMainEmission = 7    // its emission
};
// "Color": the active channel's red, green and blue, 0 to 255, on entries 1, 3 and 5.
enum : int {
  kColorRed = 1,    // the red component
  kColorGreen = 3,  // the green component
  kColorBlue = 5    // the blue component
};
// "Flags":
enum : int {
  kFlagRayTraced = 1,     // whether the ray tracer renders it
  kFlagSelfShadow = 3,    // whether it shadows itself
  kFlagCastShadow = 5,    // whether it casts shadows
  kFlagReceiveShadow = 7  // whether it receives them
};
// "Texture", for the active channel:
enum : int {
  kTextureFunction = 1,  // how the texture meets the colour
  kTextureRepeat = 3,    // clamped or repeated
  kTextureFile = 5,      // the image chosen among the project's
  kTextureBlend = 7      // the blend factor
};

// The length is deduced from the array type, so a row added to a table is counted without another
// change.
template <std::size_t N>
int Count(const qvInspectorRow (&)[N]) {
  return static_cast<int>(N);
}

void LayOut(QvInspectorSheet& sheet) {
  // A sheet that already has pages counts as laid out. Without this test each refresh would add
  // the four pages again.
  if (sheet.m_nPages != 0) return;
  sheet.Add_spPage_FromRows(L"Main", s_aMainRows, Count(s_aMainRows));
  sheet.Add_spPage_FromRows(L"Color", s_aColorRows, Count(s_aColorRows));
  sheet.Add_spPage_FromRows(L"Flags", s_aFlagRows, Count(s_aFlagRows));
  sheet.Add_spPage_FromRows(L"Texture", s_aTextureRows, Count(s_aTextureRows));
}

// The popup works by position: iValue is an index into vwsz, so a caller lists the texts in the
// order of the stored values.
void SetChoice(QvInspectorSheet& sheet, int ziPage, int ziEntry, int iValue, const std::vector<std::wstring>& vwsz) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iValue);
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const std::wstring& wsz : vwsz) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz.c_str());
}

void SetNoYes(QvInspectorSheet& sheet, int ziPage, int ziEntry, bool b) {
  SetChoice(sheet, ziPage, ziEntry, b ? 1 : 0, {L"No", L"Yes"});
}

// The active channel is used as an array index, so it is tested with this first.
bool InSlots(int eTexture) { return eTexture >= 0 && eTexture < QV_MATERIAL_TEXTURES; }

}  // namespace

// ---- Values ----

bool QvMaterial::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool /*bMultiple*/) {
  assert(spSheet && "UpdateInspectorSheet: no sheet");
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The pages have to exist before their entries can be filled.
  LayOut(sheet);
  sheet.m_wszTitle = L"Material";

  sheet.SetInspectorPageEntry_wsz(kPageMain, kMainName, m_wszName.c_str());
  std::vector<std::wstring> vwsz;
  // Walks the enumeration from first to last, which needs its values to be consecutive.
  for (int e = QV_SHADEMODEL_CONSTANT; e <= QV_SHADEMODEL_PHONG; ++e)
    vwsz.push_back(QvGeoUtils::Get_wszShadeModel(static_cast<qvShadeModel>(e)));
  SetChoice(sheet, kPageMain, kMainShading, m_surface.eShadeModel, vwsz);
  sheet.SetInspectorPageEntry_f(kPageMain, kMainShininess, static_cast<float>(m_surface.fShininess));
  sheet.SetInspectorPageEntry_f(kPageMain, kMainEmission, static_cast<float>(m_surface.fEmission));

  const QvColorRgba& k = Get_rkChannelColor(m_eActiveTexture);
  const double afComponents[3] = {k.m_fR, k.m_fG, k.m_fB};
  for (int i = 0; i < 3; ++i) {
    // Entry 2i + 1 is kColorRed, kColorGreen or kColorBlue for i from 0 to 2. The cast drops the
    // fraction: the default highlight of 0.85 gives 216.75 and shows as 216.
    sheet.SetInspectorPageEntry_i(kPageColor, 2 * i + 1, static_cast<int>(afComponents[i] * 255.0));
    sheet.SetInspectorPageEntry_fClampMinMax(kPageColor, 2 * i + 1, true, 0.0f, 255.0f);
  }

  SetNoYes(sheet, kPageFlags, kFlagRayTraced, m_surface.bRayTraced);
  SetNoYes(sheet, kPageFlags, kFlagSelfShadow, m_surface.bSelfShadow);
  SetNoYes(sheet, kPageFlags, kFlagCastShadow, m_surface.bCastShadow);
  SetNoYes(sheet, kPageFlags, kFlagReceiveShadow, m_surface.bReceiveShadow);

  vwsz.clear();
  for (int e = QV_TEXFUNCTION_MODULATE; e <= QV_TEXFUNCTION_REPLACE; ++e)
    vwsz.push_back(QvGeoUtils::Get_wszTexFunction(static_cast<qvTexFunction>(e)));
  SetChoice(sheet, kPageTexture, kTextureFunction, m_surface.eTexFunction, vwsz);
  vwsz = {QvGeoUtils::Get_wszTexRepeat(QV_TEXREPEAT_CLAMP), QvGeoUtils::Get_wszTexRepeat(QV_TEXREPEAT_REPEAT)};
  SetChoice(sheet, kPageTexture, kTextureRepeat, m_surface.iTexRepeat, vwsz);
  vwsz.clear();
  // Fills the list and gives the position of the slot's entry in it. ApplyInspectorEdit hands a
  // chosen position back to the host to get the entry. An item host has to exist at this point.
  const unsigned ziFile = QvItemHost::Get_spItemHost()->Get_vwszImageMediaEntries(Get_spMediaEntry(m_eActiveTexture), vwsz);
  SetChoice(sheet, kPageTexture, kTextureFile, static_cast<int>(ziFile), vwsz);
  // Shows 0 when the active channel has no factor; an edit of the entry is ignored under the same
  // condition.
  const float fBlend = InSlots(m_eActiveTexture) && static_cast<std::size_t>(m_eActiveTexture) < m_surface.vfBlendFactors.size()
                           ? m_surface.vfBlendFactors[m_eActiveTexture]
                           : 0.0f;
  sheet.SetInspectorPageEntry_f(kPageTexture, kTextureBlend, fBlend);
  return true;
}

// ---- Edits ----

namespace {

// Stores a choice within its range; true when it changed.
template <class E>
bool StoreChoice(E& eStored, int iValue, int iLast) {
  // Comparing as int lets one template serve the enumerations and the plain int iTexRepeat. A
  // value out of range is dropped: with the last choice 1, a 2 leaves the stored value as it is.
  if (iValue < 0 || iValue > iLast || iValue == static_cast<int>(eStored)) return false;
  eStored = static_cast<E>(iValue);
  return true;
}

bool StoreFlag(bool& bStored, int iValue) {
  // Compared as a truth value, so a 2 over a stored true is no change.
  if ((iValue != 0) == bStored) return false;
  bStored = iValue != 0;
  return true;
}

}  // namespace

bool QvMaterial::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                         bool /*bSpare*/, bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  // True is returned for an ignored call as well, so the result does not tell whether anything was
  // changed.
  if (!spEntry || ziPage < 0 || ziPage >= kPageCount) return true;
  const bool bRedraw = ApplyInspectorEdit(ziPage, *spEntry);
  // Comes after the edit, so the sheet shows what was really stored: a shininess entered as 200
  // comes back as 128.
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  // False leaves the pixels unread, as only the picture on screen is wanted.
  if (bRedraw) UpdateFBOPreview(false);
  return true;
}

bool QvMaterial::ApplyInspectorEdit(int ziPage, const QvInspectorEntry& e) {
  const int zi = e.m_ziEntry;
  // Covers the values stored directly in this method; the setters raise the modified flag
  // themselves. It is separate from the result, which asks for a redraw even when the value stayed
  // the same.
  bool bChanged = false;
  switch (ziPage) {
    case kPageMain:
      if (zi == kMainName) {
        Set_wszName(e.m_wsz.c_str());
        return false;
      }
      if (zi == kMainShading) bChanged = StoreChoice(m_surface.eShadeModel, e.m_i, QV_SHADEMODEL_PHONG);
      if (zi == kMainShininess) Set_fShininess(e.m_f);
      if (zi == kMainEmission) Set_fEmission(e.m_f);
      if (bChanged) Set_bModified(true);
      // On this page only the known value entries ask for a redraw; a label's number such as 2
      // gives false.
      return zi == kMainShading || zi == kMainShininess || zi == kMainEmission;
    case kPageColor: {
      // Single precision, as the colour boxes divide.
      const double f = static_cast<double>(static_cast<float>(e.m_i) / 255.0f);
      // The setters write to the active channel. With reflection active, a red of 255 stores 1.0
      // in kTransparent and so makes the material transparent.
      if (zi == kColorRed) Set_fColor_r(f);
      if (zi == kColorGreen) Set_fColor_g(f);
      if (zi == kColorBlue) Set_fColor_b(f);
      return true;
    }
    case kPageFlags:
      // zi matches at most one of these tests, so no later line overwrites bChanged. The texture
      // page relies on the same.
      if (zi == kFlagRayTraced) bChanged = StoreFlag(m_surface.bRayTraced, e.m_i);
      if (zi == kFlagSelfShadow) bChanged = StoreFlag(m_surface.bSelfShadow, e.m_i);
      if (zi == kFlagCastShadow) bChanged = StoreFlag(m_surface.bCastShadow, e.m_i);
      if (zi == kFlagReceiveShadow) bChanged = StoreFlag(m_surface.bReceiveShadow, e.m_i);
      break;
    case kPageTexture:
      if (zi == kTextureFunction) bChanged = StoreChoice(m_surface.eTexFunction, e.m_i, QV_TEXFUNCTION_REPLACE);
      if (zi == kTextureRepeat) bChanged = StoreChoice(m_surface.iTexRepeat, e.m_i, QV_TEXREPEAT_REPEAT);
      // A texture or blend chosen here is an edit that has to reach the file.
      if (zi == kTextureFile && InSlots(m_eActiveTexture) && e.m_i >= 0) {
        const boost::shared_ptr<QvMediaEntry> spEntry =
            QvItemHost::Get_spItemHost()->Get_spSelectedImageMediaEntry(static_cast<unsigned>(e.m_i));
        // Has to be compared before the slot is set, or the two would always be equal. An entry
        // that no longer exists reads as empty, so choosing nothing over it is no change.
        bChanged = spEntry != Get_spMediaEntry(m_eActiveTexture);
        Set_spMediaEntry(spEntry, m_eActiveTexture);
      }
      if (zi == kTextureBlend && InSlots(m_eActiveTexture) &&
          static_cast<std::size_t>(m_eActiveTexture) < m_surface.vfBlendFactors.size()) {
        float& fStored = m_surface.vfBlendFactors[m_eActiveTexture];
        // Narrowed before the comparison, since the stored factor is single precision; a double
        // that differs only beyond that precision is no change. The factor is stored without a
        // range.
        bChanged = static_cast<float>(e.m_f) != fStored;
        fStored = static_cast<float>(e.m_f);
      }
      break;
    default: return false;
  }
  // Reached from the flags and texture pages only; the main and colour pages have returned by now.
  if (bChanged) Set_bModified(true);
  return true;
}

// ---- Channels ----

namespace {

using QvMaterialGetter = double (*)(QvMaterial&);
using QvMaterialSetter = void (*)(QvMaterial&, double);

// One animated value: its kind, its name and how to read and write it. The accessors are plain
// function pointers, so the functions in the table can capture nothing and get the material as an
// argument.
struct qvMaterialChannel {
  qvGeoChannel eChannel;
  const wchar_t* wszName;  // null: the kind's name
  QvMaterialGetter pfnGet;
  QvMaterialSetter pfnSet;
};

// The first five rows share one kind, so their names tell them apart, while the colour rows differ
// by kind. Writing goes through the public setters, so animated values get the same ranges and
// modified flag as edits: a shininess of 150 is stored as 128. The colour functions look up the
// active channel at each call; it is not fixed when the channel is made.
const qvMaterialChannel s_aChannels[] = {
    {QV_GEOCHANNEL_ANYTHING, L"Kn", [](QvMaterial& m) { return m.Get_fKn(); },
     [](QvMaterial& m, double f) { m.Set_fKn(f); }},
    {QV_GEOCHANNEL_ANYTHING, L"Shininess", [](QvMaterial& m) { return m.Get_fShininess(); },
     [](QvMaterial& m, double f) { m.Set_fShininess(f); }},
    {QV_GEOCHANNEL_ANYTHING, L"Emission", [](QvMaterial& m) { return m.Get_fEmission(); },
     [](QvMaterial& m, double f) { m.Set_fEmission(f); }},
    {QV_GEOCHANNEL_ANYTHING, L"Fuzz", [](QvMaterial& m) { return m.Get_fFuzz(); },
     [](QvMaterial& m, double f) { m.Set_fFuzz(f); }},
    {QV_GEOCHANNEL_ANYTHING, L"Tex Scale", [](QvMaterial& m) { return m.Get_fTexScale(); },
     [](QvMaterial& m, double f) { m.Set_fTexScale(f); }},
    {QV_GEOCHANNEL_COLOR_R, nullptr, [](QvMaterial& m) { return m.Get_fColor_r(); },
     [](QvMaterial& m, double f) { m.Set_fColor_r(f); }},
    {QV_GEOCHANNEL_COLOR_G, nullptr, [](QvMaterial& m) { return m.Get_fColor_g(); },
     [](QvMaterial& m, double f) { m.Set_fColor_g(f); }},
    {QV_GEOCHANNEL_COLOR_B, nullptr, [](QvMaterial& m) { return m.Get_fColor_b(); },
     [](QvMaterial& m, double f) { m.Set_fColor_b(f); }},
    {QV_GEOCHANNEL_COLOR_A, nullptr, [](QvMaterial& m) { return m.Get_fColor_a(); },
     [](QvMaterial& m, double f) { m.Set_fColor_a(f); }},
};

}  // namespace

bool QvMaterial::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  return QvChannelTable::Create(*this, s_aChannels, bRecording, spKeyframe);
}

bool QvMaterial::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  // Uses the same table as GeoChannels_Create, so a row added there serves both.
  return QvChannelTable::Bind(this, s_aChannels, spChannel);
}

bool QvMaterial::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  // The base's result is not passed on: the caller gets true in every case. This method does not
  // itself ask for a new picture, unlike an inspector edit.
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  return true;
}

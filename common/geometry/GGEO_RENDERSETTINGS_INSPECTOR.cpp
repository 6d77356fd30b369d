// The render settings' six inspector pages and their edits. The rows of "Main", "Flags", "Bckg" and
// "Target" follow the settings when an empty sheet is laid out; later fills write values only, by
// entry number, into whatever rows the sheet has. Edits are held to their ranges and do not mark
// the settings modified. Main thread only.
//
// Sections:
// ---- Layout ----
// ---- Values ----
// ---- Edits ----
#include "geometry/GGEO_RENDERSETTINGS.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/QvInspectorSheet.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

constexpr qvUIControl kText = QV_UICONTROL_TEXT;
constexpr qvUIControl kInput = QV_UICONTROL_INPUT;
constexpr qvUIControl kCheck = QV_UICONTROL_CHECK;
constexpr qvUIControl kPopup = QV_UICONTROL_POPUPBOX;
constexpr qvUIControl kColor = QV_UICONTROL_COLORBOX;
// A change of these values refreshes the values; of those marked "Rows", also the other entries
// and rows of the sheet.
constexpr qvUIRefreshCondition kLabel = QV_UIREFRESH_NONE;
constexpr qvUIRefreshCondition kValue = QV_UIREFRESH_VIEW_BOXES;
constexpr qvUIRefreshCondition kRows = QV_UIREFRESH_VIEW_SELECTION_BOXES;

enum qvRenderPage : int { kMain = 0, kFlags, kHuman, kAtmo, kBckg, kTarget };

// The value entries of each page (the labels sit between them). "Main":
enum : int {
  kMainRenderer = 1,    // the renderer: Basic or the ray tracer
  kMainCamera = 3,      // the camera rendered from
  kMainRenderType = 5,  // a still or an animation
  kMainFrames = 7,      // the still's frame, or all frames or a range of an animation
  kMainFrameFrom = 9,   // the range's first frame
  kMainFrameTo = 11     // its last frame
};
// "Flags" with the ray tracer; entries 2, 4, 6 and 8 are the four contrast values.
enum : int {
  kRaySamplesMin = 11,     // the fewest samples a pixel
  kRaySamplesMax = 13,     // the most samples a pixel
  kRayFilter = 15,         // the sample filter, which sets its size too
  kRayFilterX = 17,        // the filter's width
  kRayFilterY = 19,        // the filter's height
  kRayShadow = 21,         // the shadow method
  kRayShadowSamples = 23,  // the samples a shadow, at least one
  kRayReflection = 25,     // the reflection depth
  kRayRefraction = 27,     // the refraction depth
  kRayBounces = 29,        // the most ray bounces, 1 to 8
  kRayMapping = 30         // whether textures are mapped
};
// "Flags" with the basic renderer.
enum : int {
  kBasicPasses = 1,         // the number of passes
  kBasicDepthOfField = 2,   // depth of field on or off
  kBasicAntiAliasing = 3,   // anti-aliasing on or off
  kBasicMotionBlur = 4,     // motion blur on or off
  kBasicBlurExposure = 6,   // the blur's exposure, read-only while blur is off
  kBasicBlurDecay = 8,      // the blur's decay, likewise
  kBasicReflection = 9,     // reflections on or off
  kBasicMapping = 10,       // whether textures are mapped
  kBasicRefraction = 11,    // refractions on or off
  kBasicJitter = 12,        // whether samples are jittered
  kBasicShadowJitter = 14,  // the soft shadows' jitter
  kBasicBounces = 16,       // the most ray bounces, 1 to 8
  kBasicShadows = 18        // no shadows, or the shadow kind
};
// "Human".
enum : int {
  kHumanHair = 1,             // how hair is rendered
  kHumanHairColor = 3,        // the hair's colour
  kHumanHairLength = 5,       // the hair's random length, 0 to 1
  kHumanHairPerturb = 7,      // the hair's perturbation, 0 to 1
  kHumanMuscleAlpha = 9,      // the muscles' opacity, 0 to 1
  kHumanCartilageAlpha = 11,  // the cartilage's opacity
  kHumanBoneAlpha = 13        // the bones' opacity
};
// "Atmo".
enum : int {
  kAtmoDepthCue = 0,     // depth cueing on or off
  kAtmoDepthCueMin = 2,  // where it starts, read-only while off
  kAtmoDepthCueMax = 4,  // where it ends
  kAtmoFog = 5,          // fog on or off
  kAtmoFogDistance = 7   // the fog's distance, read-only while off
};
// "Bckg".
enum : int {
  kBckgReflect = 0,     // whether the background is reflected
  kBckgType = 2,        // a solid colour, a gradient or an image
  kBckgFirst = 4,       // the solid colour, the gradient's start or the image
  kBckgGradEnd = 6,     // the gradient's end colour
  kBckgGradCenter = 8   // the gradient's centre, 0 to 1
};
// "Target".
enum : int {
  kTargetName = 1,         // the file rendered to
  kTargetWidth = 4,        // the width in pixels, 10 to 8192
  kTargetHeight = 6,       // the height in pixels
  kTargetRatio = 8,        // the pixel ratio, 0 to 1
  kTargetFormat = 10,      // the image format
  kTargetToDisk = 12,      // whether the render is written to disk
  kTargetToScreen = 13,    // whether it shows on screen
  kTargetJpegQuality = 15  // the ray tracer's JPEG quality, 0 to 100
};

const wchar_t* const s_awszFilters[] = {L"Box", L"Triangle", L"Gauss", L"Mitchell", L"Lanczos"};
const wchar_t* const s_awszShadowsMR[] = {L"None", L"Regular", L"Sorted", L"Segmented", L"Map"};
const wchar_t* const s_awszPasses[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"8", L"9", L"12", L"16"};
const wchar_t* const s_awszShadows[] = {L"None", L"Maps", L"Unbiased Maps", L"Ray Traced"};
const wchar_t* const s_awszHair[] = {L"See_through", L"Envelop", L"Full_hair"};
const wchar_t* const s_awszBckgrnd[] = {L"Solid", L"Gradient", L"Image"};
const wchar_t* const s_awszFormats[] = {L"Rpx", L"Tga", L"Bmp"};
const wchar_t* const s_awszTypes[] = {L"Still", L"Animation"};
const wchar_t* const s_awszAnimation[] = {L"All", L"Frames"};

enum qvBckgrnd : int { kSolid = 0, kGradient = 1, kImage = 2 };

using qvRows = std::vector<qvInspectorRow>;

void AddPage(QvInspectorSheet& sheet, const wchar_t* wszTitle, const qvRows& vRows) {
  sheet.Add_spPage_FromRows(wszTitle, vRows.data(), static_cast<int>(vRows.size()));
}

// A popup's value and then its choices, in order.
template <std::size_t N>
void SetPopup(QvInspectorSheet& sheet, int ziPage, int ziEntry, int iValue, const wchar_t* const (&awszChoices)[N]) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iValue);
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const wchar_t* wsz : awszChoices) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz);
}

void SetCheck(QvInspectorSheet& sheet, int ziPage, int ziEntry, bool b) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, b ? 1 : 0);
}

// A number whose entry is read-only while its feature is off.
void SetGuarded(QvInspectorSheet& sheet, int ziPage, int ziEntry, double f, bool bOn) {
  sheet.SetInspectorPageEntry_f(ziPage, ziEntry, f);
  sheet.SetInspectorPageEntry_b(ziPage, ziEntry, !bOn);
}

// Direct colours: the value kind is a number, so the panel shows the colour itself, not a palette
// entry of that index.
void SetDirectColor(QvInspectorSheet& sheet, int ziPage, int ziEntry, const double* c) {
  if (const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(ziPage, ziEntry))
    spEntry->m_eValueType = 1;
  const double rgba[4] = {c[0], c[1], c[2], 1.0};
  sheet.SetInspectorPageEntry_color(ziPage, ziEntry, rgba);
  sheet.SetInspectorPageEntry_b(ziPage, ziEntry, true);
}

double Held(double f, double fMin, double fMax) { return std::max(fMin, std::min(fMax, f)); }
int Held(int i, int iMin, int iMax) { return std::max(iMin, std::min(iMax, i)); }

void TakeColor(double* c, const QvInspectorEntry& entry) { std::copy(entry.m_color, entry.m_color + 3, c); }

// The filter size that goes with a filter: 1 Box, 2 Triangle, 3 Gauss, 4 Mitchell and Lanczos.
float FilterSize(int eFilter) {
  switch (eFilter) {
    case 1: return 2.0f;
    case 2: return 3.0f;
    case 3:
    case 4: return 4.0f;
    default: return 1.0f;
  }
}

}  // namespace

// ---- Layout ----

namespace {

// The inspector's pages, one row list each; the rows shown depend on the settings named.
qvRows RsRows_Main(int eRenderType, bool bAllFrames) {
  qvRows vMain = {{L"Renderer:", kText, kLabel, 0, 0, 1, 3}, {L"", kPopup, kValue, 0, 1, 3, 3},
                  {L"Camera:", kText, kLabel, 2, 0, 1, 3},   {L"", kPopup, kValue, 2, 1, 3, 3},
                  {L"Type:", kText, kLabel, 4, 0, 1, 3},     {L"", kPopup, kRows, 4, 1, 3, 3}};
  if (eRenderType == 0) {
    vMain.insert(vMain.end(), {{L"Frame:", kText, kLabel, 6, 1, 2, 3}, {L"", kInput, kValue, 6, 2, 3, 3}});
  } else {
    vMain.insert(vMain.end(), {{L"Animation:", kText, kLabel, 6, 0, 1, 3}, {L"", kPopup, kRows, 6, 1, 3, 3}});
    if (!bAllFrames)
      vMain.insert(vMain.end(), {{L"From:", kText, kLabel, 8, 0, 1, 4},
                                 {L"", kInput, kValue, 8, 1, 2, 4},
                                 {L"To:", kText, kLabel, 8, 2, 3, 4},
                                 {L"", kInput, kValue, 8, 3, 4, 4}});
  }
  return vMain;
}

qvRows RsRows_RayTracerFlags() {
  return {{L"Contrast ", kText, kLabel, 0, 0, 3, 15},    {L"R:", kText, kLabel, 0, 3, 4, 15},
          {L"", kInput, kValue, 0, 4, 6, 15},            {L"G:", kText, kLabel, 0, 6, 7, 15},
          {L"", kInput, kValue, 0, 7, 9, 15},            {L"B:", kText, kLabel, 0, 9, 10, 15},
          {L"", kInput, kValue, 0, 10, 12, 15},          {L"A:", kText, kLabel, 0, 12, 13, 15},
          {L"", kInput, kValue, 0, 13, 15, 15},          {L"Samples ", kText, kLabel, 1, 0, 3, 15},
          {L"Min:", kText, kLabel, 1, 3, 4, 15},         {L"", kInput, kValue, 1, 4, 6, 15},
          {L"Max:", kText, kLabel, 1, 6, 7, 15},         {L"", kInput, kValue, 1, 7, 9, 15},
          {L"Filter:", kText, kLabel, 2, 0, 3, 15},      {L"", kPopup, kRows, 2, 3, 8, 15},
          {L"X:", kText, kLabel, 2, 9, 10, 15},          {L"", kInput, kValue, 2, 10, 12, 15},
          {L"Y:", kText, kLabel, 2, 12, 13, 15},         {L"", kInput, kValue, 2, 13, 15, 15},
          {L"Shadow:", kText, kLabel, 4, 0, 3, 15},      {L"", kPopup, kRows, 4, 3, 8, 15},
          {L"Samples:", kText, kLabel, 4, 9, 12, 15},    {L"", kInput, kValue, 4, 12, 15, 15},
          {L"Reflection:", kText, kLabel, 5, 0, 1, 4},   {L"", kInput, kValue, 5, 1, 2, 4},
          {L"Refraction:", kText, kLabel, 5, 2, 3, 4},   {L"", kInput, kValue, 5, 3, 4, 4},
          {L"Max Ray Bounces:", kText, kLabel, 6, 0, 1, 4}, {L"", kInput, kValue, 6, 1, 2, 4},
          {L"Mapping", kCheck, kValue, 7, 0, 1, 4}};
}

qvRows RsRows_OpenGLFlags() {
  return {{L"Passes per Pixel:", kText, kLabel, 0, 0, 2, 3},
          {L"", kPopup, kValue, 0, 2, 3, 3},
          {L"Depth of Field", kCheck, kValue, 1, 0, 4, 4},
          {L"AntiAliasing", kCheck, kValue, 2, 0, 2, 4},
          {L"Motion Blur", kCheck, kRows, 2, 2, 4, 4},
          {L"Exp.:", kText, kLabel, 3, 0, 1, 4},
          {L"", kInput, kValue, 3, 1, 2, 4},
          {L"Decay:", kText, kLabel, 3, 2, 3, 4},
          {L"", kInput, kValue, 3, 3, 4, 4},
          {L"Reflection", kCheck, kValue, 4, 0, 2, 4},
          {L"Mapping", kCheck, kValue, 4, 2, 4, 4},
          {L"Refraction", kCheck, kValue, 5, 0, 2, 4},
          {L"Jitter Samp.", kCheck, kValue, 5, 2, 4, 4},
          {L"Soft Shadow Jitter:", kText, kLabel, 6, 0, 3, 4},
          {L"", kInput, kValue, 6, 3, 4, 4},
          {L"Max Ray Bounces:", kText, kLabel, 7, 0, 3, 4},
          {L"", kInput, kValue, 7, 3, 4, 4},
          {L"Shadows:", kText, kLabel, 8, 0, 1, 3},
          {L"", kPopup, kValue, 8, 1, 3, 3}};
}

qvRows RsRows_Human() {
  return {{L"Hair Rendering:", kText, kLabel, 0, 0, 2, 4},  {L"", kPopup, kValue, 0, 2, 4, 4},
          {L"Hair Color:", kText, kLabel, 1, 0, 2, 4},      {L"", kColor, kValue, 1, 3, 4, 4},
          {L"Random Length:", kText, kLabel, 2, 0, 3, 4},   {L"", kInput, kValue, 2, 3, 4, 4},
          {L"Perturb. Factor:", kText, kLabel, 3, 0, 3, 4}, {L"", kInput, kValue, 3, 3, 4, 4},
          {L"Muscle Alpha:", kText, kLabel, 6, 0, 3, 4},    {L"", kInput, kValue, 6, 3, 4, 4},
          {L"Cartilage Alpha:", kText, kLabel, 7, 0, 3, 4}, {L"", kInput, kValue, 7, 3, 4, 4},
          {L"Bone Alpha:", kText, kLabel, 8, 0, 3, 4},      {L"", kInput, kValue, 8, 3, 4, 4}};
}

qvRows RsRows_Atmo() {
  return {{L"Depth Cue", kCheck, kRows, 0, 0, 4, 4},
          {L"Min:", kText, kLabel, 1, 0, 1, 4},
          {L"", kInput, kValue, 1, 1, 2, 4},
          {L"Max:", kText, kLabel, 1, 2, 3, 4},
          {L"", kInput, kValue, 1, 3, 4, 4},
          {L"Fog", kCheck, kRows, 3, 0, 4, 4},
          {L"Distance:", kText, kLabel, 4, 0, 2, 4},
          {L"", kInput, kValue, 4, 2, 4, 4}};
}

qvRows RsRows_Background(int eBckgrndType) {
  qvRows vBckg = {{L"Reflect Background", kCheck, kValue, 0, 0, 4, 4},
                  {L"Bckgrnd Type:", kText, kLabel, 1, 0, 2, 4},
                  {L"", kPopup, kRows, 1, 2, 4, 4}};
  if (eBckgrndType == kSolid) {
    vBckg.insert(vBckg.end(), {{L"Bckgrnd Color:", kText, kLabel, 2, 0, 2, 4}, {L"", kColor, kValue, 2, 3, 4, 4}});
  } else if (eBckgrndType == kGradient) {
    vBckg.insert(vBckg.end(), {{L"Start Color:", kText, kLabel, 2, 0, 2, 4},
                               {L"", kColor, kValue, 2, 2, 3, 4},
                               {L"End Color:", kText, kLabel, 3, 0, 2, 4},
                               {L"", kColor, kValue, 3, 2, 3, 4},
                               {L"Grad. Center:", kText, kLabel, 4, 0, 3, 4},
                               {L"", kInput, kValue, 4, 2, 3, 4}});
  } else if (eBckgrndType == kImage) {
    vBckg.insert(vBckg.end(), {{L"Image File:", kText, kLabel, 2, 0, 4, 4}, {L"", kPopup, kValue, 3, 0, 4, 4}});
  }
  return vBckg;
}

qvRows RsRows_Target(bool bRayTracer) {
  qvRows vTarget = {{L"Name:", kText, kLabel, 0, 0, 3, 8},      {L"", kInput, kValue, 0, 4, 8, 8},
                    {L"Resolution:", kText, kLabel, 1, 0, 3, 8}, {L"X", kText, kLabel, 1, 3, 4, 8},
                    {L"", kInput, kValue, 1, 4, 8, 8},          {L"Y", kText, kLabel, 2, 3, 4, 8},
                    {L"", kInput, kValue, 2, 4, 8, 8},          {L"Ratio:", kText, kLabel, 3, 0, 2, 4},
                    {L"", kInput, kValue, 3, 4, 8, 8},          {L"Format:", kText, kLabel, 4, 0, 2, 4},
                    {L"", kPopup, kValue, 4, 4, 8, 8},          {L"Render:", kText, kLabel, 5, 0, 2, 4},
                    {L"to Disk", kCheck, kValue, 5, 2, 4, 4},   {L"to Screen", kCheck, kValue, 6, 2, 4, 4}};
  if (bRayTracer)
    vTarget.insert(vTarget.end(),
                   {{L"Compression Quality (JPEG):", kText, kLabel, 7, 0, 4, 8}, {L"", kInput, kValue, 7, 4, 6, 8}});
  return vTarget;
}

}  // namespace

void QvRenderingParams::LayOut_Pages(QvInspectorSheet& sheet) const {
  AddPage(sheet, L"Main", RsRows_Main(m_eRenderType, m_bAllFrames));
  AddPage(sheet, L"Flags", Get_bRayTracer() ? RsRows_RayTracerFlags() : RsRows_OpenGLFlags());
  AddPage(sheet, L"Human", RsRows_Human());
  AddPage(sheet, L"Atmo", RsRows_Atmo());
  AddPage(sheet, L"Bckg", RsRows_Background(m_eBckgrndType));
  AddPage(sheet, L"Target", RsRows_Target(Get_bRayTracer()));
}

bool QvRenderingParams::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool) {
  assert(spSheet && "UpdateInspectorSheet: no sheet");
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) LayOut_Pages(sheet);
  sheet.m_wszTitle = L"Renderer Params";
  Fill_MAIN(sheet);
  Fill_FLAGS(sheet);
  Fill_HUMAN(sheet);
  Fill_ATMO(sheet);
  Fill_BCKG(sheet);
  Fill_TARGET(sheet);
  return true;
}

// ---- Values ----

void QvRenderingParams::Fill_MAIN(QvInspectorSheet& sheet) const {
  sheet.SetInspectorPageEntry_i(kMain, kMainRenderer, m_eRenderer);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kMain, kMainRenderer);
  sheet.SetInspectorPageEntry_AddPopupEntry(kMain, kMainRenderer, L"Basic");
  if (QvItem::m_systemInfo.m_bDesignMode) sheet.SetInspectorPageEntry_AddPopupEntry(kMain, kMainRenderer, L"Mental Ray");
  SetPopup(sheet, kMain, kMainRenderType, m_eRenderType, s_awszTypes);
  if (m_eRenderType == 0)
    sheet.SetInspectorPageEntry_i(kMain, kMainFrames, m_nFrame);
  else
    SetPopup(sheet, kMain, kMainFrames, m_bAllFrames ? 0 : 1, s_awszAnimation);
  sheet.SetInspectorPageEntry_i(kMain, kMainFrameFrom, m_nFrameFrom);
  sheet.SetInspectorPageEntry_i(kMain, kMainFrameTo, m_nFrameTo);
}

void QvRenderingParams::Fill_FLAGS(QvInspectorSheet& sheet) const {
  if (Get_bRayTracer()) {
    for (int i = 0; i < 4; ++i) {
      sheet.SetInspectorPageEntry_f(kFlags, 2 + 2 * i, m_afContrast[i]);
      sheet.SetInspectorPageEntry_fClampMinMax(kFlags, 2 + 2 * i, true, 0.0f, 1.0f);
    }
    sheet.SetInspectorPageEntry_i(kFlags, kRaySamplesMin, m_iSamplesMin);
    sheet.SetInspectorPageEntry_i(kFlags, kRaySamplesMax, m_iSamplesMax);
    SetPopup(sheet, kFlags, kRayFilter, m_eFilter, s_awszFilters);
    sheet.SetInspectorPageEntry_f(kFlags, kRayFilterX, m_fFilterX);
    sheet.SetInspectorPageEntry_f(kFlags, kRayFilterY, m_fFilterY);
    SetPopup(sheet, kFlags, kRayShadow, m_eShadowMR, s_awszShadowsMR);
    sheet.SetInspectorPageEntry_i(kFlags, kRayShadowSamples, m_nShadowSamples);
    sheet.SetInspectorPageEntry_i(kFlags, kRayReflection, m_iReflection);
    sheet.SetInspectorPageEntry_i(kFlags, kRayRefraction, m_iRefraction);
    sheet.SetInspectorPageEntry_i(kFlags, kRayBounces, m_nMaxRayBounces);
    SetCheck(sheet, kFlags, kRayMapping, m_bMapping);
    return;
  }
  SetPopup(sheet, kFlags, kBasicPasses, m_ziPasses, s_awszPasses);
  SetCheck(sheet, kFlags, kBasicDepthOfField, m_bDepthOfField);
  SetCheck(sheet, kFlags, kBasicAntiAliasing, m_bAntiAliasing);
  SetCheck(sheet, kFlags, kBasicMotionBlur, m_bMotionBlur);
  SetGuarded(sheet, kFlags, kBasicBlurExposure, m_fMotionBlurExp, m_bMotionBlur);
  SetGuarded(sheet, kFlags, kBasicBlurDecay, m_fMotionBlurDecay, m_bMotionBlur);
  SetCheck(sheet, kFlags, kBasicReflection, m_iReflection != 0);
  SetCheck(sheet, kFlags, kBasicMapping, m_bMapping);
  SetCheck(sheet, kFlags, kBasicRefraction, m_iRefraction != 0);
  SetCheck(sheet, kFlags, kBasicJitter, m_bJitterSamples);
  sheet.SetInspectorPageEntry_f(kFlags, kBasicShadowJitter, m_fSoftShadowJitter);
  sheet.SetInspectorPageEntry_i(kFlags, kBasicBounces, m_nMaxRayBounces);
  SetPopup(sheet, kFlags, kBasicShadows, m_bShadows ? m_eShadowKind + 1 : 0, s_awszShadows);
}

void QvRenderingParams::Fill_HUMAN(QvInspectorSheet& sheet) const {
  SetPopup(sheet, kHuman, kHumanHair, m_eHairRendering, s_awszHair);
  SetDirectColor(sheet, kHuman, kHumanHairColor, m_cHairColor);
  sheet.SetInspectorPageEntry_f(kHuman, kHumanHairLength, m_fHairRandomLength);
  sheet.SetInspectorPageEntry_f(kHuman, kHumanHairPerturb, m_fHairPerturbFactor);
  sheet.SetInspectorPageEntry_f(kHuman, kHumanMuscleAlpha, m_fMuscleAlpha);
  sheet.SetInspectorPageEntry_f(kHuman, kHumanCartilageAlpha, m_fCartilageAlpha);
  sheet.SetInspectorPageEntry_f(kHuman, kHumanBoneAlpha, m_fBoneAlpha);
}

void QvRenderingParams::Fill_ATMO(QvInspectorSheet& sheet) const {
  SetCheck(sheet, kAtmo, kAtmoDepthCue, m_bDepthCue);
  SetGuarded(sheet, kAtmo, kAtmoDepthCueMin, m_fDepthCueMin, m_bDepthCue);
  SetGuarded(sheet, kAtmo, kAtmoDepthCueMax, m_fDepthCueMax, m_bDepthCue);
  SetCheck(sheet, kAtmo, kAtmoFog, m_bFog);
  SetGuarded(sheet, kAtmo, kAtmoFogDistance, m_fFogDistance, m_bFog);
}

void QvRenderingParams::Fill_BCKG(QvInspectorSheet& sheet) const {
  SetCheck(sheet, kBckg, kBckgReflect, m_bReflectBckgrnd);
  SetPopup(sheet, kBckg, kBckgType, m_eBckgrndType, s_awszBckgrnd);
  if (m_eBckgrndType == kSolid) {
    SetDirectColor(sheet, kBckg, kBckgFirst, m_cBckgrnd);
  } else if (m_eBckgrndType == kGradient) {
    SetDirectColor(sheet, kBckg, kBckgFirst, m_cGradStart);
    SetDirectColor(sheet, kBckg, kBckgGradEnd, m_cGradEnd);
    sheet.SetInspectorPageEntry_f(kBckg, kBckgGradCenter, m_fGradCenter);
  } else if (m_eBckgrndType == kImage) {
    sheet.SetInspectorPageEntry_wsz(kBckg, kBckgFirst, m_wszBckgrndImage.c_str());
    sheet.SetInspectorPageEntry_BeginPopupEntry(kBckg, kBckgFirst);
    sheet.SetInspectorPageEntry_AddPopupEntry(kBckg, kBckgFirst, L"None");
    sheet.SetInspectorPageEntry_AddPopupEntry_Dir(kBckg, kBckgFirst, static_cast<qvFileFormat>(0));
  }
}

void QvRenderingParams::Fill_TARGET(QvInspectorSheet& sheet) const {
  sheet.SetInspectorPageEntry_wsz(kTarget, kTargetName, m_wszTarget.c_str());
  sheet.SetInspectorPageEntry_i(kTarget, kTargetWidth, m_nRenderNx);
  sheet.SetInspectorPageEntry_i(kTarget, kTargetHeight, m_nRenderNy);
  sheet.SetInspectorPageEntry_f(kTarget, kTargetRatio, m_fRatio);
  if (Get_bRayTracer()) {
    sheet.SetInspectorPageEntry_i(kTarget, kTargetFormat, m_eImgFormatMR);
    sheet.SetInspectorPageEntry_BeginPopupEntry(kTarget, kTargetFormat);
    for (int zi = 0; zi < m_nImgFormatsMR; ++zi)
      sheet.SetInspectorPageEntry_AddPopupEntry(kTarget, kTargetFormat, Get_wszImgFormatMR(zi).c_str());
  } else {
    SetPopup(sheet, kTarget, kTargetFormat, m_eFormat, s_awszFormats);
  }
  SetCheck(sheet, kTarget, kTargetToDisk, m_bRenderToDisk);
  SetCheck(sheet, kTarget, kTargetToScreen, m_bRenderToScreen);
  if (Get_bRayTracer()) {
    sheet.SetInspectorPageEntry_f(kTarget, kTargetJpegQuality, m_fJpegQuality);
    sheet.SetInspectorPageEntry_fClampMinMax(kTarget, kTargetJpegQuality, true, 0.0f, 100.0f);
  }
}

// ---- Edits ----

bool QvRenderingParams::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh,
                                                bool /*bSpare*/, bool /*bFromPanel*/) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  if (!spEntry) return true;
  switch (ziPage) {
    case kMain: Apply_MAIN(*spEntry); break;
    case kFlags: Get_bRayTracer() ? Apply_FLAGS_MENTALRAY(*spEntry) : Apply_FLAGS_BASIC(*spEntry); break;
    case kHuman: Apply_HUMAN(*spEntry); break;
    case kAtmo: Apply_ATMO(*spEntry); break;
    case kBckg: Apply_BCKG(*spEntry); break;
    case kTarget: Apply_TARGET(*spEntry); break;
    default: break;
  }
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

void QvRenderingParams::Apply_MAIN(const QvInspectorEntry& e) {
  switch (e.m_ziEntry) {
    case kMainRenderer: m_eRenderer = e.m_i; break;
    case kMainCamera: m_wszCamera = e.m_wsz; break;
    case kMainRenderType: m_eRenderType = e.m_i; break;
    case kMainFrames:
      if (m_eRenderType == 0)
        m_nFrame = e.m_i;
      else
        m_bAllFrames = e.m_i == 0;
      break;
    case kMainFrameFrom: m_nFrameFrom = e.m_i; break;
    case kMainFrameTo: m_nFrameTo = e.m_i; break;
    default: break;
  }
}

void QvRenderingParams::Apply_FLAGS_MENTALRAY(const QvInspectorEntry& e) {
  const int zi = e.m_ziEntry;
  if (zi >= 2 && zi <= 8 && zi % 2 == 0) {
    m_afContrast[(zi - 2) / 2] = static_cast<float>(e.m_f);
    return;
  }
  switch (zi) {
    case kRaySamplesMin: m_iSamplesMin = e.m_i; break;
    case kRaySamplesMax: m_iSamplesMax = e.m_i; break;
    case kRayFilter:
      m_eFilter = e.m_i;
      m_fFilterX = m_fFilterY = FilterSize(e.m_i);
      break;
    case kRayFilterX: m_fFilterX = static_cast<float>(e.m_f); break;
    case kRayFilterY: m_fFilterY = static_cast<float>(e.m_f); break;
    case kRayShadow: m_eShadowMR = e.m_i; break;
    case kRayShadowSamples: m_nShadowSamples = e.m_i > 0 ? e.m_i : 1; break;
    case kRayReflection: m_iReflection = e.m_i; break;
    case kRayRefraction: m_iRefraction = e.m_i; break;
    case kRayBounces: m_nMaxRayBounces = Held(e.m_i, 1, 8); break;
    case kRayMapping: m_bMapping = e.m_i != 0; break;
    default: break;
  }
}

void QvRenderingParams::Apply_FLAGS_BASIC(const QvInspectorEntry& e) {
  switch (e.m_ziEntry) {
    case kBasicPasses: m_ziPasses = e.m_i; break;
    case kBasicDepthOfField: m_bDepthOfField = e.m_i != 0; break;
    case kBasicAntiAliasing: m_bAntiAliasing = e.m_i != 0; break;
    case kBasicMotionBlur: m_bMotionBlur = e.m_i != 0; break;
    case kBasicBlurExposure: m_fMotionBlurExp = Held(e.m_f, 0.0, 1.0); break;
    case kBasicBlurDecay: m_fMotionBlurDecay = Held(e.m_f, 0.0, 1.0); break;
    case kBasicReflection: m_iReflection = e.m_i; break;
    case kBasicMapping: m_bMapping = e.m_i != 0; break;
    case kBasicRefraction: m_iRefraction = e.m_i; break;
    case kBasicJitter: m_bJitterSamples = e.m_i != 0; break;
    case kBasicShadowJitter: m_fSoftShadowJitter = e.m_f; break;
    case kBasicBounces: m_nMaxRayBounces = Held(e.m_i, 1, 8); break;
    case kBasicShadows:
      m_bShadows = e.m_i != 0 ? 1 : 0;
      if (e.m_i != 0) m_eShadowKind = e.m_i - 1;
      break;
    default: break;
  }
}

void QvRenderingParams::Apply_HUMAN(const QvInspectorEntry& e) {
  switch (e.m_ziEntry) {
    case kHumanHair: m_eHairRendering = e.m_i; break;
    case kHumanHairColor: TakeColor(m_cHairColor, e); break;
    case kHumanHairLength: m_fHairRandomLength = Held(e.m_f, 0.0, 1.0); break;
    case kHumanHairPerturb: m_fHairPerturbFactor = Held(e.m_f, 0.0, 1.0); break;
    case kHumanMuscleAlpha: m_fMuscleAlpha = Held(e.m_f, 0.0, 1.0); break;
    case kHumanCartilageAlpha: m_fCartilageAlpha = Held(e.m_f, 0.0, 1.0); break;
    case kHumanBoneAlpha: m_fBoneAlpha = Held(e.m_f, 0.0, 1.0); break;
    default: break;
  }
}

void QvRenderingParams::Apply_ATMO(const QvInspectorEntry& e) {
  switch (e.m_ziEntry) {
    case kAtmoDepthCue: m_bDepthCue = e.m_i != 0; break;
    case kAtmoDepthCueMin: m_fDepthCueMin = std::max(0.0, e.m_f); break;
    case kAtmoDepthCueMax: m_fDepthCueMax = std::max(0.0, e.m_f); break;
    case kAtmoFog: m_bFog = e.m_i != 0; break;
    case kAtmoFogDistance: m_fFogDistance = std::max(0.0, e.m_f); break;
    default: break;
  }
}

void QvRenderingParams::Apply_BCKG(const QvInspectorEntry& e) {
  switch (e.m_ziEntry) {
    case kBckgReflect: m_bReflectBckgrnd = e.m_i != 0; break;
    case kBckgType: m_eBckgrndType = e.m_i; break;
    case kBckgFirst:
      if (m_eBckgrndType == kSolid) TakeColor(m_cBckgrnd, e);
      if (m_eBckgrndType == kGradient) TakeColor(m_cGradStart, e);
      if (m_eBckgrndType == kImage) m_wszBckgrndImage = e.m_wsz;
      break;
    case kBckgGradEnd: TakeColor(m_cGradEnd, e); break;
    case kBckgGradCenter: m_fGradCenter = Held(e.m_f, 0.0, 1.0); break;
    default: break;
  }
}

void QvRenderingParams::Apply_TARGET(const QvInspectorEntry& e) {
  switch (e.m_ziEntry) {
    case kTargetName: m_wszTarget = e.m_wsz; break;
    case kTargetWidth:
      m_nRenderNx = Held(e.m_i, 10, 8192);
      QvSafeFrame::Set_nRenderNx(m_nRenderNx);
      break;
    case kTargetHeight:
      m_nRenderNy = Held(e.m_i, 10, 8192);
      QvSafeFrame::Set_nRenderNy(m_nRenderNy);
      break;
    case kTargetRatio: m_fRatio = Held(e.m_f, 0.0, 1.0); break;
    case kTargetFormat:
      if (Get_bRayTracer())
        m_eImgFormatMR = e.m_i;
      else
        m_eFormat = Held(e.m_i, 0, 2);
      break;
    case kTargetToDisk: m_bRenderToDisk = e.m_i != 0; break;
    case kTargetToScreen: m_bRenderToScreen = e.m_i != 0; break;
    case kTargetJpegQuality:
      if (Get_bRayTracer()) m_fJpegQuality = static_cast<float>(e.m_f);
      break;
    default: break;
  }
}

// The offline render settings: defaults, copies, the ray tracer's output-format keywords, the
// sub-pixel pass table and the image names of frames. The inspector pages are in
// GGEO_RENDERSETTINGS_INSPECTOR.cpp.
#include "geometry/GGEO_RENDERSETTINGS.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>

namespace {

// The position in this list is the stored format index, so reordering entries changes what saved
// settings mean. If m_nImgFormatsMR grows without a matching string, the last entries become null
// pointers, from which no std::wstring may be built.
const wchar_t* const s_awszImgFormatMR[QvRenderingParams::m_nImgFormatsMR] = {
    L"rla", L"rlb", L"pic", L"alias",   L"rgb", L"jpg", L"tif",    L"tifu",    L"iff",
    L"picture", L"hdr", L"ppm", L"tga", L"bmp", L"qntpal", L"qntntsc", L"ct"};

// Passes per pixel of each choice, and where each choice's rows begin in the coordinate table.
const int zMapItemIdToNbPasses[QvRenderingParams::m_nPassChoices] = {1, 2, 3, 4, 5, 6, 8, 9, 12, 16};
// Running sums of the pass counts: 1 + 2 + 3 = 6 is the first row of the four-pass choice, and the
// last start, 50, plus its 16 passes gives the table's 66 rows. A change to one count shifts each
// later start and the table size.
const int zCoordArrayStart[QvRenderingParams::m_nPassChoices] = {0, 1, 3, 6, 10, 15, 21, 29, 38, 50};

// Sub-pixel samples (x, y in the unit square of a pixel) with their time t in [0, 1), by choice.
const double pCoordArrays[66][3] = {
    // 1
    {0.5, 0.5, 0.0},
    // 2
    {0.25, 0.75, 0.375},
    {0.75, 0.25, 0.625},
    // 3
    {0.5033922635, 0.8317967229, 0.0833333333},
    {0.7806016275, 0.2504380877, 0.5833333333},
    {0.2261828938, 0.4131553612, 0.8333333333},
    // 4
    {0.375, 0.25, 0.1875},
    {0.125, 0.75, 0.3125},
    {0.875, 0.25, 0.625},
    {0.625, 0.75, 0.9375},
    // 5
    {0.5, 0.5, 0.05},
    {0.3, 0.1, 0.3},
    {0.7, 0.9, 0.45},
    {0.9, 0.3, 0.65},
    {0.1, 0.7, 0.95},
    // 6
    {0.4646464646, 0.4646464646, 0.0833333333},
    {0.1313131313, 0.7979797979, 0.2916666667},
    {0.5353535353, 0.8686868686, 0.375},
    {0.8686868686, 0.5353535353, 0.625},
    {0.7979797979, 0.1313131313, 0.7916666667},
    {0.202020202, 0.202020202, 0.875},
    // 8
    {0.5625, 0.4375, 0.09375},
    {0.0625, 0.9375, 0.15625},
    {0.3125, 0.6875, 0.34375},
    {0.6875, 0.8125, 0.46875},
    {0.8125, 0.1875, 0.53125},
    {0.9375, 0.5625, 0.71875},
    {0.4375, 0.0625, 0.8125},
    {0.1875, 0.3125, 0.90625},
    // 9
    {0.5, 0.5, 0.0277777778},
    {0.1666666666, 0.9444444444, 0.1944444444},
    {0.5, 0.1666666666, 0.2777777778},
    {0.5, 0.8333333333, 0.3611111111},
    {0.1666666666, 0.2777777777, 0.4722222222},
    {0.8333333333, 0.3888888888, 0.6111111111},
    {0.1666666666, 0.6111111111, 0.6944444444},
    {0.8333333333, 0.7222222222, 0.8611111111},
    {0.8333333333, 0.0555555555, 0.9166666667},
    // 12
    {0.4166666666, 0.625, 0.0625},
    {0.9166666666, 0.875, 0.1458333333},
    {0.25, 0.375, 0.1875},
    {0.4166666666, 0.125, 0.2916666667},
    {0.75, 0.125, 0.3958333333},
    {0.0833333333, 0.125, 0.4583333333},
    {0.75, 0.625, 0.5416666667},
    {0.25, 0.875, 0.625},
    {0.5833333333, 0.375, 0.6875},
    {0.9166666666, 0.375, 0.7916666667},
    {0.0833333333, 0.625, 0.8958333333},
    {0.5833333333, 0.875, 0.9791666667},
    // 16
    {0.375, 0.4375, 0.03125},
    {0.625, 0.0625, 0.09375},
    {0.875, 0.1875, 0.171875},
    {0.125, 0.0625, 0.21875},
    {0.375, 0.6875, 0.28125},
    {0.875, 0.4375, 0.453125},
    {0.625, 0.5625, 0.40625},
    {0.375, 0.9375, 0.484375},
    {0.625, 0.3125, 0.53125},
    {0.125, 0.5625, 0.609375},
    {0.125, 0.8125, 0.640625},
    {0.375, 0.1875, 0.703125},
    {0.875, 0.9375, 0.78125},
    {0.875, 0.6875, 0.859375},
    {0.125, 0.3125, 0.921875},
    {0.625, 0.8125, 0.953125},
};

// Writes four components, the last always 1, so the array needs room for four doubles.
void SetColor(double* c, double r, double g, double b) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = 1.0;
}

// Copies three components only; the fourth keeps the value that SetColor gave it in the
// constructor.
void CopyColor(double* c, const double* source) { std::copy(source, source + 3, c); }

}  // namespace

QvRenderingParams::QvRenderingParams() : QvItem(QV_ITEMTYPE_RENDERING_PARAMS) {
  SetColor(m_cBckgrnd, 1.0, 1.0, 1.0);
  SetColor(m_cGradStart, 1.0, 1.0, 1.0);
  SetColor(m_cGradEnd, 0.0, 0.0, 0.0);
  SetColor(m_cHairColor, 0.5, 0.25, 0.0);
  // Each construction passes its default image size on to QvSafeFrame, so even a temporary
  // settings object replaces the size held there.
  QvSafeFrame::Set_nRenderNx(m_nRenderNx);
  QvSafeFrame::Set_nRenderNy(m_nRenderNy);
}

// Running the default constructor first sets the item type and the fourth colour component,
// neither of which CopySettings touches. QvSafeFrame therefore receives the default size first and
// the source's size after it.
QvRenderingParams::QvRenderingParams(const QvRenderingParams& source) : QvRenderingParams() {
  CopySettings(source);
}

QvRenderingParams& QvRenderingParams::operator=(const QvRenderingParams& source) {
  // The test is more than a shortcut: std::copy does not allow the destination to start inside the
  // source range, as it would on self-assignment. The QvItem base is not assigned, so the target
  // keeps its own item state.
  if (this != &source) CopySettings(source);
  return *this;
}

QvRenderingParams::~QvRenderingParams() = default;

// Copying is by hand, field by field, and serves the copy constructor, assignment and Assign
// alike. A new setting must be added to one of the three parts, or copies will silently keep the
// target's old value.
void QvRenderingParams::CopySettings(const QvRenderingParams& s) {
  CopySettings_Sampling(s);
  CopySettings_Scene(s);
  CopySettings_Backdrop(s);
}

void QvRenderingParams::CopySettings_Sampling(const QvRenderingParams& s) {
  std::copy(s.m_afContrast, s.m_afContrast + 4, m_afContrast);
  m_iSamplesMin = s.m_iSamplesMin;
  m_iSamplesMax = s.m_iSamplesMax;
  m_eFilter = s.m_eFilter;
  m_fFilterX = s.m_fFilterX;
  m_fFilterY = s.m_fFilterY;
  m_bReserved1 = s.m_bReserved1;
  m_eImgFormatMR = s.m_eImgFormatMR;
  m_fJpegQuality = s.m_fJpegQuality;
  m_eShadowMR = s.m_eShadowMR;
  m_nShadowSamples = s.m_nShadowSamples;
  m_eRenderer = s.m_eRenderer;
  m_eRenderType = s.m_eRenderType;
  m_nFrame = s.m_nFrame;
  m_bAllFrames = s.m_bAllFrames;
  m_nFrameFrom = s.m_nFrameFrom;
  m_nFrameTo = s.m_nFrameTo;
  m_ziPasses = s.m_ziPasses;
  m_bAntiAliasing = s.m_bAntiAliasing;
  m_bMotionBlur = s.m_bMotionBlur;
  m_fMotionBlurExp = s.m_fMotionBlurExp;
  m_fMotionBlurDecay = s.m_fMotionBlurDecay;
  m_bDepthOfField = s.m_bDepthOfField;
  m_iReflection = s.m_iReflection;
  m_iRefraction = s.m_iRefraction;
  m_bShadows = s.m_bShadows;
  m_bMapping = s.m_bMapping;
  m_bReflectBckgrnd = s.m_bReflectBckgrnd;
  m_bJitterSamples = s.m_bJitterSamples;
  m_fSoftShadowJitter = s.m_fSoftShadowJitter;
  m_nMaxRayBounces = s.m_nMaxRayBounces;
  m_eShadowKind = s.m_eShadowKind;
}

void QvRenderingParams::CopySettings_Scene(const QvRenderingParams& s) {
  m_bDepthCue = s.m_bDepthCue;
  m_fDepthCueMin = s.m_fDepthCueMin;
  m_fDepthCueMax = s.m_fDepthCueMax;
  m_bFog = s.m_bFog;
  m_fFogDistance = s.m_fFogDistance;
  m_wszCamera = s.m_wszCamera;
  m_wszTarget = s.m_wszTarget;
  m_nRenderNx = s.m_nRenderNx;
  m_nRenderNy = s.m_nRenderNy;
  // Must follow the two size assignments above, since it sends this object's new values.
  // QvSafeFrame thus holds the size of whichever settings were constructed or copied last.
  QvSafeFrame::Set_nRenderNx(m_nRenderNx);
  QvSafeFrame::Set_nRenderNy(m_nRenderNy);
  m_fRatio = s.m_fRatio;
  m_bReserved2 = s.m_bReserved2;
  m_eFormat = s.m_eFormat;
}

void QvRenderingParams::CopySettings_Backdrop(const QvRenderingParams& s) {
  m_eBckgrndType = s.m_eBckgrndType;
  CopyColor(m_cBckgrnd, s.m_cBckgrnd);
  CopyColor(m_cGradStart, s.m_cGradStart);
  CopyColor(m_cGradEnd, s.m_cGradEnd);
  m_fGradCenter = s.m_fGradCenter;
  m_wszBckgrndImage = s.m_wszBckgrndImage;
  m_iReserved3 = s.m_iReserved3;
  m_bRenderToDisk = s.m_bRenderToDisk;
  m_bRenderToScreen = s.m_bRenderToScreen;
  m_eHairRendering = s.m_eHairRendering;
  CopyColor(m_cHairColor, s.m_cHairColor);
  m_fHairRandomLength = s.m_fHairRandomLength;
  m_fHairPerturbFactor = s.m_fHairPerturbFactor;
  m_fMuscleAlpha = s.m_fMuscleAlpha;
  m_fCartilageAlpha = s.m_fCartilageAlpha;
  m_fBoneAlpha = s.m_fBoneAlpha;
}

boost::shared_ptr<QvItem> QvRenderingParams::Get_spNewCopy() { return NewCopy_As<QvRenderingParams>(); }

bool QvRenderingParams::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type changes nothing and still counts as success; false is returned only
  // for a null pointer.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_RENDERING_PARAMS) return true;
  // The cast guards against an item that reports this type but is of another class; it too is left
  // unused, with a true result.
  if (const boost::shared_ptr<QvRenderingParams> spParams = boost::dynamic_pointer_cast<QvRenderingParams>(spItem))
    *this = *spParams;
  return true;
}

// ---- Lookups ----

// Indexes come from popups, but a stored setting may hold anything: outside the tables the keyword
// is empty and the passes are the single pixel centre.
std::wstring QvRenderingParams::Get_wszImgFormatMR(int zi) {
  // Index 5 gives "jpg"; -1 or m_nImgFormatsMR gives the empty string, so a caller can tell a bad
  // index by the empty result.
  return zi >= 0 && zi < m_nImgFormatsMR ? s_awszImgFormatMR[zi] : L"";
}

int QvRenderingParams::Get_nPasses(int ziPasses) {
  // The argument is a choice, not a number of passes: choice 6 means 8 passes, and choice 10, past
  // the end, means 1.
  return ziPasses >= 0 && ziPasses < m_nPassChoices ? zMapItemIdToNbPasses[ziPasses] : 1;
}

std::wstring QvRenderingParams::GetImgFormatMR() const { return Get_wszImgFormatMR(m_eImgFormatMR); }

// Hands out a pointer into the static table, which the caller must not free, with three
// consecutive doubles (x, y, t) per pass. If either output is null, neither is written.
void QvRenderingParams::GetMultiPassIterator(const double** ppCoordIterator, int* pNbPasses) const {
  assert((ppCoordIterator != NULL) && (pNbPasses != NULL));
  if (!ppCoordIterator || !pNbPasses) return;
  // An index outside the table falls back to choice 0 for both the start and the count, so the two
  // always match. Choice 3 starts at row 6 with 4 passes: 12 doubles, beginning 0.375, 0.25,
  // 0.1875.
  const int zi = m_ziPasses >= 0 && m_ziPasses < m_nPassChoices ? m_ziPasses : 0;
  *ppCoordIterator = pCoordArrays[zCoordArrayStart[zi]];
  *pNbPasses = zMapItemIdToNbPasses[zi];
}

std::wstring QvRenderingParams::GetFrameImgName(int nFrame) const {
  // With render type 0 the target name is used whole, without a frame number.
  if (m_eRenderType == 0) return m_wszTarget;
  // The last frame of the range, not nFrame, decides the width, so all names of a run have equally
  // many digits and sort in order. For the target "walkcycle" and frame 7, a range up to 1200
  // gives "walk0007" and one up to 240 gives "walkc007", both eight characters. A shorter target
  // is used whole, as substr stops at its end.
  if (m_nFrameTo > 999) return m_wszTarget.substr(0, 4) + (boost::wformat(L"%04i") % nFrame).str();
  return m_wszTarget.substr(0, 5) + (boost::wformat(L"%03i") % nFrame).str();
}

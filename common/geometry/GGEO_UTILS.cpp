// The lookups of QvGeoUtils: interpolation, near-equality, channel groups, instruments and their 3D
// models, GL texture values, default materials, the basic palette, SVG element names and the
// polygon statistics. Every table is one constant array indexed by its enum value.
//
// Sections:
// ---- Tables ----
// ---- Interpolation ----
// ---- Near-equality ----
// ---- Channel groups ----
// ---- Instruments ----
// ---- Textures and materials ----
// ---- The palette ----
// ---- SVG ----
// ---- Polygon statistics ----
#include "geometry/GGEO_UTILS.h"

#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "maths/MANGLE.h"

#include <cmath>
#include <cstddef>
#include <cwctype>
#include <string>
#include <unordered_map>

#include "basics/QvOSDependent.h"
#include "maths/MVECTOR.h"

// ---- Tables ----

namespace {


// A value outside its table takes this row, so stray values from files cannot read past the end.
template <typename T, std::size_t N>
const T& RowOf(const T (&table)[N], int e) {
  // Row 0 doubles as the fallback, so the first row of each table used here must be a sensible
  // default. With the two rows of s_nTexRepeat, a stray 7 gives row 0, GL_CLAMP. The reference
  // returned points into a constant table and stays valid for the whole run.
  return table[(e < 0 || static_cast<std::size_t>(e) >= N) ? 0 : e];
}

// What one animation channel looks up: the group it belongs to, its zero-based position within
// that group, and the colour index that goes with it.
struct qvChannelRow {
  qvChannelGroup eGroup;
  unsigned ziPosition;
  qvColorIndex eColor;
};

// Rows are found by position alone, so they must stand in the order of qvGeoChannel. Within a
// group the positions count up from 0, with red, green and blue for the first three; a fourth
// channel, such as the uniform scale or an alpha, is black. The first row also answers for a
// channel outside the enumeration: single, position 0, black.
const qvChannelRow s_channelTable[] = {
    {QV_CHANNELGROUP_SINGLE, 0, QV_COLORINDEX_BLACK},       {QV_CHANNELGROUP_POSITION, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_POSITION, 1, QV_COLORINDEX_GREEN},     {QV_CHANNELGROUP_POSITION, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_TARGET, 0, QV_COLORINDEX_RED},         {QV_CHANNELGROUP_TARGET, 1, QV_COLORINDEX_GREEN},
    {QV_CHANNELGROUP_TARGET, 2, QV_COLORINDEX_BLUE},        {QV_CHANNELGROUP_UP, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_UP, 1, QV_COLORINDEX_GREEN},           {QV_CHANNELGROUP_UP, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_DIRECTION, 0, QV_COLORINDEX_RED},      {QV_CHANNELGROUP_DIRECTION, 1, QV_COLORINDEX_GREEN},
    {QV_CHANNELGROUP_DIRECTION, 2, QV_COLORINDEX_BLUE},     {QV_CHANNELGROUP_TRANSLATION, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_TRANSLATION, 1, QV_COLORINDEX_GREEN},  {QV_CHANNELGROUP_TRANSLATION, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_ROTATION, 0, QV_COLORINDEX_RED},       {QV_CHANNELGROUP_ROTATION, 1, QV_COLORINDEX_GREEN},
    {QV_CHANNELGROUP_ROTATION, 2, QV_COLORINDEX_BLUE},      {QV_CHANNELGROUP_SCALE, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_SCALE, 1, QV_COLORINDEX_GREEN},        {QV_CHANNELGROUP_SCALE, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_SCALE, 3, QV_COLORINDEX_BLACK},        {QV_CHANNELGROUP_COLOR, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_COLOR, 1, QV_COLORINDEX_GREEN},        {QV_CHANNELGROUP_COLOR, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_COLOR, 3, QV_COLORINDEX_BLACK},        {QV_CHANNELGROUP_COLOR_FILL, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_COLOR_FILL, 1, QV_COLORINDEX_GREEN},   {QV_CHANNELGROUP_COLOR_FILL, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_COLOR_FILL, 3, QV_COLORINDEX_BLACK},   {QV_CHANNELGROUP_COLOR_STROKE, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_COLOR_STROKE, 1, QV_COLORINDEX_GREEN}, {QV_CHANNELGROUP_COLOR_STROKE, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_COLOR_STROKE, 3, QV_COLORINDEX_BLACK}, {QV_CHANNELGROUP_GRADIENT_01, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_GRADIENT_01, 1, QV_COLORINDEX_GREEN},  {QV_CHANNELGROUP_GRADIENT_01, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_GRADIENT_01, 3, QV_COLORINDEX_BLACK},  {QV_CHANNELGROUP_GRADIENT_02, 0, QV_COLORINDEX_RED},
    {QV_CHANNELGROUP_GRADIENT_02, 1, QV_COLORINDEX_GREEN},  {QV_CHANNELGROUP_GRADIENT_02, 2, QV_COLORINDEX_BLUE},
    {QV_CHANNELGROUP_GRADIENT_02, 3, QV_COLORINDEX_BLACK},
};
// This catches a missing or surplus row but not two rows in the wrong order, so a channel inserted
// in the middle of the enumeration needs its row at the same place.
static_assert(sizeof(s_channelTable) / sizeof(s_channelTable[0]) == QV_NUM_GEO_CHANNELS, "one row per channel");

// First and last channel of each group, both inclusive.
const qvGeoChannel s_groupRange[][2] = {
    {QV_GEOCHANNEL_ANYTHING, QV_GEOCHANNEL_COLOR_GRAD02_A},
    {QV_GEOCHANNEL_ANYTHING, QV_GEOCHANNEL_ANYTHING},
    {QV_GEOCHANNEL_POS_X, QV_GEOCHANNEL_POS_Z},
    {QV_GEOCHANNEL_TARGET_X, QV_GEOCHANNEL_TARGET_Z},
    {QV_GEOCHANNEL_UP_X, QV_GEOCHANNEL_UP_Z},
    {QV_GEOCHANNEL_DIR_X, QV_GEOCHANNEL_DIR_Z},
    {QV_GEOCHANNEL_TRANS_X, QV_GEOCHANNEL_TRANS_Z},
    {QV_GEOCHANNEL_ROT_X, QV_GEOCHANNEL_ROT_Z},
    {QV_GEOCHANNEL_SCALE_X, QV_GEOCHANNEL_SCALE_UNIFORM},
    {QV_GEOCHANNEL_COLOR_R, QV_GEOCHANNEL_COLOR_A},
    {QV_GEOCHANNEL_COLOR_FILL_R, QV_GEOCHANNEL_COLOR_FILL_A},
    {QV_GEOCHANNEL_COLOR_STROKE_R, QV_GEOCHANNEL_COLOR_STROKE_A},
    {QV_GEOCHANNEL_COLOR_GRAD01_R, QV_GEOCHANNEL_COLOR_GRAD01_A},
    {QV_GEOCHANNEL_COLOR_GRAD02_R, QV_GEOCHANNEL_COLOR_GRAD02_A},
};
// A group outside the enumeration takes row 0, whose range runs from the first channel to the last
// gradient alpha, so a loop over the result then visits that whole span.
static_assert(sizeof(s_groupRange) / sizeof(s_groupRange[0]) == QV_NUM_CHANNEL_GROUPS, "one row per group");

// How many numbers a vertex record of each kind holds, indexed by qvIOVertex. Nothing checks the
// length at compile time, and a kind past the sixth entry reads as 3 values.
const unsigned s_nIOVertexValues[] = {3, 5, 3, 2, 4, 1};

// The thumb has four joints and the other fingers five each. The last five rows, the metacarpal,
// ulna and radius joints, belong to no finger and are filed under the thumb, so a thumb result
// does not prove that the joint lies in the thumb.
const qvErgoFinger s_jointFinger[] = {
    QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_INDEX,
    QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_MIDDLE,
    QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_RING,
    QV_ERGOFINGER_RING,   QV_ERGOFINGER_RING,   QV_ERGOFINGER_RING,   QV_ERGOFINGER_RING,   QV_ERGOFINGER_PINKY,
    QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_THUMB,
    QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB};
static_assert(sizeof(s_jointFinger) / sizeof(s_jointFinger[0]) == QV_NUM_ERGO_JOINTS, "one row per joint");

// Same layout as the joints: four thumb bones, then five for each other finger. The last three
// rows, metacarpal, ulna and radius, again count as thumb. The order has to agree with the bone
// names in Get_wszErgoBone.
const qvErgoFinger s_boneFinger[] = {
    QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_INDEX,
    QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_INDEX,  QV_ERGOFINGER_MIDDLE,
    QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_MIDDLE, QV_ERGOFINGER_RING,
    QV_ERGOFINGER_RING,   QV_ERGOFINGER_RING,   QV_ERGOFINGER_RING,   QV_ERGOFINGER_RING,   QV_ERGOFINGER_PINKY,
    QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_PINKY,  QV_ERGOFINGER_THUMB,
    QV_ERGOFINGER_THUMB,  QV_ERGOFINGER_THUMB};
static_assert(sizeof(s_boneFinger) / sizeof(s_boneFinger[0]) == QV_NUM_ERGO_BONES, "one row per bone");

// OpenGL constants, written out so that this table needs no GL header.
const unsigned s_nTexFunction[] = {0x2100 /*GL_MODULATE*/, 0x2101 /*GL_DECAL*/, 0x0BE2 /*GL_BLEND*/,
                                   0x1E01 /*GL_REPLACE*/};
const unsigned s_nTexRepeat[] = {0x2900 /*GL_CLAMP*/, 0x2901 /*GL_REPEAT*/};
// The first two filters read the base image alone; the other four need a texture with mipmap
// levels. The order must follow qvTexMinFilter, as the enum value is the index.
const unsigned s_nTexMinFilter[] = {0x2600 /*GL_NEAREST*/,
                                    0x2601 /*GL_LINEAR*/,
                                    0x2700 /*GL_NEAREST_MIPMAP_NEAREST*/,
                                    0x2701 /*GL_LINEAR_MIPMAP_NEAREST*/,
                                    0x2702 /*GL_NEAREST_MIPMAP_LINEAR*/,
                                    0x2703 /*GL_LINEAR_MIPMAP_LINEAR*/};
const unsigned s_nTexMagFilter[] = {0x2600 /*GL_NEAREST*/, 0x2601 /*GL_LINEAR*/};

// White, red, green and blue. White comes first and is therefore also what an unknown material
// gets.
const float s_fDiffuseColor[][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// Both values are narrowed to float before the subtraction, so large numbers compare more coarsely
// than the tolerance suggests: 100000.0 and 100000.002 round to the same float and count as
// similar. A NaN fails both comparisons and is similar to nothing, itself included.
bool SimilarFloat(double a, double b) {
  const float d = static_cast<float>(a) - static_cast<float>(b);
  const float kTolerance = 0.001f;
  return d >= -kTolerance && d <= kTolerance;
}

// The function object lives inside this function so that it is built on the first call, whichever
// source file's start-up code makes it. It is returned by reference because Set_fnResourceFile
// assigns through it.
std::function<std::wstring(const std::wstring&)>& ResourceFileResolver() {
  static std::function<std::wstring(const std::wstring&)> s_fn;
  return s_fn;
}

}  // namespace

// Indexed by qvPolyCount: 2D polygons, 3D polygons, and the size of the biggest mesh.
// Get_wszPolyCount prints these under titles in the same order.
unsigned QvGeoUtils::m_nPolyCount[3] = {0, 0, 0};
std::wstring QvGeoUtils::m_wszCurrentMesh;
std::wstring QvGeoUtils::m_wszBiggestMesh;
bool QvGeoUtils::m_bShowGLStatistics = false;

// ---- Interpolation ----

double LinearInterpolate(double y1, double y2, double mu) { return y1 * (1.0 - mu) + y2 * mu; }

// The cosine turns mu into a weight that leaves 0 and reaches 1 with zero slope. At mu = 0.25 the
// weight is about 0.146 instead of 0.25; at 0.5 it is exactly half way.
double CosineInterpolate(double y1, double y2, double mu) {
  const double f = (1.0 - std::cos(kPi * mu)) * 0.5;
  return y1 * (1.0 - f) + y2 * f;
}

// The outer points only shape the slopes, which are y2 - y0 at the start and y3 - y1 at the end,
// so neighbouring segments of one curve join without a kink. For 0, 1, 2, 3 the coefficients are
// 2, -3, 2, 1, and mu = 0.5 gives 0.25 - 0.75 + 1 + 1 = 1.5.
double CubicInterpolate(double y0, double y1, double y2, double y3, double mu) {
  const double a0 = y3 - y2 - y0 + y1;
  const double a1 = y0 - y1 - a0;
  const double a2 = y2 - y0;
  const double a3 = y1;
  return a0 * mu * mu * mu + a1 * mu * mu + a2 * mu + a3;
}

// Outside 0..1 the kinds behave differently. From 10 to 20 at t = 1.5, the linear blend runs on to
// 25, while the cosine weight swings back to 0.5 and gives 15.
double QvGeoUtils::Lerp(double a, double b, double t, qvGeoLerp eKind) {
  switch (eKind) {
    case QV_GEOLERP_LINEAR:
      return a + (b - a) * t;
    case QV_GEOLERP_COSINE: {
      const double f = (1.0 - std::cos(kPi * t)) * 0.5;
      return a * (1.0 - f) + b * f;
    }
    case QV_GEOLERP_CUBIC:
      // The cubic through a, a, b, b: its square and cube terms vanish, leaving the linear blend.
      // Channels hold only their two neighbouring poles, so there are no outer points to curve by.
      return a + (b - a) * t;
  }
  // Reached by a kind that has no case above; the value then holds at a for every t.
  return a;
}

// ---- Near-equality ----

bool QvGeoUtils::Get_bSimilar_DOUBLE(double a, double b) { return SimilarFloat(a, b); }

// Each axis is tested by itself, so the tolerance is a box and not a distance: a point 0.0009 away
// on all three axes is similar, although it lies about 0.0016 away. Similarity does not chain
// either: 0 matches 0.0008 and 0.0008 matches 0.0016, but 0 does not match 0.0016.
bool QvGeoUtils::Get_bSimilar_VECTOR4(const QvVector4f& a, const QvVector4f& b) {
  return SimilarFloat(a.m_fX, b.m_fX) && SimilarFloat(a.m_fY, b.m_fY) && SimilarFloat(a.m_fZ, b.m_fZ);
}

// Opacity counts here, unlike in Get_eClosestColorIndex: two colours that differ in alpha alone
// are not similar.
bool QvGeoUtils::Get_bSimilar_RGBA(const QvColorRgba& a, const QvColorRgba& b) {
  return SimilarFloat(a.m_fR, b.m_fR) && SimilarFloat(a.m_fG, b.m_fG) && SimilarFloat(a.m_fB, b.m_fB) &&
         SimilarFloat(a.m_fA, b.m_fA);
}

// ---- Channel groups ----

qvChannelGroup QvGeoUtils::Get_eGeoChannel_To_eChannelGroup(qvGeoChannel e, unsigned* pziPosition) {
  // One row answers for both results, so group and position always agree. The uniform scale, for
  // instance, gives the scale group and position 3. Callers that need only the group pass null for
  // the position.
  const qvChannelRow& row = RowOf(s_channelTable, e);
  if (pziPosition) *pziPosition = row.ziPosition;
  return row.eGroup;
}

void QvGeoUtils::Get_eChannelGroup_MinMax(qvChannelGroup e, qvGeoChannel* peMinMax) {
  if (!peMinMax) return;
  // A reference to the two-element row, since an array cannot be copied out by value. The caller's
  // buffer must have room for two channels.
  const qvGeoChannel(&range)[2] = RowOf(s_groupRange, e);
  peMinMax[0] = range[0];
  peMinMax[1] = range[1];
}

qvColorIndex QvGeoUtils::Get_eGeoChannel_To_eColorIndex(qvGeoChannel e) { return RowOf(s_channelTable, e).eColor; }

// ---- Instruments ----

qvGeoInstrument QvGeoUtils::Get_eInstrument_To_eGeoInstrument(qvInstrument eInstrument, unsigned nModel) {
  // Get_Model brings a number past the last model back into range, so any nModel ends at a real
  // model of the instrument.
  return QvInstrumentKind::Of(eInstrument).Get_Model(nModel).eGeoInstrument;
}

// The reverse of Get_eInstrument_To_eGeoInstrument, but not an exact one: a 3D model that no
// number picks reports 0, and mapping that back leads to the instrument's first model instead.
void QvGeoUtils::Get_eGeoInstrument_To_eInstrument(qvGeoInstrument e, qvInstrument* peInstrument, unsigned* pziModel) {
  if (peInstrument) *peInstrument = QvInstrumentKind::Get_GeoModel(e).eInstrument;
  if (pziModel) *pziModel = QvInstrumentKind::Get_ziModelNumber(e);
}

unsigned QvGeoUtils::Get_nGeoModels(qvInstrument e) { return QvInstrumentKind::Of(e).nModels; }

// A model's strings are its tablature staff's; a model of an instrument without a neck has none.
unsigned QvGeoUtils::Get_nGeoInstrumentStrings(qvGeoInstrument e) {
  // The kind is asked first, so the tablature staff in the row of an instrument without a neck is
  // never taken for a string count; such a model gives 0.
  const QvGeoModel& row = QvInstrumentKind::Get_GeoModel(e);
  return QvInstrumentKind::Get_bStringed(row.eInstrument) ? QvInstrumentKind::Get_nTabLines(row.eTab) : 0u;
}

unsigned QvGeoUtils::Get_nInstrumentFocuses(qvInstrument e) { return QvInstrumentKind::Of(e).nFocuses; }

qvStaff QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(qvInstrument eInstrument, unsigned nModel) {
  // An instrument without strings still gets a valid staff, the six-string guitar's. The result
  // therefore does not tell whether the instrument has a tablature at all.
  if (!QvInstrumentKind::Get_bStringed(eInstrument)) return QV_STAFF_6_STRING_GUITAR_TAB;
  return QvInstrumentKind::Get_GeoModel(Get_eInstrument_To_eGeoInstrument(eInstrument, nModel)).eTab;
}

void QvGeoUtils::Set_fnResourceFile(const std::function<std::wstring(const std::wstring&)>& fn) {
  ResourceFileResolver() = fn;
}

std::wstring QvGeoUtils::Get_wszGeoInstrument_Filename(qvGeoInstrument e) {
  const std::wstring wszName = QvInstrumentKind::Get_GeoModel(e).wszFile;
  const std::function<std::wstring(const std::wstring&)>& fn = ResourceFileResolver();
  // A resolver that has been set replaces the default completely: it receives the bare file name
  // and its answer is returned unchanged, even when that is empty. The OS adaptor is asked only
  // while none is set.
  if (fn) return fn(wszName);
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, wszName.c_str());
}

unsigned QvGeoUtils::Get_nIOVertexValues(qvIOVertex e) { return RowOf(s_nIOVertexValues, e); }

qvErgoFinger QvGeoUtils::Get_eErgoJoint_To_eErgoFinger(qvErgoJoint e) { return RowOf(s_jointFinger, e); }

qvErgoFinger QvGeoUtils::Get_eErgoBone_To_eErgoFinger(qvErgoBone e) { return RowOf(s_boneFinger, e); }

// ---- Textures and materials ----

unsigned QvGeoUtils::Get_nTexFunction(qvTexFunction e) { return RowOf(s_nTexFunction, e); }
unsigned QvGeoUtils::Get_nTexRepeat(qvTexRepeat e) { return RowOf(s_nTexRepeat, e); }
unsigned QvGeoUtils::Get_nTexMinFilter(qvTexMinFilter e) { return RowOf(s_nTexMinFilter, e); }
unsigned QvGeoUtils::Get_nTexMagFilter(qvTexMagFilter e) { return RowOf(s_nTexMagFilter, e); }

// The search starts at 1 because row 0, Modulate, is the answer when nothing matches. GL_REPLACE,
// 0x1E01, is found at 3, while GL_MODULATE and an unknown mode both run through to the final
// return.
qvTexFunction QvGeoUtils::Get_eTexFunction(unsigned nGLMode) {
  for (unsigned i = 1; i < sizeof(s_nTexFunction) / sizeof(s_nTexFunction[0]); ++i)
    if (s_nTexFunction[i] == nGLMode) return static_cast<qvTexFunction>(i);
  return QV_TEXFUNCTION_MODULATE;
}

// The buffer must hold four doubles.
void QvGeoUtils::Get_cDefaultMaterial(qvDefaultMaterial e, double* pc) {
  if (!pc) return;
  const float(&rgb)[3] = RowOf(s_fDiffuseColor, e);
  pc[0] = rgb[0];
  pc[1] = rgb[1];
  pc[2] = rgb[2];
  pc[3] = 1.0;  // default materials are opaque
}

// ---- The palette ----

qvColorIndex QvGeoUtils::Get_eClosestColorIndex(const QvColorRgba& k) {
  qvColorIndex eBest = QV_COLORINDEX_WHITE;
  // Larger than any distance between two colours with components in 0..1, which is at most about
  // 1.73, so the first palette entry replaces it. A colour with a NaN component never compares
  // smaller, and white stays the answer.
  double fBest = 1000.0;
  for (unsigned i = 0; i < QV_NUM_COLOR_INDICES; ++i) {
    double rgb[3];
    QvColorRgba::Index_To_NormalizedRgb(static_cast<qvColorIndex>(i), rgb);
    const double dr = k.m_fR - rgb[0], dg = k.m_fG - rgb[1], db = k.m_fB - rgb[2];
    // Straight-line distance in RGB: (0.9, 0.1, 0.1) lies about 0.17 from an entry of (1, 0, 0).
    const double fDist = std::sqrt(dr * dr + dg * dg + db * db);
    // The comparison must stay strict: with <= a later entry at the same distance would replace
    // the earlier one.
    if (fDist < fBest) {
      fBest = fDist;
      eBest = static_cast<qvColorIndex>(i);
    }
  }
  return eBest;
}

std::wstring QvGeoUtils::Get_wszClosestColorIndex(const QvColorRgba& k) {
  return Get_wszColorIndex(Get_eClosestColorIndex(k));
}

// ---- SVG ----

// The names lowered once into a table: lowering all of them again for every element of a file was
// a quarter of reading one of many shapes. The first kind of a name wins, as the walk in order did.
bool QvGeoUtils::Get_eSvgElement(const wchar_t* wszText, qvSvgElement& eOut) {
  if (!wszText) return false;
  // The table is built on the first call that has a text, and C++ guarantees a single
  // initialization even when several threads arrive together. After that it is only read, so
  // lookups need no lock.
  static const std::unordered_map<std::wstring, qvSvgElement> s_mapByName = [] {
    std::unordered_map<std::wstring, qvSvgElement> map;
    for (unsigned i = 0; i < QV_NUM_SVG_ELEMENTS; ++i) {
      std::wstring wszName = Get_wszSvgElement(static_cast<qvSvgElement>(i));
      for (wchar_t& c : wszName) c = static_cast<wchar_t>(std::towlower(c));
      // emplace leaves an entry that is already there alone, which is what lets the first kind
      // keep a shared name; operator[] with an assignment would let the last one win.
      map.emplace(wszName, static_cast<qvSvgElement>(i));
    }
    return map;
  }();
  // The text is lowered the same way as the table's keys, and the two must stay alike or nothing
  // matches. Blanks and prefixes are kept, so "RECT" is looked up as "rect" but " rect" as it
  // stands.
  std::wstring wszLower(wszText);
  for (wchar_t& c : wszLower) c = static_cast<wchar_t>(std::towlower(c));
  const auto it = s_mapByName.find(wszLower);
  if (it == s_mapByName.end()) return false;
  eOut = it->second;
  return true;
}

// ---- Polygon statistics ----

QvScopeCountedMesh::QvScopeCountedMesh(const std::wstring& wszMesh) : m_wszOuter(QvGeoUtils::m_wszCurrentMesh) {
  // The outer name was already copied by the initializer, before this line overwrites it; the
  // order matters, as both use the same static string.
  QvGeoUtils::m_wszCurrentMesh = wszMesh;
}

// Scopes must end in the reverse order of their start, as local variables do. After "Body" drawn
// inside "Guitar" ends, polygons count for "Guitar" again.
QvScopeCountedMesh::~QvScopeCountedMesh() { QvGeoUtils::m_wszCurrentMesh = m_wszOuter; }

// Clears counts and names but leaves the display switch m_bShowGLStatistics. Call it outside any
// QvScopeCountedMesh, since the destructor of a live one would put its saved name back.
void QvGeoUtils::Reset_PolyCountsAll() {
  m_nPolyCount[0] = m_nPolyCount[1] = m_nPolyCount[2] = 0;
  m_wszCurrentMesh.clear();
  m_wszBiggestMesh.clear();
}

std::wstring QvGeoUtils::Get_wszPolyCount(qvPolyCount e, bool) {
  static const std::wstring s_titles[] = {L"2d polys", L"3d polys", L"biggest"};
  // Checked here and not through RowOf, because a stray value should give an empty text and not
  // the 2D count. The bound relies on the biggest count being the last entry of both three-entry
  // arrays.
  if (e < 0 || e > QV_POLYCOUNT_BIGGEST) return std::wstring();
  std::wstring wsz = s_titles[e] + L" = " + std::to_wstring(m_nPolyCount[e]);
  if (e == QV_POLYCOUNT_BIGGEST && !m_wszBiggestMesh.empty()) wsz += L" - " + m_wszBiggestMesh;
  return wsz;
}

// piViewport holds left, bottom, width and height, as glGetIntegerv returns them, and must not be
// null. Codes of different axes add up: with {100, 0, 800, 600}, the point (50, 700, 0.5) gives 1
// + 8 = 9. Zero means inside, edges included. Two points that share a bit lie beyond the same
// edge, so the line between them cannot cross the window.
int QvGeoUtils::Get_nWindowOutcode(double x, double y, double z, const int* piViewport) {
  int nCode = 0;
  // The left edge is subtracted from x in double and the rest compared with the width, so left
  // plus width is never added up as ints. With left 100 and width 800, x = 900 is still inside.
  if (x < piViewport[0]) nCode |= 1;
  else if (x - piViewport[0] > piViewport[2]) nCode |= 2;
  if (y < piViewport[1]) nCode |= 4;
  else if (y - piViewport[1] > piViewport[3]) nCode |= 8;
  if (z < 0) nCode |= 16;
  else if (z > 1) nCode |= 32;
  return nCode;
}

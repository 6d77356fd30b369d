// The root tables: one row per root value, read by every mapping that needs it.
#include "geometry/GROOT_UTILS.h"

#include "geometry/GSITEM.h"

#include <cwctype>
#include <sstream>

namespace {

struct qvGeoRootRow {
  qvItemType eType;
  qvGeoClass eClass;
  bool bFlat;
  bool bShaded;
};

// Rows are found by using the root value as the index, so their order must follow qvGeoRoot. The
// size is fixed by QV_GEOROOT_COUNT, so a forgotten row would be filled with zeros and not
// reported by the compiler.
constexpr qvGeoRootRow s_geoRoots[QV_GEOROOT_COUNT] = {
    {QV_ITEMTYPE_TRANSFORM, QV_GEOCLASS_SHARED, true, false},
    {QV_ITEMTYPE_TEXSHAPE, QV_GEOCLASS_SHARED, true, false},
    {QV_ITEMTYPE_POINT, QV_GEOCLASS_SHARED, true, false},
    {QV_ITEMTYPE_CURVE, QV_GEOCLASS_SHARED, true, false},
    {QV_ITEMTYPE_SURFACE, QV_GEOCLASS_SHARED, false, true},
    {QV_ITEMTYPE_POLYMESH, QV_GEOCLASS_SHARED, false, true},
    {QV_ITEMTYPE_CTLREFGROUP, QV_GEOCLASS_SHARED, false, false},
    {QV_ITEMTYPE_GEOMETRY, QV_GEOCLASS_OWN, false, true},
    {QV_ITEMTYPE_CAMERA, QV_GEOCLASS_SCENE, true, false},
    {QV_ITEMTYPE_LIGHT, QV_GEOCLASS_SCENE, true, false},
    {QV_ITEMTYPE_GRID, QV_GEOCLASS_SCENE, false, false},
    {QV_ITEMTYPE_MATERIAL, QV_GEOCLASS_SCENE, false, false},
    {QV_ITEMTYPE_ORTHO, QV_GEOCLASS_SCENE, false, false},
    {QV_ITEMTYPE_KEYFRAME, QV_GEOCLASS_SHARED, false, false},
};

struct qvSlideRootRow {
  qvItemType eType;
  qvGeoClass eClass;
  // Canvas and transitions are found by their own accessors, not by their type.
  bool bMapped;
};

// Also indexed by root value. An unmapped row still answers lookups from root to type and class;
// only the search from type to root passes over it.
constexpr qvSlideRootRow s_slideRoots[QV_SLIDEROOT_COUNT] = {
    {QV_ITEMTYPE_CANVAS, QV_GEOCLASS_SHARED, false},     {QV_ITEMTYPE_TRACK, QV_GEOCLASS_OWN, true},
    {QV_ITEMTYPE_SECTION, QV_GEOCLASS_OWN, true},        {QV_ITEMTYPE_COMMENT, QV_GEOCLASS_OWN, true},
    {QV_ITEMTYPE_CLIP, QV_GEOCLASS_OWN, true},           {QV_ITEMTYPE_EXSTEP, QV_GEOCLASS_OWN, true},
    {QV_ITEMTYPE_TRANSITION, QV_GEOCLASS_SHARED, false}, {QV_ITEMTYPE_PROGRAM, QV_GEOCLASS_OWN, true},
    {QV_ITEMTYPE_REGION, QV_GEOCLASS_SHARED, true},      {QV_ITEMTYPE_NOTE, QV_GEOCLASS_SHARED, true},
    {QV_ITEMTYPE_CHANGE, QV_GEOCLASS_OWN, true},         {QV_ITEMTYPE_CHORD, QV_GEOCLASS_SHARED, true},
    {QV_ITEMTYPE_MELODY, QV_GEOCLASS_SHARED, true},      {QV_ITEMTYPE_DRUMS, QV_GEOCLASS_SHARED, true},
};

// The item type of each library list; Category holds none.
constexpr qvItemType s_libRootTypes[QV_LIBROOT_COUNT] = {
    QV_ITEMTYPE_NONE,  QV_ITEMTYPE_PROJECT,  QV_ITEMTYPE_SLIDE,    QV_ITEMTYPE_AUDIO, QV_ITEMTYPE_MIDI,
    QV_ITEMTYPE_IMAGE, QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_MOVIE,
};

// The last list has no item type of its own, which is why the search in Get_eNotaRoot ends one
// entry earlier.
constexpr qvItemType s_notaRootTypes[QV_NOTAROOT_COUNT] = {
    QV_ITEMTYPE_STAFF, QV_ITEMTYPE_AUTONOTATION, QV_ITEMTYPE_STAFFCURSOR, QV_ITEMTYPE_STAFFGROUP, QV_ITEMTYPE_NONE,
};

}  // namespace

bool QvRootUtils::ItemType_To_TargetID(qvItemType eType, qvTargetID* peSlot) {
  return QvItem::ItemType_To_TargetID(eType, peSlot);
}

bool QvRootUtils::ItemType_To_LibRoot(qvItemType eType, qvLibRoot* peRoot) {
  // Category is stored with QV_ITEMTYPE_NONE, so without this test the search would report
  // Category for an item of no type.
  if (eType == QV_ITEMTYPE_NONE) return false;
  for (int i = 0; i < QV_LIBROOT_COUNT; ++i) {
    if (s_libRootTypes[i] != eType) continue;
    // The pointer may be null when the caller only wants to know whether a list exists. On failure
    // the target is left untouched.
    if (peRoot) *peRoot = static_cast<qvLibRoot>(i);
    return true;
  }
  return false;
}

// Relies on the media kinds having the same order as the library lists, two places earlier: media
// value 1 gives 3, the Audio list.
qvLibRoot QvRootUtils::Get_eMedia_To_LibRoot(qvMedia eMedia) { return static_cast<qvLibRoot>(eMedia + 2); }

std::wstring QvRootUtils::Get_wszLibRoot(qvLibRoot eRoot) {
  const wchar_t* const names[QV_LIBROOT_COUNT] = {L"Category", L"Project",  L"Slide",    L"Audio", L"Midi",
                                                  L"Image",    L"Notation", L"Geometry", L"Movie"};
  // Unlike the geometry name functions, this does not check the range, so eRoot must be a valid
  // list.
  return names[eRoot];
}

qvGeoRoot QvRootUtils::Get_eGeoRoot(qvItemType eType) {
  for (int i = 0; i < QV_GEOROOT_COUNT; ++i)
    if (s_geoRoots[i].eType == eType) return static_cast<qvGeoRoot>(i);
  // An unknown type gets the same answer as a real point, so a caller that must tell them apart
  // has to check the type itself.
  return QV_GEOROOT_POINT;
}

qvItemType QvRootUtils::Get_eItemType(qvGeoRoot eRoot) { return s_geoRoots[eRoot].eType; }

std::wstring QvRootUtils::Get_wszGeoRoot(qvGeoRoot eRoot) {
  static const std::wstring s_names[QV_GEOROOT_COUNT] = {
      L"transform", L"texshape", L"point", L"curve", L"surface",  L"polymesh", L"ctlrefgroup",
      L"geometry",  L"camera",   L"light", L"grid",  L"material", L"ortho",    L"keyframe"};
  return s_names[eRoot];
}

// Finds a root by running through the names of Get_wszGeoRoot, so the two directions cannot drift
// apart. The match is exact and case-sensitive: "curve" is found, "Curve" is not.
bool QvRootUtils::Get_eGeoRoot(const std::wstring& wszName, qvGeoRoot* peRoot) {
  for (int i = 0; i < QV_GEOROOT_COUNT; ++i) {
    if (Get_wszGeoRoot(static_cast<qvGeoRoot>(i)) != wszName) continue;
    if (peRoot) *peRoot = static_cast<qvGeoRoot>(i);
    return true;
  }
  return false;
}

qvSlideRoot QvRootUtils::Get_eSlideRoot(qvItemType eType) {
  for (int i = 0; i < QV_SLIDEROOT_COUNT; ++i)
    if (s_slideRoots[i].bMapped && s_slideRoots[i].eType == eType) return static_cast<qvSlideRoot>(i);
  // Canvas and transition types end here as well, since their rows are not mapped, as do types
  // without a row.
  return QV_SLIDEROOT_SLIDECANVAS;
}

qvItemType QvRootUtils::Get_eItemType(qvSlideRoot eRoot) { return s_slideRoots[eRoot].eType; }

// Tracks and edit areas have one root each, so these four mappings are constants and ignore their
// argument.
qvTrackRoot QvRootUtils::Get_eTrackRoot(qvItemType) { return QV_TRACKROOT_REGION; }
qvItemType QvRootUtils::Get_eItemType(qvTrackRoot) { return QV_ITEMTYPE_REGION; }
qvEditRoot QvRootUtils::Get_eEditRoot(qvItemType) { return QV_EDITROOT_NOTE; }
qvItemType QvRootUtils::Get_eItemType(qvEditRoot) { return QV_ITEMTYPE_NOTE; }

qvNotaRoot QvRootUtils::Get_eNotaRoot(qvItemType eType) {
  // The staff list is also every unknown type's default, so only the other three are searched.
  for (int i = QV_NOTAROOT_AUTONOTATION; i <= QV_NOTAROOT_STAFFGROUP; ++i)
    if (s_notaRootTypes[i] == eType) return static_cast<qvNotaRoot>(i);
  return QV_NOTAROOT_STAFF;
}

qvItemType QvRootUtils::Get_eItemType(qvNotaRoot eRoot) { return s_notaRootTypes[eRoot]; }

bool QvRootUtils::Get_bShadedType(qvGeoRoot eRoot) { return s_geoRoots[eRoot].bShaded; }
bool QvRootUtils::Get_bFlatType(qvGeoRoot eRoot) { return s_geoRoots[eRoot].bFlat; }
qvGeoClass QvRootUtils::Get_eGeoClass(qvGeoRoot eRoot) { return s_geoRoots[eRoot].eClass; }
qvGeoClass QvRootUtils::Get_eGeoClass(qvSlideRoot eRoot) { return s_slideRoots[eRoot].eClass; }

bool QvRootUtils::Get_bDrawFilter(qvGeoDrawMode, bool* pbDraw, bool) {
  if (!pbDraw) return false;
  // The array must have room for QV_GEOROOT_COUNT entries. The draw mode and the last flag have no
  // influence: each root is switched on.
  for (int i = 0; i < QV_GEOROOT_COUNT; ++i) pbDraw[i] = true;
  return true;
}

// Reads a list of name=index levels: "track=2,region=15" gives ("track", 2) and ("region", 15).
// Levels are gathered in a local vector and handed over only at the end, so malformed text leaves
// the caller's vector as it was.
bool QvRootUtils::Parse_EncodedId(const std::wstring& wszEncodedId,
                                  std::vector<std::pair<std::wstring, unsigned>>* pvLevels) {
  std::vector<std::pair<std::wstring, unsigned>> vLevels;
  std::wistringstream in(wszEncodedId);
  // A single trailing comma is accepted, because getline finds nothing after it. An empty piece
  // elsewhere, as in "a=1,,b=2", has no equals sign and is refused below.
  for (std::wstring wszLevel; std::getline(in, wszLevel, L',');) {
    const std::size_t ziEquals = wszLevel.find(L'=');
    // Refuses a piece without "=", without a name ("=3") or without an index ("a=").
    if (ziEquals == std::wstring::npos || ziEquals == 0 || ziEquals + 1 == wszLevel.size()) return false;
    const std::wstring wszIndex = wszLevel.substr(ziEquals + 1);
    // Nine digits make at most 999999999, which fits a 32-bit unsigned, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (wszIndex.size() > 9) return false;
    unsigned zi = 0;
    for (const wchar_t c : wszIndex) {
      if (c < L'0' || c > L'9') return false;
      // For "42" zi goes from 0 to 4 and then to 42.
      zi = zi * 10 + static_cast<unsigned>(c - L'0');
    }
    vLevels.emplace_back(wszLevel.substr(0, ziEquals), zi);
  }
  // Empty input runs through the loop without a level and counts as a failure.
  if (vLevels.empty()) return false;
  if (pvLevels) *pvLevels = vLevels;
  return true;
}

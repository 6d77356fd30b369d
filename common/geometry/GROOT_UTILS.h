// The typed child lists ("roots") of every container kind, and the mappings between item types and
// those lists: the library's lists, a geometry's, a slide's, a track's, an editing container's and
// a notation's, the current-target slot of an item type, and the drawing groups of the roots.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_TYPES.h"
#include "geometry/QvSystemInfo.h"

// The library's lists; the list of a media kind is the kind plus 2, and Category stays empty.
enum qvLibRoot : int {
  QV_LIBROOT_CATEGORY = 0,
  QV_LIBROOT_PROJECT = 1,
  QV_LIBROOT_SLIDE = 2,
  QV_LIBROOT_AUDIO = 3,
  QV_LIBROOT_MIDI = 4,
  QV_LIBROOT_IMAGE = 5,
  QV_LIBROOT_NOTATION = 6,
  QV_LIBROOT_GEOMETRY = 7,
  QV_LIBROOT_MOVIE = 8
};
constexpr int QV_LIBROOT_COUNT = 9;

// A geometry's lists; the names (Get_wszGeoRoot) are also the keys of encoded geometry ids.
enum qvGeoRoot : int {
  QV_GEOROOT_TRANSFORM = 0,
  QV_GEOROOT_TEXSHAPE = 1,
  QV_GEOROOT_POINT = 2,
  QV_GEOROOT_CURVE = 3,
  QV_GEOROOT_SURFACE = 4,
  QV_GEOROOT_POLYMESH = 5,
  QV_GEOROOT_CTLREFGROUP = 6,
  QV_GEOROOT_GEOMETRY = 7,
  QV_GEOROOT_CAMERA = 8,
  QV_GEOROOT_LIGHT = 9,
  QV_GEOROOT_GRID = 10,
  QV_GEOROOT_MATERIAL = 11,
  QV_GEOROOT_ORTHO = 12,
  QV_GEOROOT_KEYFRAME = 13
};
constexpr int QV_GEOROOT_COUNT = 14;

// A slide's lists.
enum qvSlideRoot : int {
  QV_SLIDEROOT_SLIDECANVAS = 0,
  QV_SLIDEROOT_TRACK = 1,
  QV_SLIDEROOT_SECTION = 2,
  QV_SLIDEROOT_COMMENT = 3,
  QV_SLIDEROOT_CLIP = 4,
  QV_SLIDEROOT_EXERCISE = 5,
  QV_SLIDEROOT_TRANSITION = 6,
  QV_SLIDEROOT_PROGRAM = 7,
  QV_SLIDEROOT_REGION = 8,
  QV_SLIDEROOT_NOTE = 9,
  QV_SLIDEROOT_CHANGE = 10,
  QV_SLIDEROOT_CHORD = 11,
  QV_SLIDEROOT_MELODY = 12,
  QV_SLIDEROOT_DRUMS = 13
};
constexpr int QV_SLIDEROOT_COUNT = 14;

enum qvTrackRoot : int { QV_TRACKROOT_REGION = 0 };
enum qvEditRoot : int { QV_EDITROOT_NOTE = 0 };

// A notation's lists; the fifth holds no item type of its own.
enum qvNotaRoot : int {
  QV_NOTAROOT_STAFF = 0,
  QV_NOTAROOT_AUTONOTATION = 1,
  QV_NOTAROOT_STAFFCURSOR = 2,
  QV_NOTAROOT_STAFFGROUP = 3,
  QV_NOTAROOT_OTHER = 4
};
constexpr int QV_NOTAROOT_COUNT = 5;

// How the node views lay a root out: class 0 roots share one column, classes 1 and 2 get their own.
enum qvGeoClass : int { QV_GEOCLASS_SHARED = 0, QV_GEOCLASS_OWN = 1, QV_GEOCLASS_SCENE = 2 };

// Pure functions of their arguments. The forms that take a root value index their table without a
// bound check (callers pass only the values above); the item-type forms map an unknown type to
// their default root, and the ones with an out value report it with false instead.
class QvRootUtils {
public:
  // The levels of an encoded id ("camera=0" or "moviecanvas=0,moviecell=2"): key and index pairs
  // joined by "=" and separated by ","; false, nothing stored, for a text of no such levels or a
  // negative or malformed index.
  static bool Parse_EncodedId(const std::wstring& wszEncodedId, std::vector<std::pair<std::wstring, unsigned>>* pvLevels);
  // The current-target slot of an item type; false, *peSlot untouched, for a type without one.
  // The slot table belongs to the item base, which records the targets.
  static bool ItemType_To_TargetID(qvItemType eType, qvTargetID* peSlot);
  // The library list of the eight media-item and project types; false, *peRoot untouched, else.
  static bool ItemType_To_LibRoot(qvItemType eType, qvLibRoot* peRoot);
  static qvLibRoot Get_eMedia_To_LibRoot(qvMedia eMedia);
  static std::wstring Get_wszLibRoot(qvLibRoot eRoot);

  // Types outside the geometry table give QV_GEOROOT_POINT.
  static qvGeoRoot Get_eGeoRoot(qvItemType eType);
  static qvItemType Get_eItemType(qvGeoRoot eRoot);
  static std::wstring Get_wszGeoRoot(qvGeoRoot eRoot);
  // The root whose name is exactly the text (case-sensitive); false, *peRoot untouched, for none.
  static bool Get_eGeoRoot(const std::wstring& wszName, qvGeoRoot* peRoot);

  // Types outside the slide table (Canvas and Transition included) give 0.
  static qvSlideRoot Get_eSlideRoot(qvItemType eType);
  static qvItemType Get_eItemType(qvSlideRoot eRoot);
  static qvTrackRoot Get_eTrackRoot(qvItemType eType);
  static qvItemType Get_eItemType(qvTrackRoot eRoot);
  static qvEditRoot Get_eEditRoot(qvItemType eType);
  static qvItemType Get_eItemType(qvEditRoot eRoot);
  static qvNotaRoot Get_eNotaRoot(qvItemType eType);
  static qvItemType Get_eItemType(qvNotaRoot eRoot);

  // Roots whose items take materials and are hit by rays.
  static bool Get_bShadedType(qvGeoRoot eRoot);
  // Roots drawn unlit and flat in the shaded mode.
  static bool Get_bFlatType(qvGeoRoot eRoot);
  static qvGeoClass Get_eGeoClass(qvGeoRoot eRoot);
  static qvGeoClass Get_eGeoClass(qvSlideRoot eRoot);
  // The per-root draw flags of one geometry draw pass: every root is drawn, in every mode.
  static bool Get_bDrawFilter(qvGeoDrawMode eMode, bool* pbDraw, bool bFlag);
};

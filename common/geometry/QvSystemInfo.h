// The process-wide record of settings and scratch state shared by drawing, editing and the user
// interface, held once as QvItem::m_systemInfo. It lives beside the item base because its target
// table is made of item ids; its drawing settings, colour schemes and screen metrics arrive with
// the code that uses them.
#pragma once

#include "basics/QvColorRgba.h"
#include "geometry/GSITEM_TYPES.h"

// The slots of the current-target table. Slot 15 holds the last editable item that became a
// target, slot 17 the last top-of-tree scene; slot 16 is never used. The values index the table,
// so they never move.
enum qvTargetID : int {
  QV_TARGETID_PROJECT = 0,
  QV_TARGETID_MEDIA_ENTRY = 1,
  QV_TARGETID_TRACK = 2,
  QV_TARGETID_REGION = 3,
  QV_TARGETID_NOTE = 4,
  QV_TARGETID_SLIDE = 5,
  QV_TARGETID_SECTION = 6,
  QV_TARGETID_VOXLINE = 7,
  QV_TARGETID_CHANGE = 8,
  QV_TARGETID_AUDIO = 9,
  QV_TARGETID_MIDI = 10,
  QV_TARGETID_IMAGE = 11,
  QV_TARGETID_MOVIE = 12,
  QV_TARGETID_PARAMETER = 13,
  QV_TARGETID_INSPECTORENTRY = 14,
  QV_TARGETID_EDITABLE_ITEM = 15,
  QV_TARGETID_UNUSED = 16,
  QV_TARGETID_TOP_GEOMETRY = 17,
  QV_TARGETID_GEOMETRY = 18,
  QV_TARGETID_POINT = 19,
  QV_TARGETID_CURVE = 20,
  QV_TARGETID_SURFACE = 21,
  QV_TARGETID_POLYMESH = 22,
  QV_TARGETID_CAMERA = 23,
  QV_TARGETID_LIGHT = 24,
  QV_TARGETID_MATERIAL = 25,
  QV_TARGETID_GRID = 26,
  QV_TARGETID_KEYFRAME = 27,
  QV_TARGETID_CANVAS = 28,
  QV_TARGETID_CELL = 29,
  QV_TARGETID_TABLECELL = 30,
  QV_TARGETID_STAFF = 31,
  QV_TARGETID_NOTE_GROUP = 32,
  QV_TARGETID_NOTATION = 33,
  QV_TARGETID_AUTONOTATION = 34,
  QV_TARGETID_STAFFCURSOR = 35,
  QV_TARGETID_STAFFGROUP = 36
};

// Number of current-target slots (one per qvTargetID value).
constexpr unsigned QV_TARGETID_COUNT = 37;

class QvSystemInfo {
public:
  QvSystemInfo() = default;

  // The current target item of each slot; an all-zero id when the slot is empty.
  QvId m_idTargets[QV_TARGETID_COUNT];

  // Wireframe colours: items draw in their own palette colour unless m_bUseItemColors is clear;
  // selected and flagged items draw in these two.
  bool m_bUseItemColors = true;
  qvColorIndex m_eWireColorSelected = QV_COLORINDEX_WHITE;
  qvColorIndex m_eWireColorFlagged = QV_COLORINDEX_RED;

  // The UI shades of the active colour scheme (0 the text shade, 1 to 3 darker plates), red,
  // green and blue; a shade outside the scheme reads as shade 0.
  float m_aafGLUIColors[4][3] = {{0.9f, 0.9f, 0.9f}, {0.6f, 0.6f, 0.6f}, {0.3f, 0.3f, 0.3f}, {0.15f, 0.15f, 0.15f}};
  float Get_fGLUIColor_R(int eShade) const { return m_aafGLUIColors[Shade(eShade)][0]; }
  float Get_fGLUIColor_G(int eShade) const { return m_aafGLUIColors[Shade(eShade)][1]; }
  float Get_fGLUIColor_B(int eShade) const { return m_aafGLUIColors[Shade(eShade)][2]; }
  static int Shade(int eShade) { return eShade >= 0 && eShade < 4 ? eShade : 0; }
};

// The process-wide record of settings and scratch state shared by drawing, editing and the user
// interface, held once as QvItem::m_systemInfo: target slots, drawing and editing settings, the GL
// user-interface colour schemes, screen metrics and the shared control-point counter. It lives
// beside the item base because its target table is made of item ids. It has no lock: the main
// thread owns it; the display-link thread reads it only while drawing under the view's lock.
#pragma once

#include "basics/QvColorRgba.h"
#include "geometry/GSITEM_TYPES.h"

class QvVector4f;

// The shades of the GL user-interface colour schemes: 0 white through 8 black, 9 and 10 the accents.
enum qvGLUIShadeIndex : int {
  QV_GLUISHADE_0 = 0,
  QV_GLUISHADE_1,
  QV_GLUISHADE_2,
  QV_GLUISHADE_3,
  QV_GLUISHADE_4,
  QV_GLUISHADE_5,
  QV_GLUISHADE_6,
  QV_GLUISHADE_7,
  QV_GLUISHADE_8,
  QV_GLUISHADE_9,
  QV_GLUISHADE_10,
  QV_GLUISHADE_COUNT
};

constexpr int QV_GLUISCHEME_COUNT = 4;
// The scheme every colour getter uses in design mode.
constexpr int QV_GLUISCHEME_DESIGN = 2;
// Screen metrics measured in the view; metric 0 is the screen size of points.
constexpr int QV_SCREENSIZE_COUNT = 9;
// How many control points one collection pass may gather; a destination array holds this many.
constexpr int QV_MAX_CTL_POINTS = 9600;

// One screen metric: a size in pixels and what it measures in scene units in the current view.
struct qvScreenSize {
  int m_nPixels = 3;
  float m_fWorldSize = 10.0f;
};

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
  // A copy takes every setting and the target ids, but a new copy keeps default screen metrics
  // (they describe the view that measured them) and is not in the middle of a drag.
  QvSystemInfo(const QvSystemInfo& k);
  QvSystemInfo& operator=(const QvSystemInfo& k);

  // The settings of the first group below to their defaults; target ids, background and screen
  // metrics stay.
  void Reset();

  // ---- GL user-interface colours ----
  // From scheme 2 in design mode, else from m_iGLUIScheme; a shade or scheme outside the table
  // reads as shade 0 of scheme 0. The alpha output may be absent.
  void Get_fGLUIColor(int eShade, float* pfR, float* pfG, float* pfB, float* pfA = nullptr) const;
  float Get_fGLUIColor_R(int eShade) const { return Shade(eShade)[0]; }
  float Get_fGLUIColor_G(int eShade) const { return Shade(eShade)[1]; }
  float Get_fGLUIColor_B(int eShade) const { return Shade(eShade)[2]; }
  float Get_fGLUIColor_A(int eShade) const { return Shade(eShade)[3]; }
  // Writes the shade of scheme m_iGLUIScheme in the table all records share. Main thread only,
  // never while drawing.
  void Set_fGLUIColor(int eShade, float r, float g, float b, float a);

  // ---- Screen metrics and control points ----
  // Resets the nine pixel sizes and measures each in the current GL view: the distance between the
  // unprojected window points (0, 0) and (n, n) at depth 0. Needs a current GL context.
  bool DefScreenSizes();
  // Appends a copy of the source to pvDest[m_nCtlCount] while fewer than QV_MAX_CTL_POINTS were
  // collected; at the limit nothing is copied.
  void Add_ctl(const QvVector4f& vSource, QvVector4f* pvDest);
  static bool IsTypeAnimate(qvItemType) { return true; }

  // ---- Settings (Reset restores these) ----
  int m_eViewEditMode = 0;
  // The shared grid size: every new grid writes its size here; camera icons, the default view
  // records and fitting a box to the view scale by it.
  double m_fWorldSize = 1000.0;
  // The icon size factor of every camera and light icon, set in the camera inspector.
  double m_fIconScale = 1.0;
  bool m_bTrimSpace = true;
  // Items draw in their own palette colour unless this is clear (wireframes black, materials white);
  // selected and marked items draw in the two colours after it.
  bool m_bItemColors = true;
  qvColorIndex m_eNewItemColor = QV_COLORINDEX_RED;
  bool m_bEvalLineMesh = false;
  bool m_bLighting = false;
  // A frame is being drawn (the core view sets it for the frame; the UI timers wait meanwhile).
  bool m_bDrawing = false;
  // An arrow popup menu is up: drawing may take its faster path meanwhile.
  bool m_bDrawFaster = false;
  // The bounding-box draw mode shades its boxes as the shaded mode does.
  bool m_bShadedBBox = false;
  // The GL quality level: above 1 the light has its specular part.
  int m_nGLQuality = 2;
  qvColorIndex m_eCtlBackColor = QV_COLORINDEX_WHITE;
  qvColorIndex m_eSelectedColor = QV_COLORINDEX_WHITE;
  qvColorIndex m_eBaseColor = QV_COLORINDEX_WHITE;
  qvColorIndex m_eMarkedColor = QV_COLORINDEX_RED;
  qvItemType m_eDrawFilter = QV_ITEMTYPE_NONE;
  bool m_bShowGeometry = true;
  bool m_bShowCameras = true;
  bool m_bShowLights = true;
  bool m_bShowPoints = true;
  bool m_bShowCurves = true;
  bool m_bShowSurfaces = true;
  bool m_bShowTexShapes = false;
  bool m_bShowTransforms = false;
  int m_nCtlCount = 0;
  int m_eCurveCtlMode = 0;
  bool m_bTranslucentUI = false;
  bool m_bDesignModeLocked = true;
  bool m_bDesignMode = false;
  // The colour of the control handles of a drag-and-drop target.
  qvColorIndex m_eDragDropColor = QV_COLORINDEX_RED;
  double m_fPointExtent = 0.0;
  bool m_bShowNormals = false;
  float m_fNormalSize = 10.0f;
  // Every point item draws as a dot of twice this many pixels (the point inspector's "Screen Size:").
  int m_nPointScreenSize = 3;
  // The sphere and the axes a control reference draws at its vertex.
  float m_fRefMarkerSize = 10.0f;
  float m_fRefAxisLength = 10.0f;
  bool m_bUIDragging = false;
  int m_iGLUIScheme = 0;
  int m_iLightLevel = 2;
  // How much of the material the GL solids set: 0 diffuse only, 1 with ambient, 2 with specular.
  int m_iMaterialLevel = 2;

  // ---- Kept by Reset ----
  // The current target item of each slot; an all-zero id when the slot is empty.
  QvId m_idTargets[QV_TARGETID_COUNT];
  // The scene new items go to when it is set (all zero: none).
  QvId m_idDefaultParent;
  QvColorRgba m_kBackColor;
  qvScreenSize m_aScreenSizes[QV_SCREENSIZE_COUNT];
  bool m_bDisplayLists = false;

private:
  const float* Shade(int eShade) const;
};

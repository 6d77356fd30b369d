// The orthographic view of a scene (QvOrtho) and the view records: QvViewpoint, the plain pose
// record the core view keeps for its custom viewpoints, and QvView, the named view item that stores
// an orthographic pose and camera values. QvOrtho's own members are in GGEO_ORTHO_VIEW.cpp, its
// navigation (zooms, pans, the trackball) in GGEO_ORTHO_NAV.cpp, storing it into and restoring it
// from the records in GGEO_VIEW.cpp.
//
// Threads: no lock. Used on the main thread, or on the display-link thread while a movie plays,
// under the view's drawing locks; the class-wide values are shared by every view unguarded.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "geometry/GGEO_BBOX.h"

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GSITEM.h"

// One orthographic pose. The sizes follow the shared grid size g at construction: half width
// 0.5 g, near −4 g, far 4 g.
class QvViewpoint {
public:
  QvViewpoint();
  // The eye, the point looked at and up (w 1, 1 and 0); the sizes at their defaults, not defined.
  QvViewpoint(int iCustom, double px, double py, double pz, double tx, double ty, double tz, double ux, double uy,
              double uz);

  // Every field back to its default.
  void Reset();
  // The pose that looks at P0 with P1 up the screen and P2 in the viewed plane, the eye 0.5 g off
  // the plane; collinear points leave the normal or up unnormalised. Always true.
  bool Define_From_3Pts(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                        double z2);
  // prp − pos normalised (as it is when its length is 0), w = 0.
  QvVector4f Get_vViewDirection() const;

  unsigned char icustom;
  bool m_bDefined;
  QvVector4f pos;
  QvVector4f prp;
  QvVector4f up;
  double size;
  double zn;
  double zf;
  double planedepth;
};

// A named view (item type 33): an orthographic pose and the camera values stored with it. The
// orthographic view stores its ortho part into it, the camera its camera part; a stored view is
// neither moved with the scene nor assigned from another item.
class QvView : public QvItem {
public:
  // The name, or "View%02i" numbered by the kind's name counter when it is null; not modified.
  explicit QvView(const wchar_t* wszName = nullptr);
  // As an unnamed view, with the kind, the eye, the point looked at and up (w 1, 1 and 0).
  QvView(int iKind, double px, double py, double pz, double tx, double ty, double tz, double ux, double uy,
         double uz);
  // Every field of the record and the palette colour; the copy is not modified.
  QvView(const QvView& source);
  QvView& operator=(const QvView& source);

  // The pose and its sizes back to their defaults; the name, viewpoint, custom index and camera
  // values stay.
  void Reset();
  // As QvViewpoint::Define_From_3Pts, clearing the kind.
  bool Define_From_3Pts(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                        double z2);
  // The pose of a viewpoint, as an orthographic view would take it from this record's pose.
  void SetOrthoType(qvViewpoint eViewpoint, bool bResetTarget);
  QvVector4f Get_vViewDirection() const;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // A new copy that the caller owns and deletes.
  virtual QvView* NewCopy();
  // A view is only ever filled by the views that store into it.
  bool Assign(boost::shared_ptr<QvItem> /*spItem*/) override { return false; }
  void Transform(QvMatrix4f* /*m*/) override {}
  void Transform(QvVector4f* /*v*/, qvTransform /*eTransform*/) override {}
  std::wstring Get_wszName() override { return m_wszViewName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszViewName = wszName ? wszName : L""; }

  std::wstring m_wszViewName;
  std::wstring m_wszAux;
  qvViewpoint viewpoint;
  unsigned char icustom;
  // The core view stored its orthographic view here, and restores it only then.
  bool m_bOrthoSet;
  bool m_bFlags[5];
  int m_nReserved;
  bool m_bReserved;
  unsigned char m_nKind;
  bool m_bDefined;
  QvVector4f pos;
  QvVector4f prp;
  QvVector4f up;
  double size;
  double zn;
  double zf;
  double planedepth;
  std::wstring m_wszInfo;
  double roll;
  double fov;
  bool m_bCameraFlag;
  double fstop;
  double focallength;
  double focaldistance;

private:
  void CopyValues(const QvView& source);
};

class QvGLTexture;
class QvGrid;
class QvTransform;

// The orthographic view (item type 31): an eye, the point it looks at, an up vector, the half
// width of what it shows and the depth of the clipping slab, mirrored in a transform item whose
// local frame has the eye at its origin looking along −z. Window points are pixels, y downwards.
class QvOrtho : public QvItem {
public:
  // ---- Construction ----
  // The Top view of the shared grid size g: eye (0, −0.48 g, 0), up (0, 0, −1), half width
  // 0.48 g, clipping −4 g to 4 g, automatic clipping on.
  QvOrtho();
  // A fresh item with the pose and settings of the other; its own new transform item.
  QvOrtho(QvOrtho& source);
  // The viewpoint's pose about the origin with the defaults of the grid size.
  QvOrtho(qvViewpoint eViewpoint, bool bAdjustClipping);
  QvOrtho& operator=(QvOrtho& source);
  ~QvOrtho() override;
  // A new transform item and the Top view; returns what ApplyViewType returns.
  bool Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Viewpoints ----
  // Custom only records the viewpoint (and clears the plane depth): the pose stays.
  void Set_eViewpoint(qvViewpoint eViewpoint, bool bResetTarget);
  qvViewpoint Get_eViewpoint() const { return viewpoint; }
  // Poses the view for its viewpoint: the eye on the viewpoint's side of prp, which is the origin
  // with bResetTarget and otherwise prp moved onto the plane through the origin facing the view.
  bool ApplyViewType(bool bResetTarget);
  bool ApplyLastViewtype(bool bResetTarget);
  // The eye of the viewpoint at its fixed distance from the origin, prp at the origin. The eye is
  // put on the side ApplyViewType puts it, so a reset never turns a view over.
  bool Reset_vPos();

  // ---- Pose and transforms ----
  void UpdateTransform();
  // Moves eye and prp by the matrix; the half width and the depths scale with it, up stays.
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  // prp − pos normalised (as it is when its length is 0), w = 0.
  QvVector4f Get_vViewDirection() const;
  // View space to world space and back.
  void Local_To_Global(QvMatrix4f* pm);
  void Global_To_Local(QvMatrix4f* pm);
  // The two angles (degrees) that describe the view direction.
  void Local_To_Glob_Rot(double* pa, double* pb) const;
  // The default light: up and to the left of the eye, behind it.
  void Get_vDefaultLightPos(QvVector4f* pv);
  // After a change of the shared grid size: clipping and eye distance follow the new size.
  void AdjustToGridSize();
  // The near and far distances that hold the published scene box and grid in the slab.
  void UpdateZnAndZf();

  // ---- Projection ----
  bool GenCurrentTransform_GL(int nNx, int nNy, int x0, int y0);
  bool GenCurrentTransform_GDI(int nNx, int nNy, int x0, int y0);
  // T1 maps the visible box onto the unit cube (x left to right, y bottom to top, depth near to
  // far), T2 the unit cube onto pixels; false, outputs untouched, for an empty window.
  bool GetT1_and_T2(int nNx, int nNy, QvMatrix4f* pmT1, QvMatrix4f* pmT2);
  void ComplementT1(QvMatrix4f* pmT1) const;
  bool GetGlobalTransform(int nNx, int nNy, QvMatrix4f* pm);
  // World points to window points (x, y, depth) in place, and back; with bOnPlane the world
  // points are moved along the view onto the working plane.
  bool Get_3d_To_2d(int nNx, int nNy, int n, QvVector4f* pv);
  bool Get_2d_To_3d(int nNx, int nNy, int n, QvVector4f* pv, bool bOnPlane);
  // The same through the current GL matrices and viewport.
  bool Get_2d_To_3d_GL(int nNx, int nNy, int n, QvVector4f* pv, bool bOnPlane);

  // ---- Navigation ----
  // Step zooms by m_ZoomStep (size × 0.747 in, × 1.253 out); animated through the item host's
  // animator on behalf of the work box, in 8 steps.
  void ZoomIn(bool bAnimate);
  void ZoomOut(bool bAnimate);
  // The content at the window centre comes under (x, y), then one step in.
  void ZoomIn(int nNx, int nNy, int x, int y, bool bAnimate);
  // A drag to the right zooms in by 1 + 4·(drag length over window), to the left out.
  void Zoom_2D(int nNx, int nNy, int dx, int dy);
  // The rectangle's centre to the window centre and its width (with bFitHeight, the larger of
  // width and height) across the view. A rectangle of no width keeps the size: a size of 0 would
  // divide every later projection by zero.
  void ZoomWindow(int nNx, int nNy, int x0, int y0, int x1, int y1, bool bFitHeight, bool bUnused);
  void ZoomToBBox(int nNx, int nNy, QvBBox* pBox, bool bUnused);
  // The box with a margin (size × 1.5), or without one the grid (0.48 g, the eye reset); the
  // clipping slab back to −4 g..4 g.
  void ZoomAll(int nNx, int nNy, QvBBox* pBox, bool bUnused);
  // A cube of the edge about the origin, with a margin (size × 1.2).
  void ZoomAll_size(int nNx, int nNy, double fEdge, bool bUnused);
  // The content follows the mouse on the working plane.
  void Pan_2D(int nNx, int nNy, int dx, int dy);
  // Steps of m_PanStep · size along up or the screen's right; pages are ten steps.
  void PanArrow(qvDirection eDirection);
  // The virtual trackball from (x0, y0) to (x1, y1): turns the view about the world origin (the
  // Custom viewpoint), or only the transform item's angles when one is given.
  void Rotate_2D(int nNx, int nNy, int x0, int y0, int x1, int y1, bool bAboutRotatePt, bool bUnused,
                 boost::shared_ptr<QvTransform> spTransform);

  // ---- Storing and restoring ----
  // Into a record: the pose with its sizes (size, zn and zf no lower than 0), the record marked
  // defined; a named view also takes the viewpoint and custom index.
  void ExtractView(QvView* pView);
  void ExtractViewpoint(QvViewpoint* pViewpoint);
  // From a record, without marking the view modified: the grid drawn unmapped. A named view gives
  // its viewpoint; a viewpoint record only its custom index. A record whose size is not positive,
  // or whose near and far planes coincide, leaves the view's own: projections divide by both.
  void ApplyView(QvView* pView);
  void ApplyViewpoint(QvViewpoint* pViewpoint);
  // The same eye, prp, up and slab (size, viewpoint and custom index not compared).
  bool Get_bEqual(QvView* pView) const;
  bool Get_bEqual(QvViewpoint* pViewpoint) const;

  // ---- Drawing ----
  bool Draw_BackPlanePolygon(int nNx, int nNy, boost::shared_ptr<QvGLTexture> spTexture, bool bSquare);
  bool Draw_BackPlanePolygon(int nNx, int nNy, float r0, float g0, float b0, float r1, float g1, float b1, float r2,
                             float g2, float b2, float r3, float g3, float b3, qvStipplePattern eStipple);
  // Textures 0 to n on planes from prp towards the eye, the last one drawn first.
  bool Draw_TextureComposit(int nNx, int nNy, int n, boost::shared_ptr<QvGLTexture>* pspTextures);
  bool GenGridTransform_GL();
  bool DrawGrid_GL(bool bCull);
  bool DrawRotationCenter_GL(qvGeoDrawMode) { return true; }

  // ---- Item interface ----
  boost::shared_ptr<QvTransform> Get_spTransform() override { return m_spTransform; }
  // An empty pointer is refused: the view always has its transform item.
  void Set_spTransform(boost::shared_ptr<QvTransform> spTransform) override;
  // Two points: the eye (i = 1) and prp (i = 2); other indices do nothing.
  int Get_xpts() override { return 2; }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // Sixteen lines, each indented by iLevel tabs; written to the file when a name is given.
  void Get_wszPrintOut(const wchar_t* wszFileName, int iLevel, bool bFlag, std::wstring* pwszOut) override;

  // The scene box the automatic clipping fits, as a copy (empty pointer: none), so that a view
  // never reads a box its scene has let go. The frame drawing publishes the scene's box.
  static void Set_SceneBBox(const QvBBox* pBox);
  static const QvBBox* Get_pSceneBBox() { return m_pSceneBBox.get(); }

  // ---- Data ----
  qvViewpoint viewpoint;
  qvViewpoint lastviewpoint;
  unsigned char icustom;
  QvVector4f pos;
  QvVector4f prp;
  QvVector4f up;
  float size;
  double zn;
  double zf;
  double planedepth;
  boost::shared_ptr<QvTransform> m_spTransform;
  bool adjustclipping;
  int grid_map_mode;
  double oldgridsize;

  static double m_ZoomStep;
  static double m_PanStep;
  // The grid the automatic clipping takes into account and DrawGrid_GL draws.
  static boost::shared_ptr<QvGrid> m_spGrid;
  static QvVector4f m_vRotatePt;
  static QvVector4f m_vSpherePos;
  static bool m_bShowSpherePos;

private:
  void CopyPose(const QvOrtho& source);
  // The working plane: normal D through prp − planedepth·D; each point moved along D onto it.
  void ProjectOnWorkingPlane(int n, QvVector4f* pv) const;
  // The window corners of a back plane in world points on the plane zf/2 before prp.
  void BackPlaneCorners(int nNx, int nNy, const double afCorners[4][2], QvVector4f avWorld[4]);

  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;

  static std::unique_ptr<QvBBox> m_pSceneBBox;
};

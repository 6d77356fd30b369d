// QvCamera, the perspective camera of a 3D scene, and QvSafeFrame, the overlay that shades what
// lies outside the frame an export renders. The camera keeps a transform item that mirrors its
// pose (camera space: the eye at the origin looking along −z, +y up), its near and far distances
// in step with the scene when asked, its sixteen animation channels, its projections in GL and in
// the software pipeline, its mouse navigation, its inspector page and its print-out. The safe frame
// is drawn in GGEO_CAMERA_DRAW.cpp and sized in GGEO_CAMERA_VIEW.cpp; the camera's inspector page
// and print-out are in GGEO_CAMERA_INSPECTOR.cpp, its zoom steps in GGEO_CAMERA_NAV.cpp.
//
// Threads: the camera takes no lock. It is used on the main thread; while a movie plays the
// display-link thread draws and applies channels under the view's drawing locks.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

class QvGrid;
class QvInstrFocus;
class QvGeometry;
class QvRay;
class QvView;

// The render-frame overlay: the share of the field of view the frame takes (thickness), and the
// brightness and alpha it is drawn with. The render size is shared by every frame.
class QvSafeFrame {
public:
  QvSafeFrame() : QvSafeFrame(true, 0.1, 0.9, 0.75) {}
  QvSafeFrame(bool bEnabled, double fThickness) : QvSafeFrame(bEnabled, fThickness, 0.9, 0.75) {}
  QvSafeFrame(bool bEnabled, double fThickness, double fIntensity, double fOpacity)
      : m_bEnabled(bEnabled), m_fThickness(fThickness), m_fIntensity(fIntensity), m_fOpacity(fOpacity) {}

  bool Get_bEnabled() const { return m_bEnabled; }
  static int Get_nRenderNx() { return m_nRenderNx; }
  static int Get_nRenderNy() { return m_nRenderNy; }
  static void Set_nRenderNx(int n) { m_nRenderNx = n; }
  static void Set_nRenderNy(int n) { m_nRenderNy = n; }

  // The field of view (degrees) that shows the whole render frame in a w × h window, the frame
  // taking its thickness inside; never smaller than f.
  double GetOuterFov(double f, int w, int h) const;
  // The ring between the window's edge and the render frame, at the depth halfway between the
  // near and far distances, in the camera's local frame (+z towards the target).
  void Draw_GL(double f, double zn, double zf, int w, int h) const;

  bool m_bEnabled;
  double m_fThickness;
  double m_fIntensity;
  double m_fOpacity;

  static int m_nRenderNx;
  static int m_nRenderNy;
};

class QvTransform;

class QvCamera : public QvItem {
public:
  // ---- Construction ----
  // The default camera, named "Camera%02i" by the kind's name counter.
  QvCamera();
  // A camera of that pose and lens, stored as given (no clamping); a null name gives the default.
  QvCamera(const wchar_t* wszName, double px, double py, double pz, double tx, double ty, double tz, double ux,
           double uy, double uz, double fRoll, double fFov, double fZn, double fZf, bool bAutoAdjustZ,
           bool bVisible);
  // A fresh item with what operator= copies; its safe frame is the default one.
  QvCamera(QvCamera& source);
  // Name, visible flag, pose, lens, a copy of the transform item and copies of the channels (bound
  // to this camera once it is held by a shared pointer). Not the safe frame, parent or flags.
  QvCamera& operator=(QvCamera& source);
  ~QvCamera() override;
  // Every member with a default back to it and a new transform item; channels, safe frame, parent
  // and boxes stay; the transform is not rebuilt.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Properties (a setter that changes its value marks the camera modified) ----
  double Get_fPos_x() { return m_vPos.m_fX; }
  double Get_fPos_y() { return m_vPos.m_fY; }
  double Get_fPos_z() { return m_vPos.m_fZ; }
  double Get_fTarget_x() { return m_vTarget.m_fX; }
  double Get_fTarget_y() { return m_vTarget.m_fY; }
  double Get_fTarget_z() { return m_vTarget.m_fZ; }
  double Get_fUp_x() { return m_vUp.m_fX; }
  double Get_fUp_y() { return m_vUp.m_fY; }
  double Get_fUp_z() { return m_vUp.m_fZ; }
  double Get_fRoll() { return m_fRoll; }
  double Get_fFov() { return m_fFov; }
  double Get_fZn() { return m_fZn; }
  double Get_fZf() { return m_fZf; }
  double Get_fFStop() { return m_fFStop; }
  double Get_fFocalLength() { return m_fFocalLength; }
  double Get_fFocalDistance() { return m_fFocalDistance; }
  // The pose setters rebuild the transform item before they mark the camera modified.
  void Set_fPos_x(double f);
  void Set_fPos_y(double f);
  void Set_fPos_z(double f);
  void Set_fTarget_x(double f);
  void Set_fTarget_y(double f);
  void Set_fTarget_z(double f);
  void Set_fUp_x(double f);
  void Set_fUp_y(double f);
  void Set_fUp_z(double f);
  // Clamped to [-360, 360].
  void Set_fRoll(double f);
  // Clamped to [0, 180].
  void Set_fFov(double f);
  // Negative distances become 0.
  void Set_fZn(double f);
  void Set_fZf(double f);
  void Set_fFStop(double f);
  void Set_fFocalLength(double f);
  void Set_fFocalDistance(double f);
  // The whole pose at once (w = 1 for the points, 0 for up), one rebuild.
  void Set_vPose(const QvVector4f& vPos, const QvVector4f& vTarget, const QvVector4f& vUp);
  const QvVector4f& Get_vPos() const { return m_vPos; }
  const QvVector4f& Get_vTarget() const { return m_vTarget; }
  const QvVector4f& Get_vUp() const { return m_vUp; }

  // ---- Item interface ----
  boost::shared_ptr<QvTransform> Get_spTransform() override { return m_spTransform; }
  void Set_spTransform(boost::shared_ptr<QvTransform> spTransform) override { m_spTransform = spTransform; }
  // Two points, position (i = 1) and target (i = 2), for generic point code.
  int Get_xpts() override { return 2; }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  // Moves the position or the target and rebuilds the transform item, so drawing and picking
  // follow the new pose at once.
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  void Set_bSelected(bool bSelected) override { m_bSelected = bSelected; }
  // Climbs to the parent when the flag is true.
  void Set_bModified(bool bModified) override;
  void ContributeToBBox(QvBBox* pBBox) override;
  // Moves position and target through the matrix and keeps the field of view matched to what the
  // camera saw; near and far scale with the eye-to-target distance.
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  // Binds a channel by its exact name ("Pos X" ... "Focal Distance"); another name binds nothing.
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  // The sixteen channels, once.
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  // The base operation, then one rebuild of the transform item.
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  // The icon and, when selected, the line of sight and the frustum; nothing for the camera the
  // scene is seen through.
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;
  void Collect(QvVector4f* pv, QvMatrix4f* pm) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pm) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The animator's step of an animation started for the camera: the pose is rebuilt.
  void OnAnimatorStep(float f) override;
  // Twenty-two lines of values, then the transform item's lines one tab deeper; written to the
  // file when a name is given.
  void Get_wszPrintOut(const wchar_t* wszFileName, int iLevel, bool bFlag, std::wstring* pwszOut) override;

  // ---- Derived state ----
  // The transform item from the pose; then the near and far distances when they follow the scene.
  void UpdateTransform();
  // Near and far distances that hold the published scene box and grid in front of the eye.
  void UpdateZnAndZf();
  // The scene box the automatic near and far distances fit, as a copy (empty pointer: none). The
  // scene publishes its box whenever it measured it; a copy cannot outlive what it describes.
  static void Set_SceneBBox(const QvBBox* pBox);
  static const QvBBox* Get_pSceneBBox() { return m_pSceneBBox.get(); }

  // ---- Drawing (GGEO_CAMERA_DRAW.cpp) ----
  void DrawSafeFrame_GL(int w, int h);
  void Draw3dIcon_GL();
  bool DrawGrid_GL(bool bFlag);

  // ---- Projection, conversions and rays (GGEO_CAMERA_VIEW.cpp) ----
  // The field of view the views use: the safe frame's outer one when it is enabled.
  double Get_fEffectiveFov(int nNx, int nNy) const;
  // The image-plane distance in pixels at which nNy pixels span the angle f.
  static double Get_fPlaneDist(double f, int nNy);
  bool GenCurrentTransform_GL(int nNx, int nNy, int x0, int y0);
  // T1 and T2 of the software pipeline for the sub-window (first to last pixel, 1-based) of an
  // nNx × nNy window; false, nothing set, when the sub-window does not lie in the window.
  bool GenCurrentTransform_GDI(int iXMin, int iYMin, int iXMax, int iYMax, int nNx, int nNy, int, int);
  bool GenCurrentTransform_GDI(int iXMin, int iYMin, int iXMax, int iYMax, int nNx, int nNy, double a, double b,
                               double c, double d, double e);
  bool ComplementT1(QvMatrix4f* pm, double fFov);
  // Window points (pixels, y down) to scene points on the plane through the origin facing the
  // camera; a point whose ray misses the plane keeps its window values.
  bool Get_2d_To_3d(int nNx, int nNy, int n, QvVector4f* pv);
  // Scene points to window pixels (y down) through the whole-window T2 × T1; z keeps the depth.
  bool Get_3d_To_2d(int nNx, int nNy, int n, QvVector4f* pv);
  QvVector4f Get_vViewDirection() const;
  void Get_vDefaultLightPos(QvVector4f* pv);
  void PrecomputeDir(double fFov, int nNx, int nNy);
  bool GetPrecomputedDir(int nNx, int nNy, double px, double py, QvVector4f* pv);
  bool GetPrimary(double fFov, int nNx, int nNy, double px, double py, QvVector4f* pv);
  bool GetPrimary(double fFov, int nNx, int nNy, double px, double py, QvRay* pRay);
  void ExtractView(QvView* pView);
  void ApplyView(QvView* pView);
  // Whether the record holds this camera's pose and lens.
  bool Get_bEqual(QvView* pView);

  // ---- Navigation (GGEO_CAMERA_NAV.cpp) ----
  // The eye 0.8 (in) or 1.2 (out) times as far from the target; animated, it gets there over the
  // animator's steps (Animate_vPosFrom).
  void ZoomIn(bool bAnimate);
  void ZoomOut(bool bAnimate);
  // The eye shown on its way from vFrom to where it stands now, over the animator's steps: it is
  // put back at vFrom until the first.
  void Animate_vPosFrom(const QvVector4f& vFrom);
  void ZoomWindow(int nNx, int nNy, int x1, int y1, int x2, int y2, bool, bool);
  void ZoomAll(int nNx, int nNy, QvBBox* pBox, bool);
  void Zoom_2D(int nNx, int nNy, int dx, int dy);
  void Rotate_2D(int nNx, int nNy, int x0, int y0, int x1, int y1);
  void Pan_2D(int nNx, int nNy, int dx, int dy);

  // ---- Pose as a whole and instrument focus presets (GGEO_CAMERA_FOCUS.cpp) ----
  // The pose out (position, target, up with all four components; field of view and roll).
  void GetView(QvVector4f* pvPos, QvVector4f* pvTarget, QvVector4f* pvUp, double* pfFov, double* pfRoll);
  // Each changed vector rebuilds the transform and marks the camera; field of view (held to 0..180)
  // and roll (held to -360..360) only mark it. The current pose changes nothing.
  void SetView(const QvVector4f* pvPos, const QvVector4f* pvTarget, const QvVector4f* pvUp, double fFov, double fRoll);
  // The preset of the instrument's table (keyboard, or stringed for guitar and bass), the index held
  // to the last preset; empty for other instruments. The table's own preset: callers only read it.
  static boost::shared_ptr<QvInstrFocus> Get_spInstrFocus(qvInstrument eInstrument, unsigned ziPreset);
  // Moves the camera to the preset's pose when the scene's focus context exists (empty scene: the
  // target top scene); a keyboard's far distance becomes 1200. The target top scene remembers the
  // index as given, and the work box and view are refreshed. bFromMenu changes nothing.
  void ApplyFocus(qvInstrument eInstrument, unsigned ziPreset, bool bFromMenu, boost::shared_ptr<QvGeometry> spScene);
  // The preset that the target slide's template starts with (template 0 without a slide canvas).
  void ApplyDefaultFocus(qvInstrument eInstrument, bool bFromMenu, boost::shared_ptr<QvGeometry> spScene);
  // A pose showing a whole guitar or bass of those boxes (instrument, fretboard) facing its strings,
  // its head up, at that vertical field of view (degrees) and frame aspect (width over height);
  // false for an empty instrument box. The stringed default focus applies it.
  static bool Get_bFittedStringedPose(const QvBBox& bboxInstrument, const QvBBox& bboxFretboard, double fFov,
                                      double fAspect, QvVector4f* pvPos, QvVector4f* pvTarget, QvVector4f* pvUp);
  // The first preset of the instrument whose pose matches the camera's to 0.001 per value: its
  // index and display name; index 0 and "Custom" when none does.
  bool FindInstrFocus(qvInstrument eInstrument, unsigned& ziPreset, std::wstring& wszName);
  // The pose with the target top scene's focus context as one preset-table line, into the file of
  // the path, or onto the clipboard without one. Nothing without a focus context.
  void Get_wszPrintOutFocus(qvInstrument eInstrument, unsigned ziPreset, const wchar_t* wszPath);
  // The line Get_wszPrintOutFocus prints; false, nothing written, without a focus context.
  bool Get_bPrintOutFocusText(qvInstrument eInstrument, unsigned ziPreset, std::wstring* pwszText);

  // ---- Data ----
  std::wstring m_wszName;
  QvVector4f m_vPos;
  QvVector4f m_vTarget;
  QvVector4f m_vUp;
  double m_fRoll;
  double m_fFov;
  double m_fZn;
  double m_fZf;
  boost::shared_ptr<QvTransform> m_spTransform;
  bool m_bAutoAdjustZ;
  double m_fPlaneDist;
  QvMatrix4f m_mPrecomputed;
  double m_fFStop;
  double m_fFocalLength;
  double m_fFocalDistance;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  QvSafeFrame m_SafeFrame;
  // The focus preset name the camera's file recorded ("Custom" for none); it travels with the
  // camera and never moves it.
  std::wstring m_wszInstrFocus;

  // The grid the automatic near and far distances take into account and DrawGrid_GL draws.
  static boost::shared_ptr<QvGrid> m_spGrid;

private:
  void Step_Zoom(double k, bool bAnimate);
  // The local matrix of the transform item: camera space to scene space.
  QvMatrix4f Get_mLocal() const;
  void Set_fPoseComponent(QvVector4f& v, int i, double f);
  // Moves one of the two points (position or target) to the vector, whole.
  void Set_vPoint(QvVector4f& vPoint, const QvVector4f& v);

  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;

  static std::unique_ptr<QvBBox> m_pSceneBBox;
};

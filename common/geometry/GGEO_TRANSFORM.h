// QvTransform: the item that places something in 3D space (a translation, a rotation and a scale
// turned into one local matrix T·R·S). Cameras, orthographic views and lights own one and rebuild it
// from their pose; scenes keep lists of them. It offers its nine values as animation channels, an
// inspector sheet, the transform widget's drag and a text print-out.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

// How the rotation is given: by the three angles of rot, or by the stored rotation matrix (owners
// that derive their orientation from a pose use the matrix).
enum qvRotNotation : unsigned char { QV_ROT_NOTATION_XYZ = 0, QV_ROT_NOTATION_MATRIX = 1 };

class QvTransform : public QvItem {
public:
  QvTransform();
  // A fresh item base, then the values, the base matrix, the visible flag and copies of the
  // channels, bound to the copy.
  QvTransform(QvTransform& source);
  // Translation, then scale, then rotation angles, stored as given (no clamping).
  QvTransform(double tx, double ty, double tz, double sx, double sy, double sz, double rx, double ry, double rz);
  QvTransform& operator=(QvTransform& source);
  ~QvTransform() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Values ----
  QvVector4f Get_vTranslation() override;
  void Get_vTranslation(double* x, double* y, double* z) override;
  void Set_vTranslation(double x, double y, double z, bool bFlag) override;
  void Set_vTranslation(QvVector4f* v, bool bFlag) override;
  // The addresses hand out the stored value for writing: the cached inverse is dropped at once,
  // because the caller may change the value behind the setters' back.
  double* Get_pfT(qv3DCoord eCoord) override;
  QvVector4f Get_vRotation() override;
  void Get_vRotation(double* x, double* y, double* z) override;
  // Each angle clamped to -360..360; the notation stays.
  void Set_vRotation(double x, double y, double z) override;
  void Set_vRotation(QvVector4f* v) override;
  double* Get_pfR(qv3DCoord eCoord) override;
  QvVector4f Get_vScale() override;
  void Get_vScale(double* x, double* y, double* z) override;
  // Each component at least 0.001.
  void Set_vScale(double x, double y, double z) override;
  void Set_vScale(QvVector4f* v) override;
  double* Get_pfS(qv3DCoord eCoord) override;

  // The channel accessors: one value each; a setter given the current value does nothing.
  double Get_fTrans_x();
  double Get_fTrans_y();
  double Get_fTrans_z();
  double Get_fRot_x();
  double Get_fRot_y();
  double Get_fRot_z();
  double Get_fScale_x();
  double Get_fScale_y();
  double Get_fScale_z();
  void Set_fTrans_x(double f);
  void Set_fTrans_y(double f);
  void Set_fTrans_z(double f);
  void Set_fRot_x(double f);
  void Set_fRot_y(double f);
  void Set_fRot_z(double f);
  void Set_fScale_x(double f);
  void Set_fScale_y(double f);
  void Set_fScale_z(double f);

  // ---- Item interface ----
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  // Always "Transform", whatever the item base holds.
  std::wstring Get_wszName() override { return L"Transform"; }
  // The axis widget (length 30) at the local origin.
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // Twenty lines, each indented by iLevel tabs; written to the file when a name is given.
  void Get_wszPrintOut(const wchar_t* wszFileName, int iLevel, bool bFlag, std::wstring* pwszOut) override;

  // ---- Matrices ----
  void Reset();
  bool IsParentAllowsTransform(bool* /*pb*/) { return true; }
  // T·R·S, each factor only when it is not the identity; with bBase, m_mBase in front.
  void GetLocalTransfoMatrix(bool bBase, QvMatrix4f* pm);
  // The inverse of the local matrix without the base matrix, cached until the next change.
  void GetLocalInverse(QvMatrix4f* pm);
  // The rotation alone, in the current notation.
  QvMatrix4f Get_rMatrix();
  // m_mRotation from the current angles; neither the notation nor the cache changes.
  void DefRotFrom_XYZ();
  // One drag step of the transform widget: translate, scale or rotate by the increment.
  bool AddWidgetTransfo(QvMatrix4f* pmT, qvTransform eType);
  // The local matrix into the software pipeline / the current GL matrix.
  void GenLocalTransform(bool bBase);
  void GenLocalTransform_GL(bool bBase);

  // The notation as a file gives it: only 1 means the matrix, every other value the angles, so a
  // damaged file can never leave a notation that nothing understands.
  void Set_eRotNotation_ForIO(int iNotation);
  // Owners that follow a pose write the rotation matrix and switch to the matrix notation.
  void Set_mRotation(const QvMatrix4f& m);
  void DropInverse() { m_pmInverse.reset(); }
  bool Get_bInverseCached() const { return m_pmInverse != nullptr; }

  std::array<double, 3> trans;
  std::array<double, 3> scale;
  unsigned char m_rot_notation;
  std::array<double, 3> rot;
  // The identity until written (a pose's rotation, a base a file gives): a model's group scenes
  // never write theirs, and two full matrices were a third of each of their transforms.
  QvItemMatrix m_mRotation;
  QvItemMatrix m_mBase;

private:
  void CopyValues(const QvTransform& source);
  std::array<double, 3> Angles() const;

  std::unique_ptr<QvMatrix4f> m_pmInverse;

public:
  // A move and a turn added to the transform's own when their flags are set; none until written
  // (no transform a model file's groups make has one).
  struct qvExtra {
    bool m_bExtra_t = false;
    std::array<double, 3> t_extra = {0.0, 0.0, 0.0};
    bool bExtra_r = false;
    std::array<double, 3> r_extra = {0.0, 0.0, 0.0};
  };
  QvLazyValue<qvExtra> m_extra;

private:
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBoxSlots<QV_ITEMBBOX_COUNT> m_bbox;
};

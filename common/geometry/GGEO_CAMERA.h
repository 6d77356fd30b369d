// QvCamera: the eye of a 3D frame. This first form keeps the pose (position, target, up), the lens
// (field of view, near and far planes) and the two switches a new scene sets, and animates the pose
// through nine channels; view matrices and the instrument focus poses arrive with the GL pipeline.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

class QvCamera : public QvItem {
public:
  QvCamera();
  // A copy has the pose and lens and its own copies of the channels (bound to the copy).
  QvCamera(const QvCamera& source);
  QvCamera& operator=(const QvCamera& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The pose is animated: position, target and up, one channel per component.
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;

  // Compares the pose with the focus presets of an instrument. The presets' poses come with the
  // instrument views; until then no pose matches, and the name is "Custom".
  bool FindInstrFocus(qvInstrument eInstrument, unsigned& ziPreset, std::wstring& wszName);

  // Position, target and up as x, y, z; a change marks the camera modified.
  const std::array<double, 3>& Get_vPosition() const { return m_vPosition; }
  const std::array<double, 3>& Get_vTarget() const { return m_vTarget; }
  const std::array<double, 3>& Get_vUp() const { return m_vUp; }
  void Set_vPosition(double x, double y, double z);
  void Set_vTarget(double x, double y, double z);
  void Set_vUp(double x, double y, double z);

  double Get_fFieldOfView() const { return m_fFieldOfView; }
  double Get_fNear() const { return m_fNear; }
  double Get_fFar() const { return m_fFar; }
  void Set_fFieldOfView(double f);
  void Set_fNear(double f);
  void Set_fFar(double f);

  bool m_bAutoNearFar;
  bool m_bSafeFrame;

private:
  // The component a pose channel drives; null for other kinds.
  double* Get_pfComponent(qvGeoChannel eChannel);
  void Set_fComponent(qvGeoChannel eChannel, double f);

  std::wstring m_wszName;
  std::array<double, 3> m_vPosition;
  std::array<double, 3> m_vTarget;
  std::array<double, 3> m_vUp;
  double m_fFieldOfView;
  double m_fNear;
  double m_fFar;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

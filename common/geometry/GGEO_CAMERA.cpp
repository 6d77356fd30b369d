// The camera's pose and lens, its pose channels and the instrument focus test.
#include "geometry/GGEO_CAMERA.h"

#include "geometry/GGEO_CHANNEL.h"

#include <boost/make_shared.hpp>

namespace {

// The nine pose channels, in the order a new camera creates them.
constexpr qvGeoChannel s_aePoseChannels[] = {
    QV_GEOCHANNEL_POS_X,    QV_GEOCHANNEL_POS_Y,    QV_GEOCHANNEL_POS_Z, QV_GEOCHANNEL_TARGET_X, QV_GEOCHANNEL_TARGET_Y,
    QV_GEOCHANNEL_TARGET_Z, QV_GEOCHANNEL_UP_X,     QV_GEOCHANNEL_UP_Y,  QV_GEOCHANNEL_UP_Z};

}  // namespace

QvCamera::QvCamera()
    : QvItem(QV_ITEMTYPE_CAMERA),
      m_bAutoNearFar(true),
      m_bSafeFrame(true),
      m_wszName(L"Camera"),
      m_vPosition{0.0, 0.0, 100.0},
      m_vTarget{0.0, 0.0, 0.0},
      m_vUp{0.0, 1.0, 0.0},
      m_fFieldOfView(45.0),
      m_fNear(1.0),
      m_fFar(1000.0) {}

QvCamera::QvCamera(const QvCamera& source)
    : QvItem(QV_ITEMTYPE_CAMERA),
      m_bAutoNearFar(source.m_bAutoNearFar),
      m_bSafeFrame(source.m_bSafeFrame),
      m_wszName(source.m_wszName),
      m_vPosition(source.m_vPosition),
      m_vTarget(source.m_vTarget),
      m_vUp(source.m_vUp),
      m_fFieldOfView(source.m_fFieldOfView),
      m_fNear(source.m_fNear),
      m_fFar(source.m_fFar) {}

// The channels stay: they drive this camera, not the source.
QvCamera& QvCamera::operator=(const QvCamera& source) {
  if (this == &source) return *this;
  m_bAutoNearFar = source.m_bAutoNearFar;
  m_bSafeFrame = source.m_bSafeFrame;
  m_wszName = source.m_wszName;
  m_vPosition = source.m_vPosition;
  m_vTarget = source.m_vTarget;
  m_vUp = source.m_vUp;
  m_fFieldOfView = source.m_fFieldOfView;
  m_fNear = source.m_fNear;
  m_fFar = source.m_fFar;
  return *this;
}

boost::shared_ptr<QvItem> QvCamera::Get_spNewCopy() {
  const boost::shared_ptr<QvCamera> spCopy = boost::make_shared<QvCamera>(*this);
  QvItem::ColorMap_Register(spCopy);
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  if (spSelf) QvItem::GeoChannels_Copy(spSelf, spCopy);
  return spCopy;
}

bool QvCamera::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvCamera> spCamera = boost::dynamic_pointer_cast<QvCamera>(spItem)) *this = *spCamera;
  return true;
}

// ---- Pose and lens ------------------------------------------------------------------------------

namespace {

bool SetVector(std::array<double, 3>& v, double x, double y, double z) {
  const std::array<double, 3> vNew{x, y, z};
  if (v == vNew) return false;
  v = vNew;
  return true;
}

bool SetValue(double& f, double fNew) {
  if (f == fNew) return false;
  f = fNew;
  return true;
}

}  // namespace

void QvCamera::Set_vPosition(double x, double y, double z) {
  if (SetVector(m_vPosition, x, y, z)) Set_bModified(true);
}
void QvCamera::Set_vTarget(double x, double y, double z) {
  if (SetVector(m_vTarget, x, y, z)) Set_bModified(true);
}
void QvCamera::Set_vUp(double x, double y, double z) {
  if (SetVector(m_vUp, x, y, z)) Set_bModified(true);
}
void QvCamera::Set_fFieldOfView(double f) {
  if (SetValue(m_fFieldOfView, f)) Set_bModified(true);
}
void QvCamera::Set_fNear(double f) {
  if (SetValue(m_fNear, f)) Set_bModified(true);
}
void QvCamera::Set_fFar(double f) {
  if (SetValue(m_fFar, f)) Set_bModified(true);
}

// ---- Channels -----------------------------------------------------------------------------------

double* QvCamera::Get_pfComponent(qvGeoChannel eChannel) {
  if (eChannel >= QV_GEOCHANNEL_POS_X && eChannel <= QV_GEOCHANNEL_POS_Z)
    return &m_vPosition[eChannel - QV_GEOCHANNEL_POS_X];
  if (eChannel >= QV_GEOCHANNEL_TARGET_X && eChannel <= QV_GEOCHANNEL_TARGET_Z)
    return &m_vTarget[eChannel - QV_GEOCHANNEL_TARGET_X];
  if (eChannel >= QV_GEOCHANNEL_UP_X && eChannel <= QV_GEOCHANNEL_UP_Z) return &m_vUp[eChannel - QV_GEOCHANNEL_UP_X];
  return nullptr;
}

void QvCamera::Set_fComponent(qvGeoChannel eChannel, double f) {
  double* pf = Get_pfComponent(eChannel);
  if (pf && SetValue(*pf, f)) Set_bModified(true);
}

// The accessors hold the camera by plain pointer: the camera owns its channels.
bool QvCamera::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  if (!spChannel) return false;
  const qvGeoChannel eChannel = spChannel->Get_eGeoChannel();
  if (!Get_pfComponent(eChannel)) return false;
  QvCamera* pSelf = this;
  spChannel->Set_fnGetValue([pSelf, eChannel]() { return *pSelf->Get_pfComponent(eChannel); });
  spChannel->Set_fnSetValue([pSelf, eChannel](double f) { pSelf->Set_fComponent(eChannel, f); });
  return true;
}

bool QvCamera::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (qvGeoChannel eChannel : s_aePoseChannels) {
    const boost::shared_ptr<QvGeoChannel> spChannel = boost::make_shared<QvGeoChannel>(
        eChannel, spSelf, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
    GeoChannels_Bind(spChannel);
    Add_spGeoChannel(spChannel, bRecording, spKeyframe);
  }
  return true;
}

bool QvCamera::FindInstrFocus(qvInstrument /*eInstrument*/, unsigned& /*ziPreset*/, std::wstring& wszName) {
  wszName = L"Custom";
  return false;
}

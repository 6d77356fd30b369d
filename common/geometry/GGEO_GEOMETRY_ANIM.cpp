// QvGeometry's animation: its thirteen channels, the channel operation, the time drive over the
// scene and the target canvas, keyframe queries, and re-recording and naming the camera's pose.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"

#include <boost/make_shared.hpp>
#include <utility>

namespace {

// Links a scene's plain property accessors to its animation channels through one table, then runs
// those channels. Creation makes each channel without accessors, and binding finds its table row
// by name and installs them. The update override lets the base class run the operation first, then
// refreshes what depends on the changed values. On a top scene the time drive applies the items of
// its root lists, then the target canvas and its cells. The camera functions also need a top scene
// and leave early on any other.
typedef double (QvGeometry::*QvSceneGetter)();
typedef void (QvGeometry::*QvSceneSetter)(double);

// The channels in the order they are made: translation, scale, rotation, colour.
struct qvSceneChannel {
  qvGeoChannel eChannel;
  QvSceneGetter pfnGet;
  QvSceneSetter pfnSet;
};

// Creation and binding both walk this table, so a new channel needs just one row here, with its
// getter and setter.
const qvSceneChannel s_aChannels[] = {
    {QV_GEOCHANNEL_TRANS_X, &QvGeometry::Get_fTrans_x, &QvGeometry::Set_fTrans_x},
    {QV_GEOCHANNEL_TRANS_Y, &QvGeometry::Get_fTrans_y, &QvGeometry::Set_fTrans_y},
    {QV_GEOCHANNEL_TRANS_Z, &QvGeometry::Get_fTrans_z, &QvGeometry::Set_fTrans_z},
    {QV_GEOCHANNEL_SCALE_X, &QvGeometry::Get_fScale_x, &QvGeometry::Set_fScale_x},
    {QV_GEOCHANNEL_SCALE_Y, &QvGeometry::Get_fScale_y, &QvGeometry::Set_fScale_y},
    {QV_GEOCHANNEL_SCALE_Z, &QvGeometry::Get_fScale_z, &QvGeometry::Set_fScale_z},
    {QV_GEOCHANNEL_ROT_X, &QvGeometry::Get_fRot_x, &QvGeometry::Set_fRot_x},
    {QV_GEOCHANNEL_ROT_Y, &QvGeometry::Get_fRot_y, &QvGeometry::Set_fRot_y},
    {QV_GEOCHANNEL_ROT_Z, &QvGeometry::Get_fRot_z, &QvGeometry::Set_fRot_z},
    {QV_GEOCHANNEL_COLOR_R, &QvGeometry::Get_fColor_r, &QvGeometry::Set_fColor_r},
    {QV_GEOCHANNEL_COLOR_G, &QvGeometry::Get_fColor_g, &QvGeometry::Set_fColor_g},
    {QV_GEOCHANNEL_COLOR_B, &QvGeometry::Get_fColor_b, &QvGeometry::Set_fColor_b},
    {QV_GEOCHANNEL_COLOR_A, &QvGeometry::Get_fColor_a, &QvGeometry::Set_fColor_a},
};

// One item's channels applied at t; items without a channel list are passed over.
void Apply(const boost::shared_ptr<QvItem>& spItem, double t) {
  if (spItem && spItem->Get_pvspGeoChannels()) spItem->GeoChannels_Update(QV_CHANNELOP_APPLY, t, nullptr);
}

}  // namespace

// One existing channel is enough to count as done: a partly filled list is not completed.
bool QvGeometry::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  if (Get_nGeoChannels() != 0) return true;
  // Gives null rather than throwing when no shared_ptr owns the scene, as inside its constructor.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (const qvSceneChannel& row : s_aChannels) {
    const boost::shared_ptr<QvGeoChannel> spChannel = boost::make_shared<QvGeoChannel>(
        row.eChannel, spSelf, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
    // Bound before it is added, so the channel can already read and write the scene when the
    // recording flag and keyframe are passed on.
    GeoChannels_Bind(spChannel);
    Add_spGeoChannel(spChannel, bRecording, spKeyframe);
  }
  return true;
}

// The bindings hold the plain scene pointer: a channel lives inside the scene it drives.
bool QvGeometry::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  if (!spChannel) return false;
  const std::wstring wszName = spChannel->Get_wszName();
  for (const qvSceneChannel& row : s_aChannels) {
    // The match is by the channel's name, not its enum value, so a renamed channel finds no row.
    if (wszName != QvGeoUtils::Get_wszGeoChannel(row.eChannel)) continue;
    // Captured by value without sharing ownership, so the accessors must not be called once the
    // scene is destroyed.
    QvGeometry* pSelf = this;
    const QvSceneGetter pfnGet = row.pfnGet;
    const QvSceneSetter pfnSet = row.pfnSet;
    spChannel->Set_fnGetValue([pSelf, pfnGet]() { return (pSelf->*pfnGet)(); });
    spChannel->Set_fnSetValue([pSelf, pfnSet](double f) { (pSelf->*pfnSet)(f); });
    break;
  }
  // Also reached when no row matches: the channel then keeps the accessors it had, and the result
  // does not tell the caller.
  return true;
}

bool QvGeometry::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  // Has to follow the base call, which may have set new translation, scale or rotation values; an
  // inverse dropped earlier could be rebuilt from the old ones.
  if (const boost::shared_ptr<QvTransform> spTransform = Get_spTransform()) spTransform->DropInverse();
  ColorScheme_To_Materials();
  return true;
}

bool QvGeometry::UpdateState(double t) {
  if (!Get_bTopGeometry()) return false;
  // Visits the direct items of each list; this loop does not itself descend into child scenes.
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spItem : vspList) Apply(spItem, t);
  if (const boost::shared_ptr<QvItem> spCanvas = QvItemHost::Get_spItemHost()->Get_spTargetSlideCanvasItem()) {
    Apply(spCanvas, t);
    // The cells are driven even when the canvas has no channel list of its own.
    if (QvItemVector* pvspCells = spCanvas->Get_pvspItems(0))
      for (const boost::shared_ptr<QvItem>& spCell : *pvspCells) Apply(spCell, t);
  }
  return true;
}

boost::shared_ptr<QvGeoKeyframe> QvGeometry::Get_spGeoKeyframe_ByKey(qvKeyframe eKind, double t) {
  // Checked before indexing: a kind equal to m_nKeyframeKinds is already out of range.
  if (eKind < 0 || eKind >= m_nKeyframeKinds) return {};
  const auto& map = std::as_const(m_amapKeyframes)[eKind];
  // Looks up the key t itself; on a miss the answer is null, not the nearest keyframe.
  const auto it = map.find(t);
  return it == map.end() ? nullptr : it->second;
}

bool QvGeometry::ReSave_CameraGeoPole() {
  if (!Get_bTopGeometry()) return false;
  // Without a camera nothing is recorded, yet the scene is still marked modified and the boxes are
  // updated.
  if (const boost::shared_ptr<QvCamera> spCamera = Get_spCamera())
    spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, nullptr);
  Set_bModified(true);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (const boost::shared_ptr<QvItem> spSlide = spHost->Get_spSlideItem(spHost->Get_spTargetSlide()))
    spSlide->Set_bModified(true);
  // The display lists are reset before the redraw is requested, so that it does not show the old
  // pose.
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 4);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return true;
}

std::wstring QvGeometry::Get_wszCameraFocus() {
  std::wstring wszName = L"Unknown";
  if (!Get_bTopGeometry()) return wszName;
  const boost::shared_ptr<QvCamera> spCamera = Get_spCamera();
  if (!spCamera) return wszName;
  // Filled in by the search but not used here; only the name is returned.
  unsigned ziPreset = 0;
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spAssociatedSlide()) {
    // With a slide, its own instrument alone is tried, and the result of the search is ignored.
    spCamera->FindInstrFocus(QvItemHost::Get_spItemHost()->Get_eSlideInstrument(spSlide), ziPreset, wszName);
    return wszName;
  }
  // Without a slide the keyboard is tried first, and the guitar only if that search fails.
  if (!spCamera->FindInstrFocus(QV_INSTRUMENT_KEYBOARD, ziPreset, wszName))
    spCamera->FindInstrFocus(QV_INSTRUMENT_GUITAR, ziPreset, wszName);
  return wszName;
}

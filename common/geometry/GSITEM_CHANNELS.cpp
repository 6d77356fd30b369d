// The item side of animation: an item's channel list (held by the kinds that animate), adding and
// binding channels, recording, applying and deleting poles at a time, matching the current state,
// copying channels to another item, and reading pole values by kind, name or channel group.
#include "geometry/GSITEM.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <locale>

namespace {

typedef std::vector<boost::shared_ptr<QvGeoChannel>> QvChannelVector;

// The first channel of a group and how many it reads: three for the vector groups (Position to
// Scale), four for the colour groups; none for All, Single and values outside the groups.
unsigned GroupChannels(unsigned eGroup, qvGeoChannel& eFirst) {
  if (eGroup >= QV_NUM_CHANNEL_GROUPS) return 0;
  qvGeoChannel range[2];
  QvGeoUtils::Get_eChannelGroup_MinMax(static_cast<qvChannelGroup>(eGroup), range);
  eFirst = range[0];
  if (eGroup >= QV_CHANNELGROUP_POSITION && eGroup <= QV_CHANNELGROUP_SCALE) return 3;
  if (eGroup >= QV_CHANNELGROUP_COLOR && eGroup <= QV_CHANNELGROUP_GRADIENT_02) return 4;
  return 0;
}

// Reads the group's pole values at a list position; false when a channel or pole is missing.
bool GroupValues(QvItem& item, unsigned eGroup, unsigned zi, unsigned nWanted, double* pfValues) {
  qvGeoChannel eFirst = QV_GEOCHANNEL_ANYTHING;
  if (GroupChannels(eGroup, eFirst) != nWanted) return false;
  for (unsigned k = 0; k < nWanted; ++k)
    if (!item.Get_fGeoPoleValue_By_eGeoChannel(static_cast<unsigned>(eFirst) + k, zi, pfValues[k])) return false;
  return true;
}

// A channel handed to another item drives that item: its source becomes the new owner (unless it
// names some third item) and its accessors are left for the new owner to bind, so that nothing of
// it still reads or writes the old owner.
void RebindToDestination(const boost::shared_ptr<QvGeoChannel>& spChannel, const boost::shared_ptr<QvItem>& spSource,
                         const boost::shared_ptr<QvItem>& spDestination) {
  const boost::shared_ptr<QvItem> spSrcItem = spChannel->Get_spSrcItem();
  if (!spSrcItem || spSrcItem == spSource) spChannel->Set_spSrcItem(spDestination);
  spChannel->Set_fnGetValue(QvGeoChannel::QvGetValueFn());
  spChannel->Set_fnSetValue(QvGeoChannel::QvSetValueFn());
}

}  // namespace

// ---- Counting, finding and clearing -------------------------------------------------------------

unsigned QvItem::Get_nGeoChannels() {
  const QvChannelVector* pv = Get_pvspGeoChannels();
  return pv ? static_cast<unsigned>(pv->size()) : 0u;
}

void QvItem::GeoChannels_Clear() {
  if (QvChannelVector* pv = Get_pvspGeoChannels()) pv->clear();
}

boost::shared_ptr<QvGeoChannel> QvItem::Get_spGeoChannel(unsigned zi) {
  const QvChannelVector* pv = Get_pvspGeoChannels();
  if (!pv || zi >= pv->size()) return {};
  return (*pv)[zi];
}

boost::shared_ptr<QvGeoChannel> QvItem::Get_spGeoChannel_By_eGeoChannel(unsigned eChannel) {
  const QvChannelVector* pv = Get_pvspGeoChannels();
  if (!pv) return {};
  for (const boost::shared_ptr<QvGeoChannel>& spChannel : *pv)
    if (spChannel && static_cast<unsigned>(spChannel->Get_eGeoChannel()) == eChannel) return spChannel;
  return {};
}

boost::shared_ptr<QvGeoChannel> QvItem::Get_spGeoChannel_ByName(const wchar_t* wszName) {
  const QvChannelVector* pv = Get_pvspGeoChannels();
  if (!pv || !wszName) return {};
  const std::locale loc;
  const std::wstring wszWanted = boost::algorithm::to_lower_copy(std::wstring(wszName), loc);
  for (const boost::shared_ptr<QvGeoChannel>& spChannel : *pv)
    if (spChannel && boost::algorithm::to_lower_copy(spChannel->Get_wszName(), loc) == wszWanted) return spChannel;
  return {};
}

// ---- Adding, re-indexing, copying ---------------------------------------------------------------

// The recorded pole has key 0 whatever the keyframe's time: the first pole of a channel holds the
// value the property had before any keyframe.
bool QvItem::Add_spGeoChannel(boost::shared_ptr<QvGeoChannel> spChannel, bool bRecording,
                              boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvChannelVector* pv = Get_pvspGeoChannels();
  if (!pv || !spChannel) return false;
  Make_Registered(spChannel);
  pv->push_back(spChannel);
  if (bRecording) {
    const boost::shared_ptr<QvGeoPole> spPole = Make<QvGeoPole>(spChannel->Get_fSourceValue(), 0.0);
    spChannel->Add_spGeoPole(spPole);
    if (spKeyframe) spKeyframe->Add_spGeoPole(spPole);
  }
  GeoChannels_UpdateChildrenIds();
  return true;
}

// The channel list holds channels, not items, so a channel has no parent container to point at;
// its parent link and parent id say where it belongs.
void QvItem::GeoChannels_UpdateChildrenIds() {
  QvChannelVector* pv = Get_pvspGeoChannels();
  if (!pv) return;
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (std::size_t i = 0; i < pv->size(); ++i) {
    const boost::shared_ptr<QvGeoChannel> spChannel = (*pv)[i];
    if (!spChannel) continue;
    spChannel->m_id.m_eParentType = m_id.m_eType;
    spChannel->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spChannel->Set_spParentItem(spSelf);
    GeoChannels_Bind(spChannel);
    spChannel->UpdateChildrenIds();
  }
}

void QvItem::GeoChannels_Copy(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spDestination) {
  if (!spSource || !spDestination || spSource == spDestination) return;
  QvChannelVector* pvDestination = spDestination->Get_pvspGeoChannels();
  if (!pvDestination) return;
  pvDestination->clear();
  const QvChannelVector* pvSource = spSource->Get_pvspGeoChannels();
  if (!pvSource) return;
  const QvChannelVector vspSource(*pvSource);
  for (const boost::shared_ptr<QvGeoChannel>& spChannel : vspSource) {
    if (!spChannel) continue;
    const boost::shared_ptr<QvGeoChannel> spCopy = spChannel->NewCopy();
    RebindToDestination(spCopy, spSource, spDestination);
    spDestination->Add_spGeoChannel(spCopy, false, boost::shared_ptr<QvGeoKeyframe>());
    spDestination->GeoChannels_Bind(spCopy);
  }
}

void QvItem::GeoChannels_Move(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spDestination) {
  if (!spSource || !spDestination || spSource == spDestination) return;
  QvChannelVector* pvDestination = spDestination->Get_pvspGeoChannels();
  if (!pvDestination) return;
  pvDestination->clear();
  QvChannelVector* pvSource = spSource->Get_pvspGeoChannels();
  if (!pvSource) return;
  QvChannelVector vspMoved;
  vspMoved.swap(*pvSource);
  for (const boost::shared_ptr<QvGeoChannel>& spChannel : vspMoved) {
    if (!spChannel) continue;
    RebindToDestination(spChannel, spSource, spDestination);
    spDestination->Add_spGeoChannel(spChannel, false, boost::shared_ptr<QvGeoKeyframe>());
    spDestination->GeoChannels_Bind(spChannel);
  }
}

// ---- Recording, applying, deleting, matching ----------------------------------------------------

namespace {

// Whether a pole already gives its property the value a record reads from it: the same value, or
// one in single precision that the pole's value rounds to. A scene's viewing items (its camera's
// pose) keep their file values through single precision, their poles in double: recorded again
// where the key put the camera, a pole lost the digits it was stored with (246.751760 came back
// as 246.751755) though nothing had moved.
bool Get_bPoleHolds(double fPole, double fSource) {
  if (fPole == fSource) return true;
  const float fSingle = static_cast<float>(fSource);
  return static_cast<double>(fSingle) == fSource && static_cast<float>(fPole) == fSingle;
}

}  // namespace

// Recording at a time that already has a pole updates that pole; it stays with the keyframe that
// listed it. Deleting takes the pole out of its channel and out of the keyframe that lists it.
bool QvItem::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvChannelVector* pv = Get_pvspGeoChannels();
  // A time that is not a number names no key: nothing is recorded, applied or deleted.
  if (!pv || std::isnan(fTime)) return false;
  for (std::size_t i = 0; i < pv->size(); ++i) {
    const boost::shared_ptr<QvGeoChannel> spChannel = (*pv)[i];
    if (!spChannel) continue;
    switch (eOp) {
      case QV_CHANNELOP_RECORD: {
        const double fValue = spChannel->Get_fSourceValue();
        boost::shared_ptr<QvGeoPole> spPole = spChannel->Get_spGeoPole_ByKey(fTime);
        if (!spPole) {
          spPole = Make<QvGeoPole>(fValue, fTime);
          spChannel->Add_spGeoPole(spPole);
          if (spKeyframe) spKeyframe->Add_spGeoPole(spPole);
        } else if (!Get_bPoleHolds(spPole->m_fValue, fValue)) {
          spPole->m_fValue = fValue;
          spPole->Set_bModified(true);
        }
        break;
      }
      case QV_CHANNELOP_APPLY:
        spChannel->UpdateState_FromGeoPoles(fTime);
        break;
      case QV_CHANNELOP_DELETE:
        if (const boost::shared_ptr<QvGeoPole> spPole = spChannel->Get_spGeoPole_ByKey(fTime)) {
          spChannel->Delete_spGeoPole(spPole);
          if (const boost::shared_ptr<QvGeoKeyframe> spOwner = spPole->Get_spGeoKeyframe())
            spOwner->Delete_spGeoPole(spPole);
          if (spKeyframe) spKeyframe->Delete_spGeoPole(spPole);
        }
        break;
      default:
        break;
    }
  }
  return true;
}

bool QvItem::GeoChannels_ItemStateMatch(double fTime) {
  QvChannelVector* pv = Get_pvspGeoChannels();
  if (!pv) return false;
  for (std::size_t i = 0; i < pv->size(); ++i) {
    const boost::shared_ptr<QvGeoChannel> spChannel = (*pv)[i];
    if (!spChannel) continue;
    const double fValue = spChannel->Get_fSourceValue();
    const boost::shared_ptr<QvGeoPole> spPole = spChannel->Get_spGeoPole_ByKey(fTime);
    if (spPole && !QvGeoUtils::Get_bSimilar_DOUBLE(spPole->m_fValue, fValue)) return false;
  }
  return true;
}

// ---- Reading poles and values -------------------------------------------------------------------

boost::shared_ptr<QvGeoPole> QvItem::Get_spGeoPole_By_eGeoChannel(unsigned eChannel, unsigned zi) {
  const boost::shared_ptr<QvGeoChannel> spChannel = Get_spGeoChannel_By_eGeoChannel(eChannel);
  if (!spChannel || zi >= spChannel->Get_nGeoPoles()) return {};
  return spChannel->Get_spGeoPole(static_cast<int>(zi));
}

bool QvItem::Get_fGeoPoleValue_By_eGeoChannel(unsigned eChannel, unsigned zi, double& fValue) {
  const boost::shared_ptr<QvGeoPole> spPole = Get_spGeoPole_By_eGeoChannel(eChannel, zi);
  if (!spPole) return false;
  fValue = spPole->m_fValue;
  return true;
}

boost::shared_ptr<QvGeoPole> QvItem::Get_spGeoPole_ByName(const wchar_t* wszName, unsigned zi) {
  const boost::shared_ptr<QvGeoChannel> spChannel = Get_spGeoChannel_ByName(wszName);
  if (!spChannel || zi >= spChannel->Get_nGeoPoles()) return {};
  return spChannel->Get_spGeoPole(static_cast<int>(zi));
}

bool QvItem::Get_fGeoPoleValue_ByName(const wchar_t* wszName, unsigned zi, double& fValue) {
  const boost::shared_ptr<QvGeoPole> spPole = Get_spGeoPole_ByName(wszName, zi);
  if (!spPole) return false;
  fValue = spPole->m_fValue;
  return true;
}

bool QvItem::Get_vChannelGroupVectorValue(unsigned eGroup, unsigned zi, QvVector4f& v) {
  double f[3];
  if (!GroupValues(*this, eGroup, zi, 3, f)) return false;
  v = QvVector4f(f[0], f[1], f[2], 0.0);
  return true;
}

bool QvItem::Get_cChannelGroupColorValue(unsigned eGroup, unsigned zi, QvColorRgba& k) {
  double f[4];
  if (!GroupValues(*this, eGroup, zi, 4, f)) return false;
  k.m_fR = static_cast<float>(f[0]);
  k.m_fG = static_cast<float>(f[1]);
  k.m_fB = static_cast<float>(f[2]);
  k.m_fA = static_cast<float>(f[3]);
  return true;
}

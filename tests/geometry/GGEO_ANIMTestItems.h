// Items for the animation tests: an item that owns channels bound to two properties of its own (a
// kind channel "Trans X" and a named channel "Gain"), as scene items bind theirs, and a host that
// records the commands a keyframe issues and hands out stand-in drag handles.
#pragma once

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>
#include <vector>

class QvAnimatedTestItem : public QvItem {
public:
  QvAnimatedTestItem() : QvItem(QV_ITEMTYPE_TRANSFORM) {}
  // The properties only: channels are not part of an item's copy (CopyItem copies them on request).
  QvAnimatedTestItem(const QvAnimatedTestItem& source)
      : QvItem(source), m_fX(source.m_fX), m_fGain(source.m_fGain), m_wszName(source.m_wszName) {}

  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvAnimatedTestItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  std::wstring Get_wszName() override { return m_wszName; }

  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspChannels; }
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override {
    if (!m_vspChannels.empty()) return true;
    const boost::shared_ptr<QvItem> spSelf = shared_from_this();
    Add_spGeoChannel(boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_TRANS_X, spSelf, GetX(), SetX()), bRecording,
                     spKeyframe);
    Add_spGeoChannel(boost::make_shared<QvGeoChannel>(L"Gain", spSelf, GetGain(), SetGain()), bRecording, spKeyframe);
    return true;
  }
  // By name, as owners bind the channels read from a file.
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override {
    ++m_nBindCalls;
    if (!spChannel) return false;
    if (spChannel->Get_wszName() == L"Trans X") {
      spChannel->Set_fnGetValue(GetX());
      spChannel->Set_fnSetValue(SetX());
    } else if (spChannel->Get_wszName() == L"Gain") {
      spChannel->Set_fnGetValue(GetGain());
      spChannel->Set_fnSetValue(SetGain());
    }
    return true;
  }

  // Bound by plain pointer: the item owns its channels, so they must not own it back.
  QvGeoChannel::QvGetValueFn GetX() { return [this] { return m_fX; }; }
  QvGeoChannel::QvSetValueFn SetX() { return [this](double f) { m_fX = f; }; }
  QvGeoChannel::QvGetValueFn GetGain() { return [this] { return m_fGain; }; }
  QvGeoChannel::QvSetValueFn SetGain() { return [this](double f) { m_fGain = f; }; }

  double m_fX = 0.0;
  double m_fGain = 0.0;
  std::wstring m_wszName = L"Animated";
  unsigned m_nBindCalls = 0;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspChannels;
};

// An item with a modified flag of its own and a parent, to see what climbs to it.
class QvParentTestItem : public QvItem {
public:
  QvParentTestItem() : QvItem(QV_ITEMTYPE_GEOMETRY) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvParentTestItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  std::wstring Get_wszName() override { return L"Scene"; }
};

// A stand-in for the layers above the item base (drag handles, playback, the track editor and
// the command manager), recording what animation asks of them.
class QvAnimTestHost : public QvItemHost {
public:
  // Stand-in handles: distinct addresses that nothing dereferences.
  boost::shared_ptr<QvDragHandle> New_spDragHandle(qvDragHandle eKind) override {
    m_viHandleKinds.push_back(static_cast<int>(eKind));
    const boost::shared_ptr<int> spTag = boost::make_shared<int>(static_cast<int>(eKind));
    return boost::shared_ptr<QvDragHandle>(spTag, reinterpret_cast<QvDragHandle*>(spTag.get()));
  }
  double Get_fPlayedPosition() override { return m_fPlayed; }
  void Set_bSelectPlayingChord(bool bSelect) override { m_vbSelectPlayingChord.push_back(bSelect); }
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vCommands.emplace_back(wszCommand, wszArgument);
    return 0;
  }

  double m_fPlayed = 0.0;
  std::vector<int> m_viHandleKinds;
  std::vector<bool> m_vbSelectPlayingChord;
  std::vector<std::pair<std::wstring, std::wstring>> m_vCommands;
};

// Installs the animation host for the life of a test and puts back the one it replaced after it.
class QvScopedAnimHost {
public:
  QvScopedAnimHost() : m_spHost(boost::make_shared<QvAnimTestHost>()), m_installed(m_spHost) {}
  QvAnimTestHost* operator->() const { return m_spHost.get(); }

private:
  boost::shared_ptr<QvAnimTestHost> m_spHost;
  QvScopedHost<QvItemHost> m_installed;
};

// QvGeoChannel: one animatable scalar property of one item, bound through a getter and a setter,
// with its poles (GGEO_POLE.h) in the order they were added and by key. Applying a channel at a
// time sets the property to the value interpolated between the poles around it.
//
// Threads: channels take no lock. Recording, editing and applying must all happen on one thread
// (the platform layer keeps drawing and playback on the main thread); QvAnimationThread records
// the thread that first uses a channel or keyframe and asserts every later use comes from it.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <map>
#include <string>
#include <thread>

class QvGeoPole;
enum qvUIControl : int;
enum qvUIRefreshCondition : int;

// One row of an animation item's inspector page: a label and the control that shows the value.
struct qvAnimInspectorRow {
  const wchar_t* wszLabel;
  qvUIControl eControl;
  qvUIRefreshCondition eRefresh;
};

// What an item's channel update does at a time (QvItem::GeoChannels_Update).
enum qvChannelOp : int { QV_CHANNELOP_RECORD = 0, QV_CHANNELOP_APPLY = 1, QV_CHANNELOP_DELETE = 2 };

// The thread that owns an animation object: the first one to use it. Copies start unowned.
class QvAnimationThread {
public:
  QvAnimationThread() = default;
  QvAnimationThread(const QvAnimationThread&) {}
  QvAnimationThread& operator=(const QvAnimationThread&) { return *this; }

  // True when the calling thread owns the object, recording it as the owner on first use.
  bool Get_bCallerOwns();
  // A use from another thread is a programming error: it is logged (once per object), and asserted
  // in debug builds.
  void Check(const wchar_t* wszWhat);

private:
  std::atomic<std::thread::id> m_idOwner{std::thread::id()};
  std::atomic<bool> m_bReported{false};
};

class QvGeoChannel : public QvItem {
public:
  typedef boost::function<double()> QvGetValueFn;
  typedef boost::function<void(double)> QvSetValueFn;

  QvGeoChannel();
  // Named after the kind. Getters and setters must not hold a shared pointer to the item they
  // read (that item owns the channel); owners bind them to themselves by plain pointer.
  QvGeoChannel(qvGeoChannel eChannel, boost::shared_ptr<QvItem> spSrcItem, QvGetValueFn fnGet, QvSetValueFn fnSet);
  // Kind 0; a null name gives "Anything".
  QvGeoChannel(const wchar_t* wszName, boost::shared_ptr<QvItem> spSrcItem, QvGetValueFn fnGet, QvSetValueFn fnSet);
  // A fresh channel with the source's name, kinds, source item, accessors and copies of its poles;
  // no parent. Its key map is built from the copied poles.
  QvGeoChannel(const QvGeoChannel& source);
  QvGeoChannel& operator=(const QvGeoChannel& source);
  ~QvGeoChannel() override;

  // Registered for picking.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  qvColorIndex Get_eColorIndex() override;
  void Set_bSelected(bool bSelected) override;
  // A true flag climbs to the item that holds the channel; a false one stays here.
  void Set_bModified(bool bModified) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The kind's display name, or the own name for kind 0.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t* wszName) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override;
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;
  // Links every pole to the channel and rebuilds the key map.
  void UpdateChildrenIds() override;
  // ---- Appended after the item interface ----
  virtual boost::shared_ptr<QvGeoChannel> NewCopy();

  void Reset();

  // Gives an empty sheet the "Main" page of channels, poles and keyframes: per row a label in the
  // first of three columns and the value entry over the other two, so row r's value is entry 2r+1.
  static void Build_InspectorPage(const boost::shared_ptr<QvInspectorSheet>& spSheet, const qvAnimInspectorRow* pRows,
                                  unsigned nRows);

  // Poles: list positions are in the order added, key positions in ascending key order.
  unsigned Get_nGeoPoles();
  QvItemVector* Get_pvspGeoPoles();
  boost::shared_ptr<QvGeoPole> Get_spGeoPole(int zi);
  // Exact key equality.
  boost::shared_ptr<QvGeoPole> Get_spGeoPole_ByKey(double fKey);
  boost::shared_ptr<QvGeoPole> Get_spGeoPole_ByZindex(unsigned zi);
  bool Add_spGeoPole(boost::shared_ptr<QvGeoPole> spPole);
  // Removes the pole's first entry (nothing when it is absent); the key map is rebuilt either way.
  bool Delete_spGeoPole(boost::shared_ptr<QvGeoPole> spPole);
  // Of two poles with one key, the later in the list is the one found by key and applied.
  void Sync_mapGeoPoles();

  // Sets the property to the value at t; nothing without poles or setter. Always true.
  bool UpdateState_FromGeoPoles(double t);
  // The value the property has at t, as applying would set it; false where applying sets nothing.
  bool Get_fValueAt(double t, double& fValue);
  // The property's current value; 0 without a getter.
  double Get_fSourceValue();
  // Double when both accessors are bound, otherwise Nil.
  qvGeoSource Get_eGeoSource();

  qvGeoChannel Get_eGeoChannel() const { return m_eGeoChannel; }
  void Set_eGeoChannel(qvGeoChannel eChannel);
  qvGeoLerp Get_eGeoLerp() const { return m_eGeoLerp; }
  void Set_eGeoLerp(qvGeoLerp eLerp);
  boost::shared_ptr<QvItem> Get_spSrcItem() { return m_wpSrcItem.lock(); }
  void Set_spSrcItem(boost::shared_ptr<QvItem> spItem) { m_wpSrcItem = spItem; }
  void Set_fnGetValue(QvGetValueFn fn) { m_fnGetValue = fn; }
  void Set_fnSetValue(QvSetValueFn fn) { m_fnSetValue = fn; }
  bool Get_bGetValueBound() const { return !m_fnGetValue.empty(); }
  bool Get_bSetValueBound() const { return !m_fnSetValue.empty(); }

  std::wstring m_wszChannelName;
  qvGeoChannel m_eGeoChannel;
  qvGeoLerp m_eGeoLerp;
  // The item whose property the channel drives. It owns the channel, so the link is weak.
  boost::weak_ptr<QvItem> m_wpSrcItem;
  QvItemVector m_vspGeoPoles;
  std::map<double, boost::shared_ptr<QvGeoPole>> m_mapGeoPoles;
  QvGetValueFn m_fnGetValue;
  QvSetValueFn m_fnSetValue;
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBox m_bbox[QV_ITEMBBOX_COUNT];
  // The source item's id path as read from a file.
  std::wstring m_wszItemRef_IO;

private:
  void CopyValues(const QvGeoChannel& source);
  void RebuildKeyMap();
  QvAnimationThread m_thread;
};

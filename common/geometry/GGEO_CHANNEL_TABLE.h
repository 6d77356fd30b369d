// An item kind's animation channels made from a table of rows, one row a channel: its kind (or a
// name of its own, for a kind the enum does not name) and the item's getter and setter, free
// functions of the item or its members. Cameras, lights, materials and texture shapes keep such a
// table; this is their one way of making the channels and binding a channel read from a file.
#pragma once

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_UTILS.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace QvChannelTable {

// A row needs eChannel, wszName (null: the kind's own name), pfnGet and pfnSet.
template <class Row>
std::wstring Name(const Row& row) {
  return row.wszName ? std::wstring(row.wszName) : QvGeoUtils::Get_wszGeoChannel(row.eChannel);
}

struct qvEveryRow {
  template <class Row>
  bool operator()(const Row&) const {
    return true;
  }
};

// The item's channels, once: a channel a row the filter keeps, bound through the item's own
// GeoChannels_Bind and added as recorded.
template <class Item, class Row, std::size_t N, class Keep = qvEveryRow>
bool Create(Item& item, const Row (&aRows)[N], bool bRecording, const boost::shared_ptr<QvGeoKeyframe>& spKeyframe,
            Keep keep = Keep()) {
  if (item.Get_nGeoChannels() != 0) return true;
  const boost::shared_ptr<QvItem> spSelf = item.weak_from_this().lock();
  for (const Row& row : aRows) {
    if (!keep(row)) continue;
    const boost::shared_ptr<QvGeoChannel> spChannel =
        row.wszName ? boost::make_shared<QvGeoChannel>(row.wszName, spSelf, QvGeoChannel::QvGetValueFn(),
                                                       QvGeoChannel::QvSetValueFn())
                    : boost::make_shared<QvGeoChannel>(row.eChannel, spSelf, QvGeoChannel::QvGetValueFn(),
                                                       QvGeoChannel::QvSetValueFn());
    item.GeoChannels_Bind(spChannel);
    item.Add_spGeoChannel(spChannel, bRecording, spKeyframe);
  }
  return true;
}

// Binds the channel to the accessors of the row its name is, the filter keeping. The accessors hold
// the item by plain pointer: the item owns its channels.
template <class Item, class Row, std::size_t N, class Keep = qvEveryRow>
bool Bind(Item* pSelf, const Row (&aRows)[N], const boost::shared_ptr<QvGeoChannel>& spChannel, Keep keep = Keep()) {
  if (!spChannel) return false;
  const std::wstring wszName = spChannel->Get_wszName();
  for (const Row& row : aRows) {
    if (!keep(row) || wszName != Name(row)) continue;
    const auto pfnGet = row.pfnGet;
    const auto pfnSet = row.pfnSet;
    spChannel->Set_fnGetValue([pSelf, pfnGet]() { return std::invoke(pfnGet, *pSelf); });
    spChannel->Set_fnSetValue([pSelf, pfnSet](double f) { std::invoke(pfnSet, *pSelf, f); });
    break;
  }
  return true;
}

}  // namespace QvChannelTable

// The typed child lists ("roots") of a container item kept as a fixed array of item vectors: the
// bounded reads that every such container's child-list overrides answer with.
#pragma once

#include <array>
#include <cstddef>

#include "geometry/GSITEM.h"

namespace QvItemRoots {

template <std::size_t N>
unsigned Get_nItems(const std::array<QvItemVector, N>& avspRoots, unsigned ziRoot) {
  return ziRoot < N ? static_cast<unsigned>(avspRoots[ziRoot].size()) : 0;
}

// Empty for a root or position out of range.
template <std::size_t N>
boost::shared_ptr<QvItem> Get_spItem(const std::array<QvItemVector, N>& avspRoots, unsigned ziRoot, unsigned zi) {
  if (ziRoot >= N || zi >= avspRoots[ziRoot].size()) return {};
  return avspRoots[ziRoot][zi];
}

template <std::size_t N>
QvItemVector* Get_pvspItems(std::array<QvItemVector, N>& avspRoots, unsigned ziRoot) {
  return ziRoot < N ? &avspRoots[ziRoot] : nullptr;
}

}  // namespace QvItemRoots

// A stand-in for the memory reserve's platform: an address space of the room the test gives it, in
// which the reserve is held and let go, each call counted, and what giving freed memory back and
// letting the reserve go do besides (a generic test lets its failing allocations through again).
#pragma once

#include <cstddef>
#include <functional>
#include <limits>

#include "basics/QvMemoryReserve.h"

class QvMemoryPlatformStandIn : public QvMemoryPlatform {
public:
  bool Hold(std::size_t nBytes) noexcept override {
    ++m_nHolds;
    if (nBytes > m_nRoomBytes) return false;
    m_nRoomBytes -= nBytes;
    m_nHeldBytes = nBytes;
    return true;
  }
  void Let_Go() noexcept override {
    ++m_nLetGos;
    m_nRoomBytes += m_nHeldBytes;
    m_nHeldBytes = 0;
    if (m_fnOnLetGo) m_fnOnLetGo();
  }
  bool Get_bRoom(std::size_t nBytes) noexcept override { return nBytes <= m_nRoomBytes; }
  // What the heaps held freed comes back as room.
  void Give_Back() noexcept override {
    ++m_nGiveBacks;
    m_nRoomBytes += m_nFreedBytes;
    m_nFreedBytes = 0;
    if (m_fnOnGiveBack) m_fnOnGiveBack();
  }

  std::size_t m_nRoomBytes = std::numeric_limits<std::size_t>::max() / 2;
  std::size_t m_nHeldBytes = 0;
  std::size_t m_nFreedBytes = 0;
  unsigned m_nHolds = 0, m_nLetGos = 0, m_nGiveBacks = 0;
  std::function<void()> m_fnOnLetGo, m_fnOnGiveBack;
};

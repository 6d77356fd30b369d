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
  // Pieces of one size, as the reserve holds them.
  bool Hold(std::size_t nBytes) noexcept override {
    ++m_nHolds;
    if (nBytes > m_nRoomBytes) return false;
    m_nRoomBytes -= nBytes;
    m_nHeldBytes += nBytes;
    m_nPieceBytes = nBytes;
    return true;
  }
  void Let_Go() noexcept override {
    ++m_nLetGos;
    const std::size_t nPiece = m_nHeldBytes < m_nPieceBytes ? m_nHeldBytes : m_nPieceBytes;
    m_nRoomBytes += nPiece;
    m_nHeldBytes -= nPiece;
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
  std::size_t m_nPieceBytes = 0;
  std::size_t m_nFreedBytes = 0;
  unsigned m_nHolds = 0, m_nLetGos = 0, m_nGiveBacks = 0;
  std::function<void()> m_fnOnLetGo, m_fnOnGiveBack;
};

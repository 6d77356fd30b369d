// The memory reserve's platform on Linux: the reserve is an anonymous mapping never touched (it
// takes address space and no memory), room is what a mapping of that size finds, and the heaps'
// freed memory goes back through the C library's malloc_trim.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

#include "basics/QvMemoryReserve.h"

// Set apart as address space, since a capped address space (ulimit -v, prlimit --as) is where the
// memory runs out while the program still runs; a mapping without access counts against the cap and
// against nothing else. Each piece is a mapping of its own, kept in a fixed table (the new handler
// lets one go on any thread, and may allocate nothing).
class QvMemoryPlatformLinux : public QvMemoryPlatform {
public:
  ~QvMemoryPlatformLinux() override;
  bool Hold(std::size_t nBytes) noexcept override;
  void Let_Go() noexcept override;
  bool Get_bRoom(std::size_t nBytes) noexcept override;
  void Give_Back() noexcept override;

private:
  struct qvPiece {
    void* p = nullptr;
    std::size_t nBytes = 0;
  };
  std::mutex m_mutex;
  std::array<qvPiece, 2 * QvMemoryReserve::kPieces> m_aPieces{};
  std::size_t m_nPieces = 0;
};

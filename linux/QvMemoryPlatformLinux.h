// The memory reserve's platform on Linux: the reserve is an anonymous mapping never touched (it
// takes address space and no memory), room is what a mapping of that size finds, and the heaps'
// freed memory goes back through the C library's malloc_trim.
#pragma once

#include <atomic>
#include <cstddef>

#include "basics/QvMemoryReserve.h"

// Set apart as address space, since a capped address space (ulimit -v, prlimit --as) is where the
// memory runs out while the program still runs; a mapping without access counts against the cap and
// against nothing else.
class QvMemoryPlatformLinux : public QvMemoryPlatform {
public:
  ~QvMemoryPlatformLinux() override;
  bool Hold(std::size_t nBytes) noexcept override;
  void Let_Go() noexcept override;
  bool Get_bRoom(std::size_t nBytes) noexcept override;
  void Give_Back() noexcept override;

private:
  std::atomic<void*> m_pBlock{nullptr};
  std::size_t m_nBytes = 0;
};

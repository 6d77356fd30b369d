#include "QvMemoryPlatformLinux.h"

#include <malloc.h>
#include <sys/mman.h>

namespace {

void* Map(std::size_t nBytes) noexcept {
  void* p = ::mmap(nullptr, nBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

QvMemoryPlatformLinux::~QvMemoryPlatformLinux() { Let_Go(); }

bool QvMemoryPlatformLinux::Hold(std::size_t nBytes) noexcept {
  if (m_pBlock.load()) return true;
  void* p = Map(nBytes);
  if (!p) return false;
  m_nBytes = nBytes;
  m_pBlock.store(p);
  return true;
}

// The block's size was written before the block was published, and is not written again until it
// has gone.
void QvMemoryPlatformLinux::Let_Go() noexcept {
  if (void* p = m_pBlock.exchange(nullptr)) ::munmap(p, m_nBytes);
}

bool QvMemoryPlatformLinux::Get_bRoom(std::size_t nBytes) noexcept {
  void* p = Map(nBytes);
  if (!p) return false;
  ::munmap(p, nBytes);
  return true;
}

// Every heap's free top goes back whole (the 64 MB main.cpp lets the main heap keep), and the free
// pages inside the heaps are given up too, so that the resident size falls with the address space.
void QvMemoryPlatformLinux::Give_Back() noexcept { ::malloc_trim(0); }

#include "QvMemoryPlatformLinux.h"

#include <malloc.h>
#include <sys/mman.h>

namespace {

void* Map(std::size_t nBytes) noexcept {
  void* p = ::mmap(nullptr, nBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

QvMemoryPlatformLinux::~QvMemoryPlatformLinux() {
  while (m_nPieces > 0) Let_Go();
}

bool QvMemoryPlatformLinux::Hold(std::size_t nBytes) noexcept {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nPieces == m_aPieces.size()) return false;
  void* p = Map(nBytes);
  if (!p) return false;
  m_aPieces[m_nPieces++] = {p, nBytes};
  return true;
}

void QvMemoryPlatformLinux::Let_Go() noexcept {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nPieces == 0) return;
  const qvPiece piece = m_aPieces[--m_nPieces];
  ::munmap(piece.p, piece.nBytes);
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

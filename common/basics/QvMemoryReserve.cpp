// The reserve's rules: taken and renewed between steps on the main thread, let go by the new
// handler on whichever thread ran out, and told in the log once the main thread is back.
#include "basics/QvMemoryReserve.h"

#include <atomic>
#include <new>
#include <string>

#include "basics/QvSystemLog.h"

bool QvMemoryPlatform::Hold(std::size_t) noexcept { return false; }
void QvMemoryPlatform::Let_Go() noexcept {}
bool QvMemoryPlatform::Get_bRoom(std::size_t) noexcept { return true; }
void QvMemoryPlatform::Give_Back() noexcept {}

namespace {

thread_local unsigned t_nGuarded = 0;
thread_local unsigned t_nLetGoAtStart = 0;
thread_local unsigned t_nItemsRead = 0;

// The installed platform, owned on the main thread and read through pPlatform by the new handler
// on any thread; the pieces of the reserve held, and how many were let go (by any thread) against
// how many the main thread has seen, and whether the log has told that the reserve is drawn on
// (once until it is whole again).
struct qvReserveState {
  boost::shared_ptr<QvMemoryPlatform> spPlatform;
  std::atomic<QvMemoryPlatform*> pPlatform{nullptr};
  std::atomic<unsigned> nPieces{0};
  std::atomic<unsigned> nLetGo{0};
  unsigned nLetGoSeen = 0;
  bool bToldDrawnOn = false;
};

qvReserveState& State() {
  static qvReserveState s_state;
  return s_state;
}

// Allocates nothing, for the new handler. True when a piece held was let go.
bool LetGo_Piece() noexcept {
  qvReserveState& state = State();
  unsigned nPieces = state.nPieces.load();
  do {
    if (nPieces == 0) return false;
  } while (!state.nPieces.compare_exchange_weak(nPieces, nPieces - 1));
  if (QvMemoryPlatform* pPlatform = state.pPlatform.load()) pPlatform->Let_Go();
  state.nLetGo.fetch_add(1);
  return true;
}

// What is missing of the reserve, taken only with room for it and twice the low water beside it,
// so that taking it never leaves the program where Renew lets it go again. True when it is whole.
bool TopUp_Reserve(QvMemoryPlatform& platform) noexcept {
  qvReserveState& state = State();
  const unsigned nMissing = QvMemoryReserve::kPieces - state.nPieces.load();
  if (nMissing == 0) return true;
  if (!platform.Get_bRoom(nMissing * QvMemoryReserve::kPieceBytes + 2 * QvMemoryReserve::kLowWaterBytes)) return false;
  while (state.nPieces.load() < QvMemoryReserve::kPieces) {
    if (!platform.Hold(QvMemoryReserve::kPieceBytes)) return false;
    state.nPieces.fetch_add(1);
  }
  return true;
}

// The log's line of the reserve first drawn on (bLetGo) or whole again; with no memory for it,
// nothing.
void Tell(bool bLetGo) noexcept {
  try {
    const std::wstring wszBytes = std::to_wstring(QvMemoryReserve::kReserveBytes >> 20) + L" MB";
    QvSystemLog::Warning(bLetGo ? L"The memory ran out: the program goes on in the " + wszBytes +
                                      L" it kept back, until memory is free again"
                                : L"Memory is free again: the program keeps " + wszBytes + L" back once more");
  } catch (...) {
  }
}

}  // namespace

void QvMemoryReserve::Set_spPlatform(const boost::shared_ptr<QvMemoryPlatform>& spPlatform) {
  qvReserveState& state = State();
  if (QvMemoryPlatform* pOld = state.pPlatform.load())
    for (unsigned n = state.nPieces.exchange(0); n > 0; --n) pOld->Let_Go();
  state.nPieces.store(0);
  state.spPlatform = spPlatform;
  state.pPlatform.store(spPlatform.get());
  state.nLetGo.store(0);
  state.nLetGoSeen = 0;
  state.bToldDrawnOn = false;
  std::set_new_handler(spPlatform ? &QvMemoryReserve::On_AllocationFailed : nullptr);
  if (spPlatform) TopUp_Reserve(*spPlatform);
}

boost::shared_ptr<QvMemoryPlatform> QvMemoryReserve::Get_spPlatform() { return State().spPlatform; }

bool QvMemoryReserve::Get_bHeld() { return State().nPieces.load() == kPieces; }

std::size_t QvMemoryReserve::Get_nHeldBytes() { return State().nPieces.load() * kPieceBytes; }

unsigned QvMemoryReserve::Get_nLetGo() { return State().nLetGo.load(); }

void QvMemoryReserve::Give_Back() noexcept {
  if (QvMemoryPlatform* pPlatform = State().pPlatform.load()) pPlatform->Give_Back();
  Renew();
}

void QvMemoryReserve::Renew() noexcept {
  qvReserveState& state = State();
  QvMemoryPlatform* pPlatform = state.pPlatform.load();
  // Inside a guarded step the step's own room is not the program's to give: the step is let go
  // whole if it runs out.
  if (!pPlatform || QvScopeMemoryGuard::Get_bGuarded()) return;
  // Room is looked for again after the freed memory is handed back (once): the heaps' free top is
  // most of what a step that peaked leaves behind.
  bool bGivenBack = false;
  const auto roomAfterGivingBack = [&](std::size_t nBytes) {
    if (pPlatform->Get_bRoom(nBytes)) return true;
    if (!bGivenBack) pPlatform->Give_Back();
    bGivenBack = true;
    return pPlatform->Get_bRoom(nBytes);
  };
  while (state.nPieces.load() > 0 && !roomAfterGivingBack(kLowWaterBytes)) LetGo_Piece();
  const unsigned nLetGo = state.nLetGo.load();
  if (nLetGo != state.nLetGoSeen && !state.bToldDrawnOn) {
    state.bToldDrawnOn = true;
    Tell(true);
  }
  state.nLetGoSeen = nLetGo;
  const unsigned nMissing = kPieces - state.nPieces.load();
  if (nMissing > 0 && roomAfterGivingBack(nMissing * kPieceBytes + 2 * kLowWaterBytes) && TopUp_Reserve(*pPlatform) &&
      state.bToldDrawnOn) {
    state.bToldDrawnOn = false;
    Tell(false);
  }
}

void QvMemoryReserve::On_AllocationFailed() {
  if (t_nGuarded > 0 || !LetGo_Piece()) throw std::bad_alloc();
}

QvScopeMemoryGuard::QvScopeMemoryGuard() : m_nLetGoBefore(State().nLetGo.load()) {
  if (t_nGuarded++ == 0) t_nLetGoAtStart = m_nLetGoBefore;
}

// The room is looked at every 256th item: a look is a mapping made and let go again.
void QvScopeMemoryGuard::Stop_IfRunningOut() {
  if (t_nGuarded == 0) return;
  qvReserveState& state = State();
  if (state.nLetGo.load(std::memory_order_relaxed) != t_nLetGoAtStart) throw std::bad_alloc();
  if (++t_nItemsRead % 256 != 0) return;
  QvMemoryPlatform* pPlatform = state.pPlatform.load();
  if (pPlatform && !pPlatform->Get_bRoom(kStepMarginBytes)) throw std::bad_alloc();
}

QvScopeMemoryGuard::~QvScopeMemoryGuard() { --t_nGuarded; }

bool QvScopeMemoryGuard::Get_bGuarded() { return t_nGuarded > 0; }

void QvScopeMemoryGuard::Check_Room() const {
  qvReserveState& state = State();
  QvMemoryPlatform* pPlatform = state.pPlatform.load();
  if (!pPlatform) return;
  if (state.nLetGo.load() != m_nLetGoBefore) throw std::bad_alloc();
  if (state.nPieces.load() == 0 || pPlatform->Get_bRoom(QvMemoryReserve::kLowWaterBytes)) return;
  pPlatform->Give_Back();
  if (!pPlatform->Get_bRoom(QvMemoryReserve::kLowWaterBytes)) throw std::bad_alloc();
}

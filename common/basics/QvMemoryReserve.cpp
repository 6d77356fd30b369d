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

// The installed platform, owned on the main thread and read through pPlatform by the new handler
// on any thread; whether the reserve is held, and how often it was let go (by any thread) against
// how often the log has told it (main thread).
struct qvReserveState {
  boost::shared_ptr<QvMemoryPlatform> spPlatform;
  std::atomic<QvMemoryPlatform*> pPlatform{nullptr};
  std::atomic<bool> bHeld{false};
  std::atomic<unsigned> nLetGo{0};
  unsigned nLetGoTold = 0;
};

qvReserveState& State() {
  static qvReserveState s_state;
  return s_state;
}

// Allocates nothing, for the new handler. True when a held reserve was let go.
bool LetGo_Reserve() noexcept {
  qvReserveState& state = State();
  if (!state.bHeld.exchange(false)) return false;
  if (QvMemoryPlatform* pPlatform = state.pPlatform.load()) pPlatform->Let_Go();
  state.nLetGo.fetch_add(1);
  return true;
}

// Taken only with room for it and twice the low water beside it, so that taking it never leaves
// the program where Renew lets it go again.
bool Take_Reserve(QvMemoryPlatform& platform) noexcept {
  qvReserveState& state = State();
  if (state.bHeld.load()) return true;
  if (!platform.Get_bRoom(QvMemoryReserve::kReserveBytes + 2 * QvMemoryReserve::kLowWaterBytes) ||
      !platform.Hold(QvMemoryReserve::kReserveBytes))
    return false;
  state.bHeld.store(true);
  return true;
}

// The log's line of the reserve let go (bLetGo) or taken again; with no memory for it, nothing.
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
  if (state.bHeld.exchange(false))
    if (QvMemoryPlatform* pOld = state.pPlatform.load()) pOld->Let_Go();
  state.spPlatform = spPlatform;
  state.pPlatform.store(spPlatform.get());
  state.nLetGo.store(0);
  state.nLetGoTold = 0;
  std::set_new_handler(spPlatform ? &QvMemoryReserve::On_AllocationFailed : nullptr);
  if (spPlatform) Take_Reserve(*spPlatform);
}

boost::shared_ptr<QvMemoryPlatform> QvMemoryReserve::Get_spPlatform() { return State().spPlatform; }

bool QvMemoryReserve::Get_bHeld() { return State().bHeld.load(); }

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
  // Room is looked for again after the freed memory is handed back: the heaps' free top is most of
  // what a step that peaked leaves behind.
  if (state.bHeld.load() && !pPlatform->Get_bRoom(kLowWaterBytes)) {
    pPlatform->Give_Back();
    if (!pPlatform->Get_bRoom(kLowWaterBytes)) LetGo_Reserve();
  }
  const bool bTaken = !state.bHeld.load() && Take_Reserve(*pPlatform);
  const unsigned nLetGo = state.nLetGo.load();
  if (nLetGo != state.nLetGoTold) {
    state.nLetGoTold = nLetGo;
    Tell(true);
  }
  if (bTaken && nLetGo > 0) Tell(false);
}

void QvMemoryReserve::On_AllocationFailed() {
  if (t_nGuarded > 0 || !LetGo_Reserve()) throw std::bad_alloc();
}

QvScopeMemoryGuard::QvScopeMemoryGuard() { ++t_nGuarded; }

QvScopeMemoryGuard::~QvScopeMemoryGuard() { --t_nGuarded; }

bool QvScopeMemoryGuard::Get_bGuarded() { return t_nGuarded > 0; }

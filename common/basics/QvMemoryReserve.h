// The memory the program keeps back for what must still run once the memory has run out: the
// alert that says so, what the window system's, the sound's and the GL driver's threads ask for
// meanwhile (a thread's stack, a library opened, a shader compiled) and the save the teacher asks
// next. The reserve is address space set apart and never touched, in pieces: a piece let go each
// time an allocation outside a guarded step fails (so that a guarded step running meanwhile, which
// may fill whatever room there is, finds no more than a piece), and taken again once there is room
// for the whole and more beside it.
//
// How the memory runs out decides what gives way. A step that may take much and is let go whole
// when it fails (an import's read, a lesson's open) runs under a QvScopeMemoryGuard: out of memory
// there, the allocation throws at once, the step's guard lets its work go and says so, and the
// reserve stays for the rest of the program. Anywhere else (another thread, a save, an alert being
// built) the allocation that failed is given the reserve and goes on.
//
// The C library keeps the freed top of a heap for later (up to 64 MB of it, as main.cpp sets it),
// where only the threads of that heap reach it: after a read refused with 50 MB left, the address
// space stayed within 80 kB of its cap, and a new thread's stack or arena, a library opened or a
// shader compiled found no room at all. Every memory guard calls Give_Back once the step's work is
// let go, before it says why.
#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>

// The platform's side of the reserve (the front end's: linux/QvMemoryPlatformLinux.h). This
// default holds nothing and always has room: no reserve is kept and no new handler installed.
class QvMemoryPlatform {
public:
  virtual ~QvMemoryPlatform() = default;
  // Sets a piece of nBytes of address space apart, beside the pieces held, touching none of it;
  // false when it does not fit. Main thread.
  virtual bool Hold(std::size_t nBytes) noexcept;
  // Lets the piece held last go (nothing when none is). Any thread: the new handler calls it.
  virtual void Let_Go() noexcept;
  // Whether nBytes more would fit now.
  virtual bool Get_bRoom(std::size_t nBytes) noexcept;
  // The memory the heaps hold freed, back to the system.
  virtual void Give_Back() noexcept;
};

// The reserve's rules over the installed platform. Process-wide; the reserve is taken and renewed
// on the main thread, let go from any.
class QvMemoryReserve {
public:
  static constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
  static constexpr unsigned kPieces = 16;
  static constexpr std::size_t kReserveBytes = kPieces * kPieceBytes;
  // With less room than this beside it (two threads' stacks), the reserve goes to what must run;
  // it is taken again once it fits with twice this beside it.
  static constexpr std::size_t kLowWaterBytes = std::size_t{16} << 20;

  // Installs the platform (empty: the default) and, with a real one, takes the reserve and installs
  // the new handler (the default uninstalls it). Main thread.
  static void Set_spPlatform(const boost::shared_ptr<QvMemoryPlatform>& spPlatform);
  static boost::shared_ptr<QvMemoryPlatform> Get_spPlatform();
  // Whether the whole reserve is held; how much of it is.
  static bool Get_bHeld();
  static std::size_t Get_nHeldBytes();
  // How many pieces of the reserve were let go since the platform was installed.
  static unsigned Get_nLetGo();

  // Once a step has let go of what it made (a refused or failed read, a command or a save that
  // ran out), before it says so: the freed memory back to the system, then Renew.
  static void Give_Back() noexcept;
  // Between steps, on the main thread (nothing inside a guarded step): with too little room beside
  // the reserve, pieces of it go until there is enough (the memory freed is handed back first);
  // what was let go is taken again once there is room for it, and the log says when the reserve
  // was first drawn on and when it is whole again.
  static void Renew() noexcept;
  // The new handler: throws std::bad_alloc inside a guarded step or with no reserve left; else
  // lets a piece of the reserve go and returns, and the allocation is tried again.
  static void On_AllocationFailed();
};

// Marks the thread's current step as one its memory guard lets go of whole: out of memory inside
// it, the allocation throws at once and the reserve is left alone. Scopes nest.
class QvScopeMemoryGuard {
public:
  QvScopeMemoryGuard();
  ~QvScopeMemoryGuard();
  QvScopeMemoryGuard(const QvScopeMemoryGuard&) = delete;
  QvScopeMemoryGuard& operator=(const QvScopeMemoryGuard&) = delete;
  // Whether this thread runs inside one.
  static bool Get_bGuarded();
  // Inside a guarded step, where it reads on item after item: throws std::bad_alloc once a piece of
  // the reserve was let go (to another thread) since the outermost step began, and, looked at
  // every few hundred items, once less than the step's margin is left beside the reserve. The
  // memory has run out for the rest of the program: the step would go on to fill the room a piece
  // made, or the little the GL driver compiling what the step draws needs (a shader compiled
  // with no room left ends the program), and is let go instead.
  static void Stop_IfRunningOut();
  static constexpr std::size_t kStepMarginBytes = std::size_t{8} << 20;
  // At the end of the step: throws std::bad_alloc, as the step running out would, when it took the
  // room the program keeps for the rest. That is when the reserve was let go while it ran (to
  // another thread, whose room the step then went on to fill: an open that landed so left nothing
  // for the GL driver to draw it with), or when less than the low water is left beside the reserve
  // once the freed memory is handed back.
  void Check_Room() const;

private:
  unsigned m_nLetGoBefore;
};

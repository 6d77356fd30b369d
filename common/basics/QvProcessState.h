// The one call that puts the whole process back as it started: every layer that owns mutable
// statics, installed hosts or singletons registers a Reset_ProcessState beside them, and
// Reset_All runs the registered ones. Tests call it before every test (tests/support), so no test
// sees what an earlier one left.
//
// Threads: main thread only, and only while no other thread of the program runs (between tests).
#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>

// The layers that register, lowest first.
enum qvProcessLayer {
  QV_PROCESSLAYER_BASICS,
  QV_PROCESSLAYER_MATHS,
  QV_PROCESSLAYER_GEOMETRY,
  QV_PROCESSLAYER_IMAGES,
  QV_PROCESSLAYER_ZUZA,
  QV_PROCESSLAYER_MUSIC,
  QV_PROCESSLAYER_SOUND,
  QV_PROCESSLAYER_GENERIC,
  QV_PROCESSLAYER_GLUI,
  QV_PROCESSLAYER_CORE,
  QV_PROCESSLAYER_COUNT
};

namespace QvProcessState {
using qvResetFunction = void (*)();
// Called by a static registrar in each layer's process-state .cpp; a layer's library names that
// registrar in its link options (cmake/QvTargets.cmake), so every program that links the layer keeps
// it. Returns true, for the registrar to hold.
bool Register(qvProcessLayer eLayer, qvResetFunction fnReset);
// A layer's counters of living things (the items' name and allocation counts) go back only once
// every layer has let go of what it held: a higher layer's cache (the bar table holds staves) frees
// lower-layer items during its own reset, which would count them off a counter already restored.
bool Register_Counters(qvProcessLayer eLayer, qvResetFunction fnReset);
// Lowest layer first: what a higher layer's reset makes again through the layers below (a library
// made afresh installs its hosts) is not undone by a lower reset after it. Then the counters.
void Reset_All();
// Whether a layer registered (the program or test links it).
bool Get_bRegistered(qvProcessLayer eLayer);

template <class T>
void CopyValue(T& rTo, const T& from) {
  rTo = from;
}
template <class T>
void CopyValue(std::atomic<T>& rTo, const std::atomic<T>& from) {
  rTo.store(from.load());
}
template <class T, std::size_t N>
void CopyValue(T (&rTo)[N], const T (&from)[N]) {
  for (std::size_t zi = 0; zi < N; ++zi) CopyValue(rTo[zi], from[zi]);
}

// Puts a static back to the value it had at the first reset. The test listener makes that reset
// before the first test, after every static initialiser ran: the value a fresh process has. So no
// reset repeats the definition's initial value, and none goes stale when it changes.
template <auto& rValue>
void Restore_StartValue() {
  using T = std::remove_reference_t<decltype(rValue)>;
  static T s_start;
  static const bool s_bTaken = (CopyValue(s_start, rValue), true);
  (void)s_bTaken;
  CopyValue(rValue, s_start);
}

// The same for a value kept private behind a static getter and setter.
template <auto fnGet, auto fnSet>
void Restore_StartSetting() {
  static const auto s_start = fnGet();
  fnSet(s_start);
}
}  // namespace QvProcessState

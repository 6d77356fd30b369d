// The stand-in for a required entry point of a library opened on first use (a QvSharedLibrary
// table) while the library is absent: it answers the library's own failure code where a number is
// returned, no object where a pointer is, and nothing else, so that callers meet a failure they
// already handle instead of a null call. Its type is the
// entry point's own, noexcept and C's variable arguments included, as an indirect call expects.
#pragma once

#include <type_traits>

template <typename R, long kFailed>
R QvMissingValue() {
  if constexpr (std::is_void_v<R>)
    return;
  else if constexpr (std::is_arithmetic_v<R>)
    return static_cast<R>(kFailed);
  else
    return R{};
}

template <typename F, long kFailed>
struct QvMissingEntry;
template <typename R, typename... A, long kFailed>
struct QvMissingEntry<R (*)(A...), kFailed> {
  static R Call(A...) { return QvMissingValue<R, kFailed>(); }
};
template <typename R, typename... A, long kFailed>
struct QvMissingEntry<R (*)(A...) noexcept, kFailed> {
  static R Call(A...) noexcept { return QvMissingValue<R, kFailed>(); }
};
template <typename R, typename... A, long kFailed>
struct QvMissingEntry<R (*)(A..., ...), kFailed> {
  static R Call(A..., ...) { return QvMissingValue<R, kFailed>(); }
};
template <typename R, typename... A, long kFailed>
struct QvMissingEntry<R (*)(A..., ...) noexcept, kFailed> {
  static R Call(A..., ...) noexcept { return QvMissingValue<R, kFailed>(); }
};

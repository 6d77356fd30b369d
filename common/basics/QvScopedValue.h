// Guards that change one piece of process state for a scope and put it back when the scope ends:
// a static or any other lvalue (QvScopedValue), or a host installed through its setter (QvScopedHost).
// A test that needs a flag or a stand-in host holds one of these, so nothing it changed outlives it.
#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <utility>

// Saves the value, sets the new one, and restores the saved one at scope end. Not shared between
// threads: the value belongs to whichever thread owns the static it guards.
template <class T>
class QvScopedValue {
public:
  template <class U>
  QvScopedValue(T& rValue, U&& newValue) : m_rValue(rValue), m_saved(rValue) {
    m_rValue = std::forward<U>(newValue);
  }
  ~QvScopedValue() { m_rValue = std::move(m_saved); }
  QvScopedValue(const QvScopedValue&) = delete;
  QvScopedValue& operator=(const QvScopedValue&) = delete;

private:
  T& m_rValue;
  T m_saved;
};

// An atomic flag is read and written whole, as the threads that poll it expect.
template <class T>
class QvScopedValue<std::atomic<T>> {
public:
  template <class U>
  QvScopedValue(std::atomic<T>& rValue, U&& newValue) : m_rValue(rValue), m_saved(rValue.load()) {
    m_rValue.store(std::forward<U>(newValue));
  }
  ~QvScopedValue() { m_rValue.store(m_saved); }
  QvScopedValue(const QvScopedValue&) = delete;
  QvScopedValue& operator=(const QvScopedValue&) = delete;

private:
  std::atomic<T>& m_rValue;
  T m_saved;
};

template <class T, class U>
QvScopedValue(T&, U&&) -> QvScopedValue<T>;

// How one host (or another door a higher layer installs) is read and installed. The layer that
// declares the host specialises this in its process-state header, beside the reset that empties it:
//   template <> struct QvHostSlot<QvItemHost> {
//     static boost::shared_ptr<QvItemHost> Get();
//     static void Set(const boost::shared_ptr<QvItemHost>& spHost);
//   };
template <class T>
struct QvHostSlot;

// Installs a host for a scope and reinstalls the one it replaced at the end (an empty pointer
// installs the host's default, as its setter does). Main thread, like the setters themselves.
template <class T>
class QvScopedHost {
public:
  explicit QvScopedHost(const boost::shared_ptr<T>& spHost) : m_spSaved(QvHostSlot<T>::Get()) {
    QvHostSlot<T>::Set(spHost);
  }
  ~QvScopedHost() { QvHostSlot<T>::Set(m_spSaved); }
  QvScopedHost(const QvScopedHost&) = delete;
  QvScopedHost& operator=(const QvScopedHost&) = delete;

private:
  boost::shared_ptr<T> m_spSaved;
};

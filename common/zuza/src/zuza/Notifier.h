// Change notification: a notifier keeps the listeners attached to it and calls one callback of
// their interface on each when it changes; each listener keeps the notifiers it is attached to,
// so either side may die first and the other is unlinked. Listener interfaces name their
// notifier class as `notifier_type` and give every callback an empty default.
#pragma once

#include <cstddef>
#include <vector>

namespace ZUZA {
namespace Impl {

// An ordered list of untyped pointers without duplicates; linear, as the lists stay short.
class void_list {
 public:
  bool push_back(void* p);
  bool erase(void* p);
  bool contains(void* p) const;
  unsigned size() const { return static_cast<unsigned>(items_.size()); }
  void* operator[](unsigned i) const { return items_[i]; }

 private:
  std::vector<void*> items_;
};

}  // namespace Impl

template <class I>
class Listener;

// Holds the listeners of one interface. A notifier class calls notifyDeleted(this) in its own
// destructor, while it is still whole, so each listener is told with the right pointer.
template <class I>
class Notifier {
 public:
  Notifier() = default;
  // A copy starts without listeners: they listened to the original.
  Notifier(const Notifier&) {}
  Notifier& operator=(const Notifier&) { return *this; }
  virtual ~Notifier() { unlinkAll(); }

  unsigned listenerCount() const { return listeners.size(); }

  // Calls the callback on every listener attached when the call starts and still attached when
  // its turn comes; callbacks may attach, detach or destroy listeners meanwhile.
  template <class... P, class... A>
  void notify(void (I::*callback)(P...), A&&... args) {
    Impl::void_list copy = listeners;
    for (unsigned i = 0; i < copy.size(); ++i) {
      if (!listeners.contains(copy[i])) continue;
      (static_cast<Listener<I>*>(copy[i])->*callback)(args...);
    }
  }

 protected:
  // Tells every listener once, in attach order, after unlinking it from this notifier.
  void notifyDeleted(typename I::notifier_type* self);

 private:
  friend class Listener<I>;
  void unlinkAll();
  Impl::void_list listeners;
};

// The listening side over interface I; a class listening to several kinds derives from several.
template <class I>
class Listener : public I {
 public:
  Listener() = default;
  Listener(const Listener&) : I() {}
  Listener& operator=(const Listener&) { return *this; }
  ~Listener() override {
    for (unsigned i = 0; i < notifiers.size(); ++i)
      static_cast<Notifier<I>*>(notifiers[i])->listeners.erase(this);
  }

  void attach(Notifier<I>* n) {
    if (n->listeners.push_back(this)) notifiers.push_back(n);
  }
  void detach(Notifier<I>* n) {
    if (notifiers.erase(n)) n->listeners.erase(this);
  }
  bool attachedTo(Notifier<I>* n) const { return notifiers.contains(n); }

  virtual void Notifier_Deleted(typename I::notifier_type*) {}

 private:
  friend class Notifier<I>;
  Impl::void_list notifiers;
};

template <class I>
void Notifier<I>::notifyDeleted(typename I::notifier_type* self) {
  for (unsigned i = 0; i < listeners.size(); ++i) {
    Listener<I>* l = static_cast<Listener<I>*>(listeners[i]);
    l->notifiers.erase(this);
    l->Notifier_Deleted(self);
  }
  listeners = Impl::void_list();
}

template <class I>
void Notifier<I>::unlinkAll() {
  // Only what a class without notifyDeleted leaves behind: unlink quietly.
  for (unsigned i = 0; i < listeners.size(); ++i) static_cast<Listener<I>*>(listeners[i])->notifiers.erase(this);
}

}  // namespace ZUZA

// The one maker of items: Make<T> creates an item and gives it its pick colour, Make_Registered
// gives one to an item some other maker created; and the definitions of QvItem's helpers for a
// kind's copy, assign and clone-link overrides, which make their copies through Make.
#pragma once

#include "geometry/GSITEM.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <utility>

// An item made any other way is not picked by colour: that is for the parts that never reach the
// screen on their own (a melody's own pattern, a working copy).
template <class T, class... Args>
boost::shared_ptr<T> Make(Args&&... args) {
  const boost::shared_ptr<T> sp = boost::make_shared<T>(std::forward<Args>(args)...);
  QvItem::ColorMap_Register(sp);
  return sp;
}

// For an item a factory made (a media format, a slide template) or one finished in steps before it
// may be picked; an item already registered keeps its colour.
template <class T>
const boost::shared_ptr<T>& Make_Registered(const boost::shared_ptr<T>& sp) {
  QvItem::ColorMap_Register(sp);
  return sp;
}

template <class T>
boost::shared_ptr<T> QvItem::NewCopy_As() {
  return Make<T>(static_cast<T&>(*this));
}

template <class T, class F>
boost::shared_ptr<T> QvItem::NewCopy_As(F fFinish) {
  const boost::shared_ptr<T> spCopy = boost::make_shared<T>(static_cast<T&>(*this));
  fFinish(spCopy);
  return Make_Registered(spCopy);
}

template <class T>
bool QvItem::Assign_As(const boost::shared_ptr<QvItem>& spItem) {
  return Assign_As<T>(spItem, [] {});
}

template <class T, class F>
bool QvItem::Assign_As(const boost::shared_ptr<QvItem>& spItem, F fThen) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<T> spSource = boost::dynamic_pointer_cast<T>(spItem)) {
    static_cast<T&>(*this) = *spSource;
    fThen();
  }
  return true;
}

template <class T>
void QvItem::Link_Clone(const boost::shared_ptr<T>& spClone, boost::weak_ptr<T> T::*pwpClone,
                        boost::weak_ptr<T> T::*pwpCloneSource, bool bSelfLink) {
  T& self = static_cast<T&>(*this);
  if (!spClone || spClone == (self.*pwpClone).lock() || (!bSelfLink && spClone.get() == &self)) return;
  self.*pwpClone = spClone;
  T& clone = *spClone;
  if (!weak_from_this().expired() && (clone.*pwpCloneSource).lock().get() != &self) {
    clone.*pwpCloneSource = boost::static_pointer_cast<T>(shared_from_this());
    clone.Set_bModified(true);
  }
  Set_bModified(true);
}

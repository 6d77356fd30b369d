#pragma once
// QvLazyValue: a value held only once written, read as the default T while never made. A model
// file makes four items to each of its groups (the group's scene, mesh, transform and texture
// shape), and what none of them ever sets weighed as much as what they hold.

#include <memory>

// A value that most items keep at its default (a scene's instrument look or extrusion history,
// an item's place in an instrument's transform tree), made when first written. Copies are deep.
template <class T>
class QvLazyValue {
public:
  QvLazyValue() = default;
  QvLazyValue(const QvLazyValue& source) : m_pValue(source.m_pValue ? std::make_unique<T>(*source.m_pValue) : nullptr) {}
  QvLazyValue& operator=(const QvLazyValue& source) {
    if (this == &source) return *this;
    if (!source.m_pValue) m_pValue.reset();
    else Edit() = *source.m_pValue;
    return *this;
  }
  // Back to the default, holding nothing.
  void Clear() { m_pValue.reset(); }
  const T& Get() const { return m_pValue ? *m_pValue : Default(); }
  T& Edit() {
    if (!m_pValue) m_pValue = std::make_unique<T>();
    return *m_pValue;
  }
  const T* operator->() const { return &Get(); }
  T* operator->() { return &Edit(); }

private:
  static const T& Default() {
    static const T s_default{};
    return s_default;
  }
  std::unique_ptr<T> m_pValue;
};

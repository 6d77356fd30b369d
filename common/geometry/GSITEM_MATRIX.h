// QvItemMatrix: one of an item's transforms, the identity until it is first written. Only scene
// items (geometries and their texture shapes) ever set theirs, and only drawn items their drawing
// context; a lesson's song items, cells and scratch items never do, and six full matrices made
// each of them about 850 bytes larger.
#pragma once

#include "maths/MMATRIXH.h"

#include <memory>

class QvItemMatrix {
public:
  QvItemMatrix() = default;
  QvItemMatrix(const QvItemMatrix& source)
      : m_upMatrix(source.m_upMatrix ? std::make_unique<QvMatrix4f>(*source.m_upMatrix) : nullptr) {}
  QvItemMatrix& operator=(const QvItemMatrix& source) {
    if (this == &source) return *this;
    if (!source.m_upMatrix)
      m_upMatrix.reset();
    else
      Edit() = *source.m_upMatrix;
    return *this;
  }
  QvItemMatrix& operator=(const QvMatrix4f& m) {
    Edit() = m;
    return *this;
  }

  // The matrix as it stands; the shared identity while it was never written.
  const QvMatrix4f& Get() const { return m_upMatrix ? *m_upMatrix : Identity(); }
  operator const QvMatrix4f&() const { return Get(); }
  // The matrix to write into, made (as the identity) on first use.
  QvMatrix4f& Edit() {
    if (!m_upMatrix) m_upMatrix = std::make_unique<QvMatrix4f>();
    return *m_upMatrix;
  }
  // Back to the identity, holding nothing.
  void Reset() { m_upMatrix.reset(); }

  friend bool operator==(const QvItemMatrix& a, const QvMatrix4f& b) { return a.Get() == b; }
  friend bool operator==(const QvMatrix4f& a, const QvItemMatrix& b) { return a == b.Get(); }
  friend bool operator==(const QvItemMatrix& a, const QvItemMatrix& b) { return a.Get() == b.Get(); }
  friend bool operator!=(const QvItemMatrix& a, const QvMatrix4f& b) { return !(a == b); }
  friend bool operator!=(const QvMatrix4f& a, const QvItemMatrix& b) { return !(a == b); }
  friend bool operator!=(const QvItemMatrix& a, const QvItemMatrix& b) { return !(a == b); }

private:
  static const QvMatrix4f& Identity() {
    static const QvMatrix4f s_mIdentity;
    return s_mIdentity;
  }
  std::unique_ptr<QvMatrix4f> m_upMatrix;
};

// The transforms of an item's place in the scene tree, each the identity until the tree update
// writes it. Only an instrument's generated scenes and their texture shapes are ever updated so;
// held together behind one pointer, the five cost every other item 8 bytes instead of 40.
struct QvItemTreeMatrices {
  QvItemMatrix m_mItemTransform;
  QvItemMatrix m_mItemTransformInv;
  QvItemMatrix m_mParentTransform;
  QvItemMatrix m_mTransformTree;
  QvItemMatrix m_mTransformTreeInv;
};

// The material's shading levels as the inspector edits them.
#include "geometry/GGEO_MATERIAL.h"

#include <algorithm>

namespace {

// A grey of level t, opaque; false when the colour is that grey already.
bool StoreGrey(QvColorRgba& k, float t) {
  const double f = static_cast<double>(t);
  if (k.m_fR == f && k.m_fG == f && k.m_fB == f && k.m_fA == 1.0) return false;
  k = QvColorRgba(f, f, f, 1.0);
  return true;
}

}  // namespace

void QvMaterial::Set_fShadow_t(float t) {
  if (StoreGrey(m_surface.kAmbient, t)) Set_bModified(true);
}

void QvMaterial::Set_fHighlight_t(float t) {
  if (StoreGrey(m_surface.kSpecular, t)) Set_bModified(true);
}

void QvMaterial::Set_fShininess_t(float t) {
  const double s = static_cast<double>(t * 128.0f);
  if (s == m_surface.fShininess) return;
  m_surface.fShininess = std::min(128.0, std::max(0.0, s));
  Set_bModified(true);
}

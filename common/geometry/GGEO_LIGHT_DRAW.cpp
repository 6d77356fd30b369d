// QvLight drawing: the selection marks and the wire icon, in the light's local frame (+z towards
// the target), sized by the shared grid size.
#include "geometry/GGEO_LIGHT.h"
#include "maths/MANGLE.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_TRANSFORM.h"

#include <cmath>
#include <vector>

namespace {


// The colour of a mark or the icon: the pick colour while pick colours are drawn.
void Get_cDrawColor(qvColorIndex eIndex, float* rgba) {
  // The fourth component only gives the lookups a full array to write into; the alpha handed back
  // is fixed at 1, so marks and icons are drawn opaque.
  double c[4] = {0.0, 0.0, 0.0, 1.0};
  if (QvItem::m_ePipeMode == 1)
    QvItem::ColorMap_Get_cDrawerItem(c);
  else
    QvColorRgba::Index_To_NormalizedRgb(eIndex, c);
  for (int i = 0; i < 3; ++i) rgba[i] = static_cast<float>(c[i]);
  rgba[3] = 1.0f;
}

}  // namespace

// Both the pipeline's matrix stack and GL's are pushed and given the light's transform, then
// popped in reverse order; a return added in between would leave them unbalanced. An ambient light
// passes through without drawing anything.
bool QvLight::Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  assert(m_spTransform);
  // Set before the first colour is fetched, because in pick mode the colour comes from the shared
  // drawer item. The lock gives null instead of throwing when no shared pointer owns the light.
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  m_pipelineQV.PushT1();
  m_spTransform->GenLocalTransform(false);
  QvPipelineGL::ext_glPushMatrix(true);
  m_spTransform->GenLocalTransform_GL(false);
  const bool bPick = m_ePipeMode == 1;
  float c[4];
  Get_cDrawColor(m_systemInfo.m_eSelectedColor, c);
  if (m_eLight == QV_LIGHT_SPOT) {
    if (m_bSelected) {
      // Local +z runs to the target, so the target lies at (0, 0, d): a light at (0, 0, 20) aimed
      // at the origin gives d = 20.
      const float d = static_cast<float>((m_vPos - m_vTarget).Get_fLength());
      QvGeoGL::Line_GL_3D(c[0], c[1], c[2], c[3], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, d, bPick ? 4.0f : 1.0f);
      QvGeoGL::Point_GL_3D(c[0], c[1], c[2], c[3], 0.0f, 0.0f, 0.0f, 5.0f);
      QvGeoGL::Point_GL_3D(c[0], c[1], c[2], c[3], 0.0f, 0.0f, d, 5.0f);
    }
    Draw3dIcon_GL();
  } else if (m_eLight == QV_LIGHT_POINT) {
    if (m_bSelected) QvGeoGL::Point_GL_3D(c[0], c[1], c[2], c[3], 0.0f, 0.0f, 0.0f, 5.0f);
    Draw3dIcon_GL();
  }
  QvPipelineGL::ext_glPopMatrix(true);
  m_pipelineQV.PopT1();
  return true;
}

// Coordinates are local, so the light's transform must already be on the GL stack.
void QvLight::Draw3dIcon_GL() {
  if (m_eLight == QV_LIGHT_AMBIENT) return;
  const bool bPick = m_ePipeMode == 1;
  const float fWidth = bPick ? 4.0f : 1.0f;
  float c[4];
  Get_cDrawColor(m_bSelected ? QV_COLORINDEX_WHITE : QV_COLORINDEX_BLACK, c);
  const float G = static_cast<float>(m_systemInfo.m_fWorldSize);
  std::vector<float> v;
  if (m_eLight == QV_LIGHT_POINT) {
    // A wire ball of eleven rings.
    const float cBall = G / 8.3f, d = cBall / 11.0f, h = cBall * 0.5f;
    // With a world size of 83 the rings stand 10/11 apart, from z = 4.55 down to -4.55, with
    // radius 5 in the middle and 1.5 at the ends.
    static const float afHeights[11] = {5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5};
    static const float afRadii[11] = {0.3f, 0.6f, 0.8f, 0.9f, 0.95f, 1.0f, 0.95f, 0.9f, 0.8f, 0.6f, 0.3f};
    double xs[16], ys[16];
    QvVector4f::DefCirclePts_real(xs, ys, 16);
    for (int i = 0; i < 11; ++i)
      for (int j = 0; j < 16; ++j) {
        v.push_back(static_cast<float>(xs[j]) * h * afRadii[i]);
        v.push_back(static_cast<float>(ys[j]) * h * afRadii[i]);
        v.push_back(afHeights[i] * d);
      }
    // The rings in one multi-draw: eleven were eleven draws.
    QvGeoGL::LineStrips_GL(c[0], c[1], c[2], c[3], QV_DIMENSION_3D, v, std::vector<int>(11, 16), fWidth);
    return;
  }
  // A short cylinder with the cone opening towards the target.
  const float e = G / 8.3f * static_cast<float>(m_systemInfo.m_fIconScale) * 0.5f, L = 3.0f * e, b = e / 5.0f;
  // Angles are measured from the axis, and sin(a) / sin(90 - a) is tan(a): at 45 degrees with a
  // delta of 15, R equals L and the inner radius is 0.58 L.
  const double a = m_fConeAngle, ai = m_fConeAngle - m_fConeDeltaAngle;
  const float fInner = static_cast<float>(L * std::sin(ai * kDegToRad) / std::sin((90.0 - ai) * kDegToRad));
  const float R = static_cast<float>(L * std::sin(a * kDegToRad) / std::sin((90.0 - a) * kDegToRad));
  const float aRings[4][2] = {{b, -b}, {b, b}, {fInner, L}, {R, L}};
  for (const auto& ring : aRings) {
    double x = ring[0], y = 0.0;
    for (int i = 0; i < 21; ++i) {
      v.insert(v.end(), {static_cast<float>(x), static_cast<float>(y), ring[1]});
      // Each step turns the point by 18 degrees, so the 21st point closes the ring. The old x is
      // still needed for y, hence the temporary.
      const double xn = x * 0.9510565191872372 - y * 0.3090169854740291;
      y = y * 0.9510565191872372 + x * 0.3090169854740291;
      x = xn;
    }
  }
  QvGeoGL::LineStrips_GL(c[0], c[1], c[2], c[3], QV_DIMENSION_3D, v, std::vector<int>(4, 21), fWidth);
  // Sixteen vertices make eight segments: four along the cylinder, then four from its front rim to
  // the outer ring.
  const float aSides[48] = {0, b,  -b, 0, b,  b, 0, -b, -b, 0, -b, b, b,  0, -b, b,  0, b, -b, 0, -b, -b, 0, b,
                            0, b,  b,  0, R,  L, 0, -b, b,  0, -R, L, b,  0, b,  R,  0, L, -b, 0, b,  -R, 0, L};
  QvGeoGL::Lines_GL(c[0], c[1], c[2], c[3], QV_LINE_SEGMENTS, QV_DIMENSION_3D, 16, aSides, nullptr, fWidth);
}

// The flat rectangle plane the modeller's plane primitive starts from, and the pairing of two
// curves by their nearest ends that its edge surfaces orient their boundaries with.
#include "geometry/GGEO_NURBS.h"

#include "geometry/GSITEM_MAKE.h"

boost::shared_ptr<QvNuSurf> QvNuSurf::GenRectPlane(QvVector4f* pv) {
  if (!pv) return {};
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(8, 8);
  for (int g = 0; g < 8; ++g) {
    const double s = g / 7.0;
    const QvVector4f L = pv[0].Lerp(s, &pv[3]), R = pv[1].Lerp(s, &pv[2]);
    for (int i = 0; i < 8; ++i) {
      QvVector4f v = L.Lerp(i / 7.0, &R);
      spSurf->Set_vVertex(&v, i + 1, g + 1, static_cast<qvPtDomain>(0));
    }
  }
  spSurf->Set_vVertex(&pv[0], 1, 1, static_cast<qvPtDomain>(0));
  spSurf->Set_vVertex(&pv[1], 8, 1, static_cast<qvPtDomain>(0));
  spSurf->Set_vVertex(&pv[2], 8, 8, static_cast<qvPtDomain>(0));
  spSurf->Set_vVertex(&pv[3], 1, 8, static_cast<qvPtDomain>(0));
  return spSurf;
}

void QvNuCurve::MakeEndsMeet(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b, bool bAtStarts) {
  if (!a || !b || a->m_npts < 1 || b->m_npts < 1) return;
  QvVector4f a0, a1, b0, b1;
  a->Get_vVertex(&a0, 1);
  a->Get_vVertex(&a1, a->m_npts);
  b->Get_vVertex(&b0, 1);
  b->Get_vVertex(&b1, b->m_npts);
  const double d[4] = {(a0 - b0).Get_fLength(), (a0 - b1).Get_fLength(), (a1 - b0).Get_fLength(), (a1 - b1).Get_fLength()};
  int iNearest = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[iNearest]) iNearest = i;
  // Which of a and b to reverse for each nearest pair, starts meeting or ends meeting.
  static const bool s_abReverse[4][2][2] = {
      {{false, false}, {true, true}},   // a0-b0
      {{false, true}, {true, false}},   // a0-b1
      {{true, false}, {false, true}},   // a1-b0
      {{true, true}, {false, false}}};  // a1-b1
  const bool* pb = s_abReverse[iNearest][bAtStarts ? 0 : 1];
  if (pb[0]) a->Reverse();
  if (pb[1]) b->Reverse();
}

bool QvNuCurve::MakeCompatible(std::vector<boost::shared_ptr<QvNuCurve>>&, std::vector<boost::shared_ptr<QvNuCurve>>&) {
  return true;
}

// Operations on two or more curves: orienting them so that their nearest ends chain or meet,
// aligning second control points for one tangent, joining, splitting, refining one curve to
// another's knots, and placing point sets in frames along a curve (loft and sweep sections).
//
// Sections:
// ---- Orientation ----
// ---- Compatibility ----
// ---- Joining and splitting ----
// ---- Frames along the curve ----
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GSITEM_MAKE.h"
#include "maths/MMATRIXH.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace {

// A knot passed through here holds a value that float can represent, so knots that agree to single
// precision come out equal under the exact comparisons made on knot vectors.
double Rounded(double f) { return static_cast<double>(static_cast<float>(f)); }

QvVector4f FirstPt(const QvNuCurve& c) {
  QvVector4f v;
  c.Get_vVertex(&v, 1);
  return v;
}

QvVector4f LastPt(const QvNuCurve& c) {
  QvVector4f v;
  c.Get_vVertex(&v, c.m_npts);
  return v;
}

double Dist3(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

// 0: A0-B0, 1: A0-B1, 2: A1-B0, 3: A1-B1; the lower case wins a tie.
int NearestEnds(const QvNuCurve& a, const QvNuCurve& b) {
  const QvVector4f A0 = FirstPt(a), A1 = LastPt(a), B0 = FirstPt(b), B1 = LastPt(b);
  const double d[4] = {Dist3(A0, B0), Dist3(A0, B1), Dist3(A1, B0), Dist3(A1, B1)};
  int iBest = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[iBest]) iBest = i;
  return iBest;
}

// Which of the two to reverse for each case: bit 0 a, bit 1 b.
void Apply(QvNuCurve* a, QvNuCurve* b, const int aiCases[4]) {
  const int f = aiCases[NearestEnds(*a, *b)];
  if (f & 1) a->Reverse();
  if (f & 2) b->Reverse();
}

void Chain(QvNuCurve* a, QvNuCurve* b, bool bAThenB) {
  // Indexed by NearestEnds. With a before b, case 1 (a's start nearest b's end) gives 3: reversing
  // both puts a's old start at its end and b's old end at its start, so the close pair becomes the
  // junction. Case 2 is already in that order and gives 0.
  static const int s_aiAThenB[4] = {1, 3, 0, 2}, s_aiBThenA[4] = {2, 0, 3, 1};
  Apply(a, b, bAThenB ? s_aiAThenB : s_aiBThenA);
}

void Meet(QvNuCurve* a, QvNuCurve* b, bool bAtStarts) {
  static const int s_aiStarts[4] = {0, 2, 1, 3}, s_aiEnds[4] = {3, 1, 2, 0};
  Apply(a, b, bAtStarts ? s_aiStarts : s_aiEnds);
}

// Control point 2 of b on the line from P1 away from a's second point, b's first leg keeping its
// length.
void AlignSecond(const QvNuCurve& a, const QvNuCurve& c, QvNuCurve* b) {
  // The direction runs from c's second point through a's first one; passing a for c continues a's
  // own tangent. With P1 at the origin, P2 at (-2,0,0) and Q2 at (0,3,0), dir is (1,0,0), L is 3
  // and b's point 2 moves to (3,0,0).
  QvVector4f P1, P2, Q2;
  a.Get_vVertex(&P1, 1);
  c.Get_vVertex(&P2, 2);
  b->Get_vVertex(&Q2, 2);
  QvVector4f dir = P1 - P2;
  if (dir.Get_fLength() != 0.0) dir = dir.GetUnitVector();
  const double L = Dist3(Q2, P1);
  const QvVector4f v(P1.m_fX + L * dir.m_fX, P1.m_fY + L * dir.m_fY, P1.m_fZ + L * dir.m_fZ, 1.0);
  b->Set_vVertex(&v, 2);
}

}  // namespace

// ---- Orientation ----

void QvNuCurve::MakeEndsChain(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b, bool bAThenB) {
  if (a && b && a->m_pCtlPts && b->m_pCtlPts) Chain(a.get(), b.get(), bAThenB);
}

void QvNuCurve::MakeEndsMeet(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b, bool bAtStarts) {
  if (a && b && a->m_pCtlPts && b->m_pCtlPts) Meet(a.get(), b.get(), bAtStarts);
}

bool QvNuCurve::MakeContinuous_two(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b) {
  if (!a || !b) return false;
  // Orientation comes first: AlignSecond reads points 1 and 2, which lie beside the junction only
  // once both curves start there.
  MakeEndsMeet(a, b, true);
  AlignSecond(*a, *a, b.get());
  return true;
}

bool QvNuCurve::MakeContinuous_four(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b,
                                    boost::shared_ptr<QvNuCurve> c, boost::shared_ptr<QvNuCurve> d) {
  if (!a || !b || !c) return false;
  MakeEndsMeet(a, b, true);
  if (d)
    MakeEndsMeet(c, d, true);
  else
    MakeEndsMeet(a, c, true);
  AlignSecond(*a, *a, b.get());
  // d leaves a's first point opposite to c's first leg.
  if (d) AlignSecond(*a, *c, d.get());
  return true;
}

// ---- Compatibility ----

bool QvNuCurve::Get_bCompatible(const std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves) {
  // Comparing neighbours is enough, since exact equality carries along the list. The form i + 1 <
  // size keeps an empty list from wrapping an unsigned subtraction; a list of none or one gives
  // true.
  for (std::size_t i = 0; i + 1 < vspCurves.size(); ++i) {
    const QvNuCurve* a = vspCurves[i].get();
    const QvNuCurve* b = vspCurves[i + 1].get();
    if (!a || !b || a->m_npts != b->m_npts || !a->m_pKnots || !b->m_pKnots) return false;
    if (a->m_pKnots->size() != b->m_pKnots->size()) return false;
    for (int j = 0; j < a->m_pKnots->size(); ++j)
      if ((*a->m_pKnots)[j] != (*b->m_pKnots)[j]) return false;
  }
  return true;
}

bool QvNuCurve::MakeCompatible(std::vector<boost::shared_ptr<QvNuCurve>>&, std::vector<boost::shared_ptr<QvNuCurve>>&) {
  return true;
}

bool QvNuCurve::MakeCompatible(boost::shared_ptr<QvNuCurve> spOther) {
  assert(spOther);
  if (!spOther || !spOther->m_pKnots) return false;
  // Refinement keeps the order: another order never reaches the other's knots.
  if (spOther->m_korder != m_korder || !Get_bEvaluable()) return false;
  // The values inserted below lie strictly between 0 and 1, so the knots have to span that range
  // first.
  if (!Get_bNormalized()) NormalizeKnots();
  if (m_npts == spOther->m_npts) return true;
  if (m_npts > spOther->m_npts) return false;
  const int c = spOther->m_npts - m_npts;
  std::vector<double> t(static_cast<std::size_t>(c));
  // Going from 4 to 7 points, c is 3 and t becomes 0.25, 0.5, 0.75. These values are overwritten
  // at the end; their number is what brings both curves to equal counts.
  for (int i = 1; i <= c; ++i) t[i - 1] = static_cast<double>(i) / (c + 1);
  bool bInserted = true;
  if (m_npts == 4) {
    bInserted = InsertKnotSingle(t[c - 1]);
    if (bInserted && c >= 2) bInserted = InsertKnotMulti(c - 1, t.data());
  } else {
    bInserted = InsertKnotMulti(c, t.data());
  }
  // The copy below indexes both knot vectors by this curve's count, so the sizes have to agree
  // before it runs.
  if (!bInserted || m_npts != spOther->m_npts || m_nknots != spOther->m_nknots ||
      m_pKnots->size() != spOther->m_pKnots->size())
    return false;
  for (int i = 0; i < m_nknots; ++i) (*m_pKnots)[i] = Rounded((*spOther->m_pKnots)[i]);
  m_bKnotCtlsDirty = true;
  return true;
}

// ---- Joining and splitting ----

bool QvNuCurve::Merge(boost::shared_ptr<QvNuCurve> spOther) {
  if (!spOther || spOther.get() == this) return false;
  QvNuCurve& b = *spOther;
  // The junction is built from both knot vectors: they must be of one order.
  if (b.m_korder != m_korder || !Get_bEvaluable() || !b.Get_bEvaluable()) return false;
  // The other curve is changed too: it may be reversed here and is given the range 1 to 2 below,
  // so that the two knot vectors meet at the value 1.
  Chain(this, &b, true);
  ParameterizeKnots(0.0, 1.0);
  b.ParameterizeKnots(1.0, 2.0);
  const int k = m_korder, Na = m_npts, Nb = b.m_npts, K1 = m_nknots, K2 = b.m_nknots;
  // Drops a's last knot and b's first k, leaving k - 1 copies of the junction value. Two cubics of
  // 4 points and 8 knots give 7 + 4 = 11 knots, 0,0,0,0,1,1,1,2,2,2,2, and 7 points, so knots
  // still equal points plus order.
  QvVectorEf* pKnots = new QvVectorEf(K1 - 1 + K2 - k, false);
  int zi = 0;
  for (int i = 0; i < K1 - 1; ++i) (*pKnots)[zi++] = Rounded((*m_pKnots)[i]);
  for (int i = k; i < K2; ++i) (*pKnots)[zi++] = Rounded((*b.m_pKnots)[i]);
  QvMatrixEf* pPts = new QvMatrixEf(Na + Nb - 1, 4, false);
  QvVector4f v;
  for (int i = 1; i <= Na; ++i) {
    Get_vVertex(&v, i);
    pPts->Set(&v, i);
  }
  for (int i = 2; i <= Nb; ++i) {
    b.Get_vVertex(&v, i);
    pPts->Set(&v, Na + i - 1);
  }
  Rebuild(pPts, pKnots);
  // Takes out as many of the k - 1 junction knots as the tolerance allows; a corner keeps its
  // knots. This has to precede NormalizeKnots, which moves the junction away from 1.0.
  RemoveKnot(1.0, k - 1);
  NormalizeKnots();
  m_bKnotCtlsDirty = true;
  return true;
}

boost::shared_ptr<QvNuCurve> QvNuCurve::Break(double t) {
  if (!Get_bEvaluable() || !Get_bWithinKnotRange(t)) return {};
  if (t == (*m_pKnots)[0] || t == (*m_pKnots)[m_nknots - 1]) return {};
  const int k = m_korder;
  // Work on a copy so that a refusal after the insertion leaves this curve as it was.
  QvNuCurve refined(*this);
  const int m = refined.Get_nKnotMultiples(t);
  // With multiplicity k - 1 the curve passes through a control point at t, which both pieces can
  // then share. A cubic without a knot at t gets three copies; existing copies reduce that number.
  if (m < k - 1) {
    const std::vector<double> X(static_cast<std::size_t>(k - 1 - m), t);
    if (!refined.InsertKnotMulti(k - 1 - m, X.data())) return {};
  }
  const int idx = refined.Get_nKnotIndex(t);
  if (idx <= 1) return {};
  const int K = refined.m_nknots, n = refined.m_npts;
  const double tr = Rounded(t);
  // For a cubic Bezier cut at 0.5 the refined knots are 0,0,0,0,0.5,0.5,0.5,1,1,1,1 with 7 points,
  // and idx is 5. The first piece takes points 1 to 4 and 7 knots plus one more 0.5; the second
  // takes points 4 to 7 and 1 + 7 knots.
  QvMatrixEf* pFirstPts = new QvMatrixEf(idx - 1, 4, false);
  QvVectorEf* pFirstKnots = new QvVectorEf(idx - 1 + k, false);
  QvVector4f v;
  for (int i = 1; i <= idx - 1; ++i) {
    refined.Get_vVertex(&v, i);
    pFirstPts->Set(&v, i);
  }
  for (int i = 1; i <= idx + k - 2; ++i) (*pFirstKnots)[i - 1] = (*refined.m_pKnots)[i - 1];
  (*pFirstKnots)[idx + k - 2] = tr;
  QvMatrixEf secondPts(n - idx + 2, 4, false);
  QvVectorEf secondKnots(K - idx + 2, false);
  for (int i = idx - 1; i <= n; ++i) {
    refined.Get_vVertex(&v, i);
    secondPts.Set(&v, i - idx + 2);
  }
  secondKnots[0] = tr;
  for (int i = idx; i <= K; ++i) secondKnots[i - idx + 1] = (*refined.m_pKnots)[i - 1];
  Rebuild(pFirstPts, pFirstKnots);
  m_bKnotCtlsDirty = true;
  return Make<QvNuCurve>(m_eColorIndex, k, false, &secondPts, nullptr, &secondKnots);
}

// ---- Frames along the curve ----

bool QvNuCurve::OrientPts(double t, double fScale, QvVector4f* pIn, QvVector4f* pOut, int n) {
  QvVector4f P, T;
  Get_vParamPt(t, &P);
  GetParamTangent(t, &T, true);
  return QvVector4f::OrientPts(&P, &T, fScale, pIn, pOut, n);
}

bool QvNuCurve::OrientCross(double, QvVector4f* pSrc, QvVector4f* pO0, QvVector4f* pD0, double, QvVector4f* pDst,
                            QvVector4f* pO1, QvVector4f* pD1, double sa, double sb, double fTwist, int) {
  if (!pSrc || !pO0 || !pD0 || !pDst || !pO1 || !pD1) return false;
  QvMatrix4f mRot;
  mRot.DifferenceRotation(*pD0, *pD1, nullptr);
  const QvVector4f vMove = *pO1 - *pO0;
  QvMatrix4f M = mRot * QvMatrix4f(vMove.m_fX, vMove.m_fY, vMove.m_fZ, QV_TRANSFORM_TRANSLATION);
  if (std::fabs(fTwist) > 1e-11) {
    QvMatrix4f mTwist;
    mTwist.AxisAngle_To_Matrix(*pD1, fTwist);
    M = mTwist * M;
  }
  for (int i = 0; i < 4; ++i) {
    // Taking points relative to pO1 makes the rotation and the twist turn about that point, which
    // is added back afterwards. pDst may be the same array as pSrc, because an entry is read
    // before it is written, but pO1 must not point into pDst.
    const QvVector4f d = pSrc[i] - *pO1;
    QvVector4f r;
    M.MultVec(&d, &r);
    if (r.m_fW != 0.0) r.Set(r.m_fX / r.m_fW, r.m_fY / r.m_fW, r.m_fZ / r.m_fW, 1.0);
    pDst[i] = *pO1 + r;
  }
  // Both ends move symmetrically about their midpoint: ends at 0 and 4 with s = 0.5 become 1 and
  // 3.
  auto ScalePair = [pDst](int a, int b, double s) {
    const QvVector4f mid = (pDst[a] + pDst[b]) * 0.5;
    pDst[a] = mid + (pDst[a] - mid) * s;
    pDst[b] = mid + (pDst[b] - mid) * s;
  };
  // The four points count as a two-by-two grid: sa stretches the edges 0-1 and 2-3, sb the edges
  // 0-2 and 1-3.
  if (std::fabs(sa - 1.0) > 1e-11) {
    ScalePair(0, 1, sa);
    ScalePair(2, 3, sa);
  }
  if (std::fabs(sb - 1.0) > 1e-11) {
    ScalePair(0, 2, sb);
    ScalePair(1, 3, sb);
  }
  return true;
}

// Cubic curve bases of QvMatrix4f: the Bezier and uniform B-spline coefficient matrices, the
// conversions between Bezier, B-spline, power-basis and Hermite descriptions, the anti-diagonal
// transpose between the two coefficient layouts, the coefficient matrix of one NURBS span, and the
// conversion to the general-size matrix.
#include "maths/MMATRIXH.h"

#include "maths/MMATRIXE.h"

namespace {
// The integer entries of a basis matrix, row by row, and the factor applied after they are stored.
// The factors are single-precision thirds and sixths widened to double, as stored curve data expects.
struct qvBasisTable {
  int entries[16];
  double fFactor;
};

const double s_fSixth = static_cast<double>(1.0f / 6.0f);
const double s_fThird = static_cast<double>(1.0f / 3.0f);

const qvBasisTable s_kConversions[] = {
    // QV_CONVMAT_BSPLINE_TO_BEZIER
    {{1, 4, 1, 0, 0, 4, 2, 0, 0, 2, 4, 0, 0, 1, 4, 1}, s_fSixth},
    // QV_CONVMAT_BEZIER_TO_BSPLINE
    {{6, -7, 2, 0, 0, 2, -1, 0, 0, -1, 2, 0, 0, 2, -7, 6}, 1.0},
    // QV_CONVMAT_POWER_TO_BEZIER
    {{3, 0, 0, 0, 3, 1, 0, 0, 3, 2, 1, 0, 3, 3, 3, 3}, s_fThird},
    // QV_CONVMAT_POWER_TO_BSPLINE
    {{3, -3, 2, 0, 3, 0, -1, 0, 3, 3, 2, 0, 3, 6, 11, 18}, s_fThird},
    // QV_CONVMAT_BSPLINE_TO_HERMITE: p(0), p'(0), p(1), p'(1)
    {{1, 4, 1, 0, -3, 0, 3, 0, 0, 1, 4, 1, 0, -3, 0, 3}, s_fSixth},
};

const qvBasisTable s_kCoefficients[] = {
    // QV_COEFFMAT_BEZIER
    {{1, -3, 3, -1, 0, 3, -6, 3, 0, 0, 3, -3, 0, 0, 0, 1}, 1.0},
    // QV_COEFFMAT_BEZIER_T
    {{1, 0, 0, 0, -3, 3, 0, 0, 3, -6, 3, 0, -1, 3, -3, 1}, 1.0},
    // QV_COEFFMAT_BSPLINE
    {{1, -3, 3, -1, 0, 3, -6, 3, 0, 3, 0, -3, 0, 1, 4, 1}, s_fSixth},
    // QV_COEFFMAT_BSPLINE_T
    {{1, 0, 0, 0, -3, 3, 3, 1, 3, -6, 0, 4, -1, 3, -3, 1}, s_fSixth},
};

void SetFromTable(QvMatrix4f& m, const qvBasisTable& table) {
  for (int i = 0; i < 16; ++i) m.m_fElem[i] = table.entries[i];
  if (table.fFactor != 1.0) m.K(table.fFactor);
}
}  // namespace

void QvMatrix4f::SetToConversionMatrix(qvConvMat eKind) {
  const int i = static_cast<int>(eKind);
  if (i < 0 || i >= static_cast<int>(sizeof(s_kConversions) / sizeof(s_kConversions[0]))) return;
  SetFromTable(*this, s_kConversions[i]);
}

void QvMatrix4f::SetToCoeffMatrix(qvCoeffMat eKind) {
  const int i = static_cast<int>(eKind);
  if (i < 0 || i >= static_cast<int>(sizeof(s_kCoefficients) / sizeof(s_kCoefficients[0]))) return;
  SetFromTable(*this, s_kCoefficients[i]);
}

void QvMatrix4f::Odd_T() {
  QvMatrix4f r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.Set(m_fElem[i * 4 + j], 4 - j, 4 - i);
  *this = r;
}

bool QvMatrix4f::SetToNURBSCoeffMatrix(int nOrder, const QvVectorEf* pvKnots, bool bBezier, bool bClear,
                                       int iSpan) {
  if (!pvKnots) return false;
  // Knot vectors and spans come from files: an order the 4x4 cannot hold, or a span whose knots
  // lie outside the vector, is refused before anything is written.
  if (!bBezier) {
    if (nOrder < 1 || nOrder > 4) return false;
    // The span [K[s − 1], K[s]] of order n reads the knots s − n + 1 to s + n − 2.
    const int iFirst = iSpan - (nOrder > 2 ? nOrder - 1 : 1);
    const int iLast = iSpan + (nOrder > 2 ? nOrder - 2 : 0);
    if (iFirst < 0 || iLast >= pvKnots->size()) return false;
  }
  if (bClear) Clear(0.0);
  if (bBezier) {
    SetToCoeffMatrix(QV_COEFFMAT_BEZIER);
    return true;
  }

  const QvVectorEf& K = *pvKnots;
  const int s = iSpan;
  const double d = K[s] - K[s - 1];
  // Cox-de Boor on polynomial coefficients in u = (t − K[s − 1]) / d: row j of level k holds the
  // coefficients of u^0 .. u^(k − 1) of the order-k function whose support starts at knot s − k + j.
  double P[4][4] = {{1.0}};
  // Order 1 runs no level: its one function is the constant 1 on the span.
  if (nOrder == 1) ZeroSet(1.0, 0, 0);
  for (int k = 2; k <= nOrder; ++k) {
    const int c = k - 1;
    const int b = s - k + 2;
    // The previous level has columns 0 .. c − 1; anything outside them is zero.
    const auto prev = [&](int j, int i) { return (i < 0 || i >= c) ? 0.0 : P[j][i]; };
    for (int j = 0; j <= c; ++j) {
      for (int i = 0; i <= c; ++i) {
        double fValue = 0.0;
        if (j < c) {
          const double A = K[s + j] - K[s - 1];
          const double D1 = K[s + j] - K[b + j - 1];
          fValue += (prev(j, i) * A - prev(j, i - 1) * d) / D1;
        }
        if (j > 0) {
          const double B = K[s - 1] - K[b + j - 2];
          const double D2 = K[s + j - 1] - K[b + j - 2];
          fValue += (prev(j - 1, i) * B + prev(j - 1, i - 1) * d) / D2;
        }
        ZeroSet(fValue, j, i);
      }
    }
    if (k < nOrder)
      for (int j = 0; j <= c; ++j)
        for (int i = 0; i <= c; ++i) P[j][i] = ZeroGet(j, i);
  }
  Odd_T();
  return true;
}

QvMatrixEf QvMatrix4f::ConvertToE() const {
  QvMatrixEf m(4, 4, false);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) m.Set(Get(r, c), r, c);
  return m;
}

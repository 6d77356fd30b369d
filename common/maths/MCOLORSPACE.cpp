// Chromaticities, colour spaces and the Bradford adaptation of the colour correction.
//
// Sections:
// ---- Chromaticity ----
// ---- Colour space ----
// ---- Bradford adaptation ----
#include "maths/MCOLORSPACE.h"

#include <cmath>
#include <string>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

// ---- Chromaticity -------------------------------------------------------------------------------

template <class T>
Chromaticity<T>::Chromaticity() = default;

template <class T>
Chromaticity<T>::Chromaticity(const T* pXy) {
  // Relies on m_aValues being zeroed by its member initialiser, because SetChromaticity returns
  // without writing when pXy is null.
  SetChromaticity(pXy);
}

template <class T>
void Chromaticity<T>::SetChromaticity(const T* pXy) {
  if (!pXy) return;
  // The input is packed in pairs and the store in triples, so colour k moves from 2k to 3k: white,
  // k = 3, is read from 6 and 7 and written to 9, 10 and 11.
  for (int k = 0; k < 4; ++k) {
    m_aValues[3 * k] = pXy[2 * k];
    m_aValues[3 * k + 1] = pXy[2 * k + 1];
    m_aValues[3 * k + 2] = static_cast<T>(1.0 - static_cast<double>(pXy[2 * k]) - static_cast<double>(pXy[2 * k + 1]));
  }
}

template <class T>
int Chromaticity<T>::Index(int ziColour, int ziCoordinate) const {
  const std::string szEnd = " is not part of the Chromaticity matrix!";
  // Both range failures return slot 0, so the operators always have an element to refer to. The
  // reference form then hands out red's x itself, not a copy.
  if (ziColour < 0 || ziColour > 3) {
    QvSystemLog::Error(QvUtf8::Decode(">> ERROR: Color " + std::to_string(ziColour) + szEnd));
    return 0;
  }
  if (ziCoordinate < 0 || ziCoordinate > 2) {
    QvSystemLog::Error(QvUtf8::Decode(">> ERROR: The coordinate " + std::to_string(ziCoordinate) + szEnd));
    return 0;
  }
  return 3 * ziColour + ziCoordinate;
}

template <class T>
T Chromaticity<T>::operator()(int ziColour, int ziCoordinate) const {
  return m_aValues[Index(ziColour, ziCoordinate)];
}

template <class T>
T& Chromaticity<T>::operator()(int ziColour, int ziCoordinate) {
  return m_aValues[Index(ziColour, ziCoordinate)];
}

// ---- Colour space -------------------------------------------------------------------------------

template <class T>
const T* TRec709WorkingSpace() {
  static const T s_aRec709[8] = {T(0.64), T(0.33), T(0.30), T(0.60), T(0.15), T(0.06), T(0.312713), T(0.329016)};
  return s_aRec709;
}

template <class T>
ColorSpace<T>::ColorSpace(const T* pXy, T fGamma) : m_fGamma(fGamma) {
  // The chromaticities must be in place first, since ColorSpaceSetData divides by their y.
  // Changing the primaries later takes both calls again, or the matrices and whiteScale still
  // describe the former ones.
  ColorSpaceSetChromaticity(pXy);
  ColorSpaceSetData();
}

template <class T>
void ColorSpace<T>::ColorSpaceSetChromaticity(const T* pXy) {
  bool bUsable = pXy != nullptr;
  // Testing bUsable first keeps a null pXy from being read. A null falls back silently; the
  // warning is for an array that was given but has a zero y.
  for (int k = 0; bUsable && k < 4; ++k) bUsable = pXy[2 * k + 1] != T(0);
  if (pXy && !bUsable)
    QvSystemLog::Warning(L"A colour space's primaries have a chromaticity y of 0: the Rec. 709 primaries are used instead");
  this->SetChromaticity(bUsable ? pXy : TRec709WorkingSpace<T>());
}

template <class T>
void ColorSpace<T>::ColorSpaceSetData() {
  const Chromaticity<T>& c = *this;
  T aP[9];
  for (int i = 0; i < 3; ++i) {
    // Column i is the XYZ of primary i at Y = 1, so X = x / y and Z = z / y. Rec. 709 red gives
    // 0.64 / 0.33 = 1.939 and 0.03 / 0.33 = 0.091.
    aP[0 * 3 + i] = c(i, 0) / c(i, 1);
    aP[1 * 3 + i] = 1;
    aP[2 * 3 + i] = c(i, 2) / c(i, 1);
  }
  const Matrix<T> p(3, 3, T(1e-7), aP);
  Matrix<T> pInverse(p);
  pInverse.inv();
  const T aWhite[3] = {c(3, 0) / c(3, 1), 1, c(3, 2) / c(3, 1)};
  Matrix<T> n(3, 3);
  for (int j = 0; j < 3; ++j) {
    // Solves P * s = white, so that RGB (1, 1, 1) lands on the white point. The row of ones in P
    // makes the three scales add up to the white's Y, which is 1.
    m_aWhiteScale[j] = pInverse(j, 0) * aWhite[0] + pInverse(j, 1) * aWhite[1] + pInverse(j, 2) * aWhite[2];
    for (int r = 0; r < 3; ++r) n(r, j) = m_aWhiteScale[j] * p(r, j);
  }
  // Transposing before both copies is enough: the inverse of a transposed matrix is the transposed
  // inverse, so m_cieMatrixInv needs no transpose of its own.
  n.transpose();
  m_cieMatrix = n;
  m_cieMatrixInv = n;
  m_cieMatrixInv.inv();
}

// ---- Bradford adaptation ------------------------------------------------------------------------

template <class T>
BradfordAdaptation<T>::BradfordAdaptation()
    : m_aM{T(0.8951), T(-0.7502), T(0.0389), T(0.2664), T(1.7135), T(-0.0685), T(-0.1614), T(0.0367), T(1.0296)},
      m_aMInverse{T(0.986993), T(0.432305), T(-0.008529), T(-0.147054), T(0.51836),
                  T(0.040043), T(0.159963), T(0.049291),  T(0.968487)} {}

template <class T>
ConeResponseDomain<T>::ConeResponseDomain(const T* pSrcWhiteXyz) {
  // The order matters: the source white is compared with the destination white, and the scale
  // needs both whites and the sameWhitePoint flag.
  GetDstWhitePoint();
  GetSrcWhitePoint(pSrcWhiteXyz);
  GetScaleVector();
}

template <class T>
void ConeResponseDomain<T>::GetDstWhitePoint() {
  const double x = 0.312727, y = 0.329023;
  // With Y set to 1 this gives X = 0.9505 and Z = 0.35825 / 0.329023 = 1.0888. A source white has
  // to be on the same Y = 1 scale to compare with it.
  m_data.dstWhitePoint[0] = static_cast<T>(x / y);
  m_data.dstWhitePoint[1] = 1;
  m_data.dstWhitePoint[2] = static_cast<T>((1.0 - x - y) / y);
}

template <class T>
void ConeResponseDomain<T>::GetSrcWhitePoint(const T* pXyz) {
  if (!pXyz) return;
  bool bSame = true;
  for (int k = 0; k < 3; ++k) {
    m_data.srcWhitePoint[k] = pXyz[k];
    bSame = bSame && std::abs(m_data.dstWhitePoint[k] - m_data.srcWhitePoint[k]) <= T(1e-4);
  }
  m_data.sameWhitePoint = bSame;
}

template <class T>
void ConeResponseDomain<T>::GetScaleVector() {
  const T* m = this->Bradford();
  for (int k = 0; k < 3; ++k) {
    if (m_data.sameWhitePoint) {
      // Writes an exact 1, which GetMatrix looks for with ==. A ratio of two nearly equal whites
      // could miss it by rounding.
      m_data.scale[k] = 1;
      continue;
    }
    // Row k of M, which is stored column by column.
    const T fDst = m[k] * m_data.dstWhitePoint[0] + m[3 + k] * m_data.dstWhitePoint[1] + m[6 + k] * m_data.dstWhitePoint[2];
    const T fSrc = m[k] * m_data.srcWhitePoint[0] + m[3 + k] * m_data.srcWhitePoint[1] + m[6 + k] * m_data.srcWhitePoint[2];
    // No source white (a profile not read): no adaptation rather than a division by zero.
    m_data.scale[k] = fSrc == T(0) ? T(1) : fDst / fSrc;
  }
}

template <class T>
ChromaticAdaptation<T>::ChromaticAdaptation(const T* pSrcWhiteXyz) : ConeResponseDomain<T>(pSrcWhiteXyz) {
  GetMatrix();
}

template <class T>
void ChromaticAdaptation<T>::GetMatrix() {
  const T* s = this->GetScale();
  if (s[0] == T(1) && s[1] == T(1) && s[2] == T(1)) {
    static const T s_pCAIdentityMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    m_matrix = Matrix<T>(3, 3, T(1e-7), s_pCAIdentityMatrix);
    return;
  }
  T aA[9];
  const T* pInverse = this->BradfordInverse();
  // BradfordInverse is stored by columns, so row k here is column k of M^-1 times s[k]: the
  // transpose of M^-1 diag(s). Bradford read the same way is M transposed, and b * a in that order
  // is the transpose of the whole product.
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) aA[3 * k + c] = s[k] * pInverse[3 * k + c];
  const Matrix<T> a(3, 3, T(1e-7), aA);
  const Matrix<T> b(3, 3, T(1e-7), this->Bradford());
  m_matrix = b * a;
}

// The member bodies are in this source file, so other units can link only against the element
// types instantiated here, float and double.
template class Chromaticity<float>;
template class Chromaticity<double>;
template const float* TRec709WorkingSpace<float>();
template const double* TRec709WorkingSpace<double>();
template class ColorSpace<float>;
template class ColorSpace<double>;
template class BradfordAdaptation<float>;
template class BradfordAdaptation<double>;
template class ConeResponseDomain<float>;
template class ConeResponseDomain<double>;
template class ChromaticAdaptation<float>;
template class ChromaticAdaptation<double>;

// The colour correction's colour maths, for float or double elements: Chromaticity (the xyz
// coordinates of three primaries and a white), ColorSpace (linear RGB to CIE XYZ and back for such
// primaries), and the Bradford chromatic adaptation from a source white to D65
// (BradfordAdaptation, ConeResponseDomain, ChromaticAdaptation). Every matrix handed out is stored
// transposed: read column by column, as a column-major 3 x 3 uniform, it is the matrix itself.
// The display's profile, which gives the source white and primaries, is read elsewhere and passed
// in. Implemented in MCOLORSPACE.cpp.
#pragma once

#include "maths/MMATRIXG.h"

// Colours 0 red, 1 green, 2 blue, 3 white; coordinates 0 x, 1 y, 2 z.
template <class T>
class Chromaticity {
public:
  Chromaticity();
  // x, y of red, green, blue and white; null keeps zeros.
  explicit Chromaticity(const T* pXy);
  // z = 1 - x - y for each colour (for float computed in double); null does nothing.
  void SetChromaticity(const T* pXy);
  const T* GetChromaticity() const { return m_aValues; }
  int byteCount() const { return m_nByteCount; }
  // A colour outside 0 to 3 or a coordinate outside 0 to 2 is logged and gives red's x.
  T operator()(int ziColour, int ziCoordinate) const;
  T& operator()(int ziColour, int ziCoordinate);

private:
  int Index(int ziColour, int ziCoordinate) const;

  T m_aValues[12] = {};
  int m_nByteCount = static_cast<int>(12 * sizeof(T));
};

// The Rec. 709 primaries with their D65 white: x, y of red, green, blue, white.
template <class T>
const T* TRec709WorkingSpace();

template <class T>
class ColorSpace : public Chromaticity<T> {
public:
  // The primaries and white (x, y each), or Rec. 709's when null or when a y is 0 (which would
  // divide by zero: logged once); the display gamma is kept.
  ColorSpace(const T* pXy, T fGamma);
  void ColorSpaceSetChromaticity(const T* pXy);
  // whiteScale, the RGB to XYZ matrix N (stored transposed) and its inverse (stored transposed).
  void ColorSpaceSetData();
  const Matrix<T>& CIEMatrix() const { return m_cieMatrix; }
  const Matrix<T>& CIEMatrixInv() const { return m_cieMatrixInv; }
  const T* whiteScale() const { return m_aWhiteScale; }
  T gamma() const { return m_fGamma; }

private:
  T m_fGamma = 0;
  T m_aWhiteScale[3] = {};
  Matrix<T> m_cieMatrix;
  Matrix<T> m_cieMatrixInv;
};

// The Bradford cone-response matrix M and its inverse, each column by column.
template <class T>
class BradfordAdaptation {
public:
  BradfordAdaptation();
  const T* Bradford() const { return m_aM; }
  const T* BradfordInverse() const { return m_aMInverse; }

private:
  T m_aM[9];
  T m_aMInverse[9];
};

template <class T>
struct ConeResponseDomainData {
  T srcWhitePoint[3] = {};
  T dstWhitePoint[3] = {};
  T scale[3] = {};
  bool sameWhitePoint = false;
};

// A source white (XYZ, the display's media white point) and D65, and their ratio in cone space.
template <class T>
class ConeResponseDomain : public BradfordAdaptation<T> {
public:
  explicit ConeResponseDomain(const T* pSrcWhiteXyz);
  virtual ~ConeResponseDomain() = default;
  // D65 from x = 0.312727, y = 0.329023, in double precision.
  void GetDstWhitePoint();
  // The source white; the same white as D65 within 1e-4 in X, Y and Z counts as D65.
  void GetSrcWhitePoint(const T* pXyz);
  // destination / source for each cone; 1 for the same white.
  void GetScaleVector();
  const T* GetScale() const { return m_data.scale; }
  const ConeResponseDomainData<T>& data() const { return m_data; }

private:
  ConeResponseDomainData<T> m_data;
};

template <class T>
class ChromaticAdaptation : public ConeResponseDomain<T> {
public:
  explicit ChromaticAdaptation(const T* pSrcWhiteXyz);
  // (M^-1 diag(s) M) stored transposed; the identity when every ratio is 1.
  void GetMatrix();
  const Matrix<T>& CAMatrix() const { return m_matrix; }

private:
  Matrix<T> m_matrix;
};

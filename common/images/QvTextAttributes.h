// QvTextAttributes: the style of a text (font name, sizes, alignment, case, style flags, bracket,
// colour, size method). The patterns and song-text layer owns the full text style; this is the
// part that vector drawings keep with a text layer and that their rasteriser reads.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "geometry/GGEO_ENUMS_DRAW.h"

class QvTextAttributes {
public:
  QvTextAttributes() = default;
  // The element kind, case, bracket and size method are kept as numbers of their enumerations.
  QvTextAttributes(int eElement, const std::wstring& wszFontName, float fSize, float fSize2, qvTextAlign eAlign,
                   int eCase, bool bStyle0, bool bStyle1, bool bStyle2, int eBracket, float r, float g, float b,
                   float a, int eSizeMethod)
      : m_eElement(eElement), m_wszFontName(wszFontName), m_fSize{fSize, fSize2}, m_eAlign(eAlign), m_eCase(eCase),
        m_bStyle{bStyle0, bStyle1, bStyle2}, m_eBracket(eBracket), m_fColor{r, g, b, a}, m_eSizeMethod(eSizeMethod) {}
  boost::shared_ptr<QvTextAttributes> Get_spNewCopy() const {
    return boost::shared_ptr<QvTextAttributes>(new QvTextAttributes(*this));
  }

  int m_eElement = 0;
  std::wstring m_wszFontName;
  // The first size is the text height, the second a factor of the owner's.
  float m_fSize[2] = {12.0f, 1.0f};
  qvTextAlign m_eAlign = QV_TEXTALIGN_LEFT;
  int m_eCase = 0;
  // Bold, oblique, and a third style flag.
  bool m_bStyle[3] = {false, false, false};
  int m_eBracket = 0;
  // Red, green, blue, alpha, each 0 to 1.
  double m_fColor[4] = {0.0, 0.0, 0.0, 1.0};
  int m_eSizeMethod = 0;
};

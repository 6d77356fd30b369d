// QvTextAttributes: the style of one kind of song-sheet text (font name, size, line spacing,
// alignment, case, style flags, bracket, colour, size method). One built-in style per text element
// kind serves the song text and its cells; vector drawings keep their own instance with each text
// layer (kind 0), whose rasteriser reads it. Implemented in QvTextAttributes.cpp.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS_DRAW.h"

class QvTextAttributes : public boost::enable_shared_from_this<QvTextAttributes> {
public:
  QvTextAttributes() = default;
  virtual ~QvTextAttributes() = default;
  // The element kind, case, bracket and size method are kept as numbers of their enumerations.
  QvTextAttributes(int eElement, const std::wstring& wszFontName, float fSize, float fSize2, qvTextAlign eAlign,
                   int eCase, bool bStyle0, bool bStyle1, bool bStyle2, int eBracket, float r, float g, float b,
                   float a, int eSizeMethod)
      : m_eElement(eElement), m_wszFontName(wszFontName), m_fSize{fSize, fSize2}, m_eAlign(eAlign), m_eCase(eCase),
        m_bStyle{bStyle0, bStyle1, bStyle2}, m_eBracket(eBracket), m_fColor{r, g, b, a}, m_eSizeMethod(eSizeMethod) {}
  QvTextAttributes(const QvTextAttributes& source) = default;
  QvTextAttributes& operator=(const QvTextAttributes& source) = default;
  virtual boost::shared_ptr<QvTextAttributes> Get_spNewCopy() const {
    return boost::shared_ptr<QvTextAttributes>(new QvTextAttributes(*this));
  }

  // The family name; styled, with "-BoldOblique", "-Bold" or "-Oblique" as the flags say.
  std::wstring Get_wszFontName(bool bStyled) const;
  // The built-in style of a text element kind, shared by every caller (not a copy); empty outside
  // the fourteen kinds.
  static boost::shared_ptr<QvTextAttributes> Get_spTextAttributes(int eElement);

  int m_eElement = 0;
  std::wstring m_wszFontName = L"Helvetica";
  // The font size, then the line spacing (above 1, an empty line goes before the element in the
  // song sheet's plain text).
  float m_fSize[2] = {12.0f, 1.0f};
  qvTextAlign m_eAlign = QV_TEXTALIGN_CENTERED;
  int m_eCase = 0;
  // Bold, oblique, and a third style flag.
  bool m_bStyle[3] = {false, false, false};
  int m_eBracket = 0;
  // Red, green, blue, alpha, each 0 to 1.
  double m_fColor[4] = {0.0, 0.0, 0.0, 1.0};
  int m_eSizeMethod = 0;

private:
  static std::vector<boost::shared_ptr<QvTextAttributes>> s_vspTextAttributes;
};

// Text attributes: the styled font name and the built-in style of each song-sheet text kind.
#include "images/QvTextAttributes.h"

// Holds one shared style per text element kind, at the index equal to the kind's number. It stays
// empty until the first call of Get_spTextAttributes, which fills it in one go; later calls only
// look up. Callers receive the stored object itself, so a change made through one pointer shows
// for every other holder.
std::vector<boost::shared_ptr<QvTextAttributes>> QvTextAttributes::s_vspTextAttributes;

std::wstring QvTextAttributes::Get_wszFontName(bool bStyled) const {
  if (!bStyled) return m_wszFontName;
  // The combined case is tested first, since either single test would also match it and lose the
  // other half of the suffix. For example, Section gives "Helvetica-Bold" and Chord gives
  // "Courier-Oblique". The third flag never alters the name.
  if (m_bStyle[0] && m_bStyle[1]) return m_wszFontName + L"-BoldOblique";
  if (m_bStyle[0]) return m_wszFontName + L"-Bold";
  if (m_bStyle[1]) return m_wszFontName + L"-Oblique";
  return m_wszFontName;
}

boost::shared_ptr<QvTextAttributes> QvTextAttributes::Get_spTextAttributes(int eElement) {
  if (s_vspTextAttributes.empty()) {
    struct qvStyle {
      const wchar_t* wszFont;
      float fSize;
      float fSpacing;
      int eCase;
      bool bBold;
      bool bOblique;
      bool bThird;
      int eBracket;
      float r, g, b;
    };
    // Case: 0 none, 1 upper, 2 lower, 3 camel. Bracket: 0 none, 1 parenthesis, 2 square, 3 asterisk.
    static const qvStyle s_aStyles[14] = {
        {L"Courier", 14, 2, 0, false, false, true, 0, 0, 0, 1},           // Tempo
        {L"Helvetica", 16, 2, 2, true, false, false, 0, 0, 0, 0},         // Section
        {L"Courier", 12, 1, 0, false, false, false, 0, 0, 0.45f, 0},      // Guitar Diagram
        {L"Courier", 12, 1, 0, false, false, false, 0, 0, 0.45f, 0},      // Keyboard Diagram
        {L"Courier", 12, 1, 0, false, false, false, 1, 0, 0, 1},          // Harmony
        {L"Courier", 12, 1, 0, false, true, false, 2, 0, 0, 1},           // Chord
        {L"Helvetica", 16, 1, 2, false, false, false, 0, 0, 0, 0},        // Lyrics
        {L"Courier", 12, 1, 0, false, true, false, 0, 0, 0, 1},           // Melody
        {L"Courier", 12, 1, 0, false, true, false, 0, 0, 0, 1},           // Drums
        {L"Courier", 12, 1, 0, false, false, false, 3, 0, 0.45f, 0},      // Comment
        {L"Helvetica", 24, 1, 3, true, false, false, 0, 0, 0, 0},         // Title
        {L"Helvetica", 14, 2, 3, false, false, false, 0, 0, 0, 0},        // Author
        {L"Helvetica", 14, 1, 3, false, false, false, 0, 0, 0, 0},        // Publisher
        {L"Arial Unicode MS", 14, 1, 1, false, false, false, 0, 0, 0, 0},  // BPM Diagram
    };
    // The row number becomes both the element kind and the position in the vector, so the order of
    // the table is the lookup key. A row inserted in the middle would shift the kinds after it,
    // and the bound of 14 has to change with the table.
    for (int zi = 0; zi < 14; ++zi) {
      const qvStyle& s = s_aStyles[zi];
      // All built-in styles share centred alignment, an alpha of 1 and size method 0. Colours
      // widen from float to double, so 0.45f is stored as about 0.44999999; compare with a
      // tolerance.
      s_vspTextAttributes.push_back(boost::shared_ptr<QvTextAttributes>(
          new QvTextAttributes(zi, s.wszFont, s.fSize, s.fSpacing, QV_TEXTALIGN_CENTERED, s.eCase, s.bBold, s.bOblique,
                               s.bThird, s.eBracket, s.r, s.g, s.b, 1.0f, 0)));
    }
  }
  // The sign is tested before the cast to an unsigned index, where -1 would turn into a huge
  // number. Kinds -1 and 14 both give an empty pointer.
  if (eElement < 0 || eElement >= static_cast<int>(s_vspTextAttributes.size())) return {};
  return s_vspTextAttributes[static_cast<std::size_t>(eElement)];
}

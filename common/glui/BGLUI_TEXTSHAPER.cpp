// The text shaper over FreeType, fontconfig, HarfBuzz and FriBidi: the face table, the fallback
// faces of a font's family, the runs of a line and their glyphs.
//
// Sections:
// ---- Faces ----
// ---- Fallback ----
// ---- Runs ----
// ---- Shaping ----
#include "glui/BGLUI_TEXTSHAPER.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace {

// ---- Faces ----

struct qvShaperFace {
  std::string szFile;
  int nIndex = 0;
  FT_Face pFace = nullptr;
  hb_font_t* pHbFont = nullptr;
  int nSize = 0;
};

// Characters that are shaped, reordered or carry marks, and the supplementary planes: they are
// never drawn one after another by the UI font.
bool ShaperShapedChar(std::uint32_t c) {
  if (c < 0x0300) return false;
  if (c < 0x0370) return true;                   // combining diacritics
  if (c >= 0x0483 && c <= 0x0489) return true;   // Cyrillic combining marks
  if (c >= 0x0590 && c <= 0x1DFF) return true;   // Hebrew, Arabic, the Indic, South-East Asian scripts ...
  if (c >= 0x200B && c <= 0x200F) return true;   // joiners and direction marks
  if (c >= 0x202A && c <= 0x202E) return true;   // direction embeddings
  if (c >= 0x2066 && c <= 0x2069) return true;   // direction isolates
  if (c >= 0x20D0 && c <= 0x20FF) return true;   // combining marks for symbols
  if (c >= 0x2E80 && c <= 0xDFFF) return true;   // CJK, Hangul, Yi and the scripts among them
  if (c >= 0xFB1D && c <= 0xFEFF) return true;   // Hebrew and Arabic presentation forms, variation selectors
  return c >= 0x10000;
}

class QvShaperFaces {
public:
  // Kept for the run and never destroyed: the faces' HarfBuzz fonts and FreeType faces are let go
  // with the process, not by a destructor at exit after which a late text could still ask for them.
  static QvShaperFaces& Get() {
    static QvShaperFaces* s_pFaces = new QvShaperFaces;
    return *s_pFaces;
  }

  // The face number of the file's face, -1 when it does not open (told once: the caller's own font
  // reports the file).
  int Find(const std::string& szFile, int nIndex) {
    const auto key = std::make_pair(szFile, nIndex);
    const auto it = m_mpByFile.find(key);
    if (it != m_mpByFile.end()) return it->second;
    int n = -1;
    FT_Face pFace = nullptr;
    if (Library() && FT_New_Face(m_pLibrary, szFile.c_str(), nIndex, &pFace) == 0) {
      n = static_cast<int>(m_vFaces.size());
      qvShaperFace face;
      face.szFile = szFile;
      face.nIndex = nIndex;
      face.pFace = pFace;
      m_vFaces.push_back(face);
    }
    m_mpByFile[key] = n;
    return n;
  }

  qvShaperFace* At(unsigned nFace) { return nFace < m_vFaces.size() ? &m_vFaces[nFace] : nullptr; }

  // The face at the size, as the UI font sets its faces (points at 72 dots an inch: pixels).
  qvShaperFace* Sized(unsigned nFace, int nSize) {
    qvShaperFace* p = At(nFace);
    if (!p) return nullptr;
    if (p->nSize != nSize) {
      if (FT_Set_Char_Size(p->pFace, 0, static_cast<FT_F26Dot6>(nSize) * 64, 72, 72) != 0) return nullptr;
      p->nSize = nSize;
      if (p->pHbFont) hb_ft_font_changed(p->pHbFont);
    }
    if (!p->pHbFont) {
      p->pHbFont = hb_ft_font_create_referenced(p->pFace);
      // Advances unhinted, as the UI font's glyphs are loaded.
      hb_ft_font_set_load_flags(p->pHbFont, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    }
    return p;
  }

  bool Has(unsigned nFace, std::uint32_t c) {
    qvShaperFace* p = At(nFace);
    return p && FT_Get_Char_Index(p->pFace, c) != 0;
  }

private:
  bool Library() { return m_pLibrary || FT_Init_FreeType(&m_pLibrary) == 0; }

  FT_Library m_pLibrary = nullptr;
  std::vector<qvShaperFace> m_vFaces;
  std::map<std::pair<std::string, int>, int> m_mpByFile;
};

// ---- Fallback ----

// The faces fontconfig sorts for a family, best first, each adding characters the ones before it
// lack (as a desktop's text finds a face for a character its font does not have), and the face
// found for each character asked so far.
class QvShaperFallback {
public:
  // Kept for the run as the faces are.
  static QvShaperFallback& Get() {
    static QvShaperFallback* s_pFallback = new QvShaperFallback;
    return *s_pFallback;
  }

  // A face of the list that has the character, -1 without one.
  int Find(unsigned nPrimary, std::uint32_t c) {
    qvList& list = List(nPrimary);
    const auto it = list.mpFound.find(c);
    if (it != list.mpFound.end()) return it->second;
    int nFound = -1;
    for (int zi = 0; list.pSet && zi < list.pSet->nfont && nFound < 0; ++zi) {
      FcPattern* pFont = list.pSet->fonts[zi];
      FcCharSet* pChars = nullptr;
      if (FcPatternGetCharSet(pFont, FC_CHARSET, 0, &pChars) != FcResultMatch || !FcCharSetHasChar(pChars, c)) continue;
      FcChar8* szFile = nullptr;
      int nIndex = 0;
      if (FcPatternGetString(pFont, FC_FILE, 0, &szFile) != FcResultMatch) continue;
      FcPatternGetInteger(pFont, FC_INDEX, 0, &nIndex);
      const int nFace = QvShaperFaces::Get().Find(reinterpret_cast<const char*>(szFile), nIndex);
      // The character list is fontconfig's; the face's own map has the last word.
      if (nFace >= 0 && QvShaperFaces::Get().Has(static_cast<unsigned>(nFace), c)) nFound = nFace;
    }
    list.mpFound[c] = nFound;
    return nFound;
  }

private:
  struct qvList {
    FcFontSet* pSet = nullptr;
    std::unordered_map<std::uint32_t, int> mpFound;
  };

  qvList& List(unsigned nPrimary) {
    const auto it = m_mpLists.find(nPrimary);
    if (it != m_mpLists.end()) return it->second;
    qvList& list = m_mpLists[nPrimary];
    qvShaperFace* pFace = QvShaperFaces::Get().At(nPrimary);
    if (!pFace || !FcInit()) return list;
    FcPattern* pPattern = FcPatternCreate();
    if (pFace->pFace->family_name)
      FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pFace->pFace->family_name));
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult eResult = FcResultNoMatch;
    list.pSet = FcFontSort(nullptr, pPattern, FcTrue, nullptr, &eResult);
    FcPatternDestroy(pPattern);
    return list;
  }

  std::map<unsigned, qvList> m_mpLists;
};

// ---- Runs ----

bool ShaperMarkLike(std::uint32_t c) {
  if (c == 0x200C || c == 0x200D) return true;  // the joiners stay with their neighbours' face
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

bool ShaperSpace(std::uint32_t c) {
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), c) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

// Each character's face: the UI font's where it has it, a mark or a space its letter's face where
// that has it, else the fallback's; the UI font's missing glyph where no face has it.
std::vector<unsigned> ShaperCharFaces(unsigned nPrimary, const std::vector<std::uint32_t>& vc, unsigned* pnMissing) {
  QvShaperFaces& faces = QvShaperFaces::Get();
  std::vector<unsigned> vn(vc.size(), nPrimary);
  for (std::size_t zi = 0; zi < vc.size(); ++zi) {
    const std::uint32_t c = vc[zi];
    // A space is no reason to change faces: it takes the face of the word before it, as a desktop's
    // text does.
    if (zi > 0 && (ShaperMarkLike(c) || ShaperSpace(c)) && faces.Has(vn[zi - 1], c)) {
      vn[zi] = vn[zi - 1];
      continue;
    }
    if (faces.Has(nPrimary, c)) continue;
    const int nFallback = QvShaperFallback::Get().Find(nPrimary, c);
    if (nFallback >= 0) {
      vn[zi] = static_cast<unsigned>(nFallback);
    } else if (zi > 0 && ShaperMarkLike(c)) {
      vn[zi] = vn[zi - 1];
      ++*pnMissing;
    } else if (c >= 0x20) {
      ++*pnMissing;
    }
  }
  return vn;
}

// Each character's script, the common and inherited ones (spaces, digits, marks) taking their
// neighbours' (the one before, or at the start the first one after).
std::vector<hb_script_t> ShaperCharScripts(const std::vector<std::uint32_t>& vc) {
  hb_unicode_funcs_t* pFuncs = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> v(vc.size(), HB_SCRIPT_COMMON);
  hb_script_t eLast = HB_SCRIPT_INVALID;
  for (std::size_t zi = 0; zi < vc.size(); ++zi) {
    const hb_script_t e = hb_unicode_script(pFuncs, vc[zi]);
    if (e != HB_SCRIPT_COMMON && e != HB_SCRIPT_INHERITED && e != HB_SCRIPT_UNKNOWN) eLast = e;
    v[zi] = e == HB_SCRIPT_COMMON || e == HB_SCRIPT_INHERITED || e == HB_SCRIPT_UNKNOWN ? eLast : e;
  }
  const auto itFirst = std::find_if(v.begin(), v.end(), [](hb_script_t e) { return e != HB_SCRIPT_INVALID; });
  const hb_script_t eFirst = itFirst == v.end() ? HB_SCRIPT_LATIN : *itFirst;
  for (hb_script_t& e : v)
    if (e == HB_SCRIPT_INVALID) e = eFirst;
  return v;
}

// The bidirectional levels of the line as one paragraph whose direction its first strong character
// gives; the spaces at its end take the paragraph's level.
std::vector<FriBidiLevel> ShaperCharLevels(const std::vector<std::uint32_t>& vc) {
  const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(vc.size());
  std::vector<FriBidiCharType> vTypes(vc.size());
  std::vector<FriBidiBracketType> vBrackets(vc.size());
  std::vector<FriBidiLevel> vLevels(vc.size(), 0);
  const std::vector<FriBidiChar> vChars(vc.begin(), vc.end());
  fribidi_get_bidi_types(vChars.data(), n, vTypes.data());
  fribidi_get_bracket_types(vChars.data(), n, vTypes.data(), vBrackets.data());
  FriBidiParType eBase = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(vTypes.data(), vBrackets.data(), n, &eBase, vLevels.data()) == 0)
    return std::vector<FriBidiLevel>(vc.size(), 0);
  const FriBidiLevel nBase = FRIBIDI_DIR_TO_LEVEL(eBase);
  for (std::size_t zi = vc.size(); zi > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(vTypes[zi - 1]); --zi) vLevels[zi - 1] = nBase;
  return vLevels;
}

struct qvShaperRun {
  std::size_t ziStart, ziEnd;
  unsigned nFace;
  hb_script_t eScript;
  FriBidiLevel nLevel;
};

// The runs of one face, script and level, in the text's order, then in the order drawn: from the
// highest level down to the lowest odd one, each sequence of runs at that level or above reversed.
std::vector<qvShaperRun> ShaperVisualRuns(const std::vector<unsigned>& vnFaces, const std::vector<hb_script_t>& veScripts,
                              const std::vector<FriBidiLevel>& vnLevels) {
  std::vector<qvShaperRun> vRuns;
  for (std::size_t zi = 0; zi < vnFaces.size(); ++zi) {
    if (!vRuns.empty() && vRuns.back().nFace == vnFaces[zi] && vRuns.back().eScript == veScripts[zi] &&
        vRuns.back().nLevel == vnLevels[zi]) {
      vRuns.back().ziEnd = zi + 1;
      continue;
    }
    vRuns.push_back({zi, zi + 1, vnFaces[zi], veScripts[zi], vnLevels[zi]});
  }
  // Without an odd level nothing is reversed: the runs of even levels above the paragraph's would
  // be reversed twice.
  int nMax = 0, nMinOdd = std::numeric_limits<int>::max();
  for (const qvShaperRun& run : vRuns) {
    nMax = std::max(nMax, static_cast<int>(run.nLevel));
    if (run.nLevel & 1) nMinOdd = std::min(nMinOdd, static_cast<int>(run.nLevel));
  }
  for (int nLevel = nMax; nLevel >= nMinOdd && nLevel > 0; --nLevel) {
    std::size_t zi = 0;
    while (zi < vRuns.size()) {
      if (vRuns[zi].nLevel < nLevel) {
        ++zi;
        continue;
      }
      std::size_t ziEnd = zi;
      while (ziEnd < vRuns.size() && vRuns[ziEnd].nLevel >= nLevel) ++ziEnd;
      std::reverse(vRuns.begin() + static_cast<std::ptrdiff_t>(zi), vRuns.begin() + static_cast<std::ptrdiff_t>(ziEnd));
      zi = ziEnd;
    }
  }
  return vRuns;
}

// ---- Shaping ----

// A glyph's outline box at a size (unhinted, left, bottom, right, top), kept.
bool ShaperGlyphInk(unsigned nFace, int nSize, unsigned nGlyph, float afBox[4]) {
  static std::map<std::tuple<unsigned, int, unsigned>, std::array<float, 5>> s_mpInk;
  const auto key = std::make_tuple(nFace, nSize, nGlyph);
  auto it = s_mpInk.find(key);
  if (it == s_mpInk.end()) {
    std::array<float, 5> a{0, 0, 0, 0, 0};
    qvShaperFace* p = QvShaperFaces::Get().Sized(nFace, nSize);
    if (p && FT_Load_Glyph(p->pFace, nGlyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      const FT_Glyph_Metrics& m = p->pFace->glyph->metrics;
      if (m.width > 0 && m.height > 0) {
        a[0] = static_cast<float>(m.horiBearingX) / 64.0f;
        a[3] = static_cast<float>(m.horiBearingY) / 64.0f;
        a[2] = a[0] + static_cast<float>(m.width) / 64.0f;
        a[1] = a[3] - static_cast<float>(m.height) / 64.0f;
        a[4] = 1.0f;
      }
    }
    it = s_mpInk.emplace(key, a).first;
  }
  std::copy(it->second.begin(), it->second.begin() + 4, afBox);
  return it->second[4] != 0.0f;
}

// The characters' spans of one shaped run: each cluster's span from its glyphs, shared evenly among
// its characters in the run's reading order.
void ShaperRunSpans(const qvShaperRun& run, const hb_glyph_info_t* pInfos, const std::vector<float>& vfX,
              const std::vector<float>& vfAdvance, std::vector<qvCharSpan>& vChars) {
  std::map<std::size_t, std::pair<float, float>> mpClusters;
  for (std::size_t zi = 0; zi < vfX.size(); ++zi) {
    const std::size_t c = pInfos[zi].cluster;
    const float l = std::min(vfX[zi], vfX[zi] + vfAdvance[zi]), r = std::max(vfX[zi], vfX[zi] + vfAdvance[zi]);
    const auto it = mpClusters.find(c);
    if (it == mpClusters.end()) mpClusters[c] = {l, r};
    else it->second = {std::min(it->second.first, l), std::max(it->second.second, r)};
  }
  const bool bRtl = (run.nLevel & 1) != 0;
  for (auto it = mpClusters.begin(); it != mpClusters.end(); ++it) {
    const auto itNext = std::next(it);
    const std::size_t ziFirst = std::max(it->first, run.ziStart);
    const std::size_t ziEnd = itNext == mpClusters.end() ? run.ziEnd : itNext->first;
    if (ziEnd <= ziFirst) continue;
    const float fStep = (it->second.second - it->second.first) / static_cast<float>(ziEnd - ziFirst);
    for (std::size_t zi = ziFirst; zi < ziEnd; ++zi) {
      const float k = static_cast<float>(zi - ziFirst);
      qvCharSpan& span = vChars[zi];
      span.bRtl = bRtl;
      span.fLeft = bRtl ? it->second.second - (k + 1) * fStep : it->second.first + k * fStep;
      span.fRight = span.fLeft + fStep;
    }
  }
}

qvShapedLine ShaperShapeLine(unsigned nPrimary, int nSize, const std::wstring& wszText) {
  qvShapedLine line;
  const std::vector<std::uint32_t> vc(wszText.begin(), wszText.end());
  line.vChars.resize(vc.size());
  if (vc.empty()) return line;
  const std::vector<unsigned> vnFaces = ShaperCharFaces(nPrimary, vc, &line.nMissing);
  const std::vector<qvShaperRun> vRuns = ShaperVisualRuns(vnFaces, ShaperCharScripts(vc), ShaperCharLevels(vc));
  hb_buffer_t* pBuffer = hb_buffer_create();
  float fPen = 0.0f;
  for (const qvShaperRun& run : vRuns) {
    qvShaperFace* pFace = QvShaperFaces::Get().Sized(run.nFace, nSize);
    if (!pFace) continue;
    hb_buffer_clear_contents(pBuffer);
    // The whole line is the context the run is shaped in (a letter joins its neighbour across a run).
    hb_buffer_add_utf32(pBuffer, vc.data(), static_cast<int>(vc.size()), static_cast<unsigned>(run.ziStart),
                        static_cast<int>(run.ziEnd - run.ziStart));
    hb_buffer_set_direction(pBuffer, (run.nLevel & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(pBuffer, run.eScript);
    hb_buffer_set_language(pBuffer, hb_language_get_default());
    hb_shape(pFace->pHbFont, pBuffer, nullptr, 0);
    unsigned nGlyphs = 0;
    const hb_glyph_info_t* pInfos = hb_buffer_get_glyph_infos(pBuffer, &nGlyphs);
    const hb_glyph_position_t* pPositions = hb_buffer_get_glyph_positions(pBuffer, &nGlyphs);
    std::vector<float> vfX(nGlyphs), vfAdvance(nGlyphs);
    for (unsigned zi = 0; zi < nGlyphs; ++zi) {
      qvShapedGlyph glyph;
      glyph.nFace = run.nFace;
      glyph.nGlyph = pInfos[zi].codepoint;
      glyph.x = fPen + static_cast<float>(pPositions[zi].x_offset) / 64.0f;
      glyph.y = static_cast<float>(pPositions[zi].y_offset) / 64.0f;
      vfX[zi] = fPen;
      vfAdvance[zi] = static_cast<float>(pPositions[zi].x_advance) / 64.0f;
      fPen += vfAdvance[zi];
      float afBox[4];
      if (ShaperGlyphInk(glyph.nFace, nSize, glyph.nGlyph, afBox)) {
        const float l = glyph.x + afBox[0], b = glyph.y + afBox[1], r = glyph.x + afBox[2], t = glyph.y + afBox[3];
        if (!line.bInk) {
          line.afInk[0] = l, line.afInk[1] = b, line.afInk[2] = r, line.afInk[3] = t;
        } else {
          line.afInk[0] = std::min(line.afInk[0], l), line.afInk[1] = std::min(line.afInk[1], b);
          line.afInk[2] = std::max(line.afInk[2], r), line.afInk[3] = std::max(line.afInk[3], t);
        }
        line.bInk = true;
      }
      line.vGlyphs.push_back(glyph);
    }
    ShaperRunSpans(run, pInfos, vfX, vfAdvance, line.vChars);
  }
  hb_buffer_destroy(pBuffer);
  line.fAdvance = fPen;
  return line;
}

}  // namespace

bool QvTextShaper::Get_bPlain(const std::string& szFontFile, const wchar_t* wszText) {
  if (!wszText) return true;
  int nPrimary = -2;
  for (const wchar_t* p = wszText; *p; ++p) {
    const std::uint32_t c = static_cast<std::uint32_t>(*p);
    // ASCII and the control characters after it draw as the font's own, as they always did.
    if (c < 0xA0) continue;
    if (ShaperShapedChar(c)) return false;
    if (nPrimary == -2) nPrimary = QvShaperFaces::Get().Find(szFontFile, 0);
    if (nPrimary < 0) return true;
    if (!QvShaperFaces::Get().Has(static_cast<unsigned>(nPrimary), c)) return false;
  }
  return true;
}

const qvShapedLine& QvTextShaper::Shape(const std::string& szFontFile, int nSize, const wchar_t* wszText) {
  // Text is measured and drawn many times a frame: lines are kept by face, size and text; bounded,
  // emptied when full.
  static std::map<std::tuple<int, int, std::wstring>, qvShapedLine> s_mpLines;
  static const qvShapedLine s_kNone;
  constexpr std::size_t kMaxLines = 4096;
  const int nPrimary = QvShaperFaces::Get().Find(szFontFile, 0);
  if (nPrimary < 0 || nSize < 1) return s_kNone;
  auto key = std::make_tuple(nPrimary, nSize, std::wstring(wszText ? wszText : L""));
  const auto it = s_mpLines.find(key);
  if (it != s_mpLines.end()) return it->second;
  if (s_mpLines.size() >= kMaxLines) s_mpLines.clear();
  qvShapedLine line = ShaperShapeLine(static_cast<unsigned>(nPrimary), nSize, std::get<2>(key));
  return s_mpLines.emplace(std::move(key), std::move(line)).first->second;
}

bool QvTextShaper::Get_bGlyphBitmap(unsigned nFace, int nSize, unsigned nGlyph, qvGlyphBitmap& kOut) {
  qvShaperFace* p = QvShaperFaces::Get().Sized(nFace, nSize);
  if (!p || FT_Load_Glyph(p->pFace, nGlyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = p->pFace->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->format != FT_GLYPH_FORMAT_BITMAP) return false;
  kOut.nW = static_cast<int>(slot->bitmap.width);
  kOut.nH = static_cast<int>(slot->bitmap.rows);
  kOut.nPitch = slot->bitmap.pitch;
  kOut.nLeft = slot->bitmap_left;
  kOut.nTop = slot->bitmap_top;
  kOut.pbBits = slot->bitmap.buffer;
  return true;
}

std::string QvTextShaper::Get_szFaceFile(unsigned nFace) {
  const qvShaperFace* p = QvShaperFaces::Get().At(nFace);
  return p ? p->szFile : std::string();
}

// The OBJ reader's first half: the reader's state, both files read into tokenised lines, the
// keyword table and the statements that collect vertices, groups, elements and free-form settings.
//
// Sections:
// ---- The reader and its state ----
// ---- Keywords ----
// ---- Reading the files ----
// ---- Vertices, groups and elements ----
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"

#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvMemoryReserve.h"
#include "basics/QvOSDependent.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"

int QvObjTextLine::m_nCount = 1;

namespace {

// A statement the reader cannot take: the read ends with the file refused.
class QvObjRefusal : public std::runtime_error {
public:
  explicit QvObjRefusal(const std::string& szWhy) : std::runtime_error(szWhy) {}
};

// What an alert quotes of a line is cut to about a screen's width: a refused line of a face of
// millions of corners made an alert of 16.8 million characters.
constexpr std::size_t kQuotedChars = 100;

// What each record of a model costs the program, charged to the read's budget as it is read, so
// that a file of millions of short lines ("v 0 0 0" is 8 bytes, "p 1" 4) is refused before it
// takes the memory. A vertex: the reader's record, twice over while its list grows, and the mesh
// vertex it becomes (position, normal, texture coordinates). An element: its record and its three
// reference lists; each corner a reference in each list, the corner the mesh is built from, its
// entry in the table of distinct corners and the mesh's share of it. A point, line or curve
// becomes a shape of the scene of its own.
constexpr std::size_t kVertexBytes = 96;
constexpr std::size_t kElementBytes = 320;
constexpr std::size_t kCornerBytes = 192;
constexpr std::size_t kShapeBytes = 6u << 10;
// A group: its scene and the mesh of its faces. The reader's scene held about 7 kB a group of one
// face once the read was done (some 4.6 kB at the read's peak since the scene types make their rare
// tables on first use); the program that takes it in held more than 9 kB (under a capped
// address space, 100,000 one-face groups exhausted the 900 MB left after the read succeeded).
// Charged at 18 kB, a legitimate model of 80,000 small groups (a few MB of file) was refused.
constexpr std::size_t kGroupBytes = 11u << 10;

// The model's share of its scene file is spent: the whole read is refused once, as when the
// memory runs out, not as a statement of the file.
class QvObjSceneTooLarge : public std::exception {
public:
  const char* what() const noexcept override { return "the model is larger than a scene file holds"; }
};

std::wstring Quoted(const std::wstring& wsz) {
  return wsz.size() <= kQuotedChars ? wsz : wsz.substr(0, kQuotedChars) + L"\u2026";
}

// A reason with every quoted text in it cut inside its quotes, so that the reason stays whole and
// each quote is closed however long the text it quotes (a number of a thousand digits).
std::wstring QuotesCut(const std::wstring& wsz) {
  std::wstring wszOut;
  std::size_t zi = 0;
  while (zi < wsz.size()) {
    const std::size_t ziOpen = wsz.find(L'"', zi);
    if (ziOpen == std::wstring::npos) {
      wszOut += wsz.substr(zi);
      break;
    }
    wszOut += wsz.substr(zi, ziOpen + 1 - zi);
    const std::size_t ziClose = wsz.find(L'"', ziOpen + 1);
    wszOut += Quoted(wsz.substr(ziOpen + 1, ziClose == std::wstring::npos ? std::wstring::npos : ziClose - ziOpen - 1));
    if (ziClose == std::wstring::npos) break;
    wszOut += L'"';
    zi = ziClose + 1;
  }
  return wszOut.size() <= 4 * kQuotedChars ? wszOut : wszOut.substr(0, 4 * kQuotedChars) + L"\u2026";
}

bool IsObjSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

// A coordinate: a number, and a finite one (a scene cannot be measured or drawn otherwise).
double ObjNumber(const std::wstring& wszToken) {
  const double f = QvStringConvert::StringToDouble(wszToken);
  if (!std::isfinite(f) || std::fabs(f) > 3.0e38) throw QvObjRefusal("the number \"" + QvUtf8::Encode(wszToken) + "\" is out of range");
  return f;
}

}  // namespace

// ---- The reader and its state ---------------------------------------------------------------------

boost::shared_ptr<QvUIFileIO_OBJ> QvUIFileIO_OBJ::Get_spUIFileIO_OBJ() {
  static boost::shared_ptr<QvUIFileIO_OBJ> s_spUIFileIO_OBJ = boost::make_shared<QvUIFileIO_OBJ>();
  return s_spUIFileIO_OBJ;
}

void QvUIFileIO_OBJ::Reset() {
  m_wszPath.clear();
  m_wszLibraryName.clear();
  m_spGeometry.reset();
  m_wszRefusal.clear();
  for (auto& v : m_avVertices) v.clear();
  for (auto& v : m_avspGroups) v.clear();
  m_mapMaterials.clear();
  m_vspMaterialsMade.clear();
  m_mapTexturePaths.clear();
  m_spCurrentSplineElement.reset();
  m_spCurrentMaterial.reset();
  m_spFileScene.reset();
  if (!m_spSplineState) m_spSplineState = boost::make_shared<QvObjSplineState>();
  m_spSplineState->Reset();
  m_bToldLongCurve = m_bToldSurface = m_bToldTexture = false;
  m_pOut = nullptr;
  m_nVerticesWritten = 0;
  m_budget = QvImportBudget();
  m_nSceneBytesLeft = QvUIFileIO::Get_rnMaxModelXmlBytes();
}

std::filesystem::path QvUIFileIO_OBJ::Get_wfsFolder() const { return QvPathFromWide(m_wszPath).parent_path(); }

// Out of memory anywhere in the read, or past its budget: what the read made is let go first (the
// target is a new scene its caller drops) and its memory given back to the system, so that the one
// alert, and the program after it, have room. The read is a guarded step: out of memory it stops
// at once, and the memory the program keeps back stays for the rest of it.
bool QvUIFileIO_OBJ::Read(const wchar_t* wszPath, boost::shared_ptr<QvGeometry> spGeometry) {
  try {
    const QvScopeMemoryGuard guarded;
    return Read_Whole(wszPath, spGeometry);
  } catch (const std::bad_alloc& e) {
    std::wstring wszFile = std::move(m_wszPath);
    spGeometry.reset();
    Reset();
    QvMemoryReserve::Give_Back();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvImportBudget::Get_wszTooBig(wszFile, e));
    return false;
  } catch (const QvObjSceneTooLarge&) {
    std::wstring wszFile = std::move(m_wszPath);
    spGeometry.reset();
    Reset();
    QvMemoryReserve::Give_Back();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"The OBJ file \"" + wszFile + L"\" is too large to keep in a lesson: its model would need more than the " +
        std::to_wstring(QvUIFileIO::Get_rnMaxModelXmlBytes() >> 20) +
        L" MB a lesson's scene file holds for a model. The lesson is as it was.");
    return false;
  }
}

void QvUIFileIO_OBJ::Charge_SceneBytes(std::uintmax_t nBytes) {
  if (nBytes > m_nSceneBytesLeft) throw QvObjSceneTooLarge();
  m_nSceneBytesLeft -= nBytes;
}

bool QvUIFileIO_OBJ::Read_Whole(const wchar_t* wszPath, boost::shared_ptr<QvGeometry> spGeometry) {
  Reset();
  if (!wszPath || !spGeometry) return false;
  m_wszPath = wszPath;
  m_spGeometry = spGeometry;
  if (QvUIFileIO::Get_wszLowerExtension(QvBoostPath(m_wszPath)) != L".obj") {
    Reset();
    return false;
  }
  std::wstring wszLibrary;
  if (!Read_TEXTLINES(QV_OBJFILE_OBJ, wszPath, &wszLibrary)) {
    Reset();
    return false;
  }
  // The library is looked at only inside the model's own folder tree: a model that names another
  // file of the disk (an absolute path, "..", a link out) must not have it opened, let alone read.
  // A model already refused has no use for its library.
  if (!wszLibrary.empty()) {
    if (!Get_bInsideFolder(QvPathFromWide(wszLibrary), Get_wfsFolder())) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The OBJ file \"" + m_wszPath + L"\" names the material library \"" +
                                                            m_wszLibraryName +
                                                            L"\", which is outside the model's folder; the model is read without it.");
    } else if (m_wszRefusal.empty()) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(QvPathFromWide(wszLibrary), ec))
        Read_TEXTLINES(QV_OBJFILE_MTL, wszLibrary.c_str(), nullptr);
      else
        QvSystemLog::Warning(L"The OBJ file \"" + m_wszPath + L"\": the material library \"" + m_wszLibraryName +
                             L"\" is not there; the model is read without its materials.");
    }
  }
  // Nothing joined the target yet: a refused file leaves it as it was. The teacher chose the
  // file: the alert says which and why (the log keeps it too).
  // The half-read model is let go before the alert is written.
  if (!m_wszRefusal.empty()) {
    const std::wstring wszAlert = std::move(m_wszRefusal);
    Reset();
    QvMemoryReserve::Give_Back();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszAlert);
    return false;
  }
  // The scenes are made apart from the target and join it whole; a model too big for the memory
  // is refused by Read.
  Build_FileScene();
  BindMaterials();
  // The reader keeps nothing of the file: held until the next read, its lines, groups and the
  // target itself outlived the model's slide, and a model of many groups weighs hundreds of MB.
  Reset();
  return true;
}

// ---- Keywords ------------------------------------------------------------------------------------

namespace {

const wchar_t* const kObjKeywords[QV_OBJ_KEYWORDS] = {
    L"none", L"v", L"vt", L"vn", L"vp", L"cstype", L"deg", L"bmat", L"step", L"p", L"l", L"f", L"curv", L"curv2",
    L"surf", L"parm", L"trim", L"hole", L"scrv", L"sp", L"end", L"con", L"g", L"s", L"mg", L"o", L"bevel",
    L"c_interp", L"d_interp", L"lod", L"usemtl", L"mtllib", L"shadow_obj", L"trace_obj", L"ctech", L"stech",
    L"newmtl", L"Ka", L"Kd", L"Ks", L"Tf", L"illum", L"d", L"Ns", L"sharpness", L"Ni", L"map_Ka", L"map_Kd",
    L"map_Ks", L"map_Ns", L"map_d", L"disp", L"decal", L"bump", L"refl"};

}  // namespace

qvObjKeyword QvUIFileIO_OBJ::Get_eObjKeyword(const std::wstring& wszToken) {
  static const std::map<std::wstring, qvObjKeyword> s_map = [] {
    std::map<std::wstring, qvObjKeyword> map;
    for (int i = 1; i < QV_OBJ_KEYWORDS; ++i) map[kObjKeywords[i]] = static_cast<qvObjKeyword>(i);
    map[L"param"] = QV_OBJKEY_PARM;
    return map;
  }();
  const auto it = s_map.find(wszToken);
  return it == s_map.end() ? QV_OBJKEY_NONE : it->second;
}

std::wstring QvUIFileIO_OBJ::Get_wszObjKeyword(qvObjKeyword eKeyword) {
  return eKeyword >= 0 && eKeyword < QV_OBJ_KEYWORDS ? kObjKeywords[eKeyword] : L"none";
}

qvObjVertex QvUIFileIO_OBJ::Get_eObjKeyword_To_eObjVertex(qvObjKeyword eKeyword) {
  switch (eKeyword) {
    case QV_OBJKEY_VT: return QV_OBJVERTEX_VT;
    case QV_OBJKEY_VN: return QV_OBJVERTEX_VN;
    case QV_OBJKEY_VP: return QV_OBJVERTEX_VP;
    default: return QV_OBJVERTEX_V;
  }
}

// ---- Reading the files ---------------------------------------------------------------------------

bool QvObjTextLine::Tokenize(const wchar_t* wszText) {
  if (!wszText) return false;
  return Tokenize(wszText, wszText + std::char_traits<wchar_t>::length(wszText));
}

bool QvObjTextLine::Tokenize(const wchar_t* pBegin, const wchar_t* pEnd) {
  // Any white space separates: files from other programs put tabs between keyword and numbers.
  // The tokens of the line before are written over, so that a file of many lines reuses their
  // room instead of asking for a string a token. A NUL ends the text, as it ends a C string.
  std::size_t nTokens = 0;
  for (const wchar_t* p = pBegin; p < pEnd && *p != 0;) {
    if (IsObjSpace(*p)) {
      ++p;
      continue;
    }
    const wchar_t* pStart = p;
    while (p < pEnd && *p != 0 && !IsObjSpace(*p)) ++p;
    if (nTokens < m_vwszTokens.size()) m_vwszTokens[nTokens].assign(pStart, p);
    else m_vwszTokens.emplace_back(pStart, p);
    ++nTokens;
  }
  m_vwszTokens.resize(nTokens);
  if (m_vwszTokens.empty()) return false;
  m_eKeyword = QvUIFileIO_OBJ::Get_eObjKeyword(m_vwszTokens[0]);
  return true;
}

void QvUIFileIO_OBJ::Read_STATEMENT(const boost::shared_ptr<QvObjTextLine>& spLine) {
  const qvObjKeyword eKey = spLine->m_eKeyword;
  if (eKey >= QV_OBJKEY_V && eKey <= QV_OBJKEY_VP) Read_V_VT_VN_VP(spLine);
  else if (eKey >= QV_OBJKEY_CSTYPE && eKey <= QV_OBJKEY_STEP) Read_CSTYPE_DEG_BMAT_STEP(spLine);
  else if (eKey >= QV_OBJKEY_P && eKey <= QV_OBJKEY_SURF) Read_P_L_F_CURV_CURV2_SURF(spLine);
  else if (eKey >= QV_OBJKEY_PARM && eKey <= QV_OBJKEY_END) Read_PARM_TRIM_HOLE_SCRV_SP_END(spLine);
  else if (eKey >= QV_OBJKEY_G && eKey <= QV_OBJKEY_O) Read_G_O(spLine);
  else if (eKey == QV_OBJKEY_USEMTL || (eKey >= QV_OBJKEY_NEWMTL && eKey <= QV_OBJKEY_BUMP)) Read_MATERIAL(spLine);
}

namespace {

// A "mtllib" statement, spaces before it allowed.
bool Get_bLibraryStatement(std::string_view sv) {
  const std::size_t nStart = sv.find_first_not_of(" \t");
  if (nStart == std::string_view::npos) return false;
  sv.remove_prefix(nStart);
  return sv.size() > 6 && sv.substr(0, 6) == "mtllib" && (sv[6] == ' ' || sv[6] == '\t');
}

// The whole file in one buffer; false, told through the error path with the reason, when it
// cannot be read. A pipe or a device would block the read, and a file of /proc is no model: the
// file is tested once open, and read through what was tested.
bool ReadWholeFile(qvObjFile eFile, const wchar_t* wszPath, std::string* pszText) {
  QvReadableFile file(QvPathFromWide(wszPath));
  std::wstring wszWhy;
  if (file.Read_All(pszText, std::numeric_limits<std::uintmax_t>::max(), &wszWhy)) return true;
  QvSystemLog::Error(std::wstring(eFile == QV_OBJFILE_OBJ ? L"The OBJ file \"" : L"The material library \"") +
                     wszPath + L"\" cannot be opened: " + wszWhy + L".");
  return false;
}

// The lines of a buffer one after another, counted from 1.
struct qvObjLines {
  const std::string& szText;
  std::size_t nPos = 0;
  int nLine = 0;
  bool Next(std::string_view* psv) {
    if (nPos >= szText.size()) return false;
    std::size_t nEnd = szText.find('\n', nPos);
    if (nEnd == std::string::npos) nEnd = szText.size();
    *psv = std::string_view(szText.data() + nPos, nEnd - nPos);
    nPos = nEnd + 1;
    ++nLine;
    return true;
  }
};

std::string_view TrimmedEnd(std::string_view v) {
  while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// The statement that starts on the line sv: a line that ends in a backslash goes on on the next
// (long faces are written so, their corners over many lines), the pieces joined with a space
// between them in szJoined; a "#" starts a remark wherever it stands (files put remarks after
// their numbers).
std::string_view Statement(std::string_view sv, qvObjLines* pLines, std::string* pszJoined) {
  sv = TrimmedEnd(sv);
  if (!sv.empty() && sv.back() == '\\') {
    std::string& szJoined = *pszJoined;
    szJoined.assign(sv);
    std::string_view svNext;
    for (;;) {
      szJoined.back() = ' ';
      if (!pLines->Next(&svNext)) break;
      szJoined.append(svNext);
      szJoined.resize(TrimmedEnd(szJoined).size());
      if (szJoined.empty() || szJoined.back() != '\\') break;
    }
    sv = szJoined;
  }
  return sv.substr(0, sv.find('#'));
}

// Text of plain ASCII is its own wide text; only other text is decoded. The library's name is a
// file's name: its bytes stand as they are on disk, a Latin-1 "caf\xE9.mtl" included, so that the
// file of that name is the one opened.
void DecodeStatement(std::string_view sv, std::wstring* pwszLine) {
  if (std::all_of(sv.begin(), sv.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    pwszLine->assign(sv.begin(), sv.end());
  else if (Get_bLibraryStatement(sv))
    *pwszLine = QvUtf8::DecodeName(std::string(sv));
  else
    *pwszLine = QvUtf8::Decode(std::string(sv));
}

}  // namespace

// Each statement is taken as it is read, from one buffer of the whole file, through one line
// record reused: a record and a string a token kept for every line of the file weighed more than
// the scenes built of them. The first refused statement stops the taking; the rest of the file is
// still looked through for the library it names, which is told of as before.
bool QvUIFileIO_OBJ::Read_TEXTLINES(qvObjFile eFile, const wchar_t* wszPath, std::wstring* pwszLibrary) {
  if (!wszPath) return false;
  std::string szText;
  if (!ReadWholeFile(eFile, wszPath, &szText)) return false;
  if (!m_spLine) m_spLine = boost::make_shared<QvObjTextLine>();
  QvObjTextLine& line = *m_spLine;
  qvObjLines lines{szText};
  std::string szJoined;
  std::wstring wszLine;
  std::string_view sv;
  while (lines.Next(&sv)) {
    // A byte-order mark that some editors write would hide the first keyword.
    if (lines.nLine == 1 && sv.substr(0, 3) == "\xEF\xBB\xBF") sv.remove_prefix(3);
    // The line of the statement's first piece is the one a refusal names.
    const int nFirstLine = lines.nLine;
    DecodeStatement(Statement(sv, &lines, &szJoined), &wszLine);
    if (!line.Tokenize(wszLine.data(), wszLine.data() + wszLine.size())) continue;
    line.m_nSerial = nFirstLine;
    if (pwszLibrary && line.m_eKeyword == QV_OBJKEY_MTLLIB && Read_TEXTLINE_FILENAME(m_spLine, pwszLibrary))
      m_wszLibraryName = line.m_vwszTokens[1];
    if (!m_wszRefusal.empty()) continue;
    try {
      Read_STATEMENT(m_spLine);
    } catch (const std::bad_alloc&) {
      throw;  // the whole read is refused, by Read
    } catch (const QvObjSceneTooLarge&) {
      throw;
    } catch (const std::exception& e) {
      m_wszRefusal = L"The OBJ file \"" + m_wszPath + L"\" cannot be read, line " + std::to_wstring(nFirstLine) + L" (\"" +
                     Quoted(boost::algorithm::join(line.m_vwszTokens, L" ")) + L"\"): " + QuotesCut(QvUtf8::Decode(e.what()));
    }
  }
  return true;
}

bool QvUIFileIO_OBJ::Read_TEXTLINE_FILENAME(const boost::shared_ptr<QvObjTextLine>& spLine, std::wstring* pwszPath) {
  if (!pwszPath || !spLine || spLine->m_vwszTokens.size() < 2) return false;
  *pwszPath = QvWidePath(Get_wfsFolder() / QvPathFromWide(spLine->m_vwszTokens[1]));
  return true;
}

// ---- Vertices, groups and elements ----------------------------------------------------------------

bool QvUIFileIO_OBJ::Read_V_VT_VN_VP(const boost::shared_ptr<QvObjTextLine>& spLine) {
  const qvObjKeyword eKey = spLine->m_eKeyword;
  if (eKey < QV_OBJKEY_V || eKey > QV_OBJKEY_VP) return false;
  double af[4] = {0.0, 0.0, 0.0, 1.0};
  for (unsigned i = 1; i <= 4 && i < spLine->m_vwszTokens.size(); ++i) af[i - 1] = ObjNumber(spLine->m_vwszTokens[i]);
  // OBJ is y-up as the scene is: positions are kept as stored, so that faces keep their winding.
  QvObjVertex vertex;
  vertex.m_eKind = Get_eObjKeyword_To_eObjVertex(eKey);
  vertex.m_fX = static_cast<float>(af[0]);
  vertex.m_fY = static_cast<float>(af[1]);
  vertex.m_fZ = static_cast<float>(af[2]);
  vertex.m_fW = static_cast<float>(af[3]);
  std::vector<QvObjVertex>& vList = m_avVertices[vertex.m_eKind];
  m_budget.Charge(kVertexBytes);
  vertex.m_nIndex = static_cast<int>(vList.size() + 1);
  vList.push_back(vertex);
  return true;
}

bool QvUIFileIO_OBJ::Read_G_O(const boost::shared_ptr<QvObjTextLine>& spLine) {
  if (spLine->m_vwszTokens.size() < 2) return false;
  if (spLine->m_eKeyword == QV_OBJKEY_G)
    m_avspGroups[QV_OBJGROUP_G].push_back(New_spObjGroup(QV_OBJGROUP_G, spLine->m_vwszTokens[1], QV_OBJGROUPLEVEL_FILE));
  else if (spLine->m_eKeyword == QV_OBJKEY_O)
    m_avspGroups[QV_OBJGROUP_O].push_back(New_spObjGroup(QV_OBJGROUP_O, spLine->m_vwszTokens[1], QV_OBJGROUPLEVEL_FILE));
  return true;
}

boost::shared_ptr<QvObjGroup> QvUIFileIO_OBJ::New_spObjGroup(qvObjGroup eKind, const std::wstring& wszName, qvObjGroupLevel eLevel) {
  m_budget.Charge(kGroupBytes);
  return boost::make_shared<QvObjGroup>(eKind, wszName, eLevel);
}

bool QvUIFileIO_OBJ::Read_P_L_F_CURV_CURV2_SURF(const boost::shared_ptr<QvObjTextLine>& spLine) {
  const qvObjKeyword eKey = spLine->m_eKeyword;
  if (eKey < QV_OBJKEY_P || eKey > QV_OBJKEY_SURF) return false;
  std::vector<boost::shared_ptr<QvObjGroup>>& vGroups = m_avspGroups[QV_OBJGROUP_G];
  if (vGroups.empty()) vGroups.push_back(New_spObjGroup(QV_OBJGROUP_G, L"Default", QV_OBJGROUPLEVEL_FILE));
  const int eKind = eKey - QV_OBJKEY_P;
  const std::vector<std::wstring>& v = spLine->m_vwszTokens;
  // Charged at most the line's fields as corners: the parameters before them cost no more.
  const std::size_t nCorners = v.size() > 1 ? v.size() - 1 : 0;
  m_budget.Charge(kElementBytes + (eKind == QV_OBJELEMENT_FACE ? 0 : kShapeBytes));
  m_budget.Charge(nCorners * kCornerBytes);
  const boost::shared_ptr<QvObjElement> spElement = boost::make_shared<QvObjElement>(eKind);
  if (eKind == QV_OBJELEMENT_CURVE && v.size() >= 3) {
    spElement->m_afParams[0] = static_cast<float>(ObjNumber(v[1]));
    spElement->m_afParams[1] = static_cast<float>(ObjNumber(v[2]));
  } else if (eKind == QV_OBJELEMENT_SURFACE && v.size() >= 5) {
    for (int i = 0; i < 4; ++i) spElement->m_afParams[i] = static_cast<float>(ObjNumber(v[i + 1]));
  }
  if (eKind >= QV_OBJELEMENT_CURVE) m_spCurrentSplineElement = spElement;
  ReadVerticeIndexes(spLine, spElement);
  vGroups.back()->m_avspElements[eKind].push_back(spElement);
  return true;
}

bool QvUIFileIO_OBJ::ReadVerticeIndexes(const boost::shared_ptr<QvObjTextLine>& spLine,
                                        const boost::shared_ptr<QvObjElement>& spElement) {
  if (!spLine || !spElement) return false;
  const unsigned nFirst = spElement->m_eKind == QV_OBJELEMENT_CURVE ? 3 : spElement->m_eKind == QV_OBJELEMENT_SURFACE ? 5 : 1;
  // Each field to its list. A relative (negative) reference counts back from the vertices read so
  // far; what names no vertex is kept as 0 and left out when the items are built.
  // A field of plain digits (a minus before them at most, nine at most, as files write their
  // references) is read in place to the value the number stream gives it; any other text goes to
  // the stream, which reads or refuses it. Faces are most of a file's statements.
  std::wstring wszField;
  const auto number = [&wszField](const wchar_t* p, std::size_t n) -> long long {
    const std::size_t nSign = n > 0 && p[0] == L'-' ? 1 : 0;
    if (n > nSign && n - nSign <= 9 && std::all_of(p + nSign, p + n, [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
      long long nValue = 0;
      for (std::size_t i = nSign; i < n; ++i) nValue = nValue * 10 + (p[i] - L'0');
      return nSign ? -nValue : nValue;
    }
    wszField.assign(p, n);
    return QvStringConvert::StringToInt(wszField);
  };
  // A reference of 0, or a position that counts back past the first vertex, names nothing a file
  // could mean: the file is refused at its line, as other readers refuse it, not read as empty
  // geometry. A texture or normal reference out of reach is left out, as they leave it.
  const auto resolve = [this, &number](const wchar_t* p, std::size_t n, int eList) -> unsigned long {
    if (n == 0) return 0;
    const long long nRef = number(p, n);
    if (nRef > 0) return static_cast<unsigned long>(nRef);
    if (nRef == 0) throw std::runtime_error("the index 0 names no vertex (the first is 1)");
    const long long nCount = static_cast<long long>(m_avVertices[eList].size());
    if (nCount + 1 + nRef < 1) {
      if (eList != QV_OBJVERTEX_V) return 0;
      throw std::runtime_error("the index " + std::to_string(nRef) + " counts back past the first of the " +
                               std::to_string(nCount) + " vertices read so far");
    }
    return static_cast<unsigned long>(nCount + 1 + nRef);
  };
  // The fields of "v/vt/vn" are taken in place; a field the corner does not write names nothing.
  const std::vector<std::wstring>& vwszTokens = spLine->m_vwszTokens;
  if (vwszTokens.size() > nFirst)
    for (std::vector<unsigned long>& vul : spElement->m_avulIndexes) vul.reserve(vul.size() + vwszTokens.size() - nFirst);
  for (unsigned i = nFirst; i < vwszTokens.size(); ++i) {
    const std::wstring& wszToken = vwszTokens[i];
    std::size_t nStart = 0;
    for (int k = 0; k < QV_OBJ_VERTEX_KINDS; ++k) {
      if (nStart > wszToken.size()) {
        spElement->m_avulIndexes[k].push_back(0);
        continue;
      }
      std::size_t nSlash = wszToken.find(L'/', nStart);
      if (nSlash == std::wstring::npos) nSlash = wszToken.size();
      spElement->m_avulIndexes[k].push_back(resolve(wszToken.data() + nStart, nSlash - nStart, k));
      nStart = nSlash + 1;
    }
  }
  return true;
}

bool QvUIFileIO_OBJ::Read_CSTYPE_DEG_BMAT_STEP(const boost::shared_ptr<QvObjTextLine>& spLine) {
  if (!m_spSplineState) return false;
  QvObjSplineState& state = *m_spSplineState;
  const std::vector<std::wstring>& v = spLine->m_vwszTokens;
  switch (spLine->m_eKeyword) {
    case QV_OBJKEY_CSTYPE: {
      state.m_bRational = spLine->Get_wszToken(1) == L"rat";
      const std::wstring wszType = spLine->Get_wszToken(state.m_bRational ? 2 : 1);
      static const wchar_t* const kTypes[] = {L"bezier", L"bmatrix", L"bspline", L"cardinal", L"taylor"};
      for (int i = 0; i < 5; ++i)
        if (wszType == kTypes[i]) state.m_eCurveType = i;
      return true;
    }
    case QV_OBJKEY_DEG:
      if (v.size() == 3 || v.size() == 2) state.m_nDegreeU = QvStringConvert::StringToInt(v[1]);
      if (v.size() == 3) state.m_nDegreeV = QvStringConvert::StringToInt(v[2]);
      return true;
    case QV_OBJKEY_STEP:
      if (v.size() == 3 || v.size() == 2) state.m_fStepU = static_cast<float>(ObjNumber(v[1]));
      if (v.size() == 3) state.m_fStepV = static_cast<float>(ObjNumber(v[2]));
      return true;
    case QV_OBJKEY_BMAT: return true;
    default: return false;
  }
}

bool QvUIFileIO_OBJ::Read_PARM_TRIM_HOLE_SCRV_SP_END(const boost::shared_ptr<QvObjTextLine>& spLine) {
  if (!m_spCurrentSplineElement) return false;
  if (spLine->m_eKeyword == QV_OBJKEY_PARM) {
    const std::wstring wszDir = spLine->Get_wszToken(1);
    std::vector<float>* pvf = wszDir == L"u" ? &m_spCurrentSplineElement->m_vfParamsU
                              : wszDir == L"v" ? &m_spCurrentSplineElement->m_vfParamsV
                                               : nullptr;
    if (pvf)
      for (unsigned i = 2; i < spLine->m_vwszTokens.size(); ++i) pvf->push_back(static_cast<float>(ObjNumber(spLine->m_vwszTokens[i])));
  } else if (spLine->m_eKeyword == QV_OBJKEY_END) {
    m_spCurrentSplineElement.reset();
  }
  return true;
}

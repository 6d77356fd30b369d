// SVG path data, point lists and transform lists, read by the SVG 1.1 grammar: path data becomes
// a chain of cubic segments (lines, quadratics and elliptical arcs raised to cubics), point lists
// points, and transform lists one affine matrix.
//
// Sections:
// ---- Numbers ----
// ---- Path data ----
// ---- Applying a command ----
// ---- Point lists ----
// ---- Transform lists ----
#include <boost/make_shared.hpp>
#include <cmath>
#include <cwctype>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/QvSegment.h"

// ---- Numbers ------------------------------------------------------------------------------------

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsSvgSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The SVG number at i (sign, digits, fraction, exponent); false, i unchanged, when none begins
// there. A number ends where the next character cannot continue it: "10-5" is 10 and -5, "0.5.5"
// is 0.5 and .5.
bool ScanNumber(const std::wstring& wsz, std::size_t& i, double* pf) {
  std::size_t j = i;
  const std::size_t n = wsz.size();
  if (j < n && (wsz[j] == L'+' || wsz[j] == L'-')) ++j;
  std::size_t nDigits = 0;
  while (j < n && IsDigit(wsz[j])) ++j, ++nDigits;
  if (j < n && wsz[j] == L'.') {
    ++j;
    while (j < n && IsDigit(wsz[j])) ++j, ++nDigits;
  }
  if (nDigits == 0) return false;
  if (j < n && (wsz[j] == L'e' || wsz[j] == L'E')) {
    std::size_t k = j + 1;
    if (k < n && (wsz[k] == L'+' || wsz[k] == L'-')) ++k;
    if (k < n && IsDigit(wsz[k])) {
      while (k < n && IsDigit(wsz[k])) ++k;
      j = k;
    }
  }
  double f = 0.0;
  try {
    f = QvStringConvert::StringToDouble(wsz.substr(i, j - i));
  } catch (const BadConversion&) {
    // Out of the range of a double ("1e999").
    return false;
  }
  if (!std::isfinite(f)) return false;
  *pf = f;
  i = j;
  return true;
}

void SkipSeparators(const std::wstring& wsz, std::size_t& i, bool bComma) {
  while (i < wsz.size() && (IsSvgSpace(wsz[i]) || (bComma && wsz[i] == L','))) ++i;
}

// The command of a path letter; Number for any other character.
qvSvgPathCommand CommandOf(wchar_t c) {
  switch (std::towupper(c)) {
    case L'M': return QV_SVGPATHCOMMAND_MOVE_TO;
    case L'C': return QV_SVGPATHCOMMAND_CUBIC_CURVE;
    case L'S': return QV_SVGPATHCOMMAND_CUBIC_CURVE_EXT;
    case L'Q': return QV_SVGPATHCOMMAND_QUADRATIC_CURVE;
    case L'T': return QV_SVGPATHCOMMAND_QUADRATIC_CURVE_EXT;
    case L'L': return QV_SVGPATHCOMMAND_LINE;
    case L'H': return QV_SVGPATHCOMMAND_LINE_H;
    case L'V': return QV_SVGPATHCOMMAND_LINE_V;
    case L'A': return QV_SVGPATHCOMMAND_ARC;
    case L'Z': return QV_SVGPATHCOMMAND_CLOSE_PATH;
    default: return QV_SVGPATHCOMMAND_NUMBER;
  }
}

// The numbers each command takes.
constexpr int s_nmore_tokens[] = {2, 6, 4, 4, 2, 2, 1, 1, 7, 0, 1};

}  // namespace

// ---- Path data ----------------------------------------------------------------------------------

void QvUIFileIO_SVG::ResetBetweenPaths() {
  m_afStart[0] = m_afStart[1] = m_afCurrent[0] = m_afCurrent[1] = 0.0;
  m_afLastCubic[0] = m_afLastCubic[1] = m_afLastQuad[0] = m_afLastQuad[1] = 0.0;
  m_eLastCommand = QV_SVGPATHCOMMAND_MOVE_TO;
}

bool QvUIFileIO_SVG::AddPathToken(std::wstring& wszPending) {
  if (wszPending.empty()) return false;
  QvSvgPathToken token;
  token.m_wszText = wszPending;
  token.m_fValue = QvStringConvert::StringToDouble(wszPending);
  m_vTokens.push_back(token);
  wszPending.clear();
  return true;
}

namespace {

enum class qvSvgPathScan { Read, Unreadable, TooMany };

// Scanning: command letters and numbers into tokens. An arc's two flags are single digits that
// need no separator ("a5 5 0 1150 0"). Unreadable, *pwszWhy saying where, at a character no number
// or command begins with: the tokens before it stay.
qvSvgPathScan ScanPathTokens(const std::wstring& wszData, std::vector<QvSvgPathToken>& vTokens, std::wstring* pwszWhy) {
  qvSvgPathCommand eCommand = QV_SVGPATHCOMMAND_NUMBER;
  int nArgs = 0;
  for (std::size_t i = 0; i < wszData.size();) {
    const wchar_t c = wszData[i];
    if (IsSvgSpace(c) || c == L',') {
      ++i;
      continue;
    }
    const qvSvgPathCommand eLetter = CommandOf(c);
    if (eLetter != QV_SVGPATHCOMMAND_NUMBER) {
      QvSvgPathToken token;
      token.m_wszText = std::wstring(1, c);
      token.m_eCommand = eLetter;
      token.m_eMode = std::iswlower(c) && eLetter != QV_SVGPATHCOMMAND_CLOSE_PATH ? QV_SVGPATHMODE_RELATIVE : QV_SVGPATHMODE_ABSOLUTE;
      vTokens.push_back(token);
      eCommand = eLetter;
      nArgs = 0;
      ++i;
      continue;
    }
    QvSvgPathToken token;
    const int nInArc = nArgs % 7;
    if (eCommand == QV_SVGPATHCOMMAND_ARC && (nInArc == 3 || nInArc == 4) && (c == L'0' || c == L'1')) {
      token.m_fValue = c == L'1' ? 1.0 : 0.0;
      ++i;
    } else if (!ScanNumber(wszData, i, &token.m_fValue)) {
      *pwszWhy = L"the path data cannot be read at \"" + wszData.substr(i, 12) + L"\"";
      return qvSvgPathScan::Unreadable;
    }
    token.m_wszText = L"";
    vTokens.push_back(token);
    ++nArgs;
    // No segment takes fewer than one number and its letter: so many tokens are more segments than
    // are read, and scanning stops before they fill the memory.
    if (vTokens.size() > 8 * QvUIFileIO_SVG::kMaxSegments) return qvSvgPathScan::TooMany;
  }
  return qvSvgPathScan::Read;
}

}  // namespace

bool QvUIFileIO_SVG::Parse_PathCurves(const std::wstring& wszData) {
  m_vspSegments.clear();
  m_vTokens.clear();
  const auto refuse = [this]() {
    Refuse_TooManySegments();
    m_vspSegments.clear();
    m_vTokens.clear();
    return false;
  };
  std::wstring wszWhy;
  const qvSvgPathScan eScan = ScanPathTokens(wszData, m_vTokens, &wszWhy);
  if (eScan == qvSvgPathScan::TooMany) return refuse();
  const bool bGood = eScan == qvSvgPathScan::Read;

  // Evaluation: each command with its numbers, repeated while numbers follow (after a move,
  // as lines).
  ResetBetweenPaths();
  for (std::size_t zi = 0; zi < m_vTokens.size();) {
    const QvSvgPathToken& token = m_vTokens[zi++];
    if (token.m_eCommand == QV_SVGPATHCOMMAND_NUMBER) {
      QvSystemLog::Warning(L"Parsing error: a number before any command of the path data.");
      while (zi < m_vTokens.size() && m_vTokens[zi].m_eCommand == QV_SVGPATHCOMMAND_NUMBER) ++zi;
      continue;
    }
    std::vector<double> vfValues;
    while (zi < m_vTokens.size() && m_vTokens[zi].m_eCommand == QV_SVGPATHCOMMAND_NUMBER) vfValues.push_back(m_vTokens[zi++].m_fValue);
    const int nCount = s_nmore_tokens[token.m_eCommand];
    if (nCount == 0) {
      ApplyPathCommand(token, {});
      if (m_nSegmentsRead + m_vspSegments.size() > kMaxSegments) return refuse();
      continue;
    }
    QvSvgPathToken current = token;
    std::size_t k = 0;
    do {
      const std::vector<double> vfArgs(vfValues.begin() + static_cast<std::ptrdiff_t>(k),
                                       vfValues.begin() + static_cast<std::ptrdiff_t>(std::min(vfValues.size(), k + nCount)));
      ApplyPathCommand(current, vfArgs);
      if (m_nSegmentsRead + m_vspSegments.size() > kMaxSegments) return refuse();
      k += static_cast<std::size_t>(nCount);
      if (current.m_eCommand == QV_SVGPATHCOMMAND_MOVE_TO) current.m_eCommand = QV_SVGPATHCOMMAND_LINE;
    } while (k < vfValues.size());
  }
  if (!bGood) {
    m_bFailed = true;
    if (m_wszFailure.empty()) m_wszFailure = wszWhy;
  }
  return bGood;
}

void QvUIFileIO_SVG::Refuse_TooManySegments() {
  m_bFailed = true;
  if (m_wszFailure.empty())
    m_wszFailure = L"its paths have more than " + std::to_wstring(kMaxSegments) + L" segments, more than a lesson's picture is read with";
}

// ---- Applying a command -------------------------------------------------------------------------

namespace {

boost::shared_ptr<QvSegment> NewSegment(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
  const boost::shared_ptr<QvSegment> sp = boost::make_shared<QvSegment>();
  sp->Set(0, x0, y0);
  sp->Set(1, x1, y1);
  sp->Set(2, x2, y2);
  sp->Set(3, x3, y3);
  return sp;
}

// The angle from u to v, in radians, signed.
double AngleBetween(double ux, double uy, double vx, double vy) { return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy); }

// The elliptical arc from P to (x2, y2) as cubic pieces of at most a quarter turn (the SVG 1.1
// implementation notes: end points to centre, out-of-range radii scaled up).
void ArcToCubics(double x1, double y1, double rx, double ry, double fAngle, bool bLarge, bool bSweep, double x2, double y2,
                 std::vector<boost::shared_ptr<QvSegment>>& vOut) {
  if (x1 == x2 && y1 == y2) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const auto straight = [&]() {
    const boost::shared_ptr<QvSegment> spLine = boost::make_shared<QvSegment>();
    spLine->Linear_To_Cubic(x1, y1, x2, y2);
    vOut.push_back(spLine);
  };
  if (rx == 0.0 || ry == 0.0) return straight();
  const double phi = std::fmod(fAngle, 360.0) * kPi / 180.0, cp = std::cos(phi), sp = std::sin(phi);
  const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
  const double x1p = cp * dx + sp * dy, y1p = -sp * dx + cp * dy;
  // Radii too small for the end points are scaled up until the ellipse just reaches them. The
  // factor is taken without squaring, so that radii like 1e-200 (whose squares vanish) scale as
  // any others; radii so small that even the ratio overflows are the zero radii of a line.
  const double fScale = std::hypot(x1p / rx, y1p / ry);
  if (!std::isfinite(fScale)) return straight();
  if (fScale > 1.0) {
    rx *= fScale;
    ry *= fScale;
  }
  const double fNum = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double fDen = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // Radii whose squares overflow bend the arc less than a double can tell from its chord.
  if (!std::isfinite(fNum) || !std::isfinite(fDen)) return straight();
  double fCoef = fDen > 0.0 ? std::sqrt(std::max(0.0, fNum / fDen)) : 0.0;
  if (bLarge == bSweep) fCoef = -fCoef;
  const double cxp = fCoef * rx * y1p / ry, cyp = -fCoef * ry * x1p / rx;
  const double cx = cp * cxp - sp * cyp + (x1 + x2) / 2, cy = sp * cxp + cp * cyp + (y1 + y2) / 2;
  const double fTheta1 = AngleBetween(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double fDelta = AngleBetween((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  if (!bSweep && fDelta > 0) fDelta -= 2 * kPi;
  if (bSweep && fDelta < 0) fDelta += 2 * kPi;
  // Radii whose squares overflow, or a centre past double range, give no sweep to cut in pieces.
  if (!std::isfinite(fDelta) || !std::isfinite(fTheta1) || !std::isfinite(cx) || !std::isfinite(cy)) return straight();
  const int nPieces = std::max(1, static_cast<int>(std::ceil(std::fabs(fDelta) / (kPi / 2) - 1e-9)));
  const double fStep = fDelta / nPieces, k = 4.0 / 3.0 * std::tan(fStep / 4);
  const auto point = [&](double t, double* px, double* py) {
    *px = cx + cp * rx * std::cos(t) - sp * ry * std::sin(t);
    *py = cy + sp * rx * std::cos(t) + cp * ry * std::sin(t);
  };
  const auto tangent = [&](double t, double* px, double* py) {
    *px = -cp * rx * std::sin(t) - sp * ry * std::cos(t);
    *py = -sp * rx * std::sin(t) + cp * ry * std::cos(t);
  };
  double ax = x1, ay = y1;
  for (int i = 0; i < nPieces; ++i) {
    const double t0 = fTheta1 + i * fStep, t1 = t0 + fStep;
    double bx, by, d0x, d0y, d1x, d1y;
    point(t1, &bx, &by);
    if (i == nPieces - 1) bx = x2, by = y2;
    tangent(t0, &d0x, &d0y);
    tangent(t1, &d1x, &d1y);
    vOut.push_back(NewSegment(ax, ay, ax + k * d0x, ay + k * d0y, bx - k * d1x, by - k * d1y, bx, by));
    ax = bx;
    ay = by;
  }
}

}  // namespace

namespace {

// One path command drawn from the current point: holds the evaluation state of the path and the
// command's numbers, one method per kind of command.
struct qvSvgPathPen {
  double* P;  // the current point
  double* afStart;
  double* afLastCubic;
  double* afLastQuad;
  qvSvgPathCommand eLastCommand;
  std::vector<boost::shared_ptr<QvSegment>>& vspSegments;
  const std::vector<double>& vfValues;
  bool bRel;

  // A point of the command: relative ones from the current point.
  void Point(std::size_t i, double* px, double* py) const {
    *px = vfValues[i] + (bRel ? P[0] : 0.0);
    *py = vfValues[i + 1] + (bRel ? P[1] : 0.0);
  }
  void LineTo(double x, double y) {
    const boost::shared_ptr<QvSegment> sp = boost::make_shared<QvSegment>();
    sp->Linear_To_Cubic(P[0], P[1], x, y);
    vspSegments.push_back(sp);
    P[0] = x;
    P[1] = y;
  }
  void Move() {
    double x1, y1;
    Point(0, &x1, &y1);
    P[0] = afStart[0] = x1;
    P[1] = afStart[1] = y1;
  }
  void Line() {
    double x1, y1;
    Point(0, &x1, &y1);
    LineTo(x1, y1);
  }
  void LineH() { LineTo(vfValues[0] + (bRel ? P[0] : 0.0), P[1]); }
  void LineV() { LineTo(P[0], vfValues[0] + (bRel ? P[1] : 0.0)); }
  // The first control point of a curve: its own; for the smooth form the last one of a curve of
  // its kind reflected through the current point, else the current point. The index of the
  // command's next point.
  std::size_t FirstControl(bool bOwn, bool bAfterKind, const double* afLast, double* px, double* py) const {
    if (bOwn) {
      Point(0, px, py);
      return 2;
    }
    *px = bAfterKind ? 2 * P[0] - afLast[0] : P[0];
    *py = bAfterKind ? 2 * P[1] - afLast[1] : P[1];
    return 0;
  }
  void Cubic(bool bSmooth) {
    const bool bAfterCubic = eLastCommand == QV_SVGPATHCOMMAND_CUBIC_CURVE || eLastCommand == QV_SVGPATHCOMMAND_CUBIC_CURVE_EXT;
    double x1, y1, x2, y2, x3, y3;
    const std::size_t i = FirstControl(!bSmooth, bAfterCubic, afLastCubic, &x1, &y1);
    Point(i, &x2, &y2);
    Point(i + 2, &x3, &y3);
    vspSegments.push_back(NewSegment(P[0], P[1], x1, y1, x2, y2, x3, y3));
    afLastCubic[0] = x2;
    afLastCubic[1] = y2;
    P[0] = x3;
    P[1] = y3;
  }
  void Quadratic(bool bSmooth) {
    const bool bAfterQuad =
        eLastCommand == QV_SVGPATHCOMMAND_QUADRATIC_CURVE || eLastCommand == QV_SVGPATHCOMMAND_QUADRATIC_CURVE_EXT;
    double x1, y1, x3, y3;
    const std::size_t i = FirstControl(!bSmooth, bAfterQuad, afLastQuad, &x1, &y1);
    Point(i, &x3, &y3);
    const boost::shared_ptr<QvSegment> sp = boost::make_shared<QvSegment>();
    sp->Quadratic_To_Cubic(P[0], P[1], x1, y1, x3, y3);
    vspSegments.push_back(sp);
    afLastQuad[0] = x1;
    afLastQuad[1] = y1;
    P[0] = x3;
    P[1] = y3;
  }
  void Arc() {
    double x3, y3;
    Point(5, &x3, &y3);
    ArcToCubics(P[0], P[1], vfValues[0], vfValues[1], vfValues[2], vfValues[3] != 0.0, vfValues[4] != 0.0, x3, y3,
                vspSegments);
    P[0] = x3;
    P[1] = y3;
  }
  void Close() {
    if (P[0] != afStart[0] || P[1] != afStart[1]) LineTo(afStart[0], afStart[1]);
    P[0] = afStart[0];
    P[1] = afStart[1];
  }
};

}  // namespace

int QvUIFileIO_SVG::ApplyPathCommand(const QvSvgPathToken& token, const std::vector<double>& vfValues) {
  const qvSvgPathCommand eCommand = token.m_eCommand;
  if (eCommand < 0 || eCommand >= QV_SVGPATHCOMMAND_NUMBER) return 0;
  const int nCount = s_nmore_tokens[eCommand];
  if (static_cast<int>(vfValues.size()) != nCount) {
    QvSystemLog::Warning(L"Not enough values: " + std::to_wstring(vfValues.size()) + L" in arg, " + std::to_wstring(nCount) +
                         L"needed.");
    return 0;
  }
  qvSvgPathPen pen{m_afCurrent,   m_afStart, m_afLastCubic, m_afLastQuad, m_eLastCommand,
                   m_vspSegments, vfValues,  token.m_eMode == QV_SVGPATHMODE_RELATIVE};
  switch (eCommand) {
    case QV_SVGPATHCOMMAND_MOVE_TO: pen.Move(); break;
    case QV_SVGPATHCOMMAND_LINE: pen.Line(); break;
    case QV_SVGPATHCOMMAND_LINE_H: pen.LineH(); break;
    case QV_SVGPATHCOMMAND_LINE_V: pen.LineV(); break;
    case QV_SVGPATHCOMMAND_CUBIC_CURVE: pen.Cubic(false); break;
    case QV_SVGPATHCOMMAND_CUBIC_CURVE_EXT: pen.Cubic(true); break;
    case QV_SVGPATHCOMMAND_QUADRATIC_CURVE: pen.Quadratic(false); break;
    case QV_SVGPATHCOMMAND_QUADRATIC_CURVE_EXT: pen.Quadratic(true); break;
    case QV_SVGPATHCOMMAND_ARC: pen.Arc(); break;
    case QV_SVGPATHCOMMAND_CLOSE_PATH: pen.Close(); break;
    default: return 0;
  }
  m_eLastCommand = eCommand;
  return 1;
}

// ---- Point lists --------------------------------------------------------------------------------

bool QvUIFileIO_SVG::Parse_PolyPoints(const std::wstring& wszPoints) {
  std::vector<double> vf;
  for (std::size_t i = 0;;) {
    SkipSeparators(wszPoints, i, true);
    if (i >= wszPoints.size()) break;
    double f = 0.0;
    if (!ScanNumber(wszPoints, i, &f)) return false;
    vf.push_back(f);
  }
  for (std::size_t i = 0; i < vf.size(); i += 2) m_vPoints.emplace_back(vf[i], i + 1 < vf.size() ? vf[i + 1] : 0.0, 0.0, 1.0);
  return true;
}

// ---- Transform lists ----------------------------------------------------------------------------

bool qvSvgMatrix::Get_bUprightSimilar() const {
  const double fTol = 1e-9 * (std::fabs(a) + std::fabs(d) + 1.0);
  return std::fabs(b) <= fTol && std::fabs(c) <= fTol && std::fabs(a - d) <= fTol && a > 0.0;
}

bool QvUIFileIO_SVG::Parse_TransformList(const std::wstring& wszText, qvSvgMatrix* pm) {
  if (!pm) return false;
  qvSvgMatrix m;
  std::size_t i = 0;
  for (;;) {
    SkipSeparators(wszText, i, true);
    if (i >= wszText.size()) break;
    std::size_t j = i;
    while (j < wszText.size() && std::iswalpha(wszText[j])) ++j;
    const std::wstring wszName = wszText.substr(i, j - i);
    i = j;
    SkipSeparators(wszText, i, false);
    if (i >= wszText.size() || wszText[i] != L'(') return false;
    ++i;
    std::vector<double> vf;
    for (;;) {
      SkipSeparators(wszText, i, true);
      if (i < wszText.size() && wszText[i] == L')') {
        ++i;
        break;
      }
      double f = 0.0;
      if (!ScanNumber(wszText, i, &f) || vf.size() >= 6) return false;
      vf.push_back(f);
    }
    const std::size_t n = vf.size();
    const auto rad = [](double f) { return f * kPi / 180.0; };
    qvSvgMatrix t;
    if (wszName == L"matrix" && n == 6) {
      t = {vf[0], vf[1], vf[2], vf[3], vf[4], vf[5]};
    } else if (wszName == L"translate" && (n == 1 || n == 2)) {
      t.e = vf[0];
      t.f = n == 2 ? vf[1] : 0.0;
    } else if (wszName == L"scale" && (n == 1 || n == 2)) {
      t.a = vf[0];
      t.d = n == 2 ? vf[1] : vf[0];
    } else if (wszName == L"rotate" && (n == 1 || n == 3)) {
      const double r = rad(vf[0]), c = std::cos(r), s = std::sin(r);
      t = {c, s, -s, c, 0, 0};
      if (n == 3) {
        // About the centre: there, turned, back.
        const qvSvgMatrix to{1, 0, 0, 1, vf[1], vf[2]}, back{1, 0, 0, 1, -vf[1], -vf[2]};
        t = to * t * back;
      }
    } else if (wszName == L"skewX" && n == 1) {
      t.c = std::tan(rad(vf[0]));
    } else if (wszName == L"skewY" && n == 1) {
      t.b = std::tan(rad(vf[0]));
    } else {
      return false;
    }
    m = m * t;
  }
  *pm = m;
  return true;
}

int QvUIFileIO_SVG::Parse_Transform(const std::wstring& wszText) {
  qvSvgMatrix m;
  if (!Parse_TransformList(wszText, &m)) {
    QvSystemLog::Warning(L"The SVG file \"" + m_wszPath + L"\": the transform \"" + wszText + L"\" cannot be read; it is left out.");
    return 0;
  }
  m_mElement = m_mElement * m;
  return 1;
}

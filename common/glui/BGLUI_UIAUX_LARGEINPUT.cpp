// The multi-line editor: its children and text, wrapping, the selection and scrolling, the click
// position, the keys and the drawing.
//
// Sections:
// ---- Lines and widths ----
// ---- Life ----
// ---- Text ----
// ---- Caret and selection ----
// ---- Geometry ----
// ---- Mouse ----
// ---- Keys ----
// ---- Drawing ----
#include "glui/BGLUI_UIAUX_LARGEINPUT.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "glui/BGLUI_UILISTBOX.h"
#include "glui/BGLUI_UIRANGE.h"
#include "images/QvUniDrawer.h"

// ---- Lines and widths ----

namespace {

// One line of a text: its first character and its line break (the text's end for a last line
// without one).
struct qvTextLine {
  int iStart;
  int iEnd;
};

std::vector<qvTextLine> Lines(const std::string& sz) {
  std::vector<qvTextLine> v;
  int iStart = 0;
  const int n = static_cast<int>(sz.size());
  for (int i = 0; i < n; ++i)
    if (sz[static_cast<size_t>(i)] == '\n') {
      v.push_back({iStart, i});
      iStart = i + 1;
    }
  if (iStart < n) v.push_back({iStart, n});
  return v;
}

int Clamp(int i, const std::string& sz) { return std::clamp(i, 0, static_cast<int>(sz.size())); }

// The start of the line holding position i.
int LineStart(const std::string& sz, int i) {
  i = Clamp(i, sz);
  while (i > 0 && sz[static_cast<size_t>(i - 1)] != '\n') --i;
  return i;
}

// The line break at or after position i, or the text's end.
int LineEnd(const std::string& sz, int i) {
  const size_t p = sz.find('\n', static_cast<size_t>(Clamp(i, sz)));
  return p == std::string::npos ? static_cast<int>(sz.size()) : static_cast<int>(p);
}

// The line breaks in [i, j).
int Breaks(const std::string& sz, int i, int j) {
  i = Clamp(i, sz);
  j = Clamp(j, sz);
  return i < j ? static_cast<int>(std::count(sz.begin() + i, sz.begin() + j, '\n')) : 0;
}

// The legend-font width of sz[i, j); no characters have no width (the font would say 1).
float Width(const QvUIFont& font, const std::string& sz, int i, int j) {
  i = Clamp(i, sz);
  j = Clamp(j, sz);
  if (j <= i) return 0.0f;
  return font.GetFloatStringWidth(sz.substr(static_cast<size_t>(i), static_cast<size_t>(j - i)).c_str());
}

// The largest k in [lo, hi] with fn(k) true, for fn true up to a point and false after it; lo - 1
// when fn(lo) is false.
template <typename F>
int LastTrue(int lo, int hi, F fn) {
  if (lo > hi || !fn(lo)) return lo - 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (fn(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace

// ---- Life ----

QvUIAuxLargeInput::QvUIAuxLargeInput(int x, int y, int w, int h, int nArrows, int nSliderWidth, int bWrapText)
    : QvUIInputBase(nullptr), QvUIGroup(x, y), m_iSliderWidth(nSliderWidth) {
  m_pWidget = this;
  SetColour(5, 0.1f, 0.1f, 1, 1);
  m_iType |= QV_UITYPE_LARGEINPUT;
  m_nLines = 1;
  const int sw = nSliderWidth;
  const int b = bWrapText ? 0 : sw;
  m_nLinesInWindow = (h - b) / Get_nLineStep();
  m_iTopLine = 0;
  m_fMaxWidth = 0;
  m_iStyle = 10;
  m_pFrame = new QvUIFrame(0, 0, w, h);
  if (!bWrapText) {
    m_pBottomSlider = new QvUISlider(0, 0, w - sw, 0);
    // The slider's own height comes from its font: the strip is as thick as the scroll bar.
    m_pBottomSlider->SetSize(w - sw, sw);
    m_pBottomSlider->SetValue(0.0f);
    m_pBottomSlider->m_fSliderFraction = 0.9f;
    m_pBottomSlider->SetStyle(10);
    m_pBottomSlider->SetColour(1, 1, 1, 1, 1);
    m_pBottomSlider->SetColour(5, 0.5f, 0.5f, 1, 1);
  }
  m_pRightSlider = new QvUIScrollBar(w - sw, b, h - b, 1, nArrows);
  m_pRightSlider->SetSize(sw, h - b);
  m_pRightSlider->SetValue(1.0f);
  m_pRightSlider->m_fSliderFraction = 0.9f;
  m_pRightSlider->m_fStepSize = 1.0f;
  m_pRightSlider->m_pUserData = this;
  m_pRightSlider->m_pCallback = qvuiAuxLargeInputHandleRightSlider;
  m_pRightSlider->SetStyle(10);
  m_pRightSlider->SetColour(1, 1, 1, 1, 1);
  m_pRightSlider->SetColour(5, 0.5f, 0.5f, 1, 1);
  SetValue("\n");
  close();
  if (!m_bVisible) {
    m_bVisible = 1;
    qvuiPostRefresh();
  }
}

// The children go with the group; the wrapped copy and the valid characters with the members.
QvUIAuxLargeInput::~QvUIAuxLargeInput() {
  if (qvuiActiveWidget() == this) qvuiDeactivateWidget();
}

void qvuiAuxLargeInputHandleRightSlider(QvUIObject* pSlider) {
  auto* pBox = pSlider ? static_cast<QvUIAuxLargeInput*>(pSlider->m_pUserData) : nullptr;
  if (!pBox || pBox->m_nLines < 1) return;
  auto* pBar = static_cast<QvUIScrollBar*>(pSlider);
  int t = static_cast<int>(pBar->m_fMaxValue - pBar->Get_fValue() + 0.5f);
  t = std::min(std::max(t, 0), pBox->m_nLines - 2);
  pBox->m_iTopLine = std::max(t, 0);
  qvuiPostRefresh();
}

// ---- Text ----

const char* QvUIAuxLargeInput::Get_szDisplayText() const {
  return (!m_pBottomSlider && m_pszWrapped) ? m_pszWrapped->c_str() : Get_szValue();
}

void QvUIAuxLargeInput::SetValue(const char* szText) {
  if (m_pBottomSlider) m_pBottomSlider->m_fSliderFraction = 0.1f;
  if (m_pRightSlider) m_pRightSlider->m_fSliderFraction = 0.1f;
  if (!szText) {
    QvUIGroup::SetValue("\n");
    // The wrapped copy follows, so that positions never point past the text.
    if (!m_pBottomSlider) WrapText();
    m_nLines = 0;
    m_iSelectStart = m_iSelectEnd = m_iCursor = 0;
    return;
  }
  std::string sz = szText;
  if (sz.empty() || sz.back() != '\n') sz += '\n';
  QvUIGroup::SetValue(sz.c_str());
  m_fMaxWidth = 0;
  if (!m_pBottomSlider) WrapText();
  const std::string szShown = Get_szDisplayText();
  m_nLines = Breaks(szShown, 0, static_cast<int>(szShown.size()));
  for (const qvTextLine& l : Lines(szShown))
    if (l.iEnd < static_cast<int>(szShown.size()))
      m_fMaxWidth = std::max(m_fMaxWidth, Width(m_legendFont, szShown, l.iStart, l.iEnd));
  if (m_pBottomSlider) {
    const float VW = static_cast<float>(m_abox.Get_nWidth() - m_iSliderWidth);
    float f = m_fMaxWidth > 0 ? VW / m_fMaxWidth : 1.0f;
    if (f <= 0)
      f = 0.1f;
    else if (f >= 1)
      f = 0.9f;
    m_pBottomSlider->m_fSliderFraction = f;
  }
  if (m_pRightSlider) m_pRightSlider->SetMaxValue(static_cast<float>(Get_nScrollRange()));
  NormalizeCursors();
}

void QvUIAuxLargeInput::WrapText() {
  m_pszWrapped = std::make_unique<std::string>(Get_szValue());
  std::string& c = *m_pszWrapped;
  int A = m_abox.Get_nWidth() - 10 - m_iSliderWidth;
  if (m_iStyle == 3) A -= m_iBorderThickness;
  const int n = static_cast<int>(c.size());
  auto Fits = [&](int i, int j) { return static_cast<int>(Width(m_legendFont, c, i, j)) <= A; };
  // Each line of the text on its own: its own breaks stay where they are.
  for (int iLine = 0; iLine < n;) {
    const int iEnd = LineEnd(c, iLine);
    int p = iLine;
    while (p < iEnd && !Fits(p, iEnd)) {
      // The last blank after p up to which the line fits; widths only grow with the blank.
      std::vector<int> vBlanks;
      for (int i = p + 1; i < iEnd; ++i)
        if (c[static_cast<size_t>(i)] == ' ') vBlanks.push_back(i);
      const int k = LastTrue(0, static_cast<int>(vBlanks.size()) - 1,
                             [&](int m) { return Fits(p, vBlanks[static_cast<size_t>(m)]); });
      int iBreak = -1;
      if (k >= 0) {
        iBreak = vBlanks[static_cast<size_t>(k)];
      } else {
        // The first word is wider than the box: it stands alone, broken after at its blank.
        int q = p;
        while (q < iEnd && c[static_cast<size_t>(q)] == ' ') ++q;
        while (q < iEnd && c[static_cast<size_t>(q)] != ' ') ++q;
        if (q < iEnd) iBreak = q;
      }
      if (iBreak < 0) break;
      c[static_cast<size_t>(iBreak)] = '\n';
      p = iBreak + 1;
    }
    iLine = iEnd + 1;
  }
}

void QvUIAuxLargeInput::removeText(int iStart, int iEnd) {
  const std::string sz = Get_szValue();
  iStart = Clamp(iStart, sz);
  iEnd = std::max(iStart, Clamp(iEnd, sz));
  SetValue((sz.substr(0, static_cast<size_t>(iStart)) + sz.substr(static_cast<size_t>(iEnd))).c_str());
  m_iCursor = iStart;
  qvuiPostRefresh();
  SetSelectRegion(iStart, iStart);
}

void QvUIAuxLargeInput::appendText(const char* szText) {
  if (!szText) return;
  const std::string sz = Get_szValue();
  const size_t n = sz == "\n" ? 0 : sz.size();
  std::string t = szText;
  const bool bAdd = t.empty() || t.back() != '\n';
  if (bAdd) t += '\n';
  SetValue((sz.substr(0, n) + t).c_str());
  SetSelectRegion(static_cast<int>(n), static_cast<int>(n + t.size()));
  m_iCursor = static_cast<int>(n);
  qvuiPostRefresh();
}

void QvUIAuxLargeInput::addText(const char* szText) {
  if (!szText) return;
  NormalizeCursors();
  const std::string sz = Get_szValue();
  const int s = Clamp(m_iSelectStart, sz), e = std::max(s, Clamp(m_iSelectEnd, sz));
  std::string t = szText;
  const bool bEndsBreak = !t.empty() && t.back() == '\n';
  const bool bBreakAfter = e < static_cast<int>(sz.size()) && sz[static_cast<size_t>(e)] == '\n';
  if (bEndsBreak && bBreakAfter)
    t.pop_back();
  else if (!bEndsBreak && !bBreakAfter)
    t += '\n';
  SetValue((sz.substr(0, static_cast<size_t>(s)) + t + sz.substr(static_cast<size_t>(e))).c_str());
  SetSelectRegion(s, s + static_cast<int>(t.size()));
  m_iCursor = m_iSelectEnd;
  qvuiPostRefresh();
}

void QvUIAuxLargeInput::addNewLine(const char* szText) {
  const std::string sz = Get_szDisplayText();
  if (m_iCursor > 0) {
    const int p = LineEnd(sz, m_iCursor - 1);
    m_iCursor = std::min(p + 1, static_cast<int>(sz.size()));
  }
  m_iSelectStart = m_iSelectEnd = m_iCursor;
  if (szText) addText(szText);
}

// ---- Caret and selection ----

int QvUIAuxLargeInput::NormalizeCursors() {
  const int L = QvUIInputBase::NormalizeCursors();
  m_iTopLine = std::max(std::min(m_iTopLine, m_nLines + 2 - m_nLinesInWindow), 0);
  return L;
}

void QvUIAuxLargeInput::RemoveSelectRegion() {
  QvUIInputBase::RemoveSelectRegion();
  if (!m_pBottomSlider) WrapText();
}

void QvUIAuxLargeInput::SetSelectRegion(int iStart, int iEnd) {
  QvUIInputBase::SetSelectRegion(iStart, iEnd);
  if (m_nLines <= m_nLinesInWindow) return;
  const std::string sz = Get_szDisplayText();
  const int Ls = 1 + Breaks(sz, 1, iStart + 1);
  const int Le = Ls + Breaks(sz, std::max(iStart + 1, 1), iEnd + 1);
  if (m_nLinesInWindow + m_iTopLine < Le) m_iTopLine = Le - m_nLinesInWindow - 1;
  if (Ls < m_iTopLine) m_iTopLine = Ls - 1;
  m_iTopLine = std::max(m_iTopLine, 0);
  FollowTopLine();
}

void QvUIAuxLargeInput::selectEntireLine() {
  const std::string sz = Get_szDisplayText();
  const int L = static_cast<int>(sz.size());
  auto At = [&](int i) { return i >= 0 && i < L ? sz[static_cast<size_t>(i)] : '\0'; };
  int s = std::max(0, m_iSelectStart);
  while (s > 0 && At(s) != '\n') --s;
  if (s > 0) ++s;
  m_iSelectStart = s;
  const int iBreak = m_iSelectEnd < L ? LineEnd(sz, std::max(0, m_iSelectEnd)) : L;
  const int e = iBreak < L ? iBreak + 1 : L;
  m_iSelectEnd = e < 2 ? L : e;
  qvuiPostRefresh();
}

// ---- Geometry ----

int QvUIAuxLargeInput::Get_nLineStep() const {
  // The font reports its descent below the baseline as a negative number.
  const int H = m_legendFont.GetStringHeight("K"), D = std::abs(m_legendFont.GetStringDescender());
  return std::max(1, H + D + 1);
}

int QvUIAuxLargeInput::Get_nScrollRange() const {
  const int K = m_nLines - m_nLinesInWindow + 1;
  return K > 0 ? K : 1;
}

int QvUIAuxLargeInput::ClampTop(int t) const { return t < 0 ? 0 : std::max(0, std::min(t, m_nLines - 2)); }

void QvUIAuxLargeInput::FollowTopLine() {
  if (!m_pRightSlider) return;
  m_pRightSlider->SetValue(m_pRightSlider->m_fMaxValue - static_cast<float>(m_iTopLine));
}

float QvUIAuxLargeInput::Get_fHPos() const { return m_pBottomSlider ? m_pBottomSlider->Get_fValue() : 0.0f; }

void QvUIAuxLargeInput::Set_fHPos(float f) {
  if (!m_pBottomSlider) return;
  m_pBottomSlider->SetValue(std::clamp(f, 0.0f, 1.0f));
}

int QvUIAuxLargeInput::Get_iTextLeft(int dx) const {
  return m_abox.x1 + dx + static_cast<int>(m_legendFont.GetFloatStringWidth(" "));
}

int QvUIAuxLargeInput::Get_iXOffset() const {
  const int sp = static_cast<int>(m_legendFont.GetFloatStringWidth(" "));
  const float TW = static_cast<float>(m_abox.Get_nWidth() - m_iSliderWidth - 2 * sp);
  return static_cast<int>((TW - m_fMaxWidth) * Get_fHPos());
}

int QvUIAuxLargeInput::Get_iBaseline(int i, int dy) const {
  const float H = static_cast<float>(m_legendFont.GetStringHeight("K"));
  return m_abox.y1 + dy + static_cast<int>(static_cast<float>(m_abox.Get_nHeight()) - 1.5f * H) -
         (i - std::max(m_iTopLine, 0)) * Get_nLineStep();
}

int QvUIAuxLargeInput::Get_iClickPosition(int x, int y) const {
  const std::string sz = Get_szDisplayText();
  const std::vector<qvTextLine> vLines = Lines(sz);
  int iLine = -1;
  for (int i = std::max(m_iTopLine, 0); i < static_cast<int>(vLines.size()); ++i)
    if (Get_iBaseline(i, 0) <= y) {
      iLine = i;
      break;
    }
  if (iLine < 0) return static_cast<int>(sz.size());
  const qvTextLine& l = vLines[static_cast<size_t>(iLine)];
  const int x0 = Get_iTextLeft(0) + Get_iXOffset();
  auto B = [&](int j) { return static_cast<float>(x0) + Width(m_legendFont, sz, l.iStart, l.iStart + j); };
  const int n = l.iEnd - l.iStart;
  if (B(n) < static_cast<float>(x)) return l.iEnd;
  const float fx = static_cast<float>(x);
  const int j = LastTrue(0, n, [&](int m) { return B(m) <= fx; });
  if (j < 0) return l.iStart;
  if (j < n && B(j + 1) - fx <= fx - B(j)) return l.iStart + j + 1;
  return l.iStart + j;
}

void QvUIAuxLargeInput::SetSize(int w, int h) {
  const int sw = m_iSliderWidth;
  m_pFrame->SetSize(w, h);
  if (m_pBottomSlider) m_pBottomSlider->SetSize(w - sw, sw);
  const int b = m_pBottomSlider ? sw : 0;
  m_pRightSlider->SetPosition(w - sw, b);
  m_pRightSlider->SetSize(sw, h - b);
  m_nLinesInWindow = (h - b) / Get_nLineStep();
  // Wrapped at the new width, which the children's boxes now give; lines and widths recounted.
  if (!m_pBottomSlider) {
    recalc_bbox();
    const int iCursor = m_iCursor, iStart = m_iSelectStart, iEnd = m_iSelectEnd;
    SetValue(std::string(Get_szValue()).c_str());
    m_iCursor = iCursor;
    m_iSelectStart = iStart;
    m_iSelectEnd = iEnd;
  }
  m_pRightSlider->SetMaxValue(static_cast<float>(Get_nScrollRange()));
}

// ---- Mouse ----

int QvUIAuxLargeInput::checkHit(int nButton, int nUpDown, int x, int y) {
  // A hidden or inactive box's sliders take nothing either.
  if (!m_bVisible || !m_bActive) return 0;
  const int rx = x - m_abox.x1, ry = y - m_abox.y1;
  if (m_pBottomSlider && m_pBottomSlider->checkHit(nButton, nUpDown, rx, ry)) return 1;
  if (m_pRightSlider->checkHit(nButton, nUpDown, rx, ry)) return 1;
  // The strip under the text belongs to the bottom slider; in wrapping mode text is drawn there.
  if (m_pBottomSlider && ry < m_iSliderWidth) return 0;
  return QvUIObject::checkHit(nButton, nUpDown, x, y);
}

void QvUIAuxLargeInput::doHit(int nButton, int nUpDown, int x, int y) {
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  if (nUpDown != 255) qvuiMoveToLast(this);
  if (nButton != 0) {
    if (m_bHighlighted) qvuiPostRefresh();
    m_bHighlighted = 0;
    return;
  }
  const int p = Get_iClickPosition(x, y);
  if (nUpDown == m_iActiveMouseEdge || m_iActiveMouseEdge == 254) {
    m_bHighlighted = 0;
    m_bAccepting = 1;
    m_iCursor = p;
    NormalizeCursors();
    qvuiSetActiveWidget(this, x, y);
    if (m_pCallback) m_pCallback(this);
  } else if (nUpDown == 255) {
    if (p - m_iSelectStart < m_iSelectEnd - p)
      m_iSelectStart = p;
    else
      m_iSelectEnd = p;
    if (m_iSelectStart > m_iSelectEnd) std::swap(m_iSelectStart, m_iSelectEnd);
  } else if (nUpDown == 0) {
    m_iSelectStart = m_iSelectEnd = p;
  } else {
    m_bHighlighted = 1;
  }
  qvuiPostRefresh();
}

void QvUIAuxLargeInput::invokeDownCallback() {
  m_bAccepting = 0;
  qvuiPostRefresh();
  NormalizeCursors();
  if (m_pDownCallback) m_pDownCallback(this);
}

// ---- Keys ----

// The measures of the text and of the view taken before a key acts, and one method per key. Each
// answers what checkKey answers: 1 for a key the box took.
struct QvUIAuxLargeInput::qvKeyPress {
  QvUIAuxLargeInput& w;
  const std::string sz;
  const int L, c0, ls, le, iLine;
  // The cursor's x in its line, its line's width and the width of the line before, in pixels.
  const int cx, lw, pw;
  const float scroll;
  const int VW;
  const float half;
  const int col;

  explicit qvKeyPress(QvUIAuxLargeInput& widget)
      : w(widget),
        sz(widget.Get_szDisplayText()),
        L(static_cast<int>(sz.size())),
        c0(widget.m_iCursor),
        ls(LineStart(sz, c0)),
        le(LineEnd(sz, c0)),
        iLine(Breaks(sz, 0, c0)),
        cx(static_cast<int>(Width(widget.m_legendFont, sz, ls, c0))),
        lw(static_cast<int>(Width(widget.m_legendFont, sz, ls, le))),
        pw(ls > 0 ? static_cast<int>(Width(widget.m_legendFont, sz, LineStart(sz, ls - 1), ls - 1)) : 0),
        scroll(widget.Get_fHPos() * widget.m_fMaxWidth),
        VW(widget.m_abox.Get_nWidth() - widget.m_iSliderWidth),
        half(static_cast<float>(VW / 2)),
        col(c0 - ls) {}

  void HPos(float fPixels) { w.Set_fHPos(w.m_fMaxWidth > 0 ? fPixels / w.m_fMaxWidth : 0.0f); }
  void Collapse() { w.m_iSelectStart = w.m_iSelectEnd = w.m_iCursor; }
  void Scroll(int t) {
    w.m_iTopLine = w.ClampTop(t);
    w.FollowTopLine();
  }
  int Done() {
    w.NormalizeCursors();
    return 1;
  }

  // The keys that move the cursor, or leave.

  // Tab and Escape: the edit ends and the callback hears of it.
  int Leave() {
    w.m_bAccepting = 0;
    qvuiPostRefresh();
    w.NormalizeCursors();
    if (w.m_pCallback) w.m_pCallback(&w);
    qvuiDeactivateWidget();
    return 1;
  }
  int Left() {
    if (c0 > 0) {
      w.m_iCursor = c0 - 1;
      if (w.m_pBottomSlider) {
        if (sz[static_cast<size_t>(c0 - 1)] == '\n')
          HPos(pw < VW ? 0.0f : static_cast<float>(pw + 10));
        else if (scroll > static_cast<float>(cx + 5))
          HPos(std::max(0.0f, scroll - half - 5));
      }
    }
    Collapse();
    return Done();
  }
  int Right() {
    if (c0 < L) {
      w.m_iCursor = c0 + 1;
      if (w.m_pBottomSlider) {
        if (sz[static_cast<size_t>(c0)] == '\n')
          HPos(0.0f);
        else if (static_cast<float>(VW) + scroll < static_cast<float>(cx + 5))
          HPos(scroll + half + 5);
      }
    }
    Collapse();
    return Done();
  }
  int Up() {
    // On the first line there is nowhere to go: the cursor stays.
    if (ls > 0) {
      const int pls = LineStart(sz, ls - 1);
      w.m_iCursor = pls + std::min(col, ls - 1 - pls);
    }
    if (iLine <= w.m_iTopLine) Scroll(w.m_iTopLine - 1);
    Collapse();
    return Done();
  }
  int Down() {
    if (le + 1 >= L) {
      w.m_iCursor = L;
    } else {
      const int nls = le + 1, nle = LineEnd(sz, nls);
      w.m_iCursor = nls + std::min(col, nle - nls);
    }
    if (iLine + 1 >= w.m_iTopLine + w.m_nLinesInWindow) Scroll(w.m_iTopLine + 1);
    Collapse();
    return Done();
  }
  int PageUp() {
    w.m_iCursor = 0;
    Collapse();
    Scroll(w.m_iTopLine - w.m_nLinesInWindow + 2);
    return Done();
  }
  int PageDown() {
    w.m_iCursor = L;
    Collapse();
    Scroll(w.m_iTopLine + w.m_nLinesInWindow - 2);
    return Done();
  }
  int Home() {
    w.m_iCursor = ls;
    Collapse();
    if (w.m_pBottomSlider) HPos(0.0f);
    return Done();
  }
  int End() {
    if (w.m_pBottomSlider) HPos(lw < VW ? 0.0f : static_cast<float>(lw + 10));
    if (c0 < L) w.m_iCursor = le;
    Collapse();
    return Done();
  }

  // The keys that edit.

  // Ctrl-C and Ctrl-X: the selection to the paste buffer, cut out with bCut.
  int CopyOrCut(bool bCut) {
    if (w.Get_bSelection()) {
      const std::string szText = w.Get_szValue();
      const int s = Clamp(w.m_iSelectStart, szText), e = Clamp(w.m_iSelectEnd, szText);
      qvuiSetPasteBuffer(szText.substr(static_cast<size_t>(s), static_cast<size_t>(e - s)).c_str());
      if (bCut) w.RemoveSelectRegion();
    }
    return Done();
  }
  int Backspace() {
    if (w.Get_bSelection()) {
      w.RemoveSelectRegion();
    } else if (c0 > 0) {
      std::string szNew = sz;
      szNew.erase(static_cast<size_t>(c0 - 1), 1);
      w.SetValue(szNew.c_str());
      w.m_iCursor = c0 - 1;
    }
    return Done();
  }
  int DeleteForward() {
    if (w.Get_bSelection()) {
      w.RemoveSelectRegion();
    } else if (c0 < L) {
      std::string szNew = sz;
      szNew.erase(static_cast<size_t>(c0), 1);
      w.SetValue(szNew.c_str());
    }
    return Done();
  }
  // Ctrl-U: the whole text cleared.
  int Clear() {
    w.SetValue("");
    // Past the lone line break a typed character would start a second line.
    w.m_iCursor = w.m_iSelectStart = w.m_iSelectEnd = 0;
    return Done();
  }
  // Ctrl-V: the paste buffer in place of the selection.
  int Paste() {
    if (w.Get_bSelection()) w.RemoveSelectRegion();
    const char* szPaste = qvuiGetPasteBuffer();
    if (szPaste) {
      std::string szNew = w.Get_szValue();
      szNew.insert(static_cast<size_t>(Clamp(w.m_iCursor, szNew)), szPaste);
      const int iAfter = w.m_iCursor + static_cast<int>(std::strlen(szPaste));
      w.SetValue(szNew.c_str());
      w.m_iCursor = iAfter;
    }
    return Done();
  }
  // A printable character or Return (a line break) typed in place of the selection; 0 for any other
  // key, which the box leaves to others.
  int Type(int nKey) {
    if (nKey == 13) nKey = 10;
    if (nKey != 10 && (nKey < 32 || nKey > 126)) return 0;
    const char ch = static_cast<char>(nKey);
    if (w.m_pszValidData && w.m_pszValidData->find(ch) == std::string::npos) return Done();
    if (w.Get_bSelection()) w.RemoveSelectRegion();
    std::string szNew = w.Get_szDisplayText();
    const int iAt = Clamp(w.m_iCursor, szNew);
    const int nBreaksBefore = Breaks(szNew, 0, iAt);
    szNew.insert(static_cast<size_t>(iAt), 1, ch);
    w.SetValue(szNew.c_str());
    w.m_iCursor = iAt + 1;
    if (w.m_pBottomSlider && static_cast<float>(cx + 5) > static_cast<float>(VW) + scroll) HPos(scroll + half + 5);
    if (ch == '\n' && nBreaksBefore + 1 >= w.m_iTopLine + w.m_nLinesInWindow) Scroll(w.m_iTopLine + 1);
    return Done();
  }
};

int QvUIAuxLargeInput::checkKey(int nKey, int nUpDown) {
  if (nUpDown == 1 || !m_bAccepting || !m_bActive || !m_bVisible || m_iWindow != qvuiGetWindow()) return 0;
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  NormalizeCursors();
  qvKeyPress key(*this);
  // The keys that move act even while input is disabled.
  switch (nKey) {
    case 9:
    case 27: return key.Leave();
    case 356: return key.Left();
    case 358: return key.Right();
    case 357: return key.Up();
    case 359: return key.Down();
    case 360: return key.PageUp();
    case 361: return key.PageDown();
    case 362: return key.Home();
    case 363: return key.End();
    case 364: return 0;
    default: break;
  }
  if (m_bInputDisabled) return key.Done();
  switch (nKey) {
    case 3: return key.CopyOrCut(false);
    case 24: return key.CopyOrCut(true);
    case 8: return key.Backspace();
    case 127: return key.DeleteForward();
    case 21: return key.Clear();
    case 22: return key.Paste();
    default: return key.Type(nKey);
  }
}

// ---- Drawing ----

// What the text's drawing steps share: the shown text, its lines, the font's measures and the lines
// that show.
struct QvUIAuxLargeInput::qvTextView {
  std::string sz;
  std::vector<qvTextLine> vLines;
  int H, D, sp, left, TW, V, xoff, last, xRight;
  // A line's characters before position i (within the line).
  float Head(const QvUIFont& font, const qvTextLine& l, int i) const {
    return Width(font, sz, l.iStart, std::clamp(i, l.iStart, l.iEnd));
  }
};

void QvUIAuxLargeInput::draw(int dx, int dy) {
  if (!m_bVisible || m_iWindow != qvuiGetWindow()) return;
  NormalizeCursors();
  if (m_bSelected) {
    const int iStyle = (m_iStyle == 6 || m_iStyle == 9 || m_bAccepting) ? -m_iStyle : m_iStyle;
    m_abox.draw(dx, dy, iStyle, m_cColours, m_bDefault, m_iBorderThickness, false);
  }
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
    DrawLabel(dx, dy);
    return;
  }
  qvTextView v;
  v.sz = Get_szDisplayText();
  v.vLines = Lines(v.sz);
  v.H = m_legendFont.GetStringHeight("K");
  v.D = std::abs(m_legendFont.GetStringDescender());
  const int LS = Get_nLineStep();
  v.sp = static_cast<int>(m_legendFont.GetFloatStringWidth(" "));
  v.left = Get_iTextLeft(dx);
  v.TW = m_abox.Get_nWidth() - m_iSliderWidth - 2 * v.sp;
  const int Hb = m_abox.Get_nHeight();
  v.V = (m_pBottomSlider ? Hb - m_iSliderWidth : Hb) / LS;
  v.xoff = Get_iXOffset();
  if (m_iTopLine < 0) m_iTopLine = 0;
  v.last = std::min(m_iTopLine + v.V, static_cast<int>(v.vLines.size()) - 1);
  v.xRight = m_abox.x2 + dx;
  if (m_iSelectEnd > 0 && m_iSelectEnd != m_iSelectStart) DrawSelection(v, dy);
  const float* c = m_cColours[4];
  glColor4f(c[0], c[1], c[2], m_bActive ? c[3] : c[3] / 2);
  DrawTextLines(v, dx, dy);
  DrawCursor(v, dy);
  if (m_bSelected) {
    if (m_pBottomSlider) m_pBottomSlider->draw(m_abox.x1 + dx, m_abox.y1 + dy);
    m_pRightSlider->draw(m_abox.x1 + dx, m_abox.y1 + dy);
  }
  DrawLabel(dx, dy);
}

// The selection's band behind each of its lines that shows, cut to the box.
void QvUIAuxLargeInput::DrawSelection(const qvTextView& v, int dy) const {
  const int l0 = Breaks(v.sz, 0, m_iSelectStart), l1 = Breaks(v.sz, 0, m_iSelectEnd);
  for (int i = std::max(l0, m_iTopLine); i <= std::min(l1, v.last); ++i) {
    const qvTextLine& l = v.vLines[static_cast<size_t>(i)];
    const int yb = Get_iBaseline(i, dy);
    float x0 = static_cast<float>(v.left), x1 = static_cast<float>(v.xRight);
    if (i == l0)
      x0 = std::max(static_cast<float>(v.left),
                    static_cast<float>(v.left + v.xoff) + v.Head(m_legendFont, l, m_iSelectStart));
    if (i == l1) x1 = static_cast<float>(v.left + v.xoff) + v.Head(m_legendFont, l, m_iSelectEnd);
    x0 = std::min(x0, static_cast<float>(v.xRight));
    x1 = std::max(x1, static_cast<float>(v.left));
    QvUniDrawer::SolidQuad(x0, static_cast<float>(yb - v.D), x1, static_cast<float>(yb + v.H), 0.8f, 0.8f, 1.0f, 1.0f);
  }
}

// The lines that show, each cut to the characters inside the box's text width.
void QvUIAuxLargeInput::DrawTextLines(const qvTextView& v, int dx, int dy) {
  for (int i = m_iTopLine; i <= v.last; ++i) {
    const qvTextLine& l = v.vLines[static_cast<size_t>(i)];
    const int n = l.iEnd - l.iStart;
    auto Edge = [&](int j) { return static_cast<float>(v.xoff) + v.Head(m_legendFont, l, l.iStart + j); };
    int j0 = 0;
    float x = static_cast<float>(v.xoff);
    if (v.xoff < 0) {
      // The first character whose left edge lies at or right of the box's left side.
      const int k = LastTrue(0, n, [&](int m) { return Edge(m) < 0; });
      j0 = k + 1;
      if (j0 >= n) continue;
      x = Edge(j0);
    }
    // Characters dropped from the end while the rest runs past the text's width.
    const int j1 = LastTrue(j0, n, [&](int m) {
      return x + Width(m_legendFont, v.sz, l.iStart + j0, l.iStart + m) <= static_cast<float>(v.TW);
    });
    if (j1 <= j0) continue;
    m_legendFont.drawString(v.sz.substr(static_cast<size_t>(l.iStart + j0), static_cast<size_t>(j1 - j0)).c_str(),
                            m_abox.x1 + dx + v.sp + static_cast<int>(x), Get_iBaseline(i, dy));
  }
}

// The cursor while editing: a thin mark in the text's colour, when its line shows.
void QvUIAuxLargeInput::DrawCursor(const qvTextView& v, int dy) const {
  const int iCursorLine = Breaks(v.sz, 0, m_iCursor);
  if (!m_bAccepting || iCursorLine < m_iTopLine || iCursorLine > m_iTopLine + v.V) return;
  const int iStart = LineStart(v.sz, m_iCursor);
  const float xc = static_cast<float>(v.left + v.xoff) + Width(m_legendFont, v.sz, iStart, m_iCursor);
  if (xc >= static_cast<float>(v.left) && xc <= static_cast<float>(v.left + v.TW)) {
    const float* c = m_cColours[4];
    const float yb = static_cast<float>(Get_iBaseline(iCursorLine, dy));
    QvUniDrawer::Line_GL_2D(c[0], c[1], c[2], c[3], xc, yb - static_cast<float>(v.D), xc,
                            yb + static_cast<float>(v.H), 1);
  }
}

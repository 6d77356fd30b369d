// The one-line text field: cursors, the visible part of a long text, the caret of a click, the
// editing keys and the drawing.
//
// Sections:
// ---- Caret and selection ----
// ---- Visible part ----
// ---- Mouse and keys ----
// ---- Drawing ----
#include "glui/BGLUI_UIINPUT.h"

#include <algorithm>
#include <cstring>

#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIRANGE.h"
#include "images/QvUniDrawer.h"

namespace {

// Measuring, click lookup and drawing share this text size; a different one in any of them would
// part the caret from the characters.
constexpr float kSize = 11.0f;

// Widget texts are narrow; each byte is measured as its own character.
std::wstring Wide(const std::string& sz, size_t n = std::string::npos) {
  // n may exceed the length; the default npos takes the whole text.
  const size_t m = std::min(n, sz.size());
  std::wstring w(m, L' ');
  // The step through unsigned char keeps bytes from 128 up positive, so 0xE9 becomes 233 and not a
  // negative value.
  for (size_t i = 0; i < m; ++i) w[i] = static_cast<wchar_t>(static_cast<unsigned char>(sz[i]));
  return w;
}

float Width(const std::string& sz, size_t n = std::string::npos) {
  return QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(Wide(sz, n).c_str(), kSize);
}

bool CurrentWindow(const QvUIObject& w) { return w.m_iWindow == qvuiGetWindow(); }

}  // namespace

// ---- Caret and selection ----

int QvUIInputBase::NormalizeCursors() {
  // The value is refreshed before it is measured, as it may have changed since the cursors were
  // set.
  m_pWidget->re_eval();
  const int L = static_cast<int>(std::strlen(m_pWidget->Get_szValue()));
  // A cursor at 8 in a text of 5 characters comes back to 5. The key handlers count on this,
  // moving the caret freely and leaving the limits to Key_Done.
  for (int* p : {&m_iCursor, &m_iSelectStart, &m_iSelectEnd}) *p = std::clamp(*p, 0, L);
  if (m_iSelectEnd < m_iSelectStart) std::swap(m_iSelectStart, m_iSelectEnd);
  return L;
}

// Clamps for itself instead of relying on NormalizeCursors, with the end never before the start.
// Removing 2 to 4 from "abcdef" leaves "abef" with the caret and both selection ends at 2.
void QvUIInputBase::RemoveSelectRegion() {
  const std::string sz = m_pWidget->Get_szValue();
  const size_t s = static_cast<size_t>(std::clamp(m_iSelectStart, 0, static_cast<int>(sz.size())));
  const size_t e = static_cast<size_t>(std::clamp(m_iSelectEnd, static_cast<int>(s), static_cast<int>(sz.size())));
  m_pWidget->SetValue((sz.substr(0, s) + sz.substr(e)).c_str());
  m_iCursor = m_iSelectEnd = m_iSelectStart;
}

// Takes the positions as given; the next NormalizeCursors, which draw also calls, puts them in
// range and in order.
void QvUIInputBase::SetSelectRegion(int iStart, int iEnd) {
  m_iSelectStart = iStart;
  m_iSelectEnd = iEnd;
  qvuiPostRefresh();
}

// Characters add up over several calls. Once the set exists Key_Type accepts only its members, so
// a first call with null leaves a field that takes no typed character.
void QvUIInputBase::addValidData(const char* szChars) {
  if (!m_pszValidData) m_pszValidData = std::make_unique<std::string>();
  if (szChars) *m_pszValidData += szChars;
}

QvUIInput::QvUIInput(int x1, int y1, int x2, int y2) : QvUIInputBase(this), QvUIObject(x1, y1, x2, y2) {
  m_iType |= QV_UITYPE_INPUT;
  SetColour(0, 0.8f, 0.7f, 0.7f, 1);
  SetColour(1, 0.4f, 0.35f, 0.35f, 1);
  SetColour(2, 1.0f, 0.91f, 0.91f, 1);
  // A visible field's draw replaces colour 4 with the skin's colour.
  SetColour(4, 0, 0, 0, 1);
  SetColour(5, 0.1f, 0.1f, 1.0f, 1);
}

// OnInputScale reaches the field through the handle's m_pUserData, so the handle must not outlive
// it. It is unlinked from its parent before it is deleted.
QvUIInput::~QvUIInput() {
  if (m_pScaleHandle) {
    if (m_pScaleHandle->m_pParent) m_pScaleHandle->m_pParent->remove(m_pScaleHandle);
    qvuiDeleteObject(m_pScaleHandle);
    m_pScaleHandle = nullptr;
  }
}

std::string QvUIInput::Text() const { return Get_szValue(); }

void QvUIInput::SetText(const std::string& sz) { m_pWidget->SetValue(sz.c_str()); }

// Other widgets call this when they take over from the active field. It ends editing and runs
// m_pDownCallback, whereas Key_Leave runs m_pCallback.
void QvUIInput::invokeDownCallback() {
  m_bAccepting = 0;
  qvuiPostRefresh();
  NormalizeCursors();
  if (m_pDownCallback) m_pDownCallback(this);
}

void QvUIInput::SetPosition(int x, int y) {
  QvUIObject::SetPosition(x, y);
  // The box is renewed before RepositionScaleBtn, which places the handle from m_abox.
  recalc_bbox();
  qvuiPostRefresh();
  RepositionScaleBtn();
}

void QvUIInput::SetSize(int w, int h) {
  QvUIObject::SetSize(w, h);
  recalc_bbox();
  qvuiPostRefresh();
  RepositionScaleBtn();
}

// With bUnit only the sign of n counts and the value moves one step, down for n = 0. Without it n
// is subtracted, so a positive n lowers the value: a float of 5.0 with step 0.1 and n = 3 becomes
// 4.4. Value kinds other than 0 and 1 are left alone.
void QvUIInput::IncrementDecrement(int n, bool bUnit) {
  re_eval();
  if (m_eValueKind == 0) {
    int v = Get_iValue();
    v = bUnit ? (n > 0 ? v + 1 : v - 1) : v - n;
    if (m_bClamp) {
      // The limits are floats and lose their fraction here, so a minimum of 2.7 acts as 2 for an
      // integer field.
      if (v < static_cast<int>(m_fMin))
        v = static_cast<int>(m_fMin);
      else if (v > static_cast<int>(m_fMax))
        v = static_cast<int>(m_fMax);
    }
    SetValue(v);
  } else if (m_eValueKind == 1) {
    float v = Get_fValue();
    v = bUnit ? (n > 0 ? v + m_fStep : v - m_fStep) : v - 2 * m_fStep * static_cast<float>(n);
    if (m_bClamp) v = v < m_fMin ? m_fMin : (v > m_fMax ? m_fMax : v);
    SetValue(v);
  }
}

void QvUIInput::ApplyScaleVisibility() {
  if (!m_pScaleHandle) return;
  // Only a visible, enabled float field (kind 1) shows its handle.
  const bool bShow = !m_bInputDisabled && m_eValueKind == 1 && m_bVisible;
  m_pScaleHandle->m_bVisible = bShow ? 1 : 0;
  qvuiPostRefresh();
  // The handle overlaps the field's right end, so it goes last in the list to be drawn over the
  // field and hit before it.
  if (bShow) qvuiMoveToLast(m_pScaleHandle);
}

void QvUIInput::RepositionScaleBtn() {
  if (!m_pScaleHandle) return;
  const QvUIBox& b = m_abox;
  const int h = b.Get_nHeight();
  // The handle is a square as high as the field: a field from x 10 to 110 and 20 high gets its
  // handle at x = 90.
  m_pScaleHandle->SetPosition(b.x2 - h, b.y1);
  m_pScaleHandle->SetSize(h, h);
  ApplyScaleVisibility();
}

void QvUIInput::OnInputScale(QvUIObject* pHandle) {
  QvUIInput* pInput = pHandle ? static_cast<QvUIInput*>(pHandle->m_pUserData) : nullptr;
  if (!pInput) return;
  const float fdx = pHandle->m_fCurX - pHandle->m_fLastX, fdy = pHandle->m_fCurY - pHandle->m_fLastY;
  // The last position is renewed only after a step, so small moves add up: two moves of 3 make 6
  // and give one step. Each call makes at most one step, however far the pointer went, and a
  // purely sideways move counts as up.
  if (std::abs(fdx) > 4 || std::abs(fdy) > 4) {
    pInput->IncrementDecrement(fdy <= 0 ? 1 : -1, true);
    pHandle->m_fLastX = pHandle->m_fCurX;
    pHandle->m_fLastY = pHandle->m_fCurY;
  }
}

// ---- Visible part ----

std::string QvUIInput::chop_to_width(const std::string& szText, int nWidth, int iCursor, int* pnDropped) {
  *pnDropped = 0;
  if (szText.empty()) return {};
  const int n = static_cast<int>(szText.size());
  // Tells whether the text without its first k characters, plus 15 of margin, is narrower than the
  // field. For 30 characters of 6 each, a width of 111 and the caret at the end, k = 14 gives
  // exactly 111 and fails, so 15 are dropped.
  auto Fits = [&](int k) { return static_cast<int>(Width(szText.substr(static_cast<size_t>(k))) + 10 + 5) < nWidth; };
  // The caret keeps about one character on its left: no more than c - 2 are dropped.
  const int kMax = std::clamp(iCursor - 2, 0, n);
  // Tails only narrow as characters drop: the first that fits is found by halving.
  int lo = 0, hi = kMax;
  if (!Fits(kMax)) {
    // Even the shortest tail allowed is too wide, so it is used as it is and runs past the width.
    // The caret staying in view matters more: with it at 5, no more than 3 characters go.
    lo = hi = kMax;
  } else {
    // hi always fits and every count below lo does not, so the two meet at the smallest count that
    // fits.
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (Fits(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
  }
  *pnDropped = lo;
  return szText.substr(static_cast<size_t>(lo));
}

// Searches the visible part and adds the k dropped characters, so the result is a position in the
// whole text.
int QvUIInput::Get_iClickPosition(int x) {
  int k = 0;
  const std::string szPart = chop_to_width(Text(), m_abox.x2 - m_abox.x1, m_iCursor, &k);
  const int n = static_cast<int>(szPart.size());
  auto R = [&](int m) { return m_abox.x1 + static_cast<int>(Width(szPart, static_cast<size_t>(m))); };
  if (n == 0) return k;
  if (x >= R(n)) return n + k;
  // The boundaries grow left to right: the last not beyond x, by halving.
  int lo = 0, hi = n;
  while (lo < hi) {
    // Rounds up, because with hi = lo + 1 a middle rounded down would stay at lo and the loop
    // would not end.
    const int mid = lo + (hi - lo + 1) / 2;
    if (R(mid) <= x)
      lo = mid;
    else
      hi = mid - 1;
  }
  int m = lo;
  // Picks the nearer of the two boundaries: between 100 and 106, x = 104 goes to the right one,
  // while 103, halfway, stays left.
  if (R(m) <= x && m < n && x - R(m) > R(m + 1) - x) ++m;
  return m + k;
}

// ---- Mouse and keys ----

void QvUIInput::doHit(int nButton, int nUpDown, int x, int y) {
  QvUIObject* pActive = qvuiActiveWidget();
  // Another widget still being edited is finished first, so that its down callback runs before
  // this field takes over.
  if (pActive && pActive != this) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  if (nUpDown != 255) qvuiMoveToLast(this);
  if (nButton != 0) {
    m_bHighlighted = 0;
    qvuiPostRefresh();
    return;
  }
  // Found before m_iCursor changes, because the visible part the click falls on depends on the old
  // caret.
  const int p = Get_iClickPosition(x);
  if (nUpDown == m_iActiveMouseEdge || m_iActiveMouseEdge == 254) {
    m_bHighlighted = 0;
    m_bAccepting = 1;
    m_iCursor = p;
    NormalizeCursors();
    qvuiSetActiveWidget(this, x, y);
    if (m_pCallback) m_pCallback(this);
  } else if (nUpDown == 255) {
    // The selection end nearer to the pointer moves. For 2 to 10, position 3 moves the start and 8
    // moves the end; at 6, midway, the end moves.
    if (m_iSelectEnd - p > p - m_iSelectStart)
      m_iSelectStart = p;
    else
      m_iSelectEnd = p;
    if (m_iSelectStart > m_iSelectEnd) std::swap(m_iSelectStart, m_iSelectEnd);
  } else if (nUpDown == 0 && qvuiActiveWidget() == this) {
    m_iSelectStart = m_iSelectEnd = p;
  } else {
    m_bHighlighted = 1;
  }
  qvuiPostRefresh();
}

int QvUIInput::checkKey(int nKey, int nUpDown) {
  // Returning 0 leaves the key for other widgets.
  if (nUpDown == 1 || !m_bAccepting || !m_bActive || !m_bVisible || !CurrentWindow(*this)) return 0;
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  // The handlers below index the text with the cursors, so these are put in range first. L is the
  // length before any edit.
  const int L = NormalizeCursors();
  // The keys that move the caret or leave act even while input is disabled.
  switch (nKey) {
    case 9:
    case 10:
    case 13:
    case 27:
    case 357:
    case 359: return Key_Leave();
    // May reach -1 at the start of the text; Key_Done brings it back to 0, and likewise a step
    // past the end back to the length.
    case 356: --m_iCursor; return Key_Done();
    case 358: ++m_iCursor; return Key_Done();
    case 362: m_iCursor = 0; return Key_Done();
    case 363: m_iCursor = L; return Key_Done();
    case 360:
    case 361:
    case 364: return 0;
    default: break;
  }
  // The key counts as taken though nothing happens, so it does not wander on to another widget.
  // Copying is off here as well.
  if (m_bInputDisabled) return 1;
  switch (nKey) {
    case 3: return Key_CopyOrCut(false);
    case 24: return Key_CopyOrCut(true);
    case 8: return Key_Backspace();
    case 127: return Key_DeleteForward(L);
    case 21: SetText(""); return Key_Done();
    case 22: return Key_Paste();
    default: return Key_Type(nKey);
  }
}

int QvUIInput::Key_Done() {
  NormalizeCursors();
  return 1;
}

int QvUIInput::Key_Leave() {
  // Editing ends before the callback runs, but the field is still the active widget during it and
  // is released only afterwards.
  m_bAccepting = 0;
  qvuiPostRefresh();
  NormalizeCursors();
  if (m_pCallback) m_pCallback(this);
  qvuiDeactivateWidget();
  return 1;
}

int QvUIInput::Key_CopyOrCut(bool bCut) {
  // Without a selection the paste buffer keeps what it had.
  if (Get_bSelection()) {
    const std::string sz = Text();
    qvuiSetPasteBuffer(
        sz.substr(static_cast<size_t>(m_iSelectStart), static_cast<size_t>(m_iSelectEnd - m_iSelectStart)).c_str());
    if (bCut) RemoveSelectRegion();
  }
  return Key_Done();
}

int QvUIInput::Key_Backspace() {
  if (Get_bSelection()) {
    RemoveSelectRegion();
  } else if (m_iCursor > 0) {
    std::string sz = Text();
    // Takes the character left of the caret, then moves the caret back: "abcd" with the caret at 2
    // becomes "acd" with it at 1.
    sz.erase(static_cast<size_t>(m_iCursor - 1), 1);
    SetText(sz);
    --m_iCursor;
  }
  return Key_Done();
}

int QvUIInput::Key_DeleteForward(int L) {
  if (Get_bSelection()) {
    // The caret stays where it is when a character is deleted ahead of it; at the end of the text
    // nothing happens.
    RemoveSelectRegion();
  } else if (m_iCursor < L) {
    std::string sz = Text();
    sz.erase(static_cast<size_t>(m_iCursor), 1);
    SetText(sz);
  }
  return Key_Done();
}

int QvUIInput::Key_Paste() {
  // Pasting replaces the selection, which goes even when there turns out to be nothing to paste.
  if (Get_bSelection()) RemoveSelectRegion();
  const char* szPaste = qvuiGetPasteBuffer();
  if (szPaste) {
    std::string szNow = Text();
    szNow.insert(static_cast<size_t>(std::clamp(m_iCursor, 0, static_cast<int>(szNow.size()))), szPaste);
    SetText(szNow);
    // Advances by the pasted length: "cd" put into "abef" at 2 leaves the caret at 4. Should the
    // stored text be shorter than expected, Key_Done pulls the caret back.
    m_iCursor += static_cast<int>(std::strlen(szPaste));
  }
  return Key_Done();
}

int QvUIInput::Key_Type(int nKey) {
  if (nKey < 32 || nKey > 126) return 0;
  // A character outside the set is swallowed. The test stands before the selection is removed, so
  // a refused key leaves the selected text in place.
  if (m_pszValidData && m_pszValidData->find(static_cast<char>(nKey)) == std::string::npos) return 1;
  if (Get_bSelection()) RemoveSelectRegion();
  std::string szNow = Text();
  szNow.insert(static_cast<size_t>(std::clamp(m_iCursor, 0, static_cast<int>(szNow.size()))), 1, static_cast<char>(nKey));
  SetText(szNow);
  ++m_iCursor;
  return Key_Done();
}

// ---- Drawing ----

void QvUIInput::draw(int dx, int dy) {
  // Refreshes the value and cursors even for a hidden field, as the visibility test comes after
  // it.
  NormalizeCursors();
  if (!m_bVisible || !CurrentWindow(*this)) return;
  const QvSystemInfo& info = QvItem::m_systemInfo;
  const int eShade = m_eSpecialUI == QV_SPECIALUI_INPUT_BARE ? 0 : 8;
  const float r = info.Get_fGLUIColor_R(eShade), g = info.Get_fGLUIColor_G(eShade), b = info.Get_fGLUIColor_B(eShade);
  SetColour(4, r, g, b, 1);
  const QvUIBox& box = m_abox;
  const float x1 = static_cast<float>(dx + box.x1), y1 = static_cast<float>(dy + box.y1);
  const float x2 = static_cast<float>(dx + box.x2), y2 = static_cast<float>(dy + box.y2);
  if (m_eSpecialUI != QV_SPECIALUI_INPUT_BARE)
    QvUIObject::Draw_GLTextureUI(
        m_eSpecialUI == QV_SPECIALUI_INPUT_COMBO ? QV_SUBTEX_COMBO_FIELD : QV_SUBTEX_TEXT_FIELD,
        m_eSpecialUI == QV_SPECIALUI_INPUT_COMBO ? 0 : (m_bInputDisabled ? 0 : 1), x1 - 1, y1, x2, y2, false,
        QvUIObject::m_fAlpha, 1, 1.0f, nullptr, false);
  // A render callback replaces the text, selection and caret; the frame above and the label below
  // are still drawn.
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    const boost::shared_ptr<QvUIFontManager> spFonts = QvUIFontManager::Get_spUIFontManager();
    // One space's width serves as the left margin of the text.
    const int sp = static_cast<int>(spFonts->Get_fStringWidth(L" ", kSize));
    const float th = spFonts->Get_fStringHeight(L"K", kSize);
    int k = 0;
    const std::string szPart = chop_to_width(Text(), box.x2 - box.x1, m_iCursor, &k);
    const float xText = static_cast<float>(dx + sp + box.x1);
    if (m_bAccepting && m_iSelectEnd > 0 && m_iSelectEnd != m_iSelectStart) {
      // Positions in the whole text become positions in the visible part, cut off at its left end:
      // with 4 characters dropped, a selection from 2 to 7 is drawn from 0 to 3.
      const int s = std::max(0, m_iSelectStart - k), e = std::max(0, m_iSelectEnd - k);
      if (s < e)
        QvUniDrawer::SolidQuad(xText + static_cast<float>(static_cast<int>(Width(szPart, static_cast<size_t>(s)))),
                               y1 + 2,
                               xText + static_cast<float>(static_cast<int>(Width(szPart, static_cast<size_t>(e)))),
                               y2 - 2, 1.0f, 1.0f, 0.7f, 1);
    }
    if (!szPart.empty()) {
      const std::wstring wsz = Wide(szPart);
      const float yText = static_cast<float>(dy + box.y1 + static_cast<int>((static_cast<float>(box.y2 - box.y1) - th) / 2));
      // A combo field centres its text in the box; the others start at the left margin.
      const float xDraw = m_eSpecialUI == QV_SPECIALUI_INPUT_COMBO
                              ? static_cast<float>(dx + box.x1 + (box.x2 - box.x1) / 2) -
                                    spFonts->Get_fStringWidth(wsz.c_str(), kSize) / 2
                              : xText;
      spFonts->DrawText_GL(wsz.c_str(), xDraw, yText, r, g, b, 1, kSize);
    }
    // The difference must not be negative, as it becomes an unsigned length on the next line.
    if (m_bAccepting && m_iCursor - k >= 0) {
      const std::wstring wszHead = Wide(szPart, static_cast<size_t>(m_iCursor - k));
      const float xc = static_cast<float>(static_cast<int>(xText + spFonts->Get_fStringAdvance(wszHead.c_str(), kSize)));
      // The caret is white on a bare field and black on the framed ones.
      const float c = m_eSpecialUI == QV_SPECIALUI_INPUT_BARE ? 1.0f : 0.0f;
      QvUniDrawer::Line_GL_2D(c, c, c, 1, xc, y1 + 2, xc, y2 - 2, 1);
    }
  }
  DrawLabel(dx, dy);
}

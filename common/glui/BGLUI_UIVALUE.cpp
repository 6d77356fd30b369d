// The widget value: its four views, the text buffer and the parse of integer texts.
#include "glui/BGLUI_UIVALUE.h"

#include <algorithm>
#include <cctype>
#include <locale>
#include <sstream>
#include <cstdlib>
#include <cstring>

#include "basics/QvUtf8.h"
#include "glui/BGLUI_UISTATE.h"

// Sign and prefix are handled here and strtol gets only the digits: "-0x1F" gives sign -1 and base
// 16, reads 31 and returns -31.
int strtoint(const char* szText) {
  if (!szText) return 0;
  const char* p = szText;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  int nSign = 1;
  if (*p == '-' || *p == '+') {
    if (*p == '-') nSign = -1;
    ++p;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  }
  int nBase = 10;
  // A lone "0" has no second character and stays decimal. The base is always passed explicitly, so
  // "012" reads as 12 and not as octal.
  if (p[0] == '0' && p[1] != '\0') {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
    if (c == 'x') nBase = 16;
    if (c == 'o') nBase = 8;
    if (c == 'b') nBase = 2;
    if (nBase != 10) p += 2;
  }
  // A sign after the prefix is not the text's: strtol would take it.
  if (*p == '-' || *p == '+') return 0;
  // strtol stops at the first character that is no digit of the base, so "12abc" gives 12 and
  // "abc" gives 0.
  const long l = std::strtol(p, nullptr, nBase);
  return static_cast<int>(nSign * l);
}

// Six digits can lose precision: 1234567 becomes "1.23457e+06", which parses back as 1234570.
std::string floattext(double f) {
  // A stream's default float form is "%g" with its precision of six.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << f;
  return out.str();
}

namespace {
std::string Decimal(int i) { return std::to_string(i); }
// An exact comparison, not a numeric one: "", "00" and "0.0" all count as true.
bool TextFlag(const char* sz) { return std::strcmp(sz ? sz : "", "0") != 0; }
}  // namespace

QvUIValue::QvUIValue() : m_pszBuffer(new char[64]()) { SetValue(""); }

QvUIValue::~QvUIValue() = default;

// Writes the view that Get_szValue reads. The own buffer behind Get_szBuffer is left alone;
// copy_stringval fills that one.
void QvUIValue::SetText(const std::string& szText) {
  if (m_pszBound) {
    if (m_nBoundSize > 0) {
      const std::size_t n = std::min(szText.size(), static_cast<std::size_t>(m_nBoundSize - 1));
      std::memcpy(m_pszBound, szText.data(), n);
      m_pszBound[n] = '\0';
    }
  } else {
    m_szValue = szText;
  }
}

void QvUIValue::SetValue(int iValue) {
  SetInt(iValue);
  // With any other m_bConvert only the integer view changes. The converted views go through their
  // own bindings too, so one call can write several bound variables.
  if (m_bConvert == 1) {
    SetFloat(static_cast<float>(iValue));
    SetText(Decimal(iValue));
    SetFlag(iValue != 0);
  }
  qvuiPostRefresh();
}

void QvUIValue::SetValue(float fValue) {
  SetFloat(fValue);
  if (m_bConvert == 1) {
    // Truncated toward zero; a float out of the integer's range keeps the nearest end.
    const float fClamped = fValue != fValue ? 0.0f : std::max(-2147483648.0f, std::min(fValue, 2147483520.0f));
    // The clamp comes before the cast because converting an out-of-range float to int is
    // undefined; 2147483520 is the largest float below 2^31. NaN gives 0 here, yet its flag below
    // is true.
    SetInt(static_cast<int>(fClamped));
    SetText(floattext(fValue));
    SetFlag(fValue != 0.0f);
  }
  qvuiPostRefresh();
}

void QvUIValue::SetValue(bool bValue) {
  SetFlag(bValue);
  if (m_bConvert == 1) {
    SetInt(bValue ? 1 : 0);
    SetFloat(bValue ? 1.0f : 0.0f);
    SetText(bValue ? "1" : "0");
  }
  qvuiPostRefresh();
}

void QvUIValue::SetValue(const char* szValue) {
  const char* sz = szValue ? szValue : "";
  m_szValue = sz;
  copy_stringval(sz);
  if (m_bConvert == 1) {
    // The views parse the whole text, not the possibly shortened copy in a bound buffer. "3.7"
    // gives integer 3, float 3.7 and flag true.
    SetInt(strtoint(sz));
    SetFloat(static_cast<float>(std::strtod(sz, nullptr)));
    SetFlag(TextFlag(sz));
  }
  qvuiPostRefresh();
}

void QvUIValue::SetValue(const wchar_t* wszValue) {
  // The wide text is stored by this setter alone; the others leave it as it was.
  m_wszValue = wszValue ? wszValue : L"";
  // Widget texts are UTF-8, as every narrow text of the program.
  const std::string sz = QvUtf8::Encode(m_wszValue);
  m_szValue = sz;
  copy_stringval(sz.c_str());
  if (m_bConvert == 1) {
    SetInt(strtoint(sz.c_str()));
    SetFloat(static_cast<float>(std::strtod(sz.c_str(), nullptr)));
    SetFlag(TextFlag(sz.c_str()));
  }
  qvuiPostRefresh();
}

void QvUIValue::SetValue(QvUIValue* pOther) {
  if (!pOther || pOther == this) return;
  // Re-evaluated before each read, since a write below may go through a binding to a variable that
  // pOther shares. The four views are copied whatever this value's m_bConvert is.
  pOther->re_eval();
  SetInt(pOther->Get_iValue());
  pOther->re_eval();
  SetFloat(pOther->Get_fValue());
  pOther->re_eval();
  copy_stringval(pOther->Get_szValue());
  pOther->re_eval();
  SetFlag(pOther->Get_bValue());
  qvuiPostRefresh();
}

void QvUIValue::copy_stringval(const char* szText) {
  const char* sz = szText ? szText : "";
  const std::size_t n = std::strlen(sz);
  if (m_pszBound) {
    if (m_nBoundSize > 0) {
      const std::size_t nCopy = std::min(n, static_cast<std::size_t>(m_nBoundSize - 1));
      // memmove, because the text may be the bound buffer itself, as Get_szValue returns it.
      std::memmove(m_pszBound, sz, nCopy);
      m_pszBound[nCopy] = '\0';
    }
    return;
  }
  // The text may be our own buffer's (a value copied from itself): copy it before resizing.
  const std::string szCopy(sz, n);
  // Growing and shrinking have separate thresholds, so lengths near a limit don't reallocate each
  // time: 64 characters grow 64 bytes to 128, and only 31 or fewer shrink them back.
  int nSize = m_nBufferSize;
  while (static_cast<std::size_t>(nSize) < n + 1) nSize *= 2;
  while (static_cast<std::size_t>(4 * n + 1) < static_cast<std::size_t>(nSize) && nSize > 64) nSize /= 2;
  if (nSize != m_nBufferSize) {
    // This frees the old block, so a pointer taken earlier from Get_szBuffer is no longer valid.
    m_pszBuffer.reset(new char[static_cast<std::size_t>(nSize)]());
    m_nBufferSize = nSize;
  }
  std::memcpy(m_pszBuffer.get(), szCopy.c_str(), n + 1);
}

void QvUIValue::re_eval() {
  if (m_bConvert != 1) return;
  // The first binding found wins, in the order integer, float, text, flag; the others are not
  // consulted as sources.
  if (m_piBound) {
    m_fValue = static_cast<float>(*m_piBound);
    // The text is rewritten only when its number differs, so a typed "0x10" survives while the
    // variable is 16.
    if (strtoint(m_pszBuffer.get()) != *m_piBound) copy_stringval(Decimal(*m_piBound).c_str());
    m_bValue = *m_piBound != 0;
  } else if (m_pfBound) {
    const float f = *m_pfBound;
    m_iValue = static_cast<int>(f != f ? 0.0f : std::max(-2147483648.0f, std::min(f, 2147483520.0f)));
    // Likewise "1.50" stays for 1.5.
    if (static_cast<float>(std::strtod(m_pszBuffer.get(), nullptr)) != f) copy_stringval(floattext(f).c_str());
    m_bValue = f != 0.0f;
  } else if (m_pszBound) {
    m_iValue = strtoint(m_pszBound);
    m_fValue = static_cast<float>(std::strtod(m_pszBound, nullptr));
    m_bValue = TextFlag(m_pszBound);
  } else if (m_pbBound) {
    m_iValue = *m_pbBound ? 1 : 0;
    m_fValue = *m_pbBound ? 1.0f : 0.0f;
    if (TextFlag(m_pszBuffer.get()) != *m_pbBound) copy_stringval(Decimal(*m_pbBound ? 1 : 0).c_str());
  } else {
    return;
  }
  // Posted whenever something is bound, even if no view changed.
  qvuiPostRefresh();
}

const char* QvUIValue::GetTypeString() const {
  static const char* const s_aszNames[] = {
      "QvUIValue",       "QvUIObject",     "QvUIGroup",         "QvUIInterface",    "QvUIFrame",
      "QvUIText",        "QvUIButton",     "QvUIOneShot",       "QvUIPopup",        "QvUIPopupMenu",
      "QvUIMenuBar",     "QvUIInput",      "QvUIButtonBox",     "QvUISlider",       "QvUIDialogBox",
      "QvUIArrowButton", "QvUIListBox",    "QvUIDial",          "QvUIFileSelector", "QvUIBiSlider",
      "QvUITriSlider",   "QvUIVerticalMenu", "QvUILargeInput",  "QvUIComboBox",     "QvUISelectBox"};
  // Searched from the highest bit, so the most derived class names the widget: bits 0, 1 and 5
  // give "QvUIText". The table's order must match the enum's bits; bit 26 lies outside it, so a
  // scroll bar goes by its other bits.
  for (int n = 24; n >= 0; --n)
    if (m_iType & (1 << n)) return s_aszNames[n];
  return "Unknown Object type.";
}

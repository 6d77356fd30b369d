// QvUIValue: the value every widget holds, readable as an integer, a float, a text and a flag, and
// optionally bound to the caller's variables (a bound variable replaces the value's own view for
// reads and writes). Setting one view sets the others while m_bConvert is 1. Widgets are told
// apart by the type bits (QV_UITYPE_*) that each class of the chain ors in. Main thread only.
//
// Implemented in BGLUI_UIVALUE.cpp.
#pragma once

#include <memory>
#include <string>

// Bit n of a widget's type, by class; a class carries the bits of all its bases.
enum qvUIType : int {
  QV_UITYPE_VALUE = 1 << 0,
  QV_UITYPE_OBJECT = 1 << 1,
  QV_UITYPE_GROUP = 1 << 2,
  QV_UITYPE_INTERFACE = 1 << 3,
  QV_UITYPE_FRAME = 1 << 4,
  QV_UITYPE_TEXT = 1 << 5,
  QV_UITYPE_BUTTON = 1 << 6,
  QV_UITYPE_ONESHOT = 1 << 7,
  QV_UITYPE_POPUP = 1 << 8,
  QV_UITYPE_POPUPMENU = 1 << 9,
  QV_UITYPE_MENUBAR = 1 << 10,
  QV_UITYPE_INPUT = 1 << 11,
  QV_UITYPE_BUTTONBOX = 1 << 12,
  QV_UITYPE_SLIDER = 1 << 13,
  QV_UITYPE_DIALOGBOX = 1 << 14,
  QV_UITYPE_ARROWBUTTON = 1 << 15,
  QV_UITYPE_LISTBOX = 1 << 16,
  QV_UITYPE_DIAL = 1 << 17,
  QV_UITYPE_FILESELECTOR = 1 << 18,
  QV_UITYPE_BISLIDER = 1 << 19,
  QV_UITYPE_TRISLIDER = 1 << 20,
  QV_UITYPE_VERTICALMENU = 1 << 21,
  QV_UITYPE_LARGEINPUT = 1 << 22,
  QV_UITYPE_COMBOBOX = 1 << 23,
  QV_UITYPE_SELECTBOX = 1 << 24,
  // The scroll bar's own bit, beside the slider's.
  QV_UITYPE_SCROLLBAR = 1 << 26,
};

// The integer of a text: leading blanks, an optional sign (blanks after it too), then "0x", "0o"
// or "0b" (either case) for base 16, 8 or 2, else decimal. 0 for an empty or null text.
int strtoint(const char* szText);
// A float as the values and range labels write it: six significant digits, fixed or with an
// exponent, whichever is shorter ("%g"), in the classic locale whatever the user's.
std::string floattext(double f);

class QvUIValue {
public:
  // Reads 0, 0.0, "" and true (a text's flag is true unless the text is "0").
  QvUIValue();
  virtual ~QvUIValue();
  QvUIValue(const QvUIValue&) = delete;
  QvUIValue& operator=(const QvUIValue&) = delete;

  // Each setter posts a redraw. The views of another value are read after re-evaluating it; its
  // text fills this value's bound buffer or own buffer.
  virtual void SetValue(QvUIValue* pOther);
  virtual void SetValue(int iValue);
  virtual void SetValue(float fValue);
  virtual void SetValue(const wchar_t* wszValue);
  virtual void SetValue(const char* szValue);
  virtual void SetValue(bool bValue);

  // The text kept in the bound buffer (never past its size) or the own buffer, which doubles as
  // long texts need and halves back for short ones, never below 64 bytes.
  void copy_stringval(const char* szText);
  // Brings the other views in line with the bound variable (nothing without one).
  void re_eval();
  int GetType() const { return m_iType; }
  // The class name of the highest type bit set; "Unknown Object type." without any.
  const char* GetTypeString() const;

  // The views as read: the bound variable when one is bound.
  int Get_iValue() const { return m_piBound ? *m_piBound : m_iValue; }
  float Get_fValue() const { return m_pfBound ? *m_pfBound : m_fValue; }
  const char* Get_szValue() const { return m_pszBound ? m_pszBound : m_szValue.c_str(); }
  bool Get_bValue() const { return m_pbBound ? *m_pbBound : m_bValue; }
  const char* Get_szBuffer() const { return m_pszBuffer.get(); }
  int Get_nBufferSize() const { return m_nBufferSize; }

  // The caller's variables; null unbinds. The text buffer holds nSize bytes with its terminator.
  void Bind(int* piValue) { m_piBound = piValue; }
  void Bind(float* pfValue) { m_pfBound = pfValue; }
  void Bind(char* pszValue, int nSize) {
    m_pszBound = pszValue;
    m_nBoundSize = nSize;
  }
  void Bind(bool* pbValue) { m_pbBound = pbValue; }

  int m_iType = QV_UITYPE_VALUE;
  int m_iValue = 0;
  float m_fValue = 0.0f;
  std::wstring m_wszValue;
  std::string m_szValue;
  bool m_bValue = true;
  int* m_piBound = nullptr;
  float* m_pfBound = nullptr;
  char* m_pszBound = nullptr;
  bool* m_pbBound = nullptr;
  int m_nBoundSize = 0;
  int m_bConvert = 1;

private:
  void SetText(const std::string& szText);
  void SetInt(int i) { *(m_piBound ? m_piBound : &m_iValue) = i; }
  void SetFloat(float f) { *(m_pfBound ? m_pfBound : &m_fValue) = f; }
  void SetFlag(bool b) { *(m_pbBound ? m_pbBound : &m_bValue) = b; }

  std::unique_ptr<char[]> m_pszBuffer;
  int m_nBufferSize = 64;
};

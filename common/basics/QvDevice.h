// The progress and abort hooks that long operations (texture filters, exports) report to and poll.
#pragma once

#include <string>

// The progress and abort hooks of long operations. The front end shows the progress; the
// stop-everything action sets the abort request.
class QvDevice {
public:
  bool CheckForAbort() const { return m_bAbort; }
  // Progress only grows unless forced.
  void SetCurrentProgress(long nValue, bool bForce) {
    if (bForce || nValue > m_nProgress) m_nProgress = nValue;
  }
  void LetBreathes() {}
  void XError(const wchar_t*, int) {}
  bool SendMessageToMainWnd(unsigned, unsigned, unsigned) { return true; }
  bool PostMessageToMainWnd(unsigned, unsigned, unsigned) { return true; }

  bool m_bAbort = false;
  int m_nProgressRange = 10;
  long m_nProgress = 0;
  std::wstring m_wszProgressText;
};

// Holder of the one process-wide QvDevice (main thread).
class QvObject {
public:
  static QvDevice m_Device;
};

#include "basics/QvOSDependent.h"

#include "basics/QvSystemLog.h"

namespace {

// Answers every panel with its default button: the platform of tests and tools.
class QvOSPlatformHeadless final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
};

std::mutex s_kPlatformMutex;
boost::shared_ptr<QvOSPlatform> s_spOSPlatform;

}  // namespace

boost::shared_ptr<QvOSDependent> QvOSDependent::Get_spOSDependent() {
  static boost::shared_ptr<QvOSDependent> s_spOSDependent(new QvOSDependent());
  return s_spOSDependent;
}

void QvOSDependent::Set_spOSPlatform(const boost::shared_ptr<QvOSPlatform>& spPlatform) {
  std::lock_guard<std::mutex> lock(s_kPlatformMutex);
  s_spOSPlatform = spPlatform;
}

boost::shared_ptr<QvOSPlatform> QvOSDependent::Get_spOSPlatform() {
  std::lock_guard<std::mutex> lock(s_kPlatformMutex);
  if (!s_spOSPlatform) s_spOSPlatform.reset(new QvOSPlatformHeadless());
  return s_spOSPlatform;
}

bool QvOSDependent::Get_bOSPanelError(const wchar_t* wszMessage) {
  qvPanelRecord record;
  record.wszTitle = Get_wszProductName();
  record.wszMessage = wszMessage ? wszMessage : L"";
  QvSystemLog::Error(record.wszMessage);
  record.bAnswer = Get_spOSPlatform()->ShowPanelError(record.wszTitle, record.wszMessage);
  Record(record);
  return record.bAnswer;
}

bool QvOSDependent::Get_bOSPanelYesNo(const std::wstring& wszTitle, const std::wstring& wszMessage, unsigned nButtons,
                                      bool bNoButton) {
  qvPanelRecord record;
  record.wszTitle = wszTitle;
  record.wszMessage = wszMessage;
  record.bQuestion = true;
  record.bAnswer = Get_spOSPlatform()->ShowPanelYesNo(wszTitle, wszMessage, nButtons, bNoButton);
  Record(record);
  return record.bAnswer;
}

bool QvOSDependent::OSView_Redraw() { return Get_spOSPlatform()->RedrawView(); }

void QvOSDependent::Record(const qvPanelRecord& record) {
  // Only the recent past is worth keeping: a long session must not grow without bound.
  const size_t kMaxRecords = 256;
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_vPanelLog.size() >= kMaxRecords) m_vPanelLog.erase(m_vPanelLog.begin());
  m_vPanelLog.push_back(record);
}

std::vector<qvPanelRecord> QvOSDependent::Get_vPanelLog() const {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  return m_vPanelLog;
}

void QvOSDependent::ClearPanelLog() {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vPanelLog.clear();
}

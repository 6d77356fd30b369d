/*
 * Polls QvSafeWriter through the Qt event loop, 5 ms apart, until no write is under way, then
 * reports how many files were placed beyond the caller's starting count.
 */
#include "QvSaveReport.h"

#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"

#include <QTimer>

namespace {

void ReportOnceWritten(QObject* pContext, std::uint64_t nPlacedFrom, const std::function<void(const std::wstring&)>& fnTrace) {
  if (QvSafeWriter::Get_nUnderWay() > 0) {
    constexpr int kAgainMs = 5;
    // Bound to pContext: if that object is destroyed first, the polling ends and no report comes.
    QTimer::singleShot(kAgainMs, pContext,
                       [pContext, nPlacedFrom, fnTrace] { ReportOnceWritten(pContext, nPlacedFrom, fnTrace); });
    return;
  }
  // 12 placed with a start of 10 reports 2.
  const std::wstring wszReport = L"saved files written " + std::to_wstring(QvSafeWriter::Get_nPlaced() - nPlacedFrom);
  if (fnTrace)
    fnTrace(wszReport);
  else
    QvSystemLog::Info(wszReport);
}

}  // namespace

void QvReportSaveWritten(QObject* pContext, const std::wstring& wszAnswer, std::uint64_t nPlacedFrom,
                         const std::function<void(const std::wstring&)>& fnTrace) {
  // "file(save,0)", "file(save,selected)" and "file(saveas,0)", whatever their result.
  if (wszAnswer.rfind(L"file(save", 0) != 0) return;
  ReportOnceWritten(pContext, nPlacedFrom, fnTrace);
}

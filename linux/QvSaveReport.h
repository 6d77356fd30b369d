// The scripted run's report that a save's files are all written: scripts read a saved lesson only
// after it, not after the save's answer, which comes once its command returns.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

// After a traced answer: when it is a save's, "saved files written N" goes to fnTrace (the system
// log without one) once no write is under way, N the files put in place since nPlacedFrom (taken
// before the command ran). Then at once when nothing is pending; otherwise from the event loop of
// pContext, as soon as the writes under way ended.
void QvReportSaveWritten(QObject* pContext, const std::wstring& wszAnswer, std::uint64_t nPlacedFrom,
                         const std::function<void(const std::wstring&)>& fnTrace);

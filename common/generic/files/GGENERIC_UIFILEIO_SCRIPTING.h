// The built-in test script of the Help menu: a fixed list of ordinary command pairs, chosen by
// the target slide's template, run through the command manager as a user would issue them.
// QvUIFileIO::CreateTestProject runs it (GGENERIC_UIFILEIO_SCRIPTING.cpp, declared with the file
// service in GGENERIC_UIFILEIO.h); it reads and writes no file.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

// One step of a script: a command name and its parameter text.
class QvBatchEntry : public boost::enable_shared_from_this<QvBatchEntry> {
public:
  QvBatchEntry(const std::wstring& wszCommand, const std::wstring& wszParams) : m_wszCommand(wszCommand), m_wszParams(wszParams) {}
  std::wstring m_wszCommand;
  std::wstring m_wszParams;
};

namespace QvTestScript {
// The three scripts.
enum qvTestScript : int { QV_TESTSCRIPT_KEYBOARD = 0, QV_TESTSCRIPT_GUITAR, QV_TESTSCRIPT_BASS };
// The script of a slide template (a qvSlideTemplate): guitar for Movie + Guitar and Audio +
// Guitar (3, 6), bass for Movie + Bass and Audio + Bass (5, 8), keyboard for every other value.
qvTestScript Get_eScript(int eSlideTemplate);
// The script's steps followed by the two closing ones ("update" of the beat box, then of the
// edited movie): 27, 100 or 41 steps.
std::vector<boost::shared_ptr<QvBatchEntry>> Get_vspSteps(qvTestScript eScript);
}  // namespace QvTestScript

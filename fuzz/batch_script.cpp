// A batch script is a text file a teacher may have edited by hand: every line parses or is skipped
// without throwing.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::wstring wszScript = QvUtf8::Decode(std::string(reinterpret_cast<const char*>(pData), nSize));
  std::wistringstream in(wszScript);
  std::wstring wszLine;
  while (std::getline(in, wszLine)) {
    std::wstring wszVariable, wszName, wszParams;
    QvStlCommandBatch::Parse_ScriptLine(wszLine, &wszVariable, &wszName, &wszParams);
  }
  return 0;
}

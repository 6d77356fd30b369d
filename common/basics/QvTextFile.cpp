// Whole-file text writing through the safe writer.
#include "basics/QvTextFile.h"

#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"

#include <fstream>

bool QvTextFile::SimpleTextFile_Write(const std::wstring& wszPath, const std::wstring& wszText) {
  return SimpleTextFile_Write(wszPath, QvUtf8::Encode(wszText));
}

bool QvTextFile::SimpleTextFile_Write(const std::wstring& wszPath, const std::string& szText) {
  if (wszPath.empty()) return false;
  QvSafeWriter writer(wszPath);
  {
    std::ofstream os(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    if (!os) return false;
    os << szText << '\n';
    // The flush pushes the buffered bytes out now, so that a full disk shows in the stream state
    // read next; the block's end then closes the file before Finish runs.
    os.flush();
    writer.m_bSuccess = static_cast<bool>(os);
  }
  return writer.Finish();
}

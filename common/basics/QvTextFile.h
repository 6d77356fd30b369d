// Plain text files written whole: the diagnostic print-outs (cameras, views, transforms, focus
// presets) and any caller that hands over one finished text.
#pragma once

#include <string>

class QvTextFile {
public:
  // Writes the text and one line end to the file, replacing what it held. Wide text is written as
  // UTF-8 and narrow text byte for byte; the process locale is never touched. The new content takes
  // the file's place only once it is complete, so a failed write leaves the old file as it was.
  // False when the file could not be written.
  static bool SimpleTextFile_Write(const std::wstring& wszPath, const std::wstring& wszText);
  static bool SimpleTextFile_Write(const std::wstring& wszPath, const std::string& szText);
};

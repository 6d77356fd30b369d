// Texture fonts (".txf") are read from files: any bytes load as a font with every glyph record
// and the whole bitmap its header declares, or are refused, never reading past the file nor making
// room for more than the file holds. A loaded font is written and read back the same.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/QvTXF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const std::filesystem::path fsFont =
      std::filesystem::temp_directory_path() / ("qv-fuzz-font-" + std::to_string(::getpid()) + ".txf");
  {
    std::ofstream out(fsFont, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  QvTXF font;
  if (font.Load(fsFont.c_str())) {
    if (font.m_vGlyphs.size() != font.m_nGlyphs) __builtin_trap();
    if (font.m_vBitmap.size() < std::size_t(font.m_nWidth) * font.m_nHeight) __builtin_trap();
    QvTXF again;
    if (font.Save(fsFont.c_str()) && (!again.Load(fsFont.c_str()) || !(again == font))) __builtin_trap();
  }
  std::error_code ec;
  std::filesystem::remove(fsFont, ec);
  return 0;
}

// RTF documents as the converter reads them into an HTML page: any bytes end without a crash, in
// time linear in their size, and every attribute the page opens it closes again (but after a table
// cell, whose group drops what was set after the cell without closing it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "xrtf/XRTF_HTML.h"

namespace {
void Check(bool b) {
  if (!b) std::abort();
}

std::size_t CountOf(const std::string& sz, const std::string& szWhat) {
  std::size_t n = 0;
  for (std::size_t i = sz.find(szWhat); i != std::string::npos; i = sz.find(szWhat, i + 1)) ++n;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData), nSize));
  std::ostringstream out, log;
  {
    format::utils::stream_source src(in);
    QvHtml html(out);  // no picture folder: picture bytes are dropped, nothing reaches the disk
    format::utils::stream_logger logger(log, true, true, true);
    format::parsers::rtf parser(src, html, logger);
  }
  const std::string sz = out.str();
  Check(sz.compare(0, 12, "<html><head>") == 0);
  // Zero bytes and carriage returns vanish from a word's name: "ce", a zero byte and "ll" make "cell".
  std::string szWords(reinterpret_cast<const char*>(pData), nSize);
  szWords.erase(std::remove_if(szWords.begin(), szWords.end(), [](char c) { return c == 0 || c == '\r'; }),
                szWords.end());
  if (szWords.find("cell") != std::string::npos) return 0;
  Check(CountOf(sz, "<b>") == CountOf(sz, "</b>"));
  Check(CountOf(sz, "<font ") == CountOf(sz, "</font>"));
  Check(CountOf(sz, "<span>") == CountOf(sz, "</span>"));
  return 0;
}

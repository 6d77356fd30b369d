// Chord charts come from the clipboard and from text files of any origin: any bytes, read as UTF-8,
// become sections of a slide or add nothing, never crash, and leave a song the rest of the program
// can play: every section as many vox lines as changes, the tempo within 40 ... 200 and the first
// section of the read in place.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_SECTION.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::wstring wszText = QvUtf8::Decode(std::string(reinterpret_cast<const char*>(pData), nSize));
  boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Set_nBpm(120);
  if (!QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_Mem(wszText, spSlide, true)) std::abort();
  if (!spSlide->Get_spSection(0)) std::abort();
  for (unsigned zi = 0; const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(zi); ++zi)
    if (spSection->Get_nChanges() != spSection->Get_nVoxLines()) std::abort();
  if (spSlide->Get_nBpm() < 40 || spSlide->Get_nBpm() > 200) std::abort();
  return 0;
}

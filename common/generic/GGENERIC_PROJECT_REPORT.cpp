// The project's state report: a diagnostic text, slide by slide, for the user-interface state
// dump. Parts the slide model does not hold yet (its camera, frame layers and instrument) are
// left out; a slide without a camera reports it "Undefined".
#include <boost/format.hpp>
#include <filesystem>

#include "generic/GGENERIC_FSPATH.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_PROJECT.h"
#include "generic/GGENERIC_SLIDE.h"
#include "generic/GGENERIC_SLIDECANVAS.h"
#include "generic/GGENERIC_UTILS.h"
#include "generic/GGENERIC_TRACK.h"

namespace {

std::wstring ParentName(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvItem> spParent = spItem->Get_spParentItem();
  return spParent ? spParent->Get_wszName() : std::wstring(L"Nil");
}

void AppendSlide(const boost::shared_ptr<QvSlide>& spSlide, std::wstring& wszText) {
  wszText += spSlide->Get_wszName() + L"\n";
  // Slides carry no camera of their own in this build.
  wszText += L"Camera\t= Undefined\n";
  const qvPathPart ePart = static_cast<qvPathPart>(0);
  wszText += (boost::wformat(L"Color \t= %3.2f, %3.2f, %3.2f\n") % spSlide->Get_kColor_r(ePart) %
              spSlide->Get_kColor_g(ePart) % spSlide->Get_kColor_b(ePart))
                 .str();
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas()) {
    const unsigned nCells = spCanvas->Get_nItems(0);
    for (unsigned zi = 0; zi < nCells; ++zi) {
      const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Get_spSlideCell(zi);
      if (!spCell) continue;
      wszText += (boost::wformat(L"#Ce[%i] \t= %s\n") % zi %
                  QvGenericUtils::Get_wszSlideCell(spCell->Get_eSlideCell(), false))
                     .str();
    }
  }
  const unsigned nTracks = spSlide->Get_nItems(QV_SLIDEROOT_TRACK);
  for (unsigned zi = 0; zi < nTracks; ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(static_cast<int>(zi));
    if (!spTrack) continue;
    wszText += (boost::wformat(L"+Tk[%i]=%s, Par=%s\n") % zi % spTrack->Get_wszName() % ParentName(spTrack)).str();
  }
  if (const boost::shared_ptr<QvMediaEntry> spAudio = spSlide->Get_spSlideMediaEntry(0)) {
    const unsigned nObservers = spAudio->Get_nTrackObservers();
    for (unsigned zi = 0; zi < nObservers; ++zi) {
      const boost::shared_ptr<QvTrack> spObserver = spAudio->Get_spTrackObserver(zi);
      if (!spObserver) continue;
      wszText +=
          (boost::wformat(L"@Obv[%i]=%s, Par=%s\n") % zi % spObserver->Get_wszName() % ParentName(spObserver)).str();
    }
  }
  wszText += L"\n";
}

}  // namespace

std::wstring QvProject::Get_wszProjectState() {
  std::wstring wszText = L"Project: " + QvStdPath(Get_wfsPath()).filename().wstring() + L"\n\n";
  // The count is read again for every index: the report must not run past a list that shrank.
  for (unsigned zj = 0; zj < Get_nMediaEntriesByType(QV_MEDIA_SLIDE); ++zj) {
    if (const boost::shared_ptr<QvSlide> spSlide = Get_spSlide(zj)) AppendSlide(spSlide, wszText);
  }
  return wszText;
}

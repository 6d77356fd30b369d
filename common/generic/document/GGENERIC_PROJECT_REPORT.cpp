// The project's state report: a diagnostic text, slide by slide, for the user-interface state
// dump: camera, frame layers, instrument, colour, cells, tracks and auto-audio observers. It only
// reads: a scene without a camera is reported "Undefined", not given one.
#include <boost/format.hpp>
#include <filesystem>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "music/GMUSIC_UTILS.h"

namespace {

std::wstring ParentName(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvItem> spParent = spItem->Get_spParentItem();
  return spParent ? spParent->Get_wszName() : std::wstring(L"Nil");
}

// The camera of the slide's scene as it stands; asking the slide would make one for a scene that
// has none, and a report must leave the model as it found it.
boost::shared_ptr<QvCamera> ExistingCamera(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvMediaEntry> spEntry = spSlide->Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvGeometry> spGeometry =
      spEntry ? boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem()) : nullptr;
  if (!spGeometry || spGeometry->Get_bEmptyItems(QV_GEOROOT_CAMERA)) return {};
  return spGeometry->Get_spCamera();
}

std::wstring CameraText(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvCamera> spCamera = ExistingCamera(spSlide);
  if (!spCamera) return {};
  unsigned ziFocus = 0;
  std::wstring wszFocus;
  spCamera->FindInstrFocus(spSlide->Get_eInstrument(), ziFocus, wszFocus);
  return (boost::wformat(L"%s, %s, zi=%i/%i, match=%s") % wszFocus %
          spCamera->Get_wszName_wszItemType_wszShortID(false, false, true) %
          (spCamera->Get_ziIndexInContainer() + 1) % spCamera->Get_nEntriesInContainer() %
          (spCamera->GeoChannels_ItemStateMatch(0.0) ? L"Y" : L"N"))
      .str();
}

const wchar_t* OnOffTitle(bool b) { return b ? L"On" : L"Off"; }

void AppendSlide(const boost::shared_ptr<QvSlide>& spSlide, std::wstring& wszText) {
  wszText += spSlide->Get_wszDetailedName() + L"\n";
  const std::wstring wszCamera = CameraText(spSlide);
  wszText += L"Camera\t= " + (wszCamera.empty() ? std::wstring(L"Undefined") : wszCamera) + L"\n";
  wszText += (boost::wformat(L"Layers \t= Fr:%s, In:%s, Bk:%s\n") % OnOffTitle(spSlide->m_abFrameLayers[0]) %
              OnOffTitle(spSlide->m_abFrameLayers[1]) % OnOffTitle(spSlide->m_abFrameLayers[2]))
                 .str();
  wszText += (boost::wformat(L"Instr \t\t= %s - %s\n") % QvMusicUtils::Get_wszInstrument(spSlide->Get_eInstrument()) %
              QvGeoUtils::Get_wszGeoModel(spSlide->Get_eInstrument(), spSlide->Get_ziInstrModel(), false))
                 .str();
  const qvPathPart ePart = QV_PATHPART_FILL;
  wszText += (boost::wformat(L"Color \t= %3.2f, %3.2f, %3.2f\n") % spSlide->Get_kColor_r(ePart) %
              spSlide->Get_kColor_g(ePart) % spSlide->Get_kColor_b(ePart))
                 .str();
  // The report reads the slide as it is: a slide without a page gets none from it.
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas(0)) {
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
  std::wstring wszText = L"Project: " + QvWidePath(QvStdPath(Get_wfsPath()).filename()) + L"\n\n";
  // The count is read again for every index: the report must not run past a list that shrank.
  for (unsigned zj = 0; zj < Get_nMediaEntriesByType(QV_MEDIA_SLIDE); ++zj) {
    if (const boost::shared_ptr<QvSlide> spSlide = Get_spSlide(zj)) AppendSlide(spSlide, wszText);
  }
  return wszText;
}

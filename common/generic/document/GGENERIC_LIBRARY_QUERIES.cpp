// Library queries that combine the current targets and the selection into what playback, export,
// the media popups and the diagnostics ask for: the entry that plays and its titles, the item to
// export, the popup lists of media entries and a two-line summary of an entry.
#include <boost/format.hpp>

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"

namespace {

constexpr int kSlideMediaAutoAudio = 0;

const wchar_t* YesNo(bool b) { return b ? L"yes" : L"no"; }

std::wstring FileName(const boost::filesystem::path& wfsPath) { return QvWidePath(QvStdPath(wfsPath).filename()); }

}  // namespace

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spPlayableMediaEntry() {
  const boost::shared_ptr<QvItem> spSelected = Get_spSelectedItem();
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (spSelected && spSelected->Get_eItemType() == QV_ITEMTYPE_CLIP) {
    if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spSelected))
      spEntry = spClip->m_spMediaEntry;
  } else if (spSelected && spSelected->Get_eItemType() == QV_ITEMTYPE_TRACK) {
    spEntry = spSelected->Get_spImageMediaEntry();
  }
  if (spEntry) return spEntry;
  const boost::shared_ptr<QvMediaEntry> spTarget = Get_spTargetMediaEntry();
  if (!spTarget) return {};
  const qvMedia eMedia = spTarget->Get_eMedia();
  return eMedia == QV_MEDIA_SLIDE || eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI ? spTarget
                                                                                          : boost::shared_ptr<QvMediaEntry>();
}

void QvLibrary::Get_wszPlaybackTitles(std::wstring& wszTitle, std::wstring& wszFile, bool bMarkModified) {
  const boost::shared_ptr<QvMediaEntry> spPlayable = Get_spPlayableMediaEntry();
  boost::shared_ptr<QvTrack> spTrack = Get_spTargetTrack();
  if (spTrack && !spTrack->m_bSelected) spTrack.reset();

  if (spTrack)
    wszTitle = spTrack->Get_wszName() + L"(track) ";
  else if (spPlayable)
    wszTitle = FileName(spPlayable->Get_wfsPath());
  else
    wszTitle = Get_wszTargetEditableItemTitle();
  wszFile = spPlayable ? FileName(spPlayable->Get_wfsPlaybackFilePath(nullptr)) : std::wstring(L"--");

  if (!bMarkModified) return;
  boost::shared_ptr<QvItem> spItem = Get_spLibrary()->Get_spTargetEditableItem();
  if (!spItem && QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() == QV_FLOATINGBOX_TIMELINE)
    spItem = Get_spTargetSlide();
  if (!spItem) return;
  if (spItem->Get_bModified()) wszTitle += L" *";
  if (spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE)
    if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
      if (spSlide->m_bNeedsUpdateMidiPreview) wszFile += L" *";
}

boost::shared_ptr<QvMovie> QvLibrary::Get_spPlaybackMovie() {
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide())
    if (const boost::shared_ptr<QvMovie> spMovie = spSlide->Get_spTempMovie()) return spMovie;
  if (const boost::shared_ptr<QvTrack> spTrack = Get_spTargetTrack()) return spTrack->Get_spPlaybackMovie();
  return {};
}

boost::shared_ptr<QvItem> QvLibrary::Get_spExportableItem(qvMedia eMedia, boost::shared_ptr<QvMediaEntry>& spEntry) {
  spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_MEDIA_ENTRY, false));
  if (!spEntry || !QvUIFileIO::Get_bMediaExportable(spEntry->Get_eMedia(), eMedia)) return {};
  if (!spEntry->Get_spItem()) spEntry->ForceLoadItem();
  return spEntry->Get_spItem();
}

bool QvLibrary::Get_wszSummary_MediaEntry(boost::shared_ptr<QvProject> spProject, int ziEntry, std::wstring& wszFirst,
                                          std::wstring& wszSecond) {
  if (!spProject) return false;
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(ziEntry);
  if (!spEntry) return false;
  wszFirst = (boost::wformat(L"MediaEntry %2i --") % ziEntry).str() + L" Name: " + spEntry->Get_wszName() +
             L", Type: " + QvGenericUtils::Get_wszMedia(spEntry->Get_eMedia(), QV_IMAGE_BITMAP) +
             L", Modified: " + YesNo(spEntry->Get_bModified()) + L", MediaAllocated: " +
             YesNo(static_cast<bool>(spEntry->Get_spItem())) + L", MediaFileExists: " +
             YesNo(spEntry->Get_bMediaFileExist()) + L", Path: " + FileName(spEntry->Get_wfsPath());
  const boost::filesystem::path wfsPreview = spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM);
  std::error_code ec;
  const bool bPreviewExists = !wfsPreview.empty() && std::filesystem::exists(QvStdPath(wfsPreview), ec);
  wszSecond = std::wstring(L"PreviewAllocated: ") + YesNo(static_cast<bool>(spEntry->m_spPreviewTexture)) +
              L", PreviewFileExists: " + YesNo(bPreviewExists) + L", PreviewPath: " + FileName(wfsPreview);
  return true;
}

unsigned QvLibrary::Get_vwszMediaEntries(qvMedia eMedia, boost::shared_ptr<QvMediaEntry> spCurrent,
                                         std::vector<std::wstring>& vwszNames) {
  const boost::shared_ptr<QvProject> spProject = Get_spTargetProject();
  if (!spProject) return 0;
  vwszNames.push_back(L"None");
  unsigned ziCurrent = 0;
  const unsigned n = spProject->Get_nMediaEntriesByType(eMedia);
  for (unsigned zi = 0; zi < n; ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntryByType(eMedia, zi, false, true);
    if (!spEntry) continue;
    vwszNames.push_back(spEntry->Get_wszName());
    if (spCurrent && spEntry == spCurrent) ziCurrent = zi + 1;
  }
  return ziCurrent;
}

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spSelectedMediaEntry(qvMedia eMedia, unsigned ziPosition) {
  const boost::shared_ptr<QvProject> spProject = Get_spTargetProject();
  if (!spProject || ziPosition == 0) return {};
  return spProject->Get_spMediaEntryByType(eMedia, ziPosition - 1, false, true);
}

boost::shared_ptr<QvClip> QvLibrary::Get_spSelectedClip() {
  const boost::shared_ptr<QvItem> spSelected = Get_spSelectedItem();
  if (!spSelected || spSelected->Get_eItemType() != QV_ITEMTYPE_CLIP) return {};
  return boost::dynamic_pointer_cast<QvClip>(spSelected);
}

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spSelectedClipMediaEntry() {
  const boost::shared_ptr<QvClip> spClip = Get_spSelectedClip();
  return spClip ? spClip->m_spMediaEntry : boost::shared_ptr<QvMediaEntry>();
}

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spSlideMediaEntry_AutoAudio() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  return spSlide ? spSlide->Get_spSlideMediaEntry(kSlideMediaAutoAudio) : boost::shared_ptr<QvMediaEntry>();
}

void QvLibrary::Set_spSlideMediaEntry_AutoAudio(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide())
    spSlide->Set_spSlideMediaEntry(kSlideMediaAutoAudio, spEntry);
}

void QvLibrary::Apply_ziTempReferenceTrack() {
  const QvItemVector vspProjects = m_avspRoots[QV_LIBROOT_PROJECT];
  for (const boost::shared_ptr<QvItem>& spItem : vspProjects)
    if (const boost::shared_ptr<QvProject> spProject = boost::dynamic_pointer_cast<QvProject>(spItem))
      spProject->Apply_ziTempReferenceTrack();
}

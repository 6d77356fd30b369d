// What the library answers the scene's material services: the target project's media entries
// and the file service's last added one for a textured material, the library's filing of a
// preview or instrument scene, and the target slide's request to update its movie's focus.
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

bool QvLibraryItemHost::Get_bTargetProject() { return static_cast<bool>(QvLibrary::Get_spTargetProject()); }

boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Get_spTargetProjectMediaEntryByTitle(const std::wstring& wszTitle) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  return spProject && !wszTitle.empty() ? spProject->Get_spMediaEntryByTitle(wszTitle.c_str()) : nullptr;
}

// The file service keeps one last entry whatever its kind; it answers by kind, so every kind is
// asked and at most one answers.
boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Get_spLastAddedMediaEntry() {
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  for (int e = 0; e < QV_MEDIA_COUNT; ++e)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = spIO->Get_spLastAddedMediaEntry_ForMedia(static_cast<qvMedia>(e)))
      return spEntry;
  return {};
}

void QvLibraryItemHost::LoadMediaEntry_ForTexture(const boost::shared_ptr<QvMediaEntry>& spEntry, bool bListed) {
  if (!spEntry) return;
  if (!spEntry->Get_spItem()) spEntry->ForceLoadItem();
  spEntry->m_bShowInMediaBay = bListed;
  spEntry->Set_bModified(false);
}

bool QvLibraryItemHost::AddToLibrary(const boost::shared_ptr<QvItem>& spItem) {
  return QvLibrary::Get_spLibrary()->Add(spItem);
}

void QvLibraryItemHost::Set_bTargetMovieNeedFocusUpdate(bool bNeeds) { QvSlide::Set_bTargetMovieNeedFocusUpdate(bNeeds); }

bool QvLibraryItemHost::Get_bTargetMovieNeedFocusUpdate() { return QvSlide::Get_bTargetMovieNeedFocusUpdate(); }

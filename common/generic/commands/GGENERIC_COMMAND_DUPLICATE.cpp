// The duplicate command: a whole slide through the library's slide copy, or the selection through
// the item clipboard and the "forduplicate" paste.
#include "generic/commands/GGENERIC_COMMAND_DUPLICATE.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND_CUTCOPYPASTE.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"

namespace {

// Execute sends this key code to the target slide's OnKey, between the copy and the paste.
constexpr unsigned kKeyRight = 358;

// This is the live list, not a copy: assigning through the pointer replaces the project's entries
// in place, which is how Put swaps them.
QvItemVector* MediaEntries(QvProject& project) { return project.Get_pvspItems(0); }
QvItemVector* LibrarySlides() { return QvLibrary::Get_spLibrary()->Get_pvspItems(QV_LIBROOT_SLIDE); }
// The library's lists that a slide's own copies of its notation and scene join.
constexpr std::array<qvLibRoot, 2> kLibMedia = {QV_LIBROOT_NOTATION, QV_LIBROOT_GEOMETRY};
// Copies of both lists, in the order of kLibMedia. Put_LibraryMedia writes them back by the same
// index, so slot 0 is notation and slot 1 geometry in both directions.
std::array<QvItemVector, 2> LibraryMedia() {
  std::array<QvItemVector, 2> avsp;
  for (size_t k = 0; k < kLibMedia.size(); ++k) avsp[k] = *QvLibrary::Get_spLibrary()->Get_pvspItems(kLibMedia[k]);
  return avsp;
}
void Put_LibraryMedia(const std::array<QvItemVector, 2>& avsp) {
  for (size_t k = 0; k < kLibMedia.size(); ++k) *QvLibrary::Get_spLibrary()->Get_pvspItems(kLibMedia[k]) = avsp[k];
}

// Clips are derived from the entry lists, so this has to follow each change of those lists, for
// the project and for the target slide when there is one.
void RebuildClips(QvProject& project) {
  project.Update_vClips();
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->Update_vClips();
}

}  // namespace

// Besides answering, this records the slide and its media entry, whichever of the two the item
// leads to first. Undo and Redo later read that pair to tell a slide duplication from a pasted
// one. An item of another type leaves both as they were.
bool QvPimplDuplicate::Get_bFoundSlideToDuplicate(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_MEDIA_ENTRY:
      m_spMediaEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
      if (m_spMediaEntry) m_spSlide = m_spMediaEntry->Get_spItem_SLIDE();
      break;
    case QV_ITEMTYPE_SLIDE:
      m_spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
      if (m_spSlide) m_spMediaEntry = m_spSlide->Get_spAssociatedMediaEntry();
      break;
    case QV_ITEMTYPE_CLIP:
      if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem)) {
        m_spMediaEntry = spClip->m_spMediaEntry;
        if (m_spMediaEntry) m_spSlide = m_spMediaEntry->Get_spItem_SLIDE();
      }
      break;
    default:
      break;
  }
  return static_cast<bool>(m_spSlide);
}

bool QvPimplDuplicate::Execute_DuplicateSlide() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!m_spSlide || !m_spMediaEntry || !spProject) return false;
  // The lists are copied before the library adds anything; the same lists copied after it give Put
  // two complete states to swap, with no need to work out single insertions.
  m_vspMediaEntries_BEFORE = *MediaEntries(*spProject);
  m_vspLibSlides_BEFORE = *LibrarySlides();
  m_avspLibMedia_BEFORE = LibraryMedia();
  boost::shared_ptr<QvMediaEntry> spEntry;
  // When no slide could be made, m_bDuplicated stays false, so a later undo or redo finds nothing
  // to swap and leaves the lists alone.
  if (!QvLibrary::Get_spLibrary()->GenNewSlide_Memory(true, spEntry)) return true;
  m_spSlideNew = spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
  m_vspMediaEntries_AFTER = *MediaEntries(*spProject);
  m_vspLibSlides_AFTER = *LibrarySlides();
  m_avspLibMedia_AFTER = LibraryMedia();
  // Set only once both states are recorded: Put refuses to run without it, as it would otherwise
  // replace the lists with empty ones.
  m_bDuplicated = true;
  RebuildClips(*spProject);
  if (spEntry) {
    QvStlCommandManager::Get_spStlCommandManager()->SelectAfterCommand(spEntry, false);
    spEntry->Set_bModified(true);
    const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
    // The side panel is switched to slides only when it is in another mode.
    if (QvLibrary::m_eInspectorDrawMode != 1) spManager->Execute(L"drawmode", L"side_drawmode,slides");
    spManager->Execute(L"file", L"save,0");
  }
  spProject->CheckValidSlideshow();
  return true;
}

// The entries in the after list that the before list lacks, compared by pointer: with A, B before
// and A, B, C after, the answer is C. It reads the two recorded lists, not the project's current
// one, so it gives the same answer during an undo and a redo.
std::vector<boost::shared_ptr<QvMediaEntry>> QvPimplDuplicate::Get_vspAddedEntries() const {
  std::vector<boost::shared_ptr<QvMediaEntry>> vspAdded;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries_AFTER)
    if (std::find(m_vspMediaEntries_BEFORE.begin(), m_vspMediaEntries_BEFORE.end(), spItem) == m_vspMediaEntries_BEFORE.end())
      if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
        vspAdded.push_back(spEntry);
  return vspAdded;
}

// The duplication saved the lesson with the copy: its files leave with it, to the Trash, as a
// created slide's do, and come back with it.
bool QvPimplDuplicate::Put(bool bAfter) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!m_spSlide || !m_spMediaEntry || !spProject || !m_bDuplicated) return false;
  if (!bAfter) {
    // Gathered afresh at every undo: without the clearing, a second undo after a redo would list
    // each file twice and break the pairing with the Trash paths.
    m_vfsFiles.clear();
    m_vfsTrashed.clear();
    for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspAddedEntries()) {
      std::vector<boost::filesystem::path> vwfsFiles;
      spEntry->Read_PendingPreview();
      spEntry->Get_vwszDependentFilePaths(vwfsFiles);
      for (const boost::filesystem::path& wfsFile : vwfsFiles) m_vfsFiles.push_back(QvStdPath(wfsFile));
    }
  }
  *MediaEntries(*spProject) = bAfter ? m_vspMediaEntries_AFTER : m_vspMediaEntries_BEFORE;
  *LibrarySlides() = bAfter ? m_vspLibSlides_AFTER : m_vspLibSlides_BEFORE;
  // These lists are swapped together with the entries and slides, so that the library does not
  // keep notation or a scene whose slide has gone.
  Put_LibraryMedia(bAfter ? m_avspLibMedia_AFTER : m_avspLibMedia_BEFORE);
  if (!bAfter) {
    QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(m_vfsFiles, m_vfsTrashed, true);
  } else {
    // The arguments are those of the undo in reverse: from the places in the Trash back to the
    // original paths.
    QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(m_vfsTrashed, m_vfsFiles);
    // A save between the undo and the redo wrote the lesson without the copy: it is written again
    // at the next save, whatever came back from the Trash.
    for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspAddedEntries())
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bModified(true);
    spProject->Set_bModified(true);
  }
  // The clips must be rebuilt before the switch below, which finds the slide to show through its
  // clip in the project.
  RebuildClips(*spProject);
  // An undo returns to the slide the selection named, a redo goes to the copy.
  SwitchToSavedSlide(bAfter ? m_spSlideNew : m_spSlide);
  spProject->CheckValidSlideshow();
  return true;
}

bool QvPimplDuplicate::Undo_DuplicateSlide() { return Put(false); }

bool QvPimplDuplicate::Redo_DuplicateSlide() { return Put(true); }

// Answers true even when there is no project, slide or clip to switch to; the view then stays
// where it is.
bool QvPimplDuplicate::SwitchToSavedSlide(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject || !spSlide) return true;
  // The entry is passed empty, so the clip is looked up by the slide alone.
  if (const boost::shared_ptr<QvClip> spClip = spProject->Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry>(), spSlide)) {
    QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spClip);
    QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_SPACE);
    QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  }
  return true;
}

// The inner copy and paste belong to this command and are run directly, so that their undo and
// redo go through this one.
QvStlCommandDuplicate::QvStlCommandDuplicate(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplDuplicate>()) {
  m_spPimpl->m_spCommandCopy = boost::make_shared<QvStlCommandCopy>(L"copy", L"");
  m_spPimpl->m_spCommandPaste = boost::make_shared<QvStlCommandPaste>(L"paste", L"");
}

QvStlCommandDuplicate::~QvStlCommandDuplicate() = default;

// A selection that leads to a slide is handled first and never reaches the item clipboard; the
// test for duplicable kinds applies only to the rest.
int QvStlCommandDuplicate::Execute(const wchar_t*) {
  QvPimplDuplicate& pimpl = *m_spPimpl;
  // Nothing selected answers the library itself, which no way duplicates.
  const boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
  if (!spSelected) return QV_CMDRESULT_FAILED;
  if (pimpl.Get_bFoundSlideToDuplicate(spSelected)) {
    pimpl.Execute_DuplicateSlide();
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      if (const boost::shared_ptr<QvItem> spOwner = spSlide->Get_spParentItem()) spOwner->Set_bTarget(true);
    QvEditFrame::Refresh(QV_UIUPDATE_INSPECTOR);
    QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
    QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
    return QV_CMDRESULT_OK;
  }
  const qvItemType eType = spSelected->Get_eItemType();
  if (!QvItem::Get_bDuplicableItemType(eType)) return QV_CMDRESULT_FAILED;
  // The copy has to come before the key press: the key moves the selection, and a copy made after
  // it would take the wrong item.
  pimpl.m_spCommandCopy->Execute(L"");
  if (QvItem::Get_bChangeChildItemType(eType))
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->OnKey(kKeyRight, 0);
  pimpl.m_spCommandPaste->Execute(L"forduplicate");
  return QV_CMDRESULT_OK;
}

// The selection is cleared first, since it may hold the very items about to be taken out. A
// recorded slide and entry mean the lists are swapped; otherwise only the paste is undone, as the
// copy changed nothing but the clipboard.
bool QvStlCommandDuplicate::Undo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplDuplicate& pimpl = *m_spPimpl;
  if (pimpl.m_spMediaEntry && pimpl.m_spSlide) {
    pimpl.Undo_DuplicateSlide();
    return true;
  }
  return pimpl.m_spCommandPaste->Undo();
}

// Chooses its way as Undo does. The copy is not run again: the paste replays what it recorded,
// whatever is selected by then.
bool QvStlCommandDuplicate::Redo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplDuplicate& pimpl = *m_spPimpl;
  if (pimpl.m_spMediaEntry && pimpl.m_spSlide) {
    pimpl.Redo_DuplicateSlide();
    return true;
  }
  return pimpl.m_spCommandPaste->Redo();
}

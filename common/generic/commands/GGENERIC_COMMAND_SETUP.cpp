#include "generic/commands/GGENERIC_COMMAND_SETUP.h"

#include <algorithm>
#include <iterator>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "music/GMUSIC_BARENTRY.h"

QvStlCommandSetUp::QvStlCommandSetUp(const boost::shared_ptr<QvProject>& spProject,
                                     const boost::shared_ptr<QvSlide>& spSlide)
    : QvUndoableCommand(L"setup", L""), m_spProject(spProject), m_spSlide(spSlide) {
  Save(m_before);
}

QvStlCommandSetUp::~QvStlCommandSetUp() = default;

void QvStlCommandSetUp::Finish(std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner) {
  m_vspInner = std::move(vspInner);
  Save(m_after);
}

int QvStlCommandSetUp::Execute(const wchar_t* /*wszParams*/) { return QV_CMDRESULT_NONAPPLICABLE; }

void QvStlCommandSetUp::Save(qvState& state) const {
  if (!m_spProject || !m_spSlide) return;
  if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES)) state.vspEntries = *pvspEntries;
  for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
    if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi)) state.avspRoots[zi] = *pvspRoot;
  std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets),
            state.aidTargets.begin());
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) state.aspSlots[zi] = m_spSlide->Get_spSlideMediaEntry(zi);
  state.vspTracks = m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK];
  state.vspClips = m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP];
  state.vCells.clear();
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = m_spSlide->Get_spSlideCanvas())
    for (const boost::shared_ptr<QvItem>& spCell : spCanvas->m_vspSlideCells)
      if (spCell) state.vCells.push_back({spCell, spCell->Get_spImageTrack(), spCell->Get_eFill(QV_PATHPART_FILL)});
}

// The lists, slots and targets as they were; the slide and the project marked, so that the next
// save writes the index and the slide as they stood then.
void QvStlCommandSetUp::Apply(const qvState& state) const {
  if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES)) *pvspEntries = state.vspEntries;
  for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
    if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi)) *pvspRoot = state.avspRoots[zi];
  m_spProject->UpdateChildrenIds();
  // The entries' own files are left alone: the undo sent the added ones to the Trash and the redo
  // brings those very files back, so that a score is not written again from its state of the moment.
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) m_spSlide->Set_spSlideMediaEntry(zi, state.aspSlots[zi]);
  m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK] = state.vspTracks;
  m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP] = state.vspClips;
  m_spSlide->UpdateChildrenIds();
  m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
  for (const qvState::qvCellShows& cell : state.vCells) {
    if (cell.spCell->Get_eFill(QV_PATHPART_FILL) != cell.eFill) cell.spCell->Set_eFill(QV_PATHPART_FILL, cell.eFill);
    if (cell.spCell->Get_spImageTrack() != cell.spTrack) cell.spCell->Set_spImageTrack(cell.spTrack, false);
  }
  m_spSlide->Set_spSldeMediaAsTargets();
  std::copy(state.aidTargets.begin(), state.aidTargets.end(), std::begin(QvItem::m_systemInfo.m_idTargets));
  m_spSlide->Set_bModified(true);
  m_spProject->Set_bModified(true);
  QvEditFrame::UpdateLibrary();
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(m_spSlide, m_spSlide->Get_spSlideMedia_NOTATION());
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

// The entries Choose brought into the project, by the lists before and after.
std::vector<boost::shared_ptr<QvMediaEntry>> QvStlCommandSetUp::Get_vspAddedEntries() const {
  std::vector<boost::shared_ptr<QvMediaEntry>> vspAdded;
  for (const boost::shared_ptr<QvItem>& spItem : m_after.vspEntries)
    if (std::find(m_before.vspEntries.begin(), m_before.vspEntries.end(), spItem) == m_before.vspEntries.end())
      if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
        vspAdded.push_back(spEntry);
  return vspAdded;
}

bool QvStlCommandSetUp::Undo() {
  if (!m_spProject || !m_spSlide) return false;
  QvLibrary::UnselectAll(false, true);
  for (auto it = m_vspInner.rbegin(); it != m_vspInner.rend(); ++it) (*it)->Undo();
  // Files of the entries an inner command already took away (a new scene) are in the Trash by now.
  m_vwszFilePaths.clear();
  m_vwszTrashPaths.clear();
  std::error_code ec;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspAddedEntries()) {
    std::vector<boost::filesystem::path> vwfsFiles;
    spEntry->Read_PendingPreview();
    spEntry->Get_vwszDependentFilePaths(vwfsFiles);
    for (const boost::filesystem::path& wfsFile : vwfsFiles)
      if (std::filesystem::exists(QvStdPath(wfsFile), ec)) m_vwszFilePaths.push_back(QvStdPath(wfsFile));
  }
  Apply(m_before);
  QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(m_vwszFilePaths, m_vwszTrashPaths, false);
  return true;
}

bool QvStlCommandSetUp::Redo() {
  if (!m_spProject || !m_spSlide) return false;
  QvLibrary::UnselectAll(false, true);
  for (const boost::shared_ptr<QvUndoableCommand>& spInner : m_vspInner) spInner->Redo();
  QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(m_vwszTrashPaths, m_vwszFilePaths);
  Apply(m_after);
  return true;
}

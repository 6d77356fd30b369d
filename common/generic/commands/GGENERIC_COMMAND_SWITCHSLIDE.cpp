// Switching the current slide or geometry.
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"


#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

void Refresh(qvUIUpdate eCode, int eBox = 0) {
  if (eBox == 0)
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0);
  else
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(eBox, eCode);
}

// The current project's switch to the entry (nothing without a project).
void SwitchProjectTo(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject()) spProject->SwitchSlide(spEntry);
}

// The target slide's work movie brought up to date, the editable target kept.
void UpdateMovie() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return;
  const QvScopeEditableTarget guard;
  if (spSlide->Get_spAutoAudioTrack()) spSlide->Sync_AutoAudioRegions();
  spSlide->Update_EditedMovie();
}

// The first assigned clip of the slide whose entry satisfies the test.
template <class F>
boost::shared_ptr<QvClip> FindClip(const boost::shared_ptr<QvSlide>& spSlide, F matches) {
  if (!spSlide) return {};
  const unsigned nClips = spSlide->Get_nAssignedMediaClips();
  for (unsigned zi = 0; zi < nClips; ++zi) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spSlide->Get_spMediaClip(zi));
    if (spClip && spClip->m_spMediaEntry && matches(spClip->m_spMediaEntry)) return spClip;
  }
  return {};
}

void RefreshWork() {
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TIMELINE);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME);
  Refresh(QV_UIUPDATE_REDRAW);
}

}  // namespace

void AllowImagesToLoadImmediately() {
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
    if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas(0)) spCanvas->UpdateLayoutBBoxes(true);
}

int QvStlCommandSwitchSlide::Execute(const wchar_t* wszParams) {
  const QvScopeNoModifiedFlag noModified;
  std::wstring wsz0, wsz1;
  if (!Get_Params2wsz(wszParams, &wsz0, &wsz1)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem> spKept = QvLibrary::Get_nSelectedItems() ? QvLibrary::Get_spSelectedItem(0) : nullptr;
  if (!QvLibrary::Get_spTargetMediaEntry()) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(QvLibrary::Get_spSelectedItem());
  if (!spClip || !spClip->m_spMediaEntry) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvMediaEntry> spTo = spClip->m_spMediaEntry;
  SwitchProjectTo(spTo);
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    if (const boost::shared_ptr<QvClip> spShown =
            FindClip(spSlide, [&](const boost::shared_ptr<QvMediaEntry>& spEntry) { return spEntry == spTo; }))
      QvLibrary::SelectAfterCreation(spShown, true, false);
  }
  if (spKept) {
    const qvItemType eType = spKept->Get_eItemType();
    if (eType != QV_ITEMTYPE_GEOMETRY && eType != QV_ITEMTYPE_SLIDE && eType != QV_ITEMTYPE_CLIP)
      QvLibrary::SelectAfterCreation(spKept, true, false);
  }
  Refresh(QV_UIUPDATE_FBEATBOX);
  UpdateMovie();
  AllowImagesToLoadImmediately();
  Refresh(QV_UIUPDATE_APPTITLE);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  RefreshWork();
  QvGenericUtils::AnimateAfterOpen(0);
  Refresh(QV_UIUPDATE_SWITCH_SPACE);
  Refresh(QV_UIUPDATE_REDRAW);
  return QV_CMDRESULT_OK;
}

void QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return;
  const boost::shared_ptr<QvSlide> spTargetSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTargetGeometry();
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  if ((spTargetSlide && spTargetSlide->Get_bModified()) || (spGeometry && spGeometry->Get_bModified()) ||
      (spNotation && spNotation->Get_bModified()))
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0");
  if (spItem->Get_eItemType() == QV_ITEMTYPE_CLIP) {
    const int eWork = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem);
    const boost::shared_ptr<QvMediaEntry> spEntry = spClip ? spClip->m_spMediaEntry : nullptr;
    const boost::shared_ptr<QvSlide> spSlide = spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
    if (!spSlide) return;
    SwitchProjectTo(spEntry);
    spSlide->Set_spSldeMediaAsTargets();
    spSlide->Slide_To_GeoInstrument(boost::shared_ptr<QvGeometry>());
    const boost::shared_ptr<QvGeometry> spSlideGeometry = spSlide->Get_spSlideMedia_GEOMETRY();
    spItem = (eWork == QV_FLOATINGBOX_3D_FRAME && spSlideGeometry) ? boost::static_pointer_cast<QvItem>(spSlideGeometry)
                                                       : boost::static_pointer_cast<QvItem>(spSlide);
    // The slide's media took the slot of the item open for editing one after another, its
    // notation last: the item shown in the work box the user is in takes it back, or the next
    // layout put the Timeline in place of the 3D frame.
    spItem->Set_bTarget(true);
  }
  const boost::shared_ptr<QvClip> spClip = FindClip(
      QvLibrary::Get_spTargetSlide(), [&](const boost::shared_ptr<QvMediaEntry>& spEntry) { return spEntry->Get_spItem() == spItem; });
  if (!spClip) return;
  QvLibrary::SelectAfterCreation(spClip, !QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(), false);
  Refresh(QV_UIUPDATE_APPTITLE);
  const qvMedia eMedia = spClip->m_spMediaEntry->Get_eMedia();
  if (eMedia == QV_MEDIA_SLIDE || eMedia == QV_MEDIA_GEOMETRY)
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"switch_slide", L"0,0");
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    double fCursor = 0.0;
    spSlide->Update_fBeatBox(&fCursor);
  }
}

bool QvStlCommandSwitchSlide::SwitchTo_SlideScene() {
  // The slide's own scene first: the scene targeted last may be another slide's, which no clip of
  // this slide holds.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  boost::shared_ptr<QvGeometry> spGeometry = spSlide ? spSlide->Get_spSlideMedia_GEOMETRY() : nullptr;
  if (!spGeometry) spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return false;
  // The switch goes through the slide's clip of the scene: a slide made since its clips were last
  // listed has none yet.
  if (spSlide) spSlide->Update_vClips();
  SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spGeometry);
  return true;
}

bool QvStlCommandSwitchSlide::Show_Slide(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spSlide || !spProject || spSlide == QvLibrary::Get_spTargetSlide()) return false;
  // The project's clips are its slide entries as they stand: a slide an undo took out has none.
  const boost::shared_ptr<QvClip> spClip = spProject->Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry>(), spSlide);
  if (!spClip) return false;
  SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spClip);
  return QvLibrary::Get_spTargetSlide() == spSlide;
}

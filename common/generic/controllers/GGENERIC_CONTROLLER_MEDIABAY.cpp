// The media bay: which clips it lists, their rows from the top with the hover motion's swell on
// their preview cards and their marks, a missing slide's card, the drop place while files are
// dragged over the view, "..." for an empty list, and the presses, the context click and the arrow
// keys.
//
// Sections:
// ---- Helpers ----
// ---- The listed clips ----
// ---- Drawing ----
// ---- Missing slides ----
// ---- Reference marks ----
// ---- Presses and keys ----
#include "generic/controllers/GGENERIC_CONTROLLER_MEDIABAY.h"

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSliderData.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"

// ---- Helpers ----

namespace {

constexpr float s_fspace_in_between = 8.0f;
float s_x0_view = 0.0f, s_x1_view = 0.0f;

// Sounds, MIDI, pictures and movies show who refers to them.
bool Referable(int eMedia) {
  return eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI || eMedia == QV_MEDIA_IMAGE || eMedia == QV_MEDIA_MOVIE;
}

boost::shared_ptr<QvControllerMediaBay> s_spControllerSide;

QvMediaEntry* Entry(const boost::shared_ptr<QvClip>& spClip) {
  return spClip ? spClip->m_spMediaEntry.get() : nullptr;
}

// A row the bay shows: an entry listed in the bay, an automatic sound only while those are shown.
bool Listed(const boost::shared_ptr<QvClip>& spClip) {
  const QvMediaEntry* pEntry = Entry(spClip);
  return pEntry && pEntry->m_bShowInMediaBay && !(pEntry->Get_bAutoAudio() && QvLibrary::m_bHideAutoAudio_Tracks_Media);
}

// A medium listed under the slide: its notation only when it is the slide's own, any other kind
// when it is the slide's or no slide's (a file added or dropped belongs to the lesson until a slide
// takes it). Slides never list under a slide, nor another slide's media.
bool OfSlide(const boost::shared_ptr<QvClip>& spClip, const boost::shared_ptr<QvSlide>& spSlide) {
  QvMediaEntry* pEntry = Entry(spClip);
  if (!pEntry) return false;
  const int eMedia = static_cast<int>(pEntry->Get_eMedia());
  if (eMedia == QV_MEDIA_SLIDE) return false;
  const boost::shared_ptr<QvSlide> spOwner = pEntry->Get_spAssociatedSlide();
  if (eMedia == QV_MEDIA_NOTATION)
    return spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION).get() == pEntry && spOwner == spSlide;
  return !spOwner || spOwner == spSlide;
}

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, int eState, float fScale1 = 1.0f) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, false, 1.0f, eState, fScale1, nullptr,
                                               false);
}

// A row's label: a slide's number, a missing slide's name, a medium's name; a mark when changed.
std::wstring Label(const boost::shared_ptr<QvClip>& spClip, QvMediaEntry& entry, const boost::shared_ptr<QvSlide>& spSlide,
                   bool bMissing) {
  const bool bSkip = entry.m_bSkipSlide;
  std::wstring wszLabel;
  if (!bSkip) wszLabel = spSlide ? spSlide->Get_wszSlideNumber() : spClip->Get_wszNameStem();
  if (bMissing) wszLabel = entry.Get_wszNameStem();
  if (entry.Get_bModified()) wszLabel += bSkip ? L"*" : L" *";
  return wszLabel;
}

// An undragged row's selection mark and its label beside the card's box b.
void Draw_RowCaption(const std::wstring& wszLabel, const float b[4], float y0, float y1, bool bHighlighted,
                     bool bSlideRow) {
  if (bHighlighted && bSlideRow)
    QvUniDrawer::DrawBlueSelectBar_GL(QV_FLOATINGBOX_SLIDES, s_x0_view + 2.0f, y0, s_x1_view, y1 + 4.0f, 1.0f,
                                      QV_ITEMTYPE_SLIDE, true, false);
  else if (bHighlighted)
    Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, s_x0_view + 4.0f, y0, s_x1_view - 4.0f, y1 + 4.0f, 1, 0.5f);
  if (!wszLabel.empty())
    QvUniDrawer::Draw_TextRect(wszLabel.c_str(), QV_TEXTALIGN_RIGHT, b[0] - 32.0f, b[1], b[0] - 8.0f, b[1] + 18.0f, 1, 1,
                               1, 1, nullptr, 11.0f);
}

const QvDragDropState* DragState() { return QvItemHost::Get_spItemHost()->Get_pDragDropState(); }
bool InternalDrag() { return DragState() && DragState()->m_bInternalDrag; }
bool FilesDraggedOver() { return DragState() && DragState()->m_bDropCue; }

}  // namespace

// ---- The listed clips ----

boost::shared_ptr<QvControllerMediaBay> QvControllerMediaBay::Get_spControllerSide() {
  if (!s_spControllerSide) s_spControllerSide = Make<QvControllerMediaBay>();
  return s_spControllerSide;
}

QvControllerMediaBay::QvControllerMediaBay() : QvItem(QV_ITEMTYPE_SIDEVIEW) {}

boost::shared_ptr<QvItem> QvControllerMediaBay::Get_spNewCopy() { return NewCopy_As<QvControllerMediaBay>(); }

QvBBox* QvControllerMediaBay::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < 3 ? &m_abbox[static_cast<size_t>(k)] : nullptr;
}

void QvControllerMediaBay::Get_vspFilteredClips(std::vector<boost::shared_ptr<QvClip>>& vspClips) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide();
  if (!spProject) return;
  for (unsigned i = 0; i < spProject->Get_nSlideClips(); ++i) {
    const boost::shared_ptr<QvClip> spClip = spProject->Get_spSlideClip(static_cast<int>(i));
    QvMediaEntry* pEntry = Entry(spClip);
    if (!pEntry) continue;
    vspClips.push_back(spClip);
    if (!pEntry->m_bSlideOpen || !spTarget || pEntry->Get_spItem_SLIDE() != spTarget) continue;
    for (unsigned k = 0; k < spTarget->Get_nMediaClips(); ++k) {
      const boost::shared_ptr<QvClip> spMedia = boost::dynamic_pointer_cast<QvClip>(spTarget->Get_spMediaClip(k));
      if (OfSlide(spMedia, spTarget)) vspClips.push_back(spMedia);
    }
  }
}

// ---- Drawing ----

bool QvControllerMediaBay::Draw_GL(float x0, float y0, float x1, float y1, QvSliderData* pSlider) {
  m_vSlideCards.clear();
  // A lesson whose every slide is missing has no slide to show, and still lists them.
  if (!QvLibrary::Get_spTargetSlide() && !QvLibrary::Get_spTargetProject()) return true;
  QvUniDrawer::SolidQuad(x0, y0, x1, y1, 0.13f, 0.13f, 0.13f, 1.0f);
  double aTheme[4] = {0.5, 0.5, 0.5, 1.0};
  QvUniDrawer::Get_cThemeColors(0, false, nullptr, aTheme, nullptr, nullptr);
  QvUniDrawer::Line_GL_2D(static_cast<float>(aTheme[0]), static_cast<float>(aTheme[1]), static_cast<float>(aTheme[2]),
                          1.0f, x0 + 1.0f, y0, x0 + 1.0f, y1, 1.0f);
  m_abbox[0] = QvBBox(x0, x1, y0, y1, 0.0, 0.0);
  Draw_GL_MEDIA_ROWS(x0, y0 + 4.0f, x1, y1 - 4.0f, pSlider);
  QvUniDrawer::Draw_GL_CornerResizeBtn(x1 - 12.0f, y0, x1, y0 + 12.0f);
  return true;
}

void QvControllerMediaBay::Draw_GL_MEDIA_ROWS(float x0, float y0, float x1, float y1, QvSliderData* pSlider) {
  s_x0_view = x0;
  s_x1_view = x1;
  m_abbox[1] = QvBBox(x0, x1, y0, y1, 0.0, 0.0);
  const QvGLScissor scissor(x0, y0, x1, y1);
  const float top = y1 - 8.0f - (pSlider ? pSlider->m_fOffset[1] : 0.0f);
  float used = 0.0f;
  unsigned count = 0;
  std::vector<boost::shared_ptr<QvClip>> vspClips;
  Get_vspFilteredClips(vspClips);
  for (unsigned i = 0; i < vspClips.size(); ++i) {
    if (!Listed(vspClips[i])) continue;
    const float h = Entry(vspClips[i])->m_bSkipSlide ? 20.0f : 56.0f;
    Draw_GL_MEDIA_CLIP(vspClips[i], i, x0, top - used - h, x1, top - used, false);
    used += h + s_fspace_in_between;
    ++count;
  }
  m_nRowsDrawn = count;
  float bottom = top - used;
  m_bDropPlaceShown = FilesDraggedOver();
  if (m_bDropPlaceShown) {
    // Where files dragged in from the desktop will join the list.
    const float c = 0.5f * (x0 + x1);
    Skin(QV_SUBTEX_ROUND_ICONS, 95, c - 50.0f, bottom - 64.0f, c + 50.0f, bottom, 1);
    ++count;
    bottom = top - static_cast<float>(count) * (s_fspace_in_between + 56.0f);
  }
  if (count == 0)
    QvUniDrawer::Draw_TextRect(L"...", QV_TEXTALIGN_CENTERED, x0, 0.5f * (y0 + y1) - 16.0f, x1, 0.5f * (y0 + y1) + 16.0f,
                               0.9f, 0.9f, 0.9f, 1.0f, nullptr, 25.0f * 0.75f);
  if (pSlider) pSlider->SetMetrics(1, bottom - 75.0f - top, y1 - y0);
}

void QvControllerMediaBay::Draw_GL_MEDIA_CLIP(const boost::shared_ptr<QvClip>& spClip, unsigned, float x0, float y0,
                                              float x1, float y1, bool bDragged) {
  QvMediaEntry* pEntry = Entry(spClip);
  const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide();
  const int eMedia = static_cast<int>(spClip->Get_eMedia());
  const bool bSlideRow = eMedia == 0;
  const bool bMissing = pEntry && bSlideRow && pEntry->Get_bKeptUnopened();
  if (!pEntry || (!spTarget && !bMissing)) return;
  const boost::shared_ptr<QvSlide> spSlide = bSlideRow ? pEntry->Get_spItem_SLIDE() : nullptr;
  const bool bTarget = spSlide && spSlide == spTarget;
  const bool bSkip = pEntry->m_bSkipSlide;
  const float w = x1 - x0, c = x0 + w / 2.0f, m = 0.5f * (y0 + y1);
  const float shift = bSlideRow ? 0.0f : 61.2f, p = bSkip ? 16.0f : 52.0f;
  float b[4] = {c - 36.0f + shift, y1 - p, c + 36.0f + shift, y1};
  const bool bHighlighted = bSlideRow ? bTarget : spClip->m_bSelected;
  if (!bDragged) Draw_RowCaption(Label(spClip, *pEntry, spSlide, bMissing), b, y0, y1, bHighlighted, bSlideRow);
  if (bMissing && !bDragged) {
    Draw_MissingCard(b, spClip->m_bSelected);
  } else if (bSkip) {
    // A skipped slide is a thin stack of two blank cards.
    Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, b[0] + 2.0f, b[1] - 2.0f, b[2] + 2.0f, b[3] - 2.0f, 0, 0.2f);
    Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, b[0], b[1], b[2], b[3], bDragged ? 0 : 1, 0.2f);
  } else {
    float fOpacity = 1.0f;
    QvUIMotion::Get_spUIMotion()->Apply_IfInMotion(spClip, b[0], b[1], b[2], b[3], fOpacity);
    // The card's picture spreads past its box: it stays within its own row, clear of the others.
    const QvGLScissor scissor(x0, y0, x1, y1 + 4.0f);
    QvUniDrawer::Draw_MediaPreviewBox(eMedia, pEntry->Get_spPreviewTexture(false), bHighlighted, b[0], b[1], b[2], b[3],
                                      bDragged, fOpacity);
  }
  if (bSlideRow && !bSkip && spSlide && spSlide->Get_bExerciseSlide()) {
    const float ex = 0.5f * (b[2] + x1);
    Skin(QV_SUBTEX_PANEL_TAB_ICONS, 129, ex - 10.0f, m - 10.0f, ex + 10.0f, m + 10.0f, 1);
  }
  if (spClip->m_bSelected)
    QvUniDrawer::Border(b[0], b[1] - 2.0f, b[2], b[3] - 1.0f, 1, 1, 0, 1, 2.0f);
  else
    QvUniDrawer::Border(b[0], b[1] - 2.0f, b[2], b[3] - 1.0f, 0.9f, 0.9f, 0.9f, 0.5f, 1.0f);
  if (bSlideRow && !bDragged && bTarget) {
    const double rgba[4] = {1, 1, 1, 1};
    QvUniDrawer::DrawTextureArrowTriangle_GL(x0 + 8.0f, m - 10.0f, x0 + 28.0f, m + 10.0f, 4.0f, rgba,
                                             pEntry->m_bSlideOpen ? QV_DIRECTION_DOWN : QV_DIRECTION_RIGHT, false,
                                             nullptr);
    if (QvBBox* pArrow = spClip->Get_pbbox(QV_ITEMBBOX_PLUG))
      *pArrow = QvBBox(x0 + 8.0f, x0 + 28.0f, m - 10.0f, m + 10.0f, 0, 0);
  }
  if (!bDragged && Referable(eMedia) && spTarget) Draw_ReferenceMarks(*pEntry, spTarget, c, w, m);
  if (!bDragged && bSlideRow) m_vSlideCards.push_back({QvBBox(b[0], b[2], b[1], b[3], 0.0, 0.0), bMissing});
  if (!bDragged)
    if (QvBBox* pRow = spClip->Get_pbbox(QV_ITEMBBOX_SCREEN)) *pRow = QvBBox(x0, x1, y0, y1, 0.0, 0.0);
}

// ---- Missing slides ----

void QvControllerMediaBay::Draw_MissingCard(const float b[4], bool bHighlighted) {
  // Dark red, unlike any slide's picture, so that a missing slide is seen as one at a glance.
  QvUniDrawer::SolidQuad(b[0], b[1], b[2], b[3], 0.45f, 0.08f, 0.08f, bHighlighted ? 1.0f : 0.9f);
  QvUniDrawer::Draw_TextRect(L"Missing", QV_TEXTALIGN_CENTERED, b[0], 0.5f * (b[1] + b[3]) - 9.0f, b[2],
                             0.5f * (b[1] + b[3]) + 9.0f, 1, 1, 1, 1, nullptr, 11.0f);
}

bool QvControllerMediaBay::Get_bOnlyMissingSlides() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (QvLibrary::Get_spTargetSlide() || !spProject) return false;
  for (unsigned zi = 0; zi < spProject->Get_nSlideClips(); ++zi) {
    const QvMediaEntry* pEntry = Entry(spProject->Get_spSlideClip(static_cast<int>(zi)));
    if (pEntry && pEntry->Get_bKeptUnopened()) return true;
  }
  return false;
}

bool QvControllerMediaBay::Get_bListing() { return QvSlide::m_bInspectorMediaView || Get_bOnlyMissingSlides(); }

std::wstring QvControllerMediaBay::Get_wszMissingWhy(QvMediaEntry& entry) {
  const std::wstring wszSlide = L"The slide \"" + QvUtf8::ShownName(entry.Get_wszNameStem()) + L"\" is missing: ";
  if (entry.Get_bNamedOutside())
    return wszSlide + L"the lesson's index names a place outside the lesson for it, which is never opened.";
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  const QvLessonBounds::qvWayOutShown way =
      QvLessonBounds::Get_WayOutShown(spProject ? QvStdPath(spProject->Get_wfsPath()) : std::filesystem::path(),
                                      QvStdPath(entry.Get_wfsPath()));
  const std::wstring wszWay = way.wszWhat == L"a link" ? L"the link " + way.wszWhere
                              : way.wszWhat.empty()    ? std::wstring(L"a way")
                                                       : way.wszWhere + L" (" + way.wszWhat + L")";
  return wszSlide + L"it lies behind " + wszWay + L", which leads out of the lesson, and was not opened.";
}

// ---- Reference marks ----

void QvControllerMediaBay::Draw_ReferenceMarks(QvMediaEntry& entry, const boost::shared_ptr<QvSlide>& spTarget, float c,
                                              float w, float m) {
  // Who shows the medium: its tracks' icon on the left, its canvases' and cells' on the right,
  // full where the target slide shows it, faint where another slide does.
  qvRefLevel levels;
  entry.Get_bRefLevel(spTarget, &levels);
  if (levels.m_iTrack != 0) {
    const float x = c - 0.42f * w;
    QvUniDrawer::Draw_eCaptionBtnIcon(2, levels.m_iTrack == 2 ? 1.0f : 0.5f, false, x - 8.0f, m - 8.0f, x + 8.0f,
                                      m + 8.0f, nullptr);
  }
  if (levels.m_iCanvas != 0) {
    const float x = c + 0.42f * w;
    QvUniDrawer::Draw_eCaptionBtnIcon(4, levels.m_iCanvas == 2 ? 1.0f : 0.35f, false, x - 8.0f, m - 8.0f, x + 8.0f,
                                      m + 8.0f, nullptr);
  }
}

// ---- Presses and keys ----

bool QvControllerMediaBay::OnHitBBox(float x, float y, qvMouseAction eAction, void*) {
  if (!QvLibrary::Get_spTargetSlide() && !QvLibrary::Get_spTargetProject()) return false;
  // The right button, or a control-press: the bay's option menu, shown by the platform's
  // context-menu handling that follows; nothing is selected.
  const bool bRightButton = QvOSDependent::OSView_Get_bGUIKeyDown(QV_GUIKEY_RIGHTBUTTON);
  if (bRightButton || (eAction == qvMouseAction_LeftDown && QvOSDependent::OSView_Get_bGUIKeyDown(1))) {
    QvOSDependent::Get_spOSDependent()->OSView_PopMenu(QV_POPUPMENU_MEDIABAYOPTIONS, x,
                                                       static_cast<float>(m_abbox[0].m_fYMin), 180.0f, true);
    return true;
  }
  const bool bDrag = InternalDrag();
  // Key actions reach the bay only as part of a drag of items.
  if (eAction >= qvMouseAction_KeySpace && !bDrag) return false;
  if (!Get_bListing() || !m_abbox[0].Get_b2DPointInside(x, y)) return false;
  const bool bPress = eAction == qvMouseAction_LeftDown || eAction == qvMouseAction_DoubleClick;
  if (!bPress && !bDrag) return true;
  std::vector<boost::shared_ptr<QvClip>> vspClips;
  Get_vspFilteredClips(vspClips);
  for (const boost::shared_ptr<QvClip>& spClip : vspClips) {
    if (!Listed(spClip)) continue;
    const QvBBox* pRow = spClip->Get_pbbox(QV_ITEMBBOX_SCREEN);
    if (!pRow || !pRow->Get_b2DPointInside(x, y)) continue;
    OnHitClip(spClip, x, y, eAction);
    return true;
  }
  return true;
}

void QvControllerMediaBay::OnHitClip(const boost::shared_ptr<QvClip>& spClip, float x, float y, qvMouseAction eAction) {
  // A missing slide is told, once a press, and nothing is chosen: there is nothing to show.
  QvMediaEntry* pMissing = Entry(spClip);
  if (pMissing && spClip->Get_eMedia() == QV_MEDIA_SLIDE && pMissing->Get_bKeptUnopened()) {
    if (eAction == qvMouseAction_LeftDown) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(Get_wszMissingWhy(*pMissing));
    return;
  }
  const bool bOnlyThis = !QvOSDependent::OSView_Get_bGUIKeyDown(0);
  QvLibrary::SelectAfterCreation(spClip, bOnlyThis, false);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  QvMediaEntry* pEntry = Entry(spClip);
  const boost::shared_ptr<QvSlide> spSlide = pEntry ? pEntry->Get_spItem_SLIDE() : nullptr;
  if (spClip->Get_eMedia() != QV_MEDIA_SLIDE || !spSlide) return;
  if (eAction == qvMouseAction_DoubleClick) {
    QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spClip);
    return;
  }
  if (eAction != qvMouseAction_LeftDown) return;
  if (spSlide == QvLibrary::Get_spTargetSlide()) {
    const QvBBox* pArrow = spClip->Get_pbbox(QV_ITEMBBOX_PLUG);
    if (pArrow && pArrow->Get_b2DPointInside(x, y)) QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleSlideOpen();
    return;
  }
  // A medium of the old slide selected with it would go along to the new one.
  const boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
  if (spSelected && spSelected != spClip && spSelected->Get_eItemType() == QV_ITEMTYPE_CLIP &&
      spSelected->Get_eMedia() != QV_MEDIA_SLIDE)
    QvLibrary::UnselectAll(false, true);
  QvLibrary::SelectAfterCreation(spClip, bOnlyThis, false);
  QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spClip);
}

bool QvControllerMediaBay::OnKeyArrow(unsigned nKey, unsigned) {
  if (nKey == 358 || nKey == 359) {
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"playback", L"goto_slide_next,0.0");
    return true;
  }
  if (nKey == 356 || nKey == 357) {
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"playback", L"goto_slide_prev,0.0");
    return true;
  }
  return false;
}

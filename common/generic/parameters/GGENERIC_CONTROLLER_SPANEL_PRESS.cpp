// The set-up panel's presses and keys: what a press on each element does (the file panels of the
// browse elements included), the gallery choice a press or an arrow key makes, and the galleries'
// scroll and drag. They act on the boxes the layout recorded before the drawing
// (GGENERIC_CONTROLLER_SPANEL_LAYOUT.cpp); the drawing only reads what they chose.
//
// Sections:
// ---- Galleries ----
// ---- Presses ----
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

#include <algorithm>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL_GALLERY.h"
#include "geometry/QvSliderData.h"

namespace {

// Each number goes as the last argument of TryHitPopupMenu, from elements 1 and 2, 22 and 23 in
// that order.
constexpr int kMenuBpm = 16, kMenuRefMedia = 17, kMenuImages = 18;

// Finds the change flag for a gallery by looking it up in the list of model galleries. A gallery
// absent from that list gets the layout change, so the result is usable for either view's gallery.
qvItemChange SPanelGalleryChange(qvGallery eGallery) {
  for (const QvControllerSPanel::qvModelGallery& g : QvControllerSPanel::Get_vModelGalleries())
    if (g.eGallery == eGallery) return g.eChange;
  return QV_ITEMCHANGE_SPANEL_LAYOUT;
}

}  // namespace

// ---- Galleries ----

QvSliderData* SPanelGallerySlider(qvActiveSlideView eView) {
  // The view may not exist, so callers must take a null slider as "nothing to scroll". The enum's
  // value serves directly as the index of the slider data, which ties the order of the views to
  // that of the data.
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_SLIDE_PANEL);
  return spView ? spView->Get_pSliderData(static_cast<int>(eView)) : nullptr;
}

// Moves the scroll by a distance, positive towards the later rows, and answers whether it moved at
// all. With a range of 200, an offset of 190 and a step of 30, it stops at 200 and answers true;
// the same step again answers false. Dragging and the arrow keys both come through here, so the
// limits are kept in one place.
bool QvControllerSPanel::ScrollGallery(qvActiveSlideView eView, float fPixels) {
  QvSliderData* pSlider = SPanelGallerySlider(eView);
  if (!pSlider) return false;
  // std::clamp needs its upper bound to be no less than its lower one, so the scroll range must
  // not be negative, even for a gallery that fits its box.
  const float fNew = std::clamp(pSlider->m_fOffset[1] + fPixels, 0.0f, Get_fGalleryScrollRange(eView));
  if (fNew == pSlider->m_fOffset[1]) return false;
  pSlider->m_fOffset[1] = fNew;
  return true;
}

// Moves the choice of the active view's gallery by columns and rows, treating the entries as one
// list read row by row. It answers true only when the choice changed, and then scrolls just far
// enough to show the new row.
bool QvControllerSPanel::MoveGalleryChoice(int iColumns, int iRows) {
  const bool bTemplates = m_eActiveSlideView == QV_ACTIVESLIDEVIEW_TEMPLATES;
  const qvGallery eGallery = bTemplates ? QV_GALLERY_TEMPLATES : Get_eSelectedInstrGallery();
  const std::vector<boost::shared_ptr<QvGalleryEntry>>& vspEntries = m_vspGalleryEntries[eGallery];
  if (vspEntries.empty()) return false;
  const qvGalleryGrid g = SPanelGalleryGrid(bTemplates);
  // A selection that matches no entry counts as the first one, so a step right then goes to the
  // second entry.
  int iAt = 0;
  for (size_t i = 0; i < vspEntries.size(); ++i)
    if (vspEntries[i] && vspEntries[i]->m_ziIndex == QvGalleryEntry::m_ziSel[eGallery]) iAt = static_cast<int>(i);
  const int iLast = static_cast<int>(vspEntries.size()) - 1;
  // Stepping past an end stops at the first or last entry instead of wrapping. With 12 models in 5
  // columns, down from entry 9 asks for 14 and lands on 11; up from entry 2 asks for -3 and lands
  // on 0. A step right from the end of a row goes on to the start of the next.
  const int iTo = std::clamp(iAt + iColumns + iRows * static_cast<int>(g.nColumns), 0, iLast);
  const boost::shared_ptr<QvGalleryEntry>& spTo = vspEntries[static_cast<size_t>(iTo)];
  if (iTo == iAt || !spTo) return false;
  // The selection holds the entry's own index, not its place in this list, which is why the search
  // above compares m_ziIndex.
  QvGalleryEntry::m_ziSel[eGallery] = spTo->m_ziIndex;
  UpdateChangedFlag(SPanelGalleryChange(eGallery), false);
  // The row of the new choice shows whole: its selection frame above and its caption below (the
  // first row with the space above it, as the gallery starts).
  const unsigned ziRow = static_cast<unsigned>(iTo) / g.nColumns;
  // For model entry 11, the row is 2 and its top is 6 + 2 * 144 = 294, so the range to show runs
  // from 290 to 438. With 300 visible and a scroll of 0, the gallery moves by 138.
  const float fRowTop = g.fFirst + static_cast<float>(ziRow) * g.Pitch();
  const float fTop = ziRow == 0 ? 0.0f : fRowTop - 4.0f;
  const float fBottom = fRowTop + g.Pitch();
  const float fScroll = Get_fGalleryScroll(m_eActiveSlideView);
  const QvSliderData* pSlider = SPanelGallerySlider(m_eActiveSlideView);
  // Without a slider the visible height is 0, but ScrollGallery then does nothing, so the choice
  // still moves and only the scroll is skipped.
  const float fVisible = pSlider ? pSlider->Get_fVisible(1) : 0.0f;
  if (fTop < fScroll) ScrollGallery(m_eActiveSlideView, fTop - fScroll);
  else if (fBottom > fScroll + fVisible) ScrollGallery(m_eActiveSlideView, fBottom - fScroll - fVisible);
  return true;
}

void QvControllerSPanel::DragGallery(float y) {
  if (!m_bGalleryDrag) return;
  // Content follows the pointer: up (y grows) brings the rows below into sight.
  ScrollGallery(m_eGalleryDragView, y - m_fGalleryDragY);
  // The pointer's position is taken even when the scroll was stopped at an end. Turning back after
  // an overshoot therefore moves the content at once, without first covering the extra distance.
  m_fGalleryDragY = y;
}

// ---- Presses ----

bool QvControllerSPanel::OnHitBBox_PANEL(float x, float y, qvMouseAction eAction, QvUIObject*) {
  // Without a target project the press is left unhandled.
  if (!QvLibrary::Get_spTargetProject()) return false;
  int eHit = -1;
  // Where boxes overlap, the lowest element number wins. Elements 25 to 27 are passed over, so a
  // press there can still reach a later element or go unhandled.
  for (int e = 1; e < QV_SPANELBBOX_COUNT && eHit < 0; ++e)
    if (!(e >= 25 && e <= 27) && m_kBBox[static_cast<size_t>(e)].Get_b2DPointInside(x, y)) eHit = e;
  if (eHit < 0) return false;
  // Other mouse actions over an element are reported as handled but change nothing.
  if (eAction != qvMouseAction_LeftDown) return true;
  const boost::shared_ptr<QvControllerHost> spHost = QvControllerHost::Get_spHost();
  switch (eHit) {
    case 1: case 2: spHost->TryHitPopupMenu(QV_TOOLTIP_POPUP_BPM, x, y, kMenuBpm); break;
    case 22: spHost->TryHitPopupMenu(QV_TOOLTIP_POPUP_REFMEDIA, x, y, kMenuRefMedia); break;
    case 23: spHost->TryHitPopupMenu(QV_TOOLTIP_POPUP_IMAGES, x, y, kMenuImages); break;
    case 24: case 28: {
      const qvActiveSlideView eView = eHit == 24 ? QV_ACTIVESLIDEVIEW_TEMPLATES : QV_ACTIVESLIDEVIEW_MODELS;
      Assert_eActiveSlideView(eView);
      const qvGallery eGallery = eHit == 24 ? QV_GALLERY_TEMPLATES : Get_eSelectedInstrGallery();
      // Only a picture inside the gallery's box: the rows scrolled out of it keep their last boxes.
      for (const boost::shared_ptr<QvGalleryEntry>& spEntry : m_vspGalleryEntries[eGallery])
        if (spEntry && spEntry->m_kBBox.Get_b2DPointInside(x, y)) {
          QvGalleryEntry::m_ziSel[eGallery] = spEntry->m_ziIndex;
          UpdateChangedFlag(SPanelGalleryChange(eGallery), false);
          // This leaves only the loop over the entries; the drag below is still set up.
          break;
        }
      // The drag starts from any point of the gallery's box, gaps and captions included, whether
      // or not a picture was hit. Starting at the pressed y makes the first DragGallery measure
      // only the movement since the press.
      m_bGalleryDrag = true;
      m_eGalleryDragView = eView;
      m_fGalleryDragY = y;
      break;
    }
    // The answer of OnBrowse is not used: the press counts as handled even when the user cancels
    // the file panel.
    case 5: case 8: case 11: case 17: OnBrowse(eHit); break;
    case 29:
      spHost->ButtonClick_Begin(QV_FLOATINGBOX_SLIDE_PANEL, 29);
      OnCancel();
      break;
    case 30:
      spHost->ButtonClick_Begin(QV_FLOATINGBOX_SLIDE_PANEL, 30);
      OnHidePanel();
      ApplyChanges();
      break;
    default: break;
  }
  return true;
}

// Keeps the slide template in step with the kind of reference media chosen. The code relies on
// each audio template standing exactly 3 after its movie counterpart in the enum, so inserting a
// value between them would break the switch both ways. A file whose format is not found counts as
// not being a movie.
void QvControllerSPanel::FollowMediaTemplate(const boost::filesystem::path& wfsPath) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  const bool bMovie = pFormat && pFormat->m_eMedia == QV_MEDIA_MOVIE;
  const qvSlideTemplate eTemplate = Get_eSlideTemplate();
  qvSlideTemplate eNew = eTemplate;
  if (bMovie && eTemplate >= QV_SLIDETEMPLATE_AUDIO_GUITAR)
    eNew = static_cast<qvSlideTemplate>(eTemplate - 3);
  else if (!bMovie && eTemplate >= QV_SLIDETEMPLATE_MOVIE_GUITAR && eTemplate <= QV_SLIDETEMPLATE_MOVIE_BASS)
    eNew = static_cast<qvSlideTemplate>(eTemplate + 3);
  // A template that already suits the media raises no layout change.
  if (eNew == eTemplate) return;
  Set_eSlideTemplate(eNew);
  UpdateChangedFlag(QV_ITEMCHANGE_SPANEL_LAYOUT, false);
}

// Runs the file panel of one browse element, stores what was chosen and flags the matching change.
// It answers true only when something was chosen; a cancelled panel or another element number
// leaves the paths alone and answers false.
bool QvControllerSPanel::OnBrowse(int eElement) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  const boost::shared_ptr<QvControllerHost> spHost = QvControllerHost::Get_spHost();
  std::wstring wszPath;
  std::vector<std::wstring> vwszPaths;
  bool bChosen = false;
  switch (eElement) {
    case 5: {
      const std::vector<qvFileFilter> vFilters = {QV_FILEFILTER_LESSON};
      bChosen = spOS->Get_wszOSPanelFileName(false, L"lesson", &vFilters, &wszPath, false, L"Save Project", nullptr,
                                             nullptr, false, nullptr);
      if (bChosen) {
        m_wfsSPanelPath[QV_SPANELPATH_PROJECT] = QvBoostPath(wszPath);
        UpdateChangedFlag(QV_ITEMCHANGE_SPANEL_PROJECT, false);
      }
      break;
    }
    case 8: {
      spHost->ButtonClick_Begin(QV_FLOATINGBOX_SLIDE_PANEL, 8);
      // The movies and the sounds the readers take, as Add Movie File and Add Audio File offer them.
      std::vector<qvFileFilter> vFilters = QvFileFormats::Get_veOfferedFilters(QV_MEDIA_MOVIE);
      const std::vector<qvFileFilter> vSounds = QvFileFormats::Get_veOfferedFilters(QV_MEDIA_AUDIO);
      // Movies and sounds share one panel, with the movie filters first.
      vFilters.insert(vFilters.end(), vSounds.begin(), vSounds.end());
      bChosen = spOS->Get_wszOSPanelFileName(true, L"mov", &vFilters, &wszPath, false,
                                             L"Select Reference Movie or Audio", nullptr, nullptr, false, nullptr);
      if (bChosen) {
        m_wfsSPanelPath[QV_SPANELPATH_REFMEDIA] = QvBoostPath(wszPath);
        UpdateChangedFlag(QV_ITEMCHANGE_SPANEL_REFMEDIA, false);
        // The new path is stored and flagged first; the template may then raise a layout change of
        // its own.
        FollowMediaTemplate(m_wfsSPanelPath[QV_SPANELPATH_REFMEDIA]);
      }
      break;
    }
    case 11: {
      spHost->ButtonClick_Begin(QV_FLOATINGBOX_SLIDE_PANEL, 11);
      // Every notation format the readers take, as Add Notation File offers them.
      const std::vector<qvFileFilter> vFilters = QvFileFormats::Get_veOfferedFilters(QV_MEDIA_NOTATION);
      bChosen = spOS->Get_wszOSPanelFileName(true, L"xml", &vFilters, &wszPath, false,
                                             L"Select Notation Score or Guitar/Bass Tablature", nullptr, nullptr, false,
                                             nullptr);
      if (bChosen) {
        m_wfsSPanelPath[QV_SPANELPATH_NOTATION] = QvBoostPath(wszPath);
        UpdateChangedFlag(QV_ITEMCHANGE_SPANEL_NOTATION, false);
      }
      break;
    }
    case 17: {
      spHost->ButtonClick_Begin(QV_FLOATINGBOX_SLIDE_PANEL, 17);
      // The raster pictures the reader takes, as Add Image File offers them.
      const std::vector<qvFileFilter> vFilters = QvFileFormats::Get_veOfferedFilters(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP);
      // This panel takes several files, so the single path is null and the choices come back in
      // the vector.
      bChosen = spOS->Get_wszOSPanelFileName(true, L"jpg", &vFilters, nullptr, false, L"Select Image Files", nullptr,
                                             nullptr, false, &vwszPaths);
      if (bChosen)
        for (const std::wstring& wszFile : vwszPaths) {
          // The slot is read before the path is added, so the flag names the slot that was next at
          // that moment. Each file asks again, because adding the previous one may have changed
          // the answer.
          const qvSPanelPath eSlot = Get_eNextImageSPanelPath();
          Add_wfsImagePath(QvBoostPath(wszFile));
          UpdateChangedFlag(Get_eItemChange(eSlot), false);
        }
      break;
    }
    default: return false;
  }
  if (!bChosen) return false;
  const boost::shared_ptr<QvLibraryHost> spLibraryHost = QvLibraryHost::Get_spLibraryHost();
  // The panel's display lists are reset before the redraw is asked for, so that the redraw shows
  // the new choice.
  spLibraryHost->UpdateFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spLibraryHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return true;
}

// Media entries' previews read at first use: opening a lesson loads every slide, and each slide's
// preview picture is a quarter of a megabyte to read and scale down to its icon. The file stays on
// disk, untouched, until the pictures are wanted; so a save of a project whose previews were never
// shown writes nothing over them. A slide without its picture file draws it at that first use too.
#include <filesystem>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"

boost::shared_ptr<QvGLTexture> QvMediaEntry::Get_spPreviewTexture(bool bSmall) {
  Read_PendingPreview();
  return bSmall ? m_spPreviewTextureSmall : m_spPreviewTexture;
}

void QvMediaEntry::Read_PendingPreview() {
  // A picture drawn while another slide was shown stays the card, neither read over nor written,
  // until the slide's own showing draws it.
  if (!m_bPreviewPending || (m_bPreviewDrawnOffstage && !m_bPreviewDrawnInMemory)) return;
  // Cleared first: the rendering below may move the entry's path, which reads pending previews.
  m_bPreviewPending = false;
  const boost::shared_ptr<QvMediaEntry> spThis = Get_spThisMediaEntry();
  // A picture drawn as it is first shown is no edit: a slide's drawing writes its playback song
  // beside the picture, whose new MIDI item would take the place of the item open for editing
  // (and the work view would follow it from the 3D frame to the Timeline).
  const QvScopeEditableTarget editable;
  if (!spThis || (!m_bPreviewFileStale && QvUIFileIO::Get_spUIFileIO()->LoadPreview(spThis))) return;
  // A picture drawn as the slide was shown is the slide's own: it is written as it stands. Drawn
  // again now (within an undo, say) it could be of a scene not yet dressed as the slide's.
  if (m_bPreviewDrawnInMemory && m_spPreviewTexture && m_spPreviewTextureSmall) {
    if (Get_bPathComplete()) QvUIFileIO::Get_spUIFileIO()->WritePreview(spThis);
    return;
  }
  GenPreview();
}

bool QvUIFileIO::LoadPreview_OnFirstUse(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return false;
  if (spEntry->Get_bPreviewPending()) return true;
  if (!spEntry->m_spPreviewTexture && !spEntry->m_spPreviewTextureSmall && !spEntry->Get_bPathComplete()) {
    // An entry made in memory (the first lesson's slide and instrument) has no file to read: its
    // picture is drawn when first shown, from what it holds by then, not on the way to the
    // set-up panel. A slide's page picture is drawn now all the same: the Switch Bar's Play
    // button shows it from the panel's first frame.
    if (const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE())
      if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas())
        static_cast<QvItem&>(*spCanvas).UpdateFBOPreview(true);
    spEntry->Set_bPreviewPending(true);
    return true;
  }
  if (!spEntry->m_spPreviewTexture && !spEntry->m_spPreviewTextureSmall && spEntry->Get_bPathComplete()) {
    const std::filesystem::path fsPreview = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM));
    std::error_code ec;
    // A slide saved while its page could not be drawn has no picture on disk, or its last one: it
    // is drawn when first shown, as the save left it (the file, if any, read then), not by every
    // open after the save.
    if (!fsPreview.empty() &&
        (spEntry->Get_eMedia() == QV_MEDIA_SLIDE || std::filesystem::is_regular_file(fsPreview, ec))) {
      spEntry->Set_bPreviewPending(true);
      return true;
    }
  }
  return LoadPreview(spEntry);
}

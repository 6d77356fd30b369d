// The text-multi command: copying song text to the clipboard and pasting chord charts.
#include "generic/commands/GGENERIC_COMMAND_TEXTMULTI.h"

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GROOT_UTILS.h"

// The slide a paste went into and its section list on either side of it.
struct QvPimplTextMulti {
  boost::shared_ptr<QvSlide> m_spSlide;
  QvItemVector m_vspSections_BEFORE;
  QvItemVector m_vspSections_AFTER;
};

namespace {

const wchar_t kCopy[] = L"copy";
const wchar_t kPaste[] = L"paste";

void CloseLibrary(bool bSelectionChanged) {
  QvEditFrame::UpdateLibrary();
  if (bSelectionChanged) QvEditFrame::Refresh(QV_UIUPDATE_INSPECTOR);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

}  // namespace

QvStlCommandTextMulti::QvStlCommandTextMulti(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplTextMulti()) {}

int QvStlCommandTextMulti::Execute(const wchar_t* wszParams) {
  const std::wstring wszVerb = wszParams ? wszParams : L"";
  if (wszVerb == kCopy) {
    std::wstring wszText;
    for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi)
      if (const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem(zi)) wszText += spItem->Get_wszTextMulti();
    QvOSDependent::OSClipBoard_Set_pText(wszText.c_str());
    CloseLibrary(true);
    return QV_CMDRESULT_OK;
  }
  if (wszVerb != kPaste) return QV_CMDRESULT_FAILED;
  std::wstring wszText;
  if (!QvOSDependent::OSClipBoard_Get_bAvailable_Text() || !QvOSDependent::OSClipBoard_Get_pText(&wszText))
    return QV_CMDRESULT_FAILED;
  boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_FAILED;
  QvPimplTextMulti& pimpl = *m_spPimpl;
  pimpl.m_spSlide = spSlide;
  pimpl.m_vspSections_BEFORE = *spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION);
  if (!QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_Mem(wszText, spSlide, false)) {
    // A chart refused half-way leaves no section of it behind.
    *spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION) = pimpl.m_vspSections_BEFORE;
    pimpl.m_spSlide.reset();
    return QV_CMDRESULT_FAILED;
  }
  pimpl.m_vspSections_AFTER = *spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION);
  CloseLibrary(true);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandTextMulti::Undo() {
  QvPimplTextMulti& pimpl = *m_spPimpl;
  if (Get_wszParams() == kPaste && pimpl.m_spSlide) *pimpl.m_spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION) = pimpl.m_vspSections_BEFORE;
  CloseLibrary(false);
  return true;
}

bool QvStlCommandTextMulti::Redo() {
  QvPimplTextMulti& pimpl = *m_spPimpl;
  if (Get_wszParams() == kPaste && pimpl.m_spSlide) *pimpl.m_spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION) = pimpl.m_vspSections_AFTER;
  CloseLibrary(false);
  return true;
}

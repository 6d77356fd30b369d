// A command's parameter text reaches it from menus, panels and batch scripts a teacher may have
// edited: any text given to any command that works on the document either runs or is refused with
// a result code, never crashes or throws out of the manager. The first byte picks the command, the
// rest is its parameter text. Each run starts from a library of one project with one slide.
// Commands that write or read files, open panels or the network (file, batch, exportmovie, help,
// update, admin, playback) have their own readers fuzzed elsewhere and are left out.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"

namespace {

const wchar_t* const kCommands[] = {
    L"drawmode",  L"switch_slide", L"trackedit", L"generatortrack", L"textelement",   L"patterntrack",
    L"columnlist", L"state",       L"edit",      L"create",         L"delete",        L"cut",
    L"copy",      L"paste",        L"textedit",  L"textfield",      L"select",        L"select_by_index",
    L"select_notation_by_index",   L"unselect_all", L"zoom",        L"synth",         L"editview_no_undo",
    L"duplicate", L"dragdrop",     L"connectoredit", L"connectoredit_no_undo", L"melody",   L"drums"};
constexpr std::size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);

// The library holds one project with one slide, the current one.
void FreshLibrary() {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  QvLibrary::UnselectAll(false, false);
  spLibrary->Clear();
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  spLibrary->Add(spProject);
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Slide", false);
  spEntry->Set_spItem(spSlide);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  spLibrary->Add(spSlide);
  spSlide->Set_bTarget(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const bool bHosts = [] {
    QvLibraryItemHost::Install();
    return true;
  }();
  (void)bHosts;
  FreshLibrary();
  const std::wstring wszParams = QvUtf8::Decode(std::string(reinterpret_cast<const char*>(pData + 1), nSize - 1));
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  spManager->Execute(kCommands[pData[0] % kCommandCount], wszParams.c_str());
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  return 0;
}

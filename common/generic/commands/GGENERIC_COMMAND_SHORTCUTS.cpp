// The command manager's toggles beside the main menu's (GGENERIC_COMMAND_TOGGLES.cpp): each reads
// an option and issues the command that sets the other state.
#include "generic/commands/GGENERIC_COMMAND.h"

#include <cwctype>

#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {


// The word that turns a switch the other way from where it is.
std::wstring TurnedWord(bool bCurrent) { return bCurrent ? L"off" : L"on"; }

// The string comes in by value, so the caller's text keeps its case and only the copy is changed.
std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
  return wsz;
}

}  // namespace

// Despite its name this checks nothing: it stops a running link and leaves a stopped one alone, so
// a second call in a row has no further effect.
void QvStlCommandManager::AssertDisplayLinkIsStopped() {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  if (spLink->Get_bRunning()) spLink->Stop();
}

// ---- Two-state toggles ------------------------------------------------------------------------------

int QvStlCommandManager::Execute_ToggleTrackableItem() {
  // The slide only decides whether the command applies. The flag read below is a static of the
  // slide class, one value for all slides, so a flag that is on issues "audiovox,off" whichever
  // slide is the target.
  if (!QvLibrary::Get_spTargetSlide()) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"audiovox," + TurnedWord(QvSlide::m_bTrackableItem));
}

int QvStlCommandManager::Execute_ToggleTabFlipped() {
  // The state is read from the item the library offers for flipping, so the word sent is the
  // opposite of that item's own flag.
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spTabFlipableItem();
  if (!spItem) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"tabflipped," + TurnedWord(spItem->Get_bTabFlipped()));
}

int QvStlCommandManager::Execute_ToggleTextFilter() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // A missing slide gives a null script here, so the one test below covers both cases.
  const boost::shared_ptr<QvTextScript> spScript = spSlide ? spSlide->Get_spTextScript() : nullptr;
  if (!spScript) return QV_CMDRESULT_NONAPPLICABLE;
  // Filter 0 asks for "simple" and every other value for "detailed", so a further filter value
  // would also lead to "detailed".
  return Execute(L"drawmode", spScript->Get_eTextFilter() == 0 ? L"textfilter,simple" : L"textfilter,detailed");
}

int QvStlCommandManager::Execute_ToggleChordNotation() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  // Name setting 0 asks for chord names; any other value asks for "roman".
  return Execute(L"drawmode", spSlide->Get_iChangeName() == 0 ? L"changename,chordname" : L"changename,roman");
}

int QvStlCommandManager::Execute_ToggleCountOff() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"countoff," + TurnedWord(spSlide->m_bCountOff));
}

int QvStlCommandManager::Execute_ToggleMetronome() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"metronome," + TurnedWord(spSlide->Get_bMetronome()));
}

int QvStlCommandManager::Execute_ToggleTheme() {
  // Any theme other than white on black leads to white on black. The theme is a static, so no
  // target slide is needed.
  return Execute(L"drawmode", QvFloatingBoxStatics::m_eTheme == QV_THEME_WHITE_ON_BLACK ? L"theme,blackonwhite"
                                                                                        : L"theme,whiteonblack");
}

int QvStlCommandManager::Execute_ToggleSwitchbarActionOpen() {
  return Execute(L"drawmode", L"actionopen," + TurnedWord(QvControllerSwitchbar::m_bOpen));
}

int QvStlCommandManager::Execute_ToggleInspector() {
  // Without an inspector box its mode reads as the item mode.
  int eMode = 0;
  QvLibraryHost::Get_spLibraryHost()->Get_eInspectorMode(&eMode);
  // Mode 0 asks for the command inspector, any other mode for the item inspector.
  return Execute(L"drawmode", eMode == 0 ? L"inspector,command" : L"inspector,item");
}

// The element's own name, in lower case, is the first parameter, so the names the utility returns
// must match the words the "textelement" command reads. An element named "Abc" that is shown would
// issue "abc,off".
int QvStlCommandManager::Execute_ToggleTextElement(int eTextElement) {
  const qvTextElement eElement = static_cast<qvTextElement>(eTextElement);
  return Execute(L"textelement",
                 Lowered(QvGenericUtils::Get_wszTextElement(eElement)) + L"," + TurnedWord(QvSlide::Get_bTextElement(eElement)));
}

// ---- Shortcuts with steps ---------------------------------------------------------------------------

int QvStlCommandManager::Execute_ToggleInspectorVisibility() {
  // Remembers that this call has just asked for the side view. Without it, a side view opened
  // while the draw mode is 0 would go straight on to the slides.
  bool bShown = false;
  // The side view is asked for only with a target slide and the media view off; otherwise the call
  // goes directly to the choice below.
  if (QvLibrary::Get_spTargetSlide() && !QvSlide::m_bInspectorMediaView) {
    Execute(L"drawmode", L"sideview,on");
    bShown = true;
  }
  // With the side view already on, draw mode 0 leads to the slides and any other mode to the
  // inspector. Only this second command's result is returned; that of "sideview,on" is dropped.
  return Execute(L"drawmode", bShown || QvLibrary::m_eInspectorDrawMode != 0 ? L"side_drawmode,inspector"
                                                                            : L"side_drawmode,slides");
}


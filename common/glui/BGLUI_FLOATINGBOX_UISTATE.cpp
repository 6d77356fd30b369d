// The Help menu's interface-state panels: a diagnostic text of one subject, lines of a label, an
// equals sign and a value, shown in an alert titled with the subject's name. It reads and changes
// nothing (the work box is asked without being shown).
#include "glui/BGLUI_FLOATINGBOX.h"

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"

#include <cstdio>

namespace {

const wchar_t* const s_awszTitles[] = {L"Targets",     L"Project",          L"Instrument Look", L"Media Entries", L"Slide Cells",
                                       L"Slide Root",  L"Texture Material", L"Shared GL Units", L"Bar Entries"};
constexpr int kPanels = static_cast<int>(sizeof(s_awszTitles) / sizeof(s_awszTitles[0]));

std::wstring NameOf(const boost::shared_ptr<QvItem>& spItem) { return spItem ? spItem->Get_wszName() : std::wstring(L"Nil"); }
std::wstring YesNo(bool b) { return b ? L"Yes" : L"No"; }
std::wstring Line(const wchar_t* wszLabel, const std::wstring& wszValue) { return std::wstring(wszLabel) + L"= " + wszValue + L"\n"; }

std::wstring Targets() {
  std::wstring wsz;
  const boost::shared_ptr<QvItem> spEditable = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  wsz += Line(L"Target Editable \t", spEditable ? QvItem::Get_wszItemType(spEditable->Get_eItemType()) + L" | " + spEditable->Get_wszName() : L"Nil");
  wsz += L"\n";
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  wsz += Line(L"Target Slide \t\t", NameOf(spSlide));
  wsz += Line(L"Slide Select \t\t", spSlide ? (spSlide->m_bSelected ? L"true" : L"false") : L"Nil");
  wsz += Line(L"GeoDrawMode \t\t", static_cast<int>(QvLibrary::Get_eGeoDrawMode()) == 0 ? L"Objects" : L"Nodes");
  wsz += L"\n";
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTargetGeometry();
  wsz += Line(L"Target Geometry \t", NameOf(spGeometry));
  wsz += Line(L"Geometry Select \t", spGeometry ? (spGeometry->m_bSelected ? L"true" : L"false") : L"Nil");
  wsz += Line(L"Target Notation \t", NameOf(QvLibrary::Get_spTargetNotation()));
  wsz += L"\n";
  wsz += Line(L"Active Box \t\t", std::to_wstring(QvFloatingBox::m_eActiveFloatingBox));
  wsz += Line(L"Work Box \t\t", std::to_wstring(QvFloatingBox::Get_eFloatingBoxWorkShown()));
  wsz += Line(L"Popup Box \t\t", YesNo(static_cast<bool>(QvFloatingBox::Get_spPopupFloatingBox())));
  return wsz;
}

std::wstring Project() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return Line(L"Target Project \t", L"Nil");
  return Line(L"Target Project \t", spProject->Get_wszName()) + spProject->Get_wszProjectState();
}

std::wstring MediaEntries() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return Line(L"Target Project \t", L"Nil");
  std::wstring wsz;
  unsigned zi = 0;
  for (const boost::shared_ptr<QvItem>& spItem : spProject->m_vspMediaEntries)
    wsz += L"[" + std::to_wstring(zi++) + L"] " + NameOf(spItem) + L"\n";
  return Line(L"Media Entries \t", std::to_wstring(spProject->m_vspMediaEntries.size())) + wsz;
}

std::wstring SlideCells() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return Line(L"Slide Canvas \t", L"Nil");
  std::wstring wsz;
  unsigned zi = 0;
  for (const boost::shared_ptr<QvItem>& spCell : spCanvas->m_vspSlideCells)
    wsz += L"[" + std::to_wstring(zi++) + L"] " + NameOf(spCell) + L"\n";
  return Line(L"Slide Cells \t\t", std::to_wstring(spCanvas->m_vspSlideCells.size())) + wsz;
}

std::wstring SlideRoot() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return Line(L"Target Slide \t\t", L"Nil");
  std::wstring wsz = Line(L"Target Slide \t\t", spSlide->Get_wszName());
  for (unsigned ziRoot = 0; ziRoot < spSlide->Get_nRoots(); ++ziRoot)
    wsz += L"Root " + std::to_wstring(ziRoot) + L" \t\t= " + std::to_wstring(spSlide->Get_nItems(ziRoot)) + L"\n";
  return wsz;
}

}  // namespace

std::wstring QvFloatingBox::Get_wszUIStatePanelTitle(int eUIStatePanel) {
  return eUIStatePanel >= 0 && eUIStatePanel < kPanels ? s_awszTitles[eUIStatePanel] : L"";
}

std::wstring QvFloatingBox::Get_wszUIStatePanel(int eUIStatePanel, bool /*bShow*/, int eOutput) {
  std::wstring wszText;
  switch (eUIStatePanel) {
    case 0: wszText = Targets(); break;
    case 1: wszText = Project(); break;
    case 3: wszText = MediaEntries(); break;
    case 4: wszText = SlideCells(); break;
    case 5: wszText = SlideRoot(); break;
    case 2:
    case 6:
    case 7:
    case 8:
      // The instrument look, the texture materials, the GL units and the bar entries report
      // through their own owners; until those answer, the panel says which slide it speaks of.
      wszText = Line(L"Target Slide \t\t", NameOf(QvLibrary::Get_spTargetSlide()));
      break;
    default: return L"";
  }
  if (eOutput == 1) QvOSDependent::Get_spOSDependent()->Get_bOSPanelAlert(Get_wszUIStatePanelTitle(eUIStatePanel), wszText);
  return wszText;
}

// A text cell's inspector pages: what it shows (its own text or an automatic value, a symbol), its
// size and alignment; its paddings; its colour as 0-255 components.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <algorithm>
#include <cassert>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using namespace qvCellPages;

// Fills and applies the three pages of a text cell, with fixed entry numbers tying the two
// directions together. BuildPages lays the entries out once, UpdateInspectorSheet_TEXT writes the
// cell's values into them, and ApplyInspectorPageEntry_TEXT reads one edited entry back by page
// and number. The layout, the entry constants and the odd-entry arithmetic of the padding and
// colour pages must therefore change together. The custom text itself is not taken from the page:
// its button opens a panel for it.
enum : int { kMain = 0, kPad = 1, kColor = 2 };
// The entries of "Main" (the labels sit between them).
enum : int {
  kAuto = 1,        // what the cell shows of its own accord, or the custom text
  kCustomText = 3,  // the custom text, read-only until "Change Text"
  kChangeText = 4,  // the button that lets the custom text be edited
  kSymbol = 6,      // the notation symbol shown
  kSize = 8,        // the text's size
  kAlign = 10       // its alignment
};

void BuildPages(QvInspectorSheet& sheet) {
  // The button has no label, so it breaks the label and control pairs: controls sit at entries 1
  // and 3, the button at 4, and from "Symbol:" on they are even, at 6, 8 and 10. An entry added or
  // moved here shifts the constants above.
  const qvInspectorRow aMain[] = {Label(L"Auto:", 0),        Control(QV_UICONTROL_POPUPBOX, 0),
                                  Label(L"Custom Text:", 1), Control(QV_UICONTROL_INPUT, 1),
                                  Control(QV_UICONTROL_BUTTON, 2, QV_UIREFRESH_VIEW_SELECTION_BOXES, L"Change Text"),
                                  Label(L"Symbol:", 3),      Control(QV_UICONTROL_POPUPBOX, 3),
                                  Label(L"Size:", 4),        Control(QV_UICONTROL_POPUPBOX, 4),
                                  Label(L"Alignment:", 5),   Control(QV_UICONTROL_POPUPBOX, 5)};
  sheet.Add_spPage_FromRows(L"Main", aMain, 11);
  // Four plain pairs, so the inputs are entries 1, 3, 5 and 7, and their order is that of
  // m_fPad_t: up, down, left, right.
  const qvInspectorRow aPad[] = {Label(L"Pad Up:", 0),   Control(QV_UICONTROL_INPUT, 0), Label(L"Pad Down:", 1),
                                 Control(QV_UICONTROL_INPUT, 1), Label(L"Pad Left:", 2), Control(QV_UICONTROL_INPUT, 2),
                                 Label(L"Pad Right:", 3), Control(QV_UICONTROL_INPUT, 3)};
  sheet.Add_spPage_FromRows(L"Pad", aPad, 8);
  const qvInspectorRow aColor[] = {Label(L"Color   R:", 0), Control(QV_UICONTROL_INPUT, 0), Label(L"G:", 1),
                                   Control(QV_UICONTROL_INPUT, 1), Label(L"B:", 2), Control(QV_UICONTROL_INPUT, 2),
                                   Label(L"A:", 3), Control(QV_UICONTROL_INPUT, 3)};
  sheet.Add_spPage_FromRows(L"Color", aColor, 8);
}

// A component of 0..1 as the page's whole number of 0..255.
int Byte(double f) { return std::clamp(static_cast<int>(f * 255.0), 0, 255); }

}  // namespace

bool QvSlideCell::UpdateInspectorSheet_TEXT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The pages are made once for a sheet; later calls only renew what they show.
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = Title(bMultiple, L"SlideCell", L"Multiple SlideCells");
  Popup(sheet, kMain, kAuto, m_eTextAuto, QV_TEXTAUTO_COUNT,
        [](int i) { return QvGenericUtils::Get_wszTextAuto(static_cast<qvTextAuto>(i)); });
  sheet.SetInspectorPageEntry_wsz(kMain, kCustomText, m_wszText.c_str());
  // Keeps the field read-only on each refill, as the text is changed through the button.
  sheet.SetInspectorPageEntry_b(kMain, kCustomText, true);
  Popup(sheet, kMain, kSymbol, m_eTextSymbol, QV_NOTATIONSYMBOL_COUNT,
        [](int i) { return QvGenericUtils::Get_wszTextSymbol(static_cast<qvNotationSymbol>(i), false); });
  Popup(sheet, kMain, kSize, m_eTextSize, QV_TEXTSIZE_COUNT,
        [](int i) { return QvGenericUtils::Get_wszTextSize(static_cast<qvTextSize>(i)); });
  Popup(sheet, kMain, kAlign, m_eTextAlign, QV_TEXTALIGN_COUNT,
        [](int i) { return QvGenericUtils::Get_wszTextAlign(static_cast<qvTextAlign>(i)); });
  for (int k = 0; k < 4; ++k) sheet.SetInspectorPageEntry_f(kPad, 2 * k + 1, m_fPad_t[k]);
  const QvColorRgba& kFill = Get_kColor(QV_PATHPART_FILL);
  // Copied into an array in the page's order, R, G, B, A, so that component k lands at entry 2k +
  // 1.
  const double afFill[4] = {kFill.m_fR, kFill.m_fG, kFill.m_fB, kFill.m_fA};
  for (int k = 0; k < 4; ++k) {
    sheet.SetInspectorPageEntry_i(kColor, 2 * k + 1, Byte(afFill[k]));
    sheet.SetInspectorPageEntry_fClampMinMax(kColor, 2 * k + 1, true, 0.0f, 255.0f);
  }
  return true;
}

// Handles one edited entry. Entries without a case, such as the read-only custom text, change
// nothing but still lead to the refill.
bool QvSlideCell::ApplyInspectorPageEntry_TEXT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  assert(spEntry && "an applied edit names its entry");
  if (!spEntry) return true;
  const int i = spEntry->m_i;
  const int ziEntry = spEntry->m_ziEntry;
  if (ziPage == kMain) {
    switch (ziEntry) {
      case kAuto:
        if (i >= 0 && i < QV_TEXTAUTO_COUNT) Store(m_eTextAuto, static_cast<qvTextAuto>(i));
        break;
      case kChangeText:
        // The edit goes on in the panel, which is given this cell; nothing from the entry is
        // stored here.
        QvOSPanels::OSPanel_ChangeText_Begin(Get_spThisSlideCell());
        QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
        QvGenericUtils::AnimateAfterOpen(0);
        break;
      case kSymbol:
        // Choosing a symbol is choosing to show it.
        if (i >= 0 && i < QV_NOTATIONSYMBOL_COUNT && i != m_eTextSymbol) {
          Store(m_eTextSymbol, static_cast<qvNotationSymbol>(i));
          Store(m_eTextAuto, QV_TEXTAUTO_SYMBOL);
        }
        break;
      case kSize:
        if (i >= 0 && i < QV_TEXTSIZE_COUNT) {
          Store(m_eTextSize, static_cast<qvTextSize>(i));
          // The box was fitted to the old size. Refitting keeps its centre and adds no modified
          // mark of its own.
          Update_TEXT_BBOX_t();
        }
        break;
      case kAlign:
        if (i >= 0 && i < QV_TEXTALIGN_COUNT) Store(m_eTextAlign, static_cast<qvTextAlign>(i));
        break;
      default:
        break;
    }
  } else if (ziPage == kPad && ziEntry % 2 == 1 && ziEntry <= 7) {
    // Halving an odd entry gives the side: entry 5 is index 2, the left padding. The test above
    // keeps the index within 0..3, since negative odd numbers leave a remainder of -1.
    Store(m_fPad_t[static_cast<unsigned>(ziEntry / 2)], static_cast<float>(spEntry->m_f));
  } else if (ziPage == kColor) {
    double acFill[4];
    // The whole fill is read first because it is set as a whole; the three components not edited
    // go back as they were.
    Get_cColor(QV_PATHPART_FILL, acFill);
    // Typing 300 at entry 3 is held to 255 and stores 1.0 as green. A label's entry leaves the
    // array untouched.
    if (ziEntry % 2 == 1 && ziEntry <= 7) acFill[ziEntry / 2] = std::clamp(i, 0, 255) / 255.0;
    Set_cColor(QV_PATHPART_FILL, acFill);
  }
  // Comes after the stores so that the sheet shows what the cell now holds, for instance a colour
  // held to its range.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

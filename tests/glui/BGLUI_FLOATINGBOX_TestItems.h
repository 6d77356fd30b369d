// A stand-in item for the inspector's tests: its sheet is a table of pages, and it keeps what an
// edit of each entry of its first page set, which the tests read back as the item's own values.
#pragma once

#include <boost/make_shared.hpp>

#include <array>
#include <string>
#include <vector>

#include "geometry/GSITEM.h"
#include "geometry/QvInspectorSheet.h"

// An item whose sheet is a table of pages; it keeps what an edit of each entry of its first page
// set, which the tests read as the item's own values.
class QvSheetItem : public QvItem {
public:
  explicit QvSheetItem(qvItemType eType = QV_ITEMTYPE_REGION) : QvItem(eType) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvSheetItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }

  struct Page {
    std::wstring wszTitle;
    std::vector<qvInspectorRow> vRows;
  };
  std::vector<Page> m_vPages;
  // Per entry of the first page: the value kind of an Input, its values, a popup's choices.
  std::array<int, QV_INSPECTOR_MAXENTRIES> m_aeValueType{}, m_ai{};
  std::array<double, QV_INSPECTOR_MAXENTRIES> m_af{};
  std::array<std::wstring, QV_INSPECTOR_MAXENTRIES> m_awsz;
  std::array<std::array<double, 4>, QV_INSPECTOR_MAXENTRIES> m_acolor{};
  std::array<std::vector<std::wstring>, QV_INSPECTOR_MAXENTRIES> m_avwszChoices;
  std::array<bool, QV_INSPECTOR_MAXENTRIES> m_abDisabled{};
  int m_nApplied = 0;
  static constexpr int kFilledPage = 0;  // the first page, the one the item fills and applies

  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool) override {
    if (spSheet->m_nPages == 0)
      for (const Page& page : m_vPages)
        spSheet->Add_spPage_FromRows(page.wszTitle.c_str(), page.vRows.data(), static_cast<int>(page.vRows.size()));
    spSheet->m_wszTitle = L"Sheet";
    if (m_vPages.empty()) return true;
    for (int i = 0; i < static_cast<int>(m_vPages[0].vRows.size()); ++i) {
      const size_t z = static_cast<size_t>(i);
      switch (m_vPages[0].vRows[z].eControl) {
        case QV_UICONTROL_INPUT:
          if (m_aeValueType[z] == 1)
            spSheet->SetInspectorPageEntry_f(kFilledPage, i, m_af[z]);
          else if (m_aeValueType[z] == 2)
            spSheet->SetInspectorPageEntry_wsz(kFilledPage, i, m_awsz[z].c_str());
          else
            spSheet->SetInspectorPageEntry_i(kFilledPage, i, m_ai[z]);
          break;
        case QV_UICONTROL_POPUPBOX:
          spSheet->SetInspectorPageEntry_BeginPopupEntry(kFilledPage, i);
          for (const std::wstring& wsz : m_avwszChoices[z])
            spSheet->SetInspectorPageEntry_AddPopupEntry(kFilledPage, i, wsz.c_str());
          spSheet->SetInspectorPageEntry_i(kFilledPage, i, m_ai[z]);
          break;
        case QV_UICONTROL_COLORBOX:
          spSheet->SetInspectorPageEntry_color(kFilledPage, i, m_acolor[z].data());
          break;
        default:
          spSheet->SetInspectorPageEntry_i(kFilledPage, i, m_ai[z]);
          break;
      }
      spSheet->SetInspectorPageEntry_enabled(kFilledPage, i, !m_abDisabled[z]);
    }
    return true;
  }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) override {
    ++m_nApplied;
    if (!spEntry || ziPage != kFilledPage) return false;
    const size_t z = static_cast<size_t>(spEntry->m_ziEntry);
    m_ai[z] = spEntry->m_i;
    m_af[z] = spEntry->m_f;
    m_awsz[z] = spEntry->m_wsz;
    for (int i = 0; i < 4; ++i) m_acolor[z][static_cast<size_t>(i)] = spEntry->m_color[i];
    if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
    return true;
  }
};


inline qvInspectorRow Row(qvUIControl eControl, int ziRow, int ziColFirst = 1, int ziColEnd = 3, int nCols = 3) {
  return {L"Label:", eControl, QV_UIREFRESH_NONE, ziRow, ziColFirst, ziColEnd, nCols};
}

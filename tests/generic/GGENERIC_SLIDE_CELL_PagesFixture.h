// What the tests of the cell inspector pages share: a cell on a slide's page of the library, an
// empty sheet, and the edit the inspector hands a page (page, entry, its integer and number).
#pragma once

#include "GGENERIC_DocRootFixture.h"

#include <string>
#include <vector>

#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/QvInspectorSheet.h"

class QvCellPagesTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spSlide = boost::make_shared<QvSlide>();
    m_spCanvas = boost::make_shared<QvSlideCanvas>();
    m_spSlide->Add(m_spCanvas, false);
    m_spSheet = boost::make_shared<QvInspectorSheet>();
  }
  boost::shared_ptr<QvSlideCell> NewCell(qvSlideCell eKind) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
    spCell->m_eSlideCell = eKind;
    spCell->tx0 = 0.4, spCell->ty0 = 0.4, spCell->tx1 = 0.6, spCell->ty1 = 0.6;
    m_spCanvas->Add_spSlideCell(spCell);
    spCell->Set_spParentItem(m_spCanvas);
    return spCell;
  }
  // The edit of one entry as the inspector hands it over, the sheet refilled.
  static bool Edit(QvSlideCell& cell, const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage, int ziEntry,
                   int i, double f = 0.0) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    return cell.ApplyInspectorPageEntry(spSheet, ziPage, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                        QvItem::kReplayedEdit);
  }
  // The labels of a page's entries in entry order (a popup's or an input's is empty).
  std::vector<std::wstring> Labels(int ziPage) const {
    std::vector<std::wstring> v;
    const boost::shared_ptr<QvInspectorPage> spPage = m_spSheet->Get_spPage(ziPage);
    for (int zi = 0; spPage && zi < spPage->m_nEntries; ++zi) v.push_back(spPage->Get_spEntry(zi)->m_wszLabel);
    return v;
  }
  std::vector<std::wstring> Choices(int ziPage, int ziEntry) const {
    const boost::shared_ptr<QvInspectorEntry> spEntry = m_spSheet->GetInspectorPageEntry(ziPage, ziEntry);
    return spEntry ? spEntry->m_vwszPopupEntries : std::vector<std::wstring>();
  }
  int Value(int ziPage, int ziEntry) const { return m_spSheet->GetInspectorPageEntry(ziPage, ziEntry)->m_i; }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  boost::shared_ptr<QvInspectorSheet> m_spSheet;
};

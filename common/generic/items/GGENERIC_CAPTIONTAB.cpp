#include "generic/items/GGENERIC_CAPTIONTAB.h"

#include "generic/base/GGENERIC_UTILS.h"

#include <array>

namespace {
using qvCaptionTable = std::array<QvCaptionTab, QV_ORGANIZECOLUMN_COUNT>;

qvCaptionTable MakeTable(int iTabContext) {
  qvCaptionTable aTabs;
  for (int zi = 0; zi < QV_ORGANIZECOLUMN_COUNT; ++zi) {
    aTabs[zi].m_iTabContext = iTabContext;
    aTabs[zi].m_eColumn = static_cast<qvOrganizeColumn>(zi);
    aTabs[zi].m_wszCaption = QvGenericUtils::Get_wszOrganizeColumn(static_cast<qvOrganizeColumn>(zi), false);
  }
  return aTabs;
}
}  // namespace

QvCaptionTab* QvCaptionTab::Get_pCaptionTab(int iTabContext, qvOrganizeColumn eColumn) {
  static qvCaptionTable s_aOrganizer = MakeTable(0);
  static qvCaptionTable s_aSlideTabs = MakeTable(1);
  if (eColumn < 0 || eColumn >= QV_ORGANIZECOLUMN_COUNT) return nullptr;
  return &(iTabContext == 0 ? s_aOrganizer : s_aSlideTabs)[eColumn];
}

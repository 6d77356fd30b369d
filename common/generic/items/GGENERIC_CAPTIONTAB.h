// QvCaptionTab: the column captions of the project organizer (tab context 0) and of the slide
// tab table (any other context): each column's caption, width and whether it is shown. The
// organizer's widgets read them; the column list command switches the shown flag. Main thread only.
#pragma once

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"

#include <string>

class QvCaptionTab {
public:
  int m_iTabContext = 0;
  qvOrganizeColumn m_eColumn = QV_ORGANIZECOLUMN_BLANK;
  std::wstring m_wszCaption;
  int m_nWidth = 80;
  bool m_bFlag = false;
  // The column is shown.
  bool m_bShown = true;

  // The caption tab of the column in the context's table; null for a column outside the enumeration.
  static QvCaptionTab* Get_pCaptionTab(int iTabContext, qvOrganizeColumn eColumn);
};

// A cell in the inspector: the cell has no page of its own, each cell kind (and each table kind)
// has its page pair, and the cell routes the inspector's two calls to the pair of its kind. The
// pairs are in the GGENERIC_SLIDE_CELL_INSPECTOR_<kind> files.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/QvInspectorSheet.h"

namespace {

using QvFillPage = bool (QvSlideCell::*)(boost::shared_ptr<QvInspectorSheet>, bool);
using QvApplyPage = bool (QvSlideCell::*)(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>,
                                          bool, bool, bool);

struct qvCellPagePair {
  QvFillPage pfnFill;
  QvApplyPage pfnApply;
};

#define QV_CELL_PAGE(suffix) \
  { &QvSlideCell::UpdateInspectorSheet_##suffix, &QvSlideCell::ApplyInspectorPageEntry_##suffix }

// By qvCellInspectorPage.
const qvCellPagePair s_aPages[] = {
    QV_CELL_PAGE(TEXT),
    QV_CELL_PAGE(MOVIEIMAGE),
    QV_CELL_PAGE(NOTATION),
    QV_CELL_PAGE(TABLE_CIRCLEOFFIFTHS),
    QV_CELL_PAGE(TABLE_KEY),
    QV_CELL_PAGE(TABLE_SCALE),
    QV_CELL_PAGE(TABLE_CHORD),
    QV_CELL_PAGE(TABLE_PROGRESSION),
    QV_CELL_PAGE(TABLE_INTERVALS),
    QV_CELL_PAGE(TABLE_SCALEFORMULAS),
    QV_CELL_PAGE(TABLE_CHORDFORMULAS),
    QV_CELL_PAGE(POINTER),
    QV_CELL_PAGE(2DINSTR),
    QV_CELL_PAGE(SHAPE),
    QV_CELL_PAGE(GENERIC),
};
static_assert(sizeof(s_aPages) / sizeof(s_aPages[0]) == QV_CELLINSPECTORPAGE_COUNT, "one page pair a page");

#undef QV_CELL_PAGE

}  // namespace

qvCellInspectorPage QvSlideCell::Get_eInspectorPage() const {
  switch (m_eSlideCell) {
    case QV_SLIDECELL_TEXT:
      return QV_CELLINSPECTORPAGE_TEXT;
    case QV_SLIDECELL_MOVIE_IMAGE:
      return QV_CELLINSPECTORPAGE_MOVIEIMAGE;
    case QV_SLIDECELL_KEYBOARD_NOTATION:
    case QV_SLIDECELL_GUITAR_NOTATION:
    case QV_SLIDECELL_BASS_NOTATION:
      return QV_CELLINSPECTORPAGE_NOTATION;
    case QV_SLIDECELL_TABLE:
      // The table pages follow the table kinds in order.
      if (m_eSlideTable < 0 || m_eSlideTable >= QV_SLIDETABLE_COUNT) return QV_CELLINSPECTORPAGE_NONE;
      return static_cast<qvCellInspectorPage>(QV_CELLINSPECTORPAGE_TABLE_CIRCLEOFFIFTHS + m_eSlideTable);
    case QV_SLIDECELL_POINTER:
      return QV_CELLINSPECTORPAGE_POINTER;
    case QV_SLIDECELL_2D_KEYBOARD:
    case QV_SLIDECELL_2D_GUITAR:
    case QV_SLIDECELL_2D_BASS:
      return QV_CELLINSPECTORPAGE_2DINSTR;
    case QV_SLIDECELL_SHAPE:
      return QV_CELLINSPECTORPAGE_SHAPE;
    case QV_SLIDECELL_GROUP:
      return QV_CELLINSPECTORPAGE_GENERIC;
    default:
      return QV_CELLINSPECTORPAGE_NONE;
  }
}

// A kind outside the known ones counts as handled and leaves the sheet as it was.
bool QvSlideCell::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  const qvCellInspectorPage ePage = Get_eInspectorPage();
  if (ePage == QV_CELLINSPECTORPAGE_NONE) return true;
  return (this->*s_aPages[ePage].pfnFill)(spSheet, bMultiple);
}

bool QvSlideCell::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                          boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                                          bool bFromPanel) {
  const qvCellInspectorPage ePage = Get_eInspectorPage();
  if (ePage == QV_CELLINSPECTORPAGE_NONE) return true;
  return (this->*s_aPages[ePage].pfnApply)(spSheet, ziPage, spEntry, bRefill, bSpare, bFromPanel);
}

// A cell in the inspector: the cell has no page of its own, each cell kind (and each table kind)
// has its page pair, and the cell routes the inspector's two calls to the pair of its kind. The
// pairs are in the GGENERIC_SLIDE_CELL_INSPECTOR_<kind> files.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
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
  return QvSlideCellKind::Get_eInspectorPage(m_eSlideCell, Get_iVariant());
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

#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"

#include <chrono>

namespace {
const QvSlideCell* s_pTypedCell = nullptr;
const QvTextEditModel* s_pTypedModel = nullptr;
std::chrono::steady_clock::time_point s_tLastKey;
}  // namespace

void QvSlideCellTyping::Set(const QvSlideCell* pCell, const QvTextEditModel* pModel) {
  s_pTypedCell = pModel ? pCell : nullptr;
  s_pTypedModel = pCell ? pModel : nullptr;
  Touch();
}

const QvTextEditModel* QvSlideCellTyping::Get_pModel(const QvSlideCell* pCell) {
  return pCell && pCell == s_pTypedCell ? s_pTypedModel : nullptr;
}

void QvSlideCellTyping::Touch() { s_tLastKey = std::chrono::steady_clock::now(); }

bool QvSlideCellTyping::Get_bCaretShown() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s_tLastKey);
  return (ms.count() / kiBlinkMilliseconds) % 2 == 0;
}

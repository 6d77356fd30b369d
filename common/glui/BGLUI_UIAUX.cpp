// The compound widgets: each constructor opens its group, makes the children (which join it) and
// closes it; the callbacks find their compound through the children's user data.
//
// Sections:
// ---- Shared ----
// ---- Combo box ----
// ---- Select box ----
// ---- Spin box ----
// ---- Slider with input ----
// ---- Bi-slider with ends ----
// ---- Vertical menu ----
#include "glui/BGLUI_UIAUX.h"

#include <algorithm>
#include <cstring>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_PIPELINE_GL.h"

// ---- Shared ----

namespace {

// Size in bytes of the text buffers handed to BindText, terminator included: a text holds at most
// 79 characters. A buffer bound there must be at least this long.
constexpr int kBoundText = 80;

// The drawing and key handlers below use this to pass by a widget whose window is not the current
// one.
bool CurrentWindow(const QvUIObject& w) { return w.m_iWindow == qvuiGetWindow(); }

// The box's text is the field's: both read and write the box's buffer. The box's other views
// then follow the text alone.
void BindText(QvUIObject& box, QvUIInput& field, char* pszBuffer) {
  // The field's present text goes into the buffer before either object is bound to it. strncpy
  // writes no terminator when the text has 79 characters or more, so the next line sets it.
  std::strncpy(pszBuffer, field.Get_szValue(), kBoundText - 1);
  pszBuffer[kBoundText - 1] = '\0';
  field.Bind(pszBuffer, kBoundText);
  box.Bind(pszBuffer, kBoundText);
  if (box.m_bConvert == 1) {
    // The casts choose the overload of Bind; a bare nullptr would fit several pointer types and be
    // ambiguous.
    box.Bind(static_cast<int*>(nullptr));
    box.Bind(static_cast<float*>(nullptr));
    box.Bind(static_cast<bool*>(nullptr));
    box.re_eval();
  }
}

// m_bActive is a number, so it is compared as a truth value: any nonzero value counts as active. A
// null widget is accepted, and the redraw is asked for only when the state changes.
void SetActive(QvUIObject* p, bool bActive) {
  if (!p || (p->m_bActive != 0) == bActive) return;
  p->m_bActive = bActive ? 1 : 0;
  qvuiPostRefresh();
}

// The list must end with a null pointer, where the count stops. A null list counts as 0.
int CountItems(char** ppsz) {
  int n = 0;
  while (ppsz && ppsz[n]) ++n;
  return n;
}

// The list keys a select or combo box takes: up, down, page up, page down, home, end.
bool ListKey(int nKey) { return nKey == 357 || nKey == 359 || (nKey >= 360 && nKey <= 363); }

// The four reasons a select or combo box passes a key by: a release, a field not being edited, a
// hidden or inactive box, another window.
bool TakesKeys(const QvUIObject& box, const QvUIInput* pField, int nUpDown) {
  // The field is tested for null before its accepting flag is read.
  return nUpDown != 1 && pField && pField->m_bAccepting && box.m_bVisible && box.m_bActive && CurrentWindow(box);
}

// The cast is unchecked: the child's user data must be the T pointer itself, stored as such when
// the child was wired up. A null child or null user data gives null, which the callbacks test
// before going on.
template <class T>
T* Owner(QvUIObject* pChild) {
  return pChild ? static_cast<T*>(pChild->m_pUserData) : nullptr;
}

}  // namespace

void QvUIAuxInit() {}

// ---- Combo box ----

QvUIAuxComboBox::QvUIAuxComboBox(int x1, int y1, int x2, int y2, char** /*ppszList*/, int /*bEditable*/)
    : QvUIGroup(x1, y1) {
  // The list argument is not taken in here. Without a valid list and current item, update_widgets
  // shows an empty text and switches the arrow off.
  m_iType |= QV_UITYPE_COMBOBOX;
  // The arrow takes a square as wide as the box is high: a box of 120 by 20 has its field from x 0
  // to 100 and its arrow from 100 to 120.
  const int w = x2 - x1, h = y2 - y1;
  m_pInput = new QvUIInput(0, 0, w - h, h);
  m_pInput->m_pUserData = this;
  m_pInput->m_pDownCallback = input_down_cb;
  m_pInput->SetStyle(11);
  m_pInput->m_eSpecialUI = QV_SPECIALUI_INPUT_COMBO;
  m_pInput->m_bInputDisabled = 1;
  BindText(*this, *m_pInput, m_szText);
  m_pArrowButton = new QvUIArrowButton(w - h, 0, w, h, 1);
  m_pArrowButton->SetStyle(10);
  // The press goes straight to the OS adaptor's menu. SetCurrentItem and handle_popup are the two
  // ways a choice gets into the box, and both end in SelectItem.
  m_pArrowButton->m_pCallback = QvOSDependent::OSView_PopComboMenu;
  // The popup-box control: the only one the combo menu answers.
  m_pArrowButton->m_iControlId = 4;
  const QvUIFont font(QvPipelineGL::m_pGLFont[2], 9.0f, 0.0f);
  m_pInput->SetLegendFont(font);
  m_pInput->SetLabelFont(font);
  QvUIGroup::close();
}

// Shows the current item without calling the box's callback. An index outside the list, or no
// list, empties the text and makes the arrow inactive, so no menu can be opened from it.
void QvUIAuxComboBox::update_widgets() {
  const bool bItem = m_iCurrItem >= 0 && m_iCurrItem < m_nItems && m_ppszList;
  SetValue(bItem ? m_ppszList[m_iCurrItem] : "");
  SetActive(m_pArrowButton, bItem);
}

// The index is not checked, so callers pass one they have just found in the list. Index and text
// are set before the callback runs, so it sees the new choice; choosing the current item again
// reports it again.
void QvUIAuxComboBox::SelectItem(int i) {
  m_iCurrItem = i;
  SetValue(m_ppszList[i]);
  SetActive(m_pArrowButton, true);
  if (m_pCallback) m_pCallback(this);
}

// Matches by address, not by text: szItem must be one of the pointers held in the list. An equal
// text stored elsewhere finds nothing and leaves the choice as it was.
void QvUIAuxComboBox::SetCurrentItem(const char* szItem) {
  for (int i = 0; m_ppszList && i < m_nItems; ++i)
    if (m_ppszList[i] == szItem) {
      SelectItem(i);
      return;
    }
}

// Answers from the text shown, and -1 when the list has no such text. The current index is tried
// first so that duplicates keep the one chosen: with "A", "B", "A", index 2 and the text "A", the
// answer is 2, not 0. Without a list the stored index is returned as it is.
int QvUIAuxComboBox::GetCurrentItem() const {
  if (m_nItems <= 0 || !m_ppszList) return m_iCurrItem;
  const char* szText = Get_szValue();
  if (m_iCurrItem >= 0 && m_iCurrItem < m_nItems && m_ppszList[m_iCurrItem] &&
      std::strcmp(m_ppszList[m_iCurrItem], szText) == 0)
    return m_iCurrItem;
  for (int i = 0; i < m_nItems; ++i)
    if (m_ppszList[i] && std::strcmp(m_ppszList[i], szText) == 0) return i;
  return -1;
}

// The entry is known by its legend's address, so it has to carry the list's own pointer; its user
// data must be the combo box. An entry that matches nothing changes nothing.
void QvUIAuxComboBox::handle_popup(QvUIObject* pEntry) {
  QvUIAuxComboBox* pBox = Owner<QvUIAuxComboBox>(pEntry);
  if (!pBox) return;
  for (int i = 0; pBox->m_ppszList && i < pBox->m_nItems; ++i)
    if (pBox->m_ppszList[i] == pEntry->m_pszLegend) {
      pBox->SelectItem(i);
      return;
    }
}

// A press on the field reports to the box's callback with the choice unchanged.
void QvUIAuxComboBox::input_down_cb(QvUIObject* pField) {
  QvUIAuxComboBox* pBox = Owner<QvUIAuxComboBox>(pField);
  if (pBox && pBox->m_pCallback) pBox->m_pCallback(pBox);
}

// The corner at x1, y1 stays and the opposite one moves. The children are placed from that corner,
// again with an arrow h wide and h high at the right end.
void QvUIAuxComboBox::SetSize(int w, int h) {
  m_abox.x2 = m_abox.x1 + w;
  m_abox.y2 = m_abox.y1 + h;
  recalc_bbox();
  qvuiPostRefresh();
  m_pInput->SetPosition(0, 0);
  m_pInput->SetSize(w - h, h);
  m_pArrowButton->SetPosition(w - h, 0);
  m_pArrowButton->SetSize(h, h);
}

int QvUIAuxComboBox::checkHit(int nButton, int nUpDown, int x, int y) {
  // A hidden or inactive box lets its field go as well.
  if (!m_bVisible || !m_bActive) return 0;
  // The field keeps its place relative to the box, so the point is shifted first: with the box at
  // x 50, a click at x 60 is asked of the field as 10. The group then gets the point unshifted.
  if (m_pInput->checkHit(nButton, nUpDown, x - m_abox.x1, y - m_abox.y1)) return 1;
  return QvUIGroup::checkHit(nButton, nUpDown, x, y);
}

// A return of 1 means the key is used up. The list keys are taken without effect, so they do not
// travel on to another widget; other keys go to the field.
int QvUIAuxComboBox::checkKey(int nKey, int nUpDown) {
  if (!TakesKeys(*this, m_pInput, nUpDown)) return 0;
  // The list moves only through the menu.
  if (ListKey(nKey)) return 1;
  return m_pInput->checkKey(nKey, nUpDown);
}

void QvUIAuxComboBox::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  DrawLabel(dx, dy);
  QvUIGroup::draw(dx, dy);
}

// ---- Select box ----

QvUIAuxSelectBox::QvUIAuxSelectBox(int x1, int y1, int x2, int y2, char** ppszList) : QvUIGroup(x1, y1) {
  m_iType |= QV_UITYPE_SELECTBOX;
  // The two arrows are stacked at the right, each half the box's height: for 100 by 20 the field
  // ends at x 90, the down arrow lies from y 0 to 10 and the up arrow from 10 to 20.
  const int w = x2 - x1, h = y2 - y1, a = h / 2;
  m_pInput = new QvUIInput(0, 0, w - a, h);
  m_pInput->SetStyle(9);
  m_pInput->m_bInputDisabled = 1;
  BindText(*this, *m_pInput, m_szText);
  m_pDownArrow = new QvUIArrowButton(w - a, 0, w, a, 1);
  m_pUpArrow = new QvUIArrowButton(w - a, a, w, h, 0);
  for (QvUIArrowButton* p : {m_pDownArrow, m_pUpArrow}) {
    p->SetStyle(9);
    p->m_pUserData = this;
    p->m_pCallback = handle_arrow;
  }
  // Comes after the arrows are made, since it shows the first item and sets which of the two
  // arrows is active.
  newList(ppszList);
  QvUIGroup::close();
}

// The array itself is kept, not its texts, so it must outlive the box or be replaced by another
// call. The choice returns to the first item, or -1 for an empty or null list, and the callback is
// not called.
void QvUIAuxSelectBox::newList(char** ppszList) {
  m_ppszList = ppszList;
  m_nItems = CountItems(ppszList);
  m_iCurrItem = m_nItems > 0 ? 0 : -1;
  update_widgets();
}

// Up leads to higher indices and down to lower ones. Of three items, index 0 switches the down
// arrow off and index 2 the up arrow; a single item switches both off.
void QvUIAuxSelectBox::update_widgets() {
  if (m_iCurrItem < 0 || m_iCurrItem >= m_nItems) {
    SetValue("");
    SetActive(m_pDownArrow, false);
    SetActive(m_pUpArrow, false);
    return;
  }
  SetValue(m_ppszList[m_iCurrItem]);
  SetActive(m_pDownArrow, m_iCurrItem != 0);
  SetActive(m_pUpArrow, m_iCurrItem != m_nItems - 1);
}

// The one place where keys and arrows change the choice. It does not wrap around: a step past
// either end is refused and not reported. Stepping to the item already current is accepted and
// calls the callback again.
bool QvUIAuxSelectBox::Step_To(int ziItem) {
  if (ziItem < 0 || ziItem >= m_nItems) return false;
  m_iCurrItem = ziItem;
  update_widgets();
  if (m_pCallback) m_pCallback(this);
  return true;
}

// Arrow type 0 asks for the next item and type 1 for the previous one. The bounds are left to
// Step_To.
void QvUIAuxSelectBox::handle_arrow(QvUIObject* pArrow) {
  QvUIAuxSelectBox* pBox = Owner<QvUIAuxSelectBox>(pArrow);
  const auto* p = dynamic_cast<const QvUIArrowButton*>(pArrow);
  if (!pBox || !p) return;
  if (p->m_eArrowType == 0) pBox->Step_To(pBox->m_iCurrItem + 1);
  if (p->m_eArrowType == 1) pBox->Step_To(pBox->m_iCurrItem - 1);
}

void QvUIAuxSelectBox::SetSize(int w, int h) {
  // The same split as in the constructor, so the arrows stay squares of half the height at the
  // right edge.
  const int a = h / 2;
  m_pInput->SetSize(w - a, h);
  m_pDownArrow->SetPosition(w - a, 0);
  m_pDownArrow->SetSize(a, a);
  m_pUpArrow->SetPosition(w - a, a);
  m_pUpArrow->SetSize(a, a);
}

// Up and page up go to the next higher index, as the up arrow does, and down and page down to the
// lower; home and end go to the first and last. The list keys answer 1 even when Step_To refuses,
// so they are not offered elsewhere. On an empty list, end asks for index -1 and is refused.
int QvUIAuxSelectBox::checkKey(int nKey, int nUpDown) {
  if (!TakesKeys(*this, m_pInput, nUpDown)) return 0;
  switch (nKey) {
    case 357:
    case 360: Step_To(m_iCurrItem + 1); return 1;
    case 359:
    case 361: Step_To(m_iCurrItem - 1); return 1;
    case 362: Step_To(0); return 1;
    case 363: Step_To(m_nItems - 1); return 1;
    default: return m_pInput->checkKey(nKey, nUpDown);
  }
}

void QvUIAuxSelectBox::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  DrawLabel(dx, dy);
  QvUIGroup::draw(dx, dy);
}

// ---- Spin box ----

QvUIAuxSpinBox::QvUIAuxSpinBox(int x1, int y1, int x2, int y2, int eArrowPosition)
    : QvUIGroup(x1, y1), m_iArrowPosition(eArrowPosition) {
  // Until the owner sets other limits the box runs from 1 to 10 in steps of 1.
  m_fMinValue = 1;
  m_fMaxValue = 10;
  m_fStepSize = 1;
  m_fLastCbValue = -1;
  m_fCbDelta = 0.1f;
  m_eCbMode = 1;
  m_iType |= QV_UITYPE_SPINBOX;
  const int w = x2 - x1, h = y2 - y1, a = h / 2;
  // Position 0 puts the arrows left of the field, any other value puts them right. At 100 by 20
  // the field spans x 10 to 100 in the first case and 0 to 90 in the second.
  const bool bRight = eArrowPosition != 0;
  m_pInput = bRight ? new QvUIInput(0, 0, w - a, h) : new QvUIInput(a, 0, w, h);
  // The input callback and the press callback share one handler, which reports to the box's own
  // callback; the active callback has a handler of its own that reports to the box's active
  // callback.
  m_pInput->m_pCallback = QvUIAuxSpinBox_handle_input;
  m_pInput->m_pDownCallback = QvUIAuxSpinBox_handle_input;
  m_pInput->m_pActiveCallback = QvUIAuxSpinBox_handle_input_active;
  m_pInput->m_pUserData = this;
  m_pUpArrow = bRight ? new QvUIArrowButton(w - a, a, w, h, 0) : new QvUIArrowButton(0, a, a, h, 0);
  m_pDownArrow = bRight ? new QvUIArrowButton(w - a, 0, w, a, 1) : new QvUIArrowButton(0, 0, a, a, 1);
  for (QvUIArrowButton* p : {m_pUpArrow, m_pDownArrow}) {
    p->m_pCallback = QvUIAuxSpinBox_handle_arrow;
    p->m_pUserData = this;
  }
  QvUIGroup::close();
}

// The four overloads do the same: the box stores the value through the base class, then hands it
// to the field so that both show the same. The qualified call is needed, as a plain SetValue would
// call itself. The field may still be null and is then passed over.
void QvUIAuxSpinBox::SetValue(float fValue) {
  QvUIValue::SetValue(fValue);
  if (m_pInput) m_pInput->SetValue(fValue);
}

void QvUIAuxSpinBox::SetValue(int iValue) {
  QvUIValue::SetValue(iValue);
  if (m_pInput) m_pInput->SetValue(iValue);
}

void QvUIAuxSpinBox::SetValue(const char* szValue) {
  QvUIValue::SetValue(szValue);
  if (m_pInput) m_pInput->SetValue(szValue);
}

void QvUIAuxSpinBox::SetValue(QvUIValue* pOther) {
  QvUIValue::SetValue(pOther);
  if (m_pInput) m_pInput->SetValue(pOther);
}

namespace {
// The typed number kept within the box's range, shown and reported.
QvUIAuxSpinBox* TakeTyped(QvUIObject* pField) {
  // Null tells the two callers that the field has no box and that there is nothing to report.
  QvUIAuxSpinBox* pBox = Owner<QvUIAuxSpinBox>(pField);
  if (!pBox) return nullptr;
  // The field's value is brought up to date from its text before it is read, or the number from
  // before the typing would be taken.
  pField->re_eval();
  // With limits 1 and 10 a typed 12 becomes 10 and a typed 0 becomes 1. SetValue writes the result
  // back into the field, so the user sees the number that was kept.
  pBox->SetValue(std::max(pBox->m_fMinValue, std::min(pBox->m_fMaxValue, pField->Get_fValue())));
  return pBox;
}
}  // namespace

void QvUIAuxSpinBox_handle_arrow(QvUIObject* pArrow) {
  QvUIAuxSpinBox* pBox = Owner<QvUIAuxSpinBox>(pArrow);
  const auto* p = dynamic_cast<const QvUIArrowButton*>(pArrow);
  if (!pBox || !p) return;
  // Brings the box's number up to date before the step is added to it.
  pBox->re_eval();
  const float v = pBox->Get_fValue() + (p->m_eArrowType == 0 ? pBox->m_fStepSize : -pBox->m_fStepSize);
  // The sum is clamped, so a last step may be shorter: 9.5 plus 1 gives 10.5 and is kept as 10.
  // The callback runs even when the value was already at its limit.
  pBox->SetValue(std::max(pBox->m_fMinValue, std::min(pBox->m_fMaxValue, v)));
  if (pBox->m_pCallback) pBox->m_pCallback(pBox);
}

void QvUIAuxSpinBox_handle_input(QvUIObject* pField) {
  if (QvUIAuxSpinBox* pBox = TakeTyped(pField))
    if (pBox->m_pCallback) pBox->m_pCallback(pBox);
}

// Differs from the handler above only in the callback it reports to; the number is clamped and
// shown in the same way.
void QvUIAuxSpinBox_handle_input_active(QvUIObject* pField) {
  if (QvUIAuxSpinBox* pBox = TakeTyped(pField))
    if (pBox->m_pActiveCallback) pBox->m_pActiveCallback(pBox);
}

// ---- Slider with input ----

QvUIAuxSliderWithInput::QvUIAuxSliderWithInput(int x1, int y1, int x2, int y2, int bInputAbove)
    : QvUIGroup(x1, y1) {
  m_iType |= QV_UITYPE_SLIDERWITHINPUT;
  // The field is a strip 20 high over the full width, and the 20-wide slider is centred in what is
  // left. At 60 by 200 with the field above, the slider stands at x 20 from y 0 with length 180,
  // and the field lies from y 180 to 200.
  const int w = x2 - x1, h = y2 - y1;
  m_pSlider = new QvUISlider(w / 2 - 10, bInputAbove ? 0 : 20, h - 20, 1);
  m_pInput = bInputAbove ? new QvUIInput(0, h - 20, w, h) : new QvUIInput(0, 0, w, 20);
  m_pInput->SetValue(0);
  m_pSlider->m_pUserData = this;
  m_pSlider->m_pCallback = handle_slider;
  m_pInput->m_pUserData = this;
  m_pInput->m_pCallback = handle_input;
  QvUIGroup::close();
  // Remembered because SetSize has to put the field back at the same end.
  m_bInputAbove = bInputAbove;
}

// The number goes to the two children and is not stored in the box by this method. Either child
// may be null and is then passed over.
void QvUIAuxSliderWithInput::SetValue(int iValue) {
  if (m_pSlider) m_pSlider->SetValue(iValue);
  if (m_pInput) m_pInput->SetValue(iValue);
}

void QvUIAuxSliderWithInput::SetValue(float fValue) {
  if (m_pSlider) m_pSlider->SetValue(fValue);
  if (m_pInput) m_pInput->SetValue(fValue);
}

void QvUIAuxSliderWithInput::SetValue(const char* szValue) {
  if (m_pSlider) m_pSlider->SetValue(szValue);
}

void QvUIAuxSliderWithInput::SetValue(bool bValue) {
  if (m_pSlider) m_pSlider->SetValue(bValue);
}

void QvUIAuxSliderWithInput::handle_slider(QvUIObject* pSlider) {
  QvUIAuxSliderWithInput* pBox = Owner<QvUIAuxSliderWithInput>(pSlider);
  if (!pBox) return;
  // The slider's number is refreshed before it is read, then given to both children ahead of the
  // callback, so the callback finds them in agreement.
  pSlider->re_eval();
  const float v = pSlider->Get_fValue();
  pBox->SetValue(v);
  pBox->m_pInput->SetValue(v);
  if (pBox->m_pCallback) pBox->m_pCallback(pBox);
}

// The typed number moves the slider. It is passed on as typed: no range is applied here, unlike in
// the spin box.
void QvUIAuxSliderWithInput::handle_input(QvUIObject* pField) {
  QvUIAuxSliderWithInput* pBox = Owner<QvUIAuxSliderWithInput>(pField);
  if (!pBox) return;
  pField->re_eval();
  pBox->SetValue(pField->Get_fValue());
  if (pBox->m_pCallback) pBox->m_pCallback(pBox);
}

void QvUIAuxSliderWithInput::SetSize(int w, int h) {
  m_pSlider->SetSize(20, h - 40);
  // Half the width less 10 centres a slider 20 wide: a width of 60 puts it at x 20.
  m_pSlider->SetPosition(w / 2 - 10, m_bInputAbove ? 0 : 20);
  m_pInput->SetSize(w, 20);
  m_pInput->SetPosition(0, m_bInputAbove ? h - 20 : 0);
}

// Keys go to the field alone. Releases are passed on too, as this does not go through TakesKeys.
int QvUIAuxSliderWithInput::checkKey(int nKey, int nUpDown) {
  return m_bVisible && m_bActive && CurrentWindow(*this) ? m_pInput->checkKey(nKey, nUpDown) : 0;
}

void QvUIAuxSliderWithInput::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  DrawLabel(dx, dy);
  QvUIGroup::draw(dx, dy);
}

// ---- Bi-slider with ends ----

QvUIAuxBiSliderWithEnds::QvUIAuxBiSliderWithEnds(int x1, int y1, int x2, int y2) : QvUIGroup(x1, y1) {
  m_iType |= QV_UITYPE_BISLIDERWITHENDS;
  // From the bottom up: the minimum's field, the slider, the maximum's field, both fields 20 high.
  // At a height of 200 the slider runs from y 20 to 180.
  const int w = x2 - x1, h = y2 - y1;
  m_pSlider = new QvUIAuxBiSlider(w / 2 - 10, 20, h - 40, 1);
  m_pMinInput = new QvUIInput(0, 0, w, 20);
  m_pMaxInput = new QvUIInput(0, h - 20, w, h);
  m_pMinInput->SetValue(0);
  m_pMaxInput->SetValue(1);
  m_pSlider->m_pUserData = this;
  m_pSlider->m_pCallback = handle_slider;
  m_pMaxInput->m_pUserData = this;
  m_pMaxInput->m_pCallback = handle_max;
  m_pMinInput->m_pUserData = this;
  m_pMinInput->m_pCallback = handle_min;
  QvUIGroup::close();
}

// Both fields are rewritten whichever end was dragged, and before the callback, so it reads a
// matching pair.
void QvUIAuxBiSliderWithEnds::handle_slider(QvUIObject* pSlider) {
  QvUIAuxBiSliderWithEnds* pBox = Owner<QvUIAuxBiSliderWithEnds>(pSlider);
  if (!pBox) return;
  pBox->m_pMaxInput->SetValue(pBox->m_pSlider->m_fCurrentMax);
  pBox->m_pMinInput->SetValue(pBox->m_pSlider->m_fCurrentMin);
  if (pBox->m_pCallback) pBox->m_pCallback(pBox);
}

namespace {
// The typed end goes to the slider and the field shows it in "%g" form.
void TakeEnd(QvUIObject* pField, bool bMax) {
  QvUIAuxBiSliderWithEnds* pBox = Owner<QvUIAuxBiSliderWithEnds>(pField);
  if (!pBox) return;
  // The text is turned into a number first; the slider's end must get what was just typed.
  pField->re_eval();
  const float v = pField->Get_fValue();
  (bMax ? pBox->m_pSlider->m_fCurrentMax : pBox->m_pSlider->m_fCurrentMin) = v;
  // The end is written straight into the slider's member, so the redraw has to be asked for here.
  qvuiPostRefresh();
  // Puts the number back in its short form: a typed "1.50" then reads "1.5".
  pField->SetValue(v);
  if (pBox->m_pCallback) pBox->m_pCallback(pBox);
}
}  // namespace

void QvUIAuxBiSliderWithEnds::handle_min(QvUIObject* pField) { TakeEnd(pField, false); }

void QvUIAuxBiSliderWithEnds::handle_max(QvUIObject* pField) { TakeEnd(pField, true); }

void QvUIAuxBiSliderWithEnds::SetSize(int w, int h) {
  m_pSlider->SetSize(20, h - 40);
  m_pSlider->SetPosition(w / 2 - 10, 20);
  // The lower field is only resized, as it stays at the corner where the constructor put it; the
  // upper one must follow the new height.
  m_pMinInput->SetSize(w, 20);
  m_pMaxInput->SetSize(w, 20);
  m_pMaxInput->SetPosition(0, h - 20);
}

int QvUIAuxBiSliderWithEnds::checkKey(int nKey, int nUpDown) {
  if (!m_bVisible || !m_bActive || !CurrentWindow(*this)) return 0;
  // Both fields are asked, even when the first has taken the key, and the sum is nonzero if either
  // did.
  return m_pMaxInput->checkKey(nKey, nUpDown) + m_pMinInput->checkKey(nKey, nUpDown);
}

void QvUIAuxBiSliderWithEnds::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  DrawLabel(dx, dy);
  QvUIGroup::draw(dx, dy);
}

// ---- Vertical menu ----

QvUIAuxVerticalMenu::QvUIAuxVerticalMenu(int x, int y) : QvUIGroup(x, y) { m_iType |= QV_UITYPE_VERTICALMENU; }

void QvUIAuxVerticalMenu::add_submenu(const char* szText, char** ppszItems, qvUICallback* pCallbacks, void** ppData) {
  // A provisional place to the right of what is there already; close() later stacks the entries in
  // one column.
  const int x = m_abox.Get_bEmpty() ? 10 : m_abox.Get_nWidth() + 10;
  auto* pButton = new QvUIOneShot(x, 0, szText);
  // Made while another group was open, the entry would have joined that one.
  if (pButton->m_pParent != this) add(pButton);
  pButton->SetStyle(5);
  pButton->SetColourScheme(m_cColours[0][0], m_cColours[0][1], m_cColours[0][2], m_cColours[0][3]);
  // A list of exactly one item gets no popup: the button itself calls that item's callback. A null
  // or empty list goes the other way and gives a button with an empty popup.
  if (ppszItems && ppszItems[0] && !ppszItems[1]) {
    pButton->m_pCallback = pCallbacks ? pCallbacks[0] : nullptr;
    pButton->m_iActiveMouseEdge = 1;
    // Must stay null: close() takes user data on an entry as the sign that its popup is the next
    // child.
    pButton->m_pUserData = nullptr;
  } else {
    pButton->m_pCallback = QvUIMenuBar_drop_down_the_menu;
    pButton->m_iActiveMouseEdge = 254;
    // Made after its button so that it follows it directly among the children, the order close()
    // relies on.
    auto* pMenu = new QvUIPopupMenu(x, 0);
    if (pMenu->m_pParent != this) add(pMenu);
    pButton->m_pUserData = pMenu;
    for (int i = 0; ppszItems && ppszItems[i]; ++i)
      pMenu->add_item(ppszItems[i], pCallbacks ? pCallbacks[i] : nullptr, ppData ? ppData[i] : nullptr);
    pMenu->close();
  }
  // Takes in the new children, so that the next entry's starting x is measured from the grown
  // width.
  recalc_bbox();
}

// Stacks the entries downwards from y 0, then lifts them all so that the last rests at 0. Three
// entries 20 high are placed at 0, -20 and -40; with yLast at -40 they end at 40, 20 and 0.
void QvUIAuxVerticalMenu::close() {
  QvUIGroup::close();
  int y = 0, yLast = 0;
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) {
    const int h = c->m_abox.Get_nHeight();
    c->SetPosition(0, y);
    yLast = y;
    // A popup is hung with its top at its button's y and then skipped, so it takes no room in the
    // column and is not treated as an entry of its own.
    if (c->m_pUserData && c->m_pNext) {
      QvUIObject* pMenu = c->m_pNext;
      pMenu->SetPosition(0, y - pMenu->m_abox.Get_nHeight());
      c = pMenu;
    }
    y -= h;
  }
  // The last entry rests at y 0, the first on top.
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) c->SetPosition(c->m_abox.Get_x(), c->m_abox.Get_y() - yLast);
  // The moves above change the bounds, and the window size below is read from them.
  recalc_bbox();
  if (m_pParent && m_pParent != this && m_pParent->m_iWindow != m_iWindow) {
    // A menu in a window of its own: that window takes the menu's size and the menu its corner.
    const int iWindow = qvuiGetWindow();
    qvuiSetWindow(m_iWindow);
    qvuiSetWindowSize(m_bbox.Get_nWidth(), m_bbox.Get_nHeight());
    SetPosition(0, 0);
    qvuiSetWindow(iWindow);
  }
}

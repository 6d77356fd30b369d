// The compound widgets: groups that build a few simple widgets as their children and tie them
// together with callbacks. QvUIAuxComboBox (a read-only field with the arrow that pulls down the
// platform's combo menu), QvUIAuxSelectBox (a field with two arrows stepping through a list of
// texts), QvUIAuxSpinBox (a number with up and down arrows, kept within its range),
// QvUIAuxSliderWithInput (a vertical slider with a number field), QvUIAuxBiSliderWithEnds (a
// two-thumb slider with a field for each end) and QvUIAuxVerticalMenu (a column of buttons with
// submenus). Each is the open group while its constructor makes its children; the group deletes
// them. Main thread only.
//
// Implemented in BGLUI_UIAUX.cpp.
#pragma once

#include "glui/BGLUI_UIAUXSLIDER.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIINPUT.h"
#include "glui/BGLUI_UIONESHOT.h"

// The compound widgets' type bits that the type-name table has no name for: the spin box and
// the bi-slider with ends share bit 25, the slider with input shares the scroll bar's bit 26.
enum qvUIAuxType : int {
  QV_UITYPE_SPINBOX = 1 << 25,
  QV_UITYPE_BISLIDERWITHENDS = 1 << 25,
  QV_UITYPE_SLIDERWITHINPUT = 1 << 26,
};

// The set's start-up hook: nothing to start.
void QvUIAuxInit();

// A read-only field showing the current item of a list and, at its right end, a square arrow
// button (control 4) that asks the OS adaptor for its combo menu. The menu appears only for an
// arrow that its creator gave an owning box (Timeline, 3D Frame or Inspector) and an inspector
// entry; the platform side applies the choice.
class QvUIAuxComboBox : public QvUIGroup {
public:
  // The list is not kept (its creator sets m_ppszList and m_nItems); editable changes nothing.
  QvUIAuxComboBox(int x1, int y1, int x2, int y2, char** ppszList, int bEditable);

  void newList(char** /*ppszList*/) {}
  // The field shows the current item (empty for none) and the arrow is active with an item.
  void update_widgets();
  // The entry that is this very pointer (not an equal text) becomes current, then the callback;
  // nothing for any other pointer.
  void SetCurrentItem(const char* szItem);
  // The current item while the field shows its text, else the first item of the field's text,
  // else -1; the current item is left alone.
  int GetCurrentItem() const;
  // A popup entry whose user data is a combo box: the list entry that is its legend's pointer.
  static void handle_popup(QvUIObject* pEntry);
  // The field's down callback: the box's callback.
  static void input_down_cb(QvUIObject* pField);

  void SetSize(int w, int h) override;
  int checkHit(int nButton, int nUpDown, int x, int y) override;
  // While the field is being edited, the list keys (up, down, page up and down, home, end) are
  // taken and change nothing; other keys go to the field.
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;

  char** m_ppszList = nullptr;
  int m_nItems = 0;
  int m_iCurrItem = -1;
  QvUIInput* m_pInput = nullptr;
  QvUIArrowButton* m_pArrowButton = nullptr;

private:
  void SelectItem(int i);
  // The field's and the box's text (the bound text of both, 79 characters at most).
  char m_szText[80] = {};
};

// A read-only field with a down arrow under an up arrow at its right end, stepping through a
// null-terminated list of texts; up goes to the next text.
class QvUIAuxSelectBox : public QvUIGroup {
public:
  QvUIAuxSelectBox(int x1, int y1, int x2, int y2, char** ppszList);

  // The list is kept, not copied; the first text becomes current (-1 for an empty list).
  void newList(char** ppszList);
  // The field shows the current text; each arrow is active while it has somewhere to go.
  void update_widgets();
  // Both arrows' callback: up the next text, down the one before, then the box's callback.
  static void handle_arrow(QvUIObject* pArrow);

  void SetSize(int w, int h) override;
  // While the field is being edited: up and page up the next text, down and page down the one
  // before, home the first, end the last (these six always taken); others go to the field.
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;

  char** m_ppszList = nullptr;
  int m_nItems = 0;
  int m_iCurrItem = -1;
  QvUIInput* m_pInput = nullptr;
  QvUIArrowButton* m_pDownArrow = nullptr;
  QvUIArrowButton* m_pUpArrow = nullptr;

private:
  // The index, when in the list, becomes current and the callback runs; false outside.
  bool Step_To(int ziItem);
  char m_szText[80] = {};
};

// A number field with up and down arrows at one end (1 the right end, 0 the left). The arrows
// step the value by the step and typed values are taken, each kept within [minimum, maximum]
// (1 to 10 by step 1 unless set otherwise); a value set from outside is not clamped.
class QvUIAuxSpinBox : public QvUIRange, public QvUIGroup {
public:
  QvUIAuxSpinBox(int x1, int y1, int x2, int y2, int eArrowPosition);

  using QvUIGroup::SetValue;
  // The box's own value, then the field's.
  void SetValue(float fValue) override;
  void SetValue(int iValue) override;
  void SetValue(const char* szValue) override;
  void SetValue(QvUIValue* pOther) override;

  QvUIInput* m_pInput = nullptr;
  QvUIArrowButton* m_pUpArrow = nullptr;
  QvUIArrowButton* m_pDownArrow = nullptr;
  int m_iArrowPosition;
};

// The arrows' callback (up adds the step, down takes it away) and the field's callbacks (the
// typed number, clamped); the active-callback form then calls the box's active callback.
void QvUIAuxSpinBox_handle_arrow(QvUIObject* pArrow);
void QvUIAuxSpinBox_handle_input(QvUIObject* pField);
void QvUIAuxSpinBox_handle_input_active(QvUIObject* pField);

// A vertical slider with a number field above or below it; either one sets the other.
class QvUIAuxSliderWithInput : public QvUIGroup {
public:
  QvUIAuxSliderWithInput(int x1, int y1, int x2, int y2, int bInputAbove);

  using QvUIGroup::SetValue;
  // Numbers go to the slider and the field, a text or a flag to the slider only.
  void SetValue(int iValue) override;
  void SetValue(float fValue) override;
  void SetValue(const char* szValue) override;
  void SetValue(bool bValue) override;
  static void handle_slider(QvUIObject* pSlider);
  // The typed number, not clamped to the slider's range.
  static void handle_input(QvUIObject* pField);

  void SetSize(int w, int h) override;
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;

  QvUISlider* m_pSlider = nullptr;
  QvUIInput* m_pInput = nullptr;
  int m_bInputAbove = 0;
};

// A vertical bi-slider between a field for its upper end (at the top) and one for its lower end.
class QvUIAuxBiSliderWithEnds : public QvUIGroup {
public:
  QvUIAuxBiSliderWithEnds(int x1, int y1, int x2, int y2);

  // The slider's ends go to the fields.
  static void handle_slider(QvUIObject* pSlider);
  // A typed end goes to the slider as it is: neither clamped nor put in order with the other.
  static void handle_min(QvUIObject* pField);
  static void handle_max(QvUIObject* pField);

  void SetSize(int w, int h) override;
  // Both fields are offered the key; the sum of what they took.
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;

  QvUIAuxBiSlider* m_pSlider = nullptr;
  QvUIInput* m_pMaxInput = nullptr;
  QvUIInput* m_pMinInput = nullptr;
};

// A column of buttons, the first on top, each hanging its submenu directly below itself. It is
// the open group from its construction to its close(); entries are added meanwhile.
class QvUIAuxVerticalMenu : public QvUIGroup {
public:
  QvUIAuxVerticalMenu(int x, int y);

  // A button of the text: with one item it runs that item's callback on release; with more it
  // drops down a hidden popup menu of the items (null-terminated; data may be null).
  void add_submenu(const char* szText, char** ppszItems, qvUICallback* pCallbacks, void** ppData);
  // Ends the building and stacks the entries from the top down to y 0.
  void close() override;
};

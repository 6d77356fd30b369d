// The one-line text field: QvUIInputBase keeps the caret, the selection and the valid characters
// (shared with the multi-line field); QvUIInput edits its narrow text with the keyboard, the caret
// and the layer's paste buffer, scrolls a long text so that the caret stays in view, and reports
// the end of an edit through its callbacks. Main thread only.
//
// Implemented in BGLUI_UIINPUT.cpp.
#pragma once

#include <memory>
#include <string>

#include "glui/BGLUI_UIOBJECT.h"

class QvUIDial;

class QvUIInputBase {
public:
  explicit QvUIInputBase(QvUIValue* pWidget) : m_pWidget(pWidget) {}
  // Caret and selection within 0 .. length, the selection in order; the length.
  virtual int NormalizeCursors();
  // The selected text goes; caret and end at its start.
  virtual void RemoveSelectRegion();
  virtual ~QvUIInputBase() = default;
  // Stored unchecked (the next normalisation corrects them).
  virtual void SetSelectRegion(int iStart, int iEnd);
  // The valid characters grow by the text; once called, only they may be typed.
  void addValidData(const char* szChars);
  bool Get_bSelection() const { return m_iSelectEnd != m_iSelectStart; }

  int m_bAccepting = 0;
  int m_iCursor = 0;
  int m_iSelectStart = -1;
  int m_iSelectEnd = -1;
  std::unique_ptr<std::string> m_pszValidData;
  int m_bInputDisabled = 0;
  QvUIValue* m_pWidget;
};

class QvUIInput : public QvUIInputBase, public QvUIObject {
public:
  QvUIInput(int x1, int y1, int x2, int y2);
  ~QvUIInput() override;

  void draw(int dx, int dy) override;
  void doHit(int nButton, int nUpDown, int x, int y) override;
  int checkKey(int nKey, int nUpDown) override;
  void invokeDownCallback() override;
  void SetPosition(int x, int y) override;
  void SetSize(int w, int h) override;

  // Numeric stepping by kind: integers by 1 or by -n, floats by the step or by -2 n steps.
  void IncrementDecrement(int n, bool bUnit);
  void AllocScale() {}
  void ApplyScaleVisibility();
  void RepositionScaleBtn();
  // The scale handle's callback: a drag of more than 4 pixels steps the input.
  static void OnInputScale(QvUIObject* pHandle);

  // The part of the text shown in a box of width W with the caret at c, and the characters
  // dropped before it: from the left, dropping characters until the tail fits (its width + 15
  // below W) or the caret keeps about one character on its left. Any length; the tail is measured
  // a logarithmic number of times.
  static std::string chop_to_width(const std::string& szText, int nWidth, int iCursor, int* pnDropped);
  // The caret's position for a click at x (the box's coordinates): the character boundary nearest
  // to x in the visible part, plus the dropped characters.
  int Get_iClickPosition(int x);

  int m_eValueKind = 0;
  bool m_bClamp = false;
  float m_fMin = 0, m_fMax = 100;
  float m_fStep = 0.1f;
  QvUIDial* m_pScaleHandle = nullptr;

private:
  std::string Text() const;
  void SetText(const std::string& sz);
  // One key's work in checkKey, each answering what checkKey answers (1 for a key taken). Done
  // normalises the caret and the selection after a key that moved or edited.
  int Key_Done();
  int Key_Leave();
  int Key_CopyOrCut(bool bCut);
  int Key_Backspace();
  int Key_DeleteForward(int L);
  int Key_Paste();
  int Key_Type(int nKey);
};

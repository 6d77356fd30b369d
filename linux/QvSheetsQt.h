// The sheets that edit an item's name, an item's text and a notation's nine metadata texts:
// dialogs begun without blocking, filled with the texts the core gives and handing back what the
// user confirmed. One dialog of each kind lives for the life of the program.
#pragma once

#include "basics/QvOSDependent.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QvLineEditQt;
class QvTextViewQt;

class QvSheetDialogQt final : public QDialog {
public:
  QvSheetDialogQt(qvOSSheet eSheet, QWidget* pParent);
  // Fills the controls with the request's texts, keeps the end and shows the dialog, not modal.
  void Begin(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd);
  // The controls' texts in the request's order (one, or nine).
  std::vector<std::wstring> Get_vwszTexts() const;
  // The name field's or text view's whole text.
  void Set_wszText(const std::wstring& wszText);
  std::wstring Get_wszText() const;
  // The text control holds the keyboard.
  bool Get_bInFocus() const;
  // The confirming button: the end takes the texts, and the dialog closes unless it refused them.
  void Confirm();
  // Cancel, Escape and the close box dismiss.
  void reject() override;

private:
  void BuildName();
  void BuildText();
  void BuildMeta();
  void PasteIntoText();

  qvOSSheetEnd m_fnEnd;
  QvLineEditQt* m_pName = nullptr;
  QvTextViewQt* m_pText = nullptr;
  std::vector<QLineEdit*> m_vpMetaFields;  // TITLE to INSTRUCTIONS
  QvTextViewQt* m_pComments = nullptr;
};

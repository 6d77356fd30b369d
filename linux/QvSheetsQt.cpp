/*
 * Builds one of three edit dialogs and carries texts between its controls and the caller's end
 * callback. The constructor creates only the controls of its own kind and leaves the other
 * pointers null, so the later methods choose their work by testing those pointers. Begin stores
 * the callback and fills the controls. Confirm offers it the texts and reject reports a dismissal;
 * once the sheet is done the callback is dropped until the next Begin.
 */
#include "QvSheetsQt.h"

#include "QvTextFieldQt.h"
#include "QvWString.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using QvWString::ToQString;
using QvWString::ToWide;

// The metadata fields' labels in qvMetaData order, COMMENTS (a text view) last.
constexpr int kMetaFields = 9;
const char* const s_aszMetaLabels[kMetaFields] = {"Title",     "Subtitle",    "Artist",
                                                         "Album",     "Composer",    "Copyright",
                                                         "Transcriber", "Instructions", "Comments"};

// OK confirms, Cancel dismisses.
QDialogButtonBox* Buttons(QvSheetDialogQt* pDialog) {
  // The box's rejected signal goes to the sheet's own reject, the override that Escape reaches
  // too, so both ways out tell the end the same thing.
  QDialogButtonBox* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
  QObject::connect(pButtons, &QDialogButtonBox::accepted, pDialog, [pDialog] { pDialog->Confirm(); });
  QObject::connect(pButtons, &QDialogButtonBox::rejected, pDialog, [pDialog] { pDialog->reject(); });
  return pButtons;
}
}  // namespace

QvSheetDialogQt::QvSheetDialogQt(qvOSSheet eSheet, QWidget* pParent) : QDialog(pParent) {
  setWindowModality(Qt::NonModal);
  switch (eSheet) {
    case QV_OSSHEET_CHANGENAME: BuildName(); break;
    case QV_OSSHEET_CHANGETEXT: BuildText(); break;
    case QV_OSSHEET_CHANGEMETA: BuildMeta(); break;
  }
}

void QvSheetDialogQt::BuildName() {
  setWindowTitle(QObject::tr("Rename"));
  m_pName = new QvLineEditQt(this);
  m_pName->setObjectName(QStringLiteral("name"));
  QVBoxLayout* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QObject::tr("Name:"), this));
  pLayout->addWidget(m_pName);
  pLayout->addWidget(Buttons(this));
}

void QvSheetDialogQt::BuildText() {
  setWindowTitle(QObject::tr("Change Text"));
  m_pText = new QvTextViewQt(this);
  m_pText->setObjectName(QStringLiteral("text"));
  QPushButton* pPaste = new QPushButton(QObject::tr("Paste"), this);
  connect(pPaste, &QPushButton::clicked, this, [this] { PasteIntoText(); });
  QHBoxLayout* pRow = new QHBoxLayout();
  pRow->addWidget(pPaste);
  pRow->addStretch();
  pRow->addWidget(Buttons(this));
  QVBoxLayout* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pText);
  pLayout->addLayout(pRow);
}

void QvSheetDialogQt::BuildMeta() {
  setWindowTitle(QObject::tr("Metadata"));
  QFormLayout* pForm = new QFormLayout();
  // One-line fields for labels 0 to 7; label 8 is left for the text view below. The order of the
  // pushes is the order of the texts in Begin and Get_vwszTexts.
  for (int e = 0; e < kMetaFields - 1; ++e) {
    QLineEdit* pField = new QLineEdit(this);
    m_vpMetaFields.push_back(pField);
    pForm->addRow(QObject::tr(s_aszMetaLabels[e]), pField);
  }
  m_pComments = new QvTextViewQt(this);
  pForm->addRow(QObject::tr(s_aszMetaLabels[kMetaFields - 1]), m_pComments);
  QVBoxLayout* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(Buttons(this));
}

void QvSheetDialogQt::Begin(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd) {
  m_fnEnd = std::move(fnEnd);
  // Every begin starts from the core's texts, so a dismissed edit leaves no trace.
  const auto text = [&request](std::size_t zi) {
    // A request with fewer texts than controls empties the controls left over, so nothing from the
    // last use stays in them.
    return zi < request.vwszTexts.size() ? ToQString(request.vwszTexts[zi]) : QString();
  };
  if (m_pName) m_pName->setText(text(0));
  if (m_pText) m_pText->setPlainText(text(0));
  for (std::size_t zi = 0; zi < m_vpMetaFields.size(); ++zi) m_vpMetaFields[zi]->setText(text(zi));
  if (m_pComments) m_pComments->setPlainText(text(m_vpMetaFields.size()));
  show();
  raise();
  activateWindow();
}

std::vector<std::wstring> QvSheetDialogQt::Get_vwszTexts() const {
  std::vector<std::wstring> vwszTexts;
  if (m_pName) vwszTexts.push_back(ToWide(m_pName->text()));
  if (m_pText) vwszTexts.push_back(ToWide(m_pText->toPlainText()));
  for (const QLineEdit* pField : m_vpMetaFields) vwszTexts.push_back(ToWide(pField->text()));
  if (m_pComments) vwszTexts.push_back(ToWide(m_pComments->toPlainText()));
  return vwszTexts;
}

void QvSheetDialogQt::Set_wszText(const std::wstring& wszText) {
  if (m_pName) m_pName->setText(ToQString(wszText));
  if (m_pText) m_pText->setPlainText(ToQString(wszText));
}

std::wstring QvSheetDialogQt::Get_wszText() const {
  if (m_pName) return ToWide(m_pName->text());
  if (m_pText) return ToWide(m_pText->toPlainText());
  return {};
}

bool QvSheetDialogQt::Get_bInFocus() const {
  // The metadata sheet has neither control, so it answers false even while one of its fields is
  // being typed in.
  const QWidget* pControl = m_pName ? static_cast<const QWidget*>(m_pName) : m_pText;
  return pControl && pControl->hasFocus();
}

void QvSheetDialogQt::Confirm() {
  if (!m_fnEnd) return;  // nobody to hand the texts to: the sheet stays
  // A false answer leaves the sheet open with its end kept, so the user can change the texts and
  // confirm again.
  if (!m_fnEnd(true, Get_vwszTexts())) return;
  m_fnEnd = nullptr;
  hide();
}

void QvSheetDialogQt::reject() {
  // The member is cleared explicitly because a move need not leave it empty. A second reject then
  // finds no end and only closes the dialog.
  const qvOSSheetEnd fnEnd = std::move(m_fnEnd);
  m_fnEnd = nullptr;
  if (fnEnd) fnEnd(false, {});
  QDialog::reject();
}

void QvSheetDialogQt::PasteIntoText() {
  std::wstring wszText;
  // With no text to fetch the view keeps what it holds; otherwise the paste replaces the whole
  // text, not just a selection.
  if (!QvOSDependent::OSClipBoard_Get_bAvailable_Text() || !QvOSDependent::OSClipBoard_Get_pText(&wszText)) return;
  m_pText->setPlainText(ToQString(wszText));
}

// The floating boxes: the table of kinds, one box of each, the refresh by update code, the work
// box and the inspector's mode; and the document root's questions about them, answered here.
//
// ---- Table of kinds ----
// ---- Boxes ----
// ---- Refresh ----
// ---- Inspector ----
// ---- The document root's host ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <array>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "glui/BGLUI_TOOLTIP.h"

namespace {

// ---- Table of kinds ----

std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT>& Table() {
  static std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT> s_aInfo = [] {
    std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT> a;
    // Left, right, bottom and top guide of each kind.
    static const int s_aeGuides[QV_FLOATINGBOX_COUNT][4] = {
        {0, 1, 0, 12}, {1, 5, 0, 1},  {1, 6, 1, 12}, {1, 6, 1, 12}, {5, 6, 0, 12}, {2, 5, 1, 4}, {5, 6, 0, 12},
        {5, 6, 4, 12}, {5, 6, 4, 12}, {5, 6, 4, 12}, {5, 6, 4, 12}, {5, 6, 4, 12}, {5, 6, 4, 12}};
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
      QvFloatingBoxInfo& info = a[static_cast<size_t>(e)];
      info = {static_cast<qvFloatingBox>(e), nullptr, {}};
      const int* pe = s_aeGuides[e];
      info.m_eGuideX1 = pe[0];
      info.m_eGuideX2 = pe[1];
      info.m_eGuideY1 = pe[2];
      info.m_eGuideY2 = pe[3];
    }
    return a;
  }();
  return s_aInfo;
}

boost::shared_ptr<QvFloatingBox> Box(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo ? pInfo->spFloatingBox : boost::shared_ptr<QvFloatingBox>();
}

QvFloatingBox_INSPECTOR* Inspector() { return dynamic_cast<QvFloatingBox_INSPECTOR*>(Box(QV_FLOATINGBOX_INSPECTOR).get()); }

void Mark(int eBox) {
  if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox)) spBox->m_bRefresh = true;
}

void MarkAll(bool bShownOnly) {
  for (QvFloatingBoxInfo& info : Table())
    if (info.spFloatingBox && (!bShownOnly || info.spFloatingBox->Get_bShown())) info.spFloatingBox->m_bRefresh = true;
}

void OnPop(int eBox) {
  if (eBox < 0 || eBox >= QV_FLOATINGBOX_COUNT) return;
  if (QvFloatingBox::m_eActiveFloatingBox != eBox) QvFloatingBox::m_ePreviousActiveFloatingBox = QvFloatingBox::m_eActiveFloatingBox;
  QvFloatingBox::m_eActiveFloatingBox = eBox;
  if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox)) {
    spBox->Set_bShown(true);
    spBox->m_bRefresh = true;
  }
}

}  // namespace

QvFloatingBoxInfo* QvFloatingBoxInfo::Get_pFloatingBoxInfo(int eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return nullptr;
  return &Table()[static_cast<size_t>(eFloatingBox)];
}

std::wstring QvFloatingBoxInfo::Get_wszTitle(int eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return {};
  return QvGenericUtils::Get_wszFloatingBox(static_cast<qvFloatingBox>(eFloatingBox));
}

void QvFloatingBoxInfo::Reset() {
  for (QvFloatingBoxInfo& info : Table()) info.spFloatingBox.reset();
  QvFloatingBoxStatics::s_pfnOnPopFloatingBox = nullptr;
  QvFloatingBox::m_eActiveFloatingBox = -1;
  QvFloatingBox::m_ePreviousActiveFloatingBox = -1;
}

// ---- Boxes ----

int QvFloatingBox::m_ePreviousActiveFloatingBox = -1;

QvFloatingBox::QvFloatingBox(qvFloatingBox eFloatingBox, const std::wstring& wszTitle)
    : m_eFloatingBox(eFloatingBox), m_wszTitle(wszTitle) {}

boost::shared_ptr<QvFloatingBox> QvFloatingBox::Get_pNewFloatingBox(qvFloatingBox eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return {};
  if (eFloatingBox == QV_FLOATINGBOX_INSPECTOR) return boost::make_shared<QvFloatingBox_INSPECTOR>();
  return boost::make_shared<QvFloatingBox_GENERIC>(eFloatingBox, QvFloatingBoxInfo::Get_wszTitle(eFloatingBox));
}

void QvFloatingBox::CreateFloatingBoxes() {
  for (QvFloatingBoxInfo& info : Table())
    if (!info.spFloatingBox) info.spFloatingBox = Get_pNewFloatingBox(info.eFloatingBox);
  s_pfnOnPopFloatingBox = OnPop;
}

void QvFloatingBox::PopFloatingBox(int eBox) { QvFloatingBoxStatics::PopFloatingBox(eBox); }

// ---- Refresh ----

void QvFloatingBox::Update(int eCode, int iValue) {
  switch (eCode) {
    case 0:
      QvOSDependent::Get_spOSDependent()->OSView_Redraw();
      break;
    case 1:
      if (QvFloatingBox_INSPECTOR* pInspector = Inspector()) pInspector->OnSelectedItemChanged();
      for (const int eBox : {QV_FLOATINGBOX_SWITCH_BAR, QV_FLOATINGBOX_TRANSPORT, QV_FLOATINGBOX_INSTRUMENT}) Mark(eBox);
      break;
    case 4:
      MarkAll(false);
      break;
    case 5:
      MarkAll(true);
      break;
    case 7:
    case 8:
      Mark(iValue);
      break;
    case 9:
      MarkAll(false);
      break;
    case 10:
      for (const int eBox : {QV_FLOATINGBOX_INSTRUMENT, QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME,
                             QV_FLOATINGBOX_SLIDES, QV_FLOATINGBOX_INSPECTOR})
        Mark(eBox);
      break;
    default:
      // The window title follows the window (12); the canvas, beats and the rest wait for their boxes.
      break;
  }
}

int QvFloatingBox::Get_eFloatingBoxWork() {
  for (const int eBox : {QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME})
    if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox))
      if (spBox->Get_bShown()) return eBox;
  if (const boost::shared_ptr<QvFloatingBox> spTimeline = Box(QV_FLOATINGBOX_TIMELINE)) {
    spTimeline->Set_bShown(true);
    spTimeline->m_bRefresh = true;
  }
  return QV_FLOATINGBOX_TIMELINE;
}

int QvFloatingBox::Get_eInspectorMode() {
  const QvFloatingBox_INSPECTOR* pInspector = Inspector();
  return pInspector ? pInspector->m_eInspectorMode : 0;
}

// ---- Inspector ----

void QvFloatingBox_INSPECTOR::OnSelectedItemChanged() {
  m_spItem = QvLibrary::Get_spSelectedItem();
  m_bRefresh = true;
}

void QvFloatingBox_INSPECTOR::ResetControls() { m_bRefresh = true; }

void QvFloatingBox_INSPECTOR::ApplyActivePage() { m_bRefresh = true; }

void QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(double, double, double, double) {}

// ---- The document root's host ----

namespace {
// The document root asks the boxes through its host; the selection it keeps moves over with it.
class QvFloatingBoxLibraryHost final : public QvLibraryHost {
public:
  int Get_eFloatingBoxWork() override { return QvFloatingBox::Get_eFloatingBoxWork(); }
  void UpdateFloatingBoxes(int eCode, int iValue) override { QvFloatingBox::Update(eCode, iValue); }
  void UpdateFloatingBox(int eBox, int eCode) override { QvFloatingBox::Update(eCode, eBox); }
  void Clear_ToolTipBox(int eToolTip) override {
    QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(eToolTip), 0.0f, 0.0f, 0.0f, 0.0f, false);
  }
  bool Get_eInspectorMode(int* peMode) override {
    if (!Inspector()) return false;
    if (peMode) *peMode = QvFloatingBox::Get_eInspectorMode();
    return true;
  }
  bool Set_eInspectorMode(int eMode) override {
    QvFloatingBox_INSPECTOR* pInspector = Inspector();
    if (!pInspector) return false;
    pInspector->m_eInspectorMode = eMode;
    pInspector->OnSelectedItemChanged();
    pInspector->ResetControls();
    pInspector->ApplyActivePage();
    return true;
  }
};
}  // namespace

void QvFloatingBox::InstallLibraryHost() {
  const boost::shared_ptr<QvLibraryHost> spOld = QvLibraryHost::Get_spLibraryHost();
  if (dynamic_cast<QvFloatingBoxLibraryHost*>(spOld.get())) return;
  const boost::shared_ptr<QvLibraryHost> spHost = boost::make_shared<QvFloatingBoxLibraryHost>();
  *spHost->Get_pvpSelectedItems() = *spOld->Get_pvpSelectedItems();
  QvLibraryHost::Set_spLibraryHost(spHost);
}

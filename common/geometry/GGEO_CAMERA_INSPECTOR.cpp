// The camera's inspector pages ("Main", "Transform", "Metrics"), how their edits change it, and its
// text print-out. Main thread only.
#include "geometry/GGEO_CAMERA.h"

#include "basics/QvTextFile.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/QvInspectorSheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// A label in the first of three columns and its value entry over the other two, row by row.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

const qvInspectorRow s_aCameraMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),         QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 1),
    QV_ROW(L"Fov:", QV_UICONTROL_INPUT, 2),          QV_ROW(L"Roll:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"F-Stop:", QV_UICONTROL_INPUT, 4),       QV_ROW(L"Focal Length:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Focal Dist:", QV_UICONTROL_INPUT, 6),
};

const qvInspectorRow s_aCameraTransformRows[] = {
    QV_ROW(L"Position   X:", QV_UICONTROL_INPUT, 0), QV_ROW(L"Y:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"Z:", QV_UICONTROL_INPUT, 2),            QV_ROW(L"Target   X:", QV_UICONTROL_INPUT, 3),
    QV_ROW(L"Y:", QV_UICONTROL_INPUT, 4),            QV_ROW(L"Z:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Up   X:", QV_UICONTROL_INPUT, 6),       QV_ROW(L"Y:", QV_UICONTROL_INPUT, 7),
    QV_ROW(L"Z:", QV_UICONTROL_INPUT, 8),
};

const qvInspectorRow s_aCameraMetricsRows[] = {
    QV_ROW(L"Z Near:", QV_UICONTROL_INPUT, 0),
    QV_ROW(L"Z Far:", QV_UICONTROL_INPUT, 1),
    QV_ROW(L"Icon Size:", QV_UICONTROL_INPUT, 2),
};

#undef QV_ROW

// The camera's three pages, in order.
enum : int {
  kCameraPageMain = 0,       // "Main": name, visible flag, lens
  kCameraPageTransform = 1,  // "Transform": position, target and up vector
  kCameraPageMetrics = 2,    // "Metrics": the clipping distances, the icons' size
};
// "Transform": the position's x, then each value two entries on, six a vector.
enum : int {
  kCameraTransformFirst = 1,  // the position's x
  kCameraTransformLast = 17,  // the up vector's z
};
// The value entries of "Main", each beside its label. "Transform" holds the position's, target's
// and up vector's x, y and z at 1, 3, 5, then 7 to 11 and 13 to 17.
enum : int {
  kCameraMainName = 1,           // the camera's name
  kCameraMainVisible = 3,        // whether it shows: No or Yes
  kCameraMainFov = 5,            // the field of view, in degrees
  kCameraMainRoll = 7,           // the roll, -360 to 360 degrees
  kCameraMainFStop = 9,          // the f-stop
  kCameraMainFocalLength = 11,   // the focal length
  kCameraMainFocalDistance = 13  // the focal distance
};
// The value entries of "Metrics".
enum : int {
  kCameraMetricsZNear = 1,    // the near clipping distance, not below 0
  kCameraMetricsZFar = 3,     // the far clipping distance
  kCameraMetricsIconSize = 5  // the icons' size, shared by every camera and light
};

template <std::size_t N>
int Rows(const qvInspectorRow (&)[N]) {
  return static_cast<int>(N);
}

// Camera values go to the panel in single precision.
double Single(double f) { return static_cast<double>(static_cast<float>(f)); }

}  // namespace

bool QvCamera::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  if (spSheet->m_nPages == 0) {
    spSheet->Add_spPage_FromRows(L"Main", s_aCameraMainRows, Rows(s_aCameraMainRows));
    spSheet->Add_spPage_FromRows(L"Transform", s_aCameraTransformRows, Rows(s_aCameraTransformRows));
    spSheet->Add_spPage_FromRows(L"Metrics", s_aCameraMetricsRows, Rows(s_aCameraMetricsRows));
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Cameras" : L"Camera";
  spSheet->SetInspectorPageEntry_wsz(kCameraPageMain, kCameraMainName, m_wszName.c_str());
  spSheet->SetInspectorPageEntry_i(kCameraPageMain, kCameraMainVisible, m_bVisible ? 1 : 0);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kCameraPageMain, kCameraMainVisible);
  spSheet->SetInspectorPageEntry_AddPopupEntry(kCameraPageMain, kCameraMainVisible, L"No");
  spSheet->SetInspectorPageEntry_AddPopupEntry(kCameraPageMain, kCameraMainVisible, L"Yes");
  spSheet->SetInspectorPageEntry_f(kCameraPageMain, kCameraMainFov, Single(m_fFov));
  spSheet->SetInspectorPageEntry_fClampMinMax(kCameraPageMain, kCameraMainFov, true, 0.01f, 179.99f);
  spSheet->SetInspectorPageEntry_f(kCameraPageMain, kCameraMainRoll, Single(m_fRoll));
  spSheet->SetInspectorPageEntry_f(kCameraPageMain, kCameraMainFStop, Single(m_fFStop));
  spSheet->SetInspectorPageEntry_f(kCameraPageMain, kCameraMainFocalLength, Single(m_fFocalLength));
  spSheet->SetInspectorPageEntry_f(kCameraPageMain, kCameraMainFocalDistance, Single(m_fFocalDistance));
  const QvVector4f* apv[3] = {&m_vPos, &m_vTarget, &m_vUp};
  for (int i = 0; i < 3; ++i) {
    spSheet->SetInspectorPageEntry_f(kCameraPageTransform, kCameraTransformFirst + 6 * i, Single(apv[i]->m_fX));
    spSheet->SetInspectorPageEntry_f(kCameraPageTransform, kCameraTransformFirst + 6 * i + 2, Single(apv[i]->m_fY));
    spSheet->SetInspectorPageEntry_f(kCameraPageTransform, kCameraTransformFirst + 6 * i + 4, Single(apv[i]->m_fZ));
  }
  spSheet->SetInspectorPageEntry_f(kCameraPageMetrics, kCameraMetricsZNear, Single(m_fZn));
  spSheet->SetInspectorPageEntry_f(kCameraPageMetrics, kCameraMetricsZFar, Single(m_fZf));
  spSheet->SetInspectorPageEntry_f(kCameraPageMetrics, kCameraMetricsIconSize, QvItem::m_systemInfo.m_fIconScale);
  return true;
}

namespace {

// Stores the entry's number when it differs; true when it was stored.
bool Edit(double& f, double fNew) {
  if (f == fNew) return false;
  f = fNew;
  return true;
}

}  // namespace

bool QvCamera::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                       bool /*bFromPanel*/) {
  if (!spEntry) return true;
  const int zi = spEntry->m_ziEntry;
  const double f = spEntry->m_f;
  bool bModified = false;
  if (ziPage == kCameraPageMain) {
    switch (zi) {
      case kCameraMainName:
        Set_wszName(spEntry->m_wsz.c_str());
        break;
      case kCameraMainVisible:
        if ((spEntry->m_i != 0) != m_bVisible) {
          m_bVisible = spEntry->m_i != 0;
          bModified = true;
        }
        break;
      case kCameraMainFov:
        bModified = f != m_fFov && Edit(m_fFov, std::max(0.0, std::min(180.0, f)));
        break;
      case kCameraMainRoll:
        bModified = f != m_fRoll && Edit(m_fRoll, std::max(-360.0, std::min(360.0, f)));
        break;
      case kCameraMainFStop:
        bModified = Edit(m_fFStop, f);
        break;
      case kCameraMainFocalLength:
        bModified = Edit(m_fFocalLength, f);
        break;
      case kCameraMainFocalDistance:
        bModified = Edit(m_fFocalDistance, f);
        break;
      default:
        break;
    }
  } else if (ziPage == kCameraPageTransform && zi >= kCameraTransformFirst && zi <= kCameraTransformLast && zi % 2 == 1) {
    QvVector4f* apv[3] = {&m_vPos, &m_vTarget, &m_vUp};
    QvVector4f& v = *apv[(zi - kCameraTransformFirst) / 6];
    const int iAxis = ((zi - kCameraTransformFirst) % 6) / 2;
    QvVector4f vNew(v.m_fX, v.m_fY, v.m_fZ, 1.0);
    (iAxis == 0 ? vNew.m_fX : iAxis == 1 ? vNew.m_fY : vNew.m_fZ) = f;
    const bool bDiffers = !(vNew.m_fX == v.m_fX && vNew.m_fY == v.m_fY && vNew.m_fZ == v.m_fZ);
    if (bDiffers) {
      v = vNew;
      UpdateTransform();
      bModified = true;
    }
  } else if (ziPage == kCameraPageMetrics) {
    if (zi == kCameraMetricsZNear) bModified = f != m_fZn && Edit(m_fZn, std::max(0.0, f));
    if (zi == kCameraMetricsZFar) bModified = f != m_fZf && Edit(m_fZf, std::max(0.0, f));
    // The icon size is shared by every camera and light, not a value of this camera.
    if (zi == kCameraMetricsIconSize) QvItem::m_systemInfo.m_fIconScale = std::fabs(f);
  }
  if (bModified) Set_bModified(true);
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Print-out ----------------------------------------------------------------------------------

// The text is composed in a stream of its own (classic locale), never through the process's
// standard output, so nothing else that prints meanwhile can end up in it or lose its output.
void QvCamera::Get_wszPrintOut(const wchar_t* wszFileName, int iLevel, bool bFlag, std::wstring* pwszOut) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  const std::string szTabs(static_cast<std::size_t>(std::max(0, iLevel)), '\t');
  auto line = [&](const std::string& sz) { os << szTabs << sz << "\n"; };
  auto value = [&](const char* szLabel, double f) { os << szTabs << szLabel << f << "\n"; };
  auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  line("----------------------------- ");
  line("QvCamera | " + QvUtf8::Encode(m_wszName) + " | " + QvUtf8::Encode(m_id.GetIdString()));
  line("----------------------------- ");
  // Whether its scene is seen through it, as the frame draws that scene.
  const boost::shared_ptr<const QvGeometry> spScene = boost::dynamic_pointer_cast<const QvGeometry>(Get_spParentItem());
  line("active cam \t\t= " + flag(spScene && spScene->Get_idViewCamera() == m_id));
  value("pos x \t\t\t= ", m_vPos.m_fX);
  value("pos y \t\t\t= ", m_vPos.m_fY);
  value("pos z \t\t\t= ", m_vPos.m_fZ);
  value("target x \t\t= ", m_vTarget.m_fX);
  value("target y \t\t= ", m_vTarget.m_fY);
  value("target z \t\t= ", m_vTarget.m_fZ);
  value("up x \t\t\t= ", m_vUp.m_fX);
  value("up y \t\t\t= ", m_vUp.m_fY);
  value("up z \t\t\t= ", m_vUp.m_fZ);
  value("roll \t\t\t= ", m_fRoll);
  value("fov \t\t\t= ", m_fFov);
  value("zn \t\t\t= ", m_fZn);
  value("zf \t\t\t= ", m_fZf);
  value("fstop \t\t\t= ", m_fFStop);
  value("focal len \t\t= ", m_fFocalLength);
  value("focal dist \t\t= ", m_fFocalDistance);
  line("auto-adjust z \t= " + flag(m_bAutoAdjustZ));
  line("safe frame \t= " + flag(m_SafeFrame.Get_bEnabled()));
  std::wstring wszText = QvUtf8::Decode(os.str());
  if (m_spTransform) {
    std::wstring wszTransform;
    m_spTransform->Get_wszPrintOut(nullptr, iLevel + 1, bFlag, &wszTransform);
    wszText += wszTransform;
  }
  if (wszFileName) QvTextFile::SimpleTextFile_Write(wszFileName, wszText);
  if (pwszOut) *pwszOut = wszText;
}

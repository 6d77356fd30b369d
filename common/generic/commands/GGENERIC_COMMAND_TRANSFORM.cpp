// The transform command, with the item's place kept for its undo.
#include "generic/commands/GGENERIC_COMMAND_TRANSFORM.h"

#include <string>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXH.h"

// Parses a verb and three numbers, applies the change to the selected item and keeps in one shared
// record what reversing it takes. Execute fills that record and hands it to Apply; Undo and Redo
// read it again, so they act on the item selected at Execute, whatever is selected by then.
// Geometries and transform items go back to saved values, other items get the opposite change on
// their points. The old values have to be saved before Apply overwrites them.
struct QvPimplTransform {
  boost::shared_ptr<QvItem> m_spItem;
  qvTransform m_eTransform = static_cast<qvTransform>(0);
  float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f;
  // A geometry's or transform item's translation, rotation and scale before the change: undo
  // puts them back, whichever of the three the change set.
  bool m_bPlaced = false;
  // Three triples in a row: translation at 0 to 2, rotation at 3 to 5, scale at 6 to 8. Execute
  // and Undo must agree on this layout.
  double m_adBefore[9] = {0, 0, 0, 0, 0, 0, 1, 1, 1};
};

namespace {

// Cast to qvTransform and passed on to QvMatrix4f, so these numbers must match that enum's.
constexpr int kTranslate = 0, kScale = 1, kRotate = 2;

bool Placed(QvItem& item) {
  const qvItemType e = item.Get_eItemType();
  return e == QV_ITEMTYPE_GEOMETRY || e == QV_ITEMTYPE_TRANSFORM;
}

void Refresh() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

// The change, with the sign of the values (-1 reverses a relative move).
void Apply(QvPimplTransform& k, float fSign) {
  QvItem& item = *k.m_spItem;
  // The sign reverses translations only: a move by (2, 0, -3) becomes (-2, 0, 3), but a scale by 2
  // is not undone by -2.
  const double x = fSign * k.m_fX, y = fSign * k.m_fY, z = fSign * k.m_fZ;
  if (Placed(item)) {
    switch (static_cast<int>(k.m_eTransform)) {
      case kTranslate: item.Set_vTranslation(x, y, z, true); break;
      case kScale: item.Set_vScale(x, y, z); break;
      default: item.Set_vRotation(x, y, z); break;
    }
    return;
  }
  QvMatrix4f m(x, y, z, k.m_eTransform);
  item.Transform(&m);
}

}  // namespace

QvStlCommandTransform::QvStlCommandTransform(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplTransform()) {}

int QvStlCommandTransform::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszValues;
  if (!Get_Params2wsz(wszParams ? wszParams : L"", &wszVerb, &wszValues)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplTransform& k = *m_spPimpl;
  if (wszVerb == L"translate")
    k.m_eTransform = static_cast<qvTransform>(kTranslate);
  else if (wszVerb == L"scale")
    k.m_eTransform = static_cast<qvTransform>(kScale);
  else if (wszVerb == L"rotate")
    k.m_eTransform = static_cast<qvTransform>(kRotate);
  else
    return QV_CMDRESULT_WRONGPARAMS;
  // The shared pointer keeps the item alive for a later undo, even once it has left its list.
  k.m_spItem = QvLibrary::Get_spSelectedItem();
  if (!k.m_spItem) return QV_CMDRESULT_WRONGPARAMS;
  // Three numbers or nothing: two would go on as (0, 0, 0), which collapses a scaled item and
  // wipes a rotation.
  std::vector<float> vf;
  if (!QvGenericUtilsParser::Get_vwszTokenizedFloat(wszValues, L"|", vf) || vf.size() != 3)
    return QV_CMDRESULT_WRONGPARAMS;
  k.m_fX = vf[0];
  k.m_fY = vf[1];
  k.m_fZ = vf[2];
  k.m_bPlaced = Placed(*k.m_spItem);
  if (k.m_bPlaced) {
    double* a = k.m_adBefore;
    k.m_spItem->Get_vTranslation(&a[0], &a[1], &a[2]);
    k.m_spItem->Get_vRotation(&a[3], &a[4], &a[5]);
    k.m_spItem->Get_vScale(&a[6], &a[7], &a[8]);
  }
  Apply(k, 1.0f);
  Refresh();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandTransform::Undo() {
  QvPimplTransform& k = *m_spPimpl;
  std::wstring wszVerb, wszValues;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszValues) || !k.m_spItem) return true;
  if (k.m_bPlaced) {
    const double* a = k.m_adBefore;
    // False sets the saved translation as it stands, where Apply passes true to add one.
    k.m_spItem->Set_vTranslation(a[0], a[1], a[2], false);
    k.m_spItem->Set_vRotation(a[3], a[4], a[5]);
    k.m_spItem->Set_vScale(a[6], a[7], a[8]);
  } else if (static_cast<int>(k.m_eTransform) == kTranslate) {
    Apply(k, -1.0f);
  } else {
    // Points scaled or turned go back by the inverse change.
    const double x = k.m_fX, y = k.m_fY, z = k.m_fZ;
    QvMatrix4f m(x, y, z, k.m_eTransform);
    // A scale by 2 is undone by 0.5; a turn about several axes needs the inverse matrix, since
    // negated angles in the same order would not cancel it.
    QvMatrix4f inverse = m.GetInverse();
    k.m_spItem->Transform(&inverse);
  }
  Refresh();
  return true;
}

bool QvStlCommandTransform::Redo() {
  QvPimplTransform& k = *m_spPimpl;
  std::wstring wszVerb, wszValues;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszValues) || !k.m_spItem) return true;
  // A relative move counts from the place Undo restored: 10 moved by 5 is 15, back to 10, then 15
  // again.
  Apply(k, 1.0f);
  Refresh();
  return true;
}

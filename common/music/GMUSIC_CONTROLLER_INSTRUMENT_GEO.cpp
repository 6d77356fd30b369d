// The controller's lit cells shown on the target slide's 3D instrument: keys pressed and coloured
// or showing their dots, dot notes on the lit frets and the played strings highlighted.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <algorithm>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_UTILS.h"

std::atomic<bool> QvControllerInstrument::s_bGeoUpdatePosted{false};

namespace {

// The keyboard's material slots and the stringed instruments' note slots.
constexpr int kKbEbony = 0, kKbIvory = 1, kKbNoteTonic = 2, kKbNote = 3;
constexpr int kStrNoteTonic = 0, kStrNote = 1, kStrNoteRed = 2;
// "General.StringedDots": 0 Shaded Blue, 1 Flat Red.
constexpr int kStringedDotsFlatRed = 1;
constexpr double kPressedAngle = 5.0;

// Written only when they differ, so that an unchanged scene is left as it was.
void SetMaterial(QvGeometry& geo, const boost::shared_ptr<QvMaterial>& spMaterial) {
  if (spMaterial && geo.Get_spTexShapeMaterial() != spMaterial) geo.Set_spTexShapeMaterial(spMaterial);
}

void SetVisible(QvGeometry& geo, bool bVisible) {
  if (geo.m_bVisible != bVisible) geo.m_bVisible = bVisible;
}

void SetPressed(QvGeometry& geo, bool bPressed) {
  const QvVector4f v = geo.Get_vRotation();
  const double fAngle = bPressed ? kPressedAngle : 0.0;
  if (v.m_fX != fAngle) geo.Set_vRotation(fAngle, v.m_fY, v.m_fZ);
}

}  // namespace

void QvControllerInstrument::Update_GeoInstrument() {
  ++m_nGeoUpdates;
  const boost::shared_ptr<QvChordCellsHost> spHost = QvChordCellsHost::Get_spHost();
  if (spHost->Get_bDocumentThread()) {
    Update_GeoInstrument_Now();
    return;
  }
  // From the MIDI input or the display link: the scene is the view's, so the update waits for the
  // document's thread. One posted update covers every ask before it runs (it reads all cells).
  if (s_bGeoUpdatePosted.exchange(true)) return;
  const bool bPosted = QvOSDependent::Get_spOSDependent()->OSApp_PostToMainThread([] {
    s_bGeoUpdatePosted = false;
    const boost::shared_ptr<QvControllerInstrument> spController = Get_spControllerInstrument();
    if (spController) spController->Update_GeoInstrument_Now();
  });
  // Without a main loop nothing draws the scene; the next update on the document's thread shows
  // the cells as they are then.
  if (!bPosted) s_bGeoUpdatePosted = false;
}

void QvControllerInstrument::Update_GeoInstrument_Now() {
  const QvScopeNoModifiedFlag noModified;
  qvInstrument eInstrument = QV_INSTRUMENT_KEYBOARD;
  unsigned ziModel = 0;
  if (!QvChordCellsHost::Get_spHost()->Get_bTargetSlideInstrument(&eInstrument, &ziModel)) return;
  const qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eInstrument, ziModel);
  const boost::shared_ptr<QvGeometry> spScene = QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(eModel);
  if (!spScene) return;
  const boost::shared_ptr<QvItemHost> spPrefs = QvItemHost::Get_spItemHost();
  const auto Material = [&spScene](int zi) { return spScene->m_spStringedMaterials[static_cast<std::size_t>(zi)]; };

  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
    const bool bShaded = spPrefs->Get_bPreference(L"General.ShadedKeys");
    for (const auto& entry : spScene->m_mapNoteGeometries) {
      const boost::shared_ptr<QvGeometry>& spKey = entry.second;
      if (!spKey) continue;
      const boost::shared_ptr<QvGeometry> spDot = spKey->Get_spGeometry(0);
      const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_kb(static_cast<int>(entry.first));
      if (!spDot || !spCell) continue;
      const bool bLit = spCell->m_bOn || Get_bMelodyNote(entry.first, 0, 0);
      const bool bTonic = spCell->m_bRootNote;
      SetPressed(*spKey, bLit);
      if (bShaded) {
        SetVisible(*spDot, false);
        SetMaterial(*spKey, Material(bLit ? (bTonic ? kKbNoteTonic : kKbNote)
                                          : (QvMusicUtils::Get_bSharp(entry.first) ? kKbEbony : kKbIvory)));
      } else {
        SetVisible(*spDot, bLit);
        SetMaterial(*spDot, Material(bTonic ? kKbNoteTonic : kKbNote));
        spDot->Set_spItem_NOTE_SOURCE(spCell->Get_spItem_NOTE_SOURCE());
      }
    }
    return;
  }
  if (!QvInstrumentKind::Get_bStringed(eInstrument)) return;
  const bool bHighlight = spPrefs->Get_bPreference(L"General.HilightedStrings");
  const int eDots = spPrefs->Get_iPreference(L"General.StringedDots");
  const QvStrings& modelStrings =
      QvInstrumentKind::Get_TabStrings(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(eInstrument, ziModel));
  const unsigned nStrings = QvGeoUtils::Get_nGeoInstrumentStrings(eModel);
  // The controller's strings are the model's highest ones, tuned alike; a seven- or eight-string
  // model's low strings (B1; F#1 and B1) have no cells and light by pitch (LowStringLit).
  const int nLow = std::max(0, static_cast<int>(nStrings) - Get_nStrings_stringed(eInstrument));
  for (unsigned s = 0; s < nStrings && s < spScene->m_mapDotNotes.size(); ++s) {
    const auto itCurve = spScene->m_mapStringCurves.find(s);
    const boost::shared_ptr<QvNuCurve> spCurve = itCurve != spScene->m_mapStringCurves.end() ? itCurve->second : nullptr;
    if (spCurve) spCurve->Set_spNoteGeometry({});
    for (const auto& entry : spScene->m_mapDotNotes[s]) {
      const boost::shared_ptr<QvGeometry>& spDot = entry.second;
      if (!spDot) continue;
      const int ziFret = static_cast<int>(entry.first), ziString = static_cast<int>(s) - nLow;
      bool bLit = false, bRoot = false;
      boost::shared_ptr<QvItem> spSource;
      if (ziString < 0) {
        bLit = LowStringLit(modelStrings, s, spDot->Get_eNote(), &bRoot, &spSource);
      } else {
        const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_stringed(eInstrument, ziFret, ziString);
        if (!spCell) continue;
        bLit = spCell->m_bOn || Get_bMelodyNote(static_cast<qvNote>(0), ziFret, ziString);
        bRoot = spCell->m_bRootNote;
        spSource = spCell->Get_spItem_NOTE_SOURCE();
      }
      SetVisible(*spDot, bLit);
      SetMaterial(*spDot, Material(eDots == kStringedDotsFlatRed ? kStrNoteRed
                                   : bRoot                       ? kStrNoteTonic
                                                                 : kStrNote));
      spDot->Set_spItem_NOTE_SOURCE(spSource);
      // Frets go low to high: a string with several lit dots is highlighted up to the highest.
      if (bLit && bHighlight && spCurve) spCurve->Set_spNoteGeometry(spDot);
    }
  }
}

// A note below the controller's lowest string has no cell: the entries keep it with no place on
// the neck. It lights on the highest low string that plays it, as the necks light a written note
// at its lowest fret.
bool QvControllerInstrument::LowStringLit(const QvStrings& modelStrings, unsigned ziString, qvNote eNote, bool* pbRoot,
                                          boost::shared_ptr<QvItem>* pspSource) {
  if (modelStrings.Place(static_cast<int>(eNote)).ziString != static_cast<int>(ziString)) return false;
  for (const QvInstrEntry& entry : s_vInstrEntries)
    if (entry.m_ziString < 0 && entry.m_eNote == eNote) {
      *pbRoot = entry.m_bRootNote;
      *pspSource = entry.m_spItem;
      return true;
    }
  return false;
}

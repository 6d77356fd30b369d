// The check mark and enabling of each popup-menu entry, read from the document when the menu is
// about to show: the families of state (an entry is on when the value it stands for is the one in
// force), the choice menus (the entry of the stored current choice) and the entries that only
// apply to a certain selection. Only reads: no command, no state.
//
// Sections:
// ---- Kinds of family ----
// ---- The families ----
// ---- Choice menus ----
// ---- Entries of a selection ----
// ---- Validation ----
#include "glui/BGLUI_POPUPMENUS.h"

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND_DELETE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/items/GGENERIC_CAPTIONTAB.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"

namespace {

// ---- Kinds of family ----

struct qvStateFamily {
  const char* szPrefix;
  // The members with the values they stand for.
  std::vector<std::pair<const char*, int>> vMembers;
  // The mark of the member of that value.
  std::function<qvPopupMark(int nMember)> fnMark;
};

// A family of one value in force: the member of that value is on, the others off. The reader
// answers false when the object it reads is missing: every member is then off, or undecided.
qvStateFamily ValueFamily(const char* szPrefix, std::vector<std::pair<const char*, int>> vMembers,
                          std::function<bool(int*)> fnValue, bool bUndecidedWithout = false) {
  return {szPrefix, std::move(vMembers), [fnValue, bUndecidedWithout](int nMember) {
            int nValue = 0;
            if (!fnValue(&nValue)) return bUndecidedWithout ? QV_POPUPMARK_UNDECIDED : QV_POPUPMARK_OFF;
            return nValue == nMember ? QV_POPUPMARK_ON : QV_POPUPMARK_OFF;
          }};
}

// A family of flags, each member on or off by itself; false from the reader: undecided.
qvStateFamily FlagFamily(const char* szPrefix, std::vector<std::pair<const char*, int>> vMembers,
                         std::function<bool(int, bool*)> fnFlag) {
  return {szPrefix, std::move(vMembers), [fnFlag](int nMember) {
            bool bOn = false;
            if (!fnFlag(nMember, &bOn)) return QV_POPUPMARK_UNDECIDED;
            return bOn ? QV_POPUPMARK_ON : QV_POPUPMARK_OFF;
          }};
}

std::vector<std::pair<const char*, int>> Numbered(std::initializer_list<const char*> lszMembers) {
  std::vector<std::pair<const char*, int>> v;
  int n = 0;
  for (const char* sz : lszMembers) v.emplace_back(sz, n++);
  return v;
}

boost::shared_ptr<QvSlide> Slide() { return QvLibrary::Get_spTargetSlide(); }

bool Off(int, bool* pbOn) {
  *pbOn = false;
  return true;
}

// Reads a value of the target slide; false without one.
template <class F>
std::function<bool(int*)> OfSlide(F fnRead) {
  return [fnRead](int* pn) {
    const boost::shared_ptr<QvSlide> spSlide = Slide();
    if (!spSlide) return false;
    *pn = static_cast<int>(fnRead(*spSlide));
    return true;
  };
}

template <class F>
std::function<bool(int*)> OfGeometry(boost::shared_ptr<QvGeometry> (*fnGeometry)(), F fnRead) {
  return [fnGeometry, fnRead](int* pn) {
    const boost::shared_ptr<QvGeometry> spGeometry = fnGeometry();
    if (!spGeometry) return false;
    *pn = static_cast<int>(fnRead(*spGeometry));
    return true;
  };
}

// ---- The families ----

// The tracks, text elements, instruments and columns shown.
std::vector<qvStateFamily> TrackFamilies() {
  return {
    FlagFamily("OnCommand_SECTIONTRACK_",
               Numbered({"LYRICS", "VOXMELODY", "LEADMELODY", "BASSLINE", "KEYBOARDCHORDS", "GUITARCHORDS",
                         "BASSCHORDS", "DRUMS"}),
               [](int n, bool* pbOn) {
                 const boost::shared_ptr<QvSlide> spSlide = Slide();
                 *pbOn = spSlide && spSlide->Get_bRowOn(static_cast<qvSectionTrack>(n));
                 return true;
               }),
    FlagFamily("OnCommand_TEXTELEMENT_",
               Numbered({"TEMPO", "SECTION", "DIAGRAM_GUITAR", "DIAGRAM_KEYBOARD", "HARMONY", "CHORD", "LYRICS",
                         "MELODY", "DRUMS", "COMMENT"}),
               [](int n, bool* pbOn) {
                 *pbOn = QvSlide::Get_bTextElement(static_cast<qvTextElement>(n));
                 return true;
               }),
    ValueFamily("OnCommand_INSTRUMENT_", Numbered({"KEYBOARD", "GUITAR", "BASS", "DRUMS"}),
                [](int* pn) {
                  *pn = static_cast<int>(QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument());
                  return true;
                }),
    FlagFamily("OnCommand_PATTERNTRACK_",
               Numbered({"CLOSED_HIHAT", "OPEN_HIHAT", "RIDE_CYMBAL", "CRASH_CYMBAL", "HAND_CLAP", "HIGH_TOMTOM",
                         "MID_TOMTOM", "LOW_TOMTOM", "SNARE_DRUM", "RIM_SHOT", "KICK_DRUM"}),
               [](int n, bool* pbOn) {
                 const boost::shared_ptr<QvDrums> spDrums =
                     QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionDrums();
                 *pbOn = spDrums && spDrums->Get_bTrackPresence(static_cast<qvPatternTrack>(n));
                 return true;
               }),
    FlagFamily("OnCommand_MELODYRHYTHMTRACK_", Numbered({"STATE", "VELOCITY", "ROMAN"}), &Off),
    FlagFamily("OnCommand_ORGANIZE_COLUMN_",
               {{"STATUS", 0}, {"NAME", 1}, {"PLATES", 2}, {"KEY", 4}, {"BPM", 5}, {"CREATIONDATE", 6}, {"TAGS", 7},
                {"DESCRIPTION", 8}},
               [](int n, bool* pbOn) {
                 const QvCaptionTab* pTab = QvCaptionTab::Get_pCaptionTab_b(static_cast<qvOrganizeColumn>(n));
                 *pbOn = pTab && pTab->m_bShown;
                 return true;
               }),
  };
}

// The key and mode in force.
std::vector<qvStateFamily> KeyFamilies() {
  return {
    ValueFamily("OnCommand_TONIC_",
                Numbered({"B_SHARP", "E_SHARP", "A_SHARP", "D_SHARP", "G_SHARP", "C_SHARP", "F_SHARP", "B", "E", "A",
                          "D", "G", "C", "F", "B_FLAT", "E_FLAT", "A_FLAT", "D_FLAT", "G_FLAT", "C_FLAT", "F_FLAT"}),
                [](int* pn) {
                  *pn = static_cast<int>(QvSynthContext::OSSynth_Get_eActiveKey());
                  return true;
                }),
    ValueFamily("OnCommand_MODE_",
                Numbered({"LYDIAN", "MAJOR_IONIAN", "MIXOLYDIAN", "DORIAN", "NMINOR_AEOLIAN", "PHRYGIAN", "LOCRIAN"}),
                [](int* pn) {
                  *pn = static_cast<int>(QvSynthContext::OSSynth_Get_eActiveMode());
                  return true;
                }),
  };
}

// The target slide's cell, layers, template and movie size, and the media bay.
std::vector<qvStateFamily> SlideFamilies() {
  return {
    ValueFamily("OnCommand_SLIDECELL_", QvSlideCellKind::Get_vEditActions(),
                [](int* pn) {
                  const boost::shared_ptr<QvSlideCell> spCell = QvLibrary::Get_spTargetSlideCell();
                  if (!spCell) return false;
                  *pn = static_cast<int>(spCell->Get_eSlideCell());
                  return true;
                }),
    FlagFamily("OnCommand_FRAMELAYER_", Numbered({"FRONT", "INSTRUMENT", "BACK"}),
               [](int n, bool* pbOn) {
                 const boost::shared_ptr<QvSlide> spSlide = Slide();
                 *pbOn = spSlide && n >= 0 && n < QvSlide::m_nFrameLayers &&
                         spSlide->m_abFrameLayers[static_cast<std::size_t>(n)];
                 return true;
               }),
    ValueFamily("OnCommand_SLIDETEMPLATE_",
                {{"MOVIE_N_GUITAR", 3}, {"MOVIE_N_KEYBOARD", 4}, {"MOVIE_N_BASS", 5}, {"AUDIO_N_GUITAR", 6},
                 {"AUDIO_N_KEYBOARD", 7}, {"AUDIO_N_BASS", 8}},
                OfSlide([](QvSlide& slide) { return slide.Get_eSlideTemplate(); })),
    ValueFamily("OnCommand_MOVIERESOLUTION_",
                {{"SD_PAL_DV", 0}, {"SD_NTSC", 1}, {"SD_LOSSLESS", 2}, {"SD_IPHONE", 3}, {"SD_APPLETV", 4},
                 {"SD_IPOD", 5}, {"SD_IPAD", 6}, {"HD_720P", 7}, {"HD_1080I", 8}, {"HD_1080P", 9}, {"XHD_2K", 10},
                 {"XHD_2160P", 11}, {"XHD_4K", 12}, {"XHD_2540P", 13}, {"XHD_4320P", 14}, {"CUSTOM", 16}},
                OfSlide([](QvSlide& slide) { return slide.Get_eMovieResolution(); })),
    FlagFamily("OnCommand_MEDIABAY_", Numbered({"ADDMEDIA", "DELETEMEDIA", "RENAMEMEDIA", "CREATE_TRACK_FROM_MEDIA"}),
               &Off),
  };
}

// The view: viewpoint, interaction, the instruments' focus, keyframe track, texture and sound lists.
std::vector<qvStateFamily> ViewFamilies() {
  return {
    ValueFamily("OnCommand_VIEWPOINT_",
                Numbered({"CAMERA", "ORTHO_TOP", "ORTHO_BOTTOM", "ORTHO_FRONT", "ORTHO_BACK", "ORTHO_LEFT",
                          "ORTHO_RIGHT", "ORTHO_USER_LB", "ORTHO_USER_RB", "ORTHO_USER_LF", "ORTHO_USER_RF",
                          "ORTHO_CUSTOM"}),
                OfGeometry(&QvLibrary::Get_spTargetGeometry, [](QvGeometry& g) { return g.Get_eViewpoint(); })),
    ValueFamily("OnCommand_GEOINTERACT_", Numbered({"MODELING", "VEDIT_PAN", "VEDIT_ZOOM", "VEDIT_ROTATE"}),
                OfGeometry(&QvLibrary::Get_spTargetGeometry, [](QvGeometry&) { return QvLibrary::Get_eGeoInteract(); })),
    ValueFamily("OnCommand_VIEW_KEYBOARD_FOCUS_",
                Numbered({"00_ALL_ISO_LEFT", "01_ALL_ISO_RIGHT", "02_ALL_TOP_HORZ", "03_OCTAVE_1", "04_OCTAVE_2",
                          "05_OCTAVE_3", "06_OCTAVE_4", "07_OCTAVE_5", "08_OCTAVE_6", "09_OCTAVE_7",
                          "10_ALL_TOP_HORZ_HIGH", "11_PREVIEW"}),
                OfGeometry(&QvLibrary::Get_spTarget_Top_Geometry, [](QvGeometry& g) { return g.m_ziKeyboardFocus; })),
    ValueFamily("OnCommand_VIEW_STRINGED_FOCUS_",
                Numbered({"00_ALL_ISO_NECK_HIGH", "01_ALL_ISO_BODY_HIGH", "02_ALL_ISO_NECK_LOW", "03_ALL_ISO_BODY_LOW",
                          "04_ALL_HORZ", "05_ALL_VERT", "06_ALL_NECK", "07_ALL_BODY", "08_NECK_0_5", "09_NECK_5_9",
                          "10_NECK_9_14", "11_NECK_12_17", "12_NECK_17_24", "13_ALL_NECK_HIGH", "14_ALL_BODY_HIGH",
                          "15_AUTOTRACK", "16_PREVIEW"}),
                OfGeometry(&QvLibrary::Get_spTarget_Top_Geometry, [](QvGeometry& g) { return g.m_ziStringedFocus; })),
    ValueFamily("OnCommand_SWITCHBAR_KEYFRAME_",
                Numbered({"CAMERA", "TRANSFORM", "LIGHT", "VOLUME", "COLOR", "CELL", "MUSIC"}),
                [](int* pn) {
                  *pn = QvLibrary::m_eKeyframe;
                  return true;
                }),
    ValueFamily("OnCommand_INSTRUMENT_TEX_", Numbered({"NONE", "IMAGE_01", "IMAGE_02", "IMAGE_03", "IMAGE_04"}),
                OfGeometry(&QvLibrary::Get_spSelected_GEOMETRY, [](QvGeometry& g) { return g.Get_eSlideUserTex(); }),
                true),
    // The sound and percussion lists of the slide's selected program: a slide has its first
    // program selected, so both show as the current one.
    FlagFamily("OnCommand_GM_", Numbered({"SOUNDS", "PERCUSSIONS"}),
               [](int, bool* pbOn) {
                 const boost::shared_ptr<QvSlide> spSlide = Slide();
                 if (!spSlide) return false;
                 *pbOn = spSlide->Get_ziSelectedProgram() == 0;
                 return true;
               }),
  };
}

// Every family, in the order they are searched: the first whose prefix and member name the action.
const std::vector<qvStateFamily>& StateFamilies() {
  static const std::vector<qvStateFamily> s_vFamilies = [] {
    std::vector<qvStateFamily> vFamilies;
    for (std::vector<qvStateFamily> (*fnPart)() : {TrackFamilies, KeyFamilies, SlideFamilies, ViewFamilies}) {
      std::vector<qvStateFamily> vPart = fnPart();
      vFamilies.insert(vFamilies.end(), vPart.begin(), vPart.end());
    }
    return vFamilies;
  }();
  return s_vFamilies;
}

// ---- Choice menus ----

// The choice menus: the entry of the kind's stored choice is on. Kinds 17 and 18 store no real
// choice (always 0): none of their entries is marked.
struct qvChoiceRow {
  const char* szAction;
  qvPopupMenu eMenu;
  bool bMarks;
};

const qvChoiceRow s_aChoiceRows[] = {
    {"OnCommand_INSPECTOR_COMBO", QV_POPUPMENU_INSPECTORCOMBO, true},
    {"OnCommand_PARAMETER_COMBO", QV_POPUPMENU_PARAMETERCOMBO, true},
    {"OnCommand_OBJECTPANEL_PRESET", QV_POPUPMENU_SYNTHPRESET, true},
    {"OnCommand_SYNTH_BPM", QV_POPUPMENU_SYNTHBPM, true},
    {"OnCommand_DOTPOPUP_AVAILABLE_REFMEDIA", QV_POPUPMENU_REFMEDIA, false},
    {"OnCommand_DOTPOPUP_AVAILABLE_USERIMAGES", QV_POPUPMENU_USERIMAGES, false},
    {"OnCommand_SYNTH_TAPTEMPO", QV_POPUPMENU_SYNTHTAPTEMPO, true},
    {"OnCommand_SYNTH_COUNTOFF", QV_POPUPMENU_SYNTHCOUNTOFF, true},
    {"OnCommand_DOTPOPUP_SYNTH_COUNTOFF", QV_POPUPMENU_SYNTHCOUNTOFF, true},
    {"OnCommand_INSTRUMENT_INSTRUMENT", QV_POPUPMENU_INSTRUMENT, true},
};

// ---- Entries of a selection ----

bool StartsWith(const std::string& sz, const char* szPrefix) { return sz.rfind(szPrefix, 0) == 0; }

bool SelectedClip() {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  return spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CLIP;
}

// Entries that apply to a selection only; every other entry is enabled.
bool Enabled(const std::string& szAction) {
  if (szAction == "OnCommand_MEDIABAY_DELETEMEDIA") return SelectedClip() && QvStlCommandDelete::Get_bEnableDelete(false);
  if (szAction == "OnCommand_MEDIABAY_RENAMEMEDIA") {
    const boost::shared_ptr<QvMediaEntry> spEntry = SelectedClip() ? QvLibrary::Get_spSelectedClipMediaEntry() : nullptr;
    return spEntry && spEntry->Get_bPathComplete();
  }
  if (szAction == "OnCommand_MEDIABAY_CREATE_TRACK_FROM_MEDIA") return Slide() && QvSlide::Get_bCreateTrackAllowed();
  bool bObjectPanelOption = true;
  if (QvPopupMenus::Get_bObjectPanelOptionEnabled(szAction, &bObjectPanelOption)) return bObjectPanelOption;
  if (StartsWith(szAction, "OnCommand_OBJECTPANEL_OPTION_")) {
    const qvItemType e = QvLibrary::Get_eSelectedItemType();
    return e == QV_ITEMTYPE_EXSTEP || e == QV_ITEMTYPE_EXCELL || e == QV_ITEMTYPE_STAFF || e == QV_ITEMTYPE_STAFFGROUP;
  }
  return true;
}

}  // namespace

// ---- Validation ----

qvPopupMark QvPopupMenus::ValidateMenuItem(qvPopupMenu eMenu, unsigned ziEntry, bool* pbEnabled) {
  const qvMacMenu* pMenu = Get_pMenu(eMenu);
  if (pbEnabled) *pbEnabled = true;
  if (!pMenu || ziEntry >= pMenu->vEntries.size() || pMenu->vEntries[ziEntry].bSeparator) return QV_POPUPMARK_UNDECIDED;
  const QvMacMenuEntry& entry = pMenu->vEntries[ziEntry];
  const std::string& szAction = entry.szAction;
  if (pbEnabled) *pbEnabled = Enabled(szAction);
  for (const qvStateFamily& family : StateFamilies()) {
    if (!StartsWith(szAction, family.szPrefix)) continue;
    const std::string szMember = szAction.substr(std::string(family.szPrefix).size());
    for (const auto& member : family.vMembers) {
      if (szMember == member.first) return family.fnMark(member.second);
    }
  }
  qvPopupMark eObjectPanelMark = QV_POPUPMARK_UNDECIDED;
  if (Get_bObjectPanelMark(szAction, ziEntry, &eObjectPanelMark)) return eObjectPanelMark;
  for (const qvChoiceRow& row : s_aChoiceRows) {
    if (szAction != row.szAction) continue;
    const qvMacMenu* pSearched = Get_pMenu(row.eMenu);
    if (!pSearched) return QV_POPUPMARK_UNDECIDED;
    if (!row.bMarks) return QV_POPUPMARK_OFF;
    // The entry's place in the menu it sits in; in another kind's menu, the place of the first
    // entry of its title there.
    int ziPlace = static_cast<int>(ziEntry);
    if (row.eMenu != eMenu) {
      ziPlace = -1;
      for (std::size_t zi = 0; zi < pSearched->vEntries.size() && ziPlace < 0; ++zi)
        if (!pSearched->vEntries[zi].bSeparator && pSearched->vEntries[zi].wszTitle == entry.wszTitle)
          ziPlace = static_cast<int>(zi);
      if (ziPlace < 0) return QV_POPUPMARK_UNDECIDED;
    }
    return ziPlace == Get_ziSelMenu(row.eMenu) ? QV_POPUPMARK_ON : QV_POPUPMARK_OFF;
  }
  return QV_POPUPMARK_UNDECIDED;
}

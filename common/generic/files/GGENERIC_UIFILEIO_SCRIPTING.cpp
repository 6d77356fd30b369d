// The Help menu's test script: the three step lists and their run on the target slide.
#include "generic/files/GGENERIC_UIFILEIO_SCRIPTING.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"

namespace {

using Steps = std::vector<boost::shared_ptr<QvBatchEntry>>;

// Appends one step. CreateTestProject runs the list front to back, so the order of the Add calls
// is the order of execution. wszCommand must not be null, since the entry builds a std::wstring
// from it.
void Add(Steps& vspSteps, const wchar_t* wszCommand, const std::wstring& wszParams) {
  vspSteps.push_back(boost::make_shared<QvBatchEntry>(wszCommand, wszParams));
}

// Called first by all three scripts. GuitarScript later selects section 2, which relies on
// sections having been created by then.
void AddIntroSections(Steps& vspSteps) {
  for (int n = 0; n < 4; ++n) Add(vspSteps, L"create", L"section,intro");
}

// Tablature notes, nPerBar in each of nBars bars: position k of a bar takes string k at fret
// 2k + 1, no stem. The last position of a five-note bar lies at 0.95, not 1.0, to stay in its bar.
void AddTabNotes(Steps& vspSteps, int nBars, int nPerBar) {
  // nPerBar may be at most 5, the number of entries here; a larger value would read past the end
  // of the array.
  static const wchar_t* const s_awszFive[] = {L"0.0", L"0.25", L"0.5", L"0.75", L"0.95"};
  for (int ziBar = 0; ziBar < nBars; ++ziBar)
    for (int k = 0; k < nPerBar; ++k) {
      // The move comes before its note because the note step carries no position. Bar 2, k = 3
      // gives "gotozibar,2|0.75", then "generic_note, 3|7|none": string 3, fret 2 * 3 + 1 = 7.
      Add(vspSteps, L"playback", L"gotozibar," + std::to_wstring(ziBar) + L"|" + s_awszFive[k]);
      Add(vspSteps, L"notation", L"generic_note, " + std::to_wstring(k) + L"|" + std::to_wstring(2 * k + 1) + L"|none");
    }
}

Steps KeyboardScript() {
  Steps vspSteps;
  AddIntroSections(vspSteps);
  Add(vspSteps, L"playback", L"gotobeginning,0.0");
  Add(vspSteps, L"notation", L"target_staff,treble");
  static const wchar_t* const s_awszChords[][2] = {
      {L"gototime,0.0", L"generic_chord,c5|major|0|1/8"},  {L"gototime,0.1", L"generic_chord,c5|major|0|1/16"},
      {L"gototime,0.2", L"generic_chord,c5|major|0|1/32"}, {L"gototime,0.3", L"generic_chord,e4|major|0|1/8"},
      {L"gototime,0.4", L"generic_chord,e4|major|0|1/16"}, {L"gototime,0.5", L"generic_chord,e4|major|0|1/32"},
  };
  for (const auto& chord : s_awszChords) {
    Add(vspSteps, L"playback", chord[0]);
    Add(vspSteps, L"notation", chord[1]);
    // The selection is cleared after each chord, before the next one is entered, so a row makes
    // three steps and the six rows make 18.
    Add(vspSteps, L"unselect_all", L"false,false");
  }
  Add(vspSteps, L"playback", L"gotobeginning,0.0");
  return vspSteps;
}

// Builds 98 steps: 4 sections, 1 staff, 20 for ten notes, 6 for three groups, 2 for the chord, 2
// to change to the tablature, 50 for its 25 notes, 10 for five ties and 3 to finish.
Steps GuitarScript() {
  Steps vspSteps;
  AddIntroSections(vspSteps);
  Add(vspSteps, L"notation", L"target_staff,treble");
  static const wchar_t* const s_awszNotes[][2] = {
      {L"gototime,0.0", L"generic_note,a4|2"},    {L"gototime,0.1", L"generic_note,a4|1"},
      {L"gototime,0.2", L"generic_note,a4|1/2."}, {L"gototime,0.3", L"generic_note,a4|1/2"},
      {L"gototime,0.4", L"generic_note,f4|1/16"}, {L"gototime,0.5", L"generic_note,a4|1/16"},
      {L"gototime,0.6", L"generic_note,a4|1/16"}, {L"gototime,0.7", L"generic_note,a4|1/8"},
      {L"gototime,0.8", L"generic_note,c4|1/16"}, {L"gototime,0.9", L"generic_note,c6|1/32"},
  };
  for (const auto& note : s_awszNotes) {
    Add(vspSteps, L"playback", note[0]);
    Add(vspSteps, L"notation", note[1]);
  }
  // The numbers are zero-based places in s_awszNotes: 2 and 3 are the a4 notes at 0.2 and 0.3.
  // Adding or moving a note above shifts them, so both tables must change together.
  static const wchar_t* const s_awszGroups[][2] = {
      {L"notes|2|3,exclusive", L"group_tieslur,0"},
      {L"notes|4|5|6,exclusive", L"group_beam,0"},
      {L"notes|4|5,exclusive", L"group_tieslur,0"},
  };
  for (const auto& group : s_awszGroups) {
    // The selection has to come first, as the grouping step names no notes itself.
    Add(vspSteps, L"select_notation_by_index", group[0]);
    Add(vspSteps, L"notation", group[1]);
  }
  Add(vspSteps, L"select_by_index", L"section|2|change|0,exclusive");
  Add(vspSteps, L"notation", L"group_chord,0");
  // The staff changes before AddTabNotes runs, because its steps name a string and fret but no
  // staff.
  Add(vspSteps, L"notation", L"target_staff,tab_6");
  Add(vspSteps, L"playback", L"gotobeginning,0.0");
  AddTabNotes(vspSteps, 5, 5);
  // Counted from the first tablature note, note k of bar b is 5 * b + k. So 15|16 are the first
  // two notes of bar 3, and 20|24 the first and last of bar 4. The numbers depend on five notes
  // per bar.
  for (const wchar_t* wszTie : {L"notes|0|1,exclusive", L"notes|5|6,exclusive", L"notes|10|11,exclusive",
                                L"notes|15|16,exclusive", L"notes|20|24,exclusive"}) {
    Add(vspSteps, L"select_notation_by_index", wszTie);
    Add(vspSteps, L"notation", L"group_tieslur,0");
  }
  Add(vspSteps, L"select_by_index", L"section|2|change|0,exclusive");
  Add(vspSteps, L"notation", L"group_chord,0");
  Add(vspSteps, L"playback", L"gotobeginning,0.0");
  return vspSteps;
}

Steps BassScript() {
  Steps vspSteps;
  AddIntroSections(vspSteps);
  Add(vspSteps, L"notation", L"target_staff,tab_4");
  Add(vspSteps, L"playback", L"gotobeginning,0.0");
  AddTabNotes(vspSteps, 4, 4);
  Add(vspSteps, L"playback", L"gotobeginning,0.0");
  return vspSteps;
}

}  // namespace

QvTestScript::qvTestScript QvTestScript::Get_eScript(int eSlideTemplate) {
  switch (eSlideTemplate) {
    case 3:
    case 6: return QV_TESTSCRIPT_GUITAR;
    case 5:
    case 8: return QV_TESTSCRIPT_BASS;
    default: return QV_TESTSCRIPT_KEYBOARD;
  }
}

std::vector<boost::shared_ptr<QvBatchEntry>> QvTestScript::Get_vspSteps(qvTestScript eScript) {
  // A value that is neither guitar nor bass gets the keyboard script, so the list is never empty.
  Steps vspSteps = eScript == QV_TESTSCRIPT_GUITAR ? GuitarScript() : eScript == QV_TESTSCRIPT_BASS ? BassScript() : KeyboardScript();
  Add(vspSteps, L"update", L"fbeatbox");
  Add(vspSteps, L"update", L"edited_movie");
  return vspSteps;
}

bool QvUIFileIO::CreateTestProject() {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  // Without a slide there is no template to choose a script by, and nothing to fill.
  if (!spCanvas) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Build Test Project needs a slide: open or create a project first.");
    return false;
  }
  // The canvas serves only to choose the script; the steps themselves name no slide.
  const Steps vspSteps = QvTestScript::Get_vspSteps(QvTestScript::Get_eScript(static_cast<int>(spCanvas->m_eSlideTemplate)));
  for (const boost::shared_ptr<QvBatchEntry>& spStep : vspSteps) {
    const std::wstring wszCommand = spStep->m_wszCommand;
    const std::wstring wszParams = spStep->m_wszParams;
    // Later steps build on the position, staff and selection left by earlier ones, so the first
    // result other than QV_CMDRESULT_OK ends the run. Steps already executed are not undone here.
    if (spManager->Execute(wszCommand, wszParams) != QV_CMDRESULT_OK) return false;
  }
  return true;
}

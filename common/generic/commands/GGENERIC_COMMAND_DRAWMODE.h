// The draw mode command ("drawmode"): every view and presentation setting switched one at a time,
// each call recording what it replaced so that it can be undone and redone: the side panel, the
// edit view, the 3D scene's draw and interaction modes, the instrument and its HUDs, the switches
// of the target slide, project and slide entry, the frame layers, the drawing order of the
// selected item, the cycling of root notes and voicings, and the tab flip. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"

#include <array>
#include <vector>

#include "geometry/GGEO_ENUMS.h"

class QvNotation;
class QvOrtho;

// What one draw mode command replaced. m_spItem is the item the verb acted on (the target slide,
// project or slide entry of the moment, the tab-flippable item): undo and redo act on it, never on
// whatever is the target by then.
class QvValueRecord;

class QvPimplDrawMode {
public:
  int m_eFloatingBox = QV_FLOATINGBOX_TIMELINE;
  int m_iOldValue = 0;
  bool m_bOldValue = false;
  boost::shared_ptr<QvItem> m_spItem;
  int m_eStepSign = 0;
  bool m_bVoicings = false;
  std::vector<boost::shared_ptr<QvItem>> m_vspCycledItems;
  boost::shared_ptr<QvItem> m_spArrangedItem;
  std::vector<boost::shared_ptr<QvItem>> m_vspContainerBefore;
  std::vector<boost::shared_ptr<QvItem>> m_vspContainerAfter;
  boost::shared_ptr<QvItem> m_spSelectedItem;
  boost::shared_ptr<QvItem> m_spSelectedGeometry;
  // The slide an instrument switch showed the instrument on (the target slide as it ran), and
  // what that slide showed and recorded of its instrument (its model, look and camera), and the
  // lists of its scene, before the switch and after it: a model made for the switch brings its
  // materials into the scene. The undo and the redo put them back on that slide, whichever slide
  // is the target by then.
  boost::shared_ptr<QvSlide> m_spMovedOn;
  boost::shared_ptr<QvGeometry> m_spScene;
  QvSlide::qvShownInstrument m_aShown[2];
  std::array<QvItemVector, QV_GEOROOT_COUNT> m_aavSceneLists[2];
  // What a switch sets and its undo and redo give back as stored: the instrument the on-screen
  // instrument plays, what the slide shows of its instrument (model, look, camera) and its record
  // of the moves switches made (QvSlide::m_vInstrumentCellMoves).
  boost::shared_ptr<QvValueRecord> m_spInstrument;
  // The project before and after the switch: a model made for it brings the pictures its woods
  // wear as entries of the project, which go and come back with the model.
  QvProjectRecord m_project;
  // The page cells the switch moved clear of the instrument it showed, on that slide.
  std::vector<QvSlide::qvCellMove> m_vCellMoves;
  // A table's box before its choice and after it (left, right, bottom, top): the choice sizes the
  // box to the rows it shows, and the table rebuilt by the undo keeps the box it finds.
  std::array<double, 4> m_aafTableBox[2] = {};
  // A layout's or resolution's slide lays its page out again: the exercise step that links its
  // cells, and that step's cells before and after (the slide's instrument, camera and scene lists
  // are kept in m_aShown and m_aavSceneLists, as for a switch).
  boost::shared_ptr<QvItem> m_spExStep;
  QvItemVector m_avExCells[2];
  // That slide's score and what it shows before and after: the template sets its rows, and its
  // instrument the staves, the staff group shown and the staff notes go to (a keyboard's grand
  // staff added to a score read as one staff). The undo gives back those the score had, not those
  // the template set back would choose.
  boost::shared_ptr<QvNotation> m_spScore;
  QvStlCommandSetUp::qvScoreShows m_aScore[2];
  // A viewpoint's scene: a copy of its orthographic view before and after (an orthographic
  // viewpoint poses the view, and the camera's leaves it as it is) with the view's last viewpoint,
  // which a copy does not take; the scene's lists in m_aavSceneLists.
  boost::shared_ptr<QvOrtho> m_aspOrtho[2];
  qvViewpoint m_aeLastViewpoint[2] = {};
};

class QvStlCommandDrawMode : public QvUndoableCommand {
public:
  QvStlCommandDrawMode(const wchar_t* wszName, const wchar_t* wszParams);
  // Verb and argument (case-sensitive, only the listed forms): 0 done, 2 no verb applies or an
  // integer outside its enumeration, 3 the verb needs a target, a box or an item that is missing.
  int Execute(const wchar_t* wszParams) override;
  // Puts back what Execute recorded; false when the text gives no verb and argument, or for
  // "inspector" without an inspector box.
  bool Undo() override;
  // Applies the verb again, on the item it recorded.
  bool Redo() override;

  // The tab flip animation of an item: flipped items fold back, others flip at once and unfold.
  void AnimateTexCamera(const boost::shared_ptr<QvItem>& spItem);
  // Undo and redo put the item's flip state back at once and animate only the turn towards it:
  // the next step reads the state, and a redo made while the fold-back played found the item
  // still flipped and did nothing.
  void PutBackTabFlipped(const boost::shared_ptr<QvItem>& spItem, bool bFlipped);

private:
  int Execute_Special(const std::wstring& wszVerb, const std::wstring& wszArgument, bool* pbHandled);
  bool Undo_Special(const std::wstring& wszVerb, const std::wstring& wszArgument, bool* pbHandled);
  bool Redo_Special(const std::wstring& wszVerb, const std::wstring& wszArgument);

  boost::shared_ptr<QvPimplDrawMode> m_spPimpl;
};

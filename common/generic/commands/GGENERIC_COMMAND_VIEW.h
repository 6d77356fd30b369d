// The slide view option commands: one section track of the target slide shown or hidden
// ("generatortrack"), one song-sheet text element ("textelement"), one drum track of the drums
// item the instrument shows ("patterntrack"), one organizer column ("columnlist"), each undoable;
// and the switch of the work area between organizing and editing ("editview_no_undo").
// Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_EDITDRUMS.h"

class QvDrums;
class QvSlide;

// The edit view state of the work area, 0 organize (the project organizer) and 1 edit (the target
// media entry opened for editing); shared by the draw mode verb and the edit view command.
class QvEditView {
public:
  static int s_eEditView;
  // Switches to the state: entering edit needs a target entry of a slide, a notation or a
  // geometry (3 otherwise, the state unchanged); leaving calls the entry's exit. 0 otherwise.
  static int Switch(int eEditView);
};

// What each undoable view command replaced: the slide (the drums item) it acted on, the kind of
// the track, element or column, and its former state.
class QvPimplSectionTrack {
public:
  boost::shared_ptr<QvSlide> m_spSlide;
  int m_eSectionTrack = 0;
  bool m_bOldValue = true;
};
class QvPimplTextElement {
public:
  int m_eTextElement = 0;
  bool m_bOldValue = true;
};
// A drum track shown or hidden moves the drums to their user pattern (made of the pattern they
// had): the change is kept as it was, so that the undo gives back the pattern as well as the track.
class QvPimplPatternTrack {
public:
  boost::shared_ptr<QvDrums> m_spDrums;
  int m_ePatternTrack = 0;
  bool m_bOldValue = true;
  QvStepEdit::Kept m_Kept_BEFORE;
};
class QvPimplSectionTrackList {
public:
  int m_eOrganizeColumn = 0;
  bool m_bOldValue = true;
};

// "generatortrack", name and "on" or "off": 0, or 2 without a target slide or a wrong argument.
class QvStlCommandSectionTrack : public QvUndoableCommand {
public:
  QvStlCommandSectionTrack(const wchar_t* wszName, const wchar_t* wszParams);
  int Execute(const wchar_t* wszParams) override;
  // Acts on the slide the command changed, whatever slide is current now.
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplSectionTrack> m_spPimpl;
};

// "textelement", name and "on" or "off"; a name of no element keeps the element already chosen.
class QvStlCommandTextElement : public QvUndoableCommand {
public:
  QvStlCommandTextElement(const wchar_t* wszName, const wchar_t* wszParams);
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplTextElement> m_spPimpl;
};

// "patterntrack", drum track name and "on" or "off": 2 when the instrument shows no drums item.
class QvStlCommandPatternTrack : public QvUndoableCommand {
public:
  QvStlCommandPatternTrack(const wchar_t* wszName, const wchar_t* wszParams);
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplPatternTrack> m_spPimpl;
};

// "columnlist", column name and "on" or "off": an application setting, nothing is marked modified.
class QvStlCommandColumnList : public QvUndoableCommand {
public:
  QvStlCommandColumnList(const wchar_t* wszName, const wchar_t* wszParams);
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplSectionTrackList> m_spPimpl;
};

// "editview_no_undo": exactly "organize" switches to the organizer, any other text to edit; 0 or 3.
class QvStlCommandEditView_NoUndo : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
  // A view entered is no edit (every switch of slide enters one): what was undone stays to redo.
  bool Get_bKeepsRedo(const wchar_t* /*wszParams*/) const override { return true; }
};

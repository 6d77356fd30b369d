// The set-up panel's Choose as one step of the undo history. Choose brings the slide its files
// (reference movie or sound, score or tab, pictures, MIDI) as new entries of the project and binds
// them to the slide's media slots, and runs commands of its own on the way (a scene for a slide
// without one, the lesson's instrument, the removal of a file it replaces). Its undo takes the
// slide back to its files before, its redo gives it the very entries it had after: the slots hold
// their entries weakly, so without this record an undo of an earlier command (the slide's
// creation) let the chosen entries go, and the redo brought the slide back with the template's.
// A file that joins the lesson by File > Add File, Add Folder or a drop is such a step too
// ("import"): what its reading brings (its entry and files, the slide's track, clip and cell for
// it, the song lengthened to a sound, a score's chords and title) goes and comes back with it.
// Main thread only, as every command.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"
#include "geometry/QvSystemInfo.h"

class QvChange;
class QvExStep;
class QvGeometry;
class QvMediaEntry;
class QvNotation;
class QvProject;
class QvStaff;
class QvTrack;

class QvStlCommandSetUp : public QvUndoableCommand {
public:
  // Keeps what Choose (or an import, under its own name: "import" and its verb) is about to
  // change: the project's entries, the library's lists, the targets, the slide's media slots,
  // tracks and clips, and what its cells show.
  QvStlCommandSetUp(const boost::shared_ptr<QvProject>& spProject, const boost::shared_ptr<QvSlide>& spSlide,
                    const wchar_t* wszName = L"setup", const wchar_t* wszParams = L"");
  ~QvStlCommandSetUp() override;
  // Once Choose is done: what it left, and the undoable commands it ran, oldest first; the files
  // of the entries it replaced go to the Trash.
  void Finish(std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner);
  // Whether Finish has kept what Choose left (also when it stopped after that, sending files to
  // the Trash): the record then stands for the step.
  bool Get_bFinished() const { return m_bFinished; }
  // The record is made by the panel; run by name it does nothing.
  int Execute(const wchar_t* wszParams) override;
  // The inner commands undone newest first, then the state before put back; the files of the
  // entries Choose added go to the Trash. False without a project or slide.
  bool Undo() override;
  // The inner commands redone oldest first, the added files back from the Trash, then the state
  // after put back.
  bool Redo() override;

  // What a template's instrument makes of a score: its staves and staff groups (a group of that
  // instrument with its staves), the kind of each staff (a tab follows the instrument's model),
  // the group shown, the staff notes go to (the new group's first) and its rows. A layout's step
  // keeps one too.
  struct qvScoreShows {
    boost::shared_ptr<QvNotation> spNotation;
    QvItemVector vspStaves, vspGroups;
    boost::shared_ptr<QvStaff> spTargetStaff;
    std::vector<std::pair<boost::shared_ptr<QvItem>, qvStaff>> vStaffKinds;
    unsigned ziActiveGroup = 0;
    std::array<bool, 3> abRows{};  // titles, diagrams, staff groups
  };
  // What the score shows now, into the record; an empty record without a score.
  static void SaveScore(qvScoreShows& score, const boost::shared_ptr<QvNotation>& spNotation);
  // The score from what it showed in `from` to what it showed in `to`: its lists, each staff's
  // kind, its group shown, its target staff and its rows, each unless changed since.
  static void ApplyScore(const qvScoreShows& from, const qvScoreShows& to);

private:
  struct qvState {
    std::array<QvId, QV_TARGETID_COUNT> aidTargets{};
    std::array<boost::shared_ptr<QvMediaEntry>, QV_SLIDEMEDIA_COUNT> aspSlots;
    // The slide's tracks and clips (each file read gets its track), and what each cell of the page
    // shows (a reference movie fills the first empty movie cell; a read score names the title cell,
    // its box set back on the page) and where it lies (the titles lifted over a read score's staves).
    QvItemVector vspTracks, vspClips;
    // The song's sections: a read score lengthens the song to its bars by sections of its own.
    QvItemVector vspSections;
    // Each bar's chord in those sections (their changes and the changes within a bar): a read
    // score that brings no chord symbols clears the song's default chords, which the undo gives back.
    struct qvChordOf {
      boost::shared_ptr<QvChange> spChange;
      qvChangeHandling eHandling{};
      qvDegree eDegree{};
    };
    std::vector<qvChordOf> vChords;
    struct qvCellShows {
      boost::shared_ptr<QvItem> spCell;
      boost::shared_ptr<QvTrack> spTrack;
      qvDrawingFill eFill;
      std::wstring wszText;
      // Its box, which the text sizes.
      double fLeft = 0.0, fRight = 0.0, fBottom = 0.0, fTop = 0.0;
    };
    std::vector<qvCellShows> vCells;
    // What Choose writes into the slide itself: its template, movie resolution and tempo, and the
    // cells a template laid again puts in place of the page's.
    qvSlideTemplate eTemplate{};
    qvMovieResolution eResolution{};
    unsigned nBpm = 0;
    QvItemVector vspCanvasCells;
    // What the slide shows of its instrument, its model, look and camera: the template of another
    // instrument, and another model of the same, are swapped in by no command of the history.
    QvSlide::qvShownInstrument shown;
    // The keys of the slide's scene: those driving a model Choose took out go with it.
    boost::shared_ptr<QvGeometry> spScene;
    QvItemVector vspSceneKeys;
    // The track the slide plays as its reference (the sound Choose made for a slide without one).
    boost::shared_ptr<QvTrack> spReference;
    // The exercise step the page's cells are linked to, and its cells: a template laid again links
    // its new cells there, and those of the cells it took off the page left the step with them.
    boost::shared_ptr<QvExStep> spExStep;
    QvItemVector vspExCells;
    // The score the slide shows in the state (the one Choose read, after it): the template's
    // instrument sets its group shown only on a score read since.
    boost::shared_ptr<QvNotation> spShownNotation;
    // What the template's instrument made of the score the slide had before Choose (a read score
    // takes its place).
    qvScoreShows score;
  };
  void Save(qvState& state) const;
  // From the state `from` to `to`, moving only what differs between the two. bShownAsLeft: the
  // slide's scene showed the model `from` left as the step began (before its inner commands);
  // bCellsAsLeft: the page held the cells `from` left then (an inner command's undo takes the
  // notation cell it made for a read score before the page's cells are compared).
  void Apply(const qvState& from, const qvState& to, bool bShownAsLeft, bool bCellsAsLeft) const;
  // Whether the page holds the cells of the state.
  bool Get_bCellsAsIn(const qvState& state) const;
  // The instrument shown, the scene's keys and the exercise cells of Apply.
  void ApplyScene(const qvState& from, const qvState& to, bool bShownAsLeft) const;
  // The slide's own settings and page cells of Apply.
  void ApplySettings(const qvState& from, const qvState& to, bool bCellsAsLeft) const;
  // The chords of Apply: each bar's as the other state had it, unless changed since.
  static void ApplyChords(const qvState& from, const qvState& to);
  // The cells of Apply: each fill, picture track, read title and box as the other state had it,
  // unless changed since.
  static void ApplyCells(const qvState& from, const qvState& to);
  // The targets of Apply: the other state's, but for a media target changed since the set-up.
  void ApplyTargets(const qvState& from, const qvState& to) const;
  // Whether the id is that of an entry's item the project holds now.
  bool Get_bProjectItem(const QvId& id) const;
  // Whether the step is a file's import rather than Choose.
  bool Get_bImport() const { return Get_wszCommandName() == L"import"; }

  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvSlide> m_spSlide;
  qvState m_before, m_after;
  // The project's entries and the library's lists, the kept models with them: the files Choose
  // read and the pictures of a model it made come and go with its undo and redo, the entries its
  // files replaced the other way round.
  QvProjectRecord m_project;
  // The slide's layout in beats (its own, its tracks' and their regions'), which a score read
  // lengthens: laid out at once when the step ends, given back as stored after the rest.
  QvValueRecord m_layout;
  std::vector<boost::shared_ptr<QvUndoableCommand>> m_vspInner;
  bool m_bFinished = false;
};

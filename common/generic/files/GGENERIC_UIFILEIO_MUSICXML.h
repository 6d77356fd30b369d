// QvUIFileIO_MUSICXML: MusicXML scores in and out. The reader walks a partwise or timewise score
// and fills a notation (staves, notes, chords, beams, ties, tuplets, tab frets); the writer writes a
// notation's staves as partwise MusicXML 3.0. The interchange door (GGENERIC_UIFILEIO_DOOR.h)
// hands ".xml", ".musicxml" and ".mxl" notations to them by their format's row.
// Implemented in GGENERIC_UIFILEIO_MUSICXML.cpp (vocabulary and stores),
// GGENERIC_UIFILEIO_MUSICXML_READ.cpp (reader, staves and measure passes) and
// GGENERIC_UIFILEIO_MUSICXML_WRITE.cpp (writer).
// Threads: main thread only; the singleton takes no lock.
//
// What the notation cannot hold is left out or shown in its nearest form, and said once per file:
// grace notes are left out (the notation has no grace notes; the main note keeps its time), a
// dotted value the notation has no symbol for becomes tied notes of values it has, a meter it has
// no symbol for is shown as the nearest one (the bars keep their real length), and a later change
// of key or meter is shown in the score's first one (each staff of a part keeps its own first key). Repeats are read as written, once. A
// transposing part's notes (and the key shown for it) are held at their sound, its staves keep the
// part's first interval (a later one is said), and the writer writes the part for its players
// again, with its "transpose"; tuplets inside tuplets are written as nested brackets. The notes of
// a chord keep their own lengths (the notes of each length a chord of the notation's), a tie that
// the next note of its pitch does not end ties nothing (and is written back as a start with no
// stop, in its sounding form alone: score programs tie a drawn one to the next note of its pitch),
// and a beam whose notes change staff is a beam on each staff. The score's first tempo is the
// slide's, and its title (a movement's, a work's, or else the largest centred text of its first
// page) the notation's. A score may be UTF-8 or UTF-16 with its mark.
//
// Sections:
// ---- Vocabulary ----
// ---- The reader and writer ----
#pragma once
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_UTILS.h"

// The length of a note value's symbol in quarter notes, for the reader and the writer alike.
inline double QvMusicXml_fValueQuarters(qvNoteDuration eDuration) {
  switch (eDuration) {
    case QV_NOTEDURATION_DOUBLE_WHOLE: return 8.0;
    case QV_NOTEDURATION_WHOLE: return 4.0;
    case QV_NOTEDURATION_DOTTED_HALF: return 3.0;
    case QV_NOTEDURATION_HALF: return 2.0;
    case QV_NOTEDURATION_DOTTED_QUARTER: return 1.5;
    case QV_NOTEDURATION_QUARTER: return 1.0;
    case QV_NOTEDURATION_DOTTED_EIGHTH: return 0.75;
    case QV_NOTEDURATION_EIGHTH: return 0.5;
    default:
      return eDuration > QV_NOTEDURATION_EIGHTH && eDuration < QV_NOTEDURATION_COUNT
                 ? 0.5 / (1 << (eDuration - QV_NOTEDURATION_EIGHTH))
                 : 1.0;
  }
}
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"

namespace pugi {
class xml_node;
}

class QvItem;
class QvNote;
class QvNoteGroup;
class QvNotation;
class QvParameter;
class QvStaff;
class QvStaffGroup;

// ---- Vocabulary ----------------------------------------------------------------------------------

// The 93 MusicXML elements the program knows, in the order of their names' table.
enum qvMxmlElement : int {
  QV_MXML_ELEMENT_SCORE_PARTWISE = 0, QV_MXML_ELEMENT_SCORE_TIMEWISE, QV_MXML_ELEMENT_MOVEMENT_TITLE,
  QV_MXML_ELEMENT_WORK, QV_MXML_ELEMENT_WORK_NUMBER, QV_MXML_ELEMENT_WORK_TITLE, QV_MXML_ELEMENT_IDENTIFICATION,
  QV_MXML_ELEMENT_CREATOR, QV_MXML_ELEMENT_RIGHTS, QV_MXML_ELEMENT_ENCODING,
  QV_MXML_ELEMENT_SOFTWARE, QV_MXML_ELEMENT_ENCODING_DATE, QV_MXML_ELEMENT_SUPPORTS, QV_MXML_ELEMENT_ENCODER,
  QV_MXML_ELEMENT_PART_LIST, QV_MXML_ELEMENT_SCORE_PART, QV_MXML_ELEMENT_PART_NAME, QV_MXML_ELEMENT_PART,
  QV_MXML_ELEMENT_MEASURE, QV_MXML_ELEMENT_ATTRIBUTES,
  QV_MXML_ELEMENT_DIVISIONS, QV_MXML_ELEMENT_KEY, QV_MXML_ELEMENT_FIFTHS, QV_MXML_ELEMENT_MODE,
  QV_MXML_ELEMENT_TIME, QV_MXML_ELEMENT_BEATS, QV_MXML_ELEMENT_BEAT_TYPE, QV_MXML_ELEMENT_STAVES,
  QV_MXML_ELEMENT_CLEF, QV_MXML_ELEMENT_SIGN,
  QV_MXML_ELEMENT_LINE, QV_MXML_ELEMENT_TRANSPOSE, QV_MXML_ELEMENT_DIATONIC, QV_MXML_ELEMENT_CHROMATIC,
  QV_MXML_ELEMENT_STAFF_DETAILS, QV_MXML_ELEMENT_STAFF_LINES, QV_MXML_ELEMENT_STAFF_TUNING,
  QV_MXML_ELEMENT_TUNING_STEP, QV_MXML_ELEMENT_TUNING_OCTAVE, QV_MXML_ELEMENT_CAPO,
  QV_MXML_ELEMENT_DIRECTION, QV_MXML_ELEMENT_DIRECTION_TYPE, QV_MXML_ELEMENT_WORDS, QV_MXML_ELEMENT_DYNAMICS,
  QV_MXML_ELEMENT_PPPPPP, QV_MXML_ELEMENT_PPPPP, QV_MXML_ELEMENT_PPPP, QV_MXML_ELEMENT_PPP,
  QV_MXML_ELEMENT_PP, QV_MXML_ELEMENT_P,
  QV_MXML_ELEMENT_MP, QV_MXML_ELEMENT_MF, QV_MXML_ELEMENT_F, QV_MXML_ELEMENT_FF, QV_MXML_ELEMENT_FFF,
  QV_MXML_ELEMENT_FFFF, QV_MXML_ELEMENT_FFFFF, QV_MXML_ELEMENT_FFFFFF, QV_MXML_ELEMENT_SFZ, QV_MXML_ELEMENT_SOUND,
  QV_MXML_ELEMENT_STAFF, QV_MXML_ELEMENT_NOTE, QV_MXML_ELEMENT_BACKUP, QV_MXML_ELEMENT_CHORD,
  QV_MXML_ELEMENT_DOT, QV_MXML_ELEMENT_PITCH, QV_MXML_ELEMENT_STEP, QV_MXML_ELEMENT_ALTER,
  QV_MXML_ELEMENT_OCTAVE, QV_MXML_ELEMENT_REST,
  QV_MXML_ELEMENT_DURATION, QV_MXML_ELEMENT_TYPE, QV_MXML_ELEMENT_ACCIDENTAL, QV_MXML_ELEMENT_TIE,
  QV_MXML_ELEMENT_STEM, QV_MXML_ELEMENT_BEAM, QV_MXML_ELEMENT_VOICE, QV_MXML_ELEMENT_TIME_MODIFICATION,
  QV_MXML_ELEMENT_ACTUAL_NOTES, QV_MXML_ELEMENT_NORMAL_NOTES,
  QV_MXML_ELEMENT_NORMAL_TYPE, QV_MXML_ELEMENT_NOTATIONS, QV_MXML_ELEMENT_SLUR, QV_MXML_ELEMENT_TIED,
  QV_MXML_ELEMENT_TUPLET, QV_MXML_ELEMENT_TECHNICAL, QV_MXML_ELEMENT_HAMMER_ON, QV_MXML_ELEMENT_PULL_OFF,
  QV_MXML_ELEMENT_STRING, QV_MXML_ELEMENT_FRET,
  QV_MXML_ELEMENT_LYRIC, QV_MXML_ELEMENT_SYLLABIC, QV_MXML_ELEMENT_TEXT,
  QV_MXML_ELEMENT_COUNT
};

enum qvMxmlScore : int { QV_MXML_SCORE_PARTWISE = 0, QV_MXML_SCORE_TIMEWISE, QV_MXML_SCORE_COUNT };

// The programs a score's "software" text may name; the first stands for any other.
enum qvMxmlSoftware : int {
  QV_MXML_SOFTWARE_UNKNOWN = 0, QV_MXML_SOFTWARE_FINALE, QV_MXML_SOFTWARE_ALLEGO, QV_MXML_SOFTWARE_PRINTMUSIC,
  QV_MXML_SOFTWARE_SONGWRITER, QV_MXML_SOFTWARE_FINALENOTEPAD, QV_MXML_SOFTWARE_FINALEREADER,
  QV_MXML_SOFTWARE_SIBELIUS, QV_MXML_SOFTWARE_SIBELIUSSTUDENT, QV_MXML_SOFTWARE_SIBELIUSFIRST,
  QV_MXML_SOFTWARE_CUBASE, QV_MXML_SOFTWARE_CUBASESTUDIO, QV_MXML_SOFTWARE_NUENDO, QV_MXML_SOFTWARE_SHARPEYE,
  QV_MXML_SOFTWARE_CAPELLA_SCAN, QV_MXML_SOFTWARE_SMARTSCORE, QV_MXML_SOFTWARE_PHOTOSCORE,
  QV_MXML_SOFTWARE_SCOREMAKER, QV_MXML_SOFTWARE_AUDIVERIS, QV_MXML_SOFTWARE_PROGRESSION,
  QV_MXML_SOFTWARE_GUITARPRO, QV_MXML_SOFTWARE_TABLEDIT, QV_MXML_SOFTWARE_TABAZAR, QV_MXML_SOFTWARE_TUXGUITAR,
  QV_MXML_SOFTWARE_CAPELLA, QV_MXML_SOFTWARE_NOTION, QV_MXML_SOFTWARE_ENCORE, QV_MXML_SOFTWARE_PRIMUS,
  QV_MXML_SOFTWARE_LILYPOND, QV_MXML_SOFTWARE_MUSESCORE, QV_MXML_SOFTWARE_LIME, QV_MXML_SOFTWARE_NOTEFLIGHT,
  QV_MXML_SOFTWARE_SYMPHONY, QV_MXML_SOFTWARE_MAESTRO, QV_MXML_SOFTWARE_POCKETSCORE,
  QV_MXML_SOFTWARE_COUNT
};

// ---- The reader and writer -----------------------------------------------------------------------

class QvUIFileIO_MUSICXML : public boost::enable_shared_from_this<QvUIFileIO_MUSICXML> {
public:
  virtual ~QvUIFileIO_MUSICXML();
  static boost::shared_ptr<QvUIFileIO_MUSICXML> Get_spUIFileIO_MUSICXML();
  // The note metadata that keeps a tie no note of the score ended ("start"): the note ties
  // nothing, and the writer gives it its start again.
  static constexpr const wchar_t* kwszUnendedTie = L"UNENDED_TIE";
  // The target slide's song grows by whole sections until it holds every bar the score reaches
  // (at most 999 bars from one file); the Guitar Pro reader lengthens it the same way. Answers
  // the bars the score needs past that bound (0 when it fits), for the read's one alert.
  static unsigned LengthenSong_ToNotation(const boost::shared_ptr<QvNotation>& spNotation);
  // The alert's line for a score of nLeftOut bars more than a song holds.
  static std::wstring Get_wszBarsLeftOut(unsigned nLeftOut);

  // Names and lookups. The lookups answer false, the output untouched, for what they do not know.
  static std::wstring Get_wszMxmlElement(qvMxmlElement eElement);
  // Blanks around the name are dropped and case is ignored.
  static bool Get_eMxmlElement(const std::wstring& wszName, qvMxmlElement* peElement);
  static qvParamValue Get_EL_eParamValue(qvMxmlElement eElement);
  static std::wstring Get_wszMxmlScore(qvMxmlScore eScore);
  static std::wstring Get_wszMxmlSoftware(qvMxmlSoftware eSoftware);
  // The lowest program whose name occurs anywhere in the text, case ignored.
  static bool Get_eEncodingSoftware(const std::wstring& wszText, qvMxmlSoftware* peSoftware);
  // Blanks around the type are dropped; case counts ("quarter", not "Quarter").
  static bool Get_eNoteDuration(const std::wstring& wszType, qvNoteDuration* peDuration);
  static bool Get_eKeySignature(int iFifths, qvKeySignature* peKey);
  // The key a number of semitones away from a key, in fifths (-6..6; 7 and -7 stay as they are
  // when the move is by octaves): a B-flat part's written D major (2) sounds in C (0) a tone down.
  static int Get_iFifthsMoved(int iFifths, int iSemitones);
  static bool Get_eTimeSignature(unsigned nBeats, unsigned nBeatType, qvTimeSignature* peTime);
  static bool Get_eStemDirection(const std::wstring& wszStem, qvStemDirection* peStem);
  static bool Get_eStaff(const std::wstring& wszSign, unsigned nLine, qvStaff* peStaff);
  // The beams a tablature program leaves to the reader: a note shorter than a quarter joins the
  // run of such notes before it in its bar; a quarter or longer ends the run. The Guitar Pro
  // reader beams by the same rule.
  static bool Get_bAutoBeamed(qvNoteDuration eDuration) { return eDuration > QV_NOTEDURATION_QUARTER; }

  // The element value store and the attribute store.
  void Init_spElements();
  // Element values to their defaults, attributes dropped, the reading state as a read starts.
  void Reset();
  void Element_Set_wszValue(qvMxmlElement eElement, const std::wstring& wszValue);
  void Element_Set_fValue(qvMxmlElement eElement, float fValue);
  void Element_Set_iValue(qvMxmlElement eElement, int iValue);
  std::wstring Element_Get_wszValue(qvMxmlElement eElement) const;
  float Element_Get_fValue(qvMxmlElement eElement) const;
  int Element_Get_iValue(qvMxmlElement eElement) const;
  void Element_Reset(qvMxmlElement eElement);
  boost::shared_ptr<QvParameter> Get_spAttribute(qvMxmlElement eElement, const std::wstring& wszName) const;
  void Set_spAttribute(qvMxmlElement eElement, const std::wstring& wszName, const boost::shared_ptr<QvParameter>& spParam);
  void Clear_spAttributes(qvMxmlElement eElement);
  bool Attribute_Set_wszValue(qvMxmlElement eElement, const std::wstring& wszName, const std::wstring& wszValue);
  bool Attribute_Set_fValue(qvMxmlElement eElement, const std::wstring& wszName, float fValue);
  bool Attribute_Set_iValue(qvMxmlElement eElement, const std::wstring& wszName, int iValue);
  bool Attribute_Set_bValue(qvMxmlElement eElement, const std::wstring& wszName, bool bValue);
  bool Attribute_Get_wszValue(qvMxmlElement eElement, const std::wstring& wszName, std::wstring& wszValue) const;
  bool Attribute_Get_fValue(qvMxmlElement eElement, const std::wstring& wszName, float& fValue) const;
  bool Attribute_Get_iValue(qvMxmlElement eElement, const std::wstring& wszName, int& iValue) const;
  bool Attribute_Get_bValue(qvMxmlElement eElement, const std::wstring& wszName, bool& bValue) const;

  // Fills the notation from the file. The score is read aside and replaces the notation's staves
  // only when it was read: false, the notation untouched, for an empty notation, another
  // extension, a file that does not parse or a root that is no score. A ".mxl" (or ".xml", ".musicxml") file
  // that is a zip archive is read from the score its container names. The
  // problems met inside a score are shown in one alert after the read, and the reason of a refusal
  // goes to the log with the file's name.
  bool Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  // The problems the last read met, one line each, as its alert showed them.
  const std::wstring& Get_wszMessages() const { return m_wszMessages; }
  // Why the last read was refused, naming the file; empty after a read that succeeded.
  const std::wstring& Get_wszRefusal() const { return m_wszRefusal; }
  // Writes the notation's staves as partwise MusicXML 3.0 to a ".xml" or ".musicxml" path, whole or not at all;
  // false for an empty notation, another extension (".mxl" is an archive this writer does not
  // make) or a file that could not be written.
  bool Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  // The per-element hook of the writer: names the element and writes nothing.
  void Write_XmlElement(qvMxmlElement eElement, const boost::shared_ptr<QvItem>& spItem, pugi::xml_node* pXmlElement, int iFlag);

private:
  QvUIFileIO_MUSICXML();

  void Read_XmlNode(const pugi::xml_node& node, int iDepth);
  int Read_XmlAttributes(qvMxmlElement eElement, const pugi::xml_node& node);
  void Read_Text(qvMxmlElement eElement, const std::wstring& wszText);
  void Read_EndElement(qvMxmlElement eElement, const pugi::xml_node& node);
  bool Read_End_METADATA(qvMxmlElement eElement, const pugi::xml_node& node, const std::wstring& wszText);
  bool Read_End_DYNAMICS(qvMxmlElement eElement);
  void Read_End_MEASURE(qvMxmlElement eElement);
  void Read_End_BACKUP(qvMxmlElement eElement);
  void Read_End_DIVISIONS(qvMxmlElement eElement);
  void Read_End_KEY(const pugi::xml_node& node);
  void Take_PendingKey();
  void Read_End_TIME(const pugi::xml_node& node);
  void Read_End_TRANSPOSE(const pugi::xml_node& node);
  void Read_End_TIE(const pugi::xml_node& node);
  // A tempo a "sound" gives, or a metronome mark of a direction without one: the score's earliest
  // is the slide's.
  void Read_End_SOUND(const pugi::xml_node& node);
  void Read_End_DIRECTION(const pugi::xml_node& node);
  void Take_fTempo(double fQuartersPerMinute);
  void Read_End_STAFF_LINES(qvMxmlElement eElement, const pugi::xml_node& node);
  void Read_End_STAFF_TUNING(const pugi::xml_node& node);
  void Read_End_STAFF_DETAILS(const pugi::xml_node& node);
  void Read_End_NOTE(const pugi::xml_node& node);
  void Read_End_BEAM(const pugi::xml_node& node, const std::wstring& wszText);
  std::vector<boost::shared_ptr<QvStaff>>& Get_vspPartStaves() { return m_mPartStaves[m_wszPartId]; }
  void Read_CLEF(const pugi::xml_node& node);
  bool Read_NOTE(bool bTab);
  // The lengths of the score's measures in quarter notes, by their number in the part less one,
  // read before the notes: a measure lasts what its longest part holds, so that a pickup or
  // another short bar is as short as its notes; an empty measure lasts its meter's bar.
  void Read_MeasureLengths(const pugi::xml_node& root);
  // The pieces of a split dotted note after its first, handed over once the chord it belongs to
  // was read, piece by piece, so that the pieces of a chord form chords again.
  void Flush_PendingPieces();
  // The tie groups still open at the end of the read join their staves.
  void Finish_OpenTies();
  // The steps of Read after the walk: the message of the changes made, then the notation made anew
  // from what was read.
  void Collect_wszMessages();
  void Apply_ReadScore(const boost::shared_ptr<QvNotation>& spNotation);
  // The steps of Read before: the file's score parsed and walked into staves, false once refused;
  // the walk under one deferral of the staves' bars; after it, what was read handed to the
  // notation and the target slide.
  bool Read_Document(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  void Walk_Score(const pugi::xml_node& root);
  void Hand_Over(const boost::shared_ptr<QvNotation>& spNotation);
  // A read refused: logged, the reader back to its start and the reason naming the file kept. False.
  bool Refuse(const std::wstring& wszWhy);
  // The steps of Reset: the elements' values and attributes, the walk's state, the score's.
  void Reset_Elements();
  void Reset_Walk();
  void Reset_Score();
  boost::shared_ptr<QvNote> Make_NotePiece(int iMidi, bool bTab, qvNoteDuration eValue, int nDuration, double fShare,
                                           double fStart, double fLength, std::size_t zi, std::size_t nPieces);
  // One kind of problem met in the file: the first line of a kind is shown in the alert with the
  // count of the others; every line goes to the log.
  void Add_wszProblem(const std::wstring& wszKind, const std::wstring& wszLine);
  bool Read_REST();
  void Read_NOTE_STEM_CHORD_BEAM_TIESLUR_TUPLET(const boost::shared_ptr<QvNote>& spNote);
  void Reset_NoteReading();
  void Create_vspMeasureNotes(qvMxmlElement eElement);
  void Read_MEASURE_CHORDS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  void Read_MEASURE_BEAMS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  // Beam words on every run of two or more short notes; when no note of the measure carries a
  // beam of the file's own, the runs' beam states too, so that they become Beam groups.
  void Gen_MEASURE_AUTOMATIC_BEAMS(const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  void Read_MEASURE_TIES(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  void Read_MEASURE_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  boost::shared_ptr<QvStaff> New_spStaff(qvStaff eStaff);
  boost::shared_ptr<QvStaff> Get_spActiveStaff();
  // The five-line staff that mirrors a tablature of a GuitarPro score, made at its first request.
  boost::shared_ptr<QvStaff> Get_spClonedStaff(const boost::shared_ptr<QvStaff>& spTab);
  // The length of a bar in quarter notes under the meter in force.
  double Get_fBeatsPerBar() const;
  void SyncSections_AfterNotationRead();
  void SyncSlideCell_ForNotation();
  void Add_wszMessage(const std::wstring& wszMessage) { Add_wszProblem(wszMessage, wszMessage); }

  boost::shared_ptr<QvNotation> m_spTargetNotation;
  // The reading state a read starts from (Reset).
  qvMxmlScore m_eScore;
  qvMxmlSoftware m_eSoftware;
  qvMxmlElement m_eCurrentElement;
  unsigned m_nBeats;
  unsigned m_nBeatType;
  int m_iNoteKind;
  bool m_bChord;
  int m_nDots;
  bool m_bGrace;
  // A cue note ("cue"): a note of another part shown small, which the notation keeps as its "CUE"
  // metadata so that the writer writes it as a cue note again.
  bool m_bCue = false;
  // The outermost tuplet bracket open in each voice (its number; none when absent), which is the
  // notation's tuplet group: the brackets inside it live on in the notes' time modifications.
  std::map<int, int> m_mOpenTuplets;
  qvGroupState m_eNoteTuplet = QV_GROUPSTATE_NONE;
  void Read_NoteTuplets(const pugi::xml_node& note);
  bool m_bTieStart;
  bool m_bTieStop;
  qvDynamics m_eDynamics;
  std::map<int, qvGroupState> m_mPendingBeamStates;
  std::vector<boost::shared_ptr<QvParameter>> m_vspElements;
  std::array<std::map<std::wstring, boost::shared_ptr<QvParameter>>, QV_MXML_ELEMENT_COUNT> m_amAttributes;
  // What the read made, kept aside until the score was read whole.
  std::vector<boost::shared_ptr<QvStaff>> m_vspStavesRead;
  std::vector<boost::shared_ptr<QvStaffGroup>> m_vspStaffGroupsRead;
  boost::shared_ptr<QvStaffGroup> m_spOpenStaffGroup;
  std::map<std::wstring, std::wstring> m_mMetadata;
  // The titles the score names; failing both, the largest centred text of its first page.
  std::wstring m_wszWorkTitle;
  std::wstring m_wszMovementTitle;
  std::wstring m_wszCreditTitle;
  // The staves of each part, by their number in it less one, and the part being read.
  std::map<std::wstring, std::vector<boost::shared_ptr<QvStaff>>> m_mPartStaves;
  std::wstring m_wszPartId;
  // The part list's name of each part ("Piano"), which names the part's staff group.
  std::map<std::wstring, std::wstring> m_mPartNames;
  // What the score sets on the notation once it was read whole; a meter outside the notation's
  // own still sets the bars' length.
  int m_nDivisions;
  bool m_bKeySignature;
  qvKeySignature m_eKeySignature;
  bool m_bTimeSignature;
  qvTimeSignature m_eTimeSignature;
  // The notes since the last hand-over, in document order, with the staff each went to.
  std::vector<std::pair<boost::shared_ptr<QvStaff>, boost::shared_ptr<QvNote>>> m_vMeasureNotes;
  boost::shared_ptr<QvNote> m_spLastNote;
  std::map<boost::shared_ptr<QvStaff>, boost::shared_ptr<QvStaff>> m_mClonedStaves;
  // The clone staff that last received notes: the groups formed afterwards are mirrored onto it.
  boost::shared_ptr<QvStaff> m_spCloneStaff;
  std::vector<int> m_viTuningNotes;
  // The start of the bar being read and the position in it, in quarter notes.
  double m_fBarStart;
  double m_fInBar;
  // The measures' lengths (Read_MeasureLengths), the measure being read, and the rest that puts a
  // pickup at the end of a whole first bar, so that the score's bars lie on the song's.
  std::vector<double> m_vfMeasureLengths;
  unsigned m_ziMeasure;
  double m_fPickupRest;
  // The staff a note names, from the note's own "staff" element, and its voice (1 without one).
  int m_iNoteStaff;
  int m_iNoteVoice = 1;
  // The voice each note read so far was written in: a tie joins notes of one voice.
  std::unordered_map<const QvNote*, int> m_mNoteVoices;
  // Semitones from written to sounding pitch of each part (its "transpose") where the reading is.
  std::map<std::wstring, int> m_mPartTranspose;
  // Each part's first interval, in semitones and in staff steps as the file gives it: its staves
  // keep it; whether a part's changes later.
  std::map<std::wstring, std::pair<int, int>> m_mPartFirstTranspose;
  bool m_bTransposeChanged = false;
  // Each part's first keys at their sound, in fifths, by the staff they name (0 for a key of every
  // staff of the part): a transposing part's written key moves, and each staff keeps its own.
  std::map<std::wstring, std::map<int, int>> m_mPartKeys;
  // The keys read, each with the staff it names (0 for all), taken at the part's next note or
  // measure end, once the interval they are written in is known (programs give the "transpose"
  // after the key, or in attributes of their own).
  std::vector<std::pair<int, int>> m_vKeysPending;
  // The first meter of the score, in MusicXML's terms, and whether a later one differs.
  std::wstring m_wszFirstMeter;
  std::wstring m_wszMeterChange;
  bool m_bKeyChanged;
  bool m_bMeterChanged;
  // The extra pieces of each split note of the chord being read, with their staff.
  std::vector<std::pair<boost::shared_ptr<QvStaff>, std::vector<boost::shared_ptr<QvNote>>>> m_vPendingPieces;
  // The tie group open on each staff, pitch and voice; ties reach across bars.
  std::map<std::tuple<QvStaff*, int, int>, std::pair<boost::shared_ptr<QvStaff>, boost::shared_ptr<QvNoteGroup>>> m_mOpenTies;
  // The kinds of problem met, in the order met: the first line of each and how many there were.
  std::vector<std::pair<std::wstring, std::pair<std::wstring, unsigned>>> m_vProblems;
  unsigned m_nGraceNotes;
  // The score's first tempo in quarters a minute (0 for none) and where it stands, in quarters.
  double m_fTempo;
  double m_fTempoAt;
  std::wstring m_wszMessages;
  std::wstring m_wszPath;
  std::wstring m_wszRefusal;
};

// The item tree reader of the native files: each element of a parsed tree becomes the item its
// name says, handed to the item of the enclosing element, filled by the attribute reader, then
// given its children. Also the bounded loading of a native XML file into a document (pugixml: it
// parses without recursion and never reads past its buffer, whatever the file holds).
//
// Sections:
// ---- Loading a native file ----
// ---- Makers ----
// ---- Hand-over to the parent ----
// ---- The tree reader ----
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <boost/make_shared.hpp>
#include <filesystem>
#include <fstream>
#include <new>
#include <iterator>

#include "basics/QvMemoryReserve.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "generic/slide/GGENERIC_TEXTELEMENT.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GSITEM_ITEMKEYS.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_VOXLINE.h"
#include "sound/GSOUND_ITEMS.h"

// ---- Loading a native file ------------------------------------------------------------------------

int QvUIFileIO::Get_nXmlElementDepth(pugi::xml_node node) {
  int nDepth = 0;
  int nMaxDepth = 0;
  pugi::xml_node current = node.first_child();
  while (current && current != node) {
    if (current.type() == pugi::node_element) nMaxDepth = std::max(nMaxDepth, nDepth + 1);
    if (current.first_child()) {
      current = current.first_child();
      ++nDepth;
      continue;
    }
    while (current != node && !current.next_sibling()) {
      current = current.parent();
      --nDepth;
    }
    if (current != node) current = current.next_sibling();
  }
  return nMaxDepth;
}


std::uintmax_t& QvUIFileIO::Get_rnMaxModelXmlBytes() {
  static std::uintmax_t s_nBytes = m_nMaxModelXmlBytes;
  return s_nBytes;
}

std::uintmax_t QvUIFileIO::Get_nMaxXmlBytes(const boost::filesystem::path& wfsPath) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  const bool bScene = pFormat && pFormat->m_eMedia == QV_MEDIA_GEOMETRY && pFormat->m_eReader == QV_FORMATREADER_NATIVE;
  return bScene ? m_nMaxXmlBytes + Get_rnMaxModelXmlBytes() : m_nMaxXmlBytes;
}

bool QvUIFileIO::IOXml_ReadText(const boost::filesystem::path& wfsPath, std::string& szText, std::wstring* pwszWhy) {
  const auto fail = [pwszWhy](const std::wstring& wszWhy) {
    if (pwszWhy) *pwszWhy = wszWhy;
    return false;
  };
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fsPath, ec)) return fail(L"the file cannot be opened.");
  const std::uintmax_t nBytes = std::filesystem::file_size(fsPath, ec);
  if (ec) return fail(L"the file cannot be opened.");
  if (nBytes > Get_nMaxXmlBytes(wfsPath)) return fail(L"the file is too large.");
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return fail(L"the file cannot be opened.");
  // Read in one block of the size asked above: a lesson's slides are megabytes, and a character
  // at a time through stream iterators cost more than the parse. Whatever a growing file added
  // since is read after it, as before.
  szText.assign(static_cast<std::size_t>(nBytes), '\0');
  in.read(szText.data(), static_cast<std::streamsize>(szText.size()));
  szText.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return fail(L"the file cannot be read.");
  if (!in.eof()) szText.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(L"the file cannot be read.");
  return true;
}

namespace {

// What TinyXML kept of a native file, so that files read as they did: text content with its
// spaces and line breaks (a lyric is text content; text that is only white space is dropped),
// comments as nodes (the text of a lyric is its element's first child only when that is text),
// the declaration as a node, and attribute values as they stand, with their tabs and line breaks.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_comments |
                                   pugi::parse_declaration;

// Where the parser stopped, for the user: the byte offset counts from the file's start.
std::wstring Get_wszParseFailure(const pugi::xml_parse_result& result) {
  return L"it is not well-formed XML (" + QvUtf8::Decode(result.description()) + L" at byte " +
         std::to_wstring(result.offset) + L").";
}

// The parse's result as the readers take it.
bool Get_bParsed(const pugi::xml_parse_result& result, const pugi::xml_document& document, std::wstring* pwszWhy) {
  const auto fail = [pwszWhy](const std::wstring& wszWhy) {
    if (pwszWhy) *pwszWhy = wszWhy;
    return false;
  };
  // The item tree reader descends one call per level: a tree deeper than any file of ours is refused
  // whole, counted on the tree as parsed (also the part read before a fault, which says more of a
  // file nested a hundred thousand levels deep than its missing end tags).
  // The parser out of memory says nothing of the file: the memory's running out goes on as it
  // does from every other allocation, to the guard of what asked for the read (an open of a
  // lesson says once that the memory ran out), and the file is not called broken.
  if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
  if (QvUIFileIO::Get_nXmlElementDepth(document) > QvUIFileIO::m_nMaxXmlDepth)
    return fail(L"its elements are nested too deeply.");
  if (result.status == pugi::status_no_document_element) {
    // A declaration alone is a document without content; an empty or binary file is no document.
    if (!document.first_child()) return fail(L"it is not well-formed XML (it holds no element).");
  } else if (!result) {
    return fail(Get_wszParseFailure(result));
  }
  return true;
}

}  // namespace

bool QvUIFileIO::IOXml_Parse(const std::string& szText, pugi::xml_document& document, std::wstring* pwszWhy) {
  // Read as UTF-8 whatever it claims: a UTF-16 file is refused rather than converted.
  return Get_bParsed(document.load_buffer(szText.data(), szText.size(), kParseOptions, pugi::encoding_utf8), document,
                     pwszWhy);
}

namespace {

// The file's bytes, at most nBytes of them, in a buffer of pugixml's allocator (null when none
// could be had or the file not be read); *pbWhole is false when the file grew past nBytes.
char* Read_OwnBuffer(const std::filesystem::path& fsPath, std::size_t nBytes, std::size_t* pnRead, bool* pbWhole) {
  std::FILE* pFile = std::fopen(fsPath.c_str(), "rb");
  if (!pFile) return nullptr;
  // Read straight into the buffer: the stream's own buffer would be one more copy.
  std::setvbuf(pFile, nullptr, _IONBF, 0);
  char* pBuffer = static_cast<char*>(pugi::get_memory_allocation_function()(std::max<std::size_t>(nBytes, 1)));
  if (pBuffer) {
    *pnRead = std::fread(pBuffer, 1, nBytes, pFile);
    const bool bFailed = std::ferror(pFile) != 0;
    *pbWhole = bFailed || std::fgetc(pFile) == EOF;
    if (bFailed) {
      pugi::get_memory_deallocation_function()(pBuffer);
      pBuffer = nullptr;
    }
  }
  std::fclose(pFile);
  return pBuffer;
}

}  // namespace

bool QvUIFileIO::IOXml_LoadFile(const boost::filesystem::path& wfsPath, pugi::xml_document& document,
                                std::wstring* pwszWhy) {
  // A slide file is megabytes: its bytes are read into a buffer the document takes over and
  // parses in place, rather than read into a string that the parser copies whole. The limits and
  // the parse are the text path's; a file that grew while it was read, or holds nothing, takes it.
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  std::error_code ec;
  const std::uintmax_t nBytes = std::filesystem::is_regular_file(fsPath, ec) ? std::filesystem::file_size(fsPath, ec) : 0;
  if (!ec && nBytes > 0 && nBytes <= Get_nMaxXmlBytes(wfsPath)) {
    std::size_t nRead = 0;
    bool bWhole = false;
    if (char* pBuffer = Read_OwnBuffer(fsPath, static_cast<std::size_t>(nBytes), &nRead, &bWhole)) {
      if (bWhole && nRead > 0)
        return Get_bParsed(document.load_buffer_inplace_own(pBuffer, nRead, kParseOptions, pugi::encoding_utf8),
                           document, pwszWhy);
      pugi::get_memory_deallocation_function()(pBuffer);
    }
  }
  std::string szText;
  return IOXml_ReadText(wfsPath, szText, pwszWhy) && IOXml_Parse(szText, document, pwszWhy);
}

namespace {

// ---- Makers ---------------------------------------------------------------------------------------

// Slides and exercise steps read from a file get only the children the file describes.
template <class T>
boost::shared_ptr<T> Make_WithoutDefaultChildren() {
  const QvScopeGenDefaultChildren defaults(false);
  return Make<T>();
}

qvChordInstrument Get_eChordInstrument(qvSectionTrack eTrack) {
  switch (eTrack) {
    case QV_SECTIONTRACK_GTR_CHORDS: return QV_CHORDINSTRUMENT_GUITAR;
    case QV_SECTIONTRACK_BASS_CHORDS: return QV_CHORDINSTRUMENT_BASS;
    default: return QV_CHORDINSTRUMENT_KEYBOARD;
  }
}

// The canvas of the slide; a slide read from a file has none until its canvas element comes.
boost::shared_ptr<QvItem> Get_spSlideCanvas_ForRead(const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide) return {};
  // The file describes the page: a slide without one gets a bare canvas, not its template's.
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas(0)) return spCanvas;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Make<QvSlideCanvas>();
  spSlide->Add(spCanvas, false);
  return spCanvas;
}

// ---- Hand-over to the parent ------------------------------------------------------------------------

template <class T>
boost::shared_ptr<T> As(const boost::shared_ptr<QvItem>& sp) {
  return boost::dynamic_pointer_cast<T>(sp);
}

// The pattern of a melody, a progression or drums is replaced by the file's.
void HandOver_Pattern(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvPattern>& spPattern) {
  if (const auto sp = As<QvMelody>(spParent)) sp->Set_spOwnPattern(spPattern);
  else if (const auto sp = As<QvDrums>(spParent)) sp->Set_spOwnPattern(spPattern);
  else if (const auto sp = As<QvProgression>(spParent)) sp->Set_spUserPattern(spPattern);
}

// A program numbers a slide's section tracks in document order, or becomes a track's own.
void HandOver_Program(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvProgram>& spProgram) {
  if (const auto spSlide = As<QvSlide>(spParent)) {
    spSlide->Set_spProgram(static_cast<int>(QvUIFileIO::s_ziPrograms), spProgram);
    ++QvUIFileIO::s_ziPrograms;
  } else if (const auto spTrack = As<QvTrack>(spParent)) {
    spTrack->Set_spProgram(spProgram);
  } else if (const auto spGroup = As<QvStaffGroup>(spParent)) {
    // The program read takes the default one's place.
    spGroup->Set_spProgram(spProgram);
    spGroup->UpdateChildrenIds();
  }
}

void HandOver_Note(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvNote>& spNote,
                   qvSectionTrack eTrack) {
  if (const auto spCell = As<QvSlideCell>(spParent)) spCell->Add_spNote(spNote);
  else if (const auto spLine = As<QvVoxLine>(spParent)) spLine->Add(eTrack, spNote);
  else if (const auto spStaff = As<QvStaff>(spParent)) spStaff->Add_spNote_ForIO(spNote);
}

void HandOver_Camera(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvCamera>& spCamera) {
  if (const auto spCell = As<QvSlideCell>(spParent)) spCell->m_spCamera = spCamera;
  else if (const auto spGeometry = As<QvGeometry>(spParent)) spGeometry->Add_ForIO(spCamera);
}

// A cell's transform places the cell; a scene's joins its transform list.
void HandOver_Transform(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvTransform>& spTransform) {
  if (const auto spCell = As<QvSlideCell>(spParent)) spCell->Set_spTransform(spTransform);
  else if (const auto spGeometry = As<QvGeometry>(spParent)) spGeometry->Add_ForIO(spTransform);
}

void HandOver_ToGeometry(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvItem>& spItem) {
  if (const auto spGeometry = As<QvGeometry>(spParent)) spGeometry->Add_ForIO(spItem);
}

void HandOver_ToLibrary(const boost::shared_ptr<QvItem>& spParent, const boost::shared_ptr<QvItem>& spItem) {
  if (const auto spLibrary = As<QvLibrary>(spParent)) spLibrary->Add(spItem);
}

// A scene item read into the list of its kind; outside a scene it is read and dropped.
template <class T>
boost::shared_ptr<QvItem> Read_ToGeometry(const boost::shared_ptr<QvItem>& spParent) {
  const auto sp = Make<T>();
  HandOver_ToGeometry(spParent, sp);
  return sp;
}

// The item of one element, the parent that keeps it and the contexts of the caller's call.
struct qvReadStep {
  const boost::shared_ptr<QvItem>& spParent;
  qvSectionTrack eTrack;
  const boost::shared_ptr<QvSlide>& spSlide;
  const boost::shared_ptr<QvGeometry>& spGeometry;
  const boost::shared_ptr<QvNotation>& spNotation;
  const boost::shared_ptr<QvAudio>& spAudio;
  const boost::shared_ptr<QvProject>& spProject;
};

boost::shared_ptr<QvItem> Read_Project(const qvReadStep& s) {
  if (s.spProject) return s.spProject;
  const auto spProject = Make<QvProject>();
  HandOver_ToLibrary(s.spParent, spProject);
  return spProject;
}

boost::shared_ptr<QvItem> Read_Slide(const qvReadStep& s) {
  boost::shared_ptr<QvSlide> spSlide = s.spSlide;
  if (!spSlide) {
    spSlide = Make_WithoutDefaultChildren<QvSlide>();
    HandOver_ToLibrary(s.spParent, spSlide);
  }
  QvUIFileIO::s_spParentSlide = spSlide;
  // A slide's programs are numbered from its first, also when its element carries no attribute.
  QvUIFileIO::s_ziPrograms = 0;
  return spSlide;
}

boost::shared_ptr<QvItem> Read_Notation(const qvReadStep& s) {
  boost::shared_ptr<QvNotation> spNotation = s.spNotation;
  const bool bNew = !spNotation;
  if (bNew) spNotation = Make<QvNotation>(nullptr);
  spNotation->Clear_ForIO();
  if (bNew) HandOver_ToLibrary(s.spParent, spNotation);
  return spNotation;
}

boost::shared_ptr<QvItem> Read_Geometry(const qvReadStep& s) {
  boost::shared_ptr<QvGeometry> spGeometry = s.spGeometry;
  const bool bNew = !spGeometry;
  if (bNew) spGeometry = Make<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  spGeometry->Clear_ForIO();
  if (bNew) {
    HandOver_ToGeometry(s.spParent, spGeometry);
    HandOver_ToLibrary(s.spParent, spGeometry);
  }
  return spGeometry;
}

boost::shared_ptr<QvItem> Read_Audio(const qvReadStep& s) {
  if (s.spAudio) return s.spAudio;
  const auto spAudio = Make<QvAudio>(L"");
  HandOver_ToLibrary(s.spParent, spAudio);
  return spAudio;
}

boost::shared_ptr<QvItem> Read_Staff(const qvReadStep& s) {
  const auto spStaff = Make<QvStaff>();
  spStaff->Clear_ForIO();
  if (const auto spNotation = As<QvNotation>(s.spParent)) spNotation->Add_spStaff(spStaff);
  return spStaff;
}

boost::shared_ptr<QvItem> Read_Track(const qvReadStep& s) {
  const auto spTrack = Make<QvTrack>();
  spTrack->m_vspRegions.clear();
  if (const auto spSlide = As<QvSlide>(s.spParent)) spSlide->Add_ForIO(spTrack);
  return spTrack;
}

boost::shared_ptr<QvItem> Read_Channel(const qvReadStep& s) {
  const auto spChannel = Make<QvGeoChannel>();
  QvUIFileIO::Get_spUIFileIO()->m_vspGeoChannelsRead.push_back(spChannel);
  if (s.spParent->Get_pvspGeoChannels()) s.spParent->Add_spGeoChannel(spChannel, false, {});
  return spChannel;
}

boost::shared_ptr<QvItem> Read_MediaEntry(const qvReadStep& s) {
  const auto spEntry = Make<QvMediaEntry>();
  if (const auto spProject = As<QvProject>(s.spParent)) spProject->Add_spMediaEntry_ForIO(spEntry);
  return spEntry;
}

boost::shared_ptr<QvItem> Read_Snippet(const qvReadStep& s) {
  const auto spSnippet = Make<QvSnippet>();
  if (const auto spProject = As<QvProject>(s.spParent)) spProject->Add_spSnippet(spSnippet);
  return spSnippet;
}

boost::shared_ptr<QvItem> Read_ExStep(const qvReadStep& s) {
  const auto spStep = Make_WithoutDefaultChildren<QvExStep>();
  if (const auto spSlide = As<QvSlide>(s.spParent)) spSlide->Add_spExStep(spStep);
  else if (const auto spOwner = As<QvExStep>(s.spParent)) spOwner->Add_spExStep(spStep);
  return spStep;
}

boost::shared_ptr<QvItem> Read_ExCell(const qvReadStep& s) {
  const auto spCell = Make<QvExCell>(QV_CREATEDSLIDECELL_TEXT);
  if (const auto spStep = As<QvExStep>(s.spParent)) spStep->Add_spExCell(spCell);
  return spCell;
}

// The kind comes from the attributes, whatever the element's name.
boost::shared_ptr<QvItem> Read_Section(const qvReadStep& s) {
  const auto spSection = Make<QvSection>(QV_SECTION_VERSE, 1);
  if (const auto spSlide = As<QvSlide>(s.spParent)) spSlide->Add_ForIO(spSection);
  return spSection;
}

boost::shared_ptr<QvItem> Read_VoxLine(const qvReadStep& s) {
  const auto spLine = Make<QvVoxLine>();
  if (const auto spSection = As<QvSection>(s.spParent)) spSection->Add_ForIO(spLine);
  return spLine;
}

// A change holds the items of its element, not the defaults of a new change.
boost::shared_ptr<QvItem> Read_Change(const qvReadStep& s) {
  const auto spChange = Make<QvChange>(QvChange::qvEmptySlots{});
  if (const auto spOwner = As<QvChange>(s.spParent)) spOwner->Add_ForIO(QV_SECTIONTRACK_LYRICS, spChange);
  else if (const auto spSection = As<QvSection>(s.spParent)) spSection->Add_ForIO(spChange);
  return spChange;
}

boost::shared_ptr<QvItem> Read_Note(const qvReadStep& s) {
  const auto spNote = Make<QvNote>();
  HandOver_Note(s.spParent, spNote, s.eTrack);
  return spNote;
}

boost::shared_ptr<QvItem> Read_NoteGroup(const qvReadStep& s) {
  const auto spGroup = Make<QvNoteGroup>();
  if (const auto spStaff = As<QvStaff>(s.spParent)) spStaff->Add_spNoteGroup(spGroup);
  return spGroup;
}

boost::shared_ptr<QvItem> Read_StaffCursor(const qvReadStep& s) {
  const auto spCursor = Make<QvStaffCursor>();
  if (const auto spNotation = As<QvNotation>(s.spParent)) spNotation->Add_spStaffCursor(spCursor);
  return spCursor;
}

boost::shared_ptr<QvItem> Read_AutoNotation(const qvReadStep& s) {
  const auto spAutoNotation = Make<QvAutoNotation>();
  if (const auto spNotation = As<QvNotation>(s.spParent)) spNotation->Add_spAutoNotation(spAutoNotation);
  return spAutoNotation;
}

boost::shared_ptr<QvItem> Read_Range(const qvReadStep& s) {
  const auto spRange = Make<QvStaffRange>();
  if (const auto spNotation = As<QvNotation>(s.spParent)) spNotation->Add_spStaffRange(spRange);
  return spRange;
}

boost::shared_ptr<QvItem> Read_StaffGroup(const qvReadStep& s) {
  const auto spGroup = Make<QvStaffGroup>();
  if (const auto spNotation = As<QvNotation>(s.spParent)) spNotation->Add_spStaffGroup(spGroup);
  return spGroup;
}

// The voicings are searched once the element's root and chord type are read.
boost::shared_ptr<QvItem> Read_Chord(const qvReadStep& s) {
  const auto spChord = Make<QvChord>(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, Get_eChordInstrument(s.eTrack), false);
  spChord->Set_bVoicingsOwed_ForIO(true);
  if (const auto spChange = As<QvChange>(s.spParent)) spChange->Add_ForIO(s.eTrack, spChord);
  return spChord;
}

boost::shared_ptr<QvItem> Read_Drums(const qvReadStep& s) {
  const auto spDrums = Make<QvDrums>();
  if (const auto spChange = As<QvChange>(s.spParent)) spChange->Add_ForIO(QV_SECTIONTRACK_DRUMS, spDrums);
  return spDrums;
}

boost::shared_ptr<QvItem> Read_Melody(const qvReadStep& s) {
  const auto spMelody = Make<QvMelody>();
  if (const auto spChange = As<QvChange>(s.spParent)) spChange->Add_ForIO(s.eTrack, spMelody);
  return spMelody;
}

boost::shared_ptr<QvItem> Read_Pattern(const qvReadStep& s) {
  const auto spPattern = Make<QvPattern>(QV_DRUMSPATTERN_UNASSIGNED, L"Untitled");
  HandOver_Pattern(s.spParent, spPattern);
  return spPattern;
}

boost::shared_ptr<QvItem> Read_Program(const qvReadStep& s) {
  const auto spProgram = Make<QvProgram>();
  HandOver_Program(s.spParent, spProgram);
  return spProgram;
}

boost::shared_ptr<QvItem> Read_TextLine(const qvReadStep& s) {
  const auto spLine = Make<QvTextLine>();
  if (const auto spVoxLine = As<QvVoxLine>(s.spParent)) spVoxLine->Add(QV_SECTIONTRACK_LYRICS, spLine);
  return spLine;
}

boost::shared_ptr<QvItem> Read_TextElement(const qvReadStep& s) {
  const auto spElement = Make<QvTextElement>();
  if (const auto spScript = As<QvTextScript>(s.spParent)) spScript->Add_spTextElement(spElement);
  return spElement;
}

boost::shared_ptr<QvItem> Read_Connector(const qvReadStep& s) {
  const auto spConnector = Make<QvConnector>();
  if (const auto spSection = As<QvSection>(s.spParent)) spSection->Add_ForIO(spConnector);
  return spConnector;
}

boost::shared_ptr<QvItem> Read_TextScript(const qvReadStep& s) {
  const auto spSlide = As<QvSlide>(s.spParent);
  return spSlide ? spSlide->Get_spTextScript() : boost::shared_ptr<QvItem>();
}

boost::shared_ptr<QvItem> Read_Region(const qvReadStep& s) {
  const auto spRegion = Make<QvRegion>();
  if (const auto spTrack = As<QvTrack>(s.spParent)) spTrack->Add_spRegion(spRegion);
  return spRegion;
}

boost::shared_ptr<QvItem> Read_Cell(const qvReadStep& s) {
  const auto spCell = Make<QvSlideCell>();
  if (const auto spOwner = As<QvSlideCell>(s.spParent)) spOwner->Add_spSlideCell(spCell);
  else if (const auto spCanvas = As<QvSlideCanvas>(s.spParent)) spCanvas->Add_spSlideCell(spCell);
  return spCell;
}

boost::shared_ptr<QvItem> Read_Camera(const qvReadStep& s) {
  const auto spCamera = Make<QvCamera>();
  HandOver_Camera(s.spParent, spCamera);
  return spCamera;
}

boost::shared_ptr<QvItem> Read_Transform(const qvReadStep& s) {
  const auto spTransform = Make<QvTransform>();
  HandOver_Transform(s.spParent, spTransform);
  return spTransform;
}

// A point, curve, surface or mesh keeps the vertices of its element; other items none.
boost::shared_ptr<QvItem> Read_IOVertex(const qvReadStep& s) {
  const auto spIOVertex = Make<QvIOVertex>();
  s.spParent->Add_spIOVertex_ForRead(spIOVertex);
  return spIOVertex;
}

boost::shared_ptr<QvItem> Read_Keyframe(const qvReadStep& s) {
  const auto spKeyframe = Make<QvGeoKeyframe>();
  HandOver_ToGeometry(s.spParent, spKeyframe);
  return spKeyframe;
}

boost::shared_ptr<QvItem> Read_Material(const qvReadStep& s) {
  const auto spMaterial = Make<QvMaterial>();
  HandOver_ToGeometry(s.spParent, spMaterial);
  return spMaterial;
}

boost::shared_ptr<QvItem> Read_Pole(const qvReadStep& s) {
  const auto spPole = Make<QvGeoPole>();
  if (const auto spChannel = As<QvGeoChannel>(s.spParent)) spChannel->Add_spGeoPole(spPole);
  return spPole;
}

// ---- The tree reader ----------------------------------------------------------------------------------

// The scene's elements: cameras, views, lights, shapes, animation and materials; empty for a type
// that is not read (its subtree is then skipped).
boost::shared_ptr<QvItem> Read_SceneElement(qvItemType eType, const qvReadStep& s) {
  const boost::shared_ptr<QvItem>& spParent = s.spParent;
  switch (eType) {
    case QV_ITEMTYPE_CAMERA: return Read_Camera(s);
    case QV_ITEMTYPE_TRANSFORM: return Read_Transform(s);
    case QV_ITEMTYPE_ORTHO: return Read_ToGeometry<QvOrtho>(spParent);
    case QV_ITEMTYPE_GRID: return Read_ToGeometry<QvGrid>(spParent);
    case QV_ITEMTYPE_LIGHT: return Read_ToGeometry<QvLight>(spParent);
    case QV_ITEMTYPE_TEXSHAPE: return Read_ToGeometry<QvTexShape>(spParent);
    case QV_ITEMTYPE_POINT: return Read_ToGeometry<QvPoint>(spParent);
    case QV_ITEMTYPE_CURVE: return Read_ToGeometry<QvNuCurve>(spParent);
    case QV_ITEMTYPE_SURFACE: return Read_ToGeometry<QvNuSurf>(spParent);
    case QV_ITEMTYPE_POLYMESH: return Read_ToGeometry<QvPolyMesh>(spParent);
    case QV_ITEMTYPE_IOVERTEX: return Read_IOVertex(s);
    case QV_ITEMTYPE_KEYFRAME: return Read_Keyframe(s);
    case QV_ITEMTYPE_MATERIAL: return Read_Material(s);
    case QV_ITEMTYPE_POLE: return Read_Pole(s);
    case QV_ITEMTYPE_CHANNEL: return Read_Channel(s);
    case QV_ITEMTYPE_GEOMETRY: return Read_Geometry(s);
    // Instrument focus presets (no list holds them), text cells, and every name of no kind: the
    // element is skipped with its subtree.
    default: return {};
  }
}

// The item an element of the type becomes, already handed to the parent that keeps it; empty for
// a type that is not read (its subtree is then skipped).
boost::shared_ptr<QvItem> Read_Element(qvItemType eType, const qvReadStep& s) {
  const boost::shared_ptr<QvItem>& spParent = s.spParent;
  switch (eType) {
    case QV_ITEMTYPE_LIBRARY: return QvLibrary::Get_spLibrary();
    case QV_ITEMTYPE_PROJECT: return Read_Project(s);
    case QV_ITEMTYPE_MEDIA_ENTRY: return Read_MediaEntry(s);
    case QV_ITEMTYPE_SNIPPET: return Read_Snippet(s);
    case QV_ITEMTYPE_EXSTEP: return Read_ExStep(s);
    case QV_ITEMTYPE_EXCELL: return Read_ExCell(s);
    case QV_ITEMTYPE_SLIDE: return Read_Slide(s);
    case QV_ITEMTYPE_SECTION: return Read_Section(s);
    case QV_ITEMTYPE_VOXLINE: return Read_VoxLine(s);
    case QV_ITEMTYPE_CHANGE: return Read_Change(s);
    case QV_ITEMTYPE_STAFF: return Read_Staff(s);
    case QV_ITEMTYPE_NOTE: return Read_Note(s);
    case QV_ITEMTYPE_NOTE_GROUP: return Read_NoteGroup(s);
    case QV_ITEMTYPE_STAFFCURSOR: return Read_StaffCursor(s);
    case QV_ITEMTYPE_AUTONOTATION: return Read_AutoNotation(s);
    case QV_ITEMTYPE_RANGE: return Read_Range(s);
    case QV_ITEMTYPE_STAFFGROUP: return Read_StaffGroup(s);
    case QV_ITEMTYPE_CHORD: return Read_Chord(s);
    case QV_ITEMTYPE_DRUMS: return Read_Drums(s);
    case QV_ITEMTYPE_MELODY: return Read_Melody(s);
    case QV_ITEMTYPE_PATTERN: return Read_Pattern(s);
    case QV_ITEMTYPE_PROGRAM: return Read_Program(s);
    case QV_ITEMTYPE_TEXT_LINE: return Read_TextLine(s);
    case QV_ITEMTYPE_TEXTELEMENT: return Read_TextElement(s);
    case QV_ITEMTYPE_PRESET: return Make<QvMusicPreset>(QV_MUSICPRESET_UNASSIGNED, nullptr);
    case QV_ITEMTYPE_TAGS: return spParent->Get_spTags();
    case QV_ITEMTYPE_PROGRESSION: return spParent->Get_spProgression();
    case QV_ITEMTYPE_CONNECTOR: return Read_Connector(s);
    // A section keeps no media entry: the clip is read and dropped.
    case QV_ITEMTYPE_CLIP: return Make<QvMediaEntry>();
    case QV_ITEMTYPE_TEXTSCRIPT: return Read_TextScript(s);
    case QV_ITEMTYPE_TRACK: return Read_Track(s);
    case QV_ITEMTYPE_REGION: return Read_Region(s);
    case QV_ITEMTYPE_CANVAS: return Get_spSlideCanvas_ForRead(As<QvSlide>(spParent));
    case QV_ITEMTYPE_CELL: return Read_Cell(s);
    case QV_ITEMTYPE_NOTATION: return Read_Notation(s);
    case QV_ITEMTYPE_AUDIO: return Read_Audio(s);
    // The scene's elements, and the types not read.
    default: return Read_SceneElement(eType, s);
  }
}

// The children of an element are linked one by one as they are read; what spans them all (a slide's
// section numbers and song layout, a project's slide numbers and clips, a staff's time order) is
// done once here.
void Finish_Element(const boost::shared_ptr<QvItem>& spItem) {
  if (const auto spStaff = As<QvStaff>(spItem)) {
    spStaff->Sort_spNotes();
  } else if (const auto spSection = As<QvSection>(spItem)) {
    spSection->UpdateChildrenIds();
    spSection->GenMinNbDegrees();
  } else if (const auto spSlide = As<QvSlide>(spItem)) {
    spSlide->Relink_ForIO();
  } else if (const auto spProject = As<QvProject>(spItem)) {
    spProject->UpdateChildrenIds();
  }
}

}  // namespace

void QvUIFileIO::IOItem_Read_XmlNode(pugi::xml_node node, const boost::shared_ptr<QvItem>& spParent, int iDepth,
                                     const boost::shared_ptr<QvSlide>& spSlide,
                                     const boost::shared_ptr<QvGeometry>& spGeometry,
                                     const boost::shared_ptr<QvNotation>& spNotation,
                                     const boost::shared_ptr<QvAudio>& spAudio,
                                     const boost::shared_ptr<QvProject>& spProject) {
  // A tree deeper than any file of ours is not followed further: the stack is not the file's to use.
  if (node.type() != pugi::node_element || !spParent || iDepth > m_nMaxXmlDepth) return;
  // An open or an import that read on while the memory ran out for the rest of the program would
  // fill the room the reserve gave another thread, or the GL driver's.
  QvScopeMemoryGuard::Stop_IfRunningOut();
  qvSectionTrack eTrack = QV_SECTIONTRACK_LYRICS;
  const qvItemType eType = QvItemKeys::Get_eItemType_Utf8(node.name(), nullptr, &eTrack);
  const qvReadStep step{spParent, eTrack, spSlide, spGeometry, spNotation, spAudio, spProject};
  boost::shared_ptr<QvItem> spItem = Read_Element(eType, step);
  if (!spItem) return;
  IOItem_Read_XmlAttributes(node, spItem);
  const boost::shared_ptr<QvSlide> spNoSlide;
  const boost::shared_ptr<QvGeometry> spNoGeometry;
  const boost::shared_ptr<QvNotation> spNoNotation;
  const boost::shared_ptr<QvAudio> spNoAudio;
  const boost::shared_ptr<QvProject> spNoProject;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    IOItem_Read_XmlNode(child, spItem, iDepth + 1, spNoSlide, spNoGeometry, spNoNotation, spNoAudio, spNoProject);
  Finish_Element(spItem);
}

/*
 * Builds a lesson of a chosen size with the program's own library and file classes, writes it,
 * reads it back and turns its media into text. Write and Open both add their project to the one
 * shared library and make it the target; Reset empties that library and the file service's memory
 * between one lesson and the next. Slides and notations are made in pairs, and each slide gets a
 * song and a page of cells. LargeSlideText stands apart: it joins slide XML as a plain string and
 * touches none of those objects.
 */
#include "support/QvGeneratedLesson.h"

#include <boost/make_shared.hpp>

#include "basics/QvProcessState.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"

namespace QvGeneratedLesson {

namespace {

namespace fs = std::filesystem;

// The song of a slide: sections of the four kinds in turn, each of its changes on another degree.
void Fill_Song(const boost::shared_ptr<QvSlide>& spSlide, const qvLessonSize& size) {
  // Whatever sections the slide already has go first, so that it ends with exactly nSections.
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  const qvSection aeKinds[] = {QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_BRIDGE, QV_SECTION_INTRO};
  for (unsigned s = 0; s < size.nSections; ++s) {
    // The kinds repeat after four: six sections are verse, chorus, bridge, intro, verse, chorus.
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(aeKinds[s % 4], 1);
    for (unsigned c = 0; c < size.nChangesPerSection; ++c) {
      const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
      // Seven degrees in turn, so neighbouring changes always differ and the eighth change has the
      // first one's degree again.
      spChange->Set_eDegree(static_cast<qvDegree>(c % 7));
      spSection->Add(spChange);
    }
    spSlide->Add(spSection, false);
  }
}

// A page of text, table, keyboard, guitar, shape and pointer cells, as many as asked.
void Fill_Page(const boost::shared_ptr<QvSlide>& spSlide, const qvLessonSize& size) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  if (!spCanvas) return;
  const qvSlideCell aeKinds[] = {QV_SLIDECELL_TEXT,       QV_SLIDECELL_TABLE, QV_SLIDECELL_2D_KEYBOARD,
                                 QV_SLIDECELL_2D_GUITAR, QV_SLIDECELL_SHAPE, QV_SLIDECELL_POINTER};
  // Counts from the cells already there, so nCells is the total and not the number added. With one
  // present and four asked for, it adds a table, a keyboard and a guitar; a page that has enough
  // stays as it is.
  for (unsigned zi = spCanvas->Get_nItems(0); zi < size.nCells; ++zi) spCanvas->Add_spSlideCell(aeKinds[zi % 6], 0);
}

// Tops the notation up to nStaves, treble at even places and bass at odd ones: with one staff
// present and two asked for, only a bass staff is added. A null notation is skipped, which lets
// Write pass on what the entry gives without a check.
void Fill_Notation(const boost::shared_ptr<QvNotation>& spNotation, const qvLessonSize& size) {
  if (!spNotation) return;
  const qvStaff aeKinds[] = {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF};
  for (unsigned zi = spNotation->Get_nItems(QV_NOTAROOT_STAFF); zi < size.nStaves; ++zi)
    spNotation->Add_spStaff(aeKinds[zi % 2]);
}

}  // namespace

void Reset() {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  QvLibraryItemHost::Install();
  QvLibrary::UnselectAll(false, false);
  spLibrary->Clear();
  // Comes after Clear, so that emptying the library does not itself leave it marked as modified.
  spLibrary->Set_bModified(false);
  // The target ids are static, shared by all items, so they would otherwise outlive the lesson
  // they point into.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  QvProcessState::Restore_StartValue<QvItem::m_bUseModifiedFlag>();
  // The file service remembers the last project, slide and media it read or wrote: as at start-up,
  // it holds none, so that the lesson read before goes now and not inside the next open.
  QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentProject>();
  QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentSlide>();
  QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentNotation>();
  QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentAudio>();
  QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentGeometry>();
}

// Returns the written project, which stays in the library as the target, or an empty pointer if
// the folder, a medium, a slide or the project file could not be made. A project given up halfway
// is still in the library until Reset.
boost::shared_ptr<QvProject> Write(const fs::path& fsFolder, const qvLessonSize& size) {
  // The project's path also serves as the folder of its media: the first pair goes to Slide1.xli
  // and Notation1.xno under it.
  const fs::path fsProject = fsFolder / "Lesson.lesson";
  std::error_code ec;
  // With an error code this does not throw, and a folder that already exists is no error.
  fs::create_directories(fsFolder, ec);
  if (ec) return {};
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  spProject->Set_wfsPath(QvBoostPath(fsProject));
  spLibrary->Add(spProject);
  spProject->Set_bTarget(true);
  for (unsigned n = 0; n < size.nSlides; ++n) {
    const std::wstring wszNumber = std::to_wstring(n + 1);
    boost::shared_ptr<QvMediaEntry> spSlideEntry, spNotationEntry;
    if (!spLibrary->GenNewMedia(spProject, L"Slide" + wszNumber, QV_MEDIA_SLIDE, QV_IMAGE_BITMAP,
                                QvBoostPath(fsProject / ("Slide" + std::to_string(n + 1) + ".xli")), spSlideEntry))
      return {};
    const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
    if (!spSlide) return {};
    spSlide->Set_bTarget(true);
    Fill_Song(spSlide, size);
    Fill_Page(spSlide, size);
    if (!spLibrary->GenNewMedia(spProject, L"Notation" + wszNumber, QV_MEDIA_NOTATION, QV_IMAGE_BITMAP,
                                QvBoostPath(fsProject / ("Notation" + std::to_string(n + 1) + ".xno")),
                                spNotationEntry))
      return {};
    Fill_Notation(spNotationEntry->Get_spItem_NOTATION(), size);
    // Both items are marked by hand once they are filled, so the project write below finds them
    // modified whatever the filling did to the flag.
    spSlide->Set_bModified(true);
    if (const boost::shared_ptr<QvNotation> spNotation = spNotationEntry->Get_spItem_NOTATION())
      spNotation->Set_bModified(true);
  }
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  if (!spFileIO->IOProject_Write(QvBoostPath(fsProject), spProject, false)) return {};
  // A lesson made in the program has the preview pictures of its icons beside its files; without a
  // GL context the entries render them into memory-only textures, as a first load would.
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    // GenPreview is the fallback, run only for an entry whose picture LoadPreview does not find.
    if (spEntry && !spFileIO->LoadPreview(spEntry)) spEntry->GenPreview();
  }
  return spProject;
}

// Gives the project only when it is loaded in full: unlike a plain read, one entry without its
// item makes the whole call return an empty pointer. By then the project is already in the library
// and is the target.
boost::shared_ptr<QvProject> Open(const fs::path& fsProject) {
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  const boost::shared_ptr<QvProject> spProject = spFileIO->IOProject_Read(QvBoostPath(fsProject));
  if (!spProject) return {};
  QvLibrary::Get_spLibrary()->Add(spProject);
  spProject->Set_bTarget(true);
  // The program's loading passes, everything but the slides first: a slide refers to its notation.
  std::vector<boost::shared_ptr<QvMediaEntry>> vspTouched;
  for (const qvProjReadPass ePass : {QV_PROJREADPASS_MEDIA, QV_PROJREADPASS_SLIDES})
    QvLibrary::ForceLoadMediaEntries_ForRead(ePass, true, spProject, vspTouched);
  // The loading passes give no result that is looked at here, so each entry is checked for its
  // item afterwards.
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    if (!spEntry || !spEntry->Get_spItem()) return {};
  }
  return spProject;
}

// One text for each media entry, in the project's order. An entry without an item gives an empty
// string instead of being left out, so index zi means the same entry in two results that are
// compared. A null project gives an empty vector.
std::vector<std::string> Texts(const boost::shared_ptr<QvProject>& spProject) {
  std::vector<std::string> vszTexts;
  if (!spProject) return vszTexts;
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    const boost::shared_ptr<QvItem> spItem = spEntry ? spEntry->Get_spItem() : boost::shared_ptr<QvItem>();
    if (!spItem) {
      vszTexts.emplace_back();
      continue;
    }
    QvXmlOutDocument document(false);
    {
      // The root lives in a block of its own so that it is destroyed before Take_szText takes the
      // text; keep that order. Any medium but a slide is named a notation, which fits the two
      // kinds that Write makes.
      QvXmlOut root(document, spEntry->Get_eMedia() == QV_MEDIA_SLIDE ? "slide" : "notation");
      spFileIO->IOItem_Write_XmlElement(spItem, &root, 1);
    }
    vszTexts.push_back(document.Take_szText());
  }
  return vszTexts;
}

// The counts multiply: 2 tracks, 5 sections and 3 changes give 2 track elements, 5 sections and 15
// changes, the fifth section being a verse again. With bChords each change also holds a guitar
// chord on D, otherwise it is an empty element.
std::string LargeSlideText(unsigned nTracks, unsigned nSections, unsigned nChanges, bool bChords) {
  static const char* const s_kKinds[] = {"verse", "chorus", "bridge", "intro"};
  const std::string szChange = bChords ? "<roman><guitarchord note=\"D\"/></roman>" : "<roman/>";
  std::string szText = "<?xml version=\"1.0\" ?>\n<slide bpm=\"96\">\n";
  // An estimate to spare repeated growth, not a limit. A track line is 9 characters with its
  // newline, and each change is followed by one newline.
  szText.reserve(szText.size() + nTracks * 9 + nSections * (20 + nChanges * (szChange.size() + 1)));
  for (unsigned zi = 0; zi < nTracks; ++zi) szText += "<track/>\n";
  for (unsigned s = 0; s < nSections; ++s) {
    // The kind is read from the attribute, as the writer gives it, not from the element's name.
    szText += std::string("<") + s_kKinds[s % 4] + " section=\"" + s_kKinds[s % 4] + "\">\n";
    for (unsigned c = 0; c < nChanges; ++c) szText += szChange + "\n";
    szText += std::string("</") + s_kKinds[s % 4] + ">\n";
  }
  return szText + "</slide>\n";
}

// Adds up the regular files at every depth; folders themselves count nothing. A folder that cannot
// be opened gives 0.
std::uintmax_t Get_nBytesOnDisk(const fs::path& fsFolder) {
  std::uintmax_t nBytes = 0;
  std::error_code ec;
  // Stepping with increment and the error code ends the walk on a failure, where ++ would throw.
  for (fs::recursive_directory_iterator it(fsFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) nBytes += it->file_size(ec);
  return nBytes;
}

}  // namespace QvGeneratedLesson

// The song structure's host in the document root.
#include "generic/base/GGENERIC_SONG_HOST.h"

#include <boost/make_shared.hpp>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"

// Answers each question from the library's current targets or from a slide's program at the moment
// of the call, and adds no state of its own. Setting and getting the active key and mode both go
// through the same target section, so they work on one pair of values. The answers that return a
// bool leave the caller's variables untouched on false, so the result has to be tested before they
// are read.
void QvSongHost::Set_eActiveKeyMode(const boost::shared_ptr<QvSection>& spSection) {
  if (!spSection) return;
  const qvTonic eKey = spSection->Get_eKey();
  const qvMode eMode = spSection->Get_eMode();
  // Both values must be 0 to stop the copy: key 0 with mode 2 still goes to the target section.
  if (static_cast<int>(eKey) == 0 && static_cast<int>(eMode) == 0) return;
  const boost::shared_ptr<QvSection> spTarget = QvLibrary::Get_spTargetSection();
  if (!spTarget || spTarget == spSection) return;
  spTarget->Set_eKey(eKey, false);
  spTarget->Set_eMode(eMode, false);
}

bool QvSongHost::Get_eActiveKeyMode(qvTonic& eKey, qvMode& eMode) {
  const boost::shared_ptr<QvSection> spTarget = QvLibrary::Get_spTargetSection();
  if (!spTarget) return false;
  eKey = spTarget->Get_eKey();
  eMode = spTarget->Get_eMode();
  return true;
}

qvTonic QvSongHost::Get_eTargetEditableTonic() {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvItem> spItem = spLibrary ? spLibrary->Get_spTargetEditableItem() : nullptr;
  // Casting a null item gives null, so a missing library or target falls through both tests to
  // QV_TONIC_C, which the caller cannot tell from a real C.
  if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem)) return spSlide->Get_eKey();
  if (const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem))
    return spSection->Get_eKey();
  return QV_TONIC_C;
}

int QvSongHost::Get_eFloatingBoxWork() { return QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(); }

bool QvSongHost::Get_eGMSound(const boost::shared_ptr<QvSlide>& spSlide, qvSectionTrack eTrack, qvGMSound& eSound) {
  const boost::shared_ptr<QvProgram> spProgram = spSlide ? spSlide->Get_spProgram(eTrack) : nullptr;
  if (!spProgram) return false;
  eSound = spProgram->Get_eGMSound();
  return true;
}

bool QvSongHost::Set_eGMSound(const boost::shared_ptr<QvSlide>& spSlide, qvSectionTrack eTrack, qvGMSound eSound) {
  const boost::shared_ptr<QvProgram> spProgram = spSlide ? spSlide->Get_spProgram(eTrack) : nullptr;
  if (!spProgram) return false;
  spProgram->Set_eGMSound(eSound);
  return true;
}

boost::shared_ptr<QvProgram> QvSongHost::Get_spProgram(const boost::shared_ptr<QvSlide>& spSlide,
                                                       qvSectionTrack eTrack) {
  return spSlide ? spSlide->Get_spProgram(eTrack) : nullptr;
}

bool QvSongHost::Get_bTargetSlideInstrument(qvInstrument* peInstrument, unsigned* pziModel) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return false;
  // Either pointer may be null when the caller wants just the other value; true still means that
  // there is a target slide.
  if (peInstrument) *peInstrument = spSlide->Get_eInstrument();
  if (pziModel) *pziModel = spSlide->Get_ziInstrModel();
  return true;
}

bool QvSongHost::Get_bDocumentThread() { return QvLibrary::Get_bDocumentThread(); }

void QvSongHost::Install() { QvChordCellsHost::Set_spHost(boost::make_shared<QvSongHost>()); }

// The library's filing scope: many items filed in a row are relinked and updated once.
#include "generic/document/GGENERIC_LIBRARY.h"

unsigned QvLibrary::s_nFilingHeld = 0;
bool QvLibrary::s_bFilingPending = false;

QvScopeLibraryFiling::QvScopeLibraryFiling() { ++QvLibrary::s_nFilingHeld; }

// Also ended by a read that ran out of memory: the relinking allocates, and a destructor must not
// throw. What could not be relinked waits for the next filing's end.
QvScopeLibraryFiling::~QvScopeLibraryFiling() {
  if (--QvLibrary::s_nFilingHeld != 0 || !QvLibrary::s_bFilingPending) return;
  QvLibrary::s_bFilingPending = false;
  try {
    const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
    spLibrary->UpdateChildrenIds();
    spLibrary->Update_fBeatBox();
  } catch (...) {
    QvLibrary::s_bFilingPending = true;
  }
}

// The document model's process state: the library singleton and its process-wide modes, the
// slide's and the file reader's statics, the preferences, the command manager and batch
// recording, the floating boxes' shared state, and the hosts and doors the document model
// declares. Reset_ProcessState puts all of it back as the process started; the QvHostSlot
// specialisations let a test hold one of those hosts with QvScopedHost. Main thread, the
// document's thread.
#pragma once

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_HOST.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/controllers/GGENERIC_ALPHAKEY.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

namespace QvGenericState {
void Reset_ProcessState();
// Lets the library singleton go; the next QvLibrary::Get_spLibrary makes it and installs its hosts.
// Defined beside the singleton (GGENERIC_LIBRARY.cpp).
void Forget_Library();
// The next instrument entry is "Instrument01" again, as in a new process: the files a lesson's
// save writes are then named alike whatever ran before. Defined beside the numbering
// (GGENERIC_MEDIAENTRY.cpp).
void Reset_InstrumentNumbers();
}  // namespace QvGenericState

template <>
struct QvHostSlot<QvGenericHost> {
  static boost::shared_ptr<QvGenericHost> Get() { return QvGenericHost::Get_spGenericHost(); }
  static void Set(const boost::shared_ptr<QvGenericHost>& spHost) { QvGenericHost::Set_spGenericHost(spHost); }
};

template <>
struct QvHostSlot<QvLibraryHost> {
  static boost::shared_ptr<QvLibraryHost> Get() { return QvLibraryHost::Get_spLibraryHost(); }
  static void Set(const boost::shared_ptr<QvLibraryHost>& spHost) { QvLibraryHost::Set_spLibraryHost(spHost); }
};

template <>
struct QvHostSlot<QvTrackMediaHost> {
  static boost::shared_ptr<QvTrackMediaHost> Get() { return QvTrackMediaHost::Get_spTrackMediaHost(); }
  static void Set(const boost::shared_ptr<QvTrackMediaHost>& spHost) { QvTrackMediaHost::Set_spTrackMediaHost(spHost); }
};

template <>
struct QvHostSlot<QvUISkinHost> {
  static boost::shared_ptr<QvUISkinHost> Get() { return QvUISkinHost::Get_spHost(); }
  static void Set(const boost::shared_ptr<QvUISkinHost>& spHost) { QvUISkinHost::Set_spHost(spHost); }
};

template <>
struct QvHostSlot<QvAlphaKBHost> {
  static boost::shared_ptr<QvAlphaKBHost> Get() { return QvAlphaKBHost::Get_spHost(); }
  static void Set(const boost::shared_ptr<QvAlphaKBHost>& spHost) { QvAlphaKBHost::Set_spHost(spHost); }
};

template <>
struct QvHostSlot<QvAppSessionHost> {
  static boost::shared_ptr<QvAppSessionHost> Get() { return QvAppSessionHost::Get_spAppSessionHost(); }
  static void Set(const boost::shared_ptr<QvAppSessionHost>& spHost) { QvAppSessionHost::Set_spAppSessionHost(spHost); }
};

template <>
struct QvHostSlot<QvMovieEditor> {
  static boost::shared_ptr<QvMovieEditor> Get() { return QvMovieEditor::Get_spMovieEditor(); }
  static void Set(const boost::shared_ptr<QvMovieEditor>& spEditor) { QvMovieEditor::Set_spMovieEditor(spEditor); }
};

template <>
struct QvHostSlot<QvMediaFormats> {
  static boost::shared_ptr<QvMediaFormats> Get() { return QvUIFileIO::Get_spMediaFormats(); }
  static void Set(const boost::shared_ptr<QvMediaFormats>& spFormats) { QvUIFileIO::Set_spMediaFormats(spFormats); }
};

template <>
struct QvHostSlot<QvInterchangeFormats> {
  static boost::shared_ptr<QvInterchangeFormats> Get() { return QvUIFileIO::Get_spInterchangeFormats(); }
  static void Set(const boost::shared_ptr<QvInterchangeFormats>& spFormats) {
    QvUIFileIO::Set_spInterchangeFormats(spFormats);
  }
};

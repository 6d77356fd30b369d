// Media entries: construction and copying, uuid and path (with the project-folder guard), the
// loaded item, observers, modification forwarding and section flags.
//
// Sections:
// ---- Construction, copying and reset ----
// ---- Identity, path and names ----
// ---- The item ----
// ---- Observers ----
// ---- Modification ----
// ---- Sections ----
// ---- Parent, tags, auto audio, editing and boxes ----
#include "generic/document/GGENERIC_MEDIAENTRY.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/QvGLTexture.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_ITEMS.h"

namespace fs = boost::filesystem;
namespace sfs = std::filesystem;

namespace {

// The section kinds that the default section map marks (Verse, Chorus, Bridge).
constexpr int kVerse = 1;
// These numbers are used both as section kinds in the default map and, for kVerse, as an index
// into the section flags in Get_nSections. They have to stay below QV_SECTION_KINDS.
constexpr int kChorus = 3;
constexpr int kBridge = 4;

// One counter for all entries in the program, not one per project. It grows with each instrument
// name made and goes back to 1 only through Reset_InstrumentNumbers.
int s_nGlobalNumber_instrument = 1;

std::wstring TwoDigits(int n) {
  // Numbers below ten get a leading zero, so 7 gives "07"; longer ones are not cut, so 123 gives
  // "123". Sixteen characters hold any 32-bit int with its sign and the closing zero.
  wchar_t wszNumber[16];
  std::swprintf(wszNumber, 16, L"%02i", n);
  return wszNumber;
}

// A preview of this entry's own made from another entry's: the pixels are copied, and the copy
// gets a GL object of its own when a context is current.
void CopyPreview(const boost::shared_ptr<QvGLTexture>& spSource, boost::shared_ptr<QvGLTexture>* pspTarget) {
  // A missing source preview leaves the target as it is rather than clearing it, which the
  // assignment operator counts on.
  if (!spSource) return;
  *pspTarget = boost::make_shared<QvGLTexture>(*spSource);
  (*pspTarget)->Bind();
}

}  // namespace

// A weak pointer, so being the auto audio entry does not keep an entry alive. Users must lock it
// and expect an empty result.
boost::weak_ptr<QvMediaEntry> QvMediaEntry::s_wpMediaEntry_AutoAudio;

// The next default instrument name after this is "Instrument01" again.
void QvGenericState::Reset_InstrumentNumbers() { s_nGlobalNumber_instrument = 1; }

// ---- Construction, copying and reset ------------------------------------------------------------

QvMediaEntry::QvMediaEntry() : QvItem(QV_ITEMTYPE_MEDIA_ENTRY) {
  // Reset comes first because the default name and the extension below are derived from m_eMedia
  // and m_eImage.
  Reset();
  Put_wfsPath(QvBoostPath(Get_wszDefaultName(false) + QvUIFileIO::Get_wszMediaDefaultExt(m_eMedia, m_eImage)));
  Set_bTarget(true);
}

QvMediaEntry::QvMediaEntry(qvMedia eMedia, qvImage eImage, boost::shared_ptr<QvItem> spItem, const wchar_t* wszName,
                           bool bInstrument)
    : QvItem(QV_ITEMTYPE_MEDIA_ENTRY) {
  // Reset sets the media kind to a slide, so the arguments are stored after it. The default name
  // then counts and names entries of the right kind.
  Reset();
  m_eMedia = eMedia;
  m_eImage = eImage;
  // The item is stored directly, not through Set_spItem. That method links the item back to this
  // entry, and no shared pointer to the entry exists yet during construction.
  m_spItem = spItem;
  const std::wstring wszDefault = Get_wszDefaultName(bInstrument);
  // The extension is appended to a given name as well, so wszName has to come without one.
  Put_wfsPath(QvBoostPath((wszName ? std::wstring(wszName) : wszDefault) +
                          QvUIFileIO::Get_wszMediaDefaultExt(m_eMedia, m_eImage)));
  Set_bTarget(true);
}

QvMediaEntry::QvMediaEntry(const QvMediaEntry& source) : QvItem(QV_ITEMTYPE_MEDIA_ENTRY) {
  // Reset gives the copy a uuid of its own, and CopyFields leaves m_uuid alone, so two entries do
  // not share an identity.
  Reset();
  CopyFields(source);
  // The item is cloned, not shared: editing the copy's item leaves the source's untouched.
  m_spItem = source.m_spItem ? source.m_spItem->Get_spNewCopy() : boost::shared_ptr<QvItem>();
  Set_bTarget(true);
}

QvMediaEntry& QvMediaEntry::operator=(const QvMediaEntry& source) {
  // Needed for correctness, not speed: Reset below clears the fields that CopyFields would then
  // read from the same object.
  if (this == &source) return *this;
  // The own pending preview belongs to the own path, which the copy replaces.
  Read_PendingPreview();
  // As in the copy constructor, the entry ends up with a new uuid and not the source's. Anything
  // that remembered the old uuid no longer matches this entry.
  Reset();
  CopyFields(source);
  if (source.m_spItem) m_spItem = source.m_spItem->Get_spNewCopy();
  // Each preview of the source becomes a texture of this entry's own (pixels copied, then bound);
  // a source without previews leaves the own ones.
  CopyPreview(source.m_spPreviewTexture, &m_spPreviewTexture);
  // The textures are copied before the pending and stale flags are taken over, so that the flags
  // end up describing the source's preview state.
  CopyPreview(source.m_spPreviewTextureSmall, &m_spPreviewTextureSmall);
  // A source whose preview is still on disk has the same path as this entry now: the file is read
  // here when it is wanted.
  m_bPreviewPending = source.m_bPreviewPending;
  m_bPreviewDrawnInMemory = source.m_bPreviewDrawnInMemory;
  m_bPreviewFileStale = source.m_bPreviewFileStale;
  return *this;
}

QvMediaEntry::~QvMediaEntry() {
  // Undoes the Set_bTarget(true) that each constructor ends with, so that a destroyed entry does
  // not stay the target.
  Set_bTarget(false);
  Put_wfsPath({});
}

// Puts the descriptive fields back to their defaults and draws a new uuid. It does not itself
// assign m_spItem or the observer list, so callers deal with those.
void QvMediaEntry::Reset() {
  m_eMedia = QV_MEDIA_SLIDE;
  m_eImage = QV_IMAGE_BITMAP;
  m_uuid = QvGenericUtils::Get_NewUuid();
  // The path is emptied with Put_wfsPath, since Set_wfsPath would also handle a pending preview
  // and mark the item modified.
  Put_wfsPath({});
  m_bAssigned = false;
  m_bShowInMediaBay = true;
  m_bAutoAudio = false;
  m_bTargetForIO = false;
  m_bSkipSlide = false;
  m_bSlideOpen = false;
  m_abSections.fill(false);
  m_eKey = QV_TONIC_C;
  m_nBpm = QV_BPM_DEFAULT;
  m_fDuration = 0.0;
  m_mapSections = {{0.0f, static_cast<qvSection>(kVerse)},
                   {0.33f, static_cast<qvSection>(kChorus)},
                   {0.66f, static_cast<qvSection>(kBridge)}};
  // A new tags object is made rather than the old one emptied, so code still holding the old one
  // does not see it change.
  m_spTags = boost::make_shared<QvTags>(L"Media");
  m_wszAbout = L"Nothing";
  m_fAngle = 0.0f;
  m_eRating = QV_RATING_1;
  Init_fBeats();
}

// Expects Reset to have run just before. It leaves out m_uuid, the item, the previews and the
// observers, so each caller has to treat those itself. A field added to the class needs a line
// here to survive a copy.
void QvMediaEntry::CopyFields(const QvMediaEntry& source) {
  m_eMedia = source.m_eMedia;
  m_eImage = source.m_eImage;
  Put_wfsPath(source.m_wfsPath);
  m_bAssigned = source.m_bAssigned;
  m_bShowInMediaBay = source.m_bShowInMediaBay;
  m_bAutoAudio = source.m_bAutoAudio;
  m_bTargetForIO = source.m_bTargetForIO;
  m_bSkipSlide = source.m_bSkipSlide;
  m_bSlideOpen = source.m_bSlideOpen;
  m_wszSourceName = source.m_wszSourceName;
  m_bBehindWayOut = source.m_bBehindWayOut;
  m_bNamedOutside = source.m_bNamedOutside;
  m_szIndexPath = source.m_szIndexPath;
  m_abSections = source.m_abSections;
  m_eKey = source.m_eKey;
  m_nBpm = source.m_nBpm;
  m_fDuration = source.m_fDuration;
  m_mapSections = source.m_mapSections;
  // Tags are cloned so that a later edit in one entry does not show up in the other. Get_spNewCopy
  // returns a plain item, hence the cast back.
  m_spTags = source.m_spTags ? boost::dynamic_pointer_cast<QvTags>(source.m_spTags->Get_spNewCopy())
                             : boost::shared_ptr<QvTags>();
  m_wszAbout = source.m_wszAbout;
  m_fAngle = source.m_fAngle;
}

std::wstring QvMediaEntry::Get_wszDefaultName(bool bInstrument) {
  // Each call with bInstrument set uses up a number, whether or not the name is then used.
  if (bInstrument) return L"Instrument" + TwoDigits(s_nGlobalNumber_instrument++);
  const QvItemVector* pvspList =
      QvLibrary::Get_spLibrary()->Get_pvspItems(static_cast<unsigned>(QvRootUtils::Get_eMedia_To_LibRoot(m_eMedia)));
  // The number is the count of entries of this media kind already in the library: with three
  // listed, the name ends in "03". A missing list counts as zero.
  const int n = pvspList ? static_cast<int>(pvspList->size()) : 0;
  return QvGenericUtils::Get_wszMedia(m_eMedia, QV_IMAGE_BITMAP) + TwoDigits(n);
}

boost::shared_ptr<QvItem> QvMediaEntry::Get_spNewCopy() { return boost::make_shared<QvMediaEntry>(*this); }

bool QvMediaEntry::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // The copy goes through operator=, so the item is cloned and this entry receives a new uuid.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
    *this = *spEntry;
  return true;
}

// Empty while the entry is not held by a shared pointer (during its construction, for example).
boost::shared_ptr<QvMediaEntry> QvMediaEntry::Get_spThisMediaEntry() {
  // The static cast is enough because the pointer was taken from this very object, which is known
  // to be a QvMediaEntry.
  return boost::static_pointer_cast<QvMediaEntry>(weak_from_this().lock());
}

// ---- Identity, path and names -------------------------------------------------------------------

std::wstring QvMediaEntry::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvMediaEntry::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvMediaEntry::Set_wfsPath(boost::filesystem::path wfsPath) {
  // The text of the two paths is compared. An unchanged path returns before a pending preview is
  // read or anything is marked modified.
  if (wfsPath.native() == m_wfsPath.native()) return;
  // A pending preview is read from beside the file it belongs to, before the path moves on. One
  // that a save left to its first showing has no file yet: it is drawn beside the new path.
  std::error_code ec;
  if (m_bPreviewPending && std::filesystem::is_regular_file(QvStdPath(Get_wfsPreviewPath(QV_PREVIEW_XIM)), ec))
    Read_PendingPreview();
  Put_wfsPath(wfsPath);
  Set_bModified(true);
}

void QvMediaEntry::Set_wfsRelativePath(boost::filesystem::path wfsFolder, boost::filesystem::path wfsRelative) {
  Set_wfsProjectRelativePath(wfsFolder, wfsRelative);
}

// Joins a path from a project file to its folder, and sets it only if the result stays inside. On
// false the entry's path is unchanged. With folder /L and relative media/a.wav the path becomes
// /L/media/a.wav.
bool QvMediaEntry::Set_wfsProjectRelativePath(const fs::path& wfsFolder, const fs::path& wfsRelative) {
  const sfs::path fsFolder = QvStdPath(wfsFolder);
  const sfs::path fsRelative = QvStdPath(wfsRelative);
  // The raw words are judged before joining. A rooted right-hand side would replace the folder in
  // the join, and any ".." is refused even where it would cancel out, as in a/../b.wav, because
  // normalizing would hide it.
  bool bSafe =
      !fsFolder.empty() && !fsRelative.empty() && !fsRelative.has_root_name() && !fsRelative.has_root_directory();
  for (const sfs::path& fsPart : fsRelative)
    if (fsPart == "..") bSafe = false;
  // A NUL (an index names one through its escape) ends the name the system is given: the file
  // opened would be another than the one named. It is no place outside the folder, and is told
  // as what it is.
  if (fsRelative.native().find('\0') != std::string::npos) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"The media file \"" + QvUtf8::ShownName(QvWidePath(fsRelative)) +
        L"\" has a NUL character in its name, which no file may have, and was not opened.");
    return false;
  }
  const sfs::path fsJoined = (fsFolder / fsRelative).lexically_normal();
  // The words alone do not show where a symbolic link leads, so the joined path is also resolved
  // on disk. A path already refused is not looked up.
  if (bSafe) bSafe = Get_bPathInsideFolder(wfsFolder, QvBoostPath(fsJoined));
  if (!bSafe) {
    // An index read names many files: those it names outside the lesson are told in the open's one alert.
    QvScopeLessonBounds::Note_wszRefusal(L"The media file \"" + QvUtf8::ShownName(QvWidePath(fsRelative)) +
                                         L"\" lies outside the project folder and was not opened.");
    return false;
  }
  Set_wfsPath(QvBoostPath(fsJoined));
  return true;
}

// Records a path that stays in the folder by its words but leads out of it on disk. It complements
// Set_wfsProjectRelativePath, and it does not show a message itself when it returns false.
bool QvMediaEntry::Set_wfsBehindWayOut(const fs::path& wfsFolder, const fs::path& wfsRelative) {
  const sfs::path fsFolder = QvStdPath(wfsFolder);
  const sfs::path fsRelative = QvStdPath(wfsRelative);
  if (fsFolder.empty() || fsRelative.empty() || fsRelative.is_absolute() || fsRelative.has_root_name() ||
      fsRelative.native().find('\0') != std::string::npos)
    return false;
  for (const sfs::path& fsPart : fsRelative)
    if (fsPart == "..") return false;
  const sfs::path fsJoined = (fsFolder / fsRelative).lexically_normal();
  // A path that does resolve inside the folder is no case for this method; it belongs to
  // Set_wfsProjectRelativePath.
  if (Get_bPathInsideFolder(wfsFolder, QvBoostPath(fsJoined))) return false;
  // The entry is marked only if a way out can actually be named; an empty description means none
  // was found.
  if (QvLessonBounds::Get_WayOutShown(fsFolder, fsJoined).wszWhat.empty()) return false;
  // Put_wfsPath is used instead of Set_wfsPath, so noting the path does not mark the item as
  // modified.
  Put_wfsPath(QvBoostPath(fsJoined));
  m_bBehindWayOut = true;
  return true;
}

// Keeps the path of a file that the project names outside its folder in so many words: rooted, or
// with a ".." part. From folder /L/one, ../x.wav is kept as /L/x.wav.
bool QvMediaEntry::Set_wfsNamedOutside(const fs::path& wfsFolder, const fs::path& wfsRelative) {
  const sfs::path fsFolder = QvStdPath(wfsFolder);
  const sfs::path fsRelative = QvStdPath(wfsRelative);
  if (fsFolder.empty() || fsRelative.empty() || fsRelative.native().find('\0') != std::string::npos) return false;
  bool bOutside = fsRelative.is_absolute() || fsRelative.has_root_name() || fsRelative.has_root_directory();
  for (const sfs::path& fsPart : fsRelative)
    if (fsPart == "..") bOutside = true;
  // A path that does not leave the folder by its words is turned down, and the entry stays as it
  // was.
  if (!bOutside) return false;
  // Only the words are joined: nothing is looked at where they lead.
  const sfs::path fsJoined = (fsRelative.has_root_directory() ? fsRelative : fsFolder / fsRelative).lexically_normal();
  Put_wfsPath(QvBoostPath(fsJoined));
  m_bNamedOutside = true;
  return true;
}

// Answers from the real locations on disk, with links resolved as far as the path exists, so a
// file yet to be created can be tested too. Any file system error counts as "not inside".
bool QvMediaEntry::Get_bPathInsideFolder(const fs::path& wfsFolder, const fs::path& wfsPath) {
  if (wfsFolder.empty() || wfsPath.empty()) return false;
  std::error_code ec;
  const sfs::path fsFolder = sfs::weakly_canonical(sfs::absolute(QvStdPath(wfsFolder), ec), ec);
  if (ec) return false;
  const sfs::path fsPath = sfs::weakly_canonical(sfs::absolute(QvStdPath(wfsPath), ec), ec);
  if (ec) return false;
  // The comparison goes part by part, not by text prefix. For folder /p/one and path /p/one2/a the
  // relative path is ../one2/a, which is refused, though the text begins the same.
  const sfs::path fsRelative = fsPath.lexically_relative(fsFolder);
  // The folder itself gives "." and does not count as inside. Only a first part of exactly ".."
  // leads out, so a file called "..notes" is accepted.
  return !fsRelative.empty() && fsRelative != "." && *fsRelative.begin() != "..";
}

bool QvMediaEntry::Get_bFileOperationAllowed() {
  const boost::shared_ptr<QvProject> spProject = Get_spParentProject();
  // An entry without a parent project is refused, as there is no folder to measure against. A
  // relative path is refused as well, since it would otherwise be resolved against the current
  // directory.
  return spProject && Get_bPathComplete() && Get_bPathInsideFolder(spProject->Get_wfsPath(), m_wfsPath);
}

// Asks for a root directory, so on Windows a drive-relative path such as C:a.wav is not complete.
bool QvMediaEntry::Get_bPathComplete() const { return QvStdPath(m_wfsPath).has_root_directory(); }

std::wstring QvMediaEntry::Get_wszName() {
  const sfs::path fsPath = QvStdPath(m_wfsPath);
  // A path ending in a separator has no file name part, and then the whole path is shown instead
  // of an empty name.
  return fsPath.has_filename() ? QvWidePath(fsPath.filename()) : QvWidePath(fsPath);
}

std::wstring QvMediaEntry::Get_wszNameStem() const { return QvWidePath(QvStdPath(m_wfsPath).stem()); }

void QvMediaEntry::Set_eMedia(qvMedia eMedia) {
  if (eMedia == m_eMedia) return;
  m_eMedia = eMedia;
  Set_bModified(true);
}

std::uintmax_t QvMediaEntry::Get_nFileSize() const {
  std::error_code ec;
  const std::uintmax_t nSize = sfs::file_size(QvStdPath(m_wfsPath), ec);
  // An unreadable or missing file reports 0, the same as an empty one.
  return ec ? 0 : nSize;
}

bool QvMediaEntry::operator==(QvMediaEntry& other) {
  // Compares the path text and the size on disk, not the uuid or the item. Each comparison of
  // equal paths therefore asks the file system twice.
  return m_wfsPath.native() == other.m_wfsPath.native() && Get_nFileSize() == other.Get_nFileSize();
}

// ---- The item -----------------------------------------------------------------------------------

void QvMediaEntry::Set_spItem(boost::shared_ptr<QvItem> spItem) {
  if (spItem == m_spItem) return;
  m_spItem = spItem;
  // Runs after the new item is in place because Set_bModified forwards to m_spItem: the new item
  // gets the flag, not the replaced one. Taking the item away marks nothing.
  Set_bModified(true);
  if (m_spItem) m_spItem->Set_spAssociatedMediaEntry(Get_spThisMediaEntry());
}

boost::shared_ptr<QvSlide> QvMediaEntry::Get_spItem_SLIDE() {
  // The media kind is checked as well as the class, so an entry whose m_eMedia was changed stops
  // handing out its old slide.
  if (m_eMedia != QV_MEDIA_SLIDE) return {};
  return boost::dynamic_pointer_cast<QvSlide>(m_spItem);
}

boost::shared_ptr<QvAudio> QvMediaEntry::Get_spItem_AUDIO() { return Get_spItem_As<QvAudio>(QV_MEDIA_AUDIO); }

boost::shared_ptr<QvMidi> QvMediaEntry::Get_spItem_MIDI() { return Get_spItem_As<QvMidi>(QV_MEDIA_MIDI); }

boost::shared_ptr<QvImageStl> QvMediaEntry::Get_spItem_IMAGE() { return Get_spItem_As<QvImageStl>(QV_MEDIA_IMAGE); }

boost::shared_ptr<QvNotation> QvMediaEntry::Get_spItem_NOTATION() {
  return Get_spItem_As<QvNotation>(QV_MEDIA_NOTATION);
}

boost::shared_ptr<QvGeometry> QvMediaEntry::Get_spItem_GEOMETRY() {
  return Get_spItem_As<QvGeometry>(QV_MEDIA_GEOMETRY);
}

boost::shared_ptr<QvMovie> QvMediaEntry::Get_spItem_MOVIE() { return Get_spItem_As<QvMovie>(QV_MEDIA_MOVIE); }

boost::shared_ptr<QvGLTexture> QvMediaEntry::Get_spItem_IMAGE_GLTEXTURE() {
  const boost::shared_ptr<QvImageStl> spImage = Get_spItem_IMAGE();
  return spImage ? spImage->Get_spGLTexture() : nullptr;
}

boost::shared_ptr<QvGLTexture> QvMediaEntry::Get_spItem_MOVIE_GLTEXTURE() {
  const boost::shared_ptr<QvMovie> spMovie = Get_spItem_MOVIE();
  return spMovie ? spMovie->Get_spGLTexture() : nullptr;
}

void QvMediaEntry::ForceLoadItem() {
  if (const boost::shared_ptr<QvMediaEntry> spThis = Get_spThisMediaEntry())
    QvUIFileIO::Get_spUIFileIO()->LoadItem(spThis);
  // A load is not an edit, so the flag is cleared afterwards. Set_spItem marks an item modified,
  // and without this a load that goes through it would leave the entry looking changed.
  if (m_spItem) m_spItem->Set_bModified(false);
  SetLoadedItemsAsTargets();
}

void QvMediaEntry::SetLoadedItemsAsTargets() {
  if (m_spItem) m_spItem->Set_bTarget(true);
}

// ---- Observers ----------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvMediaEntry::Get_spObserver(unsigned zi) {
  return zi < m_vspObservers.size() ? m_vspObservers[zi] : boost::shared_ptr<QvItem>();
}

// Neither empty pointers nor duplicates are filtered here, so a caller that wants one registration
// tests with Find_spObserver first, as RestoreObservers does.
void QvMediaEntry::Add_spObserver(boost::shared_ptr<QvItem> spObserver) { m_vspObservers.push_back(spObserver); }

bool QvMediaEntry::Find_spObserver(boost::shared_ptr<QvItem> spObserver) {
  return QvItem::Find_spItem(spObserver, &m_vspObservers);
}

void QvMediaEntry::Remove_spObserver(boost::shared_ptr<QvItem> spObserver) {
  QvItem::Remove_spItem(spObserver, &m_vspObservers);
}

unsigned QvMediaEntry::Get_nObserversByType(qvItemType eType) {
  unsigned n = 0;
  // Empty entries are skipped, so this count agrees with the positions that Get_spObserversByType
  // accepts.
  for (const boost::shared_ptr<QvItem>& spObserver : m_vspObservers)
    if (spObserver && spObserver->Get_eItemType() == eType) ++n;
  return n;
}

boost::shared_ptr<QvItem> QvMediaEntry::Get_spObserversByType(qvItemType eType, unsigned n) {
  for (const boost::shared_ptr<QvItem>& spObserver : m_vspObservers) {
    if (!spObserver || spObserver->Get_eItemType() != eType) continue;
    // The index counts only observers of the given type: with track A, a slide and track B in the
    // list, n = 1 for tracks gives B. Too large an index gives an empty pointer.
    if (n == 0) return spObserver;
    --n;
  }
  return {};
}

boost::shared_ptr<QvTrack> QvMediaEntry::Get_spTrackObserver(unsigned n) {
  return boost::dynamic_pointer_cast<QvTrack>(Get_spObserversByType(QV_ITEMTYPE_TRACK, n));
}

// Detaches every observer and hands the list to the caller, who can pass it to RestoreObservers to
// attach them again.
void QvMediaEntry::RemoveObservers(QvItemVector* pvspObservers) {
  if (!pvspObservers) return;
  pvspObservers->clear();
  // The loop runs over a copy. Detaching calls into the observer, and a change to m_vspObservers
  // from there would otherwise invalidate the iteration.
  const QvItemVector vspSnapshot = m_vspObservers;
  for (const boost::shared_ptr<QvItem>& spObserver : vspSnapshot) {
    if (!spObserver) continue;
    pvspObservers->push_back(spObserver);
    spObserver->Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry>(), false);
  }
  m_vspObservers.clear();
}

void QvMediaEntry::RestoreObservers(QvItemVector* pvspObservers) {
  if (!pvspObservers) return;
  // The present observers are dropped first, so the given list replaces them and is not added to
  // them.
  m_vspObservers.clear();
  const boost::shared_ptr<QvMediaEntry> spThis = Get_spThisMediaEntry();
  if (!spThis) return;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspObservers) {
    if (!spItem) continue;
    spItem->Set_spImageMediaEntry(spThis, false);
    // The search keeps an observer from being listed twice, whether it occurs twice in the given
    // list or was already registered while its media entry was being set.
    if (!Find_spObserver(spItem)) Add_spObserver(spItem);
  }
}

// ---- Modification -------------------------------------------------------------------------------

bool QvMediaEntry::Get_bModified() { return m_spItem && m_spItem->Get_bModified(); }

void QvMediaEntry::Set_bModified(bool bModified) {
  // The entry has no flag of its own; the state lives in the loaded item. With no item loaded, or
  // with the flag switched off globally, a change is not recorded.
  if (QvItem::m_bUseModifiedFlag && m_spItem) m_spItem->Set_bModified(bModified);
}

void QvMediaEntry::Set_bParentProjectModified(bool bModified) {
  // This can raise the project's flag but not lower it: one unmodified entry says nothing about
  // the others.
  if (!QvItem::m_bUseModifiedFlag || !bModified) return;
  if (const boost::shared_ptr<QvProject> spProject = Get_spParentProject()) spProject->Set_bModified(true);
}

// ---- Sections -----------------------------------------------------------------------------------

bool QvMediaEntry::Get_bSection(qvSection eSection) {
  const int zi = static_cast<int>(eSection);
  if (zi < 0 || zi >= QV_SECTION_KINDS) return false;
  // A loaded item refreshes the stored flag before it is returned: sound items have no sections,
  // and a slide is asked directly. With no item loaded, the last stored flag is the answer.
  if (m_spItem) {
    const qvItemType eType = m_spItem->Get_eItemType();
    if (eType == QV_ITEMTYPE_AUDIO || eType == QV_ITEMTYPE_MIDI) {
      m_abSections[zi] = false;
    } else if (eType == QV_ITEMTYPE_SLIDE) {
      if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(m_spItem))
        m_abSections[zi] = spSlide->Get_bSection(eSection);
    }
  }
  return m_abSections[zi];
}

std::int32_t QvMediaEntry::Get_nBpm() {
  // The slide's tempo is copied into m_nBpm on each read, so the last known value remains
  // available once the slide is no longer loaded.
  if (m_spItem && m_spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE)
    if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(m_spItem))
      m_nBpm = static_cast<std::int32_t>(spSlide->Get_nBpm());
  return m_nBpm;
}

double QvMediaEntry::Get_fDuration_MSecs() {
  // Without a loaded audio, midi or movie item the stored duration is returned unchanged.
  if (!m_spItem || (m_eMedia != QV_MEDIA_AUDIO && m_eMedia != QV_MEDIA_MIDI && m_eMedia != QV_MEDIA_MOVIE)) return m_fDuration;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The tempo comes from the target slide, with the default tempo when there is none, so an item
  // whose length depends on tempo can report another duration after a slide switch.
  const double fMSecs = m_spItem->Get_fDuration(QV_RULERUNIT_MSECS, spSlide ? static_cast<double>(spSlide->Get_nBpm()) : QV_BPM_DEFAULT);
  // An infinite, undefined or negative length is ignored, and the last good value is kept and
  // returned.
  if (std::isfinite(fMSecs) && fMSecs >= 0.0) m_fDuration = fMSecs;
  return m_fDuration;
}

int QvMediaEntry::Get_nSections(std::vector<bool>& vbSections) {
  // The caller's vector sets how many kinds are read, up to QV_SECTION_KINDS. Elements beyond that
  // are not written.
  const std::size_t n = std::min<std::size_t>(vbSections.size(), QV_SECTION_KINDS);
  int nSet = 0;
  for (std::size_t zi = 0; zi < n; ++zi) {
    vbSections[zi] = Get_bSection(static_cast<qvSection>(zi));
    if (vbSections[zi]) ++nSet;
  }
  if (nSet > 0) return nSet;
  // An entry with no section at all is reported as one verse. This changes the caller's vector and
  // not m_abSections; the size test guards the write.
  if (vbSections.size() > static_cast<std::size_t>(kVerse)) vbSections[kVerse] = true;
  return 1;
}

void QvMediaEntry::Set_vbSections(std::vector<bool>& vbSections) {
  const std::size_t n = std::min<std::size_t>(vbSections.size(), QV_SECTION_KINDS);
  // A vector shorter than the number of kinds leaves the remaining flags as they were.
  for (std::size_t zi = 0; zi < n; ++zi) m_abSections[zi] = vbSections[zi];
  Set_bModified(true);
}

// ---- Parent, tags, auto audio, editing and boxes ------------------------------------------------

boost::shared_ptr<QvProject> QvMediaEntry::Get_spParentProject() {
  // Empty when the entry has no parent, when the parent is gone, or when the parent is not a
  // project.
  return boost::dynamic_pointer_cast<QvProject>(m_wpParentItem.lock());
}

void QvMediaEntry::Set_bAutoAudio(bool bAutoAudio) {
  m_bAutoAudio = bAutoAudio;
  // Only one entry is remembered, so the latest one switched on takes the place of the one before.
  // The entry must already be held by a shared pointer, or an empty one is stored.
  if (bAutoAudio) s_wpMediaEntry_AutoAudio = Get_spThisMediaEntry();
}

bool QvMediaEntry::OnEnteringEdit() {
  // The item is loaded on demand. The second test is needed because the load may leave m_spItem
  // empty, in which case editing is refused.
  if (!m_spItem) ForceLoadItem();
  if (!m_spItem || !m_spItem->OnEnteringEdit()) return false;
  m_spItem->Set_bTarget(true);
  // The inspected item is cleared on entering as well as on leaving, so the inspector does not
  // keep showing an item from the previous edit.
  QvStlCommandManager::Get_spStlCommandManager()->Set_spInspectItem(boost::shared_ptr<QvItem>());
  return true;
}

bool QvMediaEntry::OnExitingEdit() {
  if (!m_spItem) return false;
  QvStlCommandManager::Get_spStlCommandManager()->Set_spInspectItem(boost::shared_ptr<QvItem>());
  return true;
}

QvBBox* QvMediaEntry::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // A kind outside the array gives a null pointer. The pointer refers into this entry and must not
  // be used after the entry is gone.
  return zi >= 0 && zi < QV_ITEMBBOX_COUNT ? &m_aBBoxes[zi] : nullptr;
}

// Previews of media entries render at three times the preview size.
qvMovieResolution QvMediaEntry::Get_eMovieResolution() { return QV_MOVIERESOLUTION_PREVIEW_3X; }

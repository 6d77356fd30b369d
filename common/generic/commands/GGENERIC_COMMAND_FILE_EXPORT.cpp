// The file command's verbs that write something out of the project or act on one document:
// "export" of a slide, audio, MIDI, an image or a movie, and of the instrument texture template;
// "metadata", "rename", "print", "email" and "shop_instr_online".
//
// An export never costs a file: a copy goes through the safe writer, a rendering's MIDI goes to a
// file of its own in the temporary folder, and every failure says so through the error panel and
// answers 4.
//
// Sections:
// ---- Writing files ----
// ---- Export ----
// ---- Instrument texture template ----
// ---- Document verbs ----
#include "generic/commands/GGENERIC_COMMAND_FILE.h"

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE_SONGSHEET.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_MIDIRENDER.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <utility>
#include <random>
#include <system_error>

namespace {

namespace fs = std::filesystem;

QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }

int Failed(const std::wstring& wszMessage) {
  OS().Get_bOSPanelError(wszMessage);
  return QV_CMDRESULT_FAILED;
}

// ---- Writing files ----

// A name no other file has, in the folder: the stem, a number of this process and the extension.
fs::path UniquePath(const fs::path& fsFolder, const std::string& szStem, const std::string& szExt) {
  static std::atomic<unsigned> s_nCount{0};
  static const unsigned s_nSeed = std::random_device{}();
  std::error_code ec;
  for (;;) {
    const fs::path fsCandidate =
        fsFolder / (szStem + "-" + std::to_string(s_nSeed) + "-" + std::to_string(++s_nCount) + szExt);
    if (!fs::exists(fs::symlink_status(fsCandidate, ec))) return fsCandidate;
  }
}

// The same file however it is named (links, "." parts).
bool SameFile(const fs::path& fsA, const fs::path& fsB) {
  std::error_code ec;
  const bool bSame = fs::equivalent(fsA, fsB, ec);
  return !ec && bSame;
}

// Copies the source over the destination only once the copy is whole: a failure leaves the old
// destination as it was. Exporting a file onto itself is refused (it would be lost).
int CopyOver(const fs::path& fsSource, const fs::path& fsDestination) {
  std::error_code ec;
  if (!fs::is_regular_file(fsSource, ec))
    return Failed(L"The file to export does not exist: " + QvWidePath(fsSource));
  if (SameFile(fsSource, fsDestination))
    return Failed(L"A file cannot be exported onto itself: " + QvWidePath(fsDestination));
  // The writer clears its temporary name before it starts: a source of that name would be lost.
  if (SameFile(fsSource, QvSafeWriter::Get_wfsTempPath(fsDestination)))
    return Failed(L"Could not copy \"" + QvWidePath(fsSource) + L"\" to \"" + QvWidePath(fsDestination) + L"\".");
  QvSafeWriter writer(fsDestination);
  // An empty file exported is an empty copy, not a failed one.
  writer.m_bMayBeEmpty = true;
  writer.m_bSuccess =
      fs::copy_file(fsSource, writer.Get_wfsWritePath(), fs::copy_options::overwrite_existing, ec) && !ec;
  if (!writer.m_bSuccess) {
    writer.Finish();
    return Failed(L"Could not copy \"" + QvWidePath(fsSource) + L"\" to \"" + QvWidePath(fsDestination) + L"\".");
  }
  if (!writer.Finish()) return Failed(L"Could not write \"" + QvWidePath(fsDestination) + L"\".");
  return QV_CMDRESULT_OK;
}

// MIDI rendered as audio, fSeconds of it, by the installed synthesizer.
int RenderMidiAsAudio(const fs::path& fsMidi, const fs::path& fsAudio, double fSeconds) {
  const boost::shared_ptr<QvMidiRenderer> spRenderer = QvMidiRenderer::Get_spMidiRenderer();
  if (!spRenderer) return Failed(L"MIDI cannot be rendered as audio: no synthesizer is installed.");
  std::wstring wszWhy;
  if (!spRenderer->RenderMidiAsAudio(QvBoostPath(fsMidi), QvBoostPath(fsAudio), fSeconds, &wszWhy))
    return Failed(L"The MIDI could not be rendered as audio: " + wszWhy);
  return QV_CMDRESULT_OK;
}

// A slide plays its song from the first beat to the end of its last section, at its tempo (a tempo
// outside the slide's range is played at the nearest of it).
double SlideSeconds(QvSlide& slide) {
  const double fBpm = QvClampedBpm(static_cast<double>(slide.Get_nBpm()));
  return QvSecondsOfBeats(slide.Get_fSongBeats() + slide.Get_fBeatsCountoff(QV_MIDIUSAGE_EXPORT), fBpm);
}

// The slide's MIDI for export (no count-off, no metronome) written to the path.
int WriteSlideMidi(QvSlide& slide, const fs::path& fsMidi) {
  // The generator and the writer report their own failures.
  return slide.Update_MidiData(QV_MIDIUSAGE_EXPORT, QvWidePath(fsMidi).c_str(), false) ? QV_CMDRESULT_OK
                                                                                       : QV_CMDRESULT_FAILED;
}

int ExportSlideAudio(QvSlide& slide, const fs::path& fsDestination) {
  const double fSeconds = SlideSeconds(slide);
  if (!(fSeconds > 0.0)) return Failed(L"The slide has no music to export.");
  // Its own file in the temporary folder: a ".mid" beside the destination may be the user's.
  const fs::path fsMidi =
      UniquePath(QvPathFromWide(QvOSDependent::Get_wszTemporaryFolder()), "quirabelle-export", ".mid");
  int eResult = WriteSlideMidi(slide, fsMidi);
  if (eResult == QV_CMDRESULT_OK) eResult = RenderMidiAsAudio(fsMidi, fsDestination, fSeconds);
  std::error_code ec;
  fs::remove(fsMidi, ec);
  return eResult;
}

int ExportMidiAsAudio(const boost::shared_ptr<QvItem>& spItem, const fs::path& fsSource, const fs::path& fsDestination) {
  std::error_code ec;
  if (!fs::is_regular_file(fsSource, ec)) return Failed(L"The file to export does not exist: " + QvWidePath(fsSource));
  if (SameFile(fsSource, fsDestination))
    return Failed(L"A file cannot be exported onto itself: " + QvWidePath(fsDestination));
  const boost::shared_ptr<QvMidi> spMidi = boost::dynamic_pointer_cast<QvMidi>(spItem);
  const double fMilliseconds = spMidi ? spMidi->Get_fDuration(QV_RULERUNIT_MSECS, spMidi->Get_nBpm()) : 0.0;
  // The last notes ring out for a second after the file's end.
  if (!(fMilliseconds > 0.0)) return Failed(L"The MIDI file holds no notes to render: " + QvWidePath(fsSource));
  return RenderMidiAsAudio(fsSource, fsDestination, fMilliseconds / 1000.0 + 1.0);
}

int WritePreview(const boost::shared_ptr<QvGLTexture>& spTexture, const fs::path& fsDestination) {
  if (!spTexture) return Failed(L"The slide's picture could not be drawn for \"" + QvWidePath(fsDestination) + L"\".");
  if (!spTexture->WriteImage(QvWidePath(fsDestination).c_str(), QV_IMAGE_BITMAP, 0.5f))
    return Failed(L"Could not write the picture \"" + QvWidePath(fsDestination) + L"\".");
  return QV_CMDRESULT_OK;
}

// The slide's picture as the view shows it now: its page over its scene, drawn at the page's movie
// resolution. The picture the page kept from an earlier drawing is no use here: a new slide's was
// drawn before its scene was set up, a flat grey. Drawing it is no edit: the page keeps its flag.
// The picture is the movie's frame of this moment: drawn as the movie draws it, without the
// editing decorations (the selected cell's box and handles), and an export changes nothing in the
// document, not even a mark of a change.
boost::shared_ptr<QvGLTexture> DrawnSlidePicture() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return nullptr;
  const boost::shared_ptr<QvItem> spPage = spCanvas;
  const QvScopeModified modified(spPage);
  const QvScopeNoModifiedFlag noMarks;
  const bool bWasRendering = std::exchange(QvGeometry::m_bRendering, true);
  struct qvRenderingBack {
    bool bWas;
    ~qvRenderingBack() { QvGeometry::m_bRendering = bWas; }
  } renderingBack{bWasRendering};
  spCanvas->UdpateMovieImages();
  if (!spPage->UpdateFBOPreview(true)) return nullptr;
  return spPage->Get_spGLTexturePreview();
}

// ---- Export ----

// Where the last export went this session: the next export panel starts there.
fs::path& LastExportFolder() {
  static fs::path s_fsFolder;
  return s_fsFolder;
}

// The folder an export panel starts in: the last export's, else the one the lesson lies in (an
// import's folder, where the other panels start, is no place for what the lesson makes).
std::wstring ExportFolder() {
  std::error_code ec;
  if (!LastExportFolder().empty() && fs::is_directory(LastExportFolder(), ec)) return QvWidePath(LastExportFolder());
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject || spProject->Get_wfsPath().empty()) return {};
  const fs::path fsLesson = QvStdPath(spProject->Get_wfsPath());
  return fsLesson.has_parent_path() ? QvWidePath(fsLesson.parent_path()) : std::wstring();
}

struct qvExportKind {
  const wchar_t* wszArgument;
  qvMedia eMedia;
  std::vector<qvFileFilter> vFilters;
};

const qvExportKind* FindExportKind(const std::wstring& wszArgument) {
  static const std::vector<qvExportKind> s_vKinds = {
      {L"slide", QV_MEDIA_SLIDE, {QV_FILEFILTER_XLI}},
      {L"audio", QV_MEDIA_AUDIO, {QV_FILEFILTER_WAV, QV_FILEFILTER_M4A, QV_FILEFILTER_MP4, QV_FILEFILTER_XAA}},
      {L"midi", QV_MEDIA_MIDI, {QV_FILEFILTER_MID, QV_FILEFILTER_SMF}},
      {L"image", QV_MEDIA_IMAGE, {QV_FILEFILTER_PNG, QV_FILEFILTER_BMP, QV_FILEFILTER_TIF}},
      {L"movie", QV_MEDIA_MOVIE, {QV_FILEFILTER_MOV}},
  };
  std::wstring wszLower = wszArgument;
  for (wchar_t& c : wszLower)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  for (const qvExportKind& kind : s_vKinds)
    if (wszLower == kind.wszArgument) return &kind;
  return nullptr;
}

// A media item's own file under the new name: only as its own kind (a MIDI file also as audio).
int ExportMediaItem(const boost::shared_ptr<QvItem>& spItem, qvMedia eKind, const fs::path& fsSource,
                    const fs::path& fsDestination) {
  const qvItemType eType = spItem->Get_eItemType();
  const bool bCopy = (eType == QV_ITEMTYPE_AUDIO && eKind == QV_MEDIA_AUDIO) ||
                     (eType == QV_ITEMTYPE_MIDI && eKind == QV_MEDIA_MIDI) ||
                     (eType == QV_ITEMTYPE_IMAGE && eKind == QV_MEDIA_IMAGE);
  if (bCopy) return CopyOver(fsSource, fsDestination);
  if (eType == QV_ITEMTYPE_MIDI && eKind == QV_MEDIA_AUDIO) return ExportMidiAsAudio(spItem, fsSource, fsDestination);
  return QV_CMDRESULT_OK;
}

int ExportSlide(QvSlide& slide, const boost::shared_ptr<QvMediaEntry>& spEntry, qvMedia eKind, const fs::path& fsSource,
                const fs::path& fsDestination) {
  switch (eKind) {
    case QV_MEDIA_SLIDE:
      // Only a slide file is a slide: another name writes nothing.
      if (QvUIFileIO::Get_eFileFilter(QvBoostPath(fsDestination)) != QV_FILEFILTER_XLI) return QV_CMDRESULT_OK;
      return CopyOver(fsSource, fsDestination);
    case QV_MEDIA_AUDIO:
      QvUIFileIO::Get_spUIFileIO()->SaveBeforePlayback(spEntry, nullptr);
      return ExportSlideAudio(slide, fsDestination);
    case QV_MEDIA_MIDI:
      QvUIFileIO::Get_spUIFileIO()->SaveBeforePlayback(spEntry, nullptr);
      return WriteSlideMidi(slide, fsDestination);
    case QV_MEDIA_IMAGE:
      return WritePreview(DrawnSlidePicture(), fsDestination);
    case QV_MEDIA_MOVIE:
      return QvControllerMovie::Get_spControllerMovie()->MovieCreation_Start(QvWidePath(fsDestination))
                 ? QV_CMDRESULT_OK
                 : QV_CMDRESULT_FAILED;
    default:
      return QV_CMDRESULT_OK;
  }
}

// A medium keeps its own name; a slide, whose file the lesson named, goes by its number and title,
// with the kind's extension at once so that a full stop of the title is not taken for one
// ("Slide 4 - Op. 3" as a picture).
std::wstring ProposedName(QvItem& item, const qvExportKind& kind) {
  QvSlide* pSlide = dynamic_cast<QvSlide*>(&item);
  if (!pSlide) return item.Get_wszName();
  const std::wstring wszExtension = kind.vFilters.empty() ? L"" : QvFileFilters::Get_wszExtension(kind.vFilters.front());
  return pSlide->Get_wszFileTitle() + (wszExtension == L".*" ? L"" : wszExtension);
}

}  // namespace

int QvStlCommandFile::Execute_Export(const std::wstring& wszKind) {
  if (wszKind == L"instrument_texture") return Execute_ExportTemplateTexture();
  const qvExportKind* pKind = FindExportKind(wszKind);
  if (!pKind) return QV_CMDRESULT_OK;
  boost::shared_ptr<QvMediaEntry> spEntry;
  boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spExportableItem(pKind->eMedia, spEntry);
  // Every image the project reads becomes the target entry as it is read (an instrument's wood
  // textures at an open, at its generation): the picture of a slide is what the user exports,
  // unless the image is the clip they selected.
  if (spItem && pKind->eMedia == QV_MEDIA_IMAGE && spItem->Get_eItemType() == QV_ITEMTYPE_IMAGE &&
      QvLibrary::Get_spTargetSlideCanvas() && spEntry != QvLibrary::Get_spSelectedClipMediaEntry()) {
    spItem.reset();
    spEntry.reset();
  }
  // A score just added is the target entry but plays as its slide's notation: the slide's music
  // and picture are what is exported.
  const bool bSlideKind = pKind->eMedia == QV_MEDIA_IMAGE || QvUIFileIO::Get_bMediaExportable(QV_MEDIA_SLIDE, pKind->eMedia);
  if (!spItem && bSlideKind && QvLibrary::Get_spTargetSlideCanvas()) {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    spItem = spSlide;
    if (spSlide) spEntry = spSlide->Get_spAssociatedMediaEntry();
  }
  if (!spItem || !spEntry) {
    OS().Get_bOSPanelError(L"There is no " + QvGenericUtils::Get_wszMedia(pKind->eMedia, QV_IMAGE_BITMAP) +
                           L" to export");
    return QV_CMDRESULT_CANCELED;
  }
  const std::wstring wszName = ProposedName(*spItem, *pKind);
  const std::wstring wszMessage = L"Object To Export: " + QvSlide::Get_wszShownName(spItem);
  std::wstring wszPath;
  const std::wstring wszFolder = ExportFolder();
  if (!OS().Get_wszOSPanelFileName(false, L"", &pKind->vFilters, &wszPath, false, L"Export File", wszMessage.c_str(),
                                   wszName.c_str(), false, nullptr, wszFolder.c_str()))
    return QV_CMDRESULT_CANCELED;
  const fs::path fsDestination = QvPathFromWide(wszPath);
  if (fsDestination.has_parent_path()) LastExportFolder() = fsDestination.parent_path();
  // An export into a lesson stays inside it: through a link or a mounted folder of it, nothing is
  // written (the command's alert says so), nor any temporary beside the destination.
  if (!QvLessonBounds::Get_bMayChange(fsDestination)) return QV_CMDRESULT_FAILED;
  const fs::path fsSource = QvStdPath(spEntry->Get_wfsPath());
  const qvItemType eType = spItem->Get_eItemType();
  if (eType == QV_ITEMTYPE_IMAGE || eType == QV_ITEMTYPE_AUDIO || eType == QV_ITEMTYPE_MIDI)
    return ExportMediaItem(spItem, pKind->eMedia, fsSource, fsDestination);
  if (eType == QV_ITEMTYPE_SLIDE)
    return ExportSlide(*boost::static_pointer_cast<QvSlide>(spItem), spEntry, pKind->eMedia, fsSource, fsDestination);
  return QV_CMDRESULT_OK;
}

// ---- Instrument texture template ----

namespace {

// A texture coordinate as a pixel of a side of n pixels: coordinates outside 0..1 land on the
// image's edge rather than wrap round to a far corner.
unsigned TemplatePixel(double f, unsigned n) {
  if (n == 0 || !(f > 0.0)) return 0;
  const double p = f * static_cast<double>(n);
  return p >= static_cast<double>(n - 1) ? n - 1 : static_cast<unsigned>(p);
}

// Every face whose corners lie in one region of the stringed texture, filled white at its texture
// coordinates; a face across two regions would smear over both, and is left out. A mesh without
// texture coordinates has nothing to draw: the source goes out as it is, and the log says so.
void DrawTemplateFaces(const QvPolyMesh& mesh, QvImageStl& image, const std::wstring& wszPath) {
  const unsigned W = image.Get_nNx(), H = image.Get_nNy();
  const unsigned nCorners = mesh.Get_ePolygon() == QV_POLYGON_QUADS ? 4 : 3;
  double fU = 0.0, fV = 0.0;
  if (mesh.Get_nVertices() > 0 && !mesh.Get_fTexCoords(1, &fU, &fV)) {
    QvSystemLog::Warning(L"The instrument's mesh has no texture coordinates: \"" + wszPath +
                         L"\" holds the template's source unchanged.");
    return;
  }
  for (int i = 1; i <= mesh.Get_nFaces(); ++i) {
    unsigned long aulIndexes[4] = {0, 0, 0, 0};
    if (!mesh.Get_ulFace(i, aulIndexes)) continue;
    unsigned ax[4] = {0, 0, 0, 0}, ay[4] = {0, 0, 0, 0};
    bool bDrawn = true;
    const int eRegion = mesh.Get_eTexStringed(static_cast<int>(aulIndexes[0]) + 1);
    for (unsigned c = 0; c < nCorners && bDrawn; ++c) {
      const int v = static_cast<int>(aulIndexes[c]) + 1;
      bDrawn = mesh.Get_fTexCoords(v, &fU, &fV) && mesh.Get_eTexStringed(v) == eRegion;
      ax[c] = TemplatePixel(fU, W);
      ay[c] = TemplatePixel(fV, H);
    }
    if (!bDrawn) continue;
    if (nCorners == 4)
      image.Set_Polygon_QUAD(ax[0], ay[0], ax[1], ay[1], ax[2], ay[2], ax[3], ay[3], 1, 1, 1, 1, true);
    else
      image.Set_Polygon_TRIANGLE(ax[0], ay[0], ax[1], ay[1], ax[2], ay[2], 1, 1, 1, 1, true);
  }
}

// The first mesh of the instrument's child scenes, depth first from its first child: a generated
// guitar keeps its meshes in part scenes below outline and copy scenes that hold none.
boost::shared_ptr<QvPolyMesh> Get_spFirstTemplateMesh(QvGeometry& scene) {
  for (unsigned zi = 0; const boost::shared_ptr<QvGeometry> spChild = scene.Get_spGeometry(zi); ++zi) {
    if (const boost::shared_ptr<QvPolyMesh> spMesh = spChild->Get_spPolyMesh(0)) return spMesh;
    if (const boost::shared_ptr<QvPolyMesh> spMesh = Get_spFirstTemplateMesh(*spChild)) return spMesh;
  }
  return {};
}

// The user's texture dresses a stringed instrument's body, laid over its top, back and sides: the
// body's mesh is the layout to paint over. An instrument without a body part gives its first mesh.
boost::shared_ptr<QvPolyMesh> Get_spTemplateMesh(QvGeometry& instrument) {
  const std::vector<boost::shared_ptr<QvGeometry>>& vspBodies = instrument.m_vspStringedParts[QV_STRINGEDPART_BODY];
  if (!vspBodies.empty() && vspBodies.front()) {
    QvGeometry& body = *vspBodies.front();
    if (const boost::shared_ptr<QvPolyMesh> spMesh = body.Get_spPolyMesh(0)) return spMesh;
    if (const boost::shared_ptr<QvPolyMesh> spMesh = Get_spFirstTemplateMesh(body)) return spMesh;
  }
  return Get_spFirstTemplateMesh(instrument);
}

}  // namespace


int QvStlCommandFile::Execute_ExportTemplateTexture() {
  const std::vector<qvFileFilter> vFilters = {QV_FILEFILTER_PNG};
  std::wstring wszPath;
  if (!OS().Get_wszOSPanelFileName(false, L"png", &vFilters, &wszPath, false, L"Export Template Texture File",
                                   L"Object To Export", L"Untitled", false, nullptr))
    return QV_CMDRESULT_WRONGPARAMS;
  if (!QvLessonBounds::Get_bMayChange(QvPathFromWide(wszPath))) return QV_CMDRESULT_FAILED;
  const std::wstring wszSource = OS().Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"kd_stringed_user.jpg");
  const QvScopeEditableTarget guard;
  QvImageStl image(QV_IMAGE_BITMAP);
  if (!image.ReadImage(wszSource.c_str(), QV_IMAGE_BITMAP, 0.5f)) return QV_CMDRESULT_WRONGPARAMS;
  // The faces are drawn from the body's mesh (else the instrument's first); without an instrument
  // there is no layout to draw.
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  const boost::shared_ptr<QvPolyMesh> spMesh = spInstrument ? Get_spTemplateMesh(*spInstrument) : nullptr;
  if (!spMesh) {
    QvSystemLog::Warning(spInstrument ? L"No texture template: the instrument has no mesh to lay out."
                                      : L"No texture template: the lesson's scene holds no instrument.");
    return QV_CMDRESULT_WRONGPARAMS;
  }
  DrawTemplateFaces(*spMesh, image, wszPath);
  if (!image.WriteImage(wszPath.c_str(), QV_IMAGE_BITMAP, 0.5f)) OS().Get_bOSPanelError(L"Failed to write texture image");
  return QV_CMDRESULT_OK;
}

// ---- Document verbs ----

// The sheets apply what is confirmed later, the metadata directly and a new name through "textedit".
int QvStlCommandFile::Execute_Metadata() {
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  if (!spNotation) return QV_CMDRESULT_FAILED;
  QvOSPanels::OSPanel_ChangeMeta_Begin(spNotation);
  StandardRefresh();
  return QV_CMDRESULT_OK;
}

int QvStlCommandFile::Execute_Rename() {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spSelectedClipMediaEntry();
  if (!spEntry || !spEntry->Get_bPathComplete()) return QV_CMDRESULT_FAILED;
  QvOSPanels::OSPanel_ChangeName_Begin(spEntry);
  StandardRefresh();
  return QV_CMDRESULT_OK;
}

// Printing the drawing does nothing on this platform, and says yes.
int QvStlCommandFile::Execute_Print() { return QV_CMDRESULT_OK; }

int QvStlCommandFile::Execute_Email() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide || !spSlide->Get_spTextScript()) return QV_CMDRESULT_WRONGPARAMS;
  // The body is the song sheet's plain text, the same text the slide's text export writes.
  std::wstring wszBody;
  if (!QvSongSheet::Get_wszPlainText_FromSlide(*spSlide->Get_spTextScript(), wszBody) || wszBody.empty())
    return QV_CMDRESULT_WRONGPARAMS;
  OS().OSWeb_SendMail(L"Song: " + spSlide->Get_wszName(), wszBody, Get_wszMailRecipient());
  return QV_CMDRESULT_OK;
}

int QvStlCommandFile::Execute_ShopInstrOnline() {
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  if (!spInstrument) return QV_CMDRESULT_OK;
  const std::wstring wszLink = boost::static_pointer_cast<QvItem>(spInstrument)->Get_wszHyperlink();
  // Only a web link is opened; the adaptor refuses any other.
  if (!wszLink.empty()) OS().OSWeb_OpenWebPage(wszLink);
  return QV_CMDRESULT_OK;
}

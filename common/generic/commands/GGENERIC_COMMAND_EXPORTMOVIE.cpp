// The movie export command's two verbs.
#include "generic/commands/GGENERIC_COMMAND_EXPORTMOVIE.h"

#include "basics/QvFileFilter.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"

#include <filesystem>
#include <system_error>

namespace {

QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }

// Gives the target slide canvas's picture, or null when there is no target canvas. It draws only a
// picture that was never drawn, so one already there comes back as it was last drawn, however the
// page has changed since.
boost::shared_ptr<QvGLTexture> CanvasPreview() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return nullptr;
  QvItem& canvas = *spCanvas;
  // A lesson just opened draws a page's picture when it is first shown: an export draws it now.
  if (!canvas.Get_bGLTexturePreviewDrawn()) canvas.UpdateFBOPreview(true);
  return canvas.Get_spGLTexturePreview();
}

}  // namespace

// The whole parameter string is compared with each verb, so "movie" matches but "movie,0" does
// not. Null counts as an empty string, and anything unmatched answers done without doing anything.
int QvStlCommandExportMovie::Execute(const wchar_t* wszParams) {
  const std::wstring wszVerb = wszParams ? wszParams : L"";
  if (wszVerb == L"movie") return Export_Movie_GL();
  if (wszVerb == L"geometry") return Render_Geometry_GL();
  return QV_CMDRESULT_OK;
}

// One verb both starts and ends a movie: which of the two happens depends on the movie
// controller's state when the command runs.
int QvStlCommandExportMovie::Export_Movie_GL() {
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  // This test comes before any item lookup or panel, so a second "movie" during a render goes
  // straight to ending it.
  if (spMovie->Get_bRendering() || spMovie->Get_bFinishing())
    return spMovie->MovieCreation_End(true) ? QV_CMDRESULT_OK : QV_CMDRESULT_WRONGPARAMS;

  boost::shared_ptr<QvMediaEntry> spEntry;
  boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spExportableItem(QV_MEDIA_MOVIE, spEntry);
  // The picture is only tested for existence here, though the call may draw it. With a picture,
  // the target slide stands in for the missing item, and its associated entry is used only if the
  // lookup left none.
  if (!spItem && CanvasPreview()) {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    spItem = spSlide;
    if (spSlide && !spEntry) spEntry = spSlide->Get_spAssociatedMediaEntry();
  }
  // Both are required: a slide found by the fallback but without a media entry also ends here.
  if (!spItem || !spEntry) {
    OS().Get_bOSPanelError(L"There is no " + QvGenericUtils::Get_wszMedia(QV_MEDIA_MOVIE, QV_IMAGE_BITMAP) +
                           L" to export");
    return QV_CMDRESULT_CANCELED;
  }
  const std::vector<qvFileFilter> vFilters = {QV_FILEFILTER_MOV, QV_FILEFILTER_M4A};
  const std::wstring wszMessage = L"Object To Export: " + QvSlide::Get_wszShownName(spItem);
  // A slide goes by its number and title, as the other exports propose it, its extension given at
  // once so that a full stop of the title is not taken for one; anything else by the lesson's name.
  std::wstring wszStem;
  // With neither a slide nor a target project the stem stays empty, and the panel opens with no
  // proposed name.
  if (QvSlide* pSlide = dynamic_cast<QvSlide*>(spItem.get()))
    wszStem = pSlide->Get_wszFileTitle() + QvFileFilters::Get_wszExtension(vFilters.front());
  else if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject())
    wszStem = QvWidePath(QvStdPath(spProject->Get_wfsPath()).stem());
  std::wstring wszPath;
  if (!OS().Get_wszOSPanelFileName(false, L"mov", &vFilters, &wszPath, false, L"Export Movie", wszMessage.c_str(),
                                   wszStem.c_str(), false, nullptr))
    return QV_CMDRESULT_CANCELED;
  // Done means that the creation started; ending it goes through the branch at the top of this
  // method.
  return spMovie->MovieCreation_Start(wszPath) ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED;
}

// The geometry must exist and supplies the proposed file name, but the pixels written are those of
// the target slide's canvas.
int QvStlCommandExportMovie::Render_Geometry_GL() {
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return QV_CMDRESULT_WRONGPARAMS;
  const std::vector<qvFileFilter> vFilters = {QV_FILEFILTER_JPG, QV_FILEFILTER_TIF, QV_FILEFILTER_PNG,
                                              QV_FILEFILTER_BMP};
  const std::wstring wszName = boost::static_pointer_cast<QvItem>(spGeometry)->Get_wszName();
  const std::wstring wszMessage = L"Geometry To Render: " + wszName;
  std::wstring wszPath;
  if (!OS().Get_wszOSPanelFileName(false, L"jpg", &vFilters, &wszPath, false, L"Export GL Render", wszMessage.c_str(),
                                   wszName.c_str(), false, nullptr))
    return QV_CMDRESULT_CANCELED;
  // Checked as soon as the path is known, so a refused path costs no drawing and nothing is
  // written to it.
  if (!QvLessonBounds::Get_bMayChange(QvPathFromWide(wszPath))) return QV_CMDRESULT_FAILED;
  // The redraw is forced because CanvasPreview would otherwise hand back an existing picture
  // without the latest changes.
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
    if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas())
      boost::static_pointer_cast<QvItem>(spCanvas)->UpdateFBOPreview(true);
  // A picture that was not written is not shown: the viewer would open nothing, or an old file.
  const boost::shared_ptr<QvGLTexture> spPreview = CanvasPreview();
  if (!spPreview) {
    OS().Get_bOSPanelError(L"There is no picture of the slide to export.");
    return QV_CMDRESULT_FAILED;
  }
  if (!spPreview->WriteImage(wszPath.c_str(), QV_IMAGE_BITMAP, 0.5f)) {
    OS().Get_bOSPanelError(L"Could not write the picture \"" + wszPath + L"\".");
    return QV_CMDRESULT_FAILED;
  }
  // Reached only once the write has succeeded.
  OS().OSApp_PlaySystemSound(L"tada");
  OS().OSApp_OpenExternalFile(wszPath, L"Preview");
  return QV_CMDRESULT_OK;
}

// Each 3D instrument generated from its template drawing, as on the first show of a model after
// the program starts: the keyboard's 76 keys, dots and case (goal 200 ms), and each guitar and
// bass with body, neck, frets, hardware, strings and dot notes (goal 400 ms: several times the
// keyboard's parts). The generation blocks the view under its progress sheet; past a fifth of a
// second a switch of instrument feels slow. Also File > Open of a new three-slide lesson of each
// stringed neck, which builds the lesson's model again (the open forgets the kept ones; the other
// slides of the model take the one it builds).
#include "geometry/GGEO_MODELER.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"

namespace {

namespace fs = std::filesystem;

// Each generation files its container in the library, whose every later filing relinks all the
// scenes it holds: without emptying it between rounds, a round cost more the more rounds ran.
void ForgetEarlierRounds(benchmark::State& state) {
  state.PauseTiming();
  QvLibrary::Get_spLibrary()->Clear();
  state.ResumeTiming();
}

void BM_GenerateKeyboard(benchmark::State& state) {
  QvInstrumentTemplateReader::Set_spReader(boost::make_shared<QvSvgInstrumentTemplateReader>());
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  std::size_t nKeys = 0;
  for (auto _ : state) {
    ForgetEarlierRounds(state);
    boost::shared_ptr<QvGeometry> spContainer, spKeyboard;
    qvGeoInstrument eModel = QV_GEOINSTRUMENT_KEYBOARD;
    if (!spModeler->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, &eModel, spKeyboard, spContainer) || !spKeyboard) {
      state.SkipWithError("the keyboard could not be generated (is its template in the resources?)");
      break;
    }
    nKeys = spKeyboard->m_mapNoteGeometries.size();
    benchmark::DoNotOptimize(spKeyboard.get());
  }
  state.counters["keys"] = static_cast<double>(nKeys);
}
BENCHMARK(BM_GenerateKeyboard)->Unit(benchmark::kMillisecond);

void BM_GenerateStringed(benchmark::State& state) {
  QvInstrumentTemplateReader::Set_spReader(boost::make_shared<QvSvgInstrumentTemplateReader>());
  // The guitar and bass set-up reads its drawing and preferences through the library's item host.
  QvLibraryItemHost::Install();
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const qvGeoInstrument eModel = static_cast<qvGeoInstrument>(state.range(0));
  const qvInstrument eInstrument = eModel >= QV_GEOINSTRUMENT_P_STYLE_BASS && eModel <= QV_GEOINSTRUMENT_NECK_THROUGH_BASS
                                       ? QV_INSTRUMENT_BASS
                                       : QV_INSTRUMENT_GUITAR;
  std::size_t nParts = 0;
  for (auto _ : state) {
    ForgetEarlierRounds(state);
    boost::shared_ptr<QvGeometry> spContainer, spInstrument;
    qvGeoInstrument e = eModel;
    if (!spModeler->GenScene_INSTRUMENT(eInstrument, &e, spInstrument, spContainer) || !spInstrument) {
      state.SkipWithError("the model could not be generated (is its template in the resources?)");
      break;
    }
    nParts = 0;
    for (const auto& v : spInstrument->m_vspStringedParts) nParts += v.size();
    benchmark::DoNotOptimize(spInstrument.get());
  }
  state.counters["parts"] = static_cast<double>(nParts);
}
BENCHMARK(BM_GenerateStringed)
    ->Arg(QV_GEOINSTRUMENT_ACOUSTIC_STEEL)
    ->Arg(QV_GEOINSTRUMENT_S_STYLE)
    ->Arg(QV_GEOINSTRUMENT_EIGHT_STRING)
    ->Arg(QV_GEOINSTRUMENT_P_STYLE_BASS)
    ->Unit(benchmark::kMillisecond);

int Run(const wchar_t* wszName, const std::wstring& wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName, wszParams);
}

// A lesson as the teacher starts one, saved under the folder: the title slide of the template,
// a sound slide after it and a movie slide with its layout chosen, all on the template's neck.
bool MakeThreeSlideLesson(qvSlideTemplate eTitle, qvSlideTemplate eMovie, const fs::path& fsLesson) {
  QvInstrumentTemplateReader::Set_spReader(boost::make_shared<QvSvgInstrumentTemplateReader>());
  QvLibraryItemHost::Install();
  QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"General.Template", eTitle);
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true)) return false;
  const std::wstring wszLesson = QvUtf8::Decode(fsLesson.string());
  QvOSDependent::Get_spOSDependent()->Push_FilePanelAnswer(wszLesson);
  return Run(L"file", L"save,0") == QV_CMDRESULT_OK && Run(L"create", L"slide,0") == QV_CMDRESULT_OK &&
         Run(L"create", L"slide,0") == QV_CMDRESULT_OK &&
         Run(L"drawmode", L"movielayout," + std::to_wstring(eMovie)) == QV_CMDRESULT_OK &&
         Run(L"file", L"save,0") == QV_CMDRESULT_OK;
}

// File > Open of the saved lesson, again and again: each open reads the three slides and builds
// their model anew.
void BM_OpenThreeSlideLesson(benchmark::State& state) {
  const bool bBass = state.range(0) != 0;
  const fs::path fsFolder = fs::temp_directory_path() / ("qv-bench-instruments-" + std::to_string(::getpid()));
  const fs::path fsLesson = fsFolder / "Song.lesson";
  fs::create_directories(fsFolder);
  const bool bMade = MakeThreeSlideLesson(bBass ? QV_SLIDETEMPLATE_TITLE_BASS : QV_SLIDETEMPLATE_TITLE_GUITAR,
                                          bBass ? QV_SLIDETEMPLATE_MOVIE_BASS : QV_SLIDETEMPLATE_MOVIE_GUITAR, fsLesson);
  const std::wstring wszOpen = L"open," + QvUtf8::Decode(fsLesson.string());
  if (!bMade) state.SkipWithError("the lesson could not be made and saved");
  for (auto _ : state)
    if (!bMade || Run(L"file", wszOpen) != QV_CMDRESULT_OK) {
      state.SkipWithError("the lesson does not open");
      break;
    }
  std::error_code ec;
  fs::remove_all(fsFolder, ec);
}
BENCHMARK(BM_OpenThreeSlideLesson)->Arg(0)->Arg(1)->ArgName("bass")->Unit(benchmark::kMillisecond);

}  // namespace

// Each 3D instrument generated from its template drawing, as on the first show of a model after
// the program starts: the keyboard's 76 keys, dots and case (goal 200 ms), and each guitar and
// bass with body, neck, frets, hardware, strings and dot notes (goal 400 ms: several times the
// keyboard's parts). The generation blocks the view under its progress sheet; past a fifth of a
// second a switch of instrument feels slow.
#include "geometry/GGEO_MODELER.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"

namespace {

void BM_GenerateKeyboard(benchmark::State& state) {
  QvInstrumentTemplateReader::Set_spReader(boost::make_shared<QvSvgInstrumentTemplateReader>());
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  std::size_t nKeys = 0;
  for (auto _ : state) {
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

}  // namespace

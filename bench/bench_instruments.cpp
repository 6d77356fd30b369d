// Each 3D instrument generated from its template drawing, as on the first show of a model after
// the program starts: the keyboard's 76 keys, dots and case (goal 200 ms). The generation blocks
// the view under its progress sheet; past a fifth of a second a switch of instrument feels slow.
#include "geometry/GGEO_MODELER.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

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

}  // namespace

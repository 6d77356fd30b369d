// Each instrument a slide plays, generated from its template and saved, must stay the scene it was:
// the saved scene file, and the meshes' points, normals and every scene's boxes as drawn (which the
// file does not all hold), are checked with sha256sum against the sums of the files the program
// wrote before its generation was made cheaper.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "GGENERIC_DocRootFixture.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

struct qvSceneSums {
  qvInstrument eInstrument;
  qvGeoInstrument eModel;
  const char* szFile;  // sha256sum of the saved scene
  const char* szDrawn;  // sha256sum of the drawn data
};

// The keyboard, an acoustic and two electric guitars, and two basses: between them every stage of
// both generators.
const qvSceneSums s_aSums[] = {
    {QV_INSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_KEYBOARD,
     "50fa2d71631709c53fcae0d876b96c1f1ceaede19d79e1b7b86baca22259abb3",
     "bcef5c3e8573cf4d8fc885434518d6c8ab2c1145335f094a592121b313c5315c"},
    {QV_INSTRUMENT_GUITAR, QV_GEOINSTRUMENT_ACOUSTIC_STEEL,
     "913ce7eb57a44e7a441c144d3cd047606c555d7d7ecec3866983708f2580f825",
     "359ee9d8132c916ee4ede7e0964fe217492734ddfe18dfa5c7346a9090e0f9d8"},
    {QV_INSTRUMENT_GUITAR, QV_GEOINSTRUMENT_S_STYLE,
     "c7ea89ecb03609d2c0ea28c70c47ceaeb2eab47b0b29b4fdd0f0a0595ae16faf",
     "9a27a42fd4b1fd8e72295793e282c713867f259eee7704cdfe8810b15a157b7b"},
    {QV_INSTRUMENT_GUITAR, QV_GEOINSTRUMENT_EIGHT_STRING,
     "250b48ebd510fc38741f6538a757b8b44bdf8f38ec920a60097619e0e65a7765",
     "813228fe72543ef22446b9945905ac013cdc5021c03b04b9d9500b9fcaba76ae"},
    {QV_INSTRUMENT_BASS, QV_GEOINSTRUMENT_P_STYLE_BASS,
     "87b089d0f09bdd1fa3272573fd8bf7a25faf2b9e27ed4b6f94dac2a5375e6dfc",
     "a728de3c62be2849d96970bc9533a4aa8cc6af248f550c11366fc1f846bf1e49"},
    {QV_INSTRUMENT_BASS, QV_GEOINSTRUMENT_NECK_THROUGH_BASS,
     "dcb42cc2c19c2a09b7b3b8586d3466426f2a735768de25836f7a9266c330501e",
     "d762e0c5699e943c3c842c7706f03a44ea28c2f945bbe5cf011fffcdec66a40c"},
};

void Put(std::ofstream& out, double f) { out.write(reinterpret_cast<const char*>(&f), sizeof f); }

void PutBox(std::ofstream& out, QvBBox* pBox) {
  if (!pBox) return Put(out, -1.0);
  Put(out, pBox->m_bEmpty ? 1.0 : 0.0);
  for (const double f : {pBox->m_fXMin, pBox->m_fXMax, pBox->m_fYMin, pBox->m_fYMax, pBox->m_fZMin, pBox->m_fZMax})
    Put(out, f);
}

// What drawing and picking read of the tree, in the tree's order, bit for bit.
void PutDrawn(std::ofstream& out, QvItem& item) {
  if (auto* pMesh = dynamic_cast<QvPolyMesh*>(&item)) {
    Put(out, pMesh->Get_nVertices());
    for (int i = 1; i <= pMesh->Get_nVertices(); ++i) {
      double x = 0, y = 0, z = 0;
      pMesh->Get_vVertex(&x, &y, &z, static_cast<unsigned long>(i));
      for (const double f : {x, y, z}) Put(out, f);
    }
    Put(out, pMesh->Get_nNormals());
    for (int i = 1; i <= pMesh->Get_nNormals(); ++i) {
      QvVector4f n;
      pMesh->Get_vNormal(i, &n);
      for (const double f : {n.m_fX, n.m_fY, n.m_fZ}) Put(out, f);
    }
    PutBox(out, pMesh->Get_pbbox(QV_ITEMBBOX_OVERALL));
  }
  auto* pScene = dynamic_cast<QvGeometry*>(&item);
  if (!pScene) return;
  for (const qvItemBBox e : {QV_ITEMBBOX_OVERALL, QV_ITEMBBOX_MODEL, QV_ITEMBBOX_CHILDREN, QV_ITEMBBOX_VIEWS})
    PutBox(out, pScene->Get_pbbox(e));
  for (unsigned r = 0; r < pScene->Get_nRoots(); ++r)
    if (const QvItemVector* pv = pScene->Get_pvspItems(r))
      for (const boost::shared_ptr<QvItem>& sp : *pv)
        if (sp) PutDrawn(out, *sp);
}

std::string Sha256(const std::filesystem::path& fsFile) {
  const std::string szCommand = "sha256sum '" + fsFile.string() + "'";
  FILE* pPipe = ::popen(szCommand.c_str(), "r");
  if (!pPipe) return "sha256sum could not run";
  std::array<char, 65> ach{};
  const std::size_t n = std::fread(ach.data(), 1, 64, pPipe);
  ::pclose(pPipe);
  return std::string(ach.data(), n);
}

class InstrumentOutputTest : public QvDocRootTest, public ::testing::WithParamInterface<qvSceneSums> {};

}  // namespace

TEST_P(InstrumentOutputTest, TheGeneratedSceneIsTheOneMadeBefore) {
  const qvSceneSums& sums = GetParam();
  QvInstrumentTemplateReader::Set_spReader(boost::make_shared<QvSvgInstrumentTemplateReader>());
  boost::shared_ptr<QvGeometry> spContainer, spInstrument;
  qvGeoInstrument eModel = sums.eModel;
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(sums.eInstrument, &eModel, spInstrument, spContainer));
  ASSERT_TRUE(spInstrument && spContainer);
  const std::filesystem::path fsScene = m_fsFolder / "Instrument.xob", fsDrawn = m_fsFolder / "Drawn.bin";
  spContainer->Set_wfsPath(QvBoostPath(fsScene));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsScene), spContainer));
  {
    std::ofstream out(fsDrawn, std::ios::binary);
    PutDrawn(out, *spContainer);
  }
  EXPECT_EQ(Sha256(fsScene), sums.szFile) << "the saved scene of model " << sums.eModel;
  EXPECT_EQ(Sha256(fsDrawn), sums.szDrawn) << "the drawn data of model " << sums.eModel;
}

INSTANTIATE_TEST_SUITE_P(EachInstrumentKind, InstrumentOutputTest, ::testing::ValuesIn(s_aSums));

// The geometry layer's reset: the item base's switches and system information, the views' shared
// grid and the item host go back as the process started, and a program that links the layer
// registers its reset.
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvProcessState.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM.h"

namespace {

TEST(QvGeometryStateTest, TheLayerRegistersBesideTheOnesBelow) {
  EXPECT_TRUE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_BASICS));
  EXPECT_TRUE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_MATHS));
  EXPECT_TRUE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_GEOMETRY));
  EXPECT_FALSE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_MUSIC));
}

TEST(QvGeometryStateTest, TheItemBaseAndTheViewsStartAgain) {
  const bool bModifiedFlag = QvItem::m_bUseModifiedFlag;
  const double fWorldSize = QvItem::m_systemInfo.m_fWorldSize;
  const boost::shared_ptr<QvItemHost> spHost = boost::make_shared<QvItemHost>();
  QvItemHost::Set_spItemHost(spHost);
  QvItem::m_bUseModifiedFlag = !bModifiedFlag;
  QvItem::m_systemInfo.m_fWorldSize = fWorldSize * 2.0 + 1.0;
  QvOrtho::m_spGrid = boost::make_shared<QvGrid>();
  QvGeometryState::Reset_ProcessState();
  EXPECT_NE(QvItemHost::Get_spItemHost(), spHost);
  EXPECT_EQ(QvItem::m_bUseModifiedFlag, bModifiedFlag);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, fWorldSize);
  EXPECT_FALSE(QvOrtho::m_spGrid);
}

}  // namespace

// The export frame: the plug-in's module state for the export's lifetime, or the caller's left
// current, as the model's profile says.
#include <gtest/gtest.h>

#include "exports/ExportFrame.h"

namespace {

// A caller's state current on this thread, as a host's own module state is when it calls an export.
class ExportFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { m_before = AfxSetModuleState(&m_caller); }
  void TearDown() override { AfxSetModuleState(m_before); }

  AFX_MODULE_STATE m_caller;
  AFX_MODULE_STATE* m_before = nullptr;
};

}  // namespace

TEST_F(ExportFrameTest, SwitchedMakesThePluginsStateCurrentAndGivesTheCallersBack) {
  ASSERT_NE(&m_caller, AfxGetStaticModuleState());
  {
    const zenta::ExportFrame frame(zenta::ModuleState::Switched);
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
  }
  EXPECT_EQ(AfxGetModuleState(), &m_caller);
}

TEST_F(ExportFrameTest, KeptLeavesTheCallersStateCurrentThroughout) {
  {
    const zenta::ExportFrame frame(zenta::ModuleState::Kept);
    EXPECT_EQ(AfxGetModuleState(), &m_caller);
  }
  EXPECT_EQ(AfxGetModuleState(), &m_caller);
}

// The model the unit tests run as switches, as every plug-in but Gorvan does.
TEST_F(ExportFrameTest, TheFrameOfAnExportFollowsTheModelsRow) {
  ASSERT_EQ(zenta::ThisModel().moduleState, zenta::ModuleState::Switched);
  {
    ZENTA_EXPORT_FRAME();
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
  }
  EXPECT_EQ(AfxGetModuleState(), &m_caller);
}

// The demo host simulates a device of the plug-in's own model: the model is found from the
// plug-in's file name (or named with --model), and the device has that model's identity and
// record counts, so the plug-in's DefaultSetting writes and applies its records in full.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "profile/ModelTable.h"
#include "test_paths.h"
#include "testhost/device_model.h"
#include "testhost/program_run.h"

using testhost::IdentityOf;
using testhost::ModelIdentity;
using testhost::ProfileOfPlugin;

namespace {

const zenta::ModelProfile& Profile(const char* model) {
  const int index = zenta::ProfileIndex(model);
  EXPECT_GE(index, 0) << model;
  return zenta::ProfileRow(index < 0 ? 0 : index);
}

TEST(DemoModels, EveryProfileModelHasAnIdentityOfItsOwn) {
  std::set<int32_t> ids;
  std::set<uint32_t> codes;  // the code names the defaults file: two models must not share one
  for (int i = 0; i < zenta::profile_table::kProfileCount; ++i) {
    const char* model = zenta::ProfileRow(i).Name;
    const ModelIdentity* identity = IdentityOf(model);
    ASSERT_NE(identity, nullptr) << model << " has no model number and code for the simulated device";
    EXPECT_TRUE(ids.insert(identity->modelId).second) << model << " shares model number " << identity->modelId;
    EXPECT_TRUE(codes.insert(identity->modelCode).second) << model << " shares model code " << identity->modelCode;
  }
  EXPECT_EQ(IdentityOf("AmbrelQx")->modelCode, 0x1Au);  // the code the plug-in tests' defaults files use
  EXPECT_EQ(IdentityOf("NoSuchModel"), nullptr);
}

TEST(DemoModels, ThePluginFileNameNamesTheModel) {
  struct Case {
    const char* path;
    const char* model;  // nullptr: no model
  } cases[] = {
      {"Gorvan.dll", "Gorvan"},
      {"C:\\dist\\Ambrel_GPRS.dll", "Ambrel_GPRS"},
      {"dist/ambrelqx.DLL", "AmbrelQx"},
      {"Ambrel.dll", "Ambrel"},  // not AmbrelQx or Ambrel_GPRS, which start alike
      {"Z:AmbrelQx.dll", "AmbrelQx"},
      {"fake_plugin.dll", nullptr},
      {"AmbrelQx", nullptr},
      {"AmbrelQx.dll.bak", nullptr},
      {"C:\\AmbrelQx.dll\\Other.dll", nullptr},
      {".dll", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const zenta::ModelProfile* found = ProfileOfPlugin(c.path);
    if (!c.model) {
      EXPECT_EQ(found, nullptr) << c.path << " gave " << found->Name;
    } else {
      ASSERT_NE(found, nullptr) << c.path;
      EXPECT_STREQ(found->Name, c.model) << c.path;
    }
  }
}

TEST(DemoModels, TheSimulatedDeviceHasTheModelsIdentityAndRecordCounts) {
  for (int i = 0; i < zenta::profile_table::kProfileCount; ++i) {
    const zenta::ModelProfile& model = zenta::ProfileRow(i);
    SCOPED_TRACE(model.Name);
    SettingSimDevice device;
    ASSERT_TRUE(testhost::SimulatedDevice(model, "ZENTA-0042", &device));
    EXPECT_STREQ(device.Identifier, "ZENTA-0042");
    EXPECT_EQ(device.ModelId, IdentityOf(model.Name)->modelId);
    EXPECT_EQ(device.ModelCode, IdentityOf(model.Name)->modelCode);
    EXPECT_EQ(std::string(device.ModelText), std::string("Zenta-") + model.Name);
    EXPECT_EQ(device.NetCount, model.NetCount);
    EXPECT_EQ(device.SocketCount, model.SocketCount);
    EXPECT_EQ(device.PortCount, model.PortSettingCount);
  }
}

using DemoRun = testhost::ProgramRun;
using testhost::LineWith;

// Runs the demo host beside the tests with the given arguments.
DemoRun RunDemoHost(const std::string& arguments) {
  return testhost::RunProgram(BesideTests("testhost.exe"), arguments, BesideTests(""));
}

// The line's words, separated by one space each.
std::string Words(const std::string& line) {
  std::istringstream in(line);
  std::string words;
  for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
  return words;
}

// The logged call that asked for a model (GetZentaModelInfo or GetModelString), or "".
std::string ModelCall(const std::string& output) {
  const std::string info = LineWith(output, "GetZentaModelInfo");
  return info.empty() ? LineWith(output, "GetModelString") : info;
}

std::string Records(int net, int sockets, int ports) {
  return std::to_string(net) + "/" + std::to_string(sockets) + "/" + std::to_string(ports);
}

// The line the demo host prints for the device of `model` it set up.
std::string DeviceLine(const zenta::ModelProfile& model) {
  const ModelIdentity* identity = IdentityOf(model.Name);
  char line[200];
  snprintf(line, sizeof line,
           "Simulated device ZENTA-0001 of %s (ports %d, connections per port %d): model %d (code %04X, \"Zenta-%s\"), "
           "%s records",
           model.Name, model.PortCount, model.ConnectionsPerPort, static_cast<int>(identity->modelId),
           static_cast<unsigned>(identity->modelCode), model.Name,
           Records(model.NetCount, model.SocketCount, model.PortSettingCount).c_str());
  return line;
}

TEST(DemoHost, EachPluginIsShownADeviceOfItsOwnModel) {
  // One port with one connection, one port with four, sixteen ports, four first-generation ports.
  for (const char* model : {"Gorvan", "ElvrenQw", "DastorQx", "Ambrel_GPRS"}) {
    SCOPED_TRACE(model);
    const zenta::ModelProfile& profile = Profile(model);
    const DemoRun run = RunDemoHost(std::string(model) + ".dll DefaultSetting");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(LineWith(run.output, DeviceLine(profile)), "") << run.output;
    // The plug-in asked for its own model's code and wrote all of its records, which the device took.
    EXPECT_NE(ModelCall(run.output).find(" model " + std::to_string(IdentityOf(model)->modelId) + " "),
              std::string::npos)
        << run.output;
    const std::string write = LineWith(run.output, "SetZentaSetting");
    EXPECT_NE(write.find(" records " + Records(profile.NetCount, profile.SocketCount, profile.PortSettingCount) + " "),
              std::string::npos)
        << run.output;
    EXPECT_NE(write.find("-> ok"), std::string::npos) << run.output;
    EXPECT_NE(LineWith(run.output, "after:").find("Result 1"), std::string::npos) << run.output;
  }
}

TEST(DemoHost, TheModelOptionNamesTheModelOfAnyPlugin) {
  struct Case {
    const char* arguments;
    const char* model;
  } cases[] = {
      {"--model Gorvan fake_plugin.dll DefaultSetting", "Gorvan"},
      {"fake_plugin.dll DefaultSetting --model elvrenqw", "ElvrenQw"},
      {"--model DastorQx AmbrelQx.dll DefaultSetting", "DastorQx"},  // over the file name's model
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const DemoRun run = RunDemoHost(c.arguments);
    EXPECT_NE(LineWith(run.output, DeviceLine(Profile(c.model))), "") << run.output;
    EXPECT_NE(ModelCall(run.output).find(" model " + std::to_string(IdentityOf(c.model)->modelId) + " "),
              std::string::npos)
        << run.output;
  }
}

TEST(DemoHost, WithoutAModelItRunsNothingAndListsTheModels) {
  const char* cases[] = {"fake_plugin.dll DefaultSetting", "--model NoSuchModel Gorvan.dll DefaultSetting",
                         "Gorvan.dll DefaultSetting --model", "Gorvan.dll", "Gorvan.dll Frobnicate"};
  std::string models = "models:";
  for (int i = 0; i < zenta::profile_table::kProfileCount; ++i) models += std::string(" ") + zenta::ProfileRow(i).Name;
  for (const char* arguments : cases) {
    SCOPED_TRACE(arguments);
    const DemoRun run = RunDemoHost(arguments);
    EXPECT_EQ(run.exitCode, 2u) << run.output;
    EXPECT_EQ(LineWith(run.output, "Simulated device"), "") << run.output;
    EXPECT_EQ(LineWith(run.output, "Device library calls"), "") << run.output;
    EXPECT_EQ(Words(LineWith(run.output, "models:")), models) << run.output;
    EXPECT_NE(LineWith(run.output, "operations:").find("DefaultSetting"), std::string::npos) << run.output;
  }
  EXPECT_NE(LineWith(RunDemoHost("fake_plugin.dll DefaultSetting").output, "fake_plugin.dll is named after no model"),
            "");
  EXPECT_NE(LineWith(RunDemoHost("--model NoSuchModel Gorvan.dll DefaultSetting").output, "unknown model: NoSuchModel"),
            "");
}

}  // namespace

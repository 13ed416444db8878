// resources/familyB/resource.h as the plug-in code sees it: the names keep family A's roles with
// family B's numbers, and the per-connection tables of the status pages list the template's
// controls in connection order, one row for the first generation, four for ElvrenQw. (The port
// pages' controls are checked through their binding rows: tests/plugin/test_binding_rows.cpp.)
#include <gtest/gtest.h>

#include "family_b_numbers.h"
#include "resource.h"

namespace {

using namespace family_b_numbers;

// Compares three parallel tables row by row with the expected connections, so a right set of
// numbers in the wrong order also fails. The three array references share one N, so tables of
// different lengths do not compile. The expected side is a bare pointer with no length: the caller
// must supply at least N elements.
template <size_t N>
void ExpectConnections(const int (&state)[N], const int (&addr)[N], const int (&port)[N],
                       const Connection* connections) {
  // The message counts from 1: a mismatch at k = 0 is reported as connection 1, one at k = 3 as
  // connection 4.
  for (size_t k = 0; k < N; ++k) {
    EXPECT_EQ(state[k], connections[k].state) << "connection " << k + 1;
    EXPECT_EQ(addr[k], connections[k].peerAddr) << "connection " << k + 1;
    EXPECT_EQ(port[k], connections[k].peerPort) << "connection " << k + 1;
  }
}

TEST(FamilyBHeader, FirstGenerationStatusTablesHoldOneConnectionPerPort) {
  namespace fg = zenta_family_b::first_generation;
  // A wrong count stops the build here, before a test can run.
  static_assert(fg::kServersPerPort == 1);
  // The address of the single kConnection serves as an array of one. This holds only while the
  // tables have one row, since the helper takes N from them and reads connections[0] up to
  // connections[N - 1].
  ExpectConnections(fg::kStatusConnState, fg::kStatusConnPeerAddr, fg::kStatusConnPeerPort, &kConnection);
  EXPECT_EQ(IDC_QCOM_DEVICE_PORT, kStatusDevicePort);
}

TEST(FamilyBHeader, FourConnectionStatusTablesHoldFourConnectionsInOrder) {
  namespace fc = zenta_family_b::four_connection;
  static_assert(fc::kServersPerPort == 4);
  // N is deduced from the header's tables, so with four rows the loop compares kConnections4[0] to
  // kConnections4[3] in that order.
  ExpectConnections(fc::kStatusConnState, fc::kStatusConnPeerAddr, fc::kStatusConnPeerPort, kConnections4);
}

// The names the page code shares between the families, with family B's numbers.
TEST(FamilyBHeader, SharedNamesCarryFamilyBNumbers) {
  // Each row keeps the header's value, the expected number and the name as text. The text is
  // needed because a failure would otherwise print two bare numbers. A name added to the shared
  // header is not checked until it gets a row here.
  const struct { int named, number; const char* name; } names[] = {
      {IDD_SETTING_COM1, kSettingCom1, "IDD_SETTING_COM1"}, {IDD_SETTING_COM2, kSettingCom2, "IDD_SETTING_COM2"},
      {IDD_BATCH_COM1, kBatchCom1, "IDD_BATCH_COM1"},       {IDD_BATCH_COM2, kBatchCom2, "IDD_BATCH_COM2"},
      {IDD_QUERY_COM, kQueryCom, "IDD_QUERY_COM"},          {IDD_QUERY_INFO, kQueryInfo, "IDD_QUERY_INFO"},
      {IDD_QUERY_NET, kQueryNet, "IDD_QUERY_NET"},
      {IDC_COM_WORK_MODE, kSettingPage.workMode, "IDC_COM_WORK_MODE"},
      {IDC_COM_DEVICE_PORT, kSettingPage.devicePort, "IDC_COM_DEVICE_PORT"},
      {IDC_COM_USE_VIRTUAL_PORT, kSettingPage.useBox, "IDC_COM_USE_VIRTUAL_PORT"},
      {IDC_COM_LOCAL_IP, kSettingPage.localIp, "IDC_COM_LOCAL_IP"},
      {IDC_COM_SERIAL_MODE, kSettingPage.serialMode, "IDC_COM_SERIAL_MODE"},
      {IDC_COM_FLOW_CTRL, kSettingPage.flowCtrl, "IDC_COM_FLOW_CTRL"},
      {IDC_COM_ADVANCED, kSettingPage.advanced, "IDC_COM_ADVANCED"},
      {IDC_COM_BAUD, kSettingPage.baud, "IDC_COM_BAUD"},
      {IDC_BCOM_WORK_MODE, kBatchPage.workMode, "IDC_BCOM_WORK_MODE"},
      {IDC_BCOM_DEVICE_PORT, kBatchPage.devicePort, "IDC_BCOM_DEVICE_PORT"},
      {IDC_BCOM_USE_VIRTUAL_PORT, kBatchPage.useBox, "IDC_BCOM_USE_VIRTUAL_PORT"},
      {IDC_BCOM_FLOW_CTRL, kBatchPage.flowCtrl, "IDC_BCOM_FLOW_CTRL"},
      {IDC_QCOM_WORK_MODE, kStatusPage.workMode, "IDC_QCOM_WORK_MODE"},
      {IDC_QCOM_FLOW_CTRL, kStatusPage.flowCtrl, "IDC_QCOM_FLOW_CTRL"},
      {IDC_QCOM_FLOW_STATE, kStatusPage.flowState, "IDC_QCOM_FLOW_STATE"},
      {IDS_SETTING_CAPTION, kSettingCaption, "IDS_SETTING_CAPTION"},
      {IDS_STATUS_CAPTION, kStatusCaption, "IDS_STATUS_CAPTION"},
      {IDS_NOT_CONNECTED, kNotConnected, "IDS_NOT_CONNECTED"},
      {IDS_CONNECTED, kConnected, "IDS_CONNECTED"},
      {IDS_PORT_SETTING_TITLE, kPortSettingTitle, "IDS_PORT_SETTING_TITLE"},
      {IDS_PORT_STATUS_TITLE, kPortStatusTitle, "IDS_PORT_STATUS_TITLE"},
      {IDS_DUPLICATE_PORT, kDuplicatePort, "IDS_DUPLICATE_PORT"},
      {IDS_PASSWORD_MISMATCH, kPasswordMismatch, "IDS_PASSWORD_MISMATCH"},
      {IDS_DEFAULT_SAVED, kDefaultSaved, "IDS_DEFAULT_SAVED"},
  };
  // EXPECT_EQ rather than ASSERT_EQ lets one run list each wrong name.
  for (const auto& n : names) EXPECT_EQ(n.named, n.number) << n.name;
}

}  // namespace

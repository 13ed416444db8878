// Family B's numbers as the first-generation and ElvrenQw devices' tools know them, written out
// here rather than taken from resources/familyB/resource.h, so that the probes catch a wrong
// number in the header as well as in a template.
#pragma once

namespace family_b_numbers {

// Dialogs.
constexpr int kSettingCom1 = 196, kSettingCom2 = 18012, kBatchCom1 = 198, kBatchCom2 = 18013, kQueryCom = 18011;
constexpr int kQueryInfo = 144, kQueryNet = 200;

// Controls the settings (COM) and batch (BCOM) port pages of both layouts share.
struct PortPageIds {
  int workMode, devicePort, useBox, localIp, serialMode, flowCtrl, advanced, baud, dataBits, parity, stopBits;
};
constexpr PortPageIds kSettingPage = {1041, 1042, 1044, 1060, 1008, 1034, 1014, 1045, 1040, 1032, 1033};
constexpr PortPageIds kBatchPage = {1027, 1055, 18000, 1060, 1008, 1062, 1014, 1045, 1040, 1032, 1033};

struct Server {
  int addr, port;
};
// One server per port (first generation).
constexpr Server kSettingServer = {1074, 1030};
constexpr Server kBatchServer = {1073, 1030};
// Four servers on one port (ElvrenQw): 196 and 18012, 198, 18013.
constexpr Server kSettingServers4[4] = {{18009, 18002}, {1075, 1031}, {1076, 1036}, {1077, 1035}};
constexpr Server kBatchServers4[4] = {{18001, 18002}, {1074, 1031}, {1075, 1036}, {1076, 1035}};
constexpr Server kReducedBatchServers4[4] = {{18001, 18002}, {1074, 1031}, {1075, 1032}, {1076, 1033}};

// The status port page 18011.
struct StatusPageIds {
  int workMode, useBox, baud, dataBits, parity, stopBits, serialMode, flowCtrl, flowState, interval, maxFrame;
};
constexpr StatusPageIds kStatusPage = {1027, 1000, 1045, 1040, 1032, 1033, 1008, 1049, 1050, 1047, 1048};
struct Connection {
  int state, peerAddr, peerPort;
};
constexpr Connection kConnection = {1043, 1002, 1042};  // first generation, beside the device port
constexpr int kStatusDevicePort = 1004;
constexpr Connection kConnections4[4] = {{18004, 18001, 18003}, {1044, 1074, 18008}, {1046, 1075, 18005}, {1051, 1076, 18006}};

// Strings.
constexpr int kPasswordMismatch = 157, kPasswordPrompt = 158, kSettingCaption = 201, kLoadDefault = 202,
              kSaveDefault = 203, kDefaultSaved = 205, kDefaultSaveFailed = 206, kDefaultPrompt = 207,
              kAdvancedCaption = 208, kStatusCaption = 209, kNotConnected = 210, kConnected = 211,
              kSerialMode232 = 212, kPortSettingTitle = 213, kPortStatusTitle = 214, kDuplicatePort = 215,
              kBatchCaption = 32790;

}  // namespace family_b_numbers

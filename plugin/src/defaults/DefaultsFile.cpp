#include "defaults/DefaultsFile.h"

#include "defaults/IniFile.h"

namespace zenta {

namespace {
// Built-in defaults of the second-generation file.
constexpr int kUseStaticIp = 1;
constexpr const char* kAddr = "10.1.1.10";
constexpr const char* kNetMask = "255.0.0.0";
constexpr const char* kGateway = "0.0.0.0";
constexpr const char* kDns = "0.0.0.0";
constexpr int kBaudrate = 9600, kDatabit = 8, kSerialMode = 1, kParity = 0, kStopbit = 1, kFlowCtrl = 0;
constexpr int kMaxFrameLength = 1000, kIntervalTimeout = 20;
constexpr int kFirstLocalPort = 8000, kPeerPort = 8000, kWorkMode = 0, kUseSocket = 0;
constexpr const char* kFirstPeer = "10.1.1.1";
constexpr const char* kUnusedPeer = "0.0.0.0";

CIniFile Open(const CString& path) {
  CIniFile ini;
  ini.SetFileName(path);
  return ini;
}

CString Section(const char* prefix, int index) {
  CString s;
  s.Format("%s%d", prefix, index);
  return s;
}
}  // namespace

CString DefaultsFilePath(const CString& hostDirectory, unsigned modelCode) {
  CString name;
  name.Format("%04X.ini", modelCode);
  return hostDirectory + "Default\\" + name;
}

void DefaultsFile::ReadNetwork(NetSetting& net) const {
  CIniFile ini = Open(m_path);
  net.UseStaticIp = ini.GetInt("Network", "UseStaticIp", kUseStaticIp);
  SetText(net.Addr, ini.GetString("Network", "Addr", kAddr));
  SetText(net.NetMask, ini.GetString("Network", "NetMask", kNetMask));
  SetText(net.Gateway, ini.GetString("Network", "Gateway", kGateway));
  SetText(net.DNS, ini.GetString("Network", "DNS", kDns));
}

void DefaultsFile::ReadAll(DeviceRecords& records) const {
  ReadNetwork(records.Net());
  CIniFile ini = Open(m_path);
  const int ports = records.Model().PortCount;
  for (int p = 0; p < ports; ++p) {
    CString sec = Section("COM", p);
    PortSetting& port = records.Ports()[p];
    port.Baudrate = ini.GetInt(sec, "Baudrate", kBaudrate);
    port.Databit = ini.GetInt(sec, "Databit", kDatabit);
    port.WorkMode = ini.GetInt(sec, "WorkMode", kSerialMode);
    port.Parity = ini.GetInt(sec, "Parity", kParity);
    port.Stopbit = ini.GetInt(sec, "Stopbit", kStopbit);
    port.FlowCtrl = ini.GetInt(sec, "FlowCtrl", kFlowCtrl);
    port.MaxFrameLength = ini.GetInt(sec, "MaxFrameLength", kMaxFrameLength);
    port.IntervalTimeout = ini.GetInt(sec, "IntervalTimeout", kIntervalTimeout);
  }
  const int perPort = records.Model().ConnectionsPerPort;
  for (int k = 0; k < records.SocketCount(); ++k) {
    CString sec = Section("Socket", k);
    SocketSetting& socket = records.Sockets()[k];
    socket.LocalPort = ini.GetInt(sec, "LocalPort", kFirstLocalPort + k);
    SetText(socket.PeerAddr, ini.GetString(sec, "PeerAddr", k % perPort == 0 ? kFirstPeer : kUnusedPeer));
    socket.PeerPort = ini.GetInt(sec, "PeerPort", kPeerPort);
    socket.WorkMode = ini.GetInt(sec, "WorkMode", kWorkMode);
    socket.UseSocket = ini.GetInt(sec, "UseSocket", kUseSocket);
  }
}

}  // namespace zenta

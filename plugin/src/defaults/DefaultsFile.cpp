#include "defaults/DefaultsFile.h"

#include "defaults/IniFile.h"
#include "device/TextField.h"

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

namespace {
void ReadPort(CIniFile& ini, int p, PortSetting& port, bool sheetOrder) {
  CString sec = Section("COM", p);
  if (sheetOrder) {
    port.WorkMode = ini.GetInt(sec, "WorkMode", kSerialMode);
    port.FlowCtrl = ini.GetInt(sec, "FlowCtrl", kFlowCtrl);
    port.Baudrate = ini.GetInt(sec, "Baudrate", kBaudrate);
    port.Databit = ini.GetInt(sec, "Databit", kDatabit);
    port.Parity = ini.GetInt(sec, "Parity", kParity);
    port.Stopbit = ini.GetInt(sec, "Stopbit", kStopbit);
  } else {
    port.Baudrate = ini.GetInt(sec, "Baudrate", kBaudrate);
    port.Databit = ini.GetInt(sec, "Databit", kDatabit);
    port.WorkMode = ini.GetInt(sec, "WorkMode", kSerialMode);
    port.Parity = ini.GetInt(sec, "Parity", kParity);
    port.Stopbit = ini.GetInt(sec, "Stopbit", kStopbit);
    port.FlowCtrl = ini.GetInt(sec, "FlowCtrl", kFlowCtrl);
  }
  port.MaxFrameLength = ini.GetInt(sec, "MaxFrameLength", kMaxFrameLength);
  port.IntervalTimeout = ini.GetInt(sec, "IntervalTimeout", kIntervalTimeout);
}

void ReadSocket(CIniFile& ini, int k, int perPort, SocketSetting& socket) {
  CString sec = Section("Socket", k);
  socket.LocalPort = ini.GetInt(sec, "LocalPort", kFirstLocalPort + k);
  SetText(socket.PeerAddr, ini.GetString(sec, "PeerAddr", k % perPort == 0 ? kFirstPeer : kUnusedPeer));
  socket.PeerPort = ini.GetInt(sec, "PeerPort", kPeerPort);
  socket.WorkMode = ini.GetInt(sec, "WorkMode", kWorkMode);
  socket.UseSocket = ini.GetInt(sec, "UseSocket", kUseSocket);
}
}  // namespace

void DefaultsFile::LoadIntoSheet(NetSetting* net, PortSetting* ports, SocketSetting* sockets,
                                 const ModelProfile& model) const {
  if (net) ReadNetwork(*net);
  CIniFile ini = Open(m_path);
  if (ports) {
    for (int p = 0; p < model.PortCount; ++p) {
      ports[p].PortIndex = p;
      ReadPort(ini, p, ports[p], true);
    }
  }
  if (sockets) {
    const int perPort = model.ConnectionsPerPort;
    for (int k = 0; k < model.SocketCount; ++k) {
      sockets[k].PortIndex = k / perPort;
      sockets[k].ConnectionIndex = k % perPort;
      ReadSocket(ini, k, perPort, sockets[k]);
    }
  }
}

bool DefaultsFile::SaveStaticFlag(const NetSetting& net) const {
  return Open(m_path).WriteInt("Network", "UseStaticIp", net.UseStaticIp) != 0;
}

void DefaultsFile::SaveRest(const NetSetting* net, const PortSetting* ports, const SocketSetting* sockets,
                            const ModelProfile& model, bool useSocketAsZero) const {
  CIniFile ini = Open(m_path);
  if (net) {
    ini.WriteString("Network", "Addr", TextOf(net->Addr));
    ini.WriteString("Network", "NetMask", TextOf(net->NetMask));
    ini.WriteString("Network", "Gateway", TextOf(net->Gateway));
    ini.WriteString("Network", "DNS", TextOf(net->DNS));
  }
  if (ports) {
    for (int p = 0; p < model.PortCount; ++p) {
      CString sec = Section("COM", p);
      const PortSetting& port = ports[p];
      ini.WriteInt(sec, "WorkMode", port.WorkMode);
      ini.WriteInt(sec, "FlowCtrl", port.FlowCtrl);
      ini.WriteInt(sec, "Baudrate", port.Baudrate);
      ini.WriteInt(sec, "Databit", port.Databit);
      ini.WriteInt(sec, "Parity", port.Parity);
      ini.WriteInt(sec, "Stopbit", port.Stopbit);
      ini.WriteInt(sec, "MaxFrameLength", port.MaxFrameLength);
      ini.WriteInt(sec, "IntervalTimeout", port.IntervalTimeout);
    }
  }
  if (sockets) {
    for (int k = 0; k < model.SocketCount; ++k) {
      CString sec = Section("Socket", k);
      const SocketSetting& socket = sockets[k];
      ini.WriteInt(sec, "LocalPort", socket.LocalPort);
      ini.WriteString(sec, "PeerAddr", TextOf(socket.PeerAddr));
      ini.WriteInt(sec, "PeerPort", socket.PeerPort);
      ini.WriteInt(sec, "WorkMode", socket.WorkMode);
      ini.WriteInt(sec, "UseSocket", useSocketAsZero ? 0 : socket.UseSocket);
    }
  }
}

void DefaultsFile::ReadAll(DeviceRecords& records) const {
  ReadNetwork(records.Net());
  CIniFile ini = Open(m_path);
  for (int p = 0; p < records.Model().PortCount; ++p) ReadPort(ini, p, records.Ports()[p], false);
  const int perPort = records.Model().ConnectionsPerPort;
  for (int k = 0; k < records.SocketCount(); ++k) ReadSocket(ini, k, perPort, records.Sockets()[k]);
}

}  // namespace zenta

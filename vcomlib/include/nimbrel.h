// The functions of Nimbrel.dll. The DLL exports them under their decorated caller-cleans names
// (Nimbrel.def). Inside the library (NIMBREL_BUILD) these are plain C functions; a program that
// links against Nimbrel's import library binds the decorated names through the labels below.
#pragma once
#include <windows.h>

#ifdef NIMBREL_BUILD
#define NIMBREL_EXPORT(decorated)
#else
// The quotes let the assembler take the "?" and "@" of the decorated names.
#define NIMBREL_EXPORT(decorated) __asm__("\"_" decorated "\"")
#endif

// Parameter blocks of the parameter calls; the port number (driver index) comes first.
typedef struct _Set_Param {
  unsigned long port;  // must not be 0
  unsigned char data[24];
} _Set_Param;  // 28 bytes, the rest is between the caller and the driver

typedef struct _DEV_PARAM {
  unsigned long port;  // must not be 0
  DCB dcb;             // Windows 9x: the port's device-control block
} _DEV_PARAM;          // 32 bytes

typedef struct _COM_GET_PARAMETER {
  unsigned long port;      // must not be 0
  unsigned long baudRate;  // offset 4
  unsigned char other1[24];
  unsigned char stopBits;  // offset 32: 0 = 1, 1 = 1.5, 2 = 2
  unsigned char parity;    // offset 33: 0 none, 1 odd, 2 even, 3 mark, 4 space
  unsigned char dataBits;  // offset 34
  unsigned char other2[49];
} _COM_GET_PARAMETER;      // 84 bytes

#ifdef __cplusplus
extern "C" {
#endif

// Driver installation and the management port.
int InitDevice(int* needReboot) NIMBREL_EXPORT("?InitDevice@@YAHPAH@Z");
int WINAPI stdInitDevice(void) NIMBREL_EXPORT("?stdInitDevice@@YGHXZ");
int EnumationComNumber(unsigned long create, int* needReboot) NIMBREL_EXPORT("?EnumationComNumber@@YAHKPAH@Z");

// Data, event and parameter calls on the management port.
unsigned long WriteToCom(unsigned long port, unsigned long* length, unsigned char* data)
    NIMBREL_EXPORT("?WriteToCom@@YAKKPAKPAE@Z");
int ReadFromCom(unsigned long port, unsigned long* length, unsigned char* data)
    NIMBREL_EXPORT("?ReadFromCom@@YAHKPAKPAE@Z");
int RegEvent(unsigned long port, void* event) NIMBREL_EXPORT("?RegEvent@@YAHKPAX@Z");
int UnRegEvent(unsigned long port) NIMBREL_EXPORT("?UnRegEvent@@YAHK@Z");
int RegSetEvent(unsigned long port, void* event) NIMBREL_EXPORT("?RegSetEvent@@YAHKPAX@Z");
int UnRegSetEvent(unsigned long port, void* event) NIMBREL_EXPORT("?UnRegSetEvent@@YAHKPAX@Z");
int GetWrittenCount(unsigned long port, unsigned long* count) NIMBREL_EXPORT("?GetWrittenCount@@YAHKPAK@Z");
int GetReadExtendTimeout(unsigned long* value) NIMBREL_EXPORT("?GetReadExtendTimeout@@YAHPAK@Z");
int SetReadExtendTimeout(unsigned long* value) NIMBREL_EXPORT("?SetReadExtendTimeout@@YAHPAK@Z");
int GetSetParam(_Set_Param* block) NIMBREL_EXPORT("?GetSetParam@@YAHPAU_Set_Param@@@Z");
int Win9xGetSetParam(_DEV_PARAM* block) NIMBREL_EXPORT("?Win9xGetSetParam@@YAHPAU_DEV_PARAM@@@Z");
int ComGetParam(_COM_GET_PARAMETER* block) NIMBREL_EXPORT("?ComGetParam@@YAHPAU_COM_GET_PARAMETER@@@Z");
int GetComPara(int port, int* baud, int* dataBits, int* parity, int* stopBits)
    NIMBREL_EXPORT("?GetComPara@@YAHHPAH000@Z");

// Virtual port removal: which 0 every virtual port, -1 also every non-built-in COM port device,
// n the virtual port COMn. UninstallVirtualCom returns 1 when everything it selected was removed;
// 0 when a selected device or serial device map value could not be removed, on Windows 9x, or
// when the device list cannot be made.
int UninstallVirtualCom(int which) NIMBREL_EXPORT("?UninstallVirtualCom@@YAHH@Z");
// Every virtual port: UninstallVirtualCom(0)'s result; Windows 9x deletes the virtual port keys and
// returns 1. UninstallDriver forwards.
int UninstallVirtualComDriver(void) NIMBREL_EXPORT("?UninstallVirtualComDriver@@YAHXZ");
int WINAPI UninstallDriver(void) NIMBREL_EXPORT("?UninstallDriver@@YGHXZ");

// Port survey.
int GetMaxComNum(void) NIMBREL_EXPORT("?GetMaxComNum@@YAHXZ");
int GetManageComNumber(void) NIMBREL_EXPORT("?GetManageComNumber@@YAHXZ");
int IsComOpenedOrComError(int comNumber) NIMBREL_EXPORT("?IsComOpenedOrComError@@YAHH@Z");
int IsComNumUsed(int comNumber) NIMBREL_EXPORT("?IsComNumUsed@@YAHH@Z");
int IsVirtualCom(int comNumber) NIMBREL_EXPORT("?IsVirtualCom@@YAHH@Z");
int IsVirtualComV2(int comNumber) NIMBREL_EXPORT("?IsVirtualComV2@@YAHH@Z");
int GetComNumFromVirtualComIndex(int portIndex) NIMBREL_EXPORT("?GetComNumFromVirtualComIndex@@YAHH@Z");
int GetComInfo(unsigned char* table, int length) NIMBREL_EXPORT("?GetComInfo@@YAHPAEH@Z");

// Port renaming.
unsigned long ChangeComNumber(unsigned long oldNumber, unsigned long newNumber)
    NIMBREL_EXPORT("?ChangeComNumber@@YAKKK@Z");
unsigned long PnPRefresh(void) NIMBREL_EXPORT("?PnPRefresh@@YAKXZ");

#ifdef __cplusplus
}
#endif

// GetComInfo status bytes.
enum {
  COMINFO_FREE = 0,
  COMINFO_MAP_ONLY = 1,     // a virtual port in the serial device map whose device was not seen
  COMINFO_DEVICE_ONLY = 2,  // a virtual port device without a serial device map entry
  COMINFO_VIRTUAL = 3,      // a virtual port with device and map entry
  COMINFO_TAKEN = 255       // taken by something else, or undetermined
};

#ifdef __cplusplus
static_assert(sizeof(_Set_Param) == 28, "_Set_Param is 28 bytes");
static_assert(sizeof(_DEV_PARAM) == 32, "_DEV_PARAM is 32 bytes");
static_assert(sizeof(_COM_GET_PARAMETER) == 84, "_COM_GET_PARAMETER is 84 bytes");
#endif

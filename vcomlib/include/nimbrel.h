// The functions of Nimbrel.dll. The DLL exports them under their decorated caller-cleans names
// (Nimbrel.def); these C declarations are what the library's code and tests link against.
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// Port survey.
int GetMaxComNum(void);
int GetManageComNumber(void);
int IsComOpenedOrComError(int comNumber);
int IsComNumUsed(int comNumber);
int IsVirtualCom(int comNumber);
int IsVirtualComV2(int comNumber);
int GetComNumFromVirtualComIndex(int portIndex);
int GetComInfo(unsigned char* table, int length);

// Port renaming.
unsigned long ChangeComNumber(unsigned long oldNumber, unsigned long newNumber);
unsigned long PnPRefresh(void);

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

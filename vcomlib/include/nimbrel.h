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

#ifdef __cplusplus
extern "C" {
#endif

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

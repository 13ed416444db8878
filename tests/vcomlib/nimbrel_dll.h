// Loads the built Nimbrel.dll and finds its exports by the decorated names the installer binds.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

// Holds one load of Nimbrel.dll for the life of the object and calls its exports by name, so a
// test needs no import library. Each wrapper looks its function up again through Get and calls the
// result at once; a test therefore checks Loaded() before it uses a wrapper.
class NimbrelDll {
 public:
  NimbrelDll() : module_(LoadLibraryA("Nimbrel.dll")) {}
  ~NimbrelDll() {
    if (module_) FreeLibrary(module_);
  }
  bool Loaded() const { return module_ != nullptr; }
  HMODULE Module() const { return module_; }

  template <typename F>
  F Get(const char* decoratedName) const {
    // Nothing checks this cast: the decorated name and F must describe the same signature and
    // change together. A failed lookup is recorded as a test failure and gives null.
    F f = module_ ? (F)(void*)GetProcAddress(module_, decoratedName) : nullptr;
    EXPECT_NE(f, nullptr) << decoratedName;
    return f;
  }

  // The exports under test, as the installer declares them.
  int GetMaxComNum() const { return Get<int (*)()>("?GetMaxComNum@@YAHXZ")(); }
  int GetManageComNumber() const { return Get<int (*)()>("?GetManageComNumber@@YAHXZ")(); }
  int IsComOpenedOrComError(int n) const { return Get<int (*)(int)>("?IsComOpenedOrComError@@YAHH@Z")(n); }
  int IsComNumUsed(int n) const { return Get<int (*)(int)>("?IsComNumUsed@@YAHH@Z")(n); }
  int IsVirtualCom(int n) const { return Get<int (*)(int)>("?IsVirtualCom@@YAHH@Z")(n); }
  int IsVirtualComV2(int n) const { return Get<int (*)(int)>("?IsVirtualComV2@@YAHH@Z")(n); }
  int GetComNumFromVirtualComIndex(int i) const {
    return Get<int (*)(int)>("?GetComNumFromVirtualComIndex@@YAHH@Z")(i);
  }
  int GetComInfo(unsigned char* table, int length) const {
    return Get<int (*)(unsigned char*, int)>("?GetComInfo@@YAHPAEH@Z")(table, length);
  }
  // In the name, YA stands for __cdecl and each K for unsigned long: the result, then both
  // parameters.
  unsigned long ChangeComNumber(unsigned long from, unsigned long to) const {
    return Get<unsigned long (*)(unsigned long, unsigned long)>("?ChangeComNumber@@YAKKK@Z")(from, to);
  }
  unsigned long PnPRefresh() const { return Get<unsigned long (*)()>("?PnPRefresh@@YAKXZ")(); }

 private:
  HMODULE module_;
};

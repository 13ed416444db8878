// Owners of Windows handles: each holds one handle and closes it when it goes, so that no path
// closes by hand and no early return leaks. They move but do not copy.
//
//   OwnedKey key;
//   if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) return;
//   RegQueryValueExA(key.Get(), ...);   // closed on every way out
#pragma once
#include <windows.h>
#include <setupapi.h>

template <typename Traits>
class HandleOwner {
 public:
  using Handle = typename Traits::Handle;

  HandleOwner() = default;
  explicit HandleOwner(Handle handle) : handle_(handle) {}
  ~HandleOwner() { Reset(); }
  HandleOwner(HandleOwner&& other) noexcept : handle_(other.Release()) {}
  HandleOwner& operator=(HandleOwner&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;

  Handle Get() const { return handle_; }
  bool Valid() const { return Traits::IsValid(handle_); }
  explicit operator bool() const { return Valid(); }
  // Closes the handle held and takes `handle` (by default none).
  void Reset(Handle handle = Traits::None()) {
    if (Traits::IsValid(handle_)) Traits::Close(handle_);
    handle_ = handle;
  }
  // Where a call that makes a handle writes it; the handle held before is closed first.
  Handle* Receive() {
    Reset();
    return &handle_;
  }
  // Gives the handle up without closing it.
  Handle Release() {
    Handle handle = handle_;
    handle_ = Traits::None();
    return handle;
  }

 private:
  Handle handle_ = Traits::None();
};

// Kernel objects (events, mutexes, files and ports, tokens): failures give NULL or
// INVALID_HANDLE_VALUE depending on the call, so neither is closed.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return NULL; }
  static bool IsValid(Handle h) { return h != NULL && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { CloseHandle(h); }
};
using OwnedHandle = HandleOwner<KernelHandleTraits>;

// Registry keys (SetupDiOpenDevRegKey fails with INVALID_HANDLE_VALUE, the others leave NULL).
struct RegKeyTraits {
  using Handle = HKEY;
  static Handle None() { return NULL; }
  static bool IsValid(Handle h) { return h != NULL && h != (HKEY)INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { RegCloseKey(h); }
};
using OwnedKey = HandleOwner<RegKeyTraits>;

// Device information sets.
struct DeviceInfoSetTraits {
  using Handle = HDEVINFO;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(Handle h) { return h != NULL && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { SetupDiDestroyDeviceInfoList(h); }
};
using OwnedDeviceInfoSet = HandleOwner<DeviceInfoSetTraits>;

// Local memory (LocalAlloc) seen as a T*.
template <typename T>
struct LocalMemoryTraits {
  using Handle = T*;
  static Handle None() { return NULL; }
  static bool IsValid(Handle p) { return p != NULL; }
  static void Close(Handle p) { LocalFree((HLOCAL)p); }
};
template <typename T>
using OwnedLocal = HandleOwner<LocalMemoryTraits<T>>;

// Loaded libraries.
struct LibraryTraits {
  using Handle = HMODULE;
  static Handle None() { return NULL; }
  static bool IsValid(Handle h) { return h != NULL; }
  static void Close(Handle h) { FreeLibrary(h); }
};
using OwnedLibrary = HandleOwner<LibraryTraits>;

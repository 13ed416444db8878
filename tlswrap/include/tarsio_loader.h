// Binds Tarsio.dll's eight exports at run time by name, for programs that also link OpenSSL
// themselves (OpenSSL has an OPENSSL_init of its own, so the import library cannot be used there).
#pragma once
#include <windows.h>

struct TarsioApi {
  int (*init)(int server) = nullptr;
  void (*uninit)() = nullptr;
  int (*connect)(int socket) = nullptr;
  int (*accept)(int socket) = nullptr;
  int (*read)(int connection, void* buffer, int length) = nullptr;
  int (*write)(int connection, const void* buffer, int length) = nullptr;
  int (*pending)(int connection) = nullptr;
  int (*shutdown)(int connection) = nullptr;

  // Loads the library (by default from the program's own directory search) and binds every export.
  bool load(const char* path = "Tarsio.dll") {
    module_ = LoadLibraryA(path);
    if (!module_) return false;
    return bind(init, "OPENSSL_init") && bind(uninit, "OPENSSL_uninit") &&
           bind(connect, "OPENSSL_connect") && bind(accept, "OPENSSL_accept") &&
           bind(read, "OPENSSL_read") && bind(write, "OPENSSL_write") &&
           bind(pending, "OPENSSL_pending") && bind(shutdown, "OPENSSL_shutdown");
  }

 private:
  template <typename Fn>
  bool bind(Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    return slot != nullptr;
  }
  HMODULE module_ = nullptr;
};

// pthread_once for the project's DLLs (the link wraps every call to it, see
// classlib/CMakeLists.txt). The runtime's own one registers a cancellation handler, and with it
// takes the thread runtime's storage slot, which that statically linked runtime never gives back:
// the unwinder calls it while the DLL starts, so every load would cost the host process a slot
// (about 1088 of them). This one keeps the runtime's values (0 not run, 1 done) and needs no
// per-thread storage; 2 marks an init function running on another thread.
#include <pthread.h>
#include <windows.h>

extern "C" int __wrap_pthread_once(pthread_once_t* once, void (*init)(void)) {
  volatile LONG* state = reinterpret_cast<volatile LONG*>(once);
  for (;;) {
    const LONG seen = InterlockedCompareExchange(state, 2, 0);
    if (seen == 1) return 0;
    if (seen == 0) {
      init();
      InterlockedExchange(state, 1);
      return 0;
    }
    Sleep(0);  // another thread runs `init`
  }
}

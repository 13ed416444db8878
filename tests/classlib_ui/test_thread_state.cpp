// The class library's per-thread state: call frames keep it while they live; the outermost one
// drops the temporary window and menu objects and frees the thread's state, so a DLL leaves
// nothing with a thread once its exports returned.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "classlib/classlib.h"
#include "thread_state.h"

namespace {

// Runs `body` on a thread of its own, which starts without class-library state.
void OnFreshThread(const std::function<void()>& body) {
  std::thread(body).join();
}

struct HiddenWindowAndMenu {
  HWND window = CreateWindowExA(0, "STATIC", "temporary", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HMENU menu = CreatePopupMenu();
  ~HiddenWindowAndMenu() {
    DestroyWindow(window);
    DestroyMenu(menu);
  }
};

}  // namespace

TEST(ThreadState, TheOutermostFrameDropsTheTemporariesAndFreesTheState) {
  OnFreshThread([] {
    HiddenWindowAndMenu handles;
    ASSERT_NE(handles.window, nullptr);
    AFX_MODULE_STATE other;
    {
      AFX_CALL_FRAME outer;
      CWnd* window = CWnd::FromHandle(handles.window);
      {
        AFX_MANAGE_STATE(&other);  // an inner frame
        EXPECT_EQ(AfxGetModuleState(), &other);
        EXPECT_EQ(CWnd::FromHandle(handles.window), window);
        CMenu::FromHandle(handles.menu);
      }
      EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
      // The inner frame kept the thread's objects: same wrapper, both still held.
      EXPECT_EQ(CWnd::FromHandle(handles.window), window);
      ASSERT_NE(AfxThreadState::Find(), nullptr);
      EXPECT_EQ(AfxThreadState::Find()->tempWindows.Size(), 1u);
      EXPECT_EQ(AfxThreadState::Find()->tempMenus.Size(), 1u);
      EXPECT_EQ(AfxThreadState::Find()->frames, 1);
    }
    EXPECT_EQ(AfxThreadState::Find(), nullptr) << "the thread kept its state after its outermost frame";
  });
}

// A caller that made a module state current outside every frame keeps it; the objects the frame
// made go all the same.
TEST(ThreadState, AModuleStateSetOutsideTheFramesOutlivesThem) {
  OnFreshThread([] {
    HiddenWindowAndMenu handles;
    AFX_MODULE_STATE caller;
    AfxSetModuleState(&caller);
    {
      AFX_CALL_FRAME frame;
      CWnd::FromHandle(handles.window);
      CMenu::FromHandle(handles.menu);
    }
    ASSERT_NE(AfxThreadState::Find(), nullptr);
    EXPECT_EQ(AfxGetModuleState(), &caller);
    EXPECT_EQ(AfxThreadState::Find()->tempWindows.Size(), 0u);
    EXPECT_EQ(AfxThreadState::Find()->tempMenus.Size(), 0u);
    AfxSetModuleState(nullptr);
    AfxDllThreadDetach();  // as a DLL's entry point does when the thread ends
    EXPECT_EQ(AfxThreadState::Find(), nullptr);
  });
}

// A creation hook still waiting when the thread's state goes is removed with it: no hook procedure
// of the module stays on the thread (it would run from an unloaded image). A hook left in place
// would make itself a new state on the next window's creation.
TEST(ThreadState, ACreationHookLeftBehindGoesWithTheState) {
  OnFreshThread([] {
    CWnd waiting;
    {
      AFX_CALL_FRAME frame;
      AfxHookWindowCreate(&waiting);
    }
    ASSERT_EQ(AfxThreadState::Find(), nullptr);
    HWND later = CreateWindowExA(0, "STATIC", "later", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(AfxThreadState::Find(), nullptr) << "the creation hook still ran";
    DestroyWindow(later);
  });
}

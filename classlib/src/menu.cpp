/*
 * Wraps a Win32 menu handle in an object that destroys the menu in its destructor unless Detach
 * has taken the handle out first. Attach, LoadMenu and CreatePopupMenu work only on an empty
 * object, so a held handle is never overwritten. Wrappers for unowned handles live in the thread's
 * temporary map, those for pop-ups in a cache inside their parent.
 */
#include "classlib/menu.h"

#include "classlib/module.h"
#include "classlib/window.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  return AfxThreadState::Get().tempMenus.Get(menu, [](HMENU h) { return ::IsMenu(h) != FALSE; });
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  // Pop-up wrappers let go before they are deleted, or their destructors would destroy menus that
  // still belong to this one.
  for (auto& sub : m_subMenus) sub.second->Detach();
  m_subMenus.clear();
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::LoadMenu(UINT id) {
  if (m_hMenu) return FALSE;
  m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  return m_hMenu != nullptr;
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU h = Detach();  // the pop-ups go with their menu
  return ::DestroyMenu(h);
}

CMenu* CMenu::GetSubMenu(int position) const {
  HMENU sub = ::GetSubMenu(m_hMenu, position);
  if (!sub) return nullptr;
  auto& slot = m_subMenus[sub];
  // A repeated call for the same pop-up returns the same wrapper, which lives until Detach.
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->Attach(sub);
  }
  return slot.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  int n = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
  text.Empty();
  if (n <= 0) return 0;
  char* buf = text.GetBuffer(n + 1);
  int got = ::GetMenuStringA(m_hMenu, item, buf, n + 1, flags);
  text.ReleaseBuffer(got > 0 ? got : 0);
  return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, ignored);
}

// Vandor.exe's entry point: the one application object and the program's start.
#include <windows.h>

#include "classlib/module.h"
#include "vandor_app.h"

CVandorApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  AFX_MODULE_STATE* state = AfxGetStaticModuleState();
  state->m_hCurrentInstanceHandle = instance;
  state->m_hCurrentResourceHandle = instance;
  theApp.m_hInstance = instance;
  AFX_MANAGE_STATE(state);
  // The program's work is the modal dialog of InitInstance, which returns FALSE when it closed:
  // there is no message loop after it.
  theApp.InitInstance();
  return theApp.ExitInstance();
}

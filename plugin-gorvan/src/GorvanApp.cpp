#include "GorvanApp.h"

#include "classlib/ddx.h"

CGorvanApp::CGorvanApp() {
  // This plug-in's data exchange shows the older prompts ("Please enter an integer.").
  AfxSetPromptStyle(AfxPromptStyle::Older);
}

CGorvanApp::~CGorvanApp() = default;

void CGorvanApp::SaveDeviceNames() {
  CFile file;
  if (!file.Open(NamesFilePath(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite)) return;
  WriteDeviceNames(file);
}

CGorvanApp theApp;

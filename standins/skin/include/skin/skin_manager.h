// The process-wide skin manager the installer talks to: apply-options flags and one loaded style.
//
// A style is a file the manager checks before it takes it: it must exist, be a regular readable
// file and be named with a colour scheme. A loaded style only records what was loaded (path and
// scheme); it changes nothing on the screen, so windows keep the standard Windows look whether or
// not the style loaded. A style that cannot be loaded leaves the previous state untouched.
#pragma once
#include <windows.h>

#include <string>

// Apply-options flags.
enum : DWORD {
  kSkinApplyFrames = 0x0001,  // style the window frames
  kSkinApplyColors = 0x0002,  // use the style's colours for the system colours
};

class CXTPSkinManager {
 public:
  DWORD GetApplyOptions() const { return m_applyOptions; }
  void SetApplyOptions(DWORD options) { m_applyOptions = options; }

  // Loads the style file `stylePath` with the colour scheme `schemeIni` (e.g. "NormalBlue.ini").
  // FALSE when the file is missing or unreadable or no scheme is named; the standard look stays.
  BOOL LoadSkin(const char* stylePath, const char* schemeIni);

  bool IsStyleLoaded() const { return !m_stylePath.empty(); }
  const std::string& StylePath() const { return m_stylePath; }
  const std::string& SchemeName() const { return m_scheme; }

 private:
  DWORD m_applyOptions = 0;
  std::string m_stylePath;
  std::string m_scheme;
};

// The manager of this process (created on first use).
CXTPSkinManager* XTPSkinManager();

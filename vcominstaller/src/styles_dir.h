// Where the installer's skin files lie: the "Styles" directory beside the program.
#pragma once
#include "classlib/strings.h"

// The directory of `programPath` (cut at its last "\"; empty when there is none or it is the
// first character) followed by "\Styles\".
CString StylesDirectoryOf(const CString& programPath);
// StylesDirectoryOf the running program's file.
CString StylesDirectory();

// Reads the export and import tables of a 32-bit Windows DLL from its file (without loading it),
// for tests of what a built plug-in offers and binds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testhost {

struct ExportedName {
  std::string name;  // empty for an export by ordinal only
  uint16_t ordinal;  // biased by the table's ordinal base, as GetProcAddress takes it
  uint32_t rva;      // address of the code (or of the forwarder text) relative to the image
};

struct ExportTable {
  std::string dllName;  // the name recorded in the table
  uint32_t ordinalBase = 0;
  // In ordinal order: one entry per name of each address slot in use (one without a name when none).
  std::vector<ExportedName> entries;
};

struct ImportedName {
  std::string dll;   // as recorded, e.g. "Setting.dll"
  std::string name;  // empty for an import by ordinal
  uint16_t ordinal;  // the ordinal when imported by ordinal, else the hint
};

// Both return false with a reason in *error for a file that is missing, truncated or malformed;
// they never read outside the file's bytes.
bool ReadExportTable(const std::string& path, ExportTable* table, std::string* error);
bool ReadImportTable(const std::string& path, std::vector<ImportedName>* imports, std::string* error);

}  // namespace testhost

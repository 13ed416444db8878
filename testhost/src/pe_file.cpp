/*
 * Reads the export and import tables of a 32-bit DLL straight from its file, without loading it.
 * PeImage holds the bytes and the section list; the two readers find a data directory, then follow
 * its RVAs through Offset to file positions. Open must succeed before anything else is asked of
 * the image. A read outside the file or its sections makes the reader stop and return false with a
 * reason, while a missing directory counts as an empty table.
 */
#include "testhost/pe_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testhost {
namespace {

// A DLL file's bytes with bounds-checked reads and RVA-to-file-offset mapping.
class PeImage {
 public:
  bool Open(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    IMAGE_DOS_HEADER dos;
    if (!Read(0, &dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return Fail(error, path + ": no DOS header");
    IMAGE_NT_HEADERS32 nt;
    // Taken as unsigned, a negative e_lfanew becomes a huge offset, which Read then rejects.
    const size_t ntAt = static_cast<uint32_t>(dos.e_lfanew);
    if (!Read(ntAt, &nt) || nt.Signature != IMAGE_NT_SIGNATURE ||
        nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
      return Fail(error, path + ": not a 32-bit PE image");
    nt_ = nt;
    // The optional header's size comes from the file, not from sizeof, because the section table
    // starts where that stated size ends. With headers at 0x80 and a size of 0xE0 it starts at
    // 0x80 + 0x18 + 0xE0 = 0x178.
    const size_t sectionsAt = ntAt + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
    for (unsigned i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section;
      if (!Read(sectionsAt + i * sizeof section, &section)) return Fail(error, path + ": section table cut short");
      sections_.push_back(section);
    }
    return true;
  }

  // The data directory entry, or false when the image has none of that kind.
  bool Directory(int index, IMAGE_DATA_DIRECTORY* dir) const {
    // The image may state fewer directory entries than the array has room for; those beyond the
    // stated number do not count.
    if (static_cast<DWORD>(index) >= nt_.OptionalHeader.NumberOfRvaAndSizes) return false;
    *dir = nt_.OptionalHeader.DataDirectory[index];
    return dir->VirtualAddress != 0;
  }

  // File offset of an RVA, or false when no section holds it in the file.
  bool Offset(uint32_t rva, size_t* offset) const {
    for (const IMAGE_SECTION_HEADER& s : sections_) {
      const uint32_t size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
      // Only the part of a section backed by raw data has a file offset. For a section at RVA
      // 0x1000 with 0x200 raw bytes at 0x400, RVA 0x1010 maps to 0x410, while 0x1200 maps to
      // nothing even if the virtual size reaches further.
      if (rva >= s.VirtualAddress && rva - s.VirtualAddress < size && rva - s.VirtualAddress < s.SizeOfRawData) {
        *offset = s.PointerToRawData + (rva - s.VirtualAddress);
        return true;
      }
    }
    return false;
  }

  size_t Size() const { return bytes_.size(); }

  template <typename T>
  bool Read(size_t offset, T* out) const {
    // The size is compared with what remains after the offset, because offset + sizeof(T) could
    // wrap round and pass.
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return false;
    memcpy(out, bytes_.data() + offset, sizeof(T));
    return true;
  }
  template <typename T>
  bool ReadAt(uint32_t rva, T* out) const {
    size_t offset;
    return Offset(rva, &offset) && Read(offset, out);
  }
  // A NUL-terminated text at an RVA; false when it runs off the file.
  bool Text(uint32_t rva, std::string* text) const {
    size_t offset;
    if (!Offset(rva, &offset)) return false;
    // The search for the end runs to the end of the file, not of the section; text is left
    // unchanged when no NUL turns up.
    for (size_t at = offset; at < bytes_.size(); ++at)
      if (bytes_[at] == '\0') {
        text->assign(bytes_.data() + offset, at - offset);
        return true;
      }
    return false;
  }

  // Returns false so that callers can store the reason and leave in one statement; error may be
  // null.
  static bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
  }

 private:
  std::vector<char> bytes_;
  // Zeroed until Open has checked the headers, so Directory finds nothing before that.
  IMAGE_NT_HEADERS32 nt_ = {};
  std::vector<IMAGE_SECTION_HEADER> sections_;
};

}  // namespace

bool ReadExportTable(const std::string& path, ExportTable* table, std::string* error) {
  PeImage image;
  // A file that cannot be opened leaves the table as it was; a later failure leaves it reset or
  // partly filled.
  if (!image.Open(path, error)) return false;
  *table = ExportTable();
  IMAGE_DATA_DIRECTORY dir;
  if (!image.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT, &dir)) return true;  // exports nothing
  IMAGE_EXPORT_DIRECTORY exports;
  if (!image.ReadAt(dir.VirtualAddress, &exports) || !image.Text(exports.Name, &table->dllName))
    return PeImage::Fail(error, path + ": export directory cut short");
  table->ordinalBase = exports.Base;
  // Address slots and name pointers take four bytes each, so a 4096-byte file has room for at most
  // 1024 of either. The check comes before the count is used to size the vector below.
  if (exports.NumberOfFunctions > image.Size() / 4 || exports.NumberOfNames > image.Size() / 4)
    return PeImage::Fail(error, path + ": export counts larger than the file");
  // The file maps names to slots; this turns the relation round, since a slot may have several
  // names or none.
  std::vector<std::vector<std::string>> names(exports.NumberOfFunctions);  // names of each address slot
  for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
    uint32_t nameRva;
    uint16_t index;
    std::string name;
    // The 16-bit value is a slot number without the ordinal base. It is checked against the slot
    // count before it indexes names.
    if (!image.ReadAt(exports.AddressOfNames + 4 * i, &nameRva) ||
        !image.ReadAt(exports.AddressOfNameOrdinals + 2 * i, &index) || !image.Text(nameRva, &name) ||
        index >= exports.NumberOfFunctions)
      return PeImage::Fail(error, path + ": export name table damaged");
    names[index].push_back(name);
  }
  for (DWORD i = 0; i < exports.NumberOfFunctions; ++i) {
    uint32_t rva;
    if (!image.ReadAt(exports.AddressOfFunctions + 4 * i, &rva))
      return PeImage::Fail(error, path + ": export address table cut short");
    // A zero address marks a gap in the ordinals, so the slot gives no entry.
    if (rva == 0) continue;
    // With a base of 5, slot 2 has ordinal 7.
    const uint16_t ordinal = static_cast<uint16_t>(exports.Base + i);
    // A slot without names is exported by ordinal only and gets one entry with an empty name; a
    // slot with two names gives two entries with the same ordinal and RVA.
    if (names[i].empty()) table->entries.push_back(ExportedName{std::string(), ordinal, rva});
    for (const std::string& name : names[i]) table->entries.push_back(ExportedName{name, ordinal, rva});
  }
  return true;
}

bool ReadImportTable(const std::string& path, std::vector<ImportedName>* imports, std::string* error) {
  PeImage image;
  if (!image.Open(path, error)) return false;
  imports->clear();
  IMAGE_DATA_DIRECTORY dir;
  if (!image.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT, &dir)) return true;
  // The list ends at a descriptor whose Name is zero; the size in the directory entry is not
  // consulted.
  for (uint32_t at = dir.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR d;
    if (!image.ReadAt(at, &d)) return PeImage::Fail(error, path + ": import directory cut short");
    if (d.Name == 0) break;
    std::string dll;
    if (!image.Text(d.Name, &dll)) return PeImage::Fail(error, path + ": import name damaged");
    // The first table keeps the names even when the second holds bound addresses; an image without
    // the first has its names in the second.
    const uint32_t thunks = d.OriginalFirstThunk ? d.OriginalFirstThunk : d.FirstThunk;
    for (uint32_t t = thunks;; t += 4) {
      uint32_t thunk;
      if (!image.ReadAt(t, &thunk)) return PeImage::Fail(error, path + ": import thunks cut short");
      if (thunk == 0) break;
      ImportedName imported{dll, std::string(), 0};
      // With the top bit set the low 16 bits are the ordinal and the name stays empty: 0x80000010
      // gives ordinal 16. Otherwise the value is the RVA of a two-byte hint, kept in the ordinal
      // field, with the name right after it, hence the + 2.
      if (thunk & IMAGE_ORDINAL_FLAG32) {
        imported.ordinal = static_cast<uint16_t>(thunk & 0xFFFF);
      } else if (!image.ReadAt(thunk, &imported.ordinal) || !image.Text(thunk + 2, &imported.name)) {
        return PeImage::Fail(error, path + ": import hint/name damaged");
      }
      imports->push_back(imported);
    }
  }
  return true;
}

}  // namespace testhost

// CFile over a Win32 file handle and CArchive, the class library's binary serialisation
// (counts and length-prefixed strings) through a buffer. Failures are flags, not exceptions.
#pragma once
#include <windows.h>

#include <vector>

#include "classlib/strings.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyNone = 0x0040,
    shareDenyWrite = 0x0020,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
  };
  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  BOOL Open(const char* path, UINT flags);
  void Close();
  bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
  // Returns the number of bytes read (0 at the end or on failure).
  UINT Read(void* buf, UINT count);
  BOOL Write(const void* buf, UINT count);
  BOOL Flush();
  // The file's size in bytes (0 when it is not open).
  ULONGLONG GetLength() const;

 private:
  HANDLE m_h = INVALID_HANDLE_VALUE;
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  CArchive(CFile* file, Mode mode, int bufSize = 4096);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  // False once a write failed or a read ran past the data or met a bad prefix.
  bool Ok() const { return !m_failed; }
  void Flush();
  void Close();

  // Storing.
  void Write(const void* data, UINT n);
  void WriteCount(DWORD count);
  void WriteString(const CString& s);
  CArchive& operator<<(const CString& s) { WriteString(s); return *this; }
  CArchive& operator<<(BYTE v) { Write(&v, 1); return *this; }
  CArchive& operator<<(WORD v) { Write(&v, 2); return *this; }
  CArchive& operator<<(DWORD v) { Write(&v, 4); return *this; }

  // Loading: each returns false (and marks the archive failed) when the data runs out or is bad.
  bool Read(void* data, UINT n);
  bool ReadCount(DWORD& count);
  // Accepts the narrow form and the wide (UTF-16) form, converted to the system code page.
  bool ReadString(CString& s);

 private:
  bool ReadStringLength(DWORD& length, bool& wide);
  bool FillBuffer();

  CFile* m_file;
  Mode m_mode;
  std::vector<BYTE> m_buf;
  size_t m_pos = 0;  // next byte to read, or bytes waiting to be written
  size_t m_end = 0;  // bytes held when loading
  bool m_failed = false;
  bool m_closed = false;
};

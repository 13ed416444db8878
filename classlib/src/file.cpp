/*
 * Wraps a Win32 file handle and puts a buffered binary archive on top of it. In store mode bytes
 * collect in the archive's buffer and go to the file when it is full, on Flush or on Close; when
 * loading, the same buffer is refilled as reads drain it. Counts and string lengths carry prefixes
 * that grow with the value, and the read side decodes the same forms. The archive keeps a plain
 * pointer to the file, so the file has to stay open and outlive it.
 */
#include "classlib/file.h"

#include <cstring>

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* path, UINT flags) {
  Close();
  DWORD access = (flags & modeReadWrite) ? GENERIC_READ | GENERIC_WRITE
               : (flags & modeWrite)     ? GENERIC_WRITE
                                         : GENERIC_READ;
  DWORD share = (flags & shareDenyWrite) ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  DWORD disposition = OPEN_EXISTING;
  // modeNoTruncate matters only together with modeCreate: the pair keeps the contents of an
  // existing file, modeCreate alone empties it.
  if (flags & modeCreate) disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  m_h = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return m_h != INVALID_HANDLE_VALUE;
}

void CFile::Close() {
  if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
  m_h = INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* buf, UINT count) {
  DWORD got = 0;
  if (!IsOpen() || !ReadFile(m_h, buf, count, &got, nullptr)) return 0;
  return got;
}

// A short write counts as a failure, so TRUE means that all count bytes were taken.
BOOL CFile::Write(const void* buf, UINT count) {
  DWORD put = 0;
  return IsOpen() && WriteFile(m_h, buf, count, &put, nullptr) && put == count;
}

BOOL CFile::Flush() { return IsOpen() && FlushFileBuffers(m_h); }

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size = {};
  if (!IsOpen() || !GetFileSizeEx(m_h, &size)) return 0;
  return static_cast<ULONGLONG>(size.QuadPart);
}

CArchive::CArchive(CFile* file, Mode mode, int bufSize)
    : m_file(file), m_mode(mode), m_buf(static_cast<size_t>(bufSize > 0 ? bufSize : 512)) {}

CArchive::~CArchive() { Close(); }

// m_pos returns to 0 even when the write fails. The bytes are then dropped and m_failed records
// it, while the loop in Write still finds room and ends.
void CArchive::Flush() {
  if (m_mode != store || m_pos == 0) return;
  if (!m_file->Write(m_buf.data(), static_cast<UINT>(m_pos))) m_failed = true;
  m_pos = 0;
}

void CArchive::Close() {
  if (m_closed) return;
  Flush();
  m_closed = true;
}

void CArchive::Write(const void* data, UINT n) {
  const BYTE* p = static_cast<const BYTE*>(data);
  while (n > 0) {
    // With a 512-byte buffer holding 500 bytes, a write of 100 copies 12, flushes, then copies the
    // other 88.
    if (m_pos == m_buf.size()) Flush();
    size_t chunk = m_buf.size() - m_pos;
    if (chunk > n) chunk = n;
    memcpy(&m_buf[m_pos], p, chunk);
    m_pos += chunk;
    p += chunk;
    n -= static_cast<UINT>(chunk);
  }
}

void CArchive::WriteCount(DWORD count) {
  // 0xFFFE still fits the short form; 0xFFFF itself needs the long one, because that WORD is the
  // escape.
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
  } else {
    *this << static_cast<WORD>(0xFFFF) << count;
  }
}

// A length of 254 takes one byte, 300 takes FF and a WORD. The WORD form stops below 0xFFFE
// because ReadStringLength takes that value for the wide marker.
void CArchive::WriteString(const CString& s) {
  DWORD len = static_cast<DWORD>(s.GetLength());
  if (len < 0xFF) {
    *this << static_cast<BYTE>(len);
  } else if (len < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << len;
  }
  Write(s.GetString(), len);
}

// Zero bytes from the file mean its end or a read error; the two are not told apart here.
bool CArchive::FillBuffer() {
  if (m_failed) return false;
  m_pos = 0;
  m_end = m_file->Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
  return m_end > 0;
}

// On failure the front part of data may already be overwritten.
bool CArchive::Read(void* data, UINT n) {
  BYTE* p = static_cast<BYTE*>(data);
  while (n > 0) {
    if (m_pos == m_end && !FillBuffer()) {
      m_failed = true;
      return false;
    }
    size_t chunk = m_end - m_pos;
    if (chunk > n) chunk = n;
    memcpy(p, &m_buf[m_pos], chunk);
    m_pos += chunk;
    p += chunk;
    n -= static_cast<UINT>(chunk);
  }
  return true;
}

bool CArchive::ReadCount(DWORD& count) {
  WORD w = 0;
  if (!Read(&w, 2)) return false;
  if (w != 0xFFFF) {
    count = w;
    return true;
  }
  return Read(&count, 4);
}

bool CArchive::ReadStringLength(DWORD& length, bool& wide) {
  // Prefix: BYTE len (<0xFF) | FF WORD len (<0xFFFE) | FF FFFF DWORD len; FF FFFE marks wide text.
  wide = false;
  for (;;) {
    BYTE b = 0;
    if (!Read(&b, 1)) return false;
    if (b < 0xFF) { length = b; return true; }
    WORD w = 0;
    if (!Read(&w, 2)) return false;
    if (w == 0xFFFE) {
      if (wide) { m_failed = true; return false; }  // only one wide marker is allowed
      wide = true;
      // The length prefix follows the marker and is read afresh: FF FFFE 05 announces five wide
      // characters.
      continue;
    }
    if (w < 0xFFFF) { length = w; return true; }
    return Read(&length, 4);
  }
}

bool CArchive::ReadString(CString& s) {
  DWORD length = 0;
  bool wide = false;
  if (!ReadStringLength(length, wide)) return false;
  // Read in chunks so that a damaged length fails at the end of the data, not in an allocation.
  const DWORD unit = wide ? 2 : 1;
  std::vector<BYTE> bytes;
  for (DWORD left = length; left > 0;) {
    DWORD chunk = left < 65536 ? left : 65536;
    size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(chunk) * unit);
    if (!Read(&bytes[at], chunk * unit)) return false;
    left -= chunk;
  }
  if (!wide) {
    s = CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(length));
    return true;
  }
  const wchar_t* text = reinterpret_cast<const wchar_t*>(bytes.data());
  // length counts UTF-16 units, and the narrow text may need a different number of bytes, so the
  // first call asks for the size.
  int n = length ? WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr) : 0;
  std::vector<char> narrow(static_cast<size_t>(n > 0 ? n : 0));
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), narrow.data(), n, nullptr, nullptr);
  s = CString(narrow.data(), n > 0 ? n : 0);
  return true;
}

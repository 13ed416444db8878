// Uncompressed PNG (stored deflate blocks): no compression library needed, and the files are
// small enough for dialogs.
#include "png_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace resource_probe {
namespace {

// Turns a window's screen pixels into PNG bytes and writes them in one go. The pixels become rows
// of RGB with a filter byte in front, those rows are wrapped in a zlib stream, and each chunk is
// framed with its length and a CRC-32. The CRC table is filled on first use, with entry 1 as the
// marker because it is nonzero once computed. Passing an earlier result as crc continues that
// checksum, since the inversion on entry undoes the one on exit.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static uint32_t table[256];
  if (!table[1]) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// PNG and the zlib trailer both store integers high byte first: 258 goes out as 00 00 01 02.
void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the body alone, while the CRC covers the four type letters and the body, which
// is why the two are joined first. An empty body is valid: IEND has length 0 and a CRC over its
// type only.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutBE32(out, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBE32(out, Crc32(typed.data(), typed.size()));
}

// zlib stream of stored blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // A stored block holds at most 65535 bytes, so 70000 bytes become a block of 65535 with flag 0
  // and one of 4465 with flag 1. The loop runs at least once, so empty input still gets its final
  // block.
  do {
    const size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is followed by its complement, which a decoder uses to check that it is at a
    // block header.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes. Both sums stay below 65521, so each fits its 16-bit half:
  // the single byte 97 gives a = 98 and b = 98, stored as 00 62 00 62.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBE32(z, (b << 16) | a);
  return z;
}

}  // namespace

bool SaveWindowPng(HWND window, const std::wstring& path) {
  RECT r;
  if (!GetWindowRect(window, &r)) return false;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  // From the screen, so the frame and caption are in the picture as drawn.
  HDC src = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(src);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(src, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = dib && bits;
  if (ok) {
    HGDIOBJ old = SelectObject(mem, dib);
    ok = BitBlt(mem, 0, 0, w, h, src, r.left, r.top, SRCCOPY) != FALSE;
    // GDI may batch drawing calls; the flush makes sure the copy has reached the bitmap before its
    // memory is read directly.
    GdiFlush();
    // A bitmap must not be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
  }
  std::vector<uint8_t> raw;
  if (ok) {
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    const auto* px = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < h; ++y) {
      raw.push_back(0);  // filter: none
      for (int x = 0; x < w; ++x) {
        // At 32 bits a pixel the rows need no padding, so the offset is simply (y * w + x) * 4.
        // The bytes lie as blue, green, red, unused, and are pushed in reverse for PNG's RGB.
        const uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
        raw.push_back(p[2]);
        raw.push_back(p[1]);
        raw.push_back(p[0]);
      }
    }
  }
  if (dib) DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, src);
  if (!ok) return false;

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBE32(header, static_cast<uint32_t>(w));
  PutBE32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return false;
  const bool written = fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose comes first so that the file is closed even after a short write. Its result counts too,
  // because buffered data may fail to reach the disk only then.
  return fclose(f) == 0 && written;
}

}  // namespace resource_probe

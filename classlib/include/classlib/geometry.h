// CPoint and CRect: thin value types over POINT and RECT with the members the dialogs use.
#pragma once
#include <windows.h>

// Neither type adds data or virtual functions, so both keep the Win32 structure's layout.
class CPoint : public POINT {
 public:
  CPoint() { x = 0; y = 0; }
  CPoint(int px, int py) { x = px; y = py; }
};

class CRect : public RECT {
 public:
  CRect() { SetRectEmpty(this); }
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& r) { CopyRect(this, &r); }

  // Not normalised: left 10 and right 4 give -6.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // The `::` is needed because the member's own name hides the Win32 function; zero or negative
  // width or height counts as empty.
  bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  // Compares coordinates, so empty rectangles at different positions differ.
  friend bool operator==(const CRect& a, const CRect& b) { return EqualRect(&a, &b) != FALSE; }
  friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

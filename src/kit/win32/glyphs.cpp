/*
 * Draws button pictures from text maps, one character to a pixel, and turns them into icons.
 * CreateGlyph chooses the map for a kind, and IconFrom paints it into a 32-bit colour bitmap and a
 * one-bit mask, then joins the two. A colour of zero marks a transparent pixel in both, so the
 * mask follows from the same value that is painted.
 */
#include "glyphs.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "window_handles.h"

namespace kit::win32 {

namespace {

constexpr int kSize = 16;
using Picture = std::array<std::string_view, kSize>;

// Two ticks, one behind the other: "all".
constexpr Picture kAll = {
    "................", "................", "................", "..........d.....",
    ".........dd.....", "..............g.", "..d....dd....gg.", "..dd..dd....ggg.",
    "...dddd..g.ggg..", "....dd...ggggg..", ".........gggg...", "..........gg....",
    "................", "................", "................", "................",
};

// A cross: "cancel".
constexpr Picture kCancel = {
    "................", "................", "...rr......rr...", "...rrr....rrr...",
    "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......", "......rrrr......",
    ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...", "...rr......rr...",
    "................", "................", "................", "................",
};

// Opaque colours as 0xAARRGGBB; "." is transparent.
std::uint32_t ColourOf(char code) {
  switch (code) {
    case 'g':
      return 0xFF00A000;
    case 'd':
      return 0xFF006000;
    case 'r':
      return 0xFFC00000;
    // Any other character comes out transparent too, not only the dot.
    default:
      return 0;
  }
}

// Gives null when the colour bitmap cannot be made. Both bitmaps are freed by their handles on
// return, and the icon then belongs to the caller.
HICON IconFrom(const Picture& picture) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = kSize;
  format.bmiHeader.biHeight = -kSize;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle colour(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!colour || bits == nullptr) return nullptr;

  // The mask: one bit a pixel, rows of whole 16-bit words, 1 where the background shows.
  std::array<std::uint8_t, kSize * 2> mask{};
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      const std::uint32_t colourValue = ColourOf(picture[row][column]);
      // A row of 16 pixels takes 64 bytes, already a multiple of four, so the rows follow each
      // other without padding and this index holds.
      pixels[row * kSize + column] = colourValue;
      // Two bytes to a row, with the leftmost pixel in the highest bit: row 3, column 10 is byte 3
      // * 2 + 10 / 8 = 7 and bit 0x80 >> 2 = 0x20. In kAll a "d" stands there, so that bit stays 0
      // and the pixel is drawn.
      std::uint8_t& maskByte = mask[row * 2 + column / 8];
      if (colourValue == 0) maskByte = static_cast<std::uint8_t>(maskByte | (0x80 >> (column % 8)));
    }
  }
  BitmapHandle transparency(::CreateBitmap(kSize, kSize, 1, 1, mask.data()));
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmColor = colour.Get();
  icon.hbmMask = transparency.Get();
  // The icon keeps copies of both bitmaps.
  return ::CreateIconIndirect(&icon);
}

}  // namespace

HICON CreateGlyph(TBitBtnKind kind) {
  switch (kind) {
    case TBitBtnKind::bkAll:
      return IconFrom(kAll);
    case TBitBtnKind::bkCancel:
      return IconFrom(kCancel);
    default:
      return nullptr;
  }
}

}  // namespace kit::win32

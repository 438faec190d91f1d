#include "glyphs.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "window_handles.h"

namespace kit::win32 {

namespace {

constexpr int kDrawnSize = 16;
using Picture = std::array<std::string_view, kDrawnSize>;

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
    default:
      return 0;
  }
}

// Each pixel shown takes the drawn pixel it falls on: larger, the picture keeps hard edges.
char CodeAt(const Picture& picture, int row, int column, int size) {
  return picture[row * kDrawnSize / size][column * kDrawnSize / size];
}

HICON IconFrom(const Picture& picture, int size) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size;
  format.bmiHeader.biHeight = -size;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle colour(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!colour || bits == nullptr) return nullptr;

  // The mask: one bit a pixel, rows of whole 16-bit words, 1 where the background shows.
  const int maskStride = (size + 15) / 16 * 2;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride * size));
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const std::uint32_t colourValue = ColourOf(CodeAt(picture, row, column, size));
      pixels[row * size + column] = colourValue;
      std::uint8_t& maskByte = mask[row * maskStride + column / 8];
      if (colourValue == 0) maskByte = static_cast<std::uint8_t>(maskByte | (0x80 >> (column % 8)));
    }
  }
  BitmapHandle transparency(::CreateBitmap(size, size, 1, 1, mask.data()));
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmColor = colour.Get();
  icon.hbmMask = transparency.Get();
  // The icon keeps copies of both bitmaps.
  return ::CreateIconIndirect(&icon);
}

}  // namespace

HICON CreateGlyph(TBitBtnKind kind, int size) {
  switch (kind) {
    case TBitBtnKind::bkAll:
      return IconFrom(kAll, size);
    case TBitBtnKind::bkCancel:
      return IconFrom(kCancel, size);
    default:
      return nullptr;
  }
}

}  // namespace kit::win32

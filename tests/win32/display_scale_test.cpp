// The window at the display's scale: the layout's 96-dpi measures times dpi / 96, with the font,
// the glyphs and the rows to match, and laid out again when the window changes scale.
#include <cstdlib>
#include <string>

#include "kit/win32/display_scale.h"
#include "kit/win32/window_handles.h"
#include "win32_window_test.h"

namespace {

using kit::win32::Scaled;
using test::ClientSize;
using test::HandleOf;
using test::PlaceOf;
using test::Win32WindowTest;

// Labels are as wide as their text; the combo box is as high as the system makes it.
constexpr int kNative = -1;

struct Placement {
  const kit::TControl* control;
  RECT layout;  // at 96 dpi; kNative where the system decides
  // Where a label's text has to fit: up to the next control to its right and below it.
  RECT room;
};

int ScreenDpi() {
  kit::win32::WindowDeviceContext screen(nullptr, nullptr);
  return ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

// The scale the run was started for, or that of this system when run by hand.
int ExpectedDpi() {
  if (const char* wanted = std::getenv("PLYWELD_DPI")) return std::atoi(wanted);
  return ScreenDpi();
}

std::vector<Placement> Placements(const TFormMain& form) {
  const RECT none{};
  return {
      {form.LabelJoining, {8, 216, kNative, 229}, {8, 216, 313, 232}},
      {form.Label3, {8, 256, kNative, 269}, {8, 256, 313, 272}},
      {form.PanelStart, {0, 0, 313, 209}, none},
      {form.ProgressBarFile, {8, 232, 305, 248}, none},
      {form.ProgressBarJoined, {8, 272, 305, 288}, none},
      {form.BitBtnCancel, {8, 296, 305, 321}, none},
      {form.Label1, {8, 8, kNative, 21}, {8, 8, 160, 24}},
      {form.Label2, {8, 152, kNative, 165}, {8, 152, 160, 168}},
      {form.LabelSelAmount, {160, 8, kNative, 21}, {160, 8, 313, 24}},
      {form.FileListBox, {8, 24, 153, 145}, none},
      {form.DirectoryListBox, {160, 24, 305, 121}, none},
      {form.DriveComboBox, {160, 128, 305, kNative}, {160, 128, 305, 168}},
      {form.EditNewFile, {8, 168, 153, 189}, none},
      {form.BitBtnJoin, {160, 168, 305, 193}, none},
  };
}

SIZE TextExtent(HWND control) {
  const int length = ::GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), length + 1)));
  auto* font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  kit::win32::WindowDeviceContext context(control, font);
  SIZE extent{};
  ::GetTextExtentPoint32W(context.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent;
}

void ExpectInside(const RECT& inner, const RECT& outer) {
  EXPECT_GE(inner.left, outer.left);
  EXPECT_GE(inner.top, outer.top);
  EXPECT_LE(inner.right, outer.right);
  EXPECT_LE(inner.bottom, outer.bottom);
}

// Every control at its place at a scale; the texts of labels within their room.
void ExpectLayoutAt(const TFormMain& form, int dpi) {
  for (const Placement& placement : Placements(form)) {
    SCOPED_TRACE(placement.control->Name() + " at " + std::to_string(dpi) + " dpi");
    const RECT shown = PlaceOf(*placement.control);
    const RECT wanted = Scaled(placement.layout, dpi);
    EXPECT_EQ(shown.left, wanted.left);
    EXPECT_EQ(shown.top, wanted.top);
    if (placement.layout.right != kNative) {
      EXPECT_EQ(shown.right, wanted.right);
    }
    if (placement.layout.bottom != kNative) {
      EXPECT_EQ(shown.bottom, wanted.bottom);
    }
    if (placement.room.right == 0) continue;
    const RECT room = Scaled(placement.room, dpi);
    ExpectInside(shown, room);
    if (placement.layout.right != kNative) continue;
    const SIZE text = TextExtent(HandleOf(*placement.control));
    EXPECT_GE(shown.right - shown.left, text.cx);
    EXPECT_GE(shown.bottom - shown.top, text.cy);
    EXPECT_GE(shown.bottom - shown.top, Scaled(13, dpi));
  }
}

// What is drawn at a scale: the font's height, the glyphs' size, the lists' rows.
void ExpectDrawingAt(const TFormMain& form, int dpi) {
  SCOPED_TRACE(std::to_string(dpi) + " dpi");
  HWND edit = HandleOf(*form.EditNewFile);
  LOGFONTW font{};
  ASSERT_NE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0)),
                         sizeof font, &font),
            0);
  EXPECT_EQ(font.lfHeight, -Scaled(11, dpi));
  for (const kit::TBitBtn* button : {form.BitBtnJoin, form.BitBtnCancel}) {
    auto* glyph =
        reinterpret_cast<HICON>(::SendMessageW(HandleOf(*button), BM_GETIMAGE, IMAGE_ICON, 0));
    ICONINFO parts{};
    ASSERT_TRUE(::GetIconInfo(glyph, &parts)) << button->Name();
    const kit::win32::BitmapHandle colour(parts.hbmColor);
    const kit::win32::BitmapHandle mask(parts.hbmMask);
    BITMAP bitmap{};
    ::GetObjectW(colour.Get(), sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, Scaled(16, dpi)) << button->Name();
    EXPECT_EQ(bitmap.bmHeight, Scaled(16, dpi)) << button->Name();
  }
  EXPECT_EQ(::SendMessageW(HandleOf(*form.FileListBox), LB_GETITEMHEIGHT, 0, 0), Scaled(13, dpi));
  EXPECT_EQ(::SendMessageW(HandleOf(*form.DirectoryListBox), LB_GETITEMHEIGHT, 0, 0),
            Scaled(16, dpi));
}

void ExpectClientSize(SIZE shown, SIZE layout, int dpi) {
  EXPECT_NEAR(shown.cx, Scaled(layout.cx, dpi), 1) << dpi << " dpi";
  EXPECT_NEAR(shown.cy, Scaled(layout.cy, dpi), 1) << dpi << " dpi";
}

TEST_F(Win32WindowTest, OpensAtTheDisplayScaleWithEveryControlInPlace) {
  const int dpi = ExpectedDpi();
  TFormMain& form = StartWindow();
  ASSERT_EQ(ScreenDpi(), dpi) << "the system runs at another scale";

  ExpectClientSize(ClientSize(), {313, 209}, dpi);
  ExpectLayoutAt(form, dpi);
  ExpectDrawingAt(form, dpi);

  // Enlarged as a run enlarges it, the window shows every control.
  form.SetHeight(353);
  ProcessMessages();
  const SIZE client = ClientSize();
  ExpectClientSize(client, {313, 328}, dpi);
  for (const Placement& placement : Placements(form)) {
    ExpectInside(PlaceOf(*placement.control), RECT{0, 0, client.cx, client.cy});
  }
}

// Sent as the system sends it when the window is dragged to a monitor of another scale: first
// the question of its size there, then the change with the rectangle it suggests.
RECT ChangeDpi(HWND window, int dpi) {
  SIZE size{};
  EXPECT_TRUE(::SendMessageW(window, kit::win32::kGetDpiScaledSize, dpi, LPARAM(&size)));
  RECT place{};
  ::GetWindowRect(window, &place);
  const RECT suggested{place.left, place.top, place.left + size.cx, place.top + size.cy};
  ::SendMessageW(window, kit::win32::kDpiChanged, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
  return suggested;
}

TEST_F(Win32WindowTest, LaysTheWindowOutAgainOnAMonitorOfAnotherScale) {
  const int dpi = ExpectedDpi();
  TFormMain& form = StartWindow();
  HWND window = HandleOf(form);
  const SIZE clientBefore = ClientSize();
  const int otherDpi = dpi == 192 ? 120 : 192;

  const RECT suggested = ChangeDpi(window, otherDpi);
  RECT shown{};
  ::GetWindowRect(window, &shown);
  EXPECT_TRUE(::EqualRect(&shown, &suggested));
  ExpectLayoutAt(form, otherDpi);
  ExpectDrawingAt(form, otherDpi);

  ChangeDpi(window, dpi);
  const SIZE clientAfter = ClientSize();
  EXPECT_EQ(clientAfter.cx, clientBefore.cx);
  EXPECT_EQ(clientAfter.cy, clientBefore.cy);
  ExpectLayoutAt(form, dpi);
  ExpectDrawingAt(form, dpi);
}

}  // namespace

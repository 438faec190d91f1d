// The window at the display's scale: the layout's 96-dpi measures times dpi / 96, with the font,
// the glyphs and the rows to match, and laid out again when the window changes scale.
#include <cstdlib>
#include <string>

#include "kit/peers/win32/display_scale.h"
#include "kit/peers/win32/window_handles.h"
#include "support/win32/win32_window_test.h"

namespace {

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

// Lengths of the layout and their pixels at 120, 144 and 192 dpi (at 96 they are the same):
// units * dpi / 96, rounded to the nearest pixel and halves up, worked out by hand so that the
// scaling is held to numbers it does not compute itself. 11 units at 120 dpi are 13.75 px: 14.
struct ScaledLength {
  int units;
  int at120;
  int at144;
  int at192;
};
constexpr ScaledLength kScaledLengths[] = {
    {0, 0, 0, 0},         {8, 10, 12, 16},      {11, 14, 17, 22},     {13, 16, 20, 26},
    {16, 20, 24, 32},     {21, 26, 32, 42},     {24, 30, 36, 48},     {121, 151, 182, 242},
    {128, 160, 192, 256}, {145, 181, 218, 290}, {152, 190, 228, 304}, {153, 191, 230, 306},
    {160, 200, 240, 320}, {165, 206, 248, 330}, {168, 210, 252, 336}, {189, 236, 284, 378},
    {193, 241, 290, 386}, {209, 261, 314, 418}, {216, 270, 324, 432}, {229, 286, 344, 458},
    {232, 290, 348, 464}, {248, 310, 372, 496}, {256, 320, 384, 512}, {269, 336, 404, 538},
    {272, 340, 408, 544}, {288, 360, 432, 576}, {296, 370, 444, 592}, {305, 381, 458, 610},
    {313, 391, 470, 626}, {321, 401, 482, 642}, {328, 410, 492, 656},
};

int Pixels(int units, int dpi) {
  if (units == kNative) return kNative;
  for (const ScaledLength& length : kScaledLengths) {
    if (length.units != units) continue;
    switch (dpi) {
      case 96:
        return units;
      case 120:
        return length.at120;
      case 144:
        return length.at144;
      case 192:
        return length.at192;
    }
  }
  ADD_FAILURE() << "no pixels written out for " << units << " units at " << dpi << " dpi";
  return 0;
}

RECT Pixels(const RECT& bounds, int dpi) {
  return {Pixels(bounds.left, dpi), Pixels(bounds.top, dpi), Pixels(bounds.right, dpi),
          Pixels(bounds.bottom, dpi)};
}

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
    const RECT wanted = Pixels(placement.layout, dpi);
    EXPECT_EQ(shown.left, wanted.left);
    EXPECT_EQ(shown.top, wanted.top);
    if (placement.layout.right != kNative) {
      EXPECT_EQ(shown.right, wanted.right);
    }
    if (placement.layout.bottom != kNative) {
      EXPECT_EQ(shown.bottom, wanted.bottom);
    }
    if (placement.room.right == 0) continue;
    const RECT room = Pixels(placement.room, dpi);
    ExpectInside(shown, room);
    if (placement.layout.right != kNative) continue;
    const SIZE text = TextExtent(HandleOf(*placement.control));
    EXPECT_GE(shown.right - shown.left, text.cx);
    EXPECT_GE(shown.bottom - shown.top, text.cy);
    EXPECT_GE(shown.bottom - shown.top, Pixels(13, dpi));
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
  EXPECT_EQ(font.lfHeight, -Pixels(11, dpi));
  for (const kit::TBitBtn* button : {form.BitBtnJoin, form.BitBtnCancel}) {
    auto* glyph =
        reinterpret_cast<HICON>(::SendMessageW(HandleOf(*button), BM_GETIMAGE, IMAGE_ICON, 0));
    ICONINFO parts{};
    ASSERT_TRUE(::GetIconInfo(glyph, &parts)) << button->Name();
    const kit::win32::BitmapHandle colour(parts.hbmColor);
    const kit::win32::BitmapHandle mask(parts.hbmMask);
    BITMAP bitmap{};
    ::GetObjectW(colour.Get(), sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, Pixels(16, dpi)) << button->Name();
    EXPECT_EQ(bitmap.bmHeight, Pixels(16, dpi)) << button->Name();
  }
  EXPECT_EQ(::SendMessageW(HandleOf(*form.FileListBox), LB_GETITEMHEIGHT, 0, 0), Pixels(13, dpi));
  EXPECT_EQ(::SendMessageW(HandleOf(*form.DirectoryListBox), LB_GETITEMHEIGHT, 0, 0),
            Pixels(16, dpi));
}

void ExpectClientSize(SIZE shown, SIZE layout, int dpi) {
  EXPECT_NEAR(shown.cx, Pixels(layout.cx, dpi), 1) << dpi << " dpi";
  EXPECT_NEAR(shown.cy, Pixels(layout.cy, dpi), 1) << dpi << " dpi";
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

/*
 * Loads the plug-in for a test, opens its editor in a real window and lets the test point, click
 * and drag at places given in the editor's own coordinates. OpenEditor adds the window's corner to
 * those places, moves the patch in and out as a saved state, and takes pictures of the editor,
 * either drawn on request or copied from the screen. The Editor fixture declares the private
 * settings, a fake host and one open editor in that order, since the settings must be there when
 * the library loads.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/rect.h"
#include "core/engine/state_record.h"
#include "support/host_window.h"
#include "support/loaded_plugin.h"
#include "support/private_registry.h"

namespace tidewell {

// Places in the editor, at scale 1.
constexpr TPoint BankTab(int bank) { return {21 + 28 * bank, 48}; }
constexpr TPoint EnableButton(int bank) { return {22 + 28 * bank, 22}; }
inline constexpr TPoint kInVolume{36, 238};
inline constexpr TPoint kFbVolume{302, 238};
inline constexpr TPoint kToNext{543, 117};
inline constexpr TPoint kInFilterType{95, 107};
inline constexpr TPoint kFbFilterType{360, 106};
inline constexpr TPoint kEmptySpot{270, 20};

// Blue, green and red bytes, bottom row first.
struct Picture {
  int Width = 0;
  int Height = 0;
  // Declared last because its size is worked out from Width and Height: 100 by 50 takes 15000
  // bytes, with no padding between rows.
  std::vector<std::uint8_t> Bytes = std::vector<std::uint8_t>(3 * Width * Height);

  TColor At(TPoint point) const {
    // Y counts from the top but the rows are stored from the bottom, so in a picture 10 high Y 0
    // reads row 9.
    const std::uint8_t* pixel = &Bytes[3 * ((Height - 1 - point.Y) * Width + point.X)];
    return TColor::FromChannels(pixel[2], pixel[1], pixel[0]);
  }

  // The box around the pixels that are not as in `other`, which is at least as large.
  TRect Difference(const Picture& other) const {
    // Starts inside out, so that the first differing pixel sets all four sides. Right and bottom
    // are exclusive: a lone difference at 4,7 gives 4,7 to 5,8.
    TRect box{Width, Height, 0, 0};
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (At({x, y}) == other.At({x, y})) continue;
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), y + 1};
      }
    }
    return RectIsEmpty(box) ? TRect{} : box;
  }
};

inline void PrintTo(const TRect& rect, std::ostream* out) {
  *out << rect.Left << ',' << rect.Top << " to " << rect.Right << ',' << rect.Bottom;
}

// The user's settings, which the library reads when it is loaded. Without animations every change
// shows at once.
struct UserSettings : PrivateRegistry {
  explicit UserSettings(int ppi = 96, bool animated = false) {
    constexpr wchar_t kKey[] = L"Software\\Halvorn\\Shared\\General";
    Set(kKey, L"Main PPI", ppi);
    Set(kKey, L"True PPI", 96);
    if (animated) return;
    Set(kKey, L"Fancy animations", 0);
    Set(kKey, L"Smoothing factor", 0);
  }
};

// An instance whose editor shows in a window of its own, and the user's hand on it.
class OpenEditor : public LoadedPlugin {
 public:
  explicit OpenEditor(FakeHost& host, int tag = 1,
                      const TRect& place = TRect::Sized(50, 50, 600, 300))
      : LoadedPlugin(host, tag), Window(place), corner_(place.TopLeft()) {
    ShowEditor(Window.Handle());
    Settle();
  }

  TPoint OnScreen(TPoint point) const { return corner_ + point; }
  void PointAt(TPoint point) const { MoveMouse(OnScreen(point)); }
  void Click(TPoint point, TMouseButton button = mbLeft) const {
    ClickMouse(OnScreen(point), button);
  }
  void DragUp(TPoint from, int pixels) const {
    PointAt(from);
    PressMouse();
    // Up is towards smaller Y; 0 pixels makes a plain click.
    MoveMouse(OnScreen(from) - TPoint{0, pixels});
    ReleaseMouse();
  }

  Patch SavedPatch() const {
    const std::string state = State();
    return DecodeState(std::as_bytes(std::span(state))).value();
  }
  void LoadPatch(const Patch& patch) const {
    const StateRecord record = EncodeState(patch);
    Load(FakeStream({reinterpret_cast<const char*>(record.data()), record.size()}));
  }

  void Request(TEditorImageRequest& request) const {
    Send(PLUGMSG_EditorImage, reinterpret_cast<std::int64_t>(&request));
  }
  Picture Captured() const {
    Picture picture = Blank();
    TEditorImageRequest request{picture.Bytes.data(), picture.Width, picture.Height};
    Request(request);
    return picture;
  }

  // What is on the screen, without asking for a repaint.
  Picture Shown() const {
    Picture picture = Blank();
    // A positive height makes the bitmap bottom-up, as Picture is; its pixels have four bytes
    // each.
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), picture.Width, picture.Height, 1, 32}};
    const HDC screen = GetDCEx(Window.Handle(), nullptr, DCX_CACHE);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.Width, picture.Height, screen, 0, 0, SRCCOPY);
    // GDI may still hold the copy back in a batch, and it has to be done before the bits are read.
    GdiFlush();
    for (std::size_t i = 0; i < picture.Bytes.size(); ++i) {
      // Skips the fourth byte of each pixel: byte 7 of the picture comes from byte 9 of the
      // bitmap.
      picture.Bytes[i] = static_cast<std::uint8_t*>(bits)[i / 3 * 4 + i % 3];
    }
    // The bitmap is still selected into this context, so the context has to go first.
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(Window.Handle(), screen);
    return picture;
  }

  HostWindow Window;

 private:
  Picture Blank() const {
    RECT size{};
    GetClientRect((*this)->EditorHandle, &size);
    return {size.right, size.bottom};
  }

  TPoint corner_;
};

class Editor : public testing::Test {
 protected:
  bool Hinted(const std::string& text) const {
    // Searches all hints kept so far, so a test clears the list when an older one could match.
    return PumpUntil([&] { return std::ranges::count(host.Hints, FakeHost::Hint(1, text)) > 0; });
  }

  const UserSettings settings;
  FakeHost host;
  OpenEditor editor{host};
};

}  // namespace tidewell

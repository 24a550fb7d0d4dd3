#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "abi/flags.h"
#include "platform/gui/system_colors.h"

namespace tidewell {

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = Flags<TFontStyle>;

// The font that a control names or inherits from its parent. It only describes: text is drawn with
// a TQuickFont, which can take its settings from one of these.
class TFont {
 public:
  TFont() = default;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  // Takes over everything but OnChange.
  void Assign(const TFont& source) { Change(look_, source.look_); }

  const std::wstring& Name() const { return look_.Name; }
  void SetName(const std::wstring& name) { Change(look_.Name, name); }

  // In pixels; negative for the em size, as in GDI.
  int Height() const { return look_.Height; }
  void SetHeight(int height) { Change(look_.Height, height); }

  // The same height in points, of opposite sign.
  int Size() const { return -MulDiv(Height(), kPointsPerInch, kPixelsPerInch); }
  void SetSize(int size) { SetHeight(-MulDiv(size, kPixelsPerInch, kPointsPerInch)); }

  TFontStyles Style() const { return look_.Style; }
  void SetStyle(TFontStyles style) { Change(look_.Style, style); }

  TColor Color() const { return look_.Color; }
  void SetColor(TColor color) { Change(look_.Color, color); }

  std::function<void()> OnChange;

 private:
  static constexpr int kPointsPerInch = 72;
  static constexpr int kPixelsPerInch = 96;

  struct Look {
    std::wstring Name = L"Tahoma";
    int Height = -11;
    TFontStyles Style;
    TColor Color = clWindowText;

    friend bool operator==(const Look&, const Look&) = default;
  };

  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange();
  }

  Look look_;
};

}  // namespace tidewell

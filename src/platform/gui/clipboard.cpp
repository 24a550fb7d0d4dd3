#include "platform/gui/clipboard.h"

#include <tuple>
#include <utility>

#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

auto KeepOpen(TClipboard& clipboard) {
  clipboard.Open();
  return ScopeExit([&clipboard] { clipboard.Close(); });
}

void FreeData(UINT format, HANDLE data) {
  if (format == CF_BITMAP) {
    DeleteObject(data);
  } else {
    GlobalFree(data);
  }
}

}  // namespace

TClipboard::~TClipboard() {
  if (openCount_ > 0) CloseClipboard();
}

void TClipboard::Open() {
  if (openCount_ == 0) {
    OwnedWindow owner(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      nullptr, nullptr));
    if (!OpenClipboard(owner.get())) throw EInOutError("Cannot open the clipboard");
    owner_ = std::move(owner);
  }
  ++openCount_;
}

void TClipboard::Close() {
  if (openCount_ == 0 || --openCount_ > 0) return;
  CloseClipboard();
  owner_.reset();
}

HANDLE TClipboard::GetAsHandle(UINT format) {
  const auto open = KeepOpen(*this);
  return GetClipboardData(format);
}

void TClipboard::SetData(const TClipboardData& data) {
  OwnedPalette palette(data.Palette);
  bool taken = false;
  const ScopeExit discard([&] {
    if (!taken) FreeData(data.Format, data.Data);
  });
  const auto open = KeepOpen(*this);
  taken = EmptyClipboard() && SetClipboardData(data.Format, data.Data);
  if (!taken) throw EInOutError("Cannot write to the clipboard");
  if (palette && SetClipboardData(CF_PALETTE, palette.get())) std::ignore = palette.release();
}

void TClipboard::Assign(TPersistent* source) {
  auto* bitmap = dynamic_cast<TBitmap*>(source);
  if (!bitmap) return TPersistent::Assign(source);
  SetData(bitmap->SaveToClipboardFormat());
}

void TClipboard::AssignTo(TPersistent& destination) {
  auto* bitmap = dynamic_cast<TBitmap*>(&destination);
  if (!bitmap) return TPersistent::AssignTo(destination);
  const auto open = KeepOpen(*this);
  bitmap->LoadFromClipboardFormat(CF_BITMAP, GetAsHandle(CF_BITMAP),
                                  static_cast<HPALETTE>(GetAsHandle(CF_PALETTE)));
}

}  // namespace tidewell

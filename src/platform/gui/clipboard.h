#pragma once

#include "core/base/handles.h"
#include "platform/gui/graphic.h"

namespace tidewell {

// The system's clipboard. Other programs are locked out while it is open, so each operation opens
// it only for as long as it needs to; Open and Close, which nest, span several.
class TClipboard : public TPersistent {
 public:
  ~TClipboard() override;

  // Raises EInOutError while another program holds the clipboard.
  void Open();
  void Close();

  bool HasFormat(UINT format) const { return IsClipboardFormatAvailable(format); }
  // The clipboard keeps the handle, which is good until it is closed.
  HANDLE GetAsHandle(UINT format);
  // Replaces the contents, and takes the handles over.
  void SetData(const TClipboardData& data);

  // Puts a TBitmap on the clipboard; any other source is asked to assign itself.
  void Assign(TPersistent* source) override;
  // Gives the clipboard's image to a TBitmap.
  void AssignTo(TPersistent& destination) override;

 private:
  int openCount_ = 0;
  OwnedWindow owner_;  // data can only be set on behalf of a window
};

}  // namespace tidewell

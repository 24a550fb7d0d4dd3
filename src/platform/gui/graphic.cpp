#include "platform/gui/graphic.h"

namespace tidewell {
namespace {

[[noreturn]] void RefuseFormat() { throw EInvalidGraphic("Unsupported graphic format"); }
[[noreturn]] void RefuseAssignment() { throw EConvertError("The source cannot be assigned"); }

}  // namespace

void TPersistent::Assign(TPersistent* source) {
  if (!source) RefuseAssignment();
  source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent&) { RefuseAssignment(); }

void TPersistent::DefineProperties(TFiler&) {}

void TGraphic::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void TGraphic::LoadFromFile(const std::wstring& fileName) {
  TFileStream file(fileName, TFileStream::Mode::Read);
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::wstring& fileName) {
  TFileStream file(fileName, TFileStream::Mode::Create);
  SaveToStream(file);
}

void TGraphic::LoadFromStream(TStream&) { RefuseFormat(); }
void TGraphic::SaveToStream(TStream&) { RefuseFormat(); }
void TGraphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) { RefuseFormat(); }
TClipboardData TGraphic::SaveToClipboardFormat() { RefuseFormat(); }

void TGraphic::Changed() {
  Modified = true;
  if (OnChange) OnChange();
}

}  // namespace tidewell

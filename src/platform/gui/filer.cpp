#include "platform/gui/filer.h"

namespace tidewell {

void TReader::DefineBinaryProperty(const std::wstring& name, const TStreamProc& readData,
                                   const TStreamProc& /*writeData*/, bool /*hasData*/) {
  const auto stored = properties_.find(name);
  if (stored == properties_.end() || !readData) return;
  TMemoryStream stream(stored->second);
  readData(stream);
}

void TWriter::DefineBinaryProperty(const std::wstring& name, const TStreamProc& /*readData*/,
                                   const TStreamProc& writeData, bool hasData) {
  if (!hasData || !writeData) return;
  TMemoryStream stream;
  writeData(stream);
  const auto bytes = stream.Bytes();
  properties_[name].assign(bytes.begin(), bytes.end());
}

}  // namespace tidewell

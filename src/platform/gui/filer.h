#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/stream.h"

namespace tidewell {

// Carries the stored properties of an object to or from a form's data. An object names in
// DefineProperties each property that it stores in a form of its own; a reader then hands that
// property its bytes, and a writer asks the property for them.
class TFiler {
 public:
  using TStreamProc = std::function<void(TStream&)>;

  TFiler() = default;
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;
  virtual ~TFiler() = default;

  // A property of raw bytes. Either side may be left empty: a property without a writer is only
  // read. `hasData` says whether there is anything to write.
  virtual void DefineBinaryProperty(const std::wstring& name, const TStreamProc& readData,
                                    const TStreamProc& writeData, bool hasData) = 0;
};

// The bytes of stored properties, by name.
using TStoredProperties = std::map<std::wstring, std::vector<std::uint8_t>>;

// Hands each property that an object defines the bytes stored under its name, if there are any.
class TReader : public TFiler {
 public:
  explicit TReader(TStoredProperties properties) : properties_(std::move(properties)) {}

  void DefineBinaryProperty(const std::wstring& name, const TStreamProc& readData,
                            const TStreamProc& writeData, bool hasData) override;

 private:
  TStoredProperties properties_;
};

// Collects the bytes of each property that an object defines, has data for and can write.
class TWriter : public TFiler {
 public:
  TWriter() = default;

  void DefineBinaryProperty(const std::wstring& name, const TStreamProc& readData,
                            const TStreamProc& writeData, bool hasData) override;

  const TStoredProperties& Properties() const { return properties_; }

 private:
  TStoredProperties properties_;
};

}  // namespace tidewell

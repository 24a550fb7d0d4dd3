#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/handles.h"

namespace tidewell {

// A run of bytes with a position. Failures raise EInOutError.
class TStream {
 public:
  virtual ~TStream() = default;

  // Answers how many bytes it read: fewer than `size` only at the end of the stream.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  virtual void Write(const void* buffer, std::size_t size) = 0;

  virtual std::size_t Size() const = 0;
  virtual std::size_t Position() const = 0;
  virtual void SetPosition(std::size_t position) = 0;

  std::vector<std::uint8_t> ReadToEnd();

 protected:
  std::size_t Remaining() const;
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::span<const std::uint8_t> bytes)
      : bytes_(bytes.begin(), bytes.end()) {}

  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* buffer, std::size_t size) override;
  std::size_t Size() const override { return bytes_.size(); }
  std::size_t Position() const override { return position_; }
  void SetPosition(std::size_t position) override { position_ = position; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// While it is open, others may read the file but not write to it.
class TFileStream : public TStream {
 public:
  enum class Mode { Read, Create };

  TFileStream(const std::wstring& fileName, Mode mode);

  std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* buffer, std::size_t size) override;
  std::size_t Size() const override;
  std::size_t Position() const override;
  void SetPosition(std::size_t position) override;

 private:
  OwnedHandle file_;
};

}  // namespace tidewell

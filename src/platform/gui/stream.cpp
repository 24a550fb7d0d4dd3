/*
 * Implements byte streams over memory and over a file, with the shared reading helpers built on
 * Size(), Position() and Read(). The memory stream keeps its own position and grows as it is
 * written, while the file stream leaves both position and size to Windows. Failed file calls
 * become EInOutError through Check(), except in the constructor, which names the file.
 */
#include "platform/gui/stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/base/text.h"
#include "platform/gui/errors.h"

namespace tidewell {
namespace {

constexpr char kReadError[] = "Stream read error";
constexpr char kWriteError[] = "Stream write error";

void Check(bool succeeded, const char* message) {
  if (!succeeded) throw EInOutError(message);
}

std::size_t MoveFilePointer(HANDLE file, std::size_t distance, DWORD from) {
  LARGE_INTEGER position{.QuadPart = static_cast<LONGLONG>(distance)};
  // The same variable carries the distance in and the new absolute position out. Moving by 0 from
  // FILE_CURRENT therefore just asks for the position.
  Check(SetFilePointerEx(file, position, &position, from), kReadError);
  return static_cast<std::size_t>(position.QuadPart);
}

}  // namespace

std::vector<std::uint8_t> TStream::ReadToEnd() {
  std::vector<std::uint8_t> bytes(Remaining());
  // Cuts the buffer to what was really read, should that be less than Remaining() promised.
  bytes.resize(Read(bytes.data(), bytes.size()));
  return bytes;
}

std::size_t TStream::Remaining() const {
  const std::size_t size = Size();
  // A position may lie past the end. With size 10 and position 15 the minimum gives 10 - 10 = 0,
  // where a plain unsigned subtraction would wrap to a huge number.
  return size - std::min(Position(), size);
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t size) {
  size = std::min(size, Remaining());
  // At or past the end there is no element at position_ to take the address of, so an empty read
  // must not try.
  if (size > 0) std::memcpy(buffer, &bytes_[position_], size);
  position_ += size;
  return size;
}

void TMemoryStream::Write(const void* buffer, std::size_t size) {
  if (size == 0) return;
  // Never shrinks, so a write in the middle keeps what follows it. One past the end fills the gap
  // with zeros: 2 bytes at position 6 of a 4-byte stream make it 8 long, with bytes 4 and 5 zero.
  bytes_.resize(std::max(bytes_.size(), position_ + size));
  std::memcpy(&bytes_[position_], buffer, size);
  position_ += size;
}

TFileStream::TFileStream(const std::wstring& fileName, Mode mode) {
  // Create empties an existing file and allows reading back what was written, while Read requires
  // the file to exist.
  const bool create = mode == Mode::Create;
  const HANDLE file =
      CreateFileW(fileName.c_str(), GENERIC_READ | (create ? GENERIC_WRITE : 0), FILE_SHARE_READ,
                  nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW() reports failure with this value and not with null, so it is tested before file_
  // takes ownership.
  if (file == INVALID_HANDLE_VALUE) throw EInOutError("Cannot open file " + ToUtf8(fileName));
  file_.reset(file);
}

std::size_t TFileStream::Read(void* buffer, std::size_t size) {
  DWORD done = 0;
  // ReadFile() counts in 32 bits. A larger size is refused here, since the cast would cut it and
  // the short result would look like the end of the stream.
  Check(std::in_range<DWORD>(size) &&
            ReadFile(file_.get(), buffer, static_cast<DWORD>(size), &done, nullptr),
        kReadError);
  return done;
}

void TFileStream::Write(const void* buffer, std::size_t size) {
  DWORD done = 0;
  // Comparing with the full size turns a partial write into an error, including one whose size the
  // cast has cut.
  Check(WriteFile(file_.get(), buffer, static_cast<DWORD>(size), &done, nullptr) && done == size,
        kWriteError);
}

std::size_t TFileStream::Size() const {
  LARGE_INTEGER size{};
  Check(GetFileSizeEx(file_.get(), &size), kReadError);
  return static_cast<std::size_t>(size.QuadPart);
}

std::size_t TFileStream::Position() const { return MoveFilePointer(file_.get(), 0, FILE_CURRENT); }

void TFileStream::SetPosition(std::size_t position) {
  MoveFilePointer(file_.get(), position, FILE_BEGIN);
}

}  // namespace tidewell

/*
 * Checks streams, drawing, the clipboard, pictures and stored properties by passing small bitmaps
 * and byte lists through them and reading the result back. Files are written to the current
 * directory and deleted by a ScopeExit at the end of the test, so tests that share a file name
 * must not run at once.
 */
#include "platform/gui/graphic.h"

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr TColor kOrange{0x30A8FF};

TColor PixelOf(TBitmap& bitmap, int x, int y) {
  return TColor{GetPixel(bitmap.Canvas().Handle(), x, y)};
}

void WriteBytes(const std::wstring& fileName, const Bytes& bytes) {
  // The temporary stream closes the file at the end of the statement, so that it can be opened for
  // reading next.
  TFileStream(fileName, TFileStream::Mode::Create).Write(bytes.data(), bytes.size());
}

TEST(Stream, MemoryAndFileBehaveAlike) {
  // Declared before the stream, so it runs after the file is closed; an open file could not be
  // deleted.
  const ScopeExit remove([] { DeleteFileW(L"stream.tmp"); });
  TMemoryStream memory;
  TFileStream file(L"stream.tmp", TFileStream::Mode::Create);
  for (TStream* stream : std::initializer_list<TStream*>{&memory, &file}) {
    stream->Write("\1\2\3\4", 4);
    stream->SetPosition(3);
    stream->Write("\5\6", 2);
    stream->SetPosition(2);
    // The second write replaces the 4 and extends the data to 1 2 3 5 6, so reading from position
    // 2 gives 3 5 6.
    EXPECT_EQ(stream->ReadToEnd(), (Bytes{3, 5, 6}));

    char buffer[4];
    stream->SetPosition(4);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 1u);
    stream->SetPosition(100);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(stream->ReadToEnd(), Bytes{});
  }
  // The file is still open for writing in this scope, so it cannot be created a second time.
  EXPECT_THROW(TFileStream(L"stream.tmp", TFileStream::Mode::Create), EInOutError);
  EXPECT_THROW(TFileStream(L"missing.tmp", TFileStream::Mode::Read), EInOutError);
}

TEST(Canvas, ResolvesSystemColorsAndIgnoresAlpha) {
  TBitmap bitmap(3, 3, 32);
  bitmap.Canvas().FillRect({0, 0, 3, 3}, clBtnFace);
  // The alpha bits must be removed before the color reaches GDI. The rectangle excludes its right
  // and bottom edges, so pixel (2, 2) keeps the system color.
  bitmap.Canvas().FillRect({1, 1, 2, 2}, kOrange.Opaque());
  EXPECT_EQ(PixelOf(bitmap, 1, 1), kOrange);
  EXPECT_EQ(PixelOf(bitmap, 2, 2), TColor{GetSysColor(COLOR_BTNFACE)});
}

TEST(Clipboard, KeepsItsOwnCopyOfABitmap) {
  {
    TBitmap source(4, 2, 24);
    source.Canvas().SetPixel(3, 1, kOrange);
    // The source is destroyed right after this, so the paste below cannot depend on its handle.
    TClipboard().Assign(&source);
  }
  TClipboard clipboard;
  TBitmap pasted;
  pasted.Assign(&clipboard);
  EXPECT_EQ(pasted.GetWidth(), 4);
  EXPECT_EQ(PixelOf(pasted, 3, 1), kOrange);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);

  TPicture picture;
  // A picture without a graphic has nothing to put on the clipboard.
  EXPECT_THROW(clipboard.Assign(&picture), EConvertError);
}

// Its file holds one byte: the side of a square.
struct SquareGraphic : TBitmap {
  void LoadFromStream(TStream& stream) override {
    const Bytes bytes = stream.ReadToEnd();
    if (bytes.size() != 1) throw EInvalidGraphic("not a square");
    SetSize(bytes[0], bytes[0]);
  }
};

TEST(Picture, LoadsByExtensionAndKeepsItsGraphicOnFailure) {
  const ScopeExit remove([] { DeleteFileW(L"picture.SQ"); });
  TPicture picture;
  TPicture::RegisterFileFormat(L"sq", L"Square", MakeGraphic<SquareGraphic>);
  WriteBytes(L"picture.SQ", {7});
  // The format was registered in lower case, and the extension is matched without regard to case.
  picture.LoadFromFile(L"picture.SQ");

  WriteBytes(L"picture.SQ", {1, 2});
  EXPECT_THROW(picture.LoadFromFile(L"picture.SQ"), EInvalidGraphic);

  WriteBytes(L"picture.SQ", {9});
  TPicture::UnregisterGraphicClass(MakeGraphic<SquareGraphic>);
  // The file is valid now, but its format is no longer registered. The width of 7 comes from the
  // first load, which neither failure replaced.
  EXPECT_THROW(picture.LoadFromFile(L"picture.SQ"), EInvalidGraphic);
  EXPECT_EQ(picture.Graphic()->GetWidth(), 7);
}

TEST(Filer, AReaderFeedsTheDefinedPropertiesAndAWriterTakesWhatHasData) {
  Bytes read;
  const auto reader = [&](TStream& stream) { read = stream.ReadToEnd(); };
  // The escapes are octal, so the bytes are 7 and 8.
  const auto writer = [](TStream& stream) { stream.Write("\7\10", 2); };

  TReader stored({{L"Data", {1, 2, 3}}, {L"Other", {4}}});
  // When reading, the data that is present decides and the last argument does not: false still
  // reads, and true for a missing name leaves read as it was.
  stored.DefineBinaryProperty(L"Data", reader, writer, false);
  EXPECT_EQ(read, (Bytes{1, 2, 3}));
  stored.DefineBinaryProperty(L"Missing", reader, writer, true);
  stored.DefineBinaryProperty(L"Other", nullptr, writer, true);
  EXPECT_EQ(read, (Bytes{1, 2, 3}));

  TWriter collected;
  collected.DefineBinaryProperty(L"Data", reader, writer, true);
  collected.DefineBinaryProperty(L"Empty", reader, writer, false);
  collected.DefineBinaryProperty(L"ReadOnly", reader, nullptr, true);
  // Empty is left out because it claims no data, and ReadOnly because it has no writer.
  EXPECT_EQ(collected.Properties(), (TStoredProperties{{L"Data", {7, 8}}}));
}

}  // namespace
}  // namespace tidewell

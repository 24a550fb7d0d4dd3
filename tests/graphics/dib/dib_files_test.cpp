#include <cstring>

#include <gtest/gtest.h>

#include "core/base/text.h"
#include "graphics/dib/dib.h"
#include "platform/images/png.h"

namespace tidewell {
namespace {

std::wstring Fixture(const std::string& name) {
  return FromUtf8(TIDEWELL_TESTS_DIR "/platform/images/fixtures/" + name);
}

// The bitmap's colours at any depth, as 0xRRGGBB.
std::vector<std::uint32_t> Colors(TDIB& bitmap) {
  TDIB copy;
  copy.Assign(&bitmap);
  copy.MakeUnique(Storage::MemoryOnly);
  copy.ConvertBitCount(32);
  std::vector<std::uint32_t> colors;
  for (int y = 0; y < copy.GetHeight(); ++y) {
    for (int x = 0; x < copy.GetWidth(); ++x) colors.push_back(copy.GetPixel(x, y).Bits & 0xFFFFFF);
  }
  return colors;
}

TEST(DibFiles, LoadsByExtensionAtTheDepthOfTheFile) {
  const struct {
    const char* Name;
    int BitCount;
    int Dpi;
    std::uint32_t ColorAt2And3;
  } cases[] = {
      {"bmp/rgb24.bmp", 24, 96, 0x2A5A2A},        {"bmp/indexed4.bmp", 4, 96, 0xAAC312},
      {"bmp/rle8.bmp", 8, 96, 0xAAC312},          {"tga/rgb24.tga", 24, 96, 0x2A5A2A},
      {"png/rgb8_144dpi.png", 24, 144, 0x2A5A2A}, {"png/rgba16_interlaced.png", 24, 96, 0x2A5A2A},
      {"png/rgba8.png", 32, 96, 0x254E25},  // times an alpha of 222
  };
  for (const auto& [name, bitCount, dpi, color] : cases) {
    SCOPED_TRACE(name);
    TDIB bitmap;
    bitmap.LoadFromFile(Fixture(name));
    EXPECT_EQ(bitmap.BitCount(), bitCount);
    EXPECT_EQ(bitmap.DPI(), dpi);
    EXPECT_EQ(Colors(bitmap).at(3 * 13 + 2), color);
  }
}

TEST(DibFiles, EveryFormGivesBackTheSamePixels) {
  for (const char* name : {"bmp/indexed1.bmp", "bmp/rle8.bmp", "bmp/rgb24.bmp", "png/rgba8.png"}) {
    SCOPED_TRACE(name);
    TDIB bitmap;
    bitmap.LoadFromFile(Fixture(name));

    for (const wchar_t* file : {L"round_trip.BMP", L"round_trip.png", L"round_trip.dib"}) {
      TDIB loaded;
      bitmap.SaveToFile(file);
      loaded.LoadFromFile(file);
      DeleteFileW(file);
      EXPECT_EQ(Colors(loaded), Colors(bitmap)) << ToUtf8(file);
    }

    TDIB pasted;
    const TClipboardData data = bitmap.SaveToClipboardFormat();
    pasted.LoadFromClipboardFormat(data.Format, data.Data, data.Palette);
    GlobalFree(data.Data);
    EXPECT_EQ(Colors(pasted), Colors(bitmap));
  }
}

TEST(DibFiles, ReadsRowsUpwardAndWritesThemDownward) {
  // A 2 × 2 file of 24 bits with rows from the bottom up, each padded to 8 bytes.
  const Bytes file = {
      'B', 'M', 70, 0,  0,  0,  0, 0, 0, 0, 54, 0, 0, 0,                            // file header
      40,  0,   0,  0,  2,  0,  0, 0, 2, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0,  // info header
      0,   0,   0,  0,  0,  0,  0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0,  // the rest of it
      1,   2,   3,  4,  5,  6,  0, 0,                                  // bottom row
      7,   8,   9,  10, 11, 12, 0, 0,                                  // top row
  };
  TMemoryStream in(file);
  TDIB bitmap;
  bitmap.LoadFromStream(in);
  ASSERT_EQ(bitmap.BitCount(), 24);
  EXPECT_EQ(bitmap.GetPixelAddr(0, 0)[0], 7);
  EXPECT_EQ(bitmap.GetPixelAddr(1, 1)[2], 6);

  TMemoryStream out;
  bitmap.SaveToStream(out);
  const auto word = [&](std::size_t at) {
    std::int32_t value;
    std::memcpy(&value, &out.Bytes()[at], 4);
    return value;
  };
  ASSERT_EQ(out.Size(), 70u);
  EXPECT_EQ(word(2), 70);   // the file's size
  EXPECT_EQ(word(10), 54);  // where the pixels start
  EXPECT_EQ(word(22), -2);  // the top row first
  EXPECT_EQ(Bytes(out.Bytes().begin() + 54, out.Bytes().end()),
            (Bytes{7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
}

TEST(DibFiles, BitmapsCanFollowOneAnotherInAStream) {
  TMemoryStream stream;
  TDIB(2, 2, 16, Storage::Section).SaveToStream(stream);
  TDIB(5, 1, 24, Storage::Section).SaveToStream(stream);
  EXPECT_EQ(stream.Size(), (14 + 52 + 8) + (14 + 40 + 16u));

  stream.SetPosition(0);
  TDIB bitmap;
  for (const int width : {2, 5, 5}) {  // at the end of the stream nothing changes
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(bitmap.GetWidth(), width);
  }
}

TEST(DibFiles, AFailedLoadKeepsTheOldImage) {
  TDIB bitmap;
  bitmap.LoadFromFile(Fixture("bmp/rgb24.bmp"));
  const auto image = bitmap.Image();

  TMemoryStream garbage(Bytes{'B', 'M', 1, 2, 3});
  EXPECT_THROW(bitmap.LoadFromStream(garbage), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile(Fixture("bmp/header124.bmp")), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile(Fixture("tga/rle.tga")), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadPNGFromFile(Fixture("bmp/rgb24.bmp")), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile(Fixture("missing.tga")), EInOutError);
  EXPECT_EQ(bitmap.Image(), image);
}

TEST(DibFiles, ATgaOfNoWidthOrHeightLeavesTheBitmapEmpty) {
  for (const int at : {12, 14}) {
    Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0};
    tga[at] = 0;
    TFileStream(L"empty.tga", TFileStream::Mode::Create).Write(tga.data(), tga.size());
    TDIB bitmap(3, 3, 24, Storage::MemoryOnly);
    bitmap.LoadFromFile(L"empty.tga");
    DeleteFileW(L"empty.tga");
    EXPECT_TRUE(bitmap.GetEmpty()) << at;
  }
}

TEST(DibFiles, DataThatEndsTooSoonIsAReadErrorButAShortFileHeaderIsInvalid) {
  TDIB bitmap;
  bitmap.LoadFromFile(Fixture("bmp/rgb24.bmp"));
  const auto image = bitmap.Image();

  // 2 × 1 pixels of 24 bits, with one byte of the second pixel missing.
  const Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 1, 2, 3, 4, 5};
  TFileStream(L"cut_off.tga", TFileStream::Mode::Create).Write(tga.data(), tga.size());
  EXPECT_THROW(bitmap.LoadFromFile(L"cut_off.tga"), EInOutError);
  DeleteFileW(L"cut_off.tga");

  TMemoryStream full;
  TDIB(2, 2, 24, Storage::MemoryOnly).SaveToStream(full);
  TMemoryStream withoutLastRow(full.Bytes().first(full.Size() - 8));
  EXPECT_THROW(bitmap.LoadFromStream(withoutLastRow), EInOutError);
  TMemoryStream shortFileHeader(full.Bytes().first(13));
  EXPECT_THROW(bitmap.LoadFromStream(shortFileHeader), EInvalidGraphic);
  EXPECT_EQ(bitmap.Image(), image);

  // A file header with nothing after it is read as an empty bitmap.
  TMemoryStream fileHeaderAlone(full.Bytes().first(14));
  bitmap.LoadFromStream(fileHeaderAlone);
  EXPECT_TRUE(bitmap.GetEmpty());
}

}  // namespace
}  // namespace tidewell

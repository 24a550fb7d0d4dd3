/*
 * Checks loading and saving of bitmaps through files, streams and clipboard data, in BMP, PNG and
 * TGA form. Fixtures supply real images, and short byte arrays supply cases whose layout has to be
 * known exactly. Colors reads results back independently of depth and alpha. Besides the pixels,
 * the tests fix what a caller can observe around a load: where the stream is left, which exception
 * is thrown, whether the old image survives and how often OnChange is called. The TGA path differs
 * from the others in that it empties the bitmap before it reads.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "core/base/text.h"
#include "graphics/dib/dib.h"
#include "platform/images/png.h"

namespace tidewell {
namespace {

// TIDEWELL_TESTS_DIR must be a string literal, since it is joined to the path by the compiler. The
// result depends on that directory and not on the working directory, where the tests write their
// own files.
std::wstring Fixture(const std::string& name) {
  return FromUtf8(TIDEWELL_TESTS_DIR "/platform/images/fixtures/" + name);
}

// The bitmap's colours at any depth, as 0xRRGGBB.
std::vector<std::uint32_t> Colors(TDIB& bitmap) {
  // Assign only shares the image, so the copy gets pixels of its own before they are converted.
  // The caller's bitmap keeps its depth and its image.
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
  // In the row for rgba8.png the color is multiplied by alpha: 42 × 222 / 255 rounds to 37 (0x25)
  // and 90 × 222 / 255 to 78 (0x4E). The interlaced file of 16 bits per channel arrives with 24
  // bits and unscaled colors.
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
    // The images are 13 pixels wide, so this index is column 2 of row 3. An image that is too
    // small makes at() throw instead of reading past the end.
    EXPECT_EQ(Colors(bitmap).at(3 * 13 + 2), color);
  }
}

TEST(DibFiles, EveryFormGivesBackTheSamePixels) {
  for (const char* name : {"bmp/indexed1.bmp", "bmp/rle8.bmp", "bmp/rgb24.bmp", "png/rgba8.png"}) {
    SCOPED_TRACE(name);
    TDIB bitmap;
    bitmap.LoadFromFile(Fixture(name));

    // The form is chosen by the extension, whose case must not matter, as the upper-case one
    // shows.
    for (const wchar_t* file : {L"round_trip.BMP", L"round_trip.png", L"round_trip.dib"}) {
      TDIB loaded;
      bitmap.SaveToFile(file);
      loaded.LoadFromFile(file);
      // Deleting before the comparison leaves no file behind when the colors differ.
      DeleteFileW(file);
      EXPECT_EQ(Colors(loaded), Colors(bitmap)) << ToUtf8(file);
    }

    TDIB pasted;
    const TClipboardData data = bitmap.SaveToClipboardFormat();
    pasted.LoadFromClipboardFormat(data.Format, data.Data, data.Palette);
    // Loading does not take over the memory handle, so it is released here, after the last use.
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
  // The file's last row is the image's first, so its byte 7 comes first. The byte checked next is
  // the third of the second pixel in the file's first row.
  EXPECT_EQ(bitmap.GetPixelAddr(0, 0)[0], 7);
  EXPECT_EQ(bitmap.GetPixelAddr(1, 1)[2], 6);

  TMemoryStream out;
  bitmap.SaveToStream(out);
  // The fields read with this lie at offsets 2, 10 and 22, which are not multiples of 4, so the
  // bytes are copied instead of being read through a cast pointer.
  const auto word = [&](std::size_t at) {
    std::int32_t value;
    std::memcpy(&value, &out.Bytes()[at], 4);
    return value;
  };
  // 14 bytes of file header, 40 of info header and two rows of 8 make 70. The checks below index
  // the bytes, so a wrong size ends the test here.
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
  // The 16-bit bitmap has 12 bytes more after its info header of 40, room for three color masks,
  // and two rows of 4 bytes. The other has one row of 15 bytes padded to 16.
  EXPECT_EQ(stream.Size(), (14 + 52 + 8) + (14 + 40 + 16u));

  stream.SetPosition(0);
  TDIB bitmap;
  // The first two loads only succeed in turn if each leaves the stream at the end of its own
  // pixels. The third finds no data, throws nothing and keeps the width of 5.
  for (const int width : {2, 5, 5}) {  // at the end of the stream nothing changes
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(bitmap.GetWidth(), width);
  }
}

TEST(DibFiles, AFailedLoadKeepsTheOldImageExceptForATgaFileWhichEmptiesTheBitmapFirst) {
  TDIB bitmap;
  bitmap.LoadFromFile(Fixture("bmp/rgb24.bmp"));
  const auto image = bitmap.Image();

  TMemoryStream garbage(Bytes{'B', 'M', 1, 2, 3});
  EXPECT_THROW(bitmap.LoadFromStream(garbage), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile(Fixture("bmp/header124.bmp")), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadPNGFromFile(Fixture("bmp/rgb24.bmp")), EInvalidGraphic);
  // Comparing the image itself, not its pixels, shows that the three failures never replaced it.
  EXPECT_EQ(bitmap.Image(), image);

  const struct {
    const char* Name;
    bool Invalid;  // else a failed read
  } tgaCases[] = {{"tga/rle.tga", true}, {"missing.tga", false}};
  // Each case starts from a loaded image, so an empty result can only come from the failed load.
  // That holds even for the file that does not exist.
  for (const auto& [name, invalid] : tgaCases) {
    TDIB loaded;
    loaded.Assign(&bitmap);
    if (invalid) {
      EXPECT_THROW(loaded.LoadFromFile(Fixture(name)), EInvalidGraphic);
    } else {
      EXPECT_THROW(loaded.LoadFromFile(Fixture(name)), EInOutError);
    }
    EXPECT_TRUE(loaded.GetEmpty()) << name;
  }
}

TEST(DibFiles, ATgaFileComesInMemoryWithABlackColorTable) {
  // 2 x 1 pixels of 8 bits, indices 1 and 2.
  const Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0, 1, 2};
  // The temporary stream ends with this statement, so the file is written before it is loaded
  // below.
  TFileStream(L"indexed.tga", TFileStream::Mode::Create).Write(tga.data(), tga.size());
  TDIB bitmap(1, 1, 8, Storage::Section);
  // The bitmap starts as a DIB section with colors at indices 1 and 2. Both would show through
  // later if the load kept the old image or its table.
  bitmap.SetColorTable({TPixelColor{0x102030}, TPixelColor{0x405060}, TPixelColor{0x708090}});
  int changes = 0;
  bitmap.OnChange = [&] { ++changes; };
  bitmap.LoadFromFile(L"indexed.tga");
  DeleteFileW(L"indexed.tga");
  ASSERT_EQ(bitmap.BitCount(), 8);
  EXPECT_TRUE(bitmap.Image()->MemoryOnly());
  EXPECT_EQ(bitmap.GetRow(0)[1], 2);
  EXPECT_EQ(bitmap.ColorTable()[1].Bits, 0u);
  EXPECT_EQ(bitmap.ColorTable()[2].Bits, 0u);
  EXPECT_EQ(changes, 2);  // once emptied, once loaded
}

// A PNG with 8-bit alpha replaces the image without calling OnChange, so code that relies on the
// event has to act by itself after such a load.
TEST(DibFiles, OnlyAPngWithoutEightBitAlphaIsAnnounced) {
  const std::pair<const char*, int> cases[] = {
      {"png/rgba8.png", 0}, {"png/rgb8_144dpi.png", 1}, {"png/rgba16_interlaced.png", 1}};
  for (const auto& [name, expected] : cases) {
    TDIB bitmap;
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.LoadFromFile(Fixture(name));
    EXPECT_FALSE(bitmap.GetEmpty()) << name;
    EXPECT_EQ(changes, expected) << name;
  }
}

TEST(DibFiles, StreamsAndFilesReachReadDIBDataWithoutTheGapBeforeThePixels) {
  struct Watched : TDIB {
    void ReadDIBData(TStream& stream) override {
      // Reading to the end moves the position, so it is put back before the base class reads the
      // same data.
      const std::size_t at = stream.Position();
      Handed.push_back(stream.ReadToEnd());
      stream.SetPosition(at);
      TDIB::ReadDIBData(stream);
    }
    std::vector<Bytes> Handed;
  };
  // 1 x 1 pixel of 24 bits, whose pixels the file header places 4 bytes after the info header.
  const Bytes header = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                        4,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
  const Bytes pixels = {1, 2, 3, 0};
  // The file header gives 58 as the start of the pixels, which is 14 + 40 + 4, and 62 as the size
  // of the whole file.
  Bytes file = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0};
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), {0xEE, 0xEE, 0xEE, 0xEE});
  file.insert(file.end(), pixels.begin(), pixels.end());
  TMemoryStream stream(file);
  // Writing goes on at the current position, so it is moved to the end first. Otherwise the second
  // bitmap would overwrite the first.
  stream.SetPosition(file.size());
  TDIB(5, 1, 24, Storage::MemoryOnly).SaveToStream(stream);  // what follows in the stream
  stream.SetPosition(0);

  Watched bitmap;
  bitmap.LoadFromStream(stream);
  EXPECT_EQ(bitmap.GetPixelAddr(0, 0)[0], 1);
  ASSERT_EQ(bitmap.Handed.size(), 1u);
  Bytes expected = header;
  expected.insert(expected.end(), pixels.begin(), pixels.end());
  // Only the 40 bytes of header and 4 of pixels are compared. They must be adjacent, without the
  // four 0xEE bytes between them.
  EXPECT_EQ(Bytes(bitmap.Handed[0].begin(), bitmap.Handed[0].begin() + 44), expected);
  bitmap.LoadFromStream(stream);
  EXPECT_EQ(bitmap.GetWidth(), 5);  // the stream was left just after the first bitmap

  bitmap.LoadFromFile(Fixture("bmp/rgb24.bmp"));
  // Two loads from the stream and one from a file make three calls, so a file takes the same
  // overridable route.
  EXPECT_EQ(bitmap.Handed.size(), 3u);
}

TEST(DibFiles, ATgaOfNoWidthOrHeightLeavesTheBitmapEmpty) {
  // Offsets 12 and 14 are the low bytes of width and height. The array has no pixel data, and none
  // is missed when one of them is 0.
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

  TMemoryStream full;
  TDIB(2, 2, 24, Storage::MemoryOnly).SaveToStream(full);
  // Cutting off 8 bytes removes just one row, so both headers are still whole and the failure
  // comes from reading the pixels.
  TMemoryStream withoutLastRow(full.Bytes().first(full.Size() - 8));
  EXPECT_THROW(bitmap.LoadFromStream(withoutLastRow), EInOutError);
  TMemoryStream shortFileHeader(full.Bytes().first(13));
  EXPECT_THROW(bitmap.LoadFromStream(shortFileHeader), EInvalidGraphic);
  // This is checked before the TGA file is loaded, because that load gives up the old image even
  // when it fails.
  EXPECT_EQ(bitmap.Image(), image);

  // 2 × 1 pixels of 24 bits, with one byte of the second pixel missing.
  const Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 1, 2, 3, 4, 5};
  TFileStream(L"cut_off.tga", TFileStream::Mode::Create).Write(tga.data(), tga.size());
  EXPECT_THROW(bitmap.LoadFromFile(L"cut_off.tga"), EInOutError);
  DeleteFileW(L"cut_off.tga");
}

TEST(DibFiles, DataOfNoBytesGivesANewEmptyImageOfTheSameKind) {
  TMemoryStream full;
  TDIB(2, 2, 24, Storage::MemoryOnly).SaveToStream(full);
  for (const Storage storage : {Storage::Section, Storage::MemoryOnly}) {
    TDIB bitmap(2, 2, 24, storage);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    // The 14 bytes are a whole file header with nothing behind it. This is not an error, and
    // unlike a stream already at its end it does replace the image.
    TMemoryStream fileHeaderAlone(full.Bytes().first(14));
    bitmap.LoadFromStream(fileHeaderAlone);
    EXPECT_TRUE(bitmap.GetEmpty());
    EXPECT_NE(bitmap.Image(), EmptyDIBImage());
    EXPECT_EQ(bitmap.Image()->Kind(), storage);
    EXPECT_EQ(changes, 1);
  }
}

}  // namespace
}  // namespace tidewell

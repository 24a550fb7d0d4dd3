/*
 * Feeds arbitrary bytes to the BMP decoder and expands the runs of compressed images; InvalidImage
 * is an accepted answer.
 */
#include "platform/images/bmp.h"
#include "platform/images/rle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tidewell;
  try {
    const DecodedBmp image = DecodeBmp({data, size});
    if (image.Compressed) {
      Bytes pixels(image.ByteCount());
      ExpandRle(image.Pixels, image, pixels);
    }
  } catch (const InvalidImage&) {
  }
  return 0;
}

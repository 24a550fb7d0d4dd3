/*
 * Feeds arbitrary bytes to the TGA decoder, accepting InvalidImage as an answer.
 */
#include "platform/images/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tidewell::DecodeTga({data, size});
  } catch (const tidewell::InvalidImage&) {
  }
  return 0;
}

// libFuzzer target over bw::fuzz::tableText.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::tableText(data, size);
    return 0;
}

// libFuzzer target over bw::fuzz::recordText.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::recordText(data, size);
    return 0;
}

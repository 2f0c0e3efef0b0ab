// libFuzzer target over bw::fuzz::beatMapText.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::beatMapText(data, size);
    return 0;
}

// libFuzzer target: random beat maps through a headless run.
#include "RunFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::beatMapRun(data, size);
    return 0;
}

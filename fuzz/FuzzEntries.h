// The parsers of outside input, driven from raw bytes: by the libFuzzer
// targets here and by a unit test that replays generated inputs. Each entry
// aborts on a broken invariant, so a fuzzer reports it as a crash.
#pragma once
#include <cstddef>
#include <cstdint>

namespace bw::fuzz {

// Table text as every catalogue table reads it, then the lookups over its rows.
void tableText(const uint8_t* data, size_t size);
// Beat-map file text.
void beatMapText(const uint8_t* data, size_t size);
// A stored progress-record string, read as every kind of record.
void recordText(const uint8_t* data, size_t size);

}  // namespace bw::fuzz

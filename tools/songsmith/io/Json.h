// The tool reads its tables with the map library's small JSON reader.
#pragma once
#include "mapgen/Json.h"

namespace songsmith {
using bw::mapgen::Json;
}  // namespace songsmith

// Registers the template component types of the shared utilities.
#pragma once

namespace bw {
void registerUtilComponents();
}

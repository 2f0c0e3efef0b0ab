// MD5 digest of a byte string, for signatures and checksums.
#pragma once
#include <string>
#include <string_view>

namespace bw {

// MD5 of `bytes` as 32 lower-case hexadecimal digits; "" (logged) if the digest cannot be computed.
std::string md5Hex(std::string_view bytes);

}  // namespace bw

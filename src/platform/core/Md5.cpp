/*
 * Hashes a byte string with OpenSSL's one-shot digest call and spells the result as hexadecimal
 * text.
 */
#include "platform/core/Md5.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace bw {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        Log::error("md5Hex: the digest could not be computed");
        return "";
    }
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first and leading zeros stay, so 0x0a becomes 0a.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace bw

/*
 * Signatures are made by hashing the joined parts and writing the digest as hex text. The two
 * shape tests let a caller reject malformed input before it computes or compares anything.
 */
#include "CdnSignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace bw::cdn {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // A failed digest gives an empty string, which cannot equal a signature that passed
    // isDigestHex().
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // The high half of each byte comes first: 0xaf becomes "af", and 16 bytes become 32
        // digits.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string signatureOf(const std::string& key, const std::string& stamp, const std::string& path) {
    return md5Hex(key + stamp + path);
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes one length for both sides, so unequal lengths must be sorted out first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool isStamp(std::string_view s) {
    if (s.size() != 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isDigestHex(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace bw::cdn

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

bool isCalendarStamp(std::string_view s) {
    if (!isStamp(s)) return false;
    auto number = [&](size_t at, size_t digits) {
        int v = 0;
        for (size_t i = at; i < at + digits; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    int year = number(0, 4), month = number(4, 2), day = number(6, 2), hour = number(8, 2), minute = number(10, 2);
    if (month < 1 || month > 12 || hour > 23 || minute > 59 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool isDigestHex(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace bw::cdn

/*
 * Turns request bodies into checked values and results into JSON answers. A submission is parsed,
 * its members are looked up together, then checked one by one, and its name is cleaned before it
 * reaches the row. The first problem found decides both the ServerCode and the text that refusal()
 * sends back. List answers are built in two steps, rowsJson() and then listAnswer(), while the
 * other answers are made in one. The functions share no state, and a row may be partly filled when
 * parsing fails.
 */
#include "RankProtocol.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

namespace bw::rank {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Longest uid and fbid accepted; they are keys, not text to show.
constexpr size_t kIdMaxBytes = 128;
constexpr size_t kCountryMaxBytes = 16;
constexpr int kMaxBoardType = 100;

bool printableAscii(const std::string& s, bool allowSpace) {
    for (unsigned char c : s)
        if (c < (allowSpace ? 0x20 : 0x21) || c > 0x7e) return false;
    return true;
}

// Empty text passes, so a player may have no country. The bytes are taken as unsigned because
// isalnum is undefined for negative values.
bool countryText(const std::string& s) {
    if (s.size() > kCountryMaxBytes) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Length of the UTF-8 sequence that starts with `lead` (the text is valid UTF-8).
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xe0) return 2;
    if (lead < 0xf0) return 3;
    return 4;
}

// Joins the payload bits of the sequence; `len` must come from sequenceLength() and stay inside
// `s`. For example, E2 80 8B gives (2 << 12) | (0 << 6) | 0x0b = 0x200b, which controlCodePoint()
// then rejects.
uint32_t codePointAt(const std::string& s, size_t at, size_t len) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    switch (len) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3: return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
    }
}

// C0, DEL, C1, and the marks that reorder text or draw nothing (they can make a name
// look like another's or hide it).
bool controlCodePoint(uint32_t c) {
    // The range from 0x200b to 0x200f includes the zero-width joiner, so an emoji built from
    // joined parts is stored as its separate parts.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f) || c == 0xfeff;
}

// One pass removing every "<...>" holding no other bracket; true when one went.
bool stripTagsOnce(std::string& s) {
    std::string out;
    out.reserve(s.size());
    bool removed = false;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            // Stopping at either bracket finds the innermost tag. In "<<b>>" the first '<' meets
            // another '<' and is kept, "<b>" is dropped, and "<>" remains for the next pass. A '<'
            // with no closing '>' stays as text.
            size_t close = s.find_first_of("<>", i + 1);
            if (close != std::string::npos && s[close] == '>') {
                i = close + 1;
                removed = true;
                continue;
            }
        }
        out.push_back(s[i++]);
    }
    s = std::move(out);
    return removed;
}

// The member `name` of `body`, or null; LackParam goes to `code` when it is missing.
const Json* member(const Json& body, const char* name, ServerCode& code, std::string& why) {
    auto it = body.find(name);
    if (it == body.end()) {
        // Only the first missing member is reported; later ones leave `code` and `why` alone. The
        // caller must check `code` before using the pointers, which point into `body` and last
        // only as long as it does.
        if (code == ServerCode::OK) {
            code = ServerCode::LackParam;
            why = std::string("missing \"") + name + "\"";
        }
        return nullptr;
    }
    return &*it;
}

ServerCode wrong(std::string& why, const char* name, const char* what) {
    why = std::string("\"") + name + "\" " + what;
    return ServerCode::ParamError;
}

// An integer member within [lo, hi] (JSON keeps positive ones unsigned).
bool integerIn(const Json& v, int64_t lo, int64_t hi, int64_t& out) {
    // Tested first because is_number_integer() is also true for unsigned values. Comparing before
    // the cast keeps a value above the int64 range from turning negative; `hi` must not be
    // negative itself. Fractions such as 1.0 are refused.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int64_t>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        out = v.get<int64_t>();
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

bool parseObject(const std::string& body, Json& out, std::string& why) {
    // With exceptions off, bad JSON gives a discarded value instead of throwing. The parser also
    // refuses invalid UTF-8, which cleanName() relies on.
    out = Json::parse(body, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        why = "the body is not a JSON object";
        return false;
    }
    return true;
}

}  // namespace

ServerCode parseSubmission(const std::string& body, RankRow& row, std::string& why) {
    Json j;
    if (!parseObject(body, j, why)) return ServerCode::ParamError;
    // Every member is looked up before its type is checked, so a missing one outranks a wrong one:
    // {"uid":5} is answered with missing "fbid".
    ServerCode code = ServerCode::OK;
    const Json* uid = member(j, "uid", code, why);
    const Json* fbid = member(j, "fbid", code, why);
    const Json* type = member(j, "type", code, why);
    const Json* score = member(j, "score", code, why);
    const Json* country = member(j, "country", code, why);
    const Json* name = member(j, "name", code, why);
    if (code != ServerCode::OK) return code;

    if (!uid->is_string()) return wrong(why, "uid", "must be text");
    row.uid = uid->get<std::string>();
    if (row.uid.empty() || row.uid.size() > kIdMaxBytes || !printableAscii(row.uid, false))
        return wrong(why, "uid", "must be 1 to 128 visible ASCII characters");
    if (!fbid->is_string()) return wrong(why, "fbid", "must be text");
    row.fbid = fbid->get<std::string>();
    if (row.fbid.size() > kIdMaxBytes || !printableAscii(row.fbid, true))
        return wrong(why, "fbid", "must be at most 128 ASCII characters");
    int64_t number = 0;
    if (!integerIn(*type, 1, kMaxBoardType, number)) return wrong(why, "type", "must be an integer from 1 to 100");
    row.type = static_cast<int>(number);
    if (!integerIn(*score, 0, std::numeric_limits<int32_t>::max(), row.score))
        return wrong(why, "score", "must be an integer from 0 to 2147483647");
    if (!country->is_string()) return wrong(why, "country", "must be text");
    row.country = country->get<std::string>();
    if (!countryText(row.country)) return wrong(why, "country", "must be a short country code");
    if (!name->is_string()) return wrong(why, "name", "must be text");
    // A name that is empty after cleaning is still accepted.
    row.name = cleanName(name->get<std::string>());
    return ServerCode::OK;
}

ServerCode parseAllRankRequest(const std::string& body, std::string& key, std::string& why) {
    Json j;
    if (!parseObject(body, j, why)) return ServerCode::ParamError;
    ServerCode code = ServerCode::OK;
    const Json* k = member(j, "key", code, why);
    if (code != ServerCode::OK) return code;
    if (!k->is_string()) return wrong(why, "key", "must be text");
    key = k->get<std::string>();
    return ServerCode::OK;
}

std::string cleanName(const std::string& name) {
    std::string s;
    s.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(name[i])), name.size() - i);
        if (!controlCodePoint(codePointAt(name, i, len))) s.append(name, i, len);
        i += len;
    }
    // Removing a tag can join the halves of another ("<<b>>"), so repeat until none is left.
    while (stripTagsOnce(s)) {
    }
    // For a name of nothing but spaces the search gives npos, and min() turns that into erasing
    // the whole text. Leading spaces go before the cut so they don't use up the limit.
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    size_t end = 0;
    // Steps over whole sequences, so the cut never splits a character: 25 three-byte characters
    // end at byte 60, after 20 of them.
    for (size_t n = 0; end < s.size() && n < kNameMaxCodePoints; ++n)
        end += sequenceLength(static_cast<unsigned char>(s[end]));
    s.resize(std::min(end, s.size()));
    // Trimmed after the cut too, which can leave a space at the end.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool sameKey(const std::string& given, const std::string& expected) {
    // An unset key matches nothing, not even an empty one.
    if (expected.empty()) return false;
    // Compared over the expected length whatever was given, so only "same or not" leaks.
    std::string padded = given;
    // Pads a short key and cuts a long one, so the sizes must still be compared below: a longer
    // key that begins with the expected one would otherwise pass.
    padded.resize(expected.size(), '\0');
    bool same = CRYPTO_memcmp(padded.data(), expected.data(), expected.size()) == 0;
    return same && given.size() == expected.size();
}

std::string rowsJson(const std::vector<RankRow>& rows) {
    // The ordered type keeps members as inserted, where plain nlohmann::json would sort them by
    // name.
    OrderedJson list = OrderedJson::array();
    for (auto& r : rows) {
        OrderedJson row;
        row["uid"] = r.uid;
        row["fbid"] = r.fbid;
        row["type"] = r.type;
        row["country"] = r.country;
        row["score"] = r.score;
        row["name"] = r.name;
        list.push_back(std::move(row));
    }
    // Bytes that are not valid UTF-8 come out as the replacement character; the default handler
    // would throw and lose the whole list.
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string listAnswer(const std::string& list) {
    // `list` is already JSON text and is spliced in as it stands, with no quoting or check.
    return "{\"serverCode\":" + std::to_string(static_cast<int>(ServerCode::OK)) + ",\"list\":" + list +
           ",\"desc\":\"\"}";
}

std::string rankAnswer(int64_t rank) {
    OrderedJson a;
    a["serverCode"] = static_cast<int>(ServerCode::OK);
    a["rank"] = rank;
    a["desc"] = "";
    return a.dump();
}

std::string refusal(ServerCode code, const std::string& why) {
    OrderedJson a;
    a["serverCode"] = static_cast<int>(code);
    a["desc"] = why;
    return a.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace bw::rank

/*
 * Turns a beat map into shared element records, keeping entries with bad fields in the list but
 * marked, so that later entries hold their positions. Two routes do this: parseSongData walks a
 * JSON document already built, and parseSongText lets MapReader collect elements from parser
 * events. Both pass fields as FieldValue to an ElementReader, whose finish produces the record.
 * getSongData chooses between the override, shipped and downloaded file, checks its size and
 * parses its text into songDataList. That list is shared state: the reference returned earlier
 * shows the new map after the next call.
 */
#include "config/SongEntity.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "config/TableInstance.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "util/MyFileUtil.h"

namespace bw {
namespace {

constexpr const char* kWhat = "SongEntity.getSongData";
constexpr const char* kNotAnObject = "element";

// One JSON value as an element's field sees it.
struct FieldValue {
    // Compound stands for objects, arrays and binary values; no reader below accepts it, so a
    // known field holding one marks its element.
    enum class Kind { Null, Bool, Integer, Unsigned, Float, String, Compound };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;
    std::string* text = nullptr;  // moved from when taken
};
using Kind = FieldValue::Kind;

// On failure `out` is left alone, so the field keeps its default; the other readers below do the
// same.
bool readInt32(const FieldValue& v, int& out) {
    double d = 0;
    switch (v.kind) {
        case Kind::Integer:
            if (v.integer < INT32_MIN || v.integer > INT32_MAX) return false;
            out = static_cast<int>(v.integer);
            return true;
        case Kind::Unsigned:
            // The parser reports non-negative integers as unsigned and negative ones as signed: 5
            // arrives here and -5 in the case above, so both cases are needed.
            if (v.unsignedInteger > static_cast<uint64_t>(INT32_MAX)) return false;
            out = static_cast<int>(v.unsignedInteger);
            return true;
        case Kind::Float:
            d = v.real;
            // 3.0 is a whole number written as a decimal; 2.5 is not an element kind or a place.
            if (!std::isfinite(d) || d != std::trunc(d) || d < INT32_MIN || d > INT32_MAX) return false;
            // The checks above must come first: converting NaN or a value outside int's range is
            // undefined behaviour.
            out = static_cast<int>(d);
            return true;
        default: return false;
    }
}

bool readFloat(const FieldValue& v, float& out) {
    double d = 0;
    if (v.kind == Kind::Integer)
        d = static_cast<double>(v.integer);
    else if (v.kind == Kind::Unsigned)
        d = static_cast<double>(v.unsignedInteger);
    else if (v.kind == Kind::Float)
        d = v.real;
    else
        return false;
    // A double can hold values a float cannot: 1e39 is finite but beyond FLT_MAX (about 3.4e38),
    // so it is refused before the narrowing.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

// A missing parameter may be written as null.
bool readText(const FieldValue& v, std::string& out) {
    if (v.kind == Kind::Null) return true;
    if (v.kind != Kind::String || !v.text) return false;
    // Empties the caller's string, so `text` must point at one that may be consumed: the local
    // copy in elementOf or the parser's own buffer in MapReader::string.
    out = std::move(*v.text);
    return true;
}

bool readBool(const FieldValue& v, bool& out) {
    // Numbers are not taken as booleans: a 0 or 1 marks the element, and the field keeps its
    // value.
    if (v.kind != Kind::Bool) return false;
    out = v.boolean;
    return true;
}

// An element being read: its fields, and whether its own Index could be read.
struct ElementReader {
    SongData d;
    // Cleared by an Index of the wrong kind, not by a missing one; an element without the field
    // keeps Index 0.
    bool indexRead = true;

    void field(std::string_view key, const FieldValue& v) {
        // Points at a literal, not at `key`: malformed keeps this pointer long after the key's
        // buffer has been reused.
        const char* name = nullptr;
        bool ok = true;
        if (key == "Index") {
            name = "Index";
            ok = readInt32(v, d.Index);
            indexRead = indexRead && ok;
        } else if (key == "Time") {
            name = "Time";
            ok = readFloat(v, d.Time);
        } else if (key == "Type") {
            name = "Type";
            ok = readInt32(v, d.Type);
        } else if (key == "Pos_x") {
            name = "Pos_x";
            ok = readFloat(v, d.Pos_x);
        } else if (key == "Pos_y") {
            name = "Pos_y";
            ok = readFloat(v, d.Pos_y);
        } else if (key == "Other") {
            name = "Other";
            ok = readText(v, d.Other);
        } else if (key == "roadLight") {
            name = "roadLight";
            ok = readText(v, d.roadLight);
        } else if (key == "isOpenDoorLeft") {
            name = "isOpenDoorLeft";
            ok = readBool(v, d.isOpenDoorLeft);
        }
        // rowCount is the level's own and other names are not the map's: neither is read.
        if (!ok && !d.malformed) d.malformed = name;
    }
    // `position` is the element's zero-based place in the list. Call this once per element: it
    // moves the data out, and the division turns 1500 milliseconds into 1.5 seconds in place.
    std::shared_ptr<SongData> finish(size_t position) {
        if (!indexRead) d.Index = static_cast<int>(position);
        d.Time /= 1000.0f;
        return std::make_shared<SongData>(std::move(d));
    }
};

// Strings must be handled before calling this, as elementOf does: FieldValue only points at text,
// so the caller has to own the string. Here they would fall into Compound.
FieldValue valueOf(const nlohmann::json& j) {
    FieldValue v;
    switch (j.type()) {
        case nlohmann::json::value_t::null: v.kind = Kind::Null; break;
        case nlohmann::json::value_t::boolean:
            v.kind = Kind::Bool;
            v.boolean = j.get<bool>();
            break;
        case nlohmann::json::value_t::number_integer:
            v.kind = Kind::Integer;
            v.integer = j.get<int64_t>();
            break;
        case nlohmann::json::value_t::number_unsigned:
            v.kind = Kind::Unsigned;
            v.unsignedInteger = j.get<uint64_t>();
            break;
        case nlohmann::json::value_t::number_float:
            v.kind = Kind::Float;
            v.real = j.get<double>();
            break;
        default: v.kind = Kind::Compound; break;
    }
    return v;
}

std::shared_ptr<SongData> elementOf(const nlohmann::json& row, size_t position) {
    ElementReader r;
    if (!row.is_object()) {
        // An entry that is no object still yields an element, with default fields and its position
        // as Index.
        r.indexRead = false;
        r.d.malformed = kNotAnObject;
        return r.finish(position);
    }
    for (const auto& [key, value] : row.items()) {
        if (value.is_string()) {
            // A copy, because `row` is const and readText moves the text away.
            std::string text = value.get<std::string>();
            FieldValue v;
            v.kind = Kind::String;
            v.text = &text;
            r.field(key, v);
        } else {
            r.field(key, valueOf(value));
        }
    }
    return r.finish(position);
}

// Reads the map's elements straight from the text as the parser meets them, so
// a large map never stands in memory as a whole document beside its elements.
class MapReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    // A callback that returns false stops the parser, and this records why. Any new path returning
    // false must set it too, since parseSongText looks only at this value.
    enum class Refusal { None, Syntax, NotArray, TooLarge };

    // May hold the elements read before a refusal; parseSongText discards them then.
    SongDataList out;
    Refusal refusal = Refusal::None;

    bool null() override { return scalar(FieldValue{}); }
    bool boolean(bool b) override {
        FieldValue v;
        v.kind = Kind::Bool;
        v.boolean = b;
        return scalar(v);
    }
    bool number_integer(number_integer_t n) override {
        FieldValue v;
        v.kind = Kind::Integer;
        v.integer = n;
        return scalar(v);
    }
    bool number_unsigned(number_unsigned_t n) override {
        FieldValue v;
        v.kind = Kind::Unsigned;
        v.unsignedInteger = n;
        return scalar(v);
    }
    bool number_float(number_float_t n, const string_t&) override {
        FieldValue v;
        v.kind = Kind::Float;
        v.real = n;
        return scalar(v);
    }
    bool string(string_t& s) override {
        FieldValue v;
        v.kind = Kind::String;
        v.text = &s;
        return scalar(v);
    }
    bool binary(binary_t&) override {
        FieldValue v;
        v.kind = Kind::Compound;
        return scalar(v);
    }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // Keys nested inside a field's value overwrite this as well. That does no harm, because
        // open has already reported the field and the next field of the element brings its own
        // key.
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // A syntax error anywhere refuses the whole map, even when complete elements came before
        // it.
        refusal = Refusal::Syntax;
        return false;
    }

private:
    // Depth 0 is outside the map, 1 inside its array, 2 inside an element, deeper inside a field's value.
    bool scalar(const FieldValue& v) {
        if (depth_ == 0) return refuse(Refusal::NotArray);
        // A bare value in the map's array is an entire element by itself, so it is begun and ended
        // at once.
        if (depth_ == 1) {
            if (!begin()) return false;
            element_.indexRead = false;
            element_.d.malformed = kNotAnObject;
            end();
            return true;
        }
        // Values inside a nested array or object, and those of an element that is itself an array,
        // are ignored; their container has already marked the element where needed.
        if (depth_ == 2 && inObject_) element_.field(key_, v);
        return true;
    }
    // For [{"Time":1500,"Other":{"a":1}}] depth goes to 1 at the array and 2 at the element, where
    // Time is read. The object under Other is reported as Compound, marking the element, and
    // raises depth to 3, where "a" is ignored. The closings lead back to 2, then 1, which stores
    // the element, then 0.
    bool open(bool object) {
        if (depth_ == 0 && object) return refuse(Refusal::NotArray);
        if (depth_ == 1) {
            if (!begin()) return false;
            inObject_ = object;
            if (!object) {
                element_.indexRead = false;
                element_.d.malformed = kNotAnObject;
            }
        } else if (depth_ == 2 && inObject_) {
            FieldValue v;
            v.kind = Kind::Compound;
            element_.field(key_, v);
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        // Only the return to depth 1 completes an element; closing a nested value ends at 2 or
        // deeper, and closing the map ends at 0.
        if (depth_ == 1) end();
        return true;
    }
    bool begin() {
        // Checked before an element is started, so exactly kMaxElements are accepted and the next
        // one refuses the map.
        if (out.size() >= SongEntity::kMaxElements) return refuse(Refusal::TooLarge);
        // A fresh reader is needed because finish has moved the previous element's data out, and
        // its indexRead must not carry over.
        element_ = ElementReader{};
        return true;
    }
    void end() { out.push_back(element_.finish(out.size())); }
    bool refuse(Refusal why) {
        refusal = why;
        return false;
    }

    int depth_ = 0;
    bool inObject_ = false;
    std::string key_;
    ElementReader element_;
};

// The file's text, unless it is missing or larger than any map may be (both logged).
std::optional<std::string> readMapFile(const std::string& file, const std::string& shown) {
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::error(std::string(kWhat) + ": " + shown + " is missing");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is asked of the file system before reading, so an oversized file is never brought
    // into memory.
    if (ec || size > SongEntity::kMaxFileBytes) {
        Log::error(std::string(kWhat) + ": " + shown + " is larger than " + std::to_string(SongEntity::kMaxFileBytes) +
                   " bytes; refused");
        return std::nullopt;
    }
    return MyFileUtil::ReadFileByLine(file);
}

void logTooManyElements() {
    Log::error(std::string(kWhat) + ": the beat map has more than " + std::to_string(SongEntity::kMaxElements) +
               " elements; refused");
}

}  // namespace

SongEntity& SongEntity::getInstance() { return tableInstance<SongEntity>(); }

bool SongEntity::isPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    // The explicit length 3 puts the NUL character into the set; without it the literal would end
    // before that character. "a/b" is refused here and "../a" by its leading dot above, while
    // "song.v2" passes.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

SongDataList SongEntity::parseSongData(const nlohmann::json& rows) {
    if (!rows.is_array()) {
        Log::error(std::string(kWhat) + ": the table is not a JSON array of rows");
        return {};
    }
    if (rows.size() > kMaxElements) {
        logTooManyElements();
        return {};
    }
    SongDataList out;
    out.reserve(rows.size());
    // out.size() is the row's own position, as every earlier row added exactly one element.
    for (const nlohmann::json& r : rows) out.push_back(elementOf(r, out.size()));
    return out;
}

SongDataList SongEntity::parseSongText(std::string_view text) {
    // Repeats the limit of readMapFile for callers that pass text directly.
    if (text.size() > kMaxFileBytes) {
        Log::error(std::string(kWhat) + ": the beat map is larger than " + std::to_string(kMaxFileBytes) +
                   " bytes; refused");
        return {};
    }
    MapReader reader;
    // The returned bool is not needed: each callback that stops the parser has set refusal first.
    nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    switch (reader.refusal) {
        case MapReader::Refusal::None: return std::move(reader.out);
        case MapReader::Refusal::Syntax: Log::error(std::string(kWhat) + ": the text is not valid JSON"); break;
        case MapReader::Refusal::NotArray: Log::error(std::string(kWhat) + ": the text is not a JSON array"); break;
        case MapReader::Refusal::TooLarge: logTooManyElements(); break;
    }
    return {};
}

const SongDataList& SongEntity::getSongData(const std::string& songID, int isHotFixed) {
    Log::info("SongEntity.getSongData: " + songID);
    // Cleared before any check, so every early return below answers an empty list and not the
    // previous song's. Elements still held elsewhere live on through their shared_ptr.
    songDataList.clear();
    if (!overrideFile.empty()) {
        // A beat map chosen on the command line replaces whatever the song names.
        Log::info("SongEntity.getSongData: playing the beat map " + overrideFile);
        // The override is a complete path, so it is used before, and without, the plain-name check
        // on songID.
        if (auto text = readMapFile(overrideFile, "the beat-map file " + overrideFile))
            songDataList = parseSongText(*text);
        return songDataList;
    }
    // The name becomes part of a file path: it must not reach outside its folder.
    if (!isPlainFileName(songID)) {
        Log::error("SongEntity.getSongData: '" + songID + "' is not a beat-map name");
        return songDataList;
    }
    // Any value other than 1 selects the shipped map.
    if (isHotFixed != 1) {
        const std::string resPath = "datas/" + songID;
        if (auto text = readMapFile(Resources::get().filePath(resPath, ".json"), resPath + ".json"))
            songDataList = parseSongText(*text);
        return songDataList;
    }
    std::string file = Engine::current().dataDir() + "/download/" + songID + ".json";
    std::error_code ec;
    // Tested here although readMapFile tests it too: a song not downloaded yet is an ordinary
    // state, logged as information and not as an error.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::info("SongEntity.getSongData: " + songID + ".json is not downloaded yet");
        return songDataList;
    }
    if (auto text = readMapFile(file, songID + ".json")) songDataList = parseSongText(*text);
    return songDataList;
}

}  // namespace bw

// The leaderboard's wire format: the request bodies the game posts, the codes and
// the answers it reads. Everything here is pure, so the checks are tested alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bw::rank {

enum class ServerCode {
    OK = 1,
    UserNotExist = 2,
    NoHaveThisData = 3,
    ServerError = 4,
    LackParam = 5,
    ServerDataIsMoreOld = 6,
    ServerDataIsMoreNew = 7,
    ParamError = 8,
    FrequentReq = 9,
    UnknownError = 10,
};

// Request name = member name, as the game numbers them.
enum class ServerInterface { getallrank = 0, submitdata = 1, submitdatagetrank = 2 };

// One player on one board: what a submission carries and what a list row shows.
struct RankRow {
    std::string uid, fbid;
    int type = 1;
    std::string country;
    int64_t score = 0;
    std::string name;
};

// Longest name kept, in code points.
constexpr size_t kNameMaxCodePoints = 20;

// Reads a submitdata / submitdatagetrank body into `row` (with the name cleaned).
// ParamError: not a JSON object, a member of the wrong type or out of range;
// LackParam: a member missing. `why` says which, for the answer's "desc".
ServerCode parseSubmission(const std::string& body, RankRow& row, std::string& why);

// Reads a getallrank body: its "key" member.
ServerCode parseAllRankRequest(const std::string& body, std::string& key, std::string& why);

// The name as it is stored and shown: rich-text tags (<...>) and control characters
// removed, spaces trimmed, at most kNameMaxCodePoints code points. `name` is valid UTF-8.
std::string cleanName(const std::string& name);

// True when `given` is `expected`, in a time that does not depend on where they differ.
bool sameKey(const std::string& given, const std::string& expected);

// The rows as a JSON array, members in the game's order.
std::string rowsJson(const std::vector<RankRow>& rows);
// {"serverCode":1,"list":LIST,"desc":""} with LIST from rowsJson.
std::string listAnswer(const std::string& list);
// {"serverCode":1,"rank":RANK,"desc":""}.
std::string rankAnswer(int64_t rank);
// {"serverCode":CODE,"desc":WHY}.
std::string refusal(ServerCode code, const std::string& why);

}  // namespace bw::rank

// The messages the leaderboard screen exchanges with the leaderboard server:
// compact JSON objects POSTed to the server base + the request's name. Requests
// write their members in a fixed order; answers keep the defaults below for any
// member they leave out (a missing "serverCode" reads as OK).
#pragma once
#include <string>
#include <vector>

namespace bw {

// The request name is the member's name.
enum class ServerInterface { getallrank = 0, submitdata = 1, submitdatagetrank = 2 };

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

// "getallrank", "submitdata" or "submitdatagetrank".
std::string serverInterfaceName(ServerInterface request);

// One row of the ranking, first place first.
struct RankListData {
    std::string uid;
    std::string fbid;
    int type = 0;
    std::string country;
    int score = 0;
    std::string name;
};

// The player's experience, country and name: "uid", "fbid", "type", "score", "country", "name".
struct ReqDataSubmitData {
    std::string uid;
    std::string fbid;
    int type = 1;
    int score = 0;
    std::string country;
    std::string name;
    std::string toJson() const;
};
// The submit-and-fetch request carries exactly the same members.
using ReqDataSubmitDataGetRank = ReqDataSubmitData;

// The whole list, behind the access key: "key".
struct ReqDataGetAllRank {
    std::string key;
    std::string toJson() const;
};

// Each answer's fromJson is false when the text is not a JSON object or a member
// it names has the wrong kind; rows of the list that are not objects are skipped.
struct BackDataSubmitDataGetRank {
    int serverCode = static_cast<int>(ServerCode::OK);
    std::vector<RankListData> list;
    std::string desc;
    bool fromJson(const std::string& text);
};

struct BackDataSubmitData {
    int serverCode = static_cast<int>(ServerCode::OK);
    int rank = 0;
    std::string desc;
    bool fromJson(const std::string& text);
};

struct BackDataGetAllRank {
    int serverCode = static_cast<int>(ServerCode::OK);
    std::vector<RankListData> list;
    std::string desc;
    bool fromJson(const std::string& text);
};

}  // namespace bw

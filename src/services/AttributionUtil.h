// Attribution events: milestones the attribution service counts installs against.
// Each event is named by a token the service issued; the tokens are deployment
// settings ("attribution_tokens": name:token pairs), never written in code.
#pragma once
#include <string>

namespace bw {

class AttributionUtil {
public:
    // Sends the attribution event with token `value`; an empty token is logged and
    // nothing is sent (a deployment without that token configured).
    static void sendEvent(const std::string& value);
    // The configured token of the milestone `name` ("star_10" .. "star_40",
    // "inter_1" .. "inter_100", "reward_1" .. "reward_100"); "" when none is set.
    static std::string tokenOf(const std::string& name);
};

}  // namespace bw

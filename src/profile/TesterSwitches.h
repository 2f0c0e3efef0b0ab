// The tester panel's switches, read by the run and the settlement. The panel
// itself is a screen, so it binds this interface from above.
#pragma once
#include <optional>

#include "frame/Seam.h"

namespace bw {

struct TesterSwitches {
    virtual ~TesterSwitches() = default;
    // Invincibility: hazards do not cost hit points.
    virtual bool isWuDi() = 0;
    // Every finished run counts as three stars.
    virtual bool isSanXing() = 0;
    // The road speed a tester typed, read when a run is set up; none for the game's own.
    virtual std::optional<float> carSpeed() = 0;

    // Without the panel every switch is off.
    struct Null;
};

struct TesterSwitches::Null : TesterSwitches {
    bool isWuDi() override { return off(); }
    bool isSanXing() override { return off(); }
    std::optional<float> carSpeed() override {
        off();
        return std::nullopt;
    }

private:
    static bool off() {
        notBuilt("DebugPanelScript");
        return false;
    }
};

}  // namespace bw

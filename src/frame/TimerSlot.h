// A component with no behaviour of its own: it lends its delayed calls to
// another component on the same object, so that one schedule (a countdown, a
// lesson's automatic end) can be cancelled without touching the others. Its
// calls die with the object, like the owner's own.
#pragma once
#include "platform/core/Component.h"

namespace bw {

class TimerSlot : public Component {};

}  // namespace bw

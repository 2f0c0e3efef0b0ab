// Small option types shared by the tween classes.
#pragma once

namespace bw {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // jump back to the start values
    Yoyo,         // play backwards, then forwards again
    Incremental,  // carry on from the end: each loop adds the whole change again
};

// How a rotation tween gets from its start to its end angles.
enum class RotateMode {
    Shortest,   // the shortest way between the two orientations
    Beyond360,  // each Euler angle runs from start to end as written, so -360 is one whole turn
};

}  // namespace bw

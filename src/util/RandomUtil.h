#pragma once

namespace bw {

class RandomUtil {
public:
    // Uniform integer in [start, end], both included. Each call seeds a fresh
    // generator with zhongzi + the last 8 digits of the UTC milliseconds + a call
    // counter (0..99998), so calls in the same millisecond still differ.
    static int getRandom(int start, int end, int zhongzi);
};

}  // namespace bw

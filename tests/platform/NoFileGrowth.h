// Root writes into any folder, so "the disk will not take it" is made with a file
// size limit of 0 bytes, which holds for root too: while this lives, every write that
// would grow a file fails as on a full disk or a read-only folder.
#pragma once
#include <sys/resource.h>

#include <csignal>

namespace bw::test {

class NoFileGrowth {
public:
    NoFileGrowth() {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

}  // namespace bw::test

// A listening TCP socket on 127.0.0.1 for the test servers.
#pragma once

namespace bw::test {

// Listens on 127.0.0.1 at a free port; answers the socket (close-on-exec) and sets
// `port`, or -1 when it cannot.
int listenOnLoopback(int backlog, int& port);
// Connects to 127.0.0.1:`port`; answers the socket or -1.
int connectLoopback(int port);

}  // namespace bw::test

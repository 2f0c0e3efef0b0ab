// One accepted connection of the content server, from the TLS handshake to
// the close: the handshake and the request head share one deadline, so a
// client that trickles bytes cannot hold its slot longer than that; the answer
// is then written with a time-out per read or write.
#pragma once
#include <openssl/ssl.h>

#include <functional>

#include "CdnRouter.h"
#include "CdnServer.h"

namespace bw::cdn {

// Serves the connection on `fd` to its end and closes it. `answered` runs once, as soon as the
// answer is out and before the client can see the connection end, so that a client that asks
// again at once finds its slot free.
void serveCdnConnection(SSL_CTX* ctx, const CdnRouter& router, const CdnServerOptions& options, int fd,
                        const std::function<void()>& answered);

}  // namespace bw::cdn

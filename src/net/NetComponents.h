// Registers the component types of the downloads and the menu music.
#pragma once

namespace bw {

// Registers "DownScript", "HttpUtil" and "BgmUtil" (idempotent).
void registerNetComponents();

}  // namespace bw

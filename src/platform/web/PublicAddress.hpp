#pragma once
#include <string_view>

namespace platform {

// Whether `url` is an https address of a public host, one a client may fetch on a stranger's word:
// no user name or password, no port other than 443, and a host that is a name or a public IP
// address (never loopback, private, link-local, shared, multicast, documentation or reserved
// ranges, nor "localhost", whatever form the number is written in).
bool IsPublicHttpsAddress(std::string_view url);

}  // namespace platform

#pragma once
#include <optional>
#include <string>

// The address a server listens on, as its --listen gives it.
struct ListenAddress {
  std::string host;
  int port = 0;
};

// "HOST:PORT", the host an address or a name ("[::1]:8080" for IPv6), the port 0 to 65535.
inline std::optional<ListenAddress> ParseListen(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || colon + 6 < text.size())
    return std::nullopt;
  ListenAddress address{text.substr(0, colon), 0};
  if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
    address.host = address.host.substr(1, address.host.size() - 2);
  for (const char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    address.port = address.port * 10 + (c - '0');
  }
  if (address.port > 65535) return std::nullopt;
  return address;
}

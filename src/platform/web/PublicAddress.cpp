/*
 * Decides from the text of a URL whether it is https on a public host. IsPublicHttpsAddress cuts
 * out the authority, refuses what could disguise the host, and strips the port. IsPublicHost then
 * sorts the host into bracketed IPv6, number or name, and the two address checks compare the
 * numbers with reserved ranges.
 */
#include "platform/web/PublicAddress.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace platform {
namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Takes the address in host byte order, with the first octet in the top bits.
bool IsPublicIpv4(std::uint32_t a) {
  struct Block {
    std::uint32_t base;
    int bits;
  };
  // not reachable on the internet, or not a single host of it
  constexpr std::array<Block, 15> kBlocked = {{{0x00000000, 8},
                                               {0x0A000000, 8},
                                               {0x64400000, 10},
                                               {0x7F000000, 8},
                                               {0xA9FE0000, 16},
                                               {0xAC100000, 12},
                                               {0xC0000000, 24},
                                               {0xC0000200, 24},
                                               {0xC0586300, 24},
                                               {0xC0A80000, 16},
                                               {0xC6120000, 15},
                                               {0xC6336400, 24},
                                               {0xCB007100, 24},
                                               {0xE0000000, 4},
                                               {0xF0000000, 4}}};
  return std::none_of(kBlocked.begin(), kBlocked.end(), [a](const Block& block) {
    return (a >> (32 - block.bits)) == (block.base >> (32 - block.bits));
  });
}

// Global unicast (2000::/3) outside the blocks kept for protocols, documentation and 6to4.
bool IsPublicIpv6(const std::array<std::uint8_t, 16>& a) {
  // Keeps first bytes 0x20 to 0x3F. This also refuses loopback (::1) and IPv4-mapped addresses,
  // which begin with zero bytes.
  if ((a[0] & 0xE0) != 0x20) return false;
  if (a[0] == 0x20 && a[1] == 0x01 && a[2] == 0x0D && a[3] == 0xB8) return false;  // 2001:db8::/32
  // A /23 covers two bytes and seven bits of the third, so the third byte may be 0 or 1.
  if (a[0] == 0x20 && a[1] == 0x01 && a[2] < 0x02) return false;                   // 2001::/23
  if (a[0] == 0x20 && a[1] == 0x02) return false;                                  // 2002::/16
  return true;
}

bool IsPublicHost(std::string host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    std::array<std::uint8_t, 16> address{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), address.data()) == 1 &&
           IsPublicIpv6(address);
  }
  std::transform(host.begin(), host.end(), host.begin(), Lower);
  // A final dot marks the DNS root. Without it, "localhost." would slip by the comparison below; a
  // host of just "." becomes empty, hence the second empty check.
  if (host.back() == '.') host.pop_back();
  if (host.empty() || host.front() == '.' || host.find("..") != std::string::npos) return false;
  if (!std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
      }))
    return false;
  if (host == "localhost" || host.ends_with(".localhost")) return false;
  // A last label of digits (or 0x…) makes the host a number, written in any of the forms a resolver
  // takes ("127.1", "2130706433", "0x7f.0.0.1").
  const std::string last = host.substr(host.rfind('.') + 1);
  // Without a dot, rfind gives npos and npos + 1 is 0, so the whole host counts as the last label.
  const bool number =
      !last.empty() && (std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                        last.starts_with("0x"));
  if (!number) return true;
  in_addr address{};
  // inet_aton reads the short forms too: "127.1" becomes 0x7F000001 and is blocked. A number it
  // cannot read is refused. ntohl brings the result to the order kBlocked uses.
  return inet_aton(host.c_str(), &address) != 0 && IsPublicIpv4(ntohl(address.s_addr));
}

}  // namespace

bool IsPublicHttpsAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (Lower(url[i]) != kScheme[i]) return false;
  const std::string_view rest = url.substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  // What stands before '@' is user information, so the real host would come after it; '%' could
  // spell host characters in code.
  if (authority.find('@') != std::string_view::npos || authority.find('%') != std::string_view::npos)
    return false;
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  std::string_view host = authority;
  // A colon before the bracket belongs to the IPv6 address: "[2001:db8::1]" has no port,
  // "[2001:db8::1]:443" has one.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    if (authority.substr(colon + 1) != "443") return false;
    host = authority.substr(0, colon);
  }
  return IsPublicHost(std::string(host));
}

}  // namespace platform

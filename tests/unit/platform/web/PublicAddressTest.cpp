/*
 * Runs IsPublicHttpsAddress over two lists of addresses, one it must accept and one it must
 * refuse. The function gets only the text of the address, so each rule is shown by a spelling, and
 * a failure prints the address concerned.
 */
#include <gtest/gtest.h>

#include "platform/web/PublicAddress.hpp"

namespace {

TEST(PublicAddress, OnlyHttpsOnPublicHostsWithoutUserOrOtherPort) {
  // Scheme and host may be in any case, port 443 may be written out, and a dot may end the host. A
  // label that is a number does not make a name an IPv4 address, as in 1.example.
  for (const char* url :
       {"https://avatars.example.com/a.png", "https://cdn.example.org:443/p?s=1", "HTTPS://Example.COM/",
        "https://8.8.8.8/a.png", "https://[2606:4700::1]/a.png", "https://[2606:4700::1]:443/",
        "https://example.com./a.png", "https://1.example/a.png"})
    EXPECT_TRUE(platform::IsPublicHttpsAddress(url)) << url;
  for (const char* url :
       {"http://avatars.example.com/a.png", "ftp://example.com/a", "https://", "https:///a.png", "Null",
        // people's and other ports
        "https://user:pw@example.com/", "https://example.com@127.0.0.1/", "https://example.com:8443/",
        "https://example.com:/", "https://example.com:6379/",
        // loopback, private, link-local, shared, reserved, multicast, in any spelling
        "https://127.0.0.1/", "https://127.1/", "https://2130706433/", "https://0x7f.0.0.1/",
        "https://0177.0.0.1/", "https://10.1.2.3/", "https://172.16.0.1/", "https://172.31.255.255/",
        "https://192.168.1.1/", "https://169.254.169.254/latest/meta-data", "https://100.64.0.1/",
        "https://0.0.0.0/", "https://224.0.0.1/", "https://255.255.255.255/", "https://198.18.0.1/",
        "https://192.0.2.1/", "https://localhost/", "https://LOCALHOST./", "https://a.localhost/",
        "https://[::1]/", "https://[::]/", "https://[::ffff:127.0.0.1]/", "https://[fe80::1]/",
        "https://[fc00::1]/", "https://[fd12::1]/", "https://[ff02::1]/", "https://[2001:db8::1]/",
        "https://[2002:7f00:1::]/", "https://[64:ff9b::7f00:1]/",
        // text a resolver or a browser reads differently
        "https://exa%6dple.com/", "https://example..com/", "https://exam ple.com/",
        "https://127.0.0.1\\@example.com/", "https://1.2.3.4.5/"})
    EXPECT_FALSE(platform::IsPublicHttpsAddress(url)) << url;
}

}  // namespace

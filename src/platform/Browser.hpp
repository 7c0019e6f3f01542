#pragma once
#include <string>

namespace platform {

// The system's web browser.
struct Browser {
  // The program that opens an address, found on PATH and given the address as
  // its only argument (no shell); empty opens nothing (headless runs, tests).
  static inline std::string program;

  // Whether `address` may be opened: http:// or https:// and at most 2000
  // bytes, without spaces or control characters.
  static bool IsWebAddress(const std::string& address);
  // Starts `program` on `address` and does not wait for it. False when the
  // address is empty or refused (with a log line), there is no program or it
  // could not be started.
  static bool Open(const std::string& address);
};

}  // namespace platform

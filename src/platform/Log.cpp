/*
 * Writes one line and its newline to stderr in a single call.
 */
#include "platform/Log.hpp"

#include <cstdio>

namespace platform {

void Log(std::string_view line) {
  // A string_view need not end in a null, so the precision bounds the read.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform

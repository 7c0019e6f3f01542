#include "platform/Log.hpp"

#include <cstdio>
#include <string>

namespace platform {

namespace {
std::string_view name;
}

void Log(std::string_view line) {
  const bool named = name.empty() || (line.starts_with(name) && line.substr(name.size()).starts_with(": "));
  if (named) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  } else {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(line.size()),
                 line.data());
  }
}

void SetLogName(std::string_view programName) { name = programName; }

}  // namespace platform

#pragma once
#include <string_view>

namespace platform {

// Plain log lines on stderr; stdout is kept for machine-readable output.
void Log(std::string_view line);

}  // namespace platform

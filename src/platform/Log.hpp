#pragma once
#include <string_view>

namespace platform {

// Plain log lines on stderr; stdout is kept for machine-readable output. Once a program has
// named itself, every line starts with that name ("velora: ...") unless it already does.
void Log(std::string_view line);
// The program name the lines start with; a string that lives as long as the program.
void SetLogName(std::string_view name);

}  // namespace platform

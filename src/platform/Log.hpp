#pragma once
#include <string>
#include <string_view>

namespace platform {

// Plain log lines on stderr; stdout is kept for machine-readable output. Once a program has
// named itself, every line starts with that name ("velora: ...") unless it already does.
// The line is written as Printable makes it, and cut after its first 2048 bytes.
void Log(std::string_view line);
// The program name the lines start with; a string that lives as long as the program.
void SetLogName(std::string_view name);

// `text` with the bytes a terminal would act on or hide shown as escapes: control
// characters as \n, \r, \t or \xHH, the C1 controls as \u0080 to \u009F and the
// byte-order mark as \uFEFF; everything else is left as it is.
std::string Printable(std::string_view text);

// A text from outside for a log line: in double quotes, only its first 40 bytes
// when it is longer, followed by its size.
std::string Quoted(std::string_view text);

}  // namespace platform

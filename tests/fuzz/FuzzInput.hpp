#pragma once
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataFile.hpp"

// A fuzz input read as the data file `name`.
inline std::optional<platform::DataFile> ParseInput(const std::uint8_t* data, std::size_t size,
                                                    std::string name, std::vector<std::string>& errors) {
  return platform::DataFile::Parse({reinterpret_cast<const char*>(data), size}, std::move(name), errors);
}

// A reader must refuse exactly the data it reports faults in.
template <class T>
void CheckVerdict(const std::optional<T>& result, const std::vector<std::string>& errors) {
  if (result.has_value() != errors.empty()) std::abort();
}

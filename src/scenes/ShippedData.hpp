#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DataFile.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"

// What `read` makes of the data file DataRoot()/`relative`: read once per data
// folder (again when the folder changes), its faults logged; a file that
// cannot be read gives the empty value.
template <class T>
const T& ReadShipped(const std::filesystem::path& relative, T (*read)(const platform::DataFile&)) {
  struct Entry {
    std::filesystem::path folder;
    T value{};
  };
  static std::mutex mutex;
  static std::map<std::string, Entry> entries;
  std::lock_guard lock(mutex);
  const std::filesystem::path& root = platform::DataRoot();
  const auto found = entries.find(relative.string());
  if (found != entries.end() && found->second.folder == root) return found->second.value;
  Entry& entry = entries[relative.string()];
  entry.folder = root;
  entry.value = T{};
  std::vector<std::string> errors;
  if (const auto file = platform::DataFile::Open(root / relative, errors)) entry.value = read(*file);
  for (const std::string& error : errors) platform::Log(error);
  return entry.value;
}

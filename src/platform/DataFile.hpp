#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.hpp"

namespace platform {

// The smallest and the largest value a number of a data file may take, both included.
template <class T>
struct Range {
  T min;
  T max;
};

// Whether a missing field is a fault.
enum class Need { optional, required };

struct DataFileState;

// One value of a data file and its place in it ("segments[3].length"). Every
// check reports its own fault as "file: field: what is wrong" and leaves the
// output as it was; numbers must be finite and inside their range before they
// are converted, so no value reaches an undefined conversion. A node is valid
// while its DataFile lives.
class DataNode {
 public:
  bool present() const { return value_ != nullptr; }
  // "segments[3].length"; "(file)" for the whole file.
  std::string field() const;

  // A member of this object, or an entry of this list (absent when there is none).
  DataNode operator[](std::string_view key) const;
  DataNode operator[](std::size_t index) const;

  void Fault(std::string_view what) const;
  // Faults reported so far in every file sharing this node's error list.
  std::size_t faults() const;

  // The value itself; false (with a fault) when it is of the wrong type or out of its range.
  bool Get(double& out, Range<double> bounds) const;
  bool Get(float& out, Range<float> bounds) const;
  bool Get(int& out, Range<int> bounds) const;
  bool Get(std::uint32_t& out, Range<std::uint32_t> bounds) const;
  bool Get(bool& out) const;
  // A text of 1 to `maxLength` bytes without control characters.
  bool Get(std::string& out, std::size_t maxLength) const;
  // Three numbers [x, y, z], each inside `bounds`.
  bool Get(Vector3& out, Range<float> bounds) const;
  bool IsObject() const;
  bool IsList() const;

  // The member `key` read as above; false when absent (a fault only when required).
  template <class T, class B>
  bool Read(std::string_view key, T& out, B bounds, Need need = Need::optional) const {
    const DataNode member = Member(key, need);
    return member.present() && member.Get(out, bounds);
  }
  bool Read(std::string_view key, bool& out, Need need = Need::optional) const;
  // One of the named values; a fault lists the names.
  template <class E>
  bool Choice(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names,
              Need need = Need::optional) const {
    const DataNode member = Member(key, need);
    if (!member.present()) return false;
    std::vector<std::string_view> list;
    for (const auto& [name, value] : names) list.push_back(name);
    const std::optional<std::size_t> index = member.ChoiceIndex(list);
    if (index) out = (names.begin() + *index)->second;
    return index.has_value();
  }

  // A text that must be one of `names`.
  bool Choice(std::string_view key, std::string& out, std::initializer_list<std::string_view> names,
              Need need = Need::optional) const;

  // The entries of this list, or the members of this object, when there are
  // `count.min` to `count.max` of them; none (with a fault) otherwise.
  std::vector<DataNode> Items(Range<std::size_t> count) const;
  std::vector<std::pair<std::string, DataNode>> Members(Range<std::size_t> count) const;
  // The member `key`, absent when missing (a fault only when required).
  DataNode Member(std::string_view key, Need need = Need::optional) const;
  // Every member of this object must be one of `known`.
  void Known(std::initializer_list<std::string_view> known) const;

 private:
  friend class DataFile;
  DataNode(const DataFileState* file, const nlohmann::json* value, std::string field)
      : file_(file), value_(value), field_(std::move(field)) {}
  bool Number(double& out, double min, double max, bool whole) const;
  std::optional<std::size_t> ChoiceIndex(const std::vector<std::string_view>& names) const;

  const DataFileState* file_;
  const nlohmann::json* value_;
  std::string field_;
};

// A data file read whole and parsed as JSON (with // comments). Files larger
// than maxBytes or nesting deeper than maxDepth are refused before any value
// is looked at, so no file can exhaust memory or the stack.
class DataFile {
 public:
  static constexpr std::size_t maxBytes = 1 << 20;
  static constexpr int maxDepth = 32;

  // Faults go to `errors`, which must outlive the file; they are named after `path`.
  static std::optional<DataFile> Open(const std::filesystem::path& path, std::vector<std::string>& errors);
  // `text` read as the file `name`.
  static std::optional<DataFile> Parse(std::string_view text, std::string name,
                                       std::vector<std::string>& errors);

  DataFile(DataFile&&) noexcept;
  DataFile& operator=(DataFile&&) noexcept;
  ~DataFile();

  DataNode root() const;

 private:
  explicit DataFile(std::unique_ptr<DataFileState> state);
  std::unique_ptr<DataFileState> state_;
};

// The shortest text that reads back as `value` ("1e7", "0.25", "inf").
std::string NumberText(double value);

}  // namespace platform

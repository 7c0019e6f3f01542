/*
 * Reads a JSON file within size and depth limits and gives checked access to its values.
 * DataFile::Open reads the bytes and Parse builds the tree in a DataFileState; root hands out a
 * DataNode, and each lookup from it makes another that carries its path as text. Getters write
 * their output after the checks pass and otherwise add a line to the error list shared through the
 * state. A missing value is a node with a null pointer, so lookups can be chained and checked at
 * the end.
 */
#include "platform/DataFile.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

// The state behind a DataFile, kept on the heap so that nodes pointing to it and into root stay
// valid when the DataFile is moved. The error list belongs to the caller.
struct DataFileState {
  std::string name;
  std::vector<std::string>* errors;
  json root;
};

namespace {

constexpr std::size_t maxKeyLength = 64;

// Data text as it may appear in a log line: control characters shown as '?', at most `max` bytes.
std::string Printable(std::string_view text, std::size_t max = maxKeyLength) {
  std::string out;
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and being shown
  // as '?'.
  for (const char c : text.substr(0, max)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (text.size() > max) out += "...";
  return out;
}

// The double written as the float's shortest text: 0.1f gives 0.1, so bounds
// read as they are written and a value of 0.1 is inside a bound of 0.1f.
double Widened(float value) {
  // Cast plainly, a lower bound of 0.1f becomes 0.10000000149 and would refuse 0.1 from a file;
  // going through the text gives 0.1.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double wide = value;
  std::from_chars(buffer, end, wide);
  return wide;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // "1e+07" reads better as "1e7"
  if (const std::size_t e = text.find('e'); e != std::string::npos) {
    // A minus sign is stepped over, then leading zeros go while another digit follows: "1e-05"
    // becomes "1e-5".
    std::size_t digits = e + 1;
    if (text[digits] == '+') text.erase(digits, 1);
    if (text[digits] == '-') ++digits;
    while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  }
  return text;
}

std::string DataNode::field() const { return field_.empty() ? "(file)" : field_; }

DataNode DataNode::operator[](std::string_view key) const {
  const std::string field = field_.empty() ? Printable(key) : field_ + "." + Printable(key);
  // Looking inside an absent or wrongly typed value gives an absent node instead of a fault, with
  // the path kept for a later message.
  if (!value_ || !value_->is_object()) return {file_, nullptr, field};
  const auto it = value_->find(key);
  return {file_, it == value_->end() ? nullptr : &*it, field};
}

DataNode DataNode::operator[](std::size_t index) const {
  const std::string field = field_ + "[" + std::to_string(index) + "]";
  if (!value_ || !value_->is_array() || index >= value_->size()) return {file_, nullptr, field};
  return {file_, &(*value_)[index], field};
}

void DataNode::Fault(std::string_view what) const {
  file_->errors->push_back(file_->name + ": " + field() + ": " + std::string(what));
}

std::size_t DataNode::faults() const { return file_->errors->size(); }

// The shared check behind the numeric getters. Type, finiteness, wholeness and range are tested in
// that order and the first failure is reported, so 2.5 for a whole number from 3 to 9 is called
// not whole, rather than below 3.
bool DataNode::Number(double& out, double min, double max, bool whole) const {
  if (!value_ || !value_->is_number()) {
    Fault(whole ? "must be a whole number" : "must be a number");
    return false;
  }
  const double value = value_->get<double>();
  std::string fault;
  if (!std::isfinite(value))
    fault = NumberText(value) + " is not a finite number";
  else if (whole && std::trunc(value) != value)
    fault = NumberText(value) + " is not a whole number";
  else if (value < min)
    fault = NumberText(value) + " is below " + NumberText(min);
  else if (value > max)
    fault = NumberText(value) + " is above " + NumberText(max);
  if (!fault.empty()) {
    Fault(fault);
    return false;
  }
  out = value;
  return true;
}

bool DataNode::Get(double& out, Range<double> bounds) const {
  return Number(out, bounds.min, bounds.max, false);
}

bool DataNode::Get(float& out, Range<float> bounds) const {
  double value = 0;
  if (!Number(value, Widened(bounds.min), Widened(bounds.max), false)) return false;
  out = static_cast<float>(value);
  return true;
}

bool DataNode::Get(int& out, Range<int> bounds) const {
  double value = 0;
  // A double holds every 32-bit integer exactly, so neither the bounds nor the value is rounded on
  // the way; 3.0 passes as 3.
  if (!Number(value, bounds.min, bounds.max, true)) return false;
  out = static_cast<int>(value);
  return true;
}

bool DataNode::Get(std::uint32_t& out, Range<std::uint32_t> bounds) const {
  double value = 0;
  if (!Number(value, bounds.min, bounds.max, true)) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

bool DataNode::Get(bool& out) const {
  if (!value_ || !value_->is_boolean()) {
    Fault("must be true or false");
    return false;
  }
  out = value_->get<bool>();
  return true;
}

bool DataNode::Get(std::string& out, std::size_t maxLength) const {
  if (!value_ || !value_->is_string() || value_->get_ref<const std::string&>().empty()) {
    Fault("must be a non-empty text");
    return false;
  }
  const std::string& text = value_->get_ref<const std::string&>();
  if (text.size() > maxLength) {
    Fault("is longer than " + std::to_string(maxLength) + " characters");
    return false;
  }
  // Passing the full size rules out shortening, so a difference can only come from a replaced
  // control character.
  if (Printable(text, text.size()) != text) {
    Fault("must not hold control characters");
    return false;
  }
  out = text;
  return true;
}

bool DataNode::Get(Vector3& out, Range<float> bounds) const {
  if (!value_ || !value_->is_array() || value_->size() != 3) {
    Fault("must be three numbers [x, y, z]");
    return false;
  }
  Vector3 read;
  bool ok = true;
  // The read stands before "&& ok" so that a bad coordinate does not stop the later ones from
  // being checked; each adds its own fault.
  for (std::size_t i = 0; i < 3; ++i) ok = (*this)[i].Get(read[static_cast<int>(i)], bounds) && ok;
  if (ok) out = read;
  return ok;
}

bool DataNode::IsObject() const {
  if (value_ && value_->is_object()) return true;
  Fault("must be an object");
  return false;
}

bool DataNode::IsList() const {
  if (value_ && value_->is_array()) return true;
  Fault("must be a list");
  return false;
}

bool DataNode::Read(std::string_view key, bool& out, Need need) const {
  const DataNode member = Member(key, need);
  return member.present() && member.Get(out);
}

// Gives the position of the name that matches exactly. Callers use it as an index into their own
// list, so names must keep that list's order.
std::optional<std::size_t> DataNode::ChoiceIndex(const std::vector<std::string_view>& names) const {
  if (value_ && value_->is_string()) {
    const std::string& text = value_->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == text) return i;
  }
  std::string list;
  for (const std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  Fault((value_ && value_->is_string()
             ? "unknown value \"" + Printable(value_->get_ref<const std::string&>()) + "\""
             : std::string("must be a text")) +
        " (" + list + ")");
  return std::nullopt;
}

bool DataNode::Choice(std::string_view key, std::string& out, std::initializer_list<std::string_view> names,
                      Need need) const {
  const DataNode member = Member(key, need);
  if (!member.present()) return false;
  const std::optional<std::size_t> index = member.ChoiceIndex({names.begin(), names.end()});
  if (index) out = *(names.begin() + *index);
  return index.has_value();
}

std::vector<DataNode> DataNode::Items(Range<std::size_t> count) const {
  if (!IsList()) return {};
  const std::size_t size = value_->size();
  if (size < count.min || size > count.max) {
    Fault("has " + Count(size, "entry", "entries") + "; " +
          (size < count.min ? "at least " + std::to_string(count.min) + " needed"
                            : "at most " + std::to_string(count.max) + " allowed"));
    // An empty result also comes from an empty list where count.min is 0; faults() tells the two
    // apart.
    return {};
  }
  std::vector<DataNode> items;
  for (std::size_t i = 0; i < size; ++i) items.push_back((*this)[i]);
  return items;
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members(Range<std::size_t> count) const {
  if (!IsObject()) return {};
  const std::size_t size = value_->size();
  if (size < count.min || size > count.max) {
    Fault("has " + Count(size, "member", "members") + "; " +
          (size < count.min ? "at least " + std::to_string(count.min) + " needed"
                            : "at most " + std::to_string(count.max) + " allowed"));
    return {};
  }
  std::vector<std::pair<std::string, DataNode>> members;
  // The tree keeps an object's members sorted by name, so they come in that order and not as
  // written in the file. A member with a bad name is reported and left out, so fewer than
  // count.min may be returned.
  for (const auto& [key, value] : value_->items()) {
    const DataNode member = (*this)[key];
    if (key.empty() || key.size() > maxKeyLength || Printable(key) != key)
      member.Fault("a name must be 1 to " + std::to_string(maxKeyLength) + " printable characters");
    else
      members.emplace_back(key, member);
  }
  return members;
}

DataNode DataNode::Member(std::string_view key, Need need) const {
  DataNode member = (*this)[key];
  if (!member.present() && need == Need::required) member.Fault("is missing");
  return member;
}

// Catches misspelt names, which as optional fields would otherwise just look absent. A value that
// is not an object is passed over without a fault; IsObject reports that.
void DataNode::Known(std::initializer_list<std::string_view> known) const {
  if (!value_ || !value_->is_object()) return;
  for (const auto& [key, value] : value_->items()) {
    bool found = false;
    for (const std::string_view name : known) found = found || name == key;
    if (!found) (*this)[key].Fault("is not a known field");
  }
}

DataFile::DataFile(std::unique_ptr<DataFileState> state) : state_(std::move(state)) {}
// Defaulted here, where DataFileState is complete, because unique_ptr needs the full type to
// delete it.
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

DataNode DataFile::root() const { return {state_.get(), &state_->root, ""}; }

std::optional<DataFile> DataFile::Open(const std::filesystem::path& path, std::vector<std::string>& errors) {
  const std::string name = path.string();
  std::error_code ec;
  // not a pipe or a device, which could block or never end
  if (!std::filesystem::is_regular_file(path, ec)) {
    errors.push_back(name + ": (file): cannot be read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  // One byte over the limit is asked for, so that Parse notices a file that is too large without
  // it being read to its end.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends with both fail and eof set, which is the normal case; fail
  // without eof means it did not open or could not be read.
  if (in.bad() || (!in && !in.eof())) {
    errors.push_back(name + ": (file): cannot be read");
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(text, name, errors);
}

std::optional<DataFile> DataFile::Parse(std::string_view text, std::string name,
                                        std::vector<std::string>& errors) {
  if (text.size() > maxBytes) {
    errors.push_back(name + ": (file): is larger than " + std::to_string(maxBytes / 1024) + " KiB");
    return std::nullopt;
  }
  auto state = std::make_unique<DataFileState>();
  state->name = std::move(name);
  state->errors = &errors;
  bool tooDeep = false;
  // the names of each open object: a name given twice would silently replace the first
  std::vector<std::set<std::string>> names;
  std::optional<std::string> twice;
  // The parser calls this as it meets starts, ends, keys and values. Only objects push a set, so
  // names.back() belongs to the innermost open object: {"a": {"b": 1}, "b": 2} passes, while {"b":
  // 1, "b": 2} sets twice.
  const json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth > maxDepth) tooDeep = true;
    if (event == json::parse_event_t::object_start) names.emplace_back();
    if (event == json::parse_event_t::object_end && !names.empty()) names.pop_back();
    if (event == json::parse_event_t::key && !names.empty() && !twice) {
      const std::string& name = parsed.get_ref<const std::string&>();
      if (!names.back().insert(name).second) twice = name;
    }
    // False makes the parser discard the value; as tooDeep stays set, the tree stops growing while
    // the text is read to its end.
    return !tooDeep;
  };
  try {
    state->root = json::parse(text, limit, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 2, column 5: …" without the tag
    std::string what = e.what();
    // The tag is removed first because Printable keeps just 64 bytes, which are better spent on
    // the position and cause.
    if (const std::size_t tag = what.find("] "); what.starts_with("[json.") && tag != std::string::npos)
      what.erase(0, tag + 2);
    errors.push_back(state->name + ": (file): is not valid JSON: " + Printable(what));
    return std::nullopt;
  }
  // Checked before root is handed out, since the tree is incomplete once values were discarded.
  if (tooDeep) {
    errors.push_back(state->name + ": (file): nests lists and objects deeper than " +
                     std::to_string(maxDepth));
    return std::nullopt;
  }
  if (twice) {
    errors.push_back(state->name + ": (file): the name \"" + Printable(*twice) +
                     "\" is given twice in one object");
    return std::nullopt;
  }
  return DataFile(std::move(state));
}

}  // namespace platform

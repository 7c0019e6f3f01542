/*
 * Feeds JSON texts and files through DataFile and a small schema, and checks both the values that
 * arrive and the exact wording of the faults. Parse or Open yields a file, or nothing and a fault;
 * ReadSample then walks its nodes, and range or type faults go into the same error list that was
 * given to the parse. That list therefore has to outlive the reading. A faulty field keeps the
 * default set in Sample, and reading carries on with the next field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/DataFile.hpp"
#include "support/TempDir.hpp"

using platform::DataFile;
using platform::DataNode;
using platform::Need;
using platform::Range;

namespace {

// A small schema touching every kind of check.
struct Sample {
  double speed = 1;
  int count = 0;
  std::uint32_t seed = 0;
  std::string name;
  bool on = false;
  platform::Vector3 at{0, 0, 0};
  std::string mode = "walk";
  std::vector<int> list;
  int parts = 0;
};

// Turns a parsed root into a Sample. A root that is no object ends the reading here; going on
// would add a second fault for the missing speed.
Sample ReadSample(const DataNode& root) {
  Sample s;
  if (!root.IsObject()) return s;
  // A name read below but left out of this list would be reported as not a known field, so a new
  // field has to be added in both places.
  root.Known({"speed", "count", "seed", "name", "on", "at", "mode", "list", "parts"});
  // The one required field: the cases below give a speed even when they test another field, since
  // its absence would be a fault of its own.
  root.Read("speed", s.speed, Range<double>{0, 400}, Need::required);
  root.Read("count", s.count, Range<int>{-5, 10});
  root.Read("seed", s.seed, Range<std::uint32_t>{0, 4294967295u});
  root.Read("name", s.name, 8);
  root.Read("on", s.on);
  root.Read("at", s.at, Range<float>{-1, 1.1f});
  root.Choice("mode", s.mode, {"walk", "run"});
  // The length is checked against 1 to 3 before the items are read. emplace_back makes the slot
  // before Get checks the value, so a faulty item still takes a place in the list, as 0.
  if (const DataNode list = root["list"]; list.present())
    for (const DataNode& item : list.Items({1, 3})) item.Get(s.list.emplace_back(), Range<int>{0, 9});
  if (const DataNode parts = root["parts"]; parts.present())
    s.parts = static_cast<int>(parts.Members({0, 2}).size());
  return s;
}

// When the parse fails there is no root to read, so the parse fault stands alone.
std::vector<std::string> Faults(const std::string& text) {
  std::vector<std::string> errors;
  if (const auto file = DataFile::Parse(text, "t.json", errors)) ReadSample(file->root());
  return errors;
}

}  // namespace

TEST(DataFileTest, EachFaultNamesTheFileAndTheField) {
  // Whole numbers are checked before they are narrowed: 4294967296 cut to 32 bits would pass as 0.
  // The value -18446744073709551615 is reported ending in 616 because it does not fit a signed
  // 64-bit integer and the nearest double is -2^64.
  const struct {
    std::string text;
    std::string fault;
  } cases[] = {
      {"{\"speed\": ", "t.json: (file): is not valid JSON: parse error at line 1"},
      {"[1]", "t.json: (file): must be an object"},
      {"{}", "t.json: speed: is missing"},
      {R"({"speed": "fast"})", "t.json: speed: must be a number"},
      {R"({"speed": 1e7})", "t.json: speed: 1e7 is above 400"},
      {R"({"speed": -0.5})", "t.json: speed: -0.5 is below 0"},
      {R"({"speed": 1e999})", "t.json: (file): is not valid JSON: number overflow parsing '1e999'"},
      {R"({"speed": 1, "count": 2.5})", "t.json: count: 2.5 is not a whole number"},
      {R"({"speed": 1, "count": 1e308})", "t.json: count: 1e308 is above 10"},
      {R"({"speed": 1, "count": -18446744073709551615})", "t.json: count: -18446744073709551616 is below -5"},
      {R"({"speed": 1, "seed": 4294967296})", "t.json: seed: 4294967296 is above 4294967295"},
      {R"({"speed": 1, "name": ""})", "t.json: name: must be a non-empty text"},
      {R"({"speed": 1, "name": "ninechars"})", "t.json: name: is longer than 8 characters"},
      {R"({"speed": 1, "name": "a\nb"})", "t.json: name: must not hold control characters"},
      {R"({"speed": 1, "on": 1})", "t.json: on: must be true or false"},
      {R"({"speed": 1, "at": [0, 0]})", "t.json: at: must be three numbers [x, y, z]"},
      {R"({"speed": 1, "at": [0, 2, 0]})", "t.json: at[1]: 2 is above 1.1"},
      {R"({"speed": 1, "mode": "fly"})", "t.json: mode: unknown value \"fly\" (walk, run)"},
      {R"({"speed": 1, "list": {}})", "t.json: list: must be a list"},
      {R"({"speed": 1, "list": []})", "t.json: list: has 0 entries; at least 1 needed"},
      {R"({"speed": 1, "list": [1, 2, 3, 4]})", "t.json: list: has 4 entries; at most 3 allowed"},
      {R"({"speed": 1, "list": [1, 20]})", "t.json: list[1]: 20 is above 9"},
      {R"({"speed": 1, "parts": {"a": 1, "b": 2, "c": 3}})",
       "t.json: parts: has 3 members; at most 2 allowed"},
      {R"({"speed": 1, "parts": {"a\u0007": 1}})",
       "t.json: parts.a?: a name must be 1 to 64 printable characters"},
      {R"({"speed": 1, "sped": 2})", "t.json: sped: is not a known field"},
      {R"({"speed": 1, "speed": 2})", "t.json: (file): the name \"speed\" is given twice in one object"},
      {R"({"speed": 1, "parts": [{"a": 1}, {"a": 2, "b": 1, "a": 3}]})",
       "t.json: (file): the name \"a\" is given twice in one object"},
      {"// comments are allowed\n{\"speed\": 1, \"count\": 11}", "t.json: count: 11 is above 10"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> errors = Faults(c.text);
    // Exactly one fault: a wrong type must not also count as a missing field, nor a range fault
    // bring a second one with it.
    ASSERT_EQ(errors.size(), 1u) << c.text << (errors.empty() ? "" : "\n" + errors[0]);
    // Only the start is compared, since the JSON library's own words can follow the expected text.
    EXPECT_EQ(errors[0].substr(0, c.fault.size()), c.fault) << c.text;
  }
}

// The good text puts most values right on a limit, such as speed 400, count -5 and a name of 8
// characters, so a bound that excluded its own value would fail here.
TEST(DataFileTest, GoodValuesArriveAndFaultyOnesLeaveTheDefaults) {
  std::vector<std::string> errors;
  const auto file = DataFile::Parse(
      R"({"speed": 400, "count": -5, "seed": 4294967295, "name": "abcdefgh", "on": true, "at": [-1, 0.5, 1.1],
          "mode": "run", "list": [0, 9], "parts": {"a": 1, "b": 2}})",
      "t.json", errors);
  ASSERT_TRUE(file);
  const Sample s = ReadSample(file->root());
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(s.speed, 400);
  EXPECT_EQ(s.count, -5);
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_EQ(s.name, "abcdefgh");
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.at, platform::Vector3(-1, 0.5f, 1.1f)) << "a float bound holds the value written as it";
  EXPECT_EQ(s.mode, "run");
  EXPECT_EQ(s.list, (std::vector<int>{0, 9}));
  EXPECT_EQ(s.parts, 2);

  errors.clear();
  const auto bad = DataFile::Parse(R"({"speed": 5, "count": 99, "at": [0, 0, 9]})", "t.json", errors);
  const Sample kept = ReadSample(bad->root());
  // The fault in count does not stop the reading: the one in at is found as well.
  ASSERT_EQ(errors.size(), 2u);
  // Widened to double, 1.1f is about 1.10000002; the message still has to say 1.1.
  EXPECT_EQ(errors[1], "t.json: at[2]: 9 is above 1.1") << "a float's bound reads as written";
  EXPECT_EQ(kept.count, 0);
  EXPECT_EQ(kept.at, platform::Vector3(0, 0, 0)) << "a vector is taken whole or not at all";
}

TEST(DataFileTest, FilesTooLargeTooDeepOrUnreadableAreRefusedBeforeReading) {
  TempDir dir;
  // The deep file has 200,000 bytes, well under the size limit, so only its nesting can get it
  // refused. The big one passes the limit because its padding alone already fills maxBytes.
  const struct {
    std::string name;
    std::string text;
    std::string fault;
  } cases[] = {
      {"big.json", "{\"speed\": 1, \"pad\": \"" + std::string(DataFile::maxBytes, 'x') + "\"}",
       ": (file): is larger than 1024 KiB"},
      {"deep.json", std::string(100000, '[') + std::string(100000, ']'),
       ": (file): nests lists and objects deeper than 32"},
      {"empty.json", "", ": (file): is not valid JSON"},
  };
  for (const auto& c : cases) {
    const auto path = dir.path / c.name;
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before Open reads it.
    std::ofstream(path) << c.text;
    std::vector<std::string> errors;
    EXPECT_FALSE(DataFile::Open(path, errors)) << c.name;
    ASSERT_EQ(errors.size(), 1u) << c.name;
    // Finding the text at position 0 means the message starts with it; more words may follow.
    EXPECT_EQ(errors[0].rfind(path.string() + c.fault, 0), 0u) << errors[0];
  }
  // A missing file and a folder give the same fault.
  for (const auto& path : {dir.path / "absent.json", dir.path}) {
    std::vector<std::string> errors;
    EXPECT_FALSE(DataFile::Open(path, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], path.string() + ": (file): cannot be read");
  }
}

// Fault messages quote numbers in this form: no padded exponent as in 1e+07, and no decimals on a
// whole number.
TEST(DataFileTest, NumberTextIsShortAndExact) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1e7, "1e7"}, {0.25, "0.25"}, {-3, "-3"}, {1e-7, "1e-7"}, {400, "400"}};
  for (const auto& c : cases) EXPECT_EQ(platform::NumberText(c.value), c.text);
}

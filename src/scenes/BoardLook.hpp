#pragma once
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace platform {
class DataFile;
}

// The look of one board (data/characters/boards.json): its shape, size and colours.
struct BoardLook {
  std::string code;  // "001".."010", the code codeSkisUse chooses
  std::string name;
  // classic, pointed, split, speedster, wide, bunny, guitar, wings, shell, turbo
  std::string shape = "classic";
  float length = 75, width = 24;  // centimetres
  platform::Color deck{0.1f, 0.75f, 0.95f, 1}, stripe{1, 0.85f, 0.15f, 1}, glow{0.5f, 0.95f, 1, 1};

  // The boards in file order. Every fault is appended to the file's errors as
  // "file: field: what is wrong"; a board without a good code is left out, any
  // other faulty value keeps its default.
  static std::vector<BoardLook> Read(const platform::DataFile& file);
};

/*
 * Turns the board list of a data file into BoardLook values, keeping file order. An entry must
 * first pass the checks on its code; its other fields are then read over the struct's defaults, so
 * a missing or refused one leaves the default in place.
 */
#include "scenes/BoardLook.hpp"

#include <set>

#include "platform/DataFile.hpp"

using platform::DataNode;
using platform::Range;

namespace {

// The file gives three parts from 0 to 1; alpha is set to 1 here.
void ReadColor(const DataNode& board, const char* key, platform::Color& out) {
  platform::Vector3 rgb;
  if (board.Read(key, rgb, Range<float>{0, 1})) out = {rgb.x, rgb.y, rgb.z, 1};
}

}  // namespace

std::vector<BoardLook> BoardLook::Read(const platform::DataFile& file) {
  std::vector<BoardLook> boards;
  const DataNode doc = file.root();
  if (!doc.IsObject()) return boards;
  doc.Known({"//", "boards"});
  std::set<std::string> codes;
  for (const DataNode& value : doc.Member("boards", platform::Need::required).Items({1, 64})) {
    if (!value.IsObject()) continue;
    value.Known({"code", "name", "shape", "length", "width", "deck", "stripe", "glow"});
    BoardLook board;
    if (!value.Read("code", board.code, 16, platform::Need::required)) continue;
    if (board.code.size() != 3 || board.code.find_first_not_of("0123456789") != std::string::npos) {
      value["code"].Fault("must be three digits, like \"001\"");
      continue;
    }
    // The code is stored only after its format has passed. With two entries of "003" the first
    // stays and the second is reported and dropped.
    if (!codes.insert(board.code).second) {
      value["code"].Fault("\"" + board.code + "\" is used twice");
      continue;
    }
    value.Read("name", board.name, 32);
    value.Choice(
        "shape", board.shape,
        {"classic", "pointed", "split", "speedster", "wide", "bunny", "guitar", "wings", "shell", "turbo"});
    value.Read("length", board.length, Range<float>{40, 120});
    value.Read("width", board.width, Range<float>{15, 60});
    ReadColor(value, "deck", board.deck);
    ReadColor(value, "stripe", board.stripe);
    ReadColor(value, "glow", board.glow);
    boards.push_back(std::move(board));
  }
  return boards;
}

#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ItemAddHero.hpp"

namespace platform {
class DataFile;
}

// data/characters/fits.json: where every worn model sits on every character body.
namespace CharacterFits {

// The bones of the figures that a worn model may hang from.
const std::vector<std::string>& Bones();
// The fits by worn model ("Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket",
// "Cable"). Every fault is appended to the file's errors as "file: field: what
// is wrong"; a faulty fit is left out.
std::map<std::string, std::vector<SetupItemBody>> Read(const platform::DataFile& file);
// The fits of one worn model in the shipped data (read once per data folder,
// faults logged).
std::vector<SetupItemBody> Shipped(const std::string& item);

}  // namespace CharacterFits

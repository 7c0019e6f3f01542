#pragma once
#include <memory>
#include <vector>

#include "platform/Font.hpp"
#include "platform/Sprite.hpp"

// The pictures and faces of the eleven languages, in the table's order.
namespace LanguageArt {

// Font A (titles, labels, buttons: bold) and font B (longer texts: regular) of
// each language, from the system's Noto families.
std::vector<std::shared_ptr<platform::Font>> FontsA();
std::vector<std::shared_ptr<platform::Font>> FontsB();
// A small flag for each language, drawn in code.
std::vector<std::shared_ptr<platform::Sprite>> Flags();

}  // namespace LanguageArt

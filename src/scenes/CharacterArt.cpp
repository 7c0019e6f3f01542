#include "scenes/CharacterArt.hpp"

namespace CharacterArt {

void BuildFigure(platform::GameObject&, const std::string&) {}

}  // namespace CharacterArt

#pragma once
#include <map>
#include <string>

#include "platform/Math.hpp"

namespace platform {
class DataFile;
}

// The plain figure of a character (data/characters/looks.json): colours and silhouette parts.
struct CharacterLook {
  platform::Color skin{0.96f, 0.78f, 0.62f, 1}, hair{0.35f, 0.2f, 0.1f, 1}, hat{0.9f, 0.16f, 0.14f, 1};
  platform::Color top{0.16f, 0.42f, 0.9f, 1}, bottom{0.22f, 0.26f, 0.4f, 1}, shoes{0.96f, 0.96f, 0.96f, 1};
  platform::Color accent{1, 0.62f, 0.1f, 1};
  // short, spiky, ponytail, bun, cap, hood, beanie, helmet, mohawk, peakedCap, braids, headband, nemes
  std::string hairStyle = "short";
  std::string extra = "none";  // none, backpack, scarf, headphones, guitar, collar, glasses
  // Proportions against the plain figure: height (legs and torso), width (shoulders and hips), head size.
  float height = 1, width = 1, head = 1;

  // The looks by character code. Every fault is appended to the file's errors
  // as "file: field: what is wrong"; a faulty value keeps its default.
  static std::map<std::string, CharacterLook> Read(const platform::DataFile& file);
};

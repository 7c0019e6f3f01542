#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "results/ScoreRequests.hpp"

// One leaderboard of a page: a list object made from `listTemplate` (its child "Content" holds the
// first row "Item"; further rows are made from `rowTemplate`; a row's children are "Avatar", "Name",
// "Score" and "Index"), filled from a list answer of the score server and placed under `parentList`.
class BoardList {
 public:
  static constexpr platform::Color colorListLine{235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1};

  platform::Prefab listTemplate, rowTemplate;
  platform::Ref<platform::GameObject> parentList;    // shown while the board is the one chosen
  platform::Ref<platform::GameObject> panelLoading;  // shown while there is no list
  platform::Ref<platform::GameObject> panelTop;      // the list object now shown
  platform::Ref<platform::GameObject> rowMe;         // the player's own place, under the list
  platform::Vector3 pointList{};
  std::vector<std::shared_ptr<platform::Sprite>> listAvatar;  // one slot a row, filled as pictures arrive

  // Replaces the rows with the answer's well-formed lines, numbered 1, 2, … as kept (an empty or
  // malformed line shifts nothing); `owner` runs the avatar downloads when `loadAvatars`. Without
  // data the loading indicator shows and the board stays as it was; an answer with no row clears the
  // board and says it is empty.
  void Build(platform::Component& owner, const std::optional<std::string>& answer, bool loadAvatars);
  // The same with the rows around the player's place, numbered from theirs.
  void BuildAround(platform::Component& owner, const ScoreRequests::Place& place, bool loadAvatars);
  // The player's place and score under the list; hidden when they are not on the board.
  void ShowMe(const std::optional<ScoreRequests::Place>& place);
  // Drops the rows and the player's place; the loading indicator shows.
  void Clear(platform::Engine& engine);
  // The rows shown now.
  std::size_t rows() const;
  // What the rows say, one "INDEX;NAME;SCORE" each, and the player's own row ("" when hidden).
  std::vector<std::string> RowTexts() const;
  std::string MeText() const;

 private:
  void BuildRows(platform::Component& owner, std::vector<ScoreRequests::Line> lines, std::int64_t firstRank,
                 bool loadAvatars);
  platform::Routine LoadAvatar(std::string url, std::size_t row, platform::Ref<platform::Image> image);
};

/*
 * Draws the run's state from Modules once a frame, after the other updates, and touches a text
 * only when its value differs. The multiplier badge lags behind a rise while the "+n" label flies.
 * The rival marker counts down to Modules::totalScoreNow and, once that is reached, takes its next
 * target from the ends of three parallel lists in Modules, which it shortens as it goes. Avatars
 * arrive later through a coroutine.
 */
#include "ui/RunHud.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Random.hpp"
#include "platform/Sprite.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/web/Avatar.hpp"
#include "track/TerrainController.hpp"

using platform::GameObject;

namespace {

void Draw(const platform::Ref<platform::Text>& text, std::string value) {
  if (platform::Text* t = text.get(); t && t->text != value) t->text = std::move(value);
}

}  // namespace

void RunHud::LateUpdate() {
  Draw(parts.textScorePlay, TerrainController::ScoreText(Modules::scorePlayer));
  Draw(parts.textCoinPlay, std::to_string(Modules::coinPlayer));
  DrawMultiplier();
  // the marker moves on with the track, after it has counted
  const TerrainController* track = TerrainController::Instance();
  if (track && track->MovedThisFrame() && parts.panelHighScoreNow && parts.panelHighScoreNow->activeSelf())
    UpdateRivalMarker();
}

void RunHud::DrawMultiplier() {
  const int now = Modules::xPointPlayer;
  // Compared with the last frame's value, not the shown one, so a rise pops its label once and not
  // on every frame of the delay.
  if (now > seenXPoint_)
    Modules::ShowPanelEffectAddPoint(now - seenXPoint_, {0, 0, 0}, parts.containEffectAddPoint.get(),
                                     riseDelay);
  seenXPoint_ = now;
  if (now > shownXPoint_) {
    // A further rise during the wait does not restart it: x1 to x3 at 10.0 s and x4 at 10.2 s
    // shows x4 at 10.3 s. The 1e-6 absorbs rounding, as 0.3f is slightly above 0.3.
    if (risenAt_ < 0) risenAt_ = platform::Time::time;
    if (platform::Time::time - risenAt_ + 1e-6 >= riseDelay) shownXPoint_ = now;
  } else {
    shownXPoint_ = now;
  }
  if (shownXPoint_ == now) risenAt_ = -1;
  Draw(parts.textXPointPlay, std::string("x").append(std::to_string(shownXPoint_)));
}

void RunHud::HideMarker() {
  if (GameObject* panel = parts.panelHighScoreNow.get()) panel->SetActive(false);
}

void RunHud::SetMarkerPicture(const std::shared_ptr<platform::Sprite>& picture) {
  if (!parts.panelHighScoreNow) return;
  if (GameObject* avatar = parts.panelHighScoreNow->Find("Avatar"))
    if (auto* image = avatar->GetComponent<platform::Image>()) image->sprite = picture;
}

void RunHud::UpdateRivalMarker() {
  GameObject* panel = parts.panelHighScoreNow.get();
  if (!panel) return;
  // An equal score counts as reached.
  if (Modules::scorePlayer < Modules::totalScoreNow) {
    Draw(parts.textHighScore,
         std::to_string(platform::Random::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer)));
    return;
  }
  platform::Text* name = nullptr;
  if (GameObject* label = panel->Find("TextHighScore")) name = label->GetComponent<platform::Text>();

  auto& avatars = Modules::fbAvatarEnemy;
  auto& names = Modules::fbNameEnemy;
  auto& scores = Modules::fbHighScore;
  if (avatars.empty() || names.empty() || scores.empty()) {
    panel->SetActive(false);
    return;
  }
  // The last entry is the rival just passed and the one before it is next. With scores {900, 500,
  // 300}, 500 becomes the target and the pops below leave it last.
  const std::size_t entries = std::min({avatars.size(), names.size(), scores.size()});
  if (entries < 2) {
    panel->SetActive(false);
  } else {
    const std::size_t next = entries - 2;
    // The placeholder goes up first, since the load may be skipped or fail and would leave the old
    // rival's face.
    SetMarkerPicture(Modules::iconAvatarNull);
    StartCoroutine(LoadImage(avatars[next]));
    if (name) {
      std::string upper = names[next];
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      name->text = upper;
    }
    Modules::totalScoreNow = scores[next];
  }
  avatars.pop_back();
  names.pop_back();
  scores.pop_back();
}

// The url is taken by value because the coroutine can outlive the list entry it came from.
platform::Routine RunHud::LoadImage(std::string url) {
  // A load within 0.2 s of the last accepted one is dropped, not queued.
  if (platform::Time::time - oldTimeLoad_ < 0.2) co_return;
  oldTimeLoad_ = static_cast<float>(platform::Time::time);
  std::optional<platform::WebRequest> request = platform::Avatar::Request(url);
  if (!request) co_return;
  while (!request->isDone()) co_await platform::WaitForSeconds(Modules::requestTime);
  std::shared_ptr<platform::Sprite> picture = platform::Avatar::Picture(*request);
  if (!picture) co_return;
  SetMarkerPicture(platform::CropLowerLeft(*picture, 128, 128));
}

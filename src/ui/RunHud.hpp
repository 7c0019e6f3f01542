#pragma once
#include <memory>
#include <string>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
class Sprite;
}

// The in-run display: every frame, after the track has moved and counted, it draws the run's
// score, coins and multiplier from the run's state (Modules) and runs the marker of the next
// rival to beat. Nothing else writes these texts. It stands beside the track's controller, after it.
class RunHud : public platform::Component {
 public:
  // What it draws on, made with the in-run controls.
  struct Parts {
    platform::Ref<platform::Text> textScorePlay, textCoinPlay, textXPointPlay;
    // The next score to beat: children "Avatar" and "TextHighScore" (the rival's name), and the
    // distance to it in textHighScore.
    platform::Ref<platform::GameObject> panelHighScoreNow;
    platform::Ref<platform::Text> textHighScore;
    platform::Ref<platform::GameObject> containEffectAddPoint;  // where a rise's "+n" label appears
  };
  Parts parts;

  void LateUpdate() override;
  // The reset before every run: the marker is hidden until the run's rival check shows it.
  void HideMarker();
  // The marker's distance to the score to beat; once it is passed, the next rival or none.
  void UpdateRivalMarker();
  // Fetches the avatar at `url` and shows it, cropped, on the marker.
  platform::Routine LoadImage(std::string url);

 private:
  // A multiplier that rises shows its "+n" label, and the new value once the label has flown to the
  // badge; one that falls is shown at once.
  static constexpr float riseDelay = 0.3f;
  void DrawMultiplier();
  void SetMarkerPicture(const std::shared_ptr<platform::Sprite>& picture);
  float oldTimeLoad_ = 0;
  int shownXPoint_ = 1;
  int seenXPoint_ = 1;   // the multiplier at the last frame
  double risenAt_ = -1;  // when the multiplier rose above the one shown; < 0: it has not
};

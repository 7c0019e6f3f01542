#pragma once
#include <memory>
#include <vector>

#include "core/Modules.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Text.hpp"

// The shared resources of the game, handed to the global records when the
// loading scene starts.
class ListResourcesGame : public platform::Component {
 public:
  Modules::PictureList listIconLang;
  std::vector<std::shared_ptr<platform::Font>> listFontLangA;
  std::vector<std::shared_ptr<platform::Font>> listFontLangB;
  Modules::PictureList listIconItem;
  Modules::PictureList listIconBonus;
  std::vector<ListMissionsClass> listMissions;
  std::vector<ListChallengeClass> listChallenge;
  Modules::Picture iconHeadStart;
  Modules::Picture iconScoreBooster;
  Modules::Picture iconAvatarNull;
  platform::Ref<platform::Text> textWaitAMoment;
  std::vector<platform::Ref<platform::AudioSource>> audioSource;
#define SOUND_CLIP(name) Modules::Clip name;
#include "core/SoundClips.inc"
#undef SOUND_CLIP

  // The hand-over, when the scene starts (after every object of it woke).
  void Start() override;
};

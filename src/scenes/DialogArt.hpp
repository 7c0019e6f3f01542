#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

class MessageListLanguage;
class MessageRate;
class MessageSetting;

// The settings and rate dialogs of the main scene, each over the whole screen
// behind a dim backdrop that takes every touch, hidden until opened.
namespace DialogArt {

MessageSetting* BuildSettingDialog(platform::Engine& engine, platform::GameObject* canvas);
MessageRate* BuildRateDialog(platform::Engine& engine, platform::GameObject* canvas);
// Links the settings dialog and the language list it opens, which refreshes it
// after a change.
void LinkLanguageList(MessageSetting& setting, MessageListLanguage& list);

}  // namespace DialogArt

/*
 * Hands the bonus text clip held by Modules to its free-clip player.
 */
#include "ui/PlayAudioOnEnable.hpp"

#include "core/Modules.hpp"

void PlayAudioOnEnable::OnEnable() { Modules::PlayAudioClipFree(Modules::audioBonusText); }

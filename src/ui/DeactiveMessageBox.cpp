/*
 * Two one-line calls: one hides the component's own object, the other plays the message sound.
 */
#include "ui/DeactiveMessageBox.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"

void DeactiveMessageBox::DeactiveBox() { gameObject().SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() { Modules::PlayAudioClipFree(Modules::audioShowMessage); }

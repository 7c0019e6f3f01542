#pragma once
#include <string>

#include "core/Modules.hpp"
#include "flow/RunFlow.hpp"
#include "platform/Physics.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "runner/CharacterData.hpp"
#include "runner/HeroController.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "track/BarrierController.hpp"
#include "track/BarrierInformation.hpp"
#include "unit/core/ModulesFixture.hpp"

// Moves its children toward -z by `speed` × speedGame a second in play, as the track does.
struct Scroll : platform::Component {
  float speed = 28;
  void LateUpdate() override {
    if (Modules::statusGame != StatusGame::play) return;
    const float d = speed * Modules::speedGame * Modules::speedAddMoreUse * platform::Time::deltaTime;
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
      gameObject().GetChild(i)->transform().Move({0, 0, -d});
  }
};

// A headless engine with a physics world at the hero's gravity, a scrolling
// strip of ground, the shipped character "001" and the run flow its game over calls.
class RunnerTest : public ModulesTest {
 protected:
  RunnerTest() {
    // the runner's rules past the first-run guide; the guide has its own scenario (scenario/TutorialTest.cpp)
    Modules::gameGuide = "NO";
    platform::Physics::ResetSettings();
    platform::Physics::Install(&world);
    engine->AddSystem(&world);
    data = CharacterData::Shipped();
    if (data) platform::Physics::gravity = {0, -data->gravity, 0};
    track = engine->CreateGameObject("Track")->AddComponent<Scroll>();
    engine->CreateGameObject("RunFlow")->AddComponent<RunFlow>();
  }
  ~RunnerTest() override { platform::Physics::ResetSettings(); }

  // A static box on the track: centre, size and the barrier data of its collider (none: plain ground).
  platform::GameObject* Box(const std::string& name, platform::Vector3 center, platform::Vector3 size,
                            const char* layer = "KRV-Barrier") {
    platform::GameObject* root = engine->CreateGameObject(name, &track->gameObject());
    root->transform().localPosition = {center.x, 0, center.z};
    platform::GameObject* part = engine->CreateGameObject(name + " collider", root);
    part->layer = platform::Layers::NameToLayer(layer);
    part->transform().localPosition = {0, center.y, 0};
    part->transform().localScale = size;
    part->AddComponent<platform::BoxCollider>();
    return part;
  }
  BarrierInformation* Barrier(const std::string& name, platform::Vector3 center, platform::Vector3 size,
                              TypeBarrier type = TypeBarrier::normal,
                              TypeFalling falling = TypeFalling::front) {
    platform::GameObject* part = Box(name, center, size);
    part->parent()->AddComponent<BarrierController>();
    auto* info = part->AddComponent<BarrierInformation>();
    info->typeBarrier = type;
    info->typeFalling = falling;
    info->parentBarrier = part->parent();
    return info;
  }
  // The shipped shapes, in lane `lane` with the near face `z` ahead of the hero.
  BarrierInformation* LowBarrier(int lane, float z) {
    return Barrier("low", {lane * 5.0f, 0.8f, z + 0.4f}, {4.2f, 1.6f, 0.8f});
  }
  BarrierInformation* HighBarrier(int lane, float z) {
    return Barrier("high", {lane * 5.0f, 3.5f, z + 0.4f}, {4.2f, 2.6f, 0.8f}, TypeBarrier::normal,
                   TypeFalling::back);
  }
  BarrierInformation* Train(int lane, float z, float length = 30) {
    return Barrier("train", {lane * 5.0f, 2.75f, z + length / 2}, {4.4f, 5.5f, length});
  }
  platform::GameObject* Ground(float nearZ = -60, float length = 1000) {
    return Box("ground", {0, -2, nearZ + length / 2}, {20, 4, length}, "KRV-Terrain");
  }

  // The hero standing on the ground at the centre lane, settled.
  HeroController* SpawnHero() {
    platform::GameObject* object = engine->Instantiate(CharacterBuilder::Prefab(*data->Find("001")));
    object->transform().localPosition = {0, 0.3f, 0};
    Modules::mainCharacter = object;
    hero = object->GetComponent<HeroController>();
    Frames(30);
    return hero;
  }
  // Play begins: the hero starts its run.
  void StartRun() {
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
  }
  platform::Vector3 Position() const { return hero->transform().position(); }
  // Frames of `seconds` until `done`, at most `limit` (then limit + 1).
  template <class Done>
  int FramesUntil(Done done, int limit = 400, float seconds = 1.0f / 60.0f) {
    for (int frames = 1; frames <= limit; ++frames) {
      Frames(1, seconds);
      if (done()) return frames;
    }
    return limit + 1;
  }

  platform::PhysicsWorld world{*engine};
  const CharacterData* data = nullptr;
  Scroll* track = nullptr;
  HeroController* hero = nullptr;
};

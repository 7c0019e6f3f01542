/*
 * Sets up a physics world on an engine for each test and offers builders for simple objects, a
 * mover and a callback log. The log components of a test append to one vector in the fixture, so
 * the order of callbacks across objects can be read from it. Physics settings are shared between
 * tests, so they are reset both before and after each one.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "support/EngineFixture.hpp"

// Writes every contact callback as "self enter other", "self exit other",
// "self trigger-enter other" or "self trigger-exit other".
struct ContactLog : platform::Component {
  // Points at the fixture's vector without owning it, so the vector has to live as long as
  // callbacks can arrive.
  std::vector<std::string>* log;
  explicit ContactLog(std::vector<std::string>* l) : log(l) {}
  void OnCollisionEnter(const platform::Collision& c) override { Write("enter", c.gameObject->name); }
  void OnCollisionExit(const platform::Collision& c) override { Write("exit", c.gameObject->name); }
  void OnTriggerEnter(platform::Collider& other) override { Write("trigger-enter", other.gameObject().name); }
  void OnTriggerExit(platform::Collider& other) override { Write("trigger-exit", other.gameObject().name); }
  void Write(const char* what, const std::string& other) {
    log->push_back(gameObject().name + " " + what + " " + other);
  }
};

// Moves its object by `velocity` every frame, as the track moves its pieces.
struct Mover : platform::Component {
  platform::Vector3 velocity;
  explicit Mover(platform::Vector3 v) : velocity(v) {}
  // Writes the transform and leaves any body's velocity alone. Being local, the movement of a
  // child is in its parent's space.
  void Update() override { transform().localPosition += velocity * platform::Time::deltaTime; }
};

// A headless engine with a physics world installed and the shared physics settings at their defaults.
class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() {
    platform::Physics::ResetSettings();
    platform::Physics::Install(&world);
    engine->AddSystem(&world);
  }
  ~PhysicsTest() override { platform::Physics::ResetSettings(); }

  platform::GameObject* Object(const std::string& name, platform::Vector3 position, int layer = 0) {
    platform::GameObject* o = engine->CreateGameObject(name);
    o->transform().localPosition = position;
    o->layer = layer;
    return o;
  }
  platform::GameObject* Box(const std::string& name, platform::Vector3 position, platform::Vector3 size,
                            int layer = 0) {
    // No Rigidbody is added, so the box is static until a test gives it one.
    platform::GameObject* o = Object(name, position, layer);
    o->AddComponent<platform::BoxCollider>()->size = size;
    return o;
  }
  // A dynamic ball of radius 0.5.
  platform::GameObject* Ball(const std::string& name, platform::Vector3 position, int layer = 0) {
    platform::GameObject* o = Object(name, position, layer);
    o->AddComponent<platform::SphereCollider>();
    o->AddComponent<platform::Rigidbody>();
    return o;
  }
  ContactLog* Log(platform::GameObject* o) { return o->AddComponent<ContactLog>(&log); }
  float Y(platform::GameObject* o) const { return o->transform().position().y; }

  // Constructed after the engine in the base class and destroyed before it, so the engine it
  // refers to is there for the world's whole life.
  platform::PhysicsWorld world{*engine};
  std::vector<std::string> log;
};

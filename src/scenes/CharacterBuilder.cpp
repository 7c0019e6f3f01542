/*
 * Turns character data into prefabs, each a name and a lambda that furnishes a bare root when it
 * is built. The hero's lambda adds the body, collider, probe, controller and shadow, then the
 * figure with its board, and sets the layer last. The chaser and the pose models reuse the same
 * figure, with clips taken from CharacterMotions. ShadowLayers gives the hero and the chaser one
 * shared mask for their blob shadows. Lookup by code ends in the same hero prefab, or in one that
 * builds nothing.
 */
#include "scenes/CharacterBuilder.hpp"

#include "core/Modules.hpp"
#include "items/HeroPickups.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "runner/CharacterData.hpp"
#include "runner/CheckUseSkis.hpp"
#include "runner/HeroController.hpp"
#include "runner/ShadowFixed.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/CharacterMotions.hpp"
#include "scenes/ItemsBuilder.hpp"
#include "track/EnemyController.hpp"

using platform::GameObject;

namespace CharacterBuilder {

// The mask is every layer with the hero's bit cleared: if the hero's layer were number 8, bit 256
// would drop out. A negative index means the layer name is not defined; shifting by it would be
// undefined, so the full mask is returned instead.
int ShadowLayers() {
  const int hero = platform::Layers::NameToLayer("KRV-Hero");
  return hero < 0 ? platform::Physics::allLayers : platform::Physics::allLayers & ~(1 << hero);
}

platform::Prefab Prefab(const CharacterEntry& entry) {
  // The entry is captured by copy, so the prefab can be built after the caller's entry is gone.
  return {"Character " + entry.code, [entry](GameObject& root) {
            platform::Engine& engine = root.engine();
            auto* body = root.AddComponent<platform::Rigidbody>();
            body->mass = entry.body.mass;
            body->interpolate = true;
            // the hero turns only with its clips and stays at depth 0 while the track moves past
            body->constraints = platform::RigidbodyConstraints::freezeRotation |
                                platform::RigidbodyConstraints::freezePositionZ;

            // The collider sits on its own child, so the height pointY moves that child while the
            // root's origin stays at the feet.
            GameObject* collider = engine.CreateGameObject("myCollider", &root);
            collider->transform().localPosition = {0, entry.body.pointY, 0};
            if (entry.body.shape == HeroBody::Shape::capsule) {
              auto* capsule = collider->AddComponent<platform::CapsuleCollider>();
              capsule->radius = entry.body.radius;
              capsule->height = entry.body.height;
              capsule->center = entry.body.center;
            } else {
              // Every shape other than a capsule ends here and takes its dimensions from size
              // instead of radius and height.
              auto* box = collider->AddComponent<platform::BoxCollider>();
              box->size = entry.body.size;
              box->center = entry.body.center;
            }
            GameObject* probe = engine.CreateGameObject("pointCheckRay", &root);
            probe->transform().localPosition = {0, entry.body.pointCheckRay, 0};

            auto* clips = root.AddComponent<platform::ClipPlayer>();
            auto* hero = root.AddComponent<HeroController>();
            // The tuning and the hero's motions come from the entry; the lines below add the
            // references to objects that exist only in this build.
            entry.ApplyTo(*hero, CharacterMotions::Hero());
            hero->myCollider = collider;
            hero->pointCheckRay = probe;
            hero->aniHero = clips;
            hero->mySkis = ItemsBuilder::BoardModel();
            root.AddComponent<HeroPickups>()->balloonModel = ItemsBuilder::BalloonModel();

            auto* shadow = root.AddComponent<ShadowFixed>();
            shadow->fakeShadow = CharacterArt::ShadowPrefab(1.3f);
            // The shadow shares the hero's pointCheckRay probe, so moving that point in the data
            // moves the shadow's ray origin too.
            shadow->pointRaycast = probe;
            shadow->colliderAllow = ShadowLayers();

            // The figure has to come before the lookup below, because BuildFigure is what creates
            // the BoneSkis child.
            CharacterArt::BuildFigure(root, entry.code);
            auto* carried = root.AddComponent<CheckUseSkis>();
            carried->boneControllSkis = root.Find(CharacterArt::boneSkis);
            carried->meshShowSkis = CharacterArt::AddBackBoard(root, entry.code);
            // Runs after the collider, probe, figure and board exist. The layer is the one
            // ShadowLayers leaves out, which keeps the hero from catching its own shadow.
            Modules::SetLayer(&root, "KRV-Hero", true);
          }};
}

platform::Prefab PoseModel(const CharacterEntry& entry, const std::string& field) {
  // Copies just the code and the field name, since a pose needs nothing else of the entry.
  return {"Character " + entry.code + " " + field, [code = entry.code, field](GameObject& root) {
            CharacterArt::BuildFigure(root, code);
            CharacterArt::AddBackBoard(root, code);
            // The stars need the head, so they follow BuildFigure.
            if (field == "modelIdelStun") CharacterArt::AddDazeStars(root);
            // A null clip skips the ClipPlayer altogether and leaves the figure in its built
            // stance.
            if (platform::AnimationClipRef clip = CharacterMotions::Pose(field))
              root.AddComponent<platform::ClipPlayer>()->Play(clip, 1, platform::ClipPlayer::WrapMode::loop);
            Modules::SetLayer(&root, "KRV-Hero", true);
          }};
}

platform::Prefab ChaserPrefab() {
  return {"Chaser", [](GameObject& root) {
            auto* clips = root.AddComponent<platform::ClipPlayer>();
            auto* chaser = root.AddComponent<EnemyController>();
            chaser->aniEnemy = clips;
            // The string is the key in the chaser's part of the motion data; a key missing there
            // leaves the field null.
            chaser->aniRun = CharacterMotions::Chaser("aniRun");
            chaser->aniJump = CharacterMotions::Chaser("aniJump");
            chaser->aniFall = CharacterMotions::Chaser("aniFall");
            chaser->aniStan = CharacterMotions::Chaser("aniStan");
            chaser->aniAttack = CharacterMotions::Chaser("aniAttack");
            chaser->aniIdleStart = CharacterMotions::Chaser("aniIdleStart");
            // The chaser has no pointCheckRay of its own, so the shadow gets a probe one unit
            // above the feet.
            GameObject* probe = root.engine().CreateGameObject("pointRaycast", &root);
            probe->transform().localPosition = {0, 1, 0};
            auto* shadow = root.AddComponent<ShadowFixed>();
            shadow->fakeShadow = CharacterArt::ShadowPrefab(1.3f);
            shadow->pointRaycast = probe;
            shadow->colliderAllow = ShadowLayers();
            CharacterArt::BuildFigure(root, "chaser");
          }};
}

platform::Prefab Prefab(const std::string& code) {
  const CharacterData* data = CharacterData::Shipped();
  const CharacterEntry* entry = data ? data->Find(code) : nullptr;
  // Missing data and an unknown code both leave entry null, so they share the log line and the
  // empty prefab below, and the caller still gets a named prefab back.
  if (entry) return Prefab(*entry);
  platform::Log("characters: no character \"" + code + "\" in the character data");
  return {"Character " + code, [](GameObject&) {}};
}

}  // namespace CharacterBuilder

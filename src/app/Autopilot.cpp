#include "app/Autopilot.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "items/ItemInformation.hpp"
#include "items/ItemTimers.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/RectTransform.hpp"
#include "runner/HeroController.hpp"
#include "runner/HeroPlanner.hpp"
#include "track/BarrierController.hpp"
#include "track/BarrierInformation.hpp"
#include "track/TerrainController.hpp"
#include "ui/PageMainGame.hpp"

using hero_model::Action;
using hero_model::Box;
using hero_model::State;
using platform::GameObject;
using platform::Time;
using platform::Vector3;

namespace {

constexpr float seenBehind = -12;  // boxes further behind the hero than this are left out
constexpr float seenAhead = 260;   // and those further ahead

HeroController* Hero() {
  GameObject* object = Modules::mainCharacter.get();
  return object ? object->GetComponent<HeroController>() : nullptr;
}

// The model's values read off the hero itself.
hero_model::Params ParamsOf(const HeroController& hero, float trackSpeed) {
  hero_model::Params p;
  p.laneWidth = hero.moveLeftRight;
  p.laneSpeed = hero.numSpeedAct * hero.speedMoveLeftRight;
  p.jumpHeight = hero.jumpNormalHeight;
  p.jumpSpeed = hero.numSpeedAct * hero.speedJumpNormal;
  p.holdTime = hero.timeFallNormal;
  p.push = hero.numSpeedAct;
  p.gravity = -platform::Physics::gravity.y;
  p.rollLength = 0;
  p.rollSpeed = hero.numSpeedAni;
  for (const auto& clip : hero.aniDownNormal)
    if (clip) p.rollLength = p.rollLength == 0 ? clip->length : std::min(p.rollLength, clip->length);
  if (const GameObject* child = hero.myCollider.get())
    if (const auto* capsule = child->GetComponent<platform::CapsuleCollider>()) {
      p.radius = capsule->radius * std::max(hero.originScaleX, 1e-3f);
      p.height = capsule->height * hero.originScaleY;
      p.rollHeight = std::max(p.height * 0.5f, 2 * p.radius);
    }
  p.stepUp = std::max(0.0f, std::min(hero.originPointY - 0.4f, hero.originPointY * 0.5f - 0.05f));
  // a lift's faster track is the state's until its fall
  p.speedGame =
      Modules::speedGame * (HeroController::Lifted() ? 1.0f : std::max(1.0f, Modules::speedAddMoreUse));
  p.trackSpeed = trackSpeed;
  if (Modules::usePower) {
    // the sneakers' jump: higher, and its own hold before the plain one
    p.jumpHeight = hero.jumpPowerHeight;
    p.jumpSpeed = hero.numSpeedAct * hero.speedJumpPower;
    p.holdTime = hero.timeFallPower + hero.timeFallNormal;
  }
  return p;
}

float TimerLeft(TypeItems code) {
  const GameObject* container = Modules::containMesItems.get();
  const auto* timers = container ? container->GetComponent<ItemTimers>() : nullptr;
  return timers ? timers->TimeLeft(code) : -1;
}

// A lift's rise speed and its hold at the top from now: the jetpack's and the cable's last as
// long as their timer, the trampoline's for its own time; the plain hold follows each.
void LiftOf(const HeroController& hero, hero_model::Params& p, State& h) {
  h.lifted = true;
  h.trackFactor = Modules::speedAddMoreUse;
  float hold = std::max(0.0f, hero.timeFallNormal - hero.countTimeFallNormal);
  if (Modules::useJumper) {
    p.jumpSpeed = hero.numSpeedAct * hero.speedJumpJumper;
    hold += std::max(0.0f, hero.timeFallJumper - hero.countTimeFallJumper);
  } else {
    p.jumpSpeed = hero.numSpeedAct * (Modules::useRocket ? hero.speedJumpRocket : hero.speedJumpCable);
    hold += std::max(0.0f, TimerLeft(Modules::useRocket ? TypeItems::jetpack : TypeItems::hoverbike));
  }
  h.holdTime = hold;
  h.holdT = 0;
}

bool JumpClip(TypeAniRun state) {
  const int s = static_cast<int>(state);
  return s >= static_cast<int>(TypeAniRun::jumpNormal) &&
         s <= static_cast<int>(TypeAniRun::jumpSkisMagnetPower);
}

// One collider of the track as a box of the model, `dz` nearer than it stands now.
void AddBox(const platform::Collider& collider, float dz, float speedGame, std::vector<Box>& out) {
  const platform::Bounds bounds = collider.bounds();
  const Vector3 lo = bounds.min(), hi = bounds.max();
  if (hi.z - dz < seenBehind || lo.z - dz > seenAhead) return;
  Box box;
  box.minX = lo.x;
  box.maxX = hi.x;
  box.minY = lo.y;
  box.maxY = hi.y;
  box.minZ = lo.z - dz;
  box.maxZ = hi.z - dz;
  const GameObject& object = collider.gameObject();
  const auto* info = object.GetComponent<BarrierInformation>();
  if (info && info->typeBarrier == TypeBarrier::slowSpeed) box.kind = Box::Kind::slow;
  const platform::Quaternion turn = object.transform().rotation();
  if (info && info->typeBarrier == TypeBarrier::neverFall && std::abs(turn.w) < 0.99999f) {
    // a slope: the line of its top face along z
    box.kind = Box::Kind::ramp;
    const auto* shape = dynamic_cast<const platform::BoxCollider*>(&collider);
    const Vector3 size = shape ? shape->size : Vector3(1);
    const Vector3 c = collider.center;
    const Vector3 a = object.transform().TransformPoint(c + Vector3(0, size.y / 2, -size.z / 2));
    const Vector3 b = object.transform().TransformPoint(c + Vector3(0, size.y / 2, size.z / 2));
    const bool aFirst = a.z <= b.z;
    box.zA = (aFirst ? a.z : b.z) - dz;
    box.yA = aFirst ? a.y : b.y;
    box.zB = (aFirst ? b.z : a.z) - dz;
    box.yB = aFirst ? b.y : a.y;
  }
  if (info && info->parentBarrier)
    if (const auto* barrier = info->parentBarrier->GetComponent<BarrierController>();
        barrier && barrier->startNow && barrier->speedMove != 0) {
      box.moveStep = -barrier->speedMove * speedGame;
      box.nearEnd = info->parentBarrier->transform().position().z - 0.5f * barrier->lengthBarrier - dz;
      box.moving = box.nearEnd + dz <= Modules::rangeRunObj;
    }
  out.push_back(box);
}

}  // namespace

Autopilot::Snapshot Autopilot::Look(const HeroController& hero) const {
  Snapshot s;
  s.frame = frame_;
  s.time = Time::time;
  const TerrainController* terrain = TerrainController::Instance();
  const float trackSpeed = terrain ? terrain->numEditSpeed : 0;
  s.params = ParamsOf(hero, trackSpeed);
  s.params.frameSeconds = frameSeconds_;
  // the track has not moved yet this frame: frame 0 of the plan is after its move
  const float dz = trackSpeed * Modules::speedGame * Modules::speedAddMoreUse * Time::deltaTime;
  if (terrain)
    for (const auto& segment : terrain->listShowTerrain) {
      if (!segment || !segment->gameObject().activeInHierarchy()) continue;
      std::vector<platform::Collider*> colliders;
      segment->gameObject().GetComponentsInChildren(colliders);
      for (const platform::Collider* c : colliders) {
        if (!c->enabled()) continue;
        if (!c->isTrigger) {
          AddBox(*c, dz, s.params.speedGame, s.boxes);
          continue;
        }
        // a magnet's start ends a roll
        const auto* item = c->gameObject().GetComponent<ItemInformation>();
        if (item && item->typeItem == TypeItems::magnet && item->startNow &&
            c->gameObject().activeInHierarchy()) {
          AddBox(*c, dz, s.params.speedGame, s.boxes);
          s.boxes.back().kind = Box::Kind::cutsRoll;
        }
      }
    }
  // a magnet's or a board's end ends a roll
  for (const auto& [code, on] :
       {std::pair{TypeItems::magnet, Modules::useMagnet}, {TypeItems::hoverboard, Modules::useSkis}})
    if (const float left = on ? TimerLeft(code) : -1; left >= 0) s.rollCuts.push_back(left);

  State& h = s.hero;
  const Vector3 p = hero.transform().position();
  h.x = p.x;
  h.y = p.y;
  const platform::Rigidbody* body = hero.body();
  h.vy = body && !body->isKinematic && body->useGravity ? body->velocity().y : 0;
  h.laneOld = hero.numberLaneOld;
  h.laneNew = hero.numberLaneNew;
  h.moving = hero.mesStartMove && !hero.stopMoveLeftRight;
  if (hero.mesStartBack) {
    h.v = State::Vertical::back;
    h.backX = hero.oldPointBefore.x;
    h.backSpeed = hero.speedBack;
  } else if (hero.mesStartJump) {
    h.v = p.y < hero.maxHeightJump ? State::Vertical::rise : State::Vertical::hold;
    h.maxH = hero.maxHeightJump;
    h.tb = hero.timeBeginJump;
    h.holdT = hero.countTimeFallNormal;
  } else {
    const hero_model::World world(s.params, s.boxes, false);
    const float before = h.y;
    hero_model::Settle(h, world);
    const bool landed = h.y > before;
    h.v = landed || (hero_model::OnSupport(h, world) && h.vy > -1) ? State::Vertical::ground
                                                                   : State::Vertical::air;
  }
  if (HeroController::Lifted() && hero.mesStartJump) LiftOf(hero, s.params, h);
  h.canJump = hero.doneJumpHero && !JumpClip(hero.mesAniRunNow);
  h.rolling = hero.isDown;
  if (const platform::ClipPlayer* clips = hero.aniHero.get(); hero.isDown && clips && clips->isPlaying())
    h.rollClip = clips->time();
  h.buffered = static_cast<Action>(hero.addMoreMove);
  h.sinceSwipe = static_cast<int>(std::min<std::int64_t>(frame_ - lastSwipe_, 1000));
  // the engine's accumulator: when the next physics steps come
  h.pending = static_cast<float>(std::max(0.0, Time::time - Time::fixedTime));
  return s;
}

namespace {

// The menu with no dialog over it: a dialog a replay opened (the online race's) is its own.
bool MenuFree() {
  const auto* page = dynamic_cast<const PageMainGame*>(Modules::MainPage());
  return !page || page->CheckNoMessageShow();
}

// Adds the wall time of its scope to a total.
struct Stopwatch {
  double& total;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  ~Stopwatch() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

}  // namespace

void Autopilot::Update() {
  const Stopwatch watch{secondsThinking};
  ++frame_;
  // the frame time plans assume ahead: the recent frames' average (jittered frames vary)
  frameSeconds_ += (std::max(Time::deltaTime, 1e-4f) - frameSeconds_) * (frame_ == 1 ? 1.0f : 0.1f);
  frameTimes_.emplace_back(frame_, Time::deltaTime);
  while (frameTimes_.size() > 120) frameTimes_.pop_front();
  // the autopilot plays the real track: the tutorial is skipped for its runs, and the player's
  // saved flag is left as it is
  GameGuide::Skip();
  const StatusGame status = Modules::statusGame;
  // between runs it acts as a player would: after a booked game over it taps the score note, or
  // leaves the pages that follow the run with the back key, back to the menu; in the menu it taps
  // to play
  const bool onPage = !Modules::containMainGame || !Modules::containMainGame->activeSelf();
  const bool booked = status == StatusGame::over && (Modules::showScorePlay || onPage);
  // the first-play bonus at the end of a first run: its OKAY, tapped where it is
  platform::GameObject* bonus = Modules::bonusFirstBox.get();
  platform::GameObject* okay =
      bonus && bonus->activeInHierarchy() ? bonus->Find("Panel/BonusFirstOkay") : nullptr;
  if (okay) {
    if (waitingSince_ < 0) waitingSince_ = Time::time;
    platform::UiPlacement placement;
    if (Time::time - waitingSince_ >= waitAfterGameOver && platform::Input::touches.empty() &&
        platform::PlaceOnScreen(*okay, platform::Input::screenWidth, platform::Input::screenHeight,
                                placement)) {
      const platform::Vector2 at = placement.ToScreen((placement.rectMin + placement.rectMax) * 0.5f);
      platform::Input::PointerDown(0, at);
      platform::Input::PointerUp(0, at);
      waitingSince_ = -1;
    }
  } else if (Modules::MainPage() && (booked || (status == StatusGame::menu && MenuFree()))) {
    if (waitingSince_ < 0) waitingSince_ = Time::time;
    const float wait = booked ? waitAfterGameOver : waitInMenu;
    if (Time::time - waitingSince_ >= wait && platform::Input::touches.empty()) {
      if (onPage)
        platform::Input::BackKey();
      else
        platform::Input::Tap();
      waitingSince_ = -1;
    }
  } else {
    waitingSince_ = -1;
  }
  HeroController* hero = Hero();
  if (status == StatusGame::play && hero && hero->onlyShowMenu == 0) {
    Drive(*hero);
  } else {
    seen_.clear();
    made_.clear();
    plan_.clear();
    stalledSince_ = -1;
  }
}

void Autopilot::LateUpdate() {
  const Stopwatch watch{secondsThinking};
  if (Modules::statusGame != StatusGame::play) return;
  const HeroController* hero = Hero();
  if (!hero) return;
  seen_.push_back(Look(*hero));
  // Drive takes the newest snapshot a reaction time old: once a newer one is that
  // old, the older ones are never taken again, at any frame rate
  while (seen_.size() > 1 && seen_[1].time <= Time::time - reactionTime + 1e-4) seen_.pop_front();
}

void Autopilot::Drive(HeroController& hero) {
  // the newest snapshot old enough: seen at least a reaction time ago, and in an earlier frame
  const Snapshot* snap = nullptr;
  for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
    if (it->frame < frame_ && it->time <= Time::time - reactionTime + 1e-4) {
      snap = &*it;
      break;
    }
  while (!made_.empty() && snap && made_.front().first <= snap->frame) made_.pop_front();

  // a stumble stopped the track: get going again with a jump or a lane change
  if (Modules::speedAddMoreUse < 1 && hero.doneBackHero) {
    if (stalledSince_ < 0) stalledSince_ = Time::time;
  } else {
    stalledSince_ = -1;
  }
  if (!snap) return;

  hero_model::PlanOptions options;
  options.horizon = static_cast<int>(std::ceil(horizon / frameSeconds_));
  options.maxNodes = maxNodes;
  options.margin = margin;
  options.minSwipeGap = std::max(1, static_cast<int>(std::lround(swipeGap / frameSeconds_)));
  for (std::int64_t f = snap->frame + 1; f <= frame_; ++f) {
    for (const auto& [when, seconds] : frameTimes_)
      if (when == f) options.frameSeconds.push_back(seconds);
    if (f == frame_) break;
    Action a = Action::none;
    for (const auto& [when, what] : made_)
      if (when == f) a = what;
    options.forced.push_back(a);
  }
  hero_model::World world(snap->params, snap->boxes, false);
  world.rollCuts = snap->rollCuts;
  const std::size_t now = options.forced.size();
  // The plans of one frame share a budget of simulated frames, so that a hard stretch of track
  // never makes a long frame. When the searches run out of it, the last plan found is checked
  // against this frame's view (one path, kept in reserve) and followed if it still holds.
  int budget = frameNodes;
  bool cut = false;
  const auto search = [&](hero_model::PlanOptions o, int share) {
    o.maxNodes = std::max(0, std::min({maxNodes, share, budget}));
    hero_model::Plan plan = hero_model::Search(world, snap->hero, o);
    budget -= plan.nodes;
    if (plan.found) {
      plan_ = plan.actions;
      planFrom_ = snap->frame + 1;
    } else if (plan.nodes >= o.maxNodes) {
      cut = true;
    }
    return plan;
  };
  const int reserve = std::min(budget / 4, 2 * options.horizon);
  // It does nothing now only while doing nothing a little longer still leaves a way through; else
  // it swipes now. A swipe planned for the last frame it could come in is lost to the lengths of
  // the frames before it, which no plan knows.
  hero_model::PlanOptions wait = options;
  const int waitFrames = 1 + static_cast<int>(std::lround(slack / frameSeconds_));
  wait.forced.insert(wait.forced.end(), static_cast<std::size_t>(waitFrames), Action::none);
  Action action = Action::none;
  if (!search(wait, (budget - reserve) / 2).found) {
    options.actFirst = true;
    hero_model::Plan plan = search(options, budget - reserve);
    const std::int64_t planned = frame_ - planFrom_;
    if (!plan.found && cut && planned >= 0 && planned < static_cast<std::int64_t>(plan_.size())) {
      hero_model::PlanOptions kept = options;
      kept.actFirst = false;
      kept.forced.insert(kept.forced.end(), plan_.begin() + planned, plan_.end());
      if (hero_model::Plan again = search(kept, budget); again.found) plan = std::move(again);
    }
    if (plan.actions.size() > now) action = plan.actions[now];
    if (!plan.found && plan.deepest - static_cast<int>(now) < 30 && !Modules::useSkis && !Modules::useBonus &&
        Modules::totalSkis >= 1 && hero.CheckAniAllowSkis()) {
      // no way round what is coming: ride a board into it
      platform::Log("autopilot: no way round what is ahead; riding a board");
      platform::Input::DoubleTap();
      ++boards;
    }
  }
  // nothing to dodge: steer toward what a good player takes, when the plan holds with that swipe
  if (action == Action::none && budget > 0 && frame_ - lastSwipe_ >= options.minSwipeGap && frame_ % 3 == 0)
    if (const Action toward = TowardPickup(hero); toward != Action::none) {
      hero_model::PlanOptions withSwipe = options;
      withSwipe.forced.push_back(toward);
      if (search(withSwipe, budget).found) action = toward;
    }
  nodesMost = std::max(nodesMost, frameNodes - budget);
  if (cut) ++framesOverBudget;
  if (action == Action::none && stalledSince_ >= 0 && Time::time - stalledSince_ >= reactionTime &&
      frame_ - lastSwipe_ >= options.minSwipeGap)
    action = hero.doneJumpHero ? Action::up : (hero.numberLaneOld <= 0 ? Action::right : Action::left);
  if (action != Action::none) Swipe(action);
}

Action Autopilot::TowardPickup(const HeroController& hero) const {
  const TerrainController* terrain = TerrainController::Instance();
  if (!terrain) return Action::none;
  // the nearest power-up ahead, else the nearest coin in sight
  const ItemInformation* best = nullptr;
  float bestZ = 0;
  bool bestPowerUp = false;
  for (const auto& segment : terrain->listShowTerrain) {
    if (!segment || !segment->gameObject().activeInHierarchy()) continue;
    std::vector<ItemInformation*> items;
    segment->gameObject().GetComponentsInChildren(items);
    for (const ItemInformation* item : items) {
      if (!item->startNow || !item->CanTake()) continue;
      const TypeItems kind = item->typeItem;
      if (kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner)
        continue;
      const float z = item->transform().position().z;
      const bool powerUp = kind != TypeItems::coin;
      const float lane = std::round(item->transform().position().x / hero.moveLeftRight);
      // a power-up about to be taken in the lane it runs in: it stays there
      if (powerUp && z >= 0 && z < pickupReachFrom && lane == static_cast<float>(hero.numberLaneNew))
        return Action::none;
      if (z < pickupReachFrom || z > pickupReachTo) continue;
      if (best && (bestPowerUp && !powerUp)) continue;
      if (best && bestPowerUp == powerUp && z >= bestZ) continue;
      best = item;
      bestZ = z;
      bestPowerUp = powerUp;
    }
  }
  if (!best) return Action::none;
  const float lane = std::round(best->transform().position().x / hero.moveLeftRight);
  if (lane > static_cast<float>(hero.numberLaneNew)) return Action::right;
  if (lane < static_cast<float>(hero.numberLaneNew)) return Action::left;
  return Action::none;
}

void Autopilot::Swipe(Action action) {
  if (action == Action::none) return;
  platform::Input::Swipe(ToSwipeDirection(action));
  ++swipes;
  lastSwipe_ = frame_;
  made_.emplace_back(frame_, action);
}

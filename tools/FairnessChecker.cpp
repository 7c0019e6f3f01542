#include "tools/FairnessChecker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "flow/RunFlow.hpp"
#include "items/HeroPickups.hpp"
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "runner/HeroController.hpp"
#include "runner/HeroKinematics.hpp"
#include "runner/HeroPlanner.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/TrackBuilder.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"

using hero_model::Action;
using hero_model::Box;
using hero_model::State;
using platform::Vector3;

namespace fairness {

namespace {

constexpr int settleFrames = 30;
constexpr int maxActionFrames = 240;

// The hero as a lift's fall begins at `height`: pressed down, as at the top of every jump.
State LiftFall(const hero_model::Params& params, float height) {
  State s;
  s.v = State::Vertical::air;
  s.y = height;
  s.vy = hero_kinematics::PushVelocity(hero_kinematics::fallPush, params.speedGame, params.push);
  s.canJump = false;
  return s;
}

std::string Format(const char* format, double a) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

// --------------------------------------------------------------- the real hero

// Modules members the measurement changes, put back afterwards.
struct SavedModules {
  StatusGame statusGame = Modules::statusGame;
  float speedGame = Modules::speedGame;
  std::string gameGuide = Modules::gameGuide;
  Modules::ObjectRef mainCharacter = Modules::mainCharacter;
  int distanceEnemy = Modules::distanceEnemy;
  float speedAddMoreUse = Modules::speedAddMoreUse;
  Vector3 gravity = platform::Physics::gravity;
  int indexTypeTerrain = Modules::indexTypeTerrain, indexRunTerrain = Modules::indexRunTerrain;
  float pointRunTerrain = Modules::pointRunTerrain;
  std::string listCodeTerrain = Modules::listCodeTerrain;
  Modules::ObjectRef poolTerrains = Modules::poolTerrains;
  ~SavedModules() {
    Modules::indexTypeTerrain = indexTypeTerrain, Modules::indexRunTerrain = indexRunTerrain;
    Modules::pointRunTerrain = pointRunTerrain;
    Modules::listCodeTerrain = listCodeTerrain;
    Modules::poolTerrains = poolTerrains;
    Modules::statusGame = statusGame;
    Modules::speedGame = speedGame;
    Modules::gameGuide = gameGuide;
    Modules::mainCharacter = mainCharacter;
    Modules::distanceEnemy = distanceEnemy;
    Modules::speedAddMoreUse = speedAddMoreUse;
    platform::Physics::gravity = gravity;
  }
};

// A stage for the real hero: the engine's physics and a run flow (made for the
// stage when the engine has none), the character's gravity, the tutorial off and
// the menu state; everything as it was again when the stage ends.
class HeroStage {
 public:
  HeroStage(platform::Engine& engine, float gravity) : engine_(engine) {
    if (!RunFlowBase::Instance()) flow_ = engine.CreateGameObject("RunFlow")->AddComponent<RunFlow>();
    if (!platform::PhysicsWorld::current()) {
      world_ = std::make_unique<platform::PhysicsWorld>(engine);
      platform::Physics::Install(world_.get());
      engine.AddSystem(world_.get());
    }
    platform::Physics::gravity = {0, -gravity, 0};
    GameGuide::Skip();
    Modules::statusGame = StatusGame::menu;
  }
  ~HeroStage() {
    if (RunFlow* flow = flow_.get()) engine_.Destroy(&flow->gameObject());
    if (!world_) return;
    engine_.RemoveSystem(world_.get());
    world_.reset();
    platform::Physics::Install(previous_);
  }
  HeroStage(const HeroStage&) = delete;
  HeroStage& operator=(const HeroStage&) = delete;

 private:
  SavedModules saved_;
  platform::Engine& engine_;
  platform::Physics* previous_ = platform::Physics::installed();
  std::unique_ptr<platform::PhysicsWorld> world_;
  platform::Ref<RunFlow> flow_;  // made for the stage
};

// Frames until `done` holds, at most maxActionFrames (then -1).
template <class Done>
int FramesUntil(platform::Engine& engine, Done done) {
  for (int frames = 1; frames <= maxActionFrames; ++frames) {
    engine.RunFrames(1);
    if (done()) return frames;
  }
  return -1;
}

// --------------------------------------------------------------- level boxes

struct Label {
  std::string segment;
  std::string kind;
  float laneX = 0;
  float z = 0;  // in the segment
};

struct Piece {
  const SegmentData* segment = nullptr;
  unsigned variant = 0;  // bit i set: the i-th optional obstacle appears
  float centerZ = 0;     // in the hero's frame at frame 0
};

std::vector<const ContentData*> Optional(const SegmentData& segment) {
  std::vector<const ContentData*> out;
  for (const ContentData& c : segment.content)
    if (c.kind == ContentData::Kind::obstacle && c.percentShow < 100) out.push_back(&c);
  return out;
}

// Every combination of the segment's chance obstacles (the caller has refused segments with too many).
std::vector<unsigned> Variants(const SegmentData& segment) {
  const std::size_t n = Optional(segment).size();
  std::vector<unsigned> out;
  for (unsigned v = 0; v < (1u << n); ++v) out.push_back(v);
  return out;
}

class Builder {
 public:
  Builder(const LevelData& level, const hero_model::Params& params) : level_(level), params_(params) {}

  void Add(const Piece& piece, std::vector<Box>& boxes) {
    const std::vector<const ContentData*> optional = Optional(*piece.segment);
    for (const ContentData& content : piece.segment->content) {
      if (content.kind != ContentData::Kind::obstacle) continue;
      auto it = std::find(optional.begin(), optional.end(), &content);
      const bool shown = it == optional.end() || (piece.variant >> (it - optional.begin())) & 1u;
      if (shown) {
        AddObstacle(*piece.segment, content, piece.centerZ, boxes);
      } else {
        for (const ContentData& instead : content.substitute)
          if (instead.kind == ContentData::Kind::obstacle)
            AddObstacle(*piece.segment, instead, piece.centerZ, boxes);
      }
    }
  }

  const std::vector<Label>& labels() const { return labels_; }

 private:
  void AddObstacle(const SegmentData& segment, const ContentData& content, float centerZ,
                   std::vector<Box>& boxes) {
    auto kind = level_.kinds.find(content.obstacle);
    if (kind == level_.kinds.end()) return;
    const ObstacleKind& k = kind->second;
    const Vector3 root{content.x, content.y, content.z + centerZ};
    const int tag = static_cast<int>(labels_.size());
    labels_.push_back({segment.code, k.name, content.x, content.z});
    for (const ColliderData& c : k.colliders) {
      const platform::Quaternion turn = platform::EulerToQuaternion(c.rotation);
      auto corner = [&](float sx, float sy, float sz) {
        return root + c.center + turn * Vector3(sx * c.size.x, sy * c.size.y, sz * c.size.z);
      };
      Box box;
      box.tag = tag;
      box.nearEnd = root.z - 0.5f * k.length;  // the whole obstacle is shown or hidden by it
      Vector3 lo(1e9f), hi(-1e9f);
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
          for (float sz : {-0.5f, 0.5f}) {
            const Vector3 p = corner(sx, sy, sz);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
          }
      box.minX = lo.x, box.maxX = hi.x, box.minY = lo.y, box.maxY = hi.y, box.minZ = lo.z, box.maxZ = hi.z;
      if (c.typeBarrier == TypeBarrier::slowSpeed) box.kind = Box::Kind::slow;
      if (c.typeBarrier == TypeBarrier::neverFall && std::abs(turn.w) < 0.99999f) {
        box.kind = Box::Kind::ramp;
        Vector3 a = corner(0, 0.5f, -0.5f), b = corner(0, 0.5f, 0.5f);
        if (a.z > b.z) std::swap(a, b);
        box.zA = a.z, box.yA = a.y, box.zB = b.z, box.yB = b.y;
      }
      if (k.speedMove != 0) {
        // an oncoming obstacle has been moving since its near end came within range
        const float u = -k.speedMove * params_.speedGame;
        const float nearEnd = box.nearEnd;
        box.moveStep = u;
        if (nearEnd < params_.rangeRunObj) {
          const float perFrame = u * params_.frameSeconds / params_.stepSeconds;
          const float shift = (nearEnd - params_.rangeRunObj) * perFrame / params_.TrackStep();
          box.minZ += shift, box.maxZ += shift, box.zA += shift, box.zB += shift, box.nearEnd += shift;
          box.moving = true;
        }
      }
      boxes.push_back(box);
    }
  }

  const LevelData& level_;
  const hero_model::Params& params_;
  std::vector<Label> labels_;
};

std::string LaneName(float x, float laneWidth) {
  const int lane = static_cast<int>(std::lround(x / laneWidth));
  return std::to_string(lane);
}

// A way through the pieces from some entry lane; otherwise what stopped each lane.
struct Outcome {
  bool through = false;
  std::string why;
};

// How the hero enters the pieces: its state (standing on the ground by default), the lanes it may
// be in, and how far ahead the track hides its obstacles, as a segment placed under the hero does.
struct Entry {
  State state;
  int laneFrom = -1, laneTo = 1;
  bool groundBefore = false;  // ground before the first piece (where the hero comes down)
  float hiddenTo = -1e9f;     // obstacles whose near side is this close are hidden
};

Outcome Through(const LevelData& level, const std::vector<Piece>& pieces, const hero_model::Params& params,
                const Options& options, const Entry& entry = {}) {
  std::vector<Box> boxes;
  Builder builder(level, params);
  for (const Piece& piece : pieces) builder.Add(piece, boxes);
  // as the track hides them: each obstacle whole, by its near end
  std::erase_if(boxes, [&](const Box& box) { return box.nearEnd <= entry.hiddenTo; });
  const Piece& last = pieces.back();
  const float end = last.centerZ + 0.5f * last.segment->length + params.radius + 1;
  const float groundFrom =
      entry.groundBefore ? -1e9f : pieces.front().centerZ - 0.5f * pieces.front().segment->length;
  const hero_model::World world(params, boxes, true, groundFrom, end + 1000);
  hero_model::PlanOptions plan;
  plan.horizon = static_cast<int>(std::ceil(end / params.TrackStep()));
  plan.margin = options.margin;
  plan.maxNodes = options.maxNodes;
  Outcome outcome;
  for (int lane = entry.laneFrom; lane <= entry.laneTo; ++lane) {
    State start = entry.state;
    start.x = static_cast<float>(lane) * params.laneWidth;
    start.laneOld = start.laneNew = lane;
    const hero_model::Plan found = hero_model::Search(world, start, plan);
    if (found.found) {
      outcome.through = true;
      return outcome;
    }
    // where this lane's furthest path ended
    const float travelled = static_cast<float>(found.deepest) * params.TrackStep();
    std::string where;
    for (const Piece& piece : pieces) {
      const float local = travelled - piece.centerZ;
      if (local <= 0.5f * piece.segment->length || &piece == &pieces.back()) {
        where = piece.segment->code + " z=" + Format("%+.1f", local);
        break;
      }
    }
    outcome.why += "; from lane " + std::to_string(lane) + ": stopped at " + where + " in lane " +
                   LaneName(found.deepestState.x, params.laneWidth);
    if (found.blocker >= 0) {
      const Label& label =
          builder.labels()[static_cast<std::size_t>(boxes[static_cast<std::size_t>(found.blocker)].tag)];
      outcome.why += " by " + label.kind + " (" + label.segment + " lane " +
                     LaneName(label.laneX, params.laneWidth) + ", z=" + Format("%+.1f", label.z) + ")";
    }
    if (found.nodes >= options.maxNodes) outcome.why += " (search gave up)";
  }
  return outcome;
}

std::string VariantText(const SegmentData& segment, unsigned variant) {
  const auto optional = Optional(segment);
  if (optional.empty()) return "";
  std::string text = " [";
  for (std::size_t i = 0; i < optional.size(); ++i) {
    if (i) text += ", ";
    text += optional[i]->obstacle + ((variant >> i) & 1u ? " shown" : " replaced");
  }
  return text + "]";
}

// A choice at one position of a scene: the segment shown there and which of its chance obstacles appear.
struct Choice {
  const SegmentData* segment = nullptr;
  unsigned variant = 0;
};

// Every way through one scene's loop, from the run's start: whatever each
// position shows (alternatives, chance obstacles), some swipes carry the hero
// on. A position is crossed with the segments before and after it in the
// world (an oncoming train reaches back into the previous one); the hero may
// plan with what lies ahead, and each exit state must go on through every
// choice of the position after next.
class ChainSearch {
 public:
  ChainSearch(const LevelData& level, const hero_model::Params& params, const Options& options,
              std::vector<std::vector<Choice>> choices)
      : level_(level), params_(params), options_(options), choices_(std::move(choices)) {}

  // With one choice at every position: the swipes of each frame that carry the hero once round the loop
  // from the middle of position 0, where a run starts; empty when there are none.
  std::vector<Action> PlanOnce(std::string& why, int rounds = 1) {
    recording_ = true;
    positions_ = rounds * static_cast<int>(choices_.size()) + 1;
    plan_.clear();
    path_.clear();
    furthest_.clear();
    furthestDistance_ = -1;
    const float half = 0.5f * choices_[0][0].segment->length;
    travelledBefore_.assign(1, -half);
    for (int p = 0; p < positions_; ++p)
      travelledBefore_.push_back(travelledBefore_.back() + At(p, 0).segment->length);
    if (!Through(0, 0, 0, 0, hero_model::State{}, half, why)) return {};
    return {plan_.rbegin(), plan_.rend()};
  }
  // After a PlanOnce that found none: the swipes of the way that got furthest, to where it was stopped.
  const std::vector<Action>& Furthest() const { return furthest_; }

  // Whether the loop is run through from position 0, twice round; `why` names the first choice that stops it.
  bool Run(std::string& why) {
    const std::size_t n = choices_.size();
    hero_model::State start;
    for (std::size_t a = 0; a < choices_[n - 1].size(); ++a)
      for (std::size_t b = 0; b < choices_[0].size(); ++b)
        for (std::size_t c = 0; c < choices_[1 % n].size(); ++c)
          if (!Through(0, a, b, c, start, 0, why)) return false;
    return true;
  }

 private:
  const Choice& At(int position, std::size_t index) const {
    const std::size_t n = choices_.size();
    return choices_[static_cast<std::size_t>((position % static_cast<int>(n) + static_cast<int>(n)) %
                                             static_cast<int>(n))][index];
  }
  std::size_t Count(int position) const {
    return choices_[static_cast<std::size_t>(position) % choices_.size()].size();
  }

  static std::uint64_t Key(const hero_model::State& s, int position, std::size_t a, std::size_t b,
                           std::size_t c, float overshoot) {
    auto q = [](float v, float unit) { return static_cast<std::int64_t>(std::lround(v / unit)); };
    std::uint64_t h = static_cast<std::uint64_t>(position) * 1000003u + a * 131 + b * 17 + c;
    for (std::int64_t v :
         {q(s.x, 0.05f), q(s.y, 0.05f), q(s.vy, 0.5f), std::int64_t(s.v), q(s.tb, 0.01f),
          q(s.holdT, 1.0f / 120), q(s.rollClip, 1.0f / 40), std::int64_t(s.laneNew * 4 + s.laneOld),
          std::int64_t((s.moving ? 1 : 0) | (s.canJump ? 2 : 0) | (s.rolling ? 4 : 0) | (s.carried ? 8 : 0)),
          std::int64_t(s.buffered), std::int64_t(std::min(s.sinceSwipe, 6)), q(s.pending, 0.001f),
          q(overshoot, 0.05f)})
      h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }

  // One crossing under way: its world, and the states that found no way on.
  struct Crossing {
    const hero_model::World& world;
    float distance;  // to the next position's near end
    int position;
    std::size_t b, c;
    std::unordered_set<std::uint64_t> failed;
    float deepest = 0, deepestX = 0;
    float fromStart = 0;  // the distance from the plan's start to where the crossing begins
  };

  // Crosses `position` (showing choice b, after a, before c) from `s` at its near end, `overshoot` past it.
  bool Through(int position, std::size_t a, std::size_t b, std::size_t c, const hero_model::State& s,
               float overshoot, std::string& why) {
    if (position >= positions_) return true;
    const std::uint64_t key = Key(s, position, a, b, c, overshoot);
    // a plan being written trusts only the failures: a way found before is not in this plan
    if (auto it = known_.find(key); it != known_.end() && (!recording_ || !it->second)) return it->second;
    known_[key] = true;  // a way that comes back here goes on as it did before
    const Choice& before = At(position - 1, a);
    const Choice& here = At(position, b);
    const Choice& after = At(position + 1, c);
    std::vector<Box> boxes;
    Builder builder(level_, params_);
    const float length = here.segment->length;
    builder.Add({before.segment, before.variant, -overshoot - 0.5f * before.segment->length}, boxes);
    builder.Add({here.segment, here.variant, -overshoot + 0.5f * length}, boxes);
    builder.Add({after.segment, after.variant, -overshoot + length + 0.5f * after.segment->length}, boxes);
    if (recording_) {
      // a run starts in the menu, which leaves out the obstacles near the hero
      const float fromStart = travelledBefore_[static_cast<std::size_t>(position)] + overshoot;
      std::erase_if(boxes, [&](const Box& box) { return box.nearEnd + fromStart <= Modules::rangeTakeOff; });
    }
    const hero_model::World world(params_, boxes, true);
    hero_model::State start = s;
    start.frame = 0, start.time = 0, start.steps = 0;
    Crossing crossing{world, length - overshoot, position, b, c, {}, 0, start.x};
    if (recording_) crossing.fromStart = travelledBefore_[static_cast<std::size_t>(position)] + overshoot;
    const bool ok = Frames(crossing, start, why);
    if (!ok) {
      known_[key] = false;
      if (why.empty()) {
        why = here.segment->code + VariantText(*here.segment, here.variant) + " (after " +
              before.segment->code + VariantText(*before.segment, before.variant) + ", before " +
              after.segment->code + VariantText(*after.segment, after.variant) + "), position " +
              std::to_string(position % static_cast<int>(choices_.size())) +
              ": stopped at z=" + Format("%+.1f", crossing.deepest - 0.5f * length + overshoot) +
              " in lane " + LaneName(crossing.deepestX, params_.laneWidth);
        if (nodes_ >= options_.maxNodes) why += " (search gave up)";
      }
    }
    return ok;
  }

  // Frames across the position until the hero has travelled to the next; then every next choice must go on.
  bool Frames(Crossing& x, const hero_model::State& s, std::string& why) {
    const float travelled = s.time * params_.TrackSpeed();
    if (travelled >= x.distance) {
      for (std::size_t d = 0; d < Count(x.position + 2); ++d)
        if (!Through(x.position + 1, x.b, x.c, d, s, travelled - x.distance, why)) return false;
      return true;
    }
    if (nodes_ >= options_.maxNodes) return false;
    const std::uint64_t key = Key(s, 0, 0, 0, 0, 0);
    if (x.failed.count(key)) return false;
    Action now[5];
    int count = 0;
    now[count++] = Action::none;
    if (s.sinceSwipe >= minSwipeGap - 1) {
      const Action sides[2] = {s.laneOld > 0 ? Action::left : Action::right,
                               s.laneOld > 0 ? Action::right : Action::left};
      for (Action side : sides) {
        const int lane = s.laneOld + (side == Action::left ? -1 : 1);
        if (lane >= -1 && lane <= 1 && hero_model::Accepts(s, side, params_)) now[count++] = side;
      }
      if (s.v == State::Vertical::ground && hero_model::Accepts(s, Action::up, params_))
        now[count++] = Action::up;
      if (hero_model::Accepts(s, Action::down, params_)) now[count++] = Action::down;
    }
    for (int i = 0; i < count; ++i) {
      State next = s;
      ++nodes_;
      if (recording_) path_.push_back(now[i]);
      if (!hero_model::Step(next, now[i], x.world, options_.margin).alive) {
        if (travelled > x.deepest) x.deepest = travelled, x.deepestX = next.x;
        if (recording_ && x.fromStart + travelled > furthestDistance_) {
          furthestDistance_ = x.fromStart + travelled;
          furthest_ = path_;
        }
        if (recording_) path_.pop_back();
        continue;
      }
      const bool on = Frames(x, next, why);
      if (recording_) path_.pop_back();
      if (on) {
        if (recording_) plan_.push_back(now[i]);
        return true;
      }
    }
    x.failed.insert(key);
    return false;
  }

  static constexpr int minSwipeGap = 6;  // frames between two swipes, as the planner's hand

  const LevelData& level_;
  const hero_model::Params& params_;
  const Options& options_;
  std::vector<std::vector<Choice>> choices_;
  std::unordered_map<std::uint64_t, bool> known_;
  int nodes_ = 0;
  int positions_ = 2 * static_cast<int>(choices_.size());  // twice round the loop
  bool recording_ = false;
  std::vector<float> travelledBefore_;  // a plan's distance from its start to each position's near end
  std::vector<Action> plan_;            // the last frame first
  std::vector<Action> path_;            // the swipes of the way being tried, while a plan is written
  std::vector<Action> furthest_;        // of the way that got furthest
  float furthestDistance_ = -1;
};

// The level with one choice at every position: each position's first
// alternative or its own segment, and every chance obstacle shown or replaced.
std::shared_ptr<const LevelData> Fixed(const LevelData& level, bool alternative, bool shown) {
  auto fixed = std::make_shared<LevelData>(level);
  for (SceneData& scene : fixed->scenes) {
    if (scene.bonus || !alternative) continue;
    for (std::string& code : scene.codes)
      if (const SegmentData* s = level.FindSegment(code);
          s && !s->alternatives.empty() && level.FindSegment(s->alternatives.front()))
        code = s->alternatives.front();
  }
  for (SegmentData& segment : fixed->segments) {
    segment.percentRan = 0;
    for (ContentData& c : segment.content)
      if (c.kind == ContentData::Kind::obstacle && c.percentShow < 100) c.percentShow = shown ? 100 : 0;
  }
  return fixed;
}

// Hands the plan's swipe of each frame to the hero, before the hero's own update.
struct PlanHand : platform::Component {
  const std::vector<Action>* plan = nullptr;
  HeroController* hero = nullptr;
  std::size_t frame = 0;
  void Update() override {
    if (!hero || !plan || Modules::statusGame != StatusGame::play) return;
    if (frame < plan->size()) hero->Swipe((*plan)[frame], true);
    ++frame;
  }
};

// Plays `plan` on the real hero on the real track of scene `sceneIndex` at a
// steady `speedGame`, once round the loop; `why` tells where it ended when it
// does not get through.
bool Replay(platform::Engine& engine, const std::shared_ptr<const LevelData>& level, int sceneIndex,
            const CharacterEntry& character, float gravity, float speedGame, const std::vector<Action>& plan,
            std::string& why, int rounds = 1) {
  const HeroStage stage(engine, gravity);
  Modules::indexTypeTerrain = sceneIndex;
  Modules::indexRunTerrain = 0;
  Modules::pointRunTerrain = 0;
  Modules::listCodeTerrain.clear();

  auto* hand = engine.CreateGameObject("Plan")->AddComponent<PlanHand>();
  const TrackBuilder builder(level);
  CreatePoolTerrains* pool = nullptr;
  platform::GameObject* poolObject = engine.Instantiate({"Pool", [&](platform::GameObject& root) {
                                                           pool = root.AddComponent<CreatePoolTerrains>();
                                                           pool->listTypeTerrain = builder.Prototypes();
                                                           pool->listSceneTerrain = builder.SceneCodes();
                                                         }});
  Modules::poolTerrains = poolObject;
  pool->CallStart();
  for (int i = 0; i < 100000 && pool->GetPercent() < 1; ++i) engine.RunFrames(1);
  TerrainController* terrain = nullptr;
  engine.Instantiate({"MainCamera", [&](platform::GameObject& camera) {
                        terrain = camera.AddComponent<TerrainController>();
                        builder.Configure(*terrain);
                      }});
  terrain->stepSpeedMove = 0;  // a steady speed
  platform::GameObject* object = engine.Instantiate(CharacterBuilder::Prefab(character));
  object->transform().localPosition = {0, 0.3f, 0};
  Modules::mainCharacter = object;
  HeroController* hero = object->GetComponent<HeroController>();
  // the model plans a plain run: the replay's hero takes no pickups, whose lifts would leave the plan
  engine.Destroy(object->GetComponent<HeroPickups>());
  // as a run starts: the track laid in the menu, where the hero settles on the first segment
  terrain->ResetTerrain();
  engine.RunFrames(30);
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = speedGame;
  Modules::distanceEnemy = 2;
  hero->ReStart();
  hero->CancelInvoke();  // no chaser or item timers in a replay
  hand->plan = &plan;
  hand->hero = hero;
  const SceneData& scene = level->scenes[static_cast<std::size_t>(sceneIndex)];
  float loop = 0;
  for (const std::string& code : scene.codes) loop += level->FindSegment(code)->length;
  const float once = loop;
  loop *= static_cast<float>(rounds);
  const double from = terrain->distanceTravelled;
  bool through = true;
  while (terrain->distanceTravelled - from < loop) {
    const bool ranOut = hand->frame >= plan.size() + 60;
    if (ranOut || Modules::statusGame != StatusGame::play || Modules::distanceEnemy < 2 ||
        hero->transform().position().y < -5) {
      through = false;
      // where, as the model's messages say it: the segment and the place in it
      float at = std::fmod(static_cast<float>(terrain->distanceTravelled - from) +
                               0.5f * level->FindSegment(scene.codes[0])->length,
                           once);
      std::size_t position = 0;
      while (position + 1 < scene.codes.size() && at > level->FindSegment(scene.codes[position])->length)
        at -= level->FindSegment(scene.codes[position++])->length;
      const char* what = Modules::statusGame != StatusGame::play ? "crashed"
                         : Modules::distanceEnemy < 2 || hero->transform().position().y < -5
                             ? "stumbled"
                             : "ran on unharmed past";
      why = "the real hero " + std::string(what) + " at " + scene.codes[position] +
            Format(" z=%+.1f", at - 0.5f * level->FindSegment(scene.codes[position])->length) +
            " (position " + std::to_string(position) +
            Format(") in lane %.0f", hero->transform().position().x / 5);
      break;
    }
    engine.RunFrames(1);
  }
  for (platform::GameObject* made : {&hand->gameObject(), poolObject, &terrain->gameObject(), object})
    engine.Destroy(made);
  engine.RunFrames(1);
  return through;
}

// What the real hero does on the model's furthest way twice round a scene's loop
// (each position's own segment, chance obstacles shown), for a verdict that the
// model finds no way on: stopped too, or running on where the model was stopped.
std::string RealHeroOnTheFurthestWay(const LevelData& level, int sceneIndex, const CharacterEntry& character,
                                     float gravity, const hero_model::Params& params, const Options& options,
                                     platform::Engine& engine) {
  const auto fixed = Fixed(level, false, true);
  std::vector<std::vector<Choice>> choices;
  for (const std::string& code : fixed->scenes[static_cast<std::size_t>(sceneIndex)].codes) {
    const SegmentData* s = fixed->FindSegment(code);
    choices.push_back({{s, (1u << Optional(*s).size()) - 1}});
  }
  // twice round, as the verdict's search goes: the run's start hides the obstacles near it the first time
  ChainSearch search(*fixed, params, options, choices);
  std::string why;
  std::vector<Action> plan = search.PlanOnce(why, 2);
  const bool whole = !plan.empty();
  if (!whole) plan = search.Furthest();
  if (Replay(engine, fixed, sceneIndex, character, gravity, params.speedGame, plan, why, 2))
    return "; yet the real hero runs through it on the model's way with its own segments: the model is too "
           "strict here";
  const bool confirmed = why.find("ran on unharmed") == std::string::npos;
  return std::string(confirmed ? "; so is the real hero on the model's " : "; yet on the model's ") +
         (whole ? "way with its own segments: " : "furthest way: ") + why +
         (confirmed ? "" : ": the model is too strict here");
}

// The lanes the level's balloons stand in (as pickups or as substitutes).
std::set<int> BalloonLanes(const LevelData& level) {
  std::set<int> lanes;
  const auto add = [&](const ContentData& c) {
    if (c.kind == ContentData::Kind::pickup && c.item == TypeItems::balloon)
      lanes.insert(static_cast<int>(std::lround(c.x / level.tuning.laneWidth)));
  };
  for (const SegmentData& segment : level.segments)
    for (const ContentData& c : segment.content) {
      add(c);
      for (const ContentData& instead : c.substitute) add(instead);
    }
  return lanes;
}

// The landings after flights at one speed, each from the hero model's own fall:
// - a lift's fall (jetpack, cable ride, trampoline) ends anywhere: onto every place of every
//   segment on the track, then the position after it, from some lane (the lane is free in the air);
// - a balloon or a bonus road starts a new scene at whatever position comes, its first segment under
//   the hero and its near obstacles hidden: the balloon's hero stands in the balloon's lane as the
//   track starts again, the bonus road's falls from the cable ride's height in the middle lane.
void CheckLandings(const LevelData& level, const std::vector<std::vector<std::vector<Choice>>>& scenes,
                   const CharacterEntry& character, const hero_model::Params& params, const Options& options,
                   const std::string& speed, Report& report) {
  constexpr float landingStep = 4;  // between the places a fall lands on
  // what may follow each choice, over every normal scene
  std::map<std::pair<const SegmentData*, unsigned>, std::vector<Choice>> followers;
  for (const auto& scene : scenes)
    for (std::size_t p = 0; p < scene.size(); ++p)
      for (const Choice& here : scene[p]) {
        std::vector<Choice>& next = followers[{here.segment, here.variant}];
        for (const Choice& after : scene[(p + 1) % scene.size()])
          if (std::none_of(next.begin(), next.end(), [&](const Choice& c) {
                return c.segment == after.segment && c.variant == after.variant;
              }))
            next.push_back(after);
      }
  const float height = character.tuning.jumpJumperHeight;
  State fall = LiftFall(params, height);
  const hero_model::World open(params, {}, true);
  int frames = 0;
  while (fall.v != State::Vertical::ground && frames < maxActionFrames) {
    hero_model::Step(fall, Action::none, open);
    ++frames;
  }
  const float fallDistance = static_cast<float>(frames) * params.TrackStep();
  Entry lift;
  lift.state = LiftFall(params, height);
  lift.groundBefore = true;
  for (const auto& [here, next] : followers) {
    const SegmentData& segment = *here.first;
    for (float at = 0; at < segment.length; at += landingStep)
      for (const Choice& after : next) {
        ++report.landingsChecked;
        const float nearEnd = fallDistance - at;
        const Outcome o =
            Through(level,
                    {{&segment, here.second, nearEnd + 0.5f * segment.length},
                     {after.segment, after.variant, nearEnd + segment.length + 0.5f * after.segment->length}},
                    params, options, lift);
        if (!o.through) {
          report.problems.push_back(segment.code + VariantText(segment, here.second) + " (before " +
                                    after.segment->code + VariantText(*after.segment, after.variant) +
                                    "): no way on after a lift's fall from " + Format("%.0f", height) +
                                    " landing at z=" + Format("%+.1f", at - 0.5f * segment.length) +
                                    " at speed " + speed + o.why);
          return;
        }
      }
  }
  struct SceneStart {
    const char* after;
    Entry entry;
  };
  std::vector<SceneStart> starts;
  for (int lane : BalloonLanes(level)) {
    SceneStart balloon{"a balloon", {}};
    balloon.entry.laneFrom = balloon.entry.laneTo = lane;
    starts.push_back(balloon);
  }
  SceneStart bonus{"a bonus road", {}};
  bonus.entry.state = LiftFall(params, character.tuning.jumpCableHeight);
  bonus.entry.laneFrom = bonus.entry.laneTo = 0;
  starts.push_back(bonus);
  for (SceneStart& start : starts) {
    start.entry.groundBefore = true;
    start.entry.hiddenTo = Modules::rangeTakeOff;
    for (const auto& scene : scenes)
      for (std::size_t p = 0; p < scene.size(); ++p)
        for (const Choice& here : scene[p])
          for (const Choice& after : scene[(p + 1) % scene.size()]) {
            ++report.landingsChecked;
            const float length = here.segment->length;
            const Outcome o =
                Through(level,
                        {{here.segment, here.variant, 0},
                         {after.segment, after.variant, 0.5f * length + 0.5f * after.segment->length}},
                        params, options, start.entry);
            if (!o.through) {
              report.problems.push_back(here.segment->code + VariantText(*here.segment, here.variant) +
                                        " (before " + after.segment->code +
                                        VariantText(*after.segment, after.variant) +
                                        "): no way on when a scene starts there after " + start.after +
                                        " at speed " + speed + o.why);
              return;
            }
          }
  }
}

}  // namespace

// ---------------------------------------------------------------- timing

bool MeasureHero(platform::Engine& engine, const CharacterEntry& character, float gravity, float speedGame,
                 HeroTiming& out, std::string& error) {
  const HeroStage stage(engine, gravity);

  platform::GameObject* ground = engine.CreateGameObject("Measure ground");
  ground->layer = platform::Layers::NameToLayer("KRV-Terrain");
  ground->transform().localPosition = {0, -0.5f, 100};
  ground->transform().localScale = {20, 1, 400};
  ground->AddComponent<platform::BoxCollider>();
  platform::GameObject* object = engine.Instantiate(CharacterBuilder::Prefab(character));
  object->transform().localPosition = {0, 0.3f, 0};
  Modules::mainCharacter = object;
  HeroController* hero = object->GetComponent<HeroController>();
  bool ok = hero != nullptr;
  if (ok) {
    engine.RunFrames(settleFrames);
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = speedGame;
    hero->ReStart();
    engine.RunFrames(12);

    hero->MoveRight(true);
    out.laneChangeFrames = FramesUntil(engine, [&] { return !hero->ChangingLane(); });
    engine.RunFrames(settleFrames);

    float apex = 0;
    hero->MoveUp(true);
    out.jumpFrames = FramesUntil(engine, [&] {
      apex = std::max(apex, hero->transform().position().y);
      return !hero->InTheAir();
    });
    out.jumpApex = apex;
    engine.RunFrames(settleFrames);

    hero->MoveDown(true);
    out.rollFrames = FramesUntil(engine, [&] { return !hero->Rolling(); });
    engine.RunFrames(settleFrames);

    // a trampoline's lift, then its fall from the top
    hero->RunFunctionItem(TypeItems::trampoline, 0, false);
    out.liftHeight = hero->jumpJumperHeight;
    const bool fell = FramesUntil(engine, [&] { return !HeroController::Lifted(); }) > 0;
    out.fallFrames = fell ? FramesUntil(engine, [&] { return !hero->InTheAir(); }) : -1;
    ok = out.laneChangeFrames > 0 && out.jumpFrames > 0 && out.rollFrames > 0 && out.fallFrames > 0;
    if (!ok)
      error = "the hero did not finish a lane change, a jump, a roll or a trampoline's fall within 4 s";
  } else {
    error = "the character prefab has no HeroController";
  }
  engine.Destroy(object);
  engine.Destroy(ground);
  engine.RunFrames(1);
  return ok;
}

HeroTiming ModelTiming(const hero_model::Params& params, float liftHeight) {
  const hero_model::World world(params, {}, true);
  HeroTiming t;
  State s;
  auto until = [&](Action first, auto done) {
    Action a = first;
    for (int frames = 1; frames <= maxActionFrames; ++frames) {
      hero_model::Step(s, a, world);
      a = Action::none;
      if (done()) return frames;
    }
    return -1;
  };
  t.laneChangeFrames = until(Action::right, [&] { return !s.moving; });
  for (int i = 0; i < settleFrames; ++i) hero_model::Step(s, Action::none, world);
  float apex = 0;
  t.jumpFrames = until(Action::up, [&] {
    apex = std::max(apex, s.y);
    return s.v == State::Vertical::ground;
  });
  t.jumpApex = apex;
  for (int i = 0; i < settleFrames; ++i) hero_model::Step(s, Action::none, world);
  t.rollFrames = until(Action::down, [&] { return !s.rolling; });
  t.liftHeight = liftHeight;
  s = LiftFall(params, liftHeight);
  t.fallFrames = until(Action::none, [&] { return s.v == State::Vertical::ground; });
  return t;
}

// ---------------------------------------------------------------- the check

// NOLINTNEXTLINE(readability-function-cognitive-complexity): over the bound, to be split
Report Check(const LevelData& level, const CharacterEntry& character, float gravity, const Options& options,
             const HeroTiming* measured, platform::Engine* engine) {
  Report report;
  const float trackSpeed = level.tuning.numEditSpeed;
  report.model = ModelTiming(hero_model::Params::From(character, gravity, options.speedTo, trackSpeed),
                             character.tuning.jumpJumperHeight);
  if (measured) {
    report.measured = *measured;
    const HeroTiming& m = *measured;
    const HeroTiming& d = report.model;
    if (std::abs(m.laneChangeFrames - d.laneChangeFrames) > 1 || std::abs(m.jumpFrames - d.jumpFrames) > 1 ||
        std::abs(m.rollFrames - d.rollFrames) > 1 || std::abs(m.jumpApex - d.jumpApex) > 0.2f ||
        std::abs(m.fallFrames - d.fallFrames) > 1)
      report.problems.push_back(
          "the hero model does not move as the real hero: lane change " + std::to_string(d.laneChangeFrames) +
          " frames (real " + std::to_string(m.laneChangeFrames) + "), jump " + std::to_string(d.jumpFrames) +
          " (real " + std::to_string(m.jumpFrames) + "), apex " + Format("%.2f", d.jumpApex) + " (real " +
          Format("%.2f", m.jumpApex) + "), roll " + std::to_string(d.rollFrames) + " (real " +
          std::to_string(m.rollFrames) + "), fall from a lift " + std::to_string(d.fallFrames) + " (real " +
          std::to_string(m.fallFrames) + ")");
  }

  // the segments the normal scenes show, and what each may show at its position
  std::set<std::string> onTrack;
  for (const SceneData& scene : level.scenes) {
    if (scene.bonus) continue;
    for (const std::string& code : scene.codes) {
      onTrack.insert(code);
      if (const SegmentData* s = level.FindSegment(code))
        for (const std::string& alt : s->alternatives) onTrack.insert(alt);
    }
  }
  for (const SegmentData& segment : level.segments) {
    const std::size_t chance = Optional(segment).size();
    if (onTrack.count(segment.code) && chance > static_cast<std::size_t>(options.maxChance))
      report.errors.push_back("segments.json: segment \"" + segment.code + "\": " + std::to_string(chance) +
                              " obstacles that may not appear; their " +
                              std::to_string(1ull << std::min<std::size_t>(chance, 63)) +
                              " combinations are too many to check (at most " +
                              std::to_string(options.maxChance) + " such obstacles a segment)");
  }
  if (!report.errors.empty()) return report;
  auto choicesAt = [&](const std::string& code) {
    std::vector<Choice> out;
    const SegmentData* s = level.FindSegment(code);
    if (!s) return out;
    std::vector<const SegmentData*> shown{s};
    for (const std::string& alt : s->alternatives)
      if (const SegmentData* a = level.FindSegment(alt)) shown.push_back(a);
    for (const SegmentData* segment : shown)
      for (unsigned variant : Variants(*segment)) out.push_back({segment, variant});
    return out;
  };
  for (const SegmentData& segment : level.segments)
    if (onTrack.count(segment.code) && segment.ground) ++report.segmentsChecked;
  for (const SceneData& scene : level.scenes)
    if (scene.bonus)
      report.notes.push_back("scene " + scene.name +
                             ": a bonus road, where no hit ends the run: not checked");

  // the choices at every position of each normal scene's loop that runs on the ground
  std::vector<int> groundScenes;
  std::vector<std::vector<std::vector<Choice>>> scenes;
  for (const SceneData& scene : level.scenes) {
    if (scene.bonus || scene.codes.empty()) continue;
    std::vector<std::vector<Choice>> choices;
    bool ground = true;
    for (const std::string& code : scene.codes) {
      choices.push_back(choicesAt(code));
      for (const Choice& c : choices.back()) ground = ground && c.segment->ground;
      if (choices.back().empty()) ground = false;
    }
    if (!ground) continue;
    groundScenes.push_back(static_cast<int>(&scene - level.scenes.data()));
    scenes.push_back(std::move(choices));
  }

  const int parts = std::max(1, options.parts);
  const int speeds = std::max(
      1, static_cast<int>(std::lround((options.speedTo - options.speedFrom) / options.speedStep)) + 1);
  const int every = std::max(1, static_cast<int>(std::lround(options.landingSpeedStep / options.speedStep)));
  int landingSpeeds = 0;  // dealt on their own: there are fewer of them
  for (int k = 0; options.ramp && k < speeds; ++k) {
    const bool ours = k % parts == options.part;
    const bool landings = (k % every == 0 || k == speeds - 1) && landingSpeeds++ % parts == options.part;
    if (!ours && !landings) continue;
    const float speedGame =
        speeds == 1 ? options.speedTo : options.speedFrom + static_cast<float>(k) * options.speedStep;
    const std::string speed = Format("%.2f", speedGame);
    const hero_model::Params params = hero_model::Params::From(character, gravity, speedGame, trackSpeed);

    if (ours) {
      ++report.speedsChecked;
      // every segment on its own, from some lane
      for (const SegmentData& segment : level.segments) {
        if (!onTrack.count(segment.code) || !segment.ground) continue;
        for (unsigned variant : Variants(segment)) {
          const Outcome o = Through(level, {{&segment, variant, 1 + 0.5f * segment.length}}, params, options);
          if (!o.through)
            report.problems.push_back(segment.code + VariantText(segment, variant) +
                                      ": no way through at speed " + speed + o.why);
        }
      }
      if (!report.problems.empty()) break;  // the chains would only repeat it

      // every chain of positions around each normal scene's loop, from the run's start
      for (std::size_t i = 0; i < scenes.size(); ++i) {
        ++report.chainsChecked;
        ChainSearch search(level, params, options, scenes[i]);
        std::string why;
        if (!search.Run(why)) {
          const SceneData& scene = level.scenes[static_cast<std::size_t>(groundScenes[i])];
          std::string verdict = "scene " + scene.name + ": no way on at speed " + speed + " through " + why;
          if (options.replay && engine)
            verdict += RealHeroOnTheFurthestWay(level, groundScenes[i], character, gravity, params, options,
                                                *engine);
          report.problems.push_back(verdict);
        }
      }
      if (!report.problems.empty()) break;
    }
    if (landings) CheckLandings(level, scenes, character, params, options, speed, report);
    if (!report.problems.empty()) break;
  }
  if (!report.problems.empty() || !options.replay || !engine) return report;

  // the verdict stands on the real hero: the model's plans, played on the real track at the start and top
  // speeds
  int dealt = 0;
  for (float speedGame : {options.speedFrom, options.speedTo}) {
    const hero_model::Params params = hero_model::Params::From(character, gravity, speedGame, trackSpeed);
    for (std::size_t index = 0; index < level.scenes.size(); ++index) {
      const SceneData& scene = level.scenes[index];
      if (scene.bonus || scene.codes.empty()) continue;
      bool alternatives = false, chance = false, ground = true;
      for (const std::string& code : scene.codes)
        if (const SegmentData* s = level.FindSegment(code)) {
          alternatives = alternatives || !s->alternatives.empty();
          chance = chance || !Optional(*s).empty();
          ground = ground && s->ground;
        }
      if (!ground) continue;
      for (bool alternative : {false, true}) {
        if (alternative && !alternatives) continue;
        for (bool shown : {true, false}) {
          if (!shown && !chance) continue;
          if (dealt++ % parts != options.part) continue;
          const auto fixed = Fixed(level, alternative, shown);
          std::vector<std::vector<Choice>> choices;
          for (const std::string& code : fixed->scenes[index].codes) {
            const SegmentData* s = fixed->FindSegment(code);
            choices.push_back({{s, shown ? (1u << Optional(*s).size()) - 1 : 0u}});
          }
          const std::string what =
              "scene " + scene.name + " at speed " + Format("%.2f", speedGame) +
              (alternative ? ", alternatives shown" : "") +
              (chance ? (shown ? ", chance obstacles shown" : ", chance obstacles replaced") : "");
          // a plan with room to spare, where there is one, so that the real hero's own small
          // differences (a frame's timing, how deep a landing sinks) do not decide
          Options roomy = options;
          roomy.margin = std::max(options.margin, options.replayMargin);
          std::string why;
          std::vector<Action> plan = ChainSearch(*fixed, params, roomy, choices).PlanOnce(why);
          if (plan.empty()) {
            why.clear();
            plan = ChainSearch(*fixed, params, options, choices).PlanOnce(why);
          }
          ++report.replays;
          if (plan.empty()) {
            report.problems.push_back(what + ": no plan once round the loop: " + why);
          } else if (!Replay(*engine, fixed, static_cast<int>(index), character, gravity, speedGame, plan,
                             why)) {
            report.problems.push_back(what + ": the model's plan fails on the real hero: " + why);
          }
        }
      }
    }
  }
  return report;
}

Report CheckData(const std::string& dataRoot, const Options& options, platform::Engine* engine,
                 std::vector<std::string>& loadErrors) {
  Report report;
  const std::filesystem::path root(dataRoot);
  auto level = LevelData::Load(root / "track", loadErrors);
  auto characters = CharacterData::Load(root / "characters" / "characters.json", loadErrors);
  if (!level || !characters) return report;
  const CharacterEntry* hero = characters->Find("001");
  if (!hero) {
    loadErrors.push_back("characters.json: characters: has no character \"001\"");
    return report;
  }
  std::unique_ptr<platform::Engine> own;
  if (!engine) {
    own = std::make_unique<platform::Engine>();
    engine = own.get();
  }
  HeroTiming measured;
  std::string error;
  if (!MeasureHero(*engine, *hero, characters->gravity, options.speedTo, measured, error)) {
    loadErrors.push_back("measuring the hero: " + error);
    return report;
  }
  return Check(*level, *hero, characters->gravity, options, &measured, engine);
}

}  // namespace fairness

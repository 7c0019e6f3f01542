/*
 * Runs the endless track by moving pooled segments past a runner who stays near z = 0.
 * listShowTerrain holds the segments on the track in the order they were placed; LateUpdate shifts
 * them, drops the first one when it is out of range and calls AddNewTerrain for the next. runFront
 * gives the direction: 1 for running forward, -1 while a bonus road is laid from its end back to
 * its start, after which RewindEnd turns it round. ResetTerrain starts a run from the position
 * kept in Modules, and UpdateIndexRunTerrain writes that position back.
 */
#include "track/TerrainController.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/GameGuide.hpp"
#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Sprite.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/web/Avatar.hpp"
#include "track/HeroBase.hpp"

using platform::GameObject;
using platform::Random;
using platform::Time;

namespace {

platform::Ref<TerrainController> instance;

}  // namespace

TerrainController* TerrainController::Instance() { return instance.get(); }

void TerrainController::Awake() {
  instance = this;
  // The bonus road widens both limits by one; ResetTerrain and SetNewScene restore them from these
  // copies.
  originMaxShowFront = maxShowTerrainFront;
  originMaxShowBack = maxShowTerrainBack;
  if (!poolTerrains && Modules::poolTerrains)
    poolTerrains = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
}

void TerrainController::OnDestroy() {
  // A controller that awoke later may have taken over the slot, so only the current owner clears
  // it.
  if (instance.get() == this) instance = nullptr;
}

// Empty pieces are kept: "a;;b" gives "a", "" and "b". Empty text gives no codes at all, while any
// other text gives at least one, which AddNewTerrain relies on when it takes the first.
std::vector<std::string> TerrainController::SplitCodes(const std::string& text) {
  std::vector<std::string> codes;
  if (text.empty()) return codes;
  std::size_t start = 0;
  for (std::size_t semi; (semi = text.find(';', start)) != std::string::npos; start = semi + 1)
    codes.push_back(text.substr(start, semi - start));
  codes.push_back(text.substr(start));
  return codes;
}

std::string TerrainController::JoinCodes(const std::vector<std::string>& codes) {
  std::string text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i) text += ';';
    text += codes[i];
  }
  return text;
}

std::string TerrainController::ScoreText(float score) {
  char buffer[32];
  // Pads to seven digits, so 1234 becomes "0001234"; longer scores simply take more digits.
  std::snprintf(buffer, sizeof buffer, "%07lld", static_cast<long long>(Random::Round(score)));
  return buffer;
}

bool TerrainController::SceneValid(int index) const {
  return poolTerrains && index >= 0 && index < static_cast<int>(poolTerrains->listUseTerrain.size()) &&
         !poolTerrains->listUseTerrain[static_cast<std::size_t>(index)].listTerrain.empty();
}

// The segments belong to the pool, so they are only deactivated and can be placed again.
void TerrainController::ClearTrack() {
  for (const Segment& segment : listShowTerrain)
    if (segment) segment->gameObject().SetActive(false);
  listShowTerrain.clear();
}

std::string TerrainController::CodesOnTrack() const {
  std::vector<std::string> codes;
  for (const Segment& segment : listShowTerrain)
    if (segment) codes.push_back(segment->codeTerrain);
  return JoinCodes(codes);
}

// Only the first segment gets the caller's flag: ResetTerrain passes false for it and SetNewScene
// true.
void TerrainController::PlaceFront(int count, bool firstHandleSafe) {
  for (int i = 0; i < count; ++i) AddNewTerrain(i == 0 ? firstHandleSafe : true);
}

// Places the segment at runCodeTerrain, or an alternative to it, at the open end of the track and
// steps the position by runFront. A normal scene wraps to its first position at the end, while a
// position below 0 means a rewind has reached the start of the bonus road.
void TerrainController::AddNewTerrain(bool handleSafe) {
  if (!SceneValid(indexScenesNow)) return;
  const auto scene = static_cast<std::size_t>(indexScenesNow);
  const std::vector<Segment>& segs = poolTerrains->listUseTerrain[scene].listTerrain;
  const int count = static_cast<int>(segs.size());
  if (runCodeTerrain >= count) {
    if (Modules::useBonus) return;  // the bonus road has no further segment
    runCodeTerrain = 0;
  } else if (runCodeTerrain < 0) {
    RewindEnd(handleSafe);
    return;
  }
  // While the guide is pending only the first positions repeat: with maxShowTerrainFront 4 the
  // track runs 0, 1, 2, 3, 0 and so on. GetPointRunTerrain counts back round the same short loop.
  if (GameGuide::Pending() && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;

  TerrainInformation* segment = segs[static_cast<std::size_t>(runCodeTerrain)].get();
  if (!segment) return;
  // No alternatives are drawn while rewinding, so the segments on the track stay consecutive
  // positions, which RewindEnd depends on.
  if (runFront > 0) {
    const std::vector<std::string>& alternatives = segment->listTerrainRan;
    int wanted = -1;
    // Saved codes come before chance, so a resumed run shows the same segments again. One code is
    // used up per placement, matched or not, to keep the list in step with the positions; random
    // draws resume once it is empty.
    if (!listCodeTerrain.empty()) {
      std::vector<std::string> pending = SplitCodes(listCodeTerrain);
      if (!alternatives.empty()) {
        auto it = std::find(alternatives.begin(), alternatives.end(), pending.front());
        if (it != alternatives.end()) wanted = static_cast<int>(it - alternatives.begin());
      }
      pending.erase(pending.begin());
      listCodeTerrain = JoinCodes(pending);
    } else {
      const int r = Random::Range(0, 100);
      if (!alternatives.empty() && r < segment->percentRan)
        wanted = Random::Range(0, static_cast<int>(alternatives.size()));
    }
    if (wanted >= 0) {
      const std::string& code = alternatives[static_cast<std::size_t>(wanted)];
      // The next maxShowTerrainFront positions are never taken, counted round the
      // loop: a segment taken from one of them would still be on the track when
      // its own position comes up, and be placed twice.
      auto inWindow = [&](int i) { return (i - runCodeTerrain + count) % count < maxShowTerrainFront; };
      // With 10 positions, position 8 as the current one and a window of 4, positions 8, 9, 0 and
      // 1 are barred. Active segments are passed over too, because one object cannot stand in two
      // places.
      auto search = [&](int from, int to) -> TerrainInformation* {
        for (int i = std::max(from, 0); i < to; ++i) {
          if (inWindow(i)) continue;
          TerrainInformation* candidate = segs[static_cast<std::size_t>(i)].get();
          if (candidate && candidate->codeTerrain == code && !candidate->gameObject().activeSelf())
            return candidate;
        }
        return nullptr;
      };
      TerrainInformation* found = search(0, runCodeTerrain);
      if (!found) found = search(runCodeTerrain + maxShowTerrainFront, count);
      // When no free segment has the wanted code, the position keeps its own segment.
      if (found) segment = found;
    }
  }

  // Positions are segment centres, so neighbours lie half of each length apart: after a 48-long
  // segment at z 0, another 48-long one goes to 48, or to -48 while rewinding. pointCodeTerrain
  // serves only when there is no previous segment to join.
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty() && listShowTerrain.back()) {
    const TerrainInformation& last = *listShowTerrain.back();
    z = last.transform().position().z + runFront * 0.5f * last.lengthTerrain +
        runFront * 0.5f * segment->lengthTerrain;
  }
  segment->transform().SetPosition({0, 0, z});
  segment->gameObject().SetActive(true);
  segment->Restart(handleSafe);
  listShowTerrain.emplace_back(segment);
  // Steps from the planned position even when an alternative was placed, so the scene's order is
  // kept.
  runCodeTerrain += runFront;
  ++segmentsPlaced;
}

// Turns the finished rewind into a forward run. If the track holds positions 3, 2, 1, 0 in placing
// order, the reversed list reads 0 to 3 and the next position is 4, the list's size. That size is
// never negative, so the nested AddNewTerrain call cannot come back here.
void TerrainController::RewindEnd(bool handleSafe) {
  runCodeTerrain = static_cast<int>(listShowTerrain.size());
  std::reverse(listShowTerrain.begin(), listShowTerrain.end());
  CancelInvoke("UpdateSpeedBack");
  Modules::speedGame = oldSpeedGame;
  Modules::startBonusRoad = true;
  runFront = 1;
  AddNewTerrain(handleSafe);
  if (MainPageBase* page = Modules::MainPage()) page->ShowMessageBonusRoad();
}

void TerrainController::ResetTerrain() {
  // Both timers are dropped first, so a speed step left from the previous run cannot act on this
  // one.
  CancelInvoke("UpdateSpeedBack");
  CancelInvoke("UpdateSpeedMap");
  oldIndexScenesNow = -1;
  if (panelFakeCity) panelFakeCity->SetActive(true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  indexScenesNow = Modules::indexTypeTerrain;
  runCodeTerrain = Modules::indexRunTerrain;
  // The first segment is placed at this z, which resumes the run partway along it.
  pointCodeTerrain = Modules::pointRunTerrain;
  listCodeTerrain = Modules::listCodeTerrain;
  // a saved position from other level data starts the first normal scene over
  const bool normal = std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScenesNow) !=
                      listIndexScenesNormal.end();
  if (!normal || !SceneValid(indexScenesNow) || runCodeTerrain < 0 ||
      runCodeTerrain >=
          static_cast<int>(
              poolTerrains->listUseTerrain[static_cast<std::size_t>(indexScenesNow)].listTerrain.size())) {
    indexScenesNow = listIndexScenesNormal.empty() ? 0 : listIndexScenesNormal.front();
    runCodeTerrain = 0;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
  }
  runFront = 1;
  ClearTrack();
  PlaceFront(maxShowTerrainFront, false);
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

// A scene remembered by SetBonusScene takes precedence over the argument, which brings the run
// back from the bonus road. Otherwise a negative index draws a random normal scene other than the
// present one.
void TerrainController::SetNewScene(int indexScene) {
  if (panelFakeCity) panelFakeCity->SetActive(true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  runFront = 1;
  ClearTrack();
  const int previous = indexScenesNow;
  if (oldIndexScenesNow != -1) {
    indexScenesNow = oldIndexScenesNow;
    oldIndexScenesNow = -1;
  } else {
    indexScenesNow = indexScene;
    if (indexScene < 0) {
      // Checked beforehand because the draw below repeats until it differs; without another scene
      // it would never end.
      const bool another = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                       [&](int s) { return s != previous; });
      if (!another) {
        indexScenesNow = previous;  // no other normal scene: stay
      } else {
        do {
          indexScenesNow = listIndexScenesNormal[static_cast<std::size_t>(
              Random::Range(0, static_cast<int>(listIndexScenesNormal.size())))];
        } while (indexScenesNow == previous);
      }
    }
  }
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  PlaceFront(maxShowTerrainFront, true);
}

// Lays the last segments of a random bonus scene from its end backwards, with the track standing
// still until UpdateSpeedBack starts after timeShowChest. The running speed and the scene are
// stored before they are overwritten: RewindEnd restores the first and SetNewScene the second.
void TerrainController::SetBonusScene() {
  if (listIndexScenesBonus.empty()) return;
  if (panelFakeCity) panelFakeCity->SetActive(false);
  maxShowTerrainFront = originMaxShowFront + 1;
  maxShowTerrainBack = originMaxShowBack + 1;
  oldSpeedGame = Modules::speedGame;
  Modules::speedGame = 0;
  runFront = -1;
  ClearTrack();
  oldIndexScenesNow = indexScenesNow;
  indexScenesNow = listIndexScenesBonus[static_cast<std::size_t>(
      Random::Range(0, static_cast<int>(listIndexScenesBonus.size())))];
  runCodeTerrain =
      SceneValid(indexScenesNow)
          ? static_cast<int>(
                poolTerrains->listUseTerrain[static_cast<std::size_t>(indexScenesNow)].listTerrain.size()) -
                1
          : 0;
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
  Invoke("UpdateSpeedBack", Modules::timeShowChest, [this] { UpdateSpeedBack(); });
}

// Raises the speed by one step per interval, in play only; in other states the timer just runs on.
// The limit is tested before adding, so the speed may exceed it by a step for one interval. Once
// it is cut back, the timer is not renewed until ResetTerrain.
void TerrainController::UpdateSpeedMap() {
  if (Modules::statusGame == StatusGame::play) {
    if (Modules::speedGame > Modules::maxSpeedGame) {
      Modules::speedGame = Modules::maxSpeedGame;
      return;
    }
    Modules::speedGame += stepSpeedMove;
  }
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

// Speeds the rewind up in quarter-second steps. From 0, with nothing else changing the speed, it
// takes fourteen steps and ends at 10.5.
void TerrainController::UpdateSpeedBack() {
  Modules::speedGame += 0.75f;
  if (Modules::speedGame < 10) Invoke("UpdateSpeedBack", 0.25f, [this] { UpdateSpeedBack(); });
}

// Works out where a later run should resume: x is the scene, y the position of the first segment
// on the track, z that segment's place and w the ground height. listCodeTerrain is refilled along
// the way and belongs to the result. A y of -1 means there is no suitable position; outside the
// normal scenes all four are 0.
platform::Vector4 TerrainController::GetPointRunTerrain() {
  if (std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScenesNow) ==
      listIndexScenesNormal.end())
    return {0, 0, 0, 0};
  const auto x = static_cast<float>(indexScenesNow);
  listCodeTerrain.clear();
  // runCodeTerrain is the next position to place, so the first one on the track lies a window's
  // length back. With 12 segments, a window of 4 and next position 2, this gives -2, which wraps
  // to 10; while the guide is pending it wraps to 2.
  int p = runCodeTerrain - maxShowTerrainFront;
  if (p < 0) {
    const int segments =
        SceneValid(indexScenesNow)
            ? static_cast<int>(
                  poolTerrains->listUseTerrain[static_cast<std::size_t>(indexScenesNow)].listTerrain.size())
            : 0;
    p += GameGuide::Pending() ? maxShowTerrainFront : segments;
  }
  const auto y = static_cast<float>(p);
  float w = 0;
  if (GameObject* hero = Modules::mainCharacter.get())
    if (auto* ground = hero->GetComponent<HeroBase>()) w = ground->GetGroundNear();

  if (listShowTerrain.size() >= 2 && listShowTerrain[0] && listShowTerrain[1]) {
    const TerrainInformation& first = *listShowTerrain[0];
    const TerrainInformation& second = *listShowTerrain[1];
    const int position = Random::RoundToInt(y);
    // The exact spot is unusable when the first segment does not suit the menu, or when the second
    // does not and its near edge is closer than destanShowMore. For a 48-long second segment and
    // 15 that means a centre below 39.
    const bool fallback = !first.supportMenu ||
                          (!second.supportMenu &&
                           second.transform().position().z < 0.5f * second.lengthTerrain + destanShowMore);
    if (fallback) {
      // Resuming at the centre of a suitable first segment keeps the unsuitable second one further
      // off.
      if (first.supportMenu) {
        listCodeTerrain = CodesOnTrack();
        return {x, static_cast<float>(position), 0, 0};
      }
      const auto& segs = poolTerrains->listUseTerrain[static_cast<std::size_t>(indexScenesNow)].listTerrain;
      // Otherwise the nearest earlier position that suits the menu is taken. listCodeTerrain stays
      // empty, as the codes on the track do not belong to that position.
      for (int q = position - 1; q >= 0; --q)
        if (q < static_cast<int>(segs.size()) && segs[static_cast<std::size_t>(q)] &&
            segs[static_cast<std::size_t>(q)]->supportMenu)
          return {x, static_cast<float>(q), 0, 0};
      return {x, -1, 0, 0};
    }
  }
  if (listShowTerrain.empty() || !listShowTerrain[0]) return {x, y, 0, w};
  listCodeTerrain = CodesOnTrack();
  return {x, y, listShowTerrain[0]->transform().position().z, w};
}

void TerrainController::UpdateIndexRunTerrain() {
  TerrainController* terrain = Instance();
  if (!terrain) return;
  const platform::Vector4 point = terrain->GetPointRunTerrain();
  // Without a suitable position nothing is changed, and the one stored before remains.
  if (Random::RoundToInt(point.y) < 0) return;
  Modules::indexTypeTerrain = Random::RoundToInt(point.x);
  Modules::indexRunTerrain = Random::RoundToInt(point.y);
  Modules::pointRunTerrain = point.z;
  Modules::pointHeroTerrain = point.w;
  Modules::listCodeTerrain = terrain->listCodeTerrain;
  const auto saves = SaveLoadData::SaveTogether();
  Modules::SaveIndexTypeTerrain();
  Modules::SaveIndexRunTerrain();
  Modules::SavePointRunTerrain();
  Modules::SavePointHeroTerrain();
  Modules::SaveCodeRunTerrain();
}

// Pushes the track forward after a game over by speedEffect per frame until its first segment has
// moved more than distanEffect. getPointFirst makes the starting z be taken once per push, and
// setting runGameOverEffect ends it.
void TerrainController::UpdateGameOverPush() {
  if (Modules::statusGame != StatusGame::over || Modules::runGameOverEffect || listShowTerrain.empty() ||
      !listShowTerrain[0])
    return;
  if (!Modules::getPointFirst) {
    Modules::getPointFirst = true;
    pointFirst = listShowTerrain[0]->transform().position().z;
  }
  for (const Segment& segment : listShowTerrain)
    if (segment) segment->transform().Move({0, 0, speedEffect});
  if (listShowTerrain[0]->transform().position().z > pointFirst + distanEffect)
    Modules::runGameOverEffect = true;
}

void TerrainController::LateUpdate() {
  UpdateGameOverPush();
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect) return;
  // The track holds still behind the bonus effect panel until runAffterDownBonus is set.
  if (Modules::panelBGEffectBonus && Modules::panelBGEffectBonus->activeSelf() &&
      !Modules::runAffterDownBonus)
    return;
  if (listShowTerrain.empty()) return;

  const float d = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * Time::deltaTime;
  distanceTravelled += d;
  // The track moves against the running direction: towards negative z when running forward,
  // towards positive z in the rewind.
  for (const Segment& segment : listShowTerrain)
    if (segment) segment->transform().Move({0, 0, -static_cast<float>(runFront) * d});

  if (runFront > 0) {
    const TerrainInformation* first = listShowTerrain.front().get();
    // The first segment goes once its far end is destanShowMore behind the origin: for length 48
    // and 15, at a centre of -39 or less.
    if (!first || first->transform().position().z <= -0.5f * first->lengthTerrain - destanShowMore) {
      if (first) first->gameObject().SetActive(false);
      listShowTerrain.erase(listShowTerrain.begin());
      AddNewTerrain(true);
    }
  } else if (const TerrainInformation* last = listShowTerrain.back().get();
             !last || last->transform().position().z >= -destanShowMore) {
    // In the rewind new segments join at the negative end, so the list's first is the one furthest
    // ahead and leaves when the last one's centre comes within destanShowMore of the origin.
    if (listShowTerrain.front()) listShowTerrain.front()->gameObject().SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
  }

  // Distance counts in both directions, but score only when running forward and with the guide
  // done.
  if (!GameGuide::Pending() && runFront > 0)
    Modules::scorePlayer += d * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
  // Set after the early returns, so MovedThisFrame is true only in a frame whose LateUpdate has
  // moved the track.
  movedFrame_ = Time::frameCount;
}

bool TerrainController::MovedThisFrame() const { return movedFrame_ == Time::frameCount; }

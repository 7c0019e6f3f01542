/*
 * Gathers a segment's content objects once, with their local positions, and puts them back for
 * each new placement. GetStart has to run before Restart, because the resets look up a position by
 * the index of its object. Restart either handles both lists at once or leaves the work to Update,
 * which resumes from typeReset and runReset in each frame. Both ways hide the alternatives before
 * they show and start the displays.
 */
#include "track/TerrainInformation.hpp"

#include "core/Modules.hpp"
#include "track/BarrierController.hpp"
#include "track/PickupBase.hpp"

using platform::GameObject;

namespace {

bool IsContent(const GameObject& object) {
  return object.GetComponent<BarrierController>() || object.GetComponent<PickupBase>();
}

void AppendChildren(const TerrainInformation::ObjectRef& parent,
                    std::vector<TerrainInformation::ObjectRef>& out) {
  if (!parent) return;
  for (std::size_t i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->GetChild(i));
}

void AppendGrandChildren(const TerrainInformation::ObjectRef& parent,
                         std::vector<TerrainInformation::ObjectRef>& out) {
  if (!parent) return;
  for (std::size_t i = 0; i < parent->childCount(); ++i) AppendChildren(parent->GetChild(i), out);
}

}  // namespace

void TerrainInformation::GetStart() {
  AppendChildren(containDisplays, listDisplays);
  AppendChildren(containInsteads, listInsteads);
  AppendGrandChildren(coinDisplays, listDisplays);
  AppendGrandChildren(coinInsteads, listInsteads);
  // An entry that is itself an obstacle or pickup is taken whole; any other counts as a holder and
  // gives its direct children.
  for (const ObjectRef& object : listObjectChilds) {
    if (!object) continue;
    if (IsContent(*object))
      listDisplays.push_back(object);
    else
      AppendChildren(object, listDisplays);
  }
  // Positions are read only after the lists are complete, so both stay in step by index.
  for (const ObjectRef& object : listDisplays)
    listOriginPointDisplays.push_back(object->transform().localPosition);
  for (const ObjectRef& object : listInsteads)
    listOriginPointInsteads.push_back(object->transform().localPosition);
}

void TerrainInformation::StartContent(GameObject& object) {
  object.SetActive(true);
  if (auto* barrier = object.GetComponent<BarrierController>())
    barrier->CallStart();
  else if (auto* item = object.GetComponent<PickupBase>())
    item->CallStart();
}

void TerrainInformation::ResetInstead(std::size_t index) {
  if (GameObject* object = listInsteads[index].get()) {
    object->SetActive(false);
    object->transform().localPosition = listOriginPointInsteads[index];
  }
}

void TerrainInformation::ResetDisplay(std::size_t index) {
  if (GameObject* object = listDisplays[index].get()) {
    // The position is restored before the start call, so CallStart runs with the object at its
    // origin.
    object->transform().localPosition = listOriginPointDisplays[index];
    StartContent(*object);
  }
}

void TerrainInformation::Restart(bool handleSafe) {
  if (objectTwoSide) objectTwoSide->SetActive(Modules::reducedEffect != 2);
  if (handleSafe) {
    // Starting from zero again also covers a segment placed anew while its last spread reset was
    // still running.
    runReset = 0;
    typeReset = 0;
    startReset = true;
    return;
  }
  startReset = false;
  for (std::size_t i = 0; i < listInsteads.size(); ++i) ResetInstead(i);
  for (std::size_t i = 0; i < listDisplays.size(); ++i) ResetDisplay(i);
}

void TerrainInformation::Update() {
  if (!startReset) return;
  // Changing lists and finishing each use up a step. With 12 alternatives, 5 displays and 10 steps
  // a frame, the first frame resets 10 alternatives; the second resets 2, changes lists, resets 5
  // displays and ends on its ninth step.
  for (int step = 0; step < handelPerTime; ++step) {
    const auto index = static_cast<std::size_t>(runReset);
    if (typeReset == 0) {
      if (index < listInsteads.size()) {
        ResetInstead(index);
        ++runReset;
      } else {
        runReset = 0;
        typeReset = 1;
      }
    } else {
      if (index < listDisplays.size()) {
        ResetDisplay(index);
        ++runReset;
      } else {
        runReset = 0;
        typeReset = 0;
        startReset = false;
        return;
      }
    }
  }
}

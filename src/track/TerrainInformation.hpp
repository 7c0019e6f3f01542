#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// A track segment: its code, length, alternatives and the content that is shown
// or hidden each time the segment is placed.
class TerrainInformation : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  std::string codeTerrain = "A00";
  float lengthTerrain = 5;
  std::vector<std::string> listTerrainRan;
  int percentRan = 0;
  bool supportMenu = true;
  ObjectRef objectTwoSide;
  ObjectRef containDisplays;
  ObjectRef containInsteads;
  ObjectRef coinDisplays;
  ObjectRef coinInsteads;
  std::vector<ObjectRef> listObjectChilds;
  std::vector<ObjectRef> listDisplays;
  std::vector<ObjectRef> listInsteads;
  std::vector<platform::Vector3> listOriginPointDisplays;
  std::vector<platform::Vector3> listOriginPointInsteads;
  int runReset = 0;
  int typeReset = 0;
  bool startReset = false;
  int handelPerTime = 10;

  // Collects the content lists; called once, right after the segment is built.
  void GetStart();
  // Resets the content for a new placement: at once, or over the next frames
  // (`handelPerTime` objects a frame) when `handleSafe` is set.
  void Restart(bool handleSafe);
  void Update() override;

  // Shows a content object and starts it (obstacle or pickup).
  static void StartContent(platform::GameObject& object);

 private:
  void ResetInstead(std::size_t index);
  void ResetDisplay(std::size_t index);
};

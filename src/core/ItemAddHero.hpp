#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

// Where a worn model sits on one character body: under the bone `nameBoneAdd`,
// at `localPoint` with the turn `localAngle` (Euler degrees) and, when scaled,
// its own scale multiplied by `localScale` axis by axis.
struct SetupItemBody {
  std::string codeBody;
  std::string nameBoneAdd;
  platform::Vector3 localPoint{0, 0, 0};
  platform::Vector3 localAngle{0, 0, 0};
  platform::Vector3 localScale{1, 1, 1};
};

// On every item model that can be worn: its fit on each character body.
class ItemAddHero : public platform::Component {
 public:
  std::vector<SetupItemBody> setupItem;

  // The first fit for `codeBody`, null when the body has none.
  const SetupItemBody* Find(const std::string& codeBody) const;
};

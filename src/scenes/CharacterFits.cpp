/*
 * Reads where each worn model hangs on each character body and serves those fits by model name.
 * Read walks two levels, worn model and then body code, and keeps an entry only if reading it
 * raised no fault. Shipped looks one model up in the cached result. Bones is the list that a fit's
 * bone name is checked against.
 */
#include "scenes/CharacterFits.hpp"

#include <algorithm>

#include "platform/DataFile.hpp"
#include "scenes/ShippedData.hpp"

using platform::DataNode;
using platform::Range;

namespace CharacterFits {

// These names must match the bones that CharacterArt::BuildFigure creates; a fit naming anything
// else is faulted in Read.
const std::vector<std::string>& Bones() {
  static const std::vector<std::string> bones = {"Hips",     "Body",    "Head",     "ArmLeft",
                                                 "ArmRight", "LegLeft", "LegRight", "BoneSkis"};
  return bones;
}

std::map<std::string, std::vector<SetupItemBody>> Read(const platform::DataFile& file) {
  std::map<std::string, std::vector<SetupItemBody>> fits;
  const DataNode doc = file.root();
  if (!doc.IsObject()) return fits;
  doc.Known({"//", "items"});
  const DataNode items = doc.Member("items", platform::Need::required);
  // Six names here and an upper limit of 6 below: a new worn model needs both changed.
  items.Known({"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"});
  for (const auto& [item, bodies] : items.Members({0, 6}))
    for (const auto& [codeBody, value] : bodies.Members({1, 64})) {
      if (!value.IsObject()) continue;
      // The fault count is taken before the fields are read and compared at the end. One value out
      // of range, such as a scale of 6, therefore drops this fit while its neighbours are still
      // read.
      const std::size_t before = value.faults();
      value.Known({"bone", "point", "angle", "scale"});
      SetupItemBody fit;
      fit.codeBody = codeBody;
      // The list is searched only if a name was read, so a missing bone is not reported a second
      // time as an unknown one.
      if (value.Read("bone", fit.nameBoneAdd, 64, platform::Need::required) &&
          std::find(Bones().begin(), Bones().end(), fit.nameBoneAdd) == Bones().end())
        value["bone"].Fault("\"" + fit.nameBoneAdd + "\" is not a bone of the figures");
      value.Read("point", fit.localPoint, Range<float>{-5, 5});
      value.Read("angle", fit.localAngle, Range<float>{-360, 360});
      value.Read("scale", fit.localScale, Range<float>{0.1f, 5});
      // The model's key is created with its first good fit, so a model whose fits all fail has no
      // key at all.
      if (value.faults() == before) fits[item].push_back(fit);
    }
  return fits;
}

std::vector<SetupItemBody> Shipped(const std::string& item) {
  const auto& fits = ReadShipped<std::map<std::string, std::vector<SetupItemBody>>>(
      std::filesystem::path("characters") / "fits.json", &Read);
  // Uses find because the cached map is const. A model without fits yields an empty list, not an
  // error.
  const auto it = fits.find(item);
  return it == fits.end() ? std::vector<SetupItemBody>{} : it->second;
}

}  // namespace CharacterFits

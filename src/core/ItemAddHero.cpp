/*
 * Finds a body's fit by linear search; the returned pointer goes stale when setupItem reallocates.
 */
#include "core/ItemAddHero.hpp"

const SetupItemBody* ItemAddHero::Find(const std::string& codeBody) const {
  for (const SetupItemBody& fit : setupItem)
    if (fit.codeBody == codeBody) return &fit;
  return nullptr;
}

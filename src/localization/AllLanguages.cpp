/*
 * Looks up texts by language index in one constant table, and fonts in separate lists that can
 * change at run time. An index out of range yields an empty string, false or null, so the -1 of a
 * failed code search can be passed straight on.
 */
#include "localization/AllLanguages.hpp"

#include <algorithm>

namespace {

// Lives as long as the program because Get hands out a reference to it.
const std::string empty;

// Returns by value since std::vector<bool> packs its bits and has no bool to refer to; T{} is
// false or a null pointer.
template <class T>
T At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                     : T{};
}

}  // namespace

const AllLanguages::Table& AllLanguages::table() {
  // Initialized once, even when several threads call first.
  static const Table built = Build();
  return built;
}

std::vector<std::pair<std::string_view, const AllLanguages::Texts*>> AllLanguages::Keys() {
  const Table& t = table();
  // The pointers stay valid after the call, as they point into the static table.
  return {
#define VELORA_LANGUAGE_ENTRY(name) {#name, &t.name},
      VELORA_LANGUAGE_KEYS(VELORA_LANGUAGE_ENTRY)
#undef VELORA_LANGUAGE_ENTRY
  };
}

const std::string& AllLanguages::Get(const Texts& key, int indexLanguage) {
  if (indexLanguage < 0 || static_cast<std::size_t>(indexLanguage) >= key.size()) return empty;
  return key[static_cast<std::size_t>(indexLanguage)];
}

int AllLanguages::IndexOfCode(std::string_view code) {
  const Texts& codes = listLangShort();
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

bool AllLanguages::Supported(int indexLanguage) { return At(listSupport(), indexLanguage); }

std::shared_ptr<platform::Font> AllLanguages::FontA(int indexLanguage) {
  return At(listFontLangA, indexLanguage);
}
std::shared_ptr<platform::Font> AllLanguages::FontB(int indexLanguage) {
  return At(listFontLangB, indexLanguage);
}

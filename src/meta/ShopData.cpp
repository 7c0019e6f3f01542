/*
 * Reads the shop's data file into a ShopData and checks it on the way. Load opens the file and
 * hands it to Read, which goes through the root's sections and leaves the two lists of goods to
 * ReadGoods. A fault does not stop the reading: it is counted, the next member is read, and Read
 * compares the counts at the end, so one load can report several faults. Find and ItemPrice answer
 * later lookups without changing anything.
 */
#include "meta/ShopData.hpp"

#include <algorithm>
#include <set>

#include "platform/DataFile.hpp"

using platform::DataNode;
using platform::Need;
using platform::Range;

namespace {

// ReadGoods borrows the upper end for the cost of characters and boards.
constexpr Range<int> prices{1, 10'000'000};
constexpr Range<std::size_t> goodCount{1, 64};

// A present member that is not a list is a fault (Items alone reads it as empty).
std::vector<DataNode> List(const DataNode& list, Range<std::size_t> count) {
  if (list.present() && !list.IsList()) list.Fault("is not a list");
  return list.Items(count);
}

// `descriptions` is the length of the description table, so it bounds each entry's note.
std::vector<ShopData::Good> ReadGoods(const DataNode& list, int descriptions) {
  std::vector<ShopData::Good> goods;
  std::set<std::string> codes;
  for (const DataNode& item : List(list, goodCount)) {
    item.Known({"code", "cost", "note", "badge"});
    ShopData::Good good;
    // The digit test runs only when a code was read. "07" fails on its size and "0a7" on its
    // letter, while "007" passes.
    if (item.Read("code", good.code, 3, Need::required) &&
        (good.code.size() != 3 ||
         !std::all_of(good.code.begin(), good.code.end(), [](char c) { return c >= '0' && c <= '9'; })))
      item["code"].Fault("\"" + good.code + "\" is not three digits");
    // insert answers false for a code met earlier in this list. The set lives for one call, so a
    // character and a board may share a code.
    if (!codes.insert(good.code).second) item["code"].Fault("\"" + good.code + "\" is listed twice");
    // A good may be free, unlike the single-use items, whose prices start at 1.
    item.Read("cost", good.cost, Range<int>{0, prices.max}, Need::required);
    // The index is zero-based: with seven descriptions the note runs from 0 to 6.
    item.Read("note", good.note, Range<int>{0, descriptions - 1}, Need::required);
    item.Choice("badge", good.badge, {"new", "hot", "best"});
    goods.push_back(std::move(good));
  }
  return goods;
}

}  // namespace

// The codes must stay equal to the item constants in ShopRules.
int ShopData::ItemPrice(int codeItem) const {
  switch (codeItem) {
    case 2:
      return priceHoverboard;
    case 3:
      return priceChestBox;
    case 4:
      return priceHeadStart;
    case 5:
      return priceScoreBooster;
    default:
      return 0;
  }
}

// The pointer refers into `goods` and holds only while that vector lives and is not resized.
const ShopData::Good* ShopData::Find(const std::vector<Good>& goods, const std::string& code) {
  const auto it = std::find_if(goods.begin(), goods.end(), [&](const Good& g) { return g.code == code; });
  return it == goods.end() ? nullptr : &*it;
}

std::optional<ShopData> ShopData::Read(const platform::DataFile& file) {
  const DataNode root = file.root();
  // Only faults added after this point make the result empty.
  const std::size_t before = root.faults();
  root.Known({"items", "characters", "boards", "prizes", "rewards"});
  ShopData data;
  const DataNode items = root.Member("items", Need::required);
  items.Known({"hoverboard", "chestBox", "headStart", "scoreBooster"});
  items.Read("hoverboard", data.priceHoverboard, prices, Need::required);
  items.Read("chestBox", data.priceChestBox, prices, Need::required);
  items.Read("headStart", data.priceHeadStart, prices, Need::required);
  items.Read("scoreBooster", data.priceScoreBooster, prices, Need::required);
  // the description tables hold seven characters and ten boards
  data.characters = ReadGoods(root.Member("characters", Need::required), 7);
  data.boards = ReadGoods(root.Member("boards", Need::required), 10);
  const DataNode prizes = root.Member("prizes", Need::required);
  // The order is that of prizeRanges: the loop index picks both the name and the range.
  const char* names[5] = {"coins", "keys", "hoverboards", "headStarts", "scoreBoosters"};
  prizes.Known({names[0], names[1], names[2], names[3], names[4]});
  for (int i = 0; i < 5; ++i) {
    const DataNode range = prizes.Member(names[i], Need::required);
    const std::vector<DataNode> ends = List(range, {2, 2});
    // Both ends are indexed below, so a list of another length must not get further.
    if (ends.size() != 2) continue;
    float low = 0, high = 0;
    // Coins may go up to 100000, the other four prizes up to 100.
    const float top = i == 0 ? 100000 : 100;
    if (ends[0].Get(low, Range<float>{0, top}) && ends[1].Get(high, Range<float>{0, top})) {
      // Equal ends are allowed and give a fixed amount; [5, 3] is a fault.
      if (low > high) range.Fault("the first end is above the second");
      data.prizeRanges[i] = {low, high};
    }
  }
  const DataNode rewards = root.Member("rewards", Need::required);
  rewards.Known({"cooldownKeys", "cooldownBoards", "rewardSeconds"});
  rewards.Read("cooldownKeys", data.cooldownKeys, Range<int>{1, 86400}, Need::required);
  rewards.Read("cooldownBoards", data.cooldownBoards, Range<int>{1, 86400}, Need::required);
  // Not marked as required, unlike the two waits above.
  rewards.Read("rewardSeconds", data.rewardSeconds, Range<int>{1, 60});
  if (root.faults() != before) return std::nullopt;
  return data;
}

std::optional<ShopData> ShopData::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const std::optional<platform::DataFile> data = platform::DataFile::Open(file, errors);
  if (!data) return std::nullopt;
  return Read(*data);
}

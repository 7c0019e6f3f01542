// The cast from data: seven runners and the chaser, ten boards, the worn models' fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ItemAddHero.hpp"
#include "platform/DataFile.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Paths.hpp"
#include "runner/ChangeMeshHoverboard.hpp"
#include "scenes/BoardLook.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/CharacterFits.hpp"
#include "scenes/CharacterLook.hpp"
#include "scenes/ItemsBuilder.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

// Ends each fault with a newline, so a failed check prints them one below the other. No faults
// give an empty string.
std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

// Takes the reader as a plain function pointer, so a static Read() fits as it is and T follows
// from its return type. A file that can't be opened gives an empty T and leaves its fault in the
// caller's list, so an empty result says nothing until that list is looked at.
template <class T>
T ReadShippedFile(const char* name, T (*read)(const platform::DataFile&), std::vector<std::string>& errors) {
  const auto file = platform::DataFile::Open(platform::DataRoot() / "characters" / name, errors);
  return file ? read(*file) : T{};
}

// Adds up the object's own mesh and, by recursion, the meshes below it. An object without a
// renderer or mesh counts 0 but its children still count. It does not ask whether a renderer is
// enabled or an object active, so hidden parts weigh on the budget too.
std::size_t Triangles(const GameObject& object) {
  std::size_t n = 0;
  if (const auto* renderer = object.GetComponent<platform::MeshRenderer>(); renderer && renderer->mesh)
    n += renderer->mesh->triangleCount();
  for (std::size_t i = 0; i < object.childCount(); ++i) n += Triangles(*object.GetChild(i));
  return n;
}

// The codes of the playable runners as the data files spell them. The chaser is not among them, as
// the tests that loop over this list ask for fits, clips or worn models of the runners.
const char* const runners[] = {"001", "002", "003", "004", "005", "006", "007"};
// Used in two roles that must agree: as the keys of the fits read from fits.json, and as the names
// under which the models are put on a runner further down.
const char* const wornItems[] = {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"};

// Compares channel by channel, not by overall distance, and ignores alpha. With d = 0.2, greys of
// 0.5 and 0.6 are near each other, while a difference of 0.3 in blue alone is enough to tell two
// colours apart.
bool ColorDistanceBelow(const platform::Color& a, const platform::Color& b, float d) {
  return std::abs(a.r - b.r) < d && std::abs(a.g - b.g) < d && std::abs(a.b - b.b) < d;
}

}  // namespace

TEST(CharacterCast, TheShippedDataHasSevenRunnersTenBoardsAndAFitForEveryBodyAndItem) {
  std::vector<std::string> errors;
  const CharacterData* data = CharacterData::Shipped();
  ASSERT_NE(data, nullptr);
  const auto looks = ReadShippedFile("looks.json", &CharacterLook::Read, errors);
  const auto boards = ReadShippedFile("boards.json", &BoardLook::Read, errors);
  const auto fits = ReadShippedFile("fits.json", &CharacterFits::Read, errors);
  EXPECT_TRUE(errors.empty()) << Joined(errors);

  // Fits are looked up by body code, not by runner code, so two runners with one body code would
  // have to share their fits. insert().second is false at the first repeat.
  std::set<std::string> bodies;
  for (const char* code : runners) {
    const CharacterEntry* entry = data->Find(code);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_TRUE(looks.count(code)) << code << " has no look";
    EXPECT_TRUE(bodies.insert(entry->codeBody).second) << code << " shares a body code";
    for (const char* item : wornItems) {
      const auto& list = fits.at(item);
      EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                              [&](const SetupItemBody& f) { return f.codeBody == entry->codeBody; }))
          << item << " has no fit for " << entry->codeBody;
    }
  }
  // The list has to be in code order without gaps: index 0 must hold "001" and index 9 "010".
  ASSERT_EQ(boards.size(), 10u);
  std::set<std::string> shapes;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    // Room for the 20 digits of the largest 64-bit size_t and the terminator.
    char code[24];
    std::snprintf(code, sizeof code, "%03zu", i + 1);
    EXPECT_EQ(boards[i].code, code);
    shapes.insert(boards[i].shape);
  }
  EXPECT_EQ(shapes.size(), 10u) << "every board its own outline";
}

TEST(CharacterCast, EveryRunnerDiffersFromEveryOtherInSilhouetteAndColours) {
  std::vector<std::string> errors;
  const auto looks = ReadShippedFile("looks.json", &CharacterLook::Read, errors);
  for (const char* a : runners)
    for (const char* b : runners) {
      // Takes each pair once and never a runner with itself, which makes 21 pairs of the seven.
      // The std::string is needed: two bare char pointers would compare by address, not by text.
      if (std::string(a) >= b) continue;
      const CharacterLook& x = looks.at(a);
      const CharacterLook& y = looks.at(b);
      EXPECT_NE(x.hairStyle, y.hairStyle) << a << " and " << b << " share a head";
      // Fails only when tops and bottoms are both near. Two runners in the same red top pass if
      // their trousers differ by 0.2 or more in some channel.
      EXPECT_FALSE(ColorDistanceBelow(x.top, y.top, 0.2f) && ColorDistanceBelow(x.bottom, y.bottom, 0.2f))
          << a << " and " << b << " wear the same colours";
    }
}

TEST(CharacterCast, FaultsInTheArtDataNameTheFileAndTheField) {
  // `file` is just the name the text is parsed under, and no such file is opened; the messages
  // begin with it. `fault` is searched for within the messages, so it may stop short where the
  // rest of the wording is not pinned down, as for items.Hat.
  struct Case {
    const char* file;
    const char* text;
    std::function<std::size_t(const platform::DataFile&)> read;
    const char* fault;
  };
  // The three readers return different types. Reducing each result to its size lets one
  // std::function type hold them all; the size itself is not looked at.
  const auto boards = [](const platform::DataFile& f) { return BoardLook::Read(f).size(); };
  const auto fits = [](const platform::DataFile& f) { return CharacterFits::Read(f).size(); };
  const auto looks = [](const platform::DataFile& f) { return CharacterLook::Read(f).size(); };
  // A message leads to the value by its path: names joined by dots, array positions in brackets
  // from 0. So the 2 in "deck": [0, 2, 0] is boards[0].deck[1]. Numbers are quoted as the text
  // writes them, 1e7 and not 10000000.
  const Case cases[] = {
      {"boards.json", R"({"boards": [{"code": "01"}]})", boards,
       "boards.json: boards[0].code: must be three digits"},
      {"boards.json", R"({"boards": [{"code": "001"}, {"code": "001"}]})", boards,
       "boards.json: boards[1].code: \"001\" is used twice"},
      {"boards.json", R"({"boards": [{"code": "001", "shape": "kite"}]})", boards,
       "boards.json: boards[0].shape: unknown value \"kite\""},
      {"boards.json", R"({"boards": [{"code": "001", "length": 1e7}]})", boards,
       "boards.json: boards[0].length: 1e7 is above 120"},
      {"boards.json", R"({"boards": [{"code": "001", "deck": [0, 2, 0]}]})", boards,
       "boards.json: boards[0].deck[1]: 2 is above 1"},
      {"boards.json", R"({"boards": []})", boards, "boards.json: boards: has 0 entries"},
      {"fits.json", R"({"items": {"Magnet": {"N01": {"bone": "Tail"}}}})", fits,
       "fits.json: items.Magnet.N01.bone: \"Tail\" is not a bone of the figures"},
      {"fits.json", R"({"items": {"Hat": {"N01": {"bone": "Head"}}}})", fits, "fits.json: items.Hat: "},
      {"fits.json", R"({"items": {"Rocket": {"N01": {"bone": "Body", "scale": [1, 0, 1]}}}})", fits,
       "fits.json: items.Rocket.N01.scale[1]: 0 is below 0.1"},
      {"fits.json", R"({"items": {"Cable": {"N01": {"bone": "Body", "point": [0, 1e9, 0]}}}})", fits,
       "fits.json: items.Cable.N01.point[1]: 1e9 is above 5"},
      {"fits.json", R"({"items": {"Skis": {"N01": {"point": [0, 0, 0]}}}})", fits,
       "fits.json: items.Skis.N01.bone: is missing"},
      {"looks.json", R"({"looks": {"001": {"height": 3}}})", looks,
       "looks.json: looks.001.height: 3 is above 1.15"},
      {"looks.json", R"({"looks": {"001": {"extra": "cape"}}})", looks,
       "looks.json: looks.001.extra: unknown value \"cape\""},
  };
  for (const Case& c : cases) {
    // Read() is given no list of its own: its faults arrive here through the file made by Parse().
    // The list is therefore declared before the file, and a new one is made per case so that no
    // message of an earlier case can satisfy a later one.
    std::vector<std::string> errors;
    const auto file = platform::DataFile::Parse(c.text, c.file, errors);
    // The texts are well-formed JSON, so parsing has to succeed; the faults tested are the ones
    // found while reading the values.
    ASSERT_TRUE(file) << c.text;
    c.read(*file);
    EXPECT_NE(Joined(errors).find(c.fault), std::string::npos) << c.text << ":\n" << Joined(errors);
  }
}

// Faults have two outcomes. A bad value that the entry can't do without, such as the bone "Tail"
// or the code "1", drops the entry alone. A bad value that has a default, such as the width 500,
// is replaced by it and the entry stays with its other values.
TEST(CharacterCast, AFaultyFitOrBoardIsLeftOutAndTheGoodOnesStay) {
  std::vector<std::string> errors;
  const auto fits = platform::DataFile::Parse(
      R"({"items": {"Magnet": {"N01": {"bone": "Tail"}, "N02": {"bone": "ArmRight", "point": [0, -1, 0.2]}}}})",
      "fits.json", errors);
  const auto read = CharacterFits::Read(*fits);
  ASSERT_EQ(read.at("Magnet").size(), 1u);
  // N01 leaves no gap behind: N02, second in the text, is now at index 0.
  EXPECT_EQ(read.at("Magnet")[0].codeBody, "N02");
  EXPECT_EQ(read.at("Magnet")[0].localPoint, (Vector3{0, -1, 0.2f}));
  const auto boards = platform::DataFile::Parse(
      R"({"boards": [{"code": "1"}, {"code": "002", "width": 500, "shape": "wings"}]})", "boards.json",
      errors);
  const auto list = BoardLook::Read(*boards);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].shape, "wings");
  // Compared with a fresh BoardLook instead of a number, so a changed default does not break the
  // test.
  EXPECT_EQ(list[0].width, BoardLook{}.width) << "a faulty value keeps its default";
}

using CharacterFigures = RunnerTest;

// The board on the back is built before counting, so the 1500 triangles cover figure and board
// together. The lower bound of 300 catches a figure that lost most of its parts, which an upper
// bound alone would let pass.
TEST_F(CharacterFigures, EveryFigureAndBoardIsWithinItsTriangleBudget) {
  for (const char* code : {"001", "002", "003", "004", "005", "006", "007", "chaser"}) {
    GameObject* root = engine->CreateGameObject(code);
    CharacterArt::BuildFigure(*root, code);
    CharacterArt::AddBackBoard(*root, code);
    EXPECT_LE(Triangles(*root), 1500u) << code;
    EXPECT_GE(Triangles(*root), 300u) << code << " is hardly drawn";
  }
  ASSERT_EQ(CharacterArt::BoardLooks().size(), 10u);
  for (const SetupMeshHoverboard& board : CharacterArt::BoardLooks()) {
    EXPECT_LE(board.mesh->triangleCount(), 500u) << board.id;
    // Validate() answers with text, empty when it has nothing to report, so a failure prints its
    // complaint.
    EXPECT_TRUE(board.mesh->Validate().empty()) << board.id << ": " << board.mesh->Validate();
  }
}

// Each worn model where it belongs on every runner, as the power-ups wear them.
TEST_F(CharacterFigures, WornModelsSitOnTheirPlaceOnEveryRunner) {
  // The item prefabs held by Modules are read in the loop below, so the wiring has to come first.
  // The board's model is fetched separately.
  ItemsBuilder::WireWornModels();
  const platform::Prefab board = ItemsBuilder::BoardModel();
  for (const char* code : runners) {
    SCOPED_TRACE(code);
    GameObject* root = engine->Instantiate(CharacterBuilder::Prefab(*data->Find(code)));
    auto* runner = root->GetComponent<HeroController>();
    ASSERT_NE(runner, nullptr);
    const std::string& body = runner->codeBody;
    // Puts the model on through the same call for each item, with the body code choosing the fit,
    // and returns where it ended up in the world. A model that was not put on fails here, and the
    // position far below the ground lets the remaining checks run without a null pointer.
    const auto wear = [&](const platform::Prefab& model, const char* name) {
      GameObject* worn = Modules::SetModelUseItem(root, body, model, name, true);
      EXPECT_NE(worn, nullptr) << name;
      return worn ? worn->transform().position() : Vector3{0, -100, 0};
    };
    const auto bone = [&](const char* name) { return root->Find(std::string("Hips/Body/") + name); };
    // Positions are taken without playing a frame in between, so the places are measured on the
    // figure as it was instantiated and not in the middle of a stride.
    const Vector3 left = wear(Modules::itemShoeLeft, "ShoeLeft"),
                  right = wear(Modules::itemShoeRight, "ShoeRight");
    const Vector3 magnet = wear(Modules::itemMagnet, "Magnet"), rocket = wear(Modules::itemRocket, "Rocket");
    const Vector3 cable = wear(Modules::itemCable, "Cable"), skis = wear(board, "Skis");

    // shoes on the feet, at each leg
    EXPECT_LT(left.y, 0.5f);
    EXPECT_LT(right.y, 0.5f);
    // Measured against the leg of the same side, so shoes swapped between left and right would
    // fail even though both lie on the ground.
    EXPECT_NEAR(left.x, bone("LegLeft")->transform().position().x, 0.05f);
    EXPECT_NEAR(right.x, bone("LegRight")->transform().position().x, 0.05f);
    // the magnet in the right hand, below the shoulder by the arm's length
    const Vector3 shoulder = bone("ArmRight")->transform().position();
    EXPECT_NEAR(magnet.x, shoulder.x, 0.2f);
    // Keeps the magnet at the end of the hanging arm: with the shoulder at 1.6 it must be lower
    // than 0.8, so one stuck at the shoulder or elbow fails.
    EXPECT_LT(magnet.y, shoulder.y - 0.8f);
    // the jetpack behind the back and whatever is carried there
    const auto* torso = bone("")->parent()->Find("Body")->GetComponent<platform::MeshRenderer>();
    // The bounds are in the mesh's own space, so their rear corner is turned into world space
    // before it is compared with the rocket. A back at z = -0.2 allows the rocket up to z = -0.05.
    const float back = root->Find("Hips/Body")->transform().TransformPoint(torso->mesh->bounds().min).z;
    EXPECT_LE(rocket.z, back + 0.15f);
    EXPECT_GT(rocket.y, 1.2f);
    // the cable grip above the head, the board under the feet
    const auto* head = bone("Head")->GetComponent<platform::MeshRenderer>();
    // The top of the head's bounds counts, not the bone's position, so taller hair or a cap raises
    // the limit for that runner.
    EXPECT_GT(cable.y, bone("Head")->transform().TransformPoint(head->mesh->bounds().max).y);
    EXPECT_NEAR(skis.y, 0, 0.01f);
    engine->Destroy(root);
  }
}

TEST_F(CharacterFigures, TheRiddenAndTheCarriedBoardShowTheChosenBoard) {
  const std::vector<SetupMeshHoverboard>& looks = CharacterArt::BoardLooks();
  // Stops before front() is called on an empty list, and makes sure that "003" can have a look of
  // its own.
  ASSERT_GE(looks.size(), 3u);
  // The codes stand for a board within the list, the last of the ten, and one that has no look.
  // They are std::string so that the comparison with the looks' ids is by text.
  for (const std::string code : {"003", "010", "999"}) {
    SCOPED_TRACE(code);
    // Chosen before the board and the runner are instantiated; the meshes are then looked at after
    // one frame, so a look put on during the first update counts as well.
    Modules::codeSkisUse = code;
    GameObject* board = engine->Instantiate(ItemsBuilder::BoardModel());
    GameObject* character = engine->Instantiate(CharacterBuilder::Prefab(*data->Find("002")));
    Frames(1);
    for (GameObject* deck : {board->Find("Deck"), character->Find("Hips/Body/BackSkis/Deck")}) {
      ASSERT_NE(deck, nullptr);
      const auto* renderer = deck->GetComponent<platform::MeshRenderer>();
      const auto chosen =
          std::find_if(looks.begin(), looks.end(), [&](const auto& l) { return l.id == code; });
      // a code without a look keeps the deck's own: the first board's
      EXPECT_EQ(renderer->mesh, chosen == looks.end() ? looks.front().mesh : chosen->mesh);
    }
    engine->Destroy(board);
    engine->Destroy(character);
  }
}

// The clips turn and move each bone from its own rest, so they pose a tall and a short body alike.
TEST_F(CharacterFigures, TheClipsPoseEveryBodyAboutItsOwnRest) {
  for (const char* code : runners) {
    SCOPED_TRACE(code);
    GameObject* root = engine->Instantiate(CharacterBuilder::Prefab(*data->Find(code)));
    auto* runner = root->GetComponent<HeroController>();
    GameObject* hips = root->Find("Hips");
    GameObject* leg = root->Find("Hips/Body/LegLeft");
    // Taken before the first frame, while the bones still have the rest of this body. Later poses
    // are compared with these values and not with fixed heights, which would differ from runner to
    // runner.
    const Vector3 hipsRest = hips->transform().localPosition, legRest = leg->transform().localPosition;
    const Vector3 legTurn = leg->transform().localEulerAngles();
    ASSERT_GT(runner->CallAniMenu(runner->aniRunNormal, 1, true), 0);
    // Both start at the rest height, so the range includes it. Hips resting at 0.9 may then move
    // between 0.89 and 1.1.
    float lowest = hipsRest.y, highest = hipsRest.y;
    bool swung = false;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      lowest = std::min(lowest, hips->transform().localPosition.y);
      highest = std::max(highest, hips->transform().localPosition.y);
      // Once a frame has turned the leg by more than 10 degrees this stays true, so the leg may be
      // back near its rest when the loop ends.
      swung = swung || glm::length(leg->transform().localEulerAngles() - legTurn) > 10;
      // Compared exactly, since the run may turn the leg but must not shift it.
      EXPECT_EQ(leg->transform().localPosition, legRest) << "the leg stays on its hip";
    }
    EXPECT_TRUE(swung) << "the legs swing";
    EXPECT_GE(lowest, hipsRest.y - 0.01f);
    EXPECT_LE(highest, hipsRest.y + 0.2f) << "the stride's bounce above its own hips";
    engine->Destroy(root);
  }
}

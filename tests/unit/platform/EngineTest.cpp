/*
 * Runs the engine frame by frame and checks the order in which objects, components, delayed calls,
 * coroutines and scenes get their turn. Recorder writes each callback to a log owned by the test,
 * and Counter counts updates and fixed steps. Frames moves the time by 1/60 s a frame unless told
 * otherwise, while fixed steps come every 0.02 s, so many expected counts follow from these two
 * numbers. The engine may still call OnDisable while it is torn down, which is why tests with a
 * local log reset it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.hpp"

using namespace platform;

namespace {

// Appends "id.Callback" for each callback to a log it does not own; the log has to live as long as
// the component can still be called.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ".Awake"); }
  void OnEnable() override { log->push_back(id + ".OnEnable"); }
  void Start() override { log->push_back(id + ".Start"); }
  void Update() override { log->push_back(id + ".Update"); }
  void FixedUpdate() override { log->push_back(id + ".FixedUpdate"); }
  void LateUpdate() override { log->push_back(id + ".LateUpdate"); }
  void OnDisable() override { log->push_back(id + ".OnDisable"); }
  void OnDestroy() override { log->push_back(id + ".OnDestroy"); }
};

struct Counter : Component {
  int updates = 0, fixed = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
};

}  // namespace

using EngineLoop = EngineTest;

// Awake and OnEnable run inside AddComponent; Start waits for the first frame.
TEST_F(EngineLoop, LifecycleOrderWithinOneFrame) {
  std::vector<std::string> log;
  GameObject* a = engine->CreateGameObject("a");
  a->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  // A frame of 0.02 s holds exactly one fixed step; the usual 1/60 s is shorter and would leave
  // FixedUpdate out of this first frame.
  Frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  log.clear();
  a->SetActive(false);
  Frames(1);
  a->SetActive(true);
  engine->Destroy(a);
  Frames(1);
  // The frame spent inactive logs nothing, and coming back gives no second Awake or Start.
  // Destroying an active object disables it first.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineLoop, SixtyHertzFramesHoldFiftyHertzSteps) {
  auto* c = engine->CreateGameObject("c")->AddComponent<Counter>();
  Frames(6);
  // 6 / 60 = 0.1 s holds 0.1 / 0.02 = 5 steps; the full 60 frames hold 50.
  EXPECT_EQ(c->fixed, 5);
  EXPECT_EQ(c->updates, 6);
  Frames(54);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(Time::time, 1.0, 1e-6);
}

TEST_F(EngineLoop, TimeScaleZeroFreezesStepsAndScaledCalls) {
  GameObject* o = engine->CreateGameObject("o");
  auto* c = o->AddComponent<Counter>();
  int calls = 0;
  c->Invoke("Later", 0.1f, [&] { ++calls; });
  Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(c->fixed, 0);
  EXPECT_EQ(calls, 0);
  // Update goes on at scale 0; only fixed steps and scaled delays stand still.
  EXPECT_EQ(c->updates, 60);
  Time::timeScale = 1;
  // Six frames make the 0.1 s of the delay; the seventh leaves room for rounding.
  Frames(7);
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineLoop, InactiveParentSilencesChildren) {
  GameObject* parent = engine->CreateGameObject("parent");
  GameObject* child = engine->CreateGameObject("child", parent);
  auto* c = child->AddComponent<Counter>();
  parent->SetActive(false);
  // The parent's switch leaves the child's own flag alone, so the child comes back by itself when
  // the parent does.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(3);
  EXPECT_EQ(c->updates, 0);
  parent->SetActive(true);
  Frames(3);
  EXPECT_EQ(c->updates, 3);
}

TEST_F(EngineLoop, RefsReadNullOnceDestroyed) {
  GameObject* o = engine->CreateGameObject("o");
  Ref<GameObject> ref(o);
  Ref<Counter> comp(o->AddComponent<Counter>());
  GameObject* child = engine->CreateGameObject("child", o);
  Ref<GameObject> childRef(child);
  engine->Destroy(o);
  // The refs turn null as soon as Destroy returns, for the object's components and children too;
  // the roots are checked only after the next frame.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(childRef);
  Frames(1);
  EXPECT_TRUE(engine->roots().empty());
}

TEST_F(EngineLoop, NamedCallsRunInOrderAndCancelByName) {
  auto* c = engine->CreateGameObject("o")->AddComponent<Counter>();
  std::vector<std::string> order;
  c->Invoke("B", 0.2f, [&] { order.push_back("B"); });
  c->Invoke("A", 0.1f, [&] { order.push_back("A"); });
  c->Invoke("A", 0.1f, [&] { order.push_back("A2"); });
  c->InvokeRepeating("R", 0.05f, 0.1f, [&] { order.push_back("R"); });
  EXPECT_TRUE(c->IsInvoking("A"));
  Frames(13);  // ~0.217 s
  // Calls run by due time, not by the order they were made: R at 0.05, A and A2 at 0.1, R at 0.15,
  // B at 0.2. Calls due together keep the order in which they were made.
  EXPECT_EQ(order, (std::vector<std::string>{"R", "A", "A2", "R", "B"}));
  c->CancelInvoke("R");
  EXPECT_FALSE(c->IsInvoking("R"));
  // A and B have run their single time, so with R cancelled no call is left.
  EXPECT_FALSE(c->IsInvoking());
  Frames(30);
  EXPECT_EQ(order.size(), 5u);
}

namespace {
// Passes through the three kinds of wait and counts as it goes. It writes through the pointers
// after each wait, so the integers have to outlive the routine.
Routine CountSteps(int* steps, int* frames) {
  co_await NextFixedStep();
  ++*steps;
  co_await NextFrame();
  ++*frames;
  co_await WaitForSeconds(0.5f);
  ++*frames;
}
}  // namespace

TEST_F(EngineLoop, RoutinesWaitAndEndWithTheirOwner) {
  GameObject* o = engine->CreateGameObject("o");
  auto* c = o->AddComponent<Counter>();
  int steps = 0, frames = 0;
  RoutineHandle h = c->StartCoroutine(CountSteps(&steps, &frames));
  EXPECT_EQ(steps, 0);
  Frames(2);  // the first fixed step falls in frame 2
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(frames, 0);
  Frames(1);
  EXPECT_EQ(frames, 1);
  // 40 frames make about 0.67 s, enough for the wait of 0.5 s.
  Frames(40);
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(h.done());

  RoutineHandle second = c->StartCoroutine(CountSteps(&steps, &frames));
  o->SetActive(false);  // deactivation ends its routines
  EXPECT_TRUE(second.done());
  o->SetActive(true);
  Frames(60);
  // The second routine was ended before its first fixed step, and activating the object again does
  // not bring it back.
  EXPECT_EQ(steps, 1);
}

TEST_F(EngineLoop, PrefabWakesAfterWholeTreeIsBuilt) {
  std::vector<std::string> log;
  Prefab prefab{"root", [&](GameObject& root) {
                  root.AddComponent<Recorder>(&log, "root");
                  // Nothing wakes while the builder runs, so a component's Awake can count on the
                  // whole tree.
                  EXPECT_TRUE(log.empty());
                  GameObject* hidden = engine->CreateGameObject("hidden", &root);
                  hidden->SetActive(false);
                  hidden->AddComponent<Recorder>(&log, "hidden");
                  engine->CreateGameObject("child", &root)->AddComponent<Recorder>(&log, "child");
                }};
  GameObject* root = engine->Instantiate(prefab);
  // The parent wakes before the child; the hidden object, inactive since it was built, gets
  // neither call.
  EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(root->Find("child")->name, "child");
  EXPECT_EQ(root->Find("hidden"), root->GetChild(0));
  engine.reset();  // the log must outlive the objects' OnDisable
}

TEST_F(EngineLoop, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  engine->RegisterScene("Next", [](Engine& e) { e.CreateGameObject("fresh"); });
  GameObject* pool = engine->CreateGameObject("pool");
  engine->DontDestroyOnLoad(pool);
  // Held through a Ref because a plain pointer would dangle once the scene change destroys the
  // object.
  Ref<GameObject> old(engine->CreateGameObject("old"));
  ASSERT_TRUE(engine->LoadScene("Next"));
  // An unknown name is refused and does not disturb the load already asked for.
  EXPECT_FALSE(engine->LoadScene("Missing"));
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(engine->activeScene(), "Next");
  EXPECT_NE(engine->Find("pool"), nullptr);
  EXPECT_NE(engine->Find("fresh"), nullptr);
}

// A scene's first picture shows what its components' Start set up; their
// updates still wait for the next frame.
TEST_F(EngineLoop, ANewSceneStartsBeforeItIsFirstDrawn) {
  std::vector<std::string> log;
  // Stands for the drawing: EndFrame logs the moment at which a picture would be made.
  struct Drawer : EngineSystem {
    std::vector<std::string>* log;
    explicit Drawer(std::vector<std::string>* l) : log(l) {}
    void EndFrame() override { log->push_back("draw"); }
  } drawer(&log);
  engine->AddSystem(&drawer);
  engine->RegisterScene(
      "Next", [&log](Engine& e) { e.CreateGameObject("fresh")->AddComponent<Recorder>(&log, "fresh"); });
  ASSERT_TRUE(engine->LoadScene("Next"));
  Frames(2);
  // The engine was given a pointer to a local, so it has to let go of it before the test ends.
  engine->RemoveSystem(&drawer);
  EXPECT_EQ(log, (std::vector<std::string>{"fresh.Awake", "fresh.OnEnable", "fresh.Start", "draw",
                                           "fresh.FixedUpdate", "fresh.Update", "fresh.LateUpdate", "draw"}));
  engine.reset();  // the log must outlive the objects' OnDisable
}

TEST_F(EngineLoop, AnObjectMovedUnderAScaledOrTurnedParentKeepsItsWorldPlaceSizeAndTurn) {
  // a box collider's object is scaled to the box: what is left on it keeps its own size
  GameObject* ground = engine->CreateGameObject("Ground");
  ground->transform().localPosition = {0, -2, 30};
  ground->transform().localScale = {20, 4, 60};
  GameObject* turned = engine->CreateGameObject("Turned");
  turned->transform().SetLocalEulerAngles({0, 90, 0});
  // (a turned object under a parent scaled unevenly would be sheared: no transform keeps it)
  for (const auto& [parent, yaw] : {std::pair{ground, 0.0f}, {turned, 30.0f}}) {
    SCOPED_TRACE(parent->name);
    GameObject* balloon = engine->CreateGameObject("Balloon");
    balloon->transform().localPosition = {5, 4, 0};
    balloon->transform().localScale = {3, 3, 3};
    balloon->transform().SetLocalEulerAngles({0, yaw, 0});
    // One point off the centre shows place, size and turn together: without a turn it is (5, 4, 0)
    // + 3 × (0, 1, 1) = (5, 7, 3). Under Ground the balloon needs the local position (0.25, 1.5,
    // -0.5) and the scale (0.15, 0.75, 0.05) to stay there.
    const Vector3 tip = balloon->transform().TransformPoint({0, 1, 1});
    // onto the parent and back off it
    for (GameObject* to : {parent, static_cast<GameObject*>(nullptr)}) {
      balloon->SetParent(to, true);
      const Vector3 now = balloon->transform().TransformPoint({0, 1, 1});
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(now[i], tip[i], 1e-3f) << i;
    }
  }
  GameObject* still = engine->CreateGameObject("Still");
  still->transform().SetLocalEulerAngles({10, 370, 0});
  still->SetParent(ground, true);
  // Angles worked out anew from a rotation could come back as 10 instead of 370.
  EXPECT_EQ(still->transform().localEulerAngles(), Vector3(10, 370, 0))
      << "angles stay as set under an unturned parent";
}

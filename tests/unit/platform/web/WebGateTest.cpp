#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/web/WebGate.hpp"
#include "support/EngineFixture.hpp"

using platform::WebAnswer;
using platform::WebGate;
using platform::WebRequest;
using Mode = WebGate::Mode;
using namespace std::chrono_literals;

namespace {

// A loopback server: /fast answers at once, /slow after a wait longer than the frames before the
// answer is due; every request it sees is counted.
class WebGateTest : public EngineTest {
 protected:
  WebGateTest() {
    server.set_keep_alive_max_count(1);
    server.Get("/fast", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("fast", "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::this_thread::sleep_for(300ms);
      res.set_content("slow", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~WebGateTest() override {
    server.stop();
    serving.join();
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // Runs frames until `request` is done (at most `limit`); the frame it became done in, from 1.
  int FrameDone(const WebRequest& request, int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine->Frame(1.0f / 60);
      if (request.isDone()) return frame;
    }
    return -1;
  }

  httplib::Server server;
  std::thread serving;
  int port = 0;
  std::atomic<int> hits{0};
};

TEST_F(WebGateTest, HeadlessAnswersComeAFixedNumberOfFramesAfterTheRequestWhateverTheNetworkDoes) {
  WebGate gate(*engine, Mode::fixedDelay);
  std::vector<std::pair<std::size_t, WebAnswer>> told;
  gate.onDeliver = [&](std::size_t number, const WebAnswer& answer) { told.emplace_back(number, answer); };
  struct Case {
    const char* url;
    const char* text;
    bool failed;
  };
  // an answer there at once, one that is late, and failures made at once or by the network
  const Case cases[] = {{"/fast", "fast", false},
                        {"/slow", "slow", false},
                        {"ftp://host/a", "", true},
                        {"http://127.0.0.1:1/refused", "", true}};
  for (const Case& c : cases) {
    const std::string url = c.url[0] == '/' ? Url(c.url) : c.url;
    WebRequest request = WebRequest::Get(url);
    std::this_thread::sleep_for(50ms);  // the quick ones have arrived by now
    EXPECT_FALSE(request.isDone()) << url << ": nothing reaches the game inside its frame";
    EXPECT_EQ(FrameDone(request), WebGate::kDelayFrames) << url;
    EXPECT_EQ(request.text(), c.text) << url;
    EXPECT_EQ(request.error().empty(), !c.failed) << url << " " << request.error();
  }
  ASSERT_EQ(told.size(), std::size(cases));
  for (std::size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].first, i) << "requests are numbered in the order they were made";
    EXPECT_EQ(told[i].second.text, cases[i].text);
  }
}

TEST_F(WebGateTest, PlayedAnswersAreGivenWithoutSendingAndAnUnansweredRequestFails) {
  WebGate gate(*engine, Mode::played);
  gate.Expect({0});
  WebRequest answered = WebRequest::Get(Url("/fast"));
  WebRequest unanswered = WebRequest::Get(Url("/fast"));
  engine->Frame(1.0f / 60);
  EXPECT_FALSE(answered.isDone());
  gate.Deliver(0, {.status = 200, .text = "from the recording"});
  EXPECT_TRUE(answered.isDone());
  EXPECT_EQ(answered.text(), "from the recording");
  EXPECT_EQ(answered.statusCode(), 200);
  EXPECT_EQ(FrameDone(unanswered), WebGate::kDelayFrames - 1);
  EXPECT_EQ(unanswered.error(), "no answer in the replay");
  // an answer given before its request is made reaches it as the next frame begins
  gate.Deliver(2, {.status = 404, .error = "HTTP 404", .text = "gone"});
  WebRequest later = WebRequest::Get(Url("/fast"));
  EXPECT_FALSE(later.isDone());
  EXPECT_EQ(FrameDone(later), 1);
  EXPECT_EQ(later.error(), "HTTP 404");
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(hits, 0) << "a replay sends nothing";
}

TEST_F(WebGateTest, ARequestDroppedBeforeItsAnswerIsNeitherWaitedForNorTold) {
  WebGate gate(*engine, Mode::fixedDelay);
  int told = 0;
  gate.onDeliver = [&](std::size_t, const WebAnswer&) { ++told; };
  // the worker never finishes an abandoned transfer: waiting for it would hang the game
  std::optional<WebRequest> dropped = WebRequest::Get(Url("/slow"));
  dropped.reset();
  engine->RunFrames(WebGate::kDelayFrames);
  EXPECT_EQ(told, 0);
}

}  // namespace

// velora-server's HTTP side against clients no game sends: slow, lying, flooding, pipelining,
// half-closing and idle ones.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.hpp"

namespace {

// Sends hand-made requests over raw sockets to a running server process, then checks the answers,
// whether the server closed the connection, and the log. HttpTest starts a new server for each
// test, once per store, and posts one score to it. World() fetches that score as an ordinary
// client would, which shows that others are still served while odd clients misbehave. Tests that
// examine the log stop the server first. The tests of the connection cap and of stopping start
// their own servers, because they need other limits.
const std::string kListBody = "table=useTramLine&limit=30";

// The length is always that of the body, and `extra` goes in before it, so a test can add a
// second, conflicting length. Each line in `extra` must bring its own \r\n.
std::string ListRequest(const std::string& body = kListBody, const std::string& extra = "") {
  return "POST /GetScoreTL.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The parameter names the store behind the server, "sqlite" or "postgresql".
class HttpTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql") {
      // A skip in SetUp also skips the test's body, so a machine that cannot run PostgreSQL still
      // runs the sqlite half.
      postgres_ = std::make_unique<PostgresCluster>();
      if (!postgres_->skipReason().empty())
        GTEST_SKIP() << "PostgreSQL cannot run here: " << postgres_->skipReason();
    }
    // short deadlines, so that the slow clients below are dropped while the test runs; every client
    // here comes from one address
    server_ = std::make_unique<ServerProcess>(
        postgres_ ? postgres_->address() : "sqlite:" + (folder_.path / "scores.sqlite").string(),
        std::vector<std::string>{"--header-timeout", "0.5", "--body-timeout", "0.5",
                                 "--connections-per-address", "0"});
    ASSERT_NE(server_->port(), 0) << server_->log();
    httplib::Client client("127.0.0.1", server_->port());
    // This one row feeds both lists the tests read: its score of 900 appears as "Ana;Null;900" and
    // its 2 wins as "Ana;Null;2" in the multiplayer list.
    const auto post =
        client.Post("/PostScoreTL.php",
                    "table=useTramLine&idUser=dev-a&name=Ana&avatar=Null&score=900&country=DE&win=2&"
                    "lose=0&fail=0",
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(post && post->body == "Done");
  }

  // The world list as a normal client asks for it.
  std::string World() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(std::chrono::seconds(30));
    const auto list = client.Post("/GetScoreTL.php", kListBody, "application/x-www-form-urlencoded");
    // A failed request gives a text that matches no expected list, so the comparison fails without
    // touching a null result.
    return list ? list->body : "(no answer)";
  }

  int port() const { return server_->port(); }

  // Members are destroyed in reverse order, so the server goes before the database and the folder
  // it uses.
  TempDir folder_;
  std::unique_ptr<PostgresCluster> postgres_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_P(HttpTest, SlowAndLyingClientsAreDroppedAtTheirDeadlinesWhileOthersAreServed) {
  // more of each than the server has threads for waiting requests
  std::vector<std::unique_ptr<RawConnection>> tricklers, shortBodies;
  for (int i = 0; i < 8; ++i) {
    tricklers.push_back(std::make_unique<RawConnection>(port()));
    // The blank line that would end the header is left out on purpose.
    ASSERT_TRUE(tricklers.back()->Send("POST /GetScoreTL.php HTTP/1.1\r\nHost: x\r\n"));
    shortBodies.push_back(std::make_unique<RawConnection>(port()));
    // The header takes 113 bytes here, so 17 bytes of the promised 8000 arrive and the server
    // waits for the rest.
    ASSERT_TRUE(shortBodies.back()->Send(ListRequest(std::string(8000, 'a')).substr(0, 130)));
  }
  EXPECT_EQ(World(), "Ana;Null;900\n");

  // a header a byte at a time never ends: the server closes the connection long before it would
  int sent = 0;
  // At one byte every 25 ms, 400 bytes would take 10 s, against a header deadline of 0.5 s. A
  // write just after the server has closed can still succeed, so the loop goes on until one fails.
  for (; sent < 400 && tricklers.front()->Send("X"); ++sent)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_LT(sent, 400) << "the trickling client was never dropped";
  for (auto& connection : shortBodies) {
    // A body that times out gets no answer at all; the 408 appears only in the log.
    EXPECT_EQ(connection->Read(), "");
    EXPECT_TRUE(connection->closedByServer());
  }
  // a length beyond the cap is refused before a byte of the body is read
  RawConnection huge(port());
  ASSERT_TRUE(
      huge.Send("POST /PostScoreTL.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000000000\r\n\r\n"));
  EXPECT_TRUE(huge.Read("\r\n\r\n").starts_with("HTTP/1.1 413 ")) << "body too large";
  EXPECT_EQ(World(), "Ana;Null;900\n");

  EXPECT_EQ(server_->Stop(), 0) << server_->log();
  const std::string log = server_->log();
  // A request whose header never ended is logged with "- -" in place of method and path. These
  // lines need only occur, while the cut bodies must give exactly one line for each of the 8
  // connections.
  EXPECT_GE(Count(log, "127.0.0.1 - - 408 in the header timed out\n"), 1u) << log;
  EXPECT_EQ(Count(log, "127.0.0.1 POST /GetScoreTL.php 408 in the body timed out\n"), 8u) << log;
}

TEST_P(HttpTest, HeaderFloodsAndLengthsThatDisagreeAreRefused) {
  std::string manyLines;
  // The hundred lines come to only 1390 bytes, so this case is about their number; the single 16
  // KiB line in the next one is about size.
  for (int i = 0; i < 100; ++i) manyLines += "X-Line-" + std::to_string(i) + ": x\r\n";
  const std::string body = "table=useTramLine";
  // Where a body ends must have a single reading. Two lengths are refused even when they agree (17
  // and 17), and so is a length beside chunked encoding, a list, or a negative number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {ListRequest(kListBody, manyLines), "431"},
      {ListRequest(kListBody, "X-Big: " + std::string(16 * 1024, 'b') + "\r\n"), "431"},
      {ListRequest(body, "Content-Length: " + std::to_string(body.size()) + "\r\n"), "400"},
      {ListRequest(body, "Content-Length: 3\r\n"), "400"},
      {ListRequest(body, "Transfer-Encoding: chunked\r\n"), "400"},
      {"POST /GetScoreTL.php HTTP/1.1\r\nHost: x\r\nContent-Length: 5, 6\r\n\r\nhello", "400"},
      {"POST /GetScoreTL.php HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", "400"},
      {"GET /health HTTP/1.1\r\nHost: x\r\nX: a\nb\r\n\r\n", "400"},
      {"GET / HTTP/9.9\r\n\r\n", "400"},
  };
  for (const auto& [request, status] : cases) {
    RawConnection connection(port());
    // The result is ignored because the server may refuse and close before everything has been
    // sent.
    connection.Send(request);
    const std::string answer = connection.Read();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + status + " ")) << request.substr(0, 200) << "\n->\n"
                                                                << answer;
    EXPECT_TRUE(connection.closedByServer()) << "a refused request ends its connection";
  }
  EXPECT_EQ(World(), "Ana;Null;900\n");
}

TEST_P(HttpTest, PipelinedAndHalfClosedRequestsAreAnsweredInOrder) {
  RawConnection pipelined(port());
  // The length of 17 is that of "table=useTramLine" and must change with it.
  const std::string race =
      "POST /GetDataMultiplayerTL.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 17\r\n\r\ntable=useTramLine";
  ASSERT_TRUE(pipelined.Send(ListRequest() + "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n" + race));
  // Reads up to the last answer's text, because this client leaves its side open.
  const std::string answers = pipelined.Read("Ana;Null;2\n");
  const auto first = answers.find("Ana;Null;900\n");
  const auto second = answers.find("HTTP/1.1 404 ");
  const auto third = answers.find("Ana;Null;2\n");
  ASSERT_NE(third, std::string::npos) << answers;
  // A missing answer has position npos, the largest value, so it fails one of these two
  // comparisons.
  EXPECT_LT(first, second) << answers;
  EXPECT_LT(second, third) << answers;
  EXPECT_EQ(Count(answers, "HTTP/1.1 "), 3u) << answers;

  // the client sends two requests and closes its side: both are answered, then the connection ends
  RawConnection halfClosed(port());
  ASSERT_TRUE(halfClosed.Send(ListRequest() + race));
  halfClosed.CloseSending();
  // Reads to the end of the stream, so an answer dropped at the half-close would show up as a
  // missing 200.
  const std::string both = halfClosed.Read();
  EXPECT_TRUE(halfClosed.closedByServer());
  EXPECT_EQ(Count(both, "HTTP/1.1 200 "), 2u) << both;
  EXPECT_LT(both.find("Ana;Null;900\n"), both.find("Ana;Null;2\n")) << both;
}

TEST_P(HttpTest, ThousandsOfIdleConnectionsAndATricklerDoNotHoldUpAList) {
  // Needed before the loop: 2000 sockets in one process exceed the usual limit of 1024
  // descriptors.
  RaiseDescriptorLimit();
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 2000; ++i) {
    idle.push_back(std::make_unique<RawConnection>(port()));
    ASSERT_TRUE(idle.back()->connected()) << i;
  }
  RawConnection trickler(port());
  ASSERT_TRUE(trickler.Send("POST /GetScoreTL.php HTTP/1.1\r\n"));
  // Ends when a send fails or after 100 bytes, about 2 s, so the join below cannot wait for long.
  std::thread trickling([&] {
    for (int i = 0; i < 100 && trickler.Send("X"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  for (int i = 0; i < 20; ++i) ASSERT_EQ(World(), "Ana;Null;900\n") << i;
  // the idle connections are still held, and each one still serves
  for (const std::size_t i : {std::size_t{0}, std::size_t{999}, std::size_t{1999}}) {
    ASSERT_TRUE(idle[i]->Send(ListRequest()));
    EXPECT_NE(idle[i]->Read("Ana;Null;900\n").find("Ana;Null;900\n"), std::string::npos) << i;
  }
  trickling.join();
}

TEST_P(HttpTest, LogLinesCannotBeForged) {
  // Three ways to disturb a log line: an encoded line break, which must stay encoded; raw bytes,
  // which are written as \xff and \xfe; and a typed backslash, which becomes \x5c so that it
  // cannot pass for an escape the server wrote.
  const std::vector<std::string> targets = {"/x%0a203.0.113.9%20POST%20/PostScoreTL.php%20200%200%204",
                                            "/a\xff\xfe?name=Eve", "/back\\x0a"};
  for (const std::string& target : targets) {
    RawConnection connection(port());
    ASSERT_TRUE(connection.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    connection.Read();
  }
  RawConnection cut(port());
  ASSERT_TRUE(cut.Send("GET /never-finished HTTP/1.1\r\nX: "));
  cut.Read();  // dropped at the header's deadline
  EXPECT_EQ(server_->Stop(), 0) << server_->log();
  const std::string log = server_->log();
  // The leading line break ties the match to the start of a log line; the next check uses it to
  // show that no line begins with the address hidden in the target.
  EXPECT_NE(log.find("\n127.0.0.1 GET /x%0a203.0.113.9%20POST%20/PostScoreTL.php%20200%200%204 404 "),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("\n203.0.113.9"), std::string::npos) << log;
  EXPECT_NE(log.find("\n127.0.0.1 GET /a\\xff\\xfe 404 "), std::string::npos) << log;
  EXPECT_NE(log.find("\n127.0.0.1 GET /back\\x5cx0a 404 "), std::string::npos) << log;
  EXPECT_NE(log.find("\n127.0.0.1 - - 408 in the header timed out"), std::string::npos) << log;
  EXPECT_EQ(log.find("Eve"), std::string::npos) << "the query stays out of the log";
}

// Names the cases after their store instead of by number.
INSTANTIATE_TEST_SUITE_P(Stores, HttpTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// One address holds as many connections as it may; the next is closed at once, and served again once
// one of them has gone.
TEST(HttpConnectionCap, AnAddressHoldsAtMostItsConnections) {
  const TempDir folder;
  ServerProcess server("sqlite:" + (folder.path / "s.sqlite").string(), {"--connections-per-address", "3"});
  ASSERT_NE(server.port(), 0) << server.log();
  std::vector<std::unique_ptr<RawConnection>> open;
  for (int i = 0; i < 3; ++i) open.push_back(std::make_unique<RawConnection>(server.port()));
  const std::string health = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
  // An answer on the third connection shows that the server itself has taken it, so the fourth
  // really meets a full count.
  ASSERT_TRUE(open.back()->Send(health));
  ASSERT_NE(open.back()->Read("store answers").find("200 OK"), std::string::npos) << "the third is served";
  RawConnection refused(server.port());
  refused.Send(health);
  EXPECT_EQ(refused.Read(), "");
  EXPECT_TRUE(refused.closedByServer());
  // Closes the third connection, which frees one place.
  open.pop_back();
  // the server sees the close a moment later
  std::string answer;
  // Tries for at least a second, 20 ms apart. Each attempt closes its own connection at the end of
  // its round, so refused tries do not pile up.
  for (int i = 0; i < 50 && answer.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    RawConnection again(server.port());
    again.Send(health);
    answer = again.Read("store answers");
  }
  EXPECT_NE(answer.find("200 OK"), std::string::npos);
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_NE(server.log().find("127.0.0.1 - - 503 refused: 3 connections from this address are open\n"),
            std::string::npos)
      << server.log();
}

// A stop closes what waits at once and ends the server, whatever its slow clients do.
TEST(HttpStop, SigtermDropsSlowAndIdleClientsAndEnds) {
  const TempDir folder;
  // With deadlines of an hour, only the stop can close these connections during the test.
  ServerProcess server("sqlite:" + (folder.path / "s.sqlite").string(),
                       {"--header-timeout", "3600", "--idle-timeout", "3600"});
  ASSERT_NE(server.port(), 0) << server.log();
  // Three states a stop can meet: a header half sent, a connection that never sent anything, and
  // one already answered and waiting for its next request.
  RawConnection slow(server.port()), idle(server.port()), used(server.port());
  ASSERT_TRUE(slow.Send("POST /GetScoreTL.php HTTP/1.1\r\nHost: x\r\n"));
  ASSERT_TRUE(used.Send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n"));
  ASSERT_NE(used.Read("store answers").find("200 OK"), std::string::npos);
  EXPECT_EQ(server.Stop(), 0);
  for (RawConnection* connection : {&slow, &idle, &used}) {
    connection->Read();
    EXPECT_TRUE(connection->closedByServer());
  }
}

}  // namespace

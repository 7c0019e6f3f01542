// Several velora-rooms sharing their room directory in a Redis server the test starts.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "RoomsFixture.hpp"

namespace {

using rooms::CallTarget;
using rooms::ClientMessage;
using rooms::DirectoryState;

constexpr int kTtlMs = 2000;

class RoomDirectoryTest : public RoomClientsTest {
 protected:
  void SetUp() override {
    if (!redis_.skipReason().empty()) GTEST_SKIP() << redis_.skipReason();
    for (int i = 0; i < 3; ++i) {
      auto& process = processes_.emplace_back(std::make_unique<RoomsProcess>(std::vector<std::string>{
          "--redis", redis_.address(), "--directory-ttl-ms", std::to_string(kTtlMs)}));
      ASSERT_NE(process->port(), 0) << process->log();
    }
  }

  // A client in the lobby of process `i`.
  Client& On(std::size_t i, const std::string& name) {
    Client& client = Connect(processes_[i]->port(), name);
    if (!client.room.connected()) ADD_FAILURE() << processes_[i]->log();
    return client;
  }
  // A client in a new room of that name (or of the directory's, for "") on process `i`.
  Client& Host(std::size_t i, const std::string& name, const std::string& room) {
    Client& client = On(i, name);
    client.room.CreateRoom(room);
    EXPECT_TRUE(Next(client, Kind::joined)) << processes_[i]->log();
    return client;
  }
  std::vector<rooms::RoomInfo> List(Client& client) {
    client.room.ListRooms();
    const auto list = Next(client, Kind::roomList);
    return list ? list->rooms : std::vector<rooms::RoomInfo>{};
  }
  // The room list as `client` sees it once `until` holds of it, asked every 100 ms (a client
  // asking faster is a flood), or as it stands after `wait`.
  template <typename Until>
  std::vector<rooms::RoomInfo> ListOnce(Client& client, Until until, std::chrono::milliseconds wait) {
    const auto end = Clock::now() + wait;
    auto rooms = List(client);
    while (!until(rooms) && Clock::now() < end) {
      Got(client, Kind::roomList);  // serves everybody for a while
      rooms = List(client);
    }
    return rooms;
  }
  rooms::RoomEvent Health(Client& client) {
    client.room.Health();
    return Next(client, Kind::health).value_or(rooms::RoomEvent{});
  }
  static bool Lists(const std::vector<rooms::RoomInfo>& rooms, const std::string& name) {
    return std::any_of(rooms.begin(), rooms.end(),
                       [&](const rooms::RoomInfo& room) { return room.name == name; });
  }

  RedisProcess redis_;
  std::vector<std::unique_ptr<RoomsProcess>> processes_;
};

TEST_F(RoomDirectoryTest, ClientsOfDifferentProcessesMeetByQuickMatchAndByName) {
  // quick match: the first finds no open room anywhere and makes one; the second, on another
  // process, is sent to it
  Client& ana = On(0, "Ana");
  ana.room.JoinRandom();
  ASSERT_TRUE(Next(ana, Kind::failed));
  ana.room.CreateRoom("");
  const auto created = Next(ana, Kind::joined);
  ASSERT_TRUE(created);
  Client& bo = On(1, "Bo");
  const std::uint32_t boInLobby = bo.room.playerId();
  bo.room.JoinRandom();
  const auto joined = Next(bo, Kind::joined);
  ASSERT_TRUE(joined) << processes_[1]->log();
  EXPECT_EQ(joined->text, created->text);
  EXPECT_EQ(joined->masterId, ana.room.playerId());
  EXPECT_NE(bo.room.playerId(), boInLobby);  // Bo is a player of Ana's process now
  ASSERT_EQ(bo.room.players().size(), 2u);
  EXPECT_EQ(bo.room.players()[0].name, "Ana");
  const auto entered = Next(ana, Kind::playerEntered);
  ASSERT_TRUE(entered);
  EXPECT_EQ(entered->playerId, bo.room.playerId());
  bo.room.Call(CallTarget::master, "AskJoinRoom");
  const auto call = Next(ana, Kind::call);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->playerId, bo.room.playerId());
  EXPECT_TRUE(bo.room.connected());
  EXPECT_FALSE(Got(bo, Kind::disconnected));

  // by name, across processes: names are unique over all of them
  Host(2, "Cleo", "Dune");
  Client& dan = On(0, "Dan");
  dan.room.CreateRoom("Dune");
  const auto taken = Next(dan, Kind::failed);
  ASSERT_TRUE(taken);
  EXPECT_NE(taken->text.find("exists"), std::string::npos) << taken->text;
  dan.room.JoinRoom("Dune");
  const auto byName = Next(dan, Kind::joined);
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->players.at(0).name, "Cleo");
  Client& eve = On(1, "Eve");
  eve.room.JoinRoom("Nowhere");
  ASSERT_TRUE(Next(eve, Kind::failed));

  // every process lists every room, the oldest first, and says the directory is up
  const auto rooms = List(eve);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].name, created->text);
  EXPECT_EQ(rooms[1].name, "Dune");
  EXPECT_EQ(rooms[1].players, 2);
  const auto health = Health(eve);
  EXPECT_EQ(health.directory, DirectoryState::up);
  EXPECT_EQ(health.roomCount, 0u);  // the rooms are held by the other two
}

TEST_F(RoomDirectoryTest, TheRoomsOfAKilledProcessLeaveTheDirectoryWithinTheirTimeToLive) {
  Host(1, "Cleo", "Dune");
  Host(1, "Fay", "");
  Client& dan = On(0, "Dan");
  ASSERT_EQ(List(dan).size(), 2u);
  processes_[1]->Kill(SIGKILL);
  const auto killed = Clock::now();

  // a join sent to the dead process before its rooms expire (answered when it fails, below)
  dan.room.JoinRoom("Dune");
  const auto empty = [](const auto& rooms) { return rooms.empty(); };
  EXPECT_TRUE(ListOnce(dan, empty, std::chrono::milliseconds(kTtlMs + 1500)).empty());
  EXPECT_LT(Clock::now() - killed, std::chrono::milliseconds(kTtlMs + 1500));
  // the join fails once the holder does not answer, and leaves the player in the first lobby
  const auto failed = Next(dan, Kind::failed, std::chrono::milliseconds(5000));
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->request, ClientMessage::joinRoom);
  EXPECT_TRUE(dan.room.connected());
  EXPECT_FALSE(dan.room.inRoom());
  dan.room.JoinRandom();
  const auto none = Next(dan, Kind::failed);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->request, ClientMessage::joinRandom);
  // the name is free again
  dan.room.CreateRoom("Dune");
  EXPECT_TRUE(Next(dan, Kind::joined));
}

TEST_F(RoomDirectoryTest, TheLastSeatGoesToExactlyOneOfTwoPlayersRacingForIt) {
  // rounds of two players racing for the one free seat: both on other processes than the
  // holder's, or one on the holder's own; by name and at random
  const struct {
    std::size_t first, second;
    bool random;
  } rounds[] = {{1, 2, false}, {1, 2, true}, {0, 1, false}, {2, 0, true}, {1, 2, false}, {2, 1, true}};
  int n = 0;
  for (const auto& round : rounds) {
    const std::string room = "Duel" + std::to_string(n++);
    Client& master = Host(0, "Ana" + room, room);
    Client& first = On(round.first, "Bo" + room);
    Client& second = On(round.second, "Cy" + room);
    for (Client* racer : {&first, &second})
      if (round.random)
        racer->room.JoinRandom();
      else
        racer->room.JoinRoom(room);
    int joined = 0;
    for (Client* racer : {&first, &second}) {
      const auto answer = NextOf(*racer, {Kind::joined, Kind::failed}, std::chrono::milliseconds(4000));
      ASSERT_TRUE(answer) << room;
      if (answer->kind == Kind::joined) {
        ++joined;
        EXPECT_EQ(answer->text, room);
      } else {
        // the directory refused the loser at once: it was not sent to the holder to be refused there
        EXPECT_EQ(answer->text.find("room's server"), std::string::npos) << room << ": " << answer->text;
      }
    }
    EXPECT_EQ(joined, 1) << room;
    ASSERT_TRUE(Next(master, Kind::playerEntered)) << room;
    EXPECT_EQ(master.room.players().size(), 2u) << room;
    EXPECT_FALSE(Got(master, Kind::playerEntered)) << room;
    // the room is full everywhere now
    const auto rooms = List(second);
    EXPECT_TRUE(std::none_of(rooms.begin(), rooms.end(),
                             [](const rooms::RoomInfo& info) { return info.players < 2 && info.open; }));
    for (Client* client : {&master, &first, &second}) {
      client->room.Disconnect();
      client->served = false;
    }
  }
}

TEST_F(RoomDirectoryTest, ASeatKeptForAPlayerWhoNeverArrivesIsFreeAgainAfterAWhile) {
  Host(0, "Ana", "Duel");
  Client& bo = On(1, "Bo");
  bo.room.JoinRoom("Duel");
  Serve();
  bo.served = false;  // Bo's program stops before it follows the redirect
  Client& cleo = On(2, "Cleo");
  cleo.room.JoinRoom("Duel");
  const auto full = Next(cleo, Kind::failed);
  ASSERT_TRUE(full);
  EXPECT_NE(full->text.find("full"), std::string::npos) << full->text;
  // the seat kept for Bo runs out after 5 s
  const auto end = Clock::now() + std::chrono::milliseconds(9000);
  std::optional<rooms::RoomEvent> answer;
  do {
    Got(cleo, Kind::roomList);  // a while between tries
    cleo.room.JoinRoom("Duel");
    answer = NextOf(cleo, {Kind::joined, Kind::failed});
  } while (answer && answer->kind == Kind::failed && Clock::now() < end);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->kind, Kind::joined) << answer->text;
}

TEST_F(RoomDirectoryTest, WithRedisDownAProcessServesItsOwnRoomsAndListsThemWhenItIsBack) {
  Client& ana = Host(0, "Ana", "Dune");
  Client& bo = On(1, "Bo");
  ASSERT_EQ(List(bo).size(), 1u);
  const int port = redis_.port();
  redis_.Stop();

  // the directory is down: process 0 says so, and still serves its own room
  Client& cleo = On(0, "Cleo");
  ana.room.LeaveRoom();
  ASSERT_TRUE(Next(ana, Kind::left));
  ana.room.CreateRoom("Sea");
  ASSERT_TRUE(Next(ana, Kind::joined));
  cleo.room.JoinRoom("Sea");
  ASSERT_TRUE(Next(cleo, Kind::joined)) << processes_[0]->log();
  const auto down = Health(cleo);
  EXPECT_EQ(down.directory, DirectoryState::down);
  EXPECT_NE(down.text.find("this process's rooms only"), std::string::npos) << down.text;
  EXPECT_NE(processes_[0]->log().find("this process's rooms only"), std::string::npos)
      << processes_[0]->log();
  EXPECT_TRUE(List(bo).empty());  // process 1 sees none of process 0's rooms
  const std::string first = "127.0.0.1:" + std::to_string(processes_[0]->port());
  const auto [downCode, downLine] = RunRooms({"--health", first});
  EXPECT_EQ(downCode, 1) << downLine;
  EXPECT_NE(downLine.find("directory down; rooms 1;"), std::string::npos) << downLine;

  // Redis is back, empty: the processes find it again and list their rooms anew
  ASSERT_TRUE(redis_.Start(port));
  const auto rooms = ListOnce(
      bo, [](const auto& listed) { return !listed.empty(); }, std::chrono::milliseconds(5000));
  ASSERT_EQ(rooms.size(), 1u) << processes_[0]->log() << processes_[1]->log();
  EXPECT_EQ(rooms[0].name, "Sea");
  EXPECT_EQ(rooms[0].players, 2);
  EXPECT_EQ(Health(cleo).directory, DirectoryState::up);
  const auto [upCode, upLine] = RunRooms({"--health", first});
  EXPECT_EQ(upCode, 0) << upLine;
  EXPECT_NE(upLine.find("directory up"), std::string::npos) << upLine;
}

}  // namespace

// velora-rooms on a loopback port, spoken to by real ENet clients.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "RoomsFixture.hpp"

namespace {

using rooms::CallTarget;
using rooms::ClientMessage;
using rooms::DropReason;
using rooms::LeaveReason;

// One velora-rooms alone, with small caps, so the tests reach them quickly.
class RoomServiceTest : public RoomClientsTest {
 protected:
  // The caps are given on the command line, so they hold for this process alone. RoomsProcess
  // leaves the port at 0 when the first line it reads is no listening line, and the assertion then
  // shows what the process wrote to stderr.
  void SetUp() override {
    server_ = std::make_unique<RoomsProcess>(
        std::vector<std::string>{"--max-message", "1024", "--message-rate", "20", "--byte-rate", "16384"});
    ASSERT_NE(server_->port(), 0) << server_->log();
  }

  // A client that connected and is in the lobby.
  Client& Connect(const std::string& name) {
    // Naming the base class is needed: this overload hides the one there, and a bare call with a
    // port would not compile. The base waits for the connected event before it returns.
    Client& client = RoomClientsTest::Connect(server_->port(), name);
    // ADD_FAILURE records the failure and goes on, since a fatal assertion needs a function that
    // returns void.
    if (!client.room.connected()) ADD_FAILURE() << server_->log();
    return client;
  }
  // Does not wait for the server's answer, so a test can also follow a client that is going to be
  // refused.
  Client& Start(const std::string& name, const std::string& version) {
    return RoomClientsTest::Start(server_->port(), name, version);
  }

  // Two clients in one room made by the first.
  std::pair<Client*, Client*> Pair(const std::string& room) {
    // Pointers to the clients stay good while more connect, because the base keeps each one in its
    // own heap allocation and only the vector of owners grows.
    Client& master = Connect("Ana");
    Client& other = Connect("Bo");
    master.room.CreateRoom(room);
    // The room must exist before the second client asks for it. Taking the joined and
    // playerEntered events here also keeps them out of the queues, where a later Next for the same
    // kind would find them first.
    EXPECT_TRUE(Next(master, Kind::joined));
    other.room.JoinRoom(master.room.roomName());
    EXPECT_TRUE(Next(other, Kind::joined));
    EXPECT_TRUE(Next(master, Kind::playerEntered));
    return {&master, &other};
  }

  // Destroyed before the clients, which belong to the base class, so the process gets its SIGTERM
  // while they still exist.
  std::unique_ptr<RoomsProcess> server_;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(RoomServiceTest, AWrongVersionOrNameIsRefusedWithAReason) {
  const struct {
    std::string version, name, reasonHolds;
  } cases[] = {
      {"v0.9", "Ana", "v1.0"},
      {"v1.0", "", "name"},
      {"v1.0", "Ana;Bo", "name"},
      {"v1.0", " Ana", "name"},
      {"v1.0", std::string(33, 'a'), "name"},
  };
  // Each case has a new client, as a refused one is disconnected. The expected word may stand
  // anywhere in the reason: v1.0 for the wrong version, "name" for the bad names.
  for (const auto& c : cases) {
    Client& client = Start(c.name, c.version);
    const auto refused = Next(client, Kind::refused);
    ASSERT_TRUE(refused) << c.version << " " << c.name;
    EXPECT_NE(refused->text.find(c.reasonHolds), std::string::npos) << refused->text;
    // Next leaves events of other kinds queued, so these two steps show that both events came, not
    // which came first.
    const auto dropped = Next(client, Kind::disconnected);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->drop, DropReason::refused);
    EXPECT_FALSE(client.room.connected());
  }
}

TEST_F(RoomServiceTest, TwoPlayersMeetByRandomJoinAndByNameAndTheListShowsTheRooms) {
  Client& ana = Connect("Ana");
  Client& bo = Connect("Bo");
  // no open room: the random join fails, so the player makes a room without a name
  ana.room.JoinRandom();
  const auto none = Next(ana, Kind::failed);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->request, ClientMessage::joinRandom);
  ana.room.CreateRoom("");
  const auto created = Next(ana, Kind::joined);
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->created);
  EXPECT_FALSE(created->text.empty());
  EXPECT_TRUE(ana.room.isMaster());

  // Ana's room is the only one, so the random join can only land there. Comparing with
  // created->text checks this without knowing the name the server chose.
  bo.room.JoinRandom();
  const auto joined = Next(bo, Kind::joined);
  ASSERT_TRUE(joined);
  EXPECT_FALSE(joined->created);
  EXPECT_EQ(joined->text, created->text);
  EXPECT_EQ(joined->masterId, ana.room.playerId());
  // Fatal, since the next lines index the list. The players are expected in the order they came
  // in.
  ASSERT_EQ(bo.room.players().size(), 2u);
  EXPECT_EQ(bo.room.players()[0].name, "Ana");
  EXPECT_EQ(bo.room.players()[1].name, "Bo");
  EXPECT_FALSE(bo.room.isMaster());
  const auto entered = Next(ana, Kind::playerEntered);
  ASSERT_TRUE(entered);
  EXPECT_EQ(entered->playerId, bo.room.playerId());
  EXPECT_EQ(entered->text, "Bo");

  // by name: a taken or badly formed name is refused, a free one is joined
  Client& cleo = Connect("Cleo");
  Client& dan = Connect("Dan");
  // The first bad name is that of Ana's room, which still exists; the second holds a `;`. Cleo
  // stays in the lobby after both failures and can then make Dune.
  for (const std::string& bad : {created->text, std::string("Dune;Sea")}) {
    cleo.room.CreateRoom(bad);
    const auto failed = Next(cleo, Kind::failed);
    ASSERT_TRUE(failed) << bad;
    EXPECT_EQ(failed->request, ClientMessage::createRoom);
  }
  cleo.room.CreateRoom("Dune");
  ASSERT_TRUE(Next(cleo, Kind::joined));
  dan.room.JoinRoom("Nowhere");
  ASSERT_TRUE(Next(dan, Kind::failed));
  dan.room.JoinRoom("Dune");
  const auto byName = Next(dan, Kind::joined);
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->masterId, cleo.room.playerId());

  Client& eve = Connect("Eve");
  eve.room.CreateRoom("Solo");
  ASSERT_TRUE(Next(eve, Kind::joined));
  eve.room.ListRooms();
  const auto list = Next(eve, Kind::roomList);
  ASSERT_TRUE(list);
  // The rooms are expected in the order they were made, holding 2, 2 and 1 players. Full rooms are
  // listed too: Ana's has 2 of 2.
  ASSERT_EQ(list->rooms.size(), 3u);
  EXPECT_EQ(list->rooms[0].name, created->text);
  EXPECT_EQ(list->rooms[1].name, "Dune");
  EXPECT_EQ(list->rooms[2].name, "Solo");
  EXPECT_EQ(list->rooms[0].players, 2);
  EXPECT_EQ(list->rooms[2].players, 1);
  for (const auto& room : list->rooms) EXPECT_EQ(room.maxPlayers, 2);

  // one process alone: its health names no directory
  eve.room.Health();
  const auto health = Next(eve, Kind::health);
  ASSERT_TRUE(health);
  EXPECT_EQ(health->directory, rooms::DirectoryState::none);
  // The counts follow from the steps above: three rooms, and Ana, Bo, Cleo, Dan and Eve make five
  // players.
  EXPECT_EQ(health->roomCount, 3u);
  EXPECT_EQ(health->playerCount, 5u);
}

TEST_F(RoomServiceTest, CallsReachAllTheOthersOrTheMasterWithTheirTrueSender) {
  auto [ana, bo] = Pair("Race");
  const auto args = Bytes("Ana;Bo");
  // The target `all` includes the caller, so Bo must get his own call back, with his own id as the
  // sender.
  bo->room.Call(CallTarget::all, "SendStartGame", args);
  for (Client* client : {ana, bo}) {
    const auto call = Next(*client, Kind::call);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->text, "SendStartGame");
    EXPECT_EQ(call->playerId, bo->room.playerId());
    EXPECT_EQ(call->bytes, args);
  }
  ana->room.Call(CallTarget::others, "SendSyncServer");
  const auto toOthers = Next(*bo, Kind::call);
  ASSERT_TRUE(toOthers);
  EXPECT_EQ(toOthers->playerId, ana->room.playerId());
  // The loop above took Ana's earlier call out of her queue, so a call found here could only be an
  // echo of her own. Got serves the clients for its full 300 ms before it says no.
  EXPECT_FALSE(Got(*ana, Kind::call));

  bo->room.Call(CallTarget::master, "AskJoinRoom", Bytes("Bo"));
  const auto toMaster = Next(*ana, Kind::call);
  ASSERT_TRUE(toMaster);
  EXPECT_EQ(toMaster->text, "AskJoinRoom");
  EXPECT_EQ(toMaster->playerId, bo->room.playerId());
  EXPECT_FALSE(Got(*bo, Kind::call));
}

TEST_F(RoomServiceTest, OnlyTheMasterClosesKicksOrMakesRoomObjectsAndOnlyAnOwnerStreams) {
  auto [ana, bo] = Pair("Race");
  // Bo joined second and is not the master. The three requests go out before an answer is read,
  // and Next takes the oldest failure first, so the loop also checks that the answers come in the
  // order of the requests.
  bo->room.CloseRoom();
  bo->room.Kick(ana->room.playerId());
  bo->room.Instantiate("PreSyncServer", true);
  for (const ClientMessage request :
       {ClientMessage::closeRoom, ClientMessage::kick, ClientMessage::instantiate}) {
    const auto refused = Next(*bo, Kind::failed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->request, request);
  }
  EXPECT_FALSE(Got(*ana, Kind::roomClosed));
  EXPECT_FALSE(Got(*ana, Kind::objectCreated));

  // the master's room object and the other player's own object, both seen by both
  ana->room.Instantiate("PreSyncServer", true);
  const auto masters = Next(*bo, Kind::objectCreated);
  ASSERT_TRUE(masters);
  EXPECT_EQ(masters->text, "PreSyncServer");
  EXPECT_EQ(masters->playerId, ana->room.playerId());
  // Ana's own copy has to leave her queue here. Otherwise the Next for Bo's object below would
  // return this one, with Ana's id.
  ASSERT_TRUE(Next(*ana, Kind::objectCreated));
  bo->room.Instantiate("PreSyncClient");
  const auto bos = Next(*ana, Kind::objectCreated);
  ASSERT_TRUE(bos);
  EXPECT_EQ(bos->playerId, bo->room.playerId());
  ASSERT_TRUE(Next(*bo, Kind::objectCreated));

  // An object has the same id for both players: the one from Bo's event also serves for Ana's
  // stream below.
  bo->room.Stream(masters->objectId, Bytes("not mine"));
  const auto notOwner = Next(*bo, Kind::failed);
  ASSERT_TRUE(notOwner);
  EXPECT_EQ(notOwner->request, ClientMessage::stream);
  EXPECT_FALSE(Got(*ana, Kind::stream));
  ana->room.Stream(masters->objectId, Bytes("picture"));
  const auto state = Next(*bo, Kind::stream);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->objectId, masters->objectId);
  EXPECT_EQ(state->playerId, ana->room.playerId());
  EXPECT_EQ(state->bytes, Bytes("picture"));

  // the master leaves: the other player takes over the room and its room objects, and may now close it
  ana->room.LeaveRoom();
  ASSERT_TRUE(Next(*ana, Kind::left));
  const auto gone = Next(*bo, Kind::playerLeft);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->reason, LeaveReason::left);
  const auto master = Next(*bo, Kind::masterChanged);
  ASSERT_TRUE(master);
  EXPECT_EQ(master->masterId, bo->room.playerId());
  EXPECT_TRUE(bo->room.isMaster());
  // Nobody else is left to receive the stream, so the sign that Bo now owns the object is that no
  // failure comes back. His four earlier failures were already taken.
  bo->room.Stream(masters->objectId, Bytes("now mine"));
  EXPECT_FALSE(Got(*bo, Kind::failed));
  bo->room.CloseRoom();
  EXPECT_TRUE(Next(*bo, Kind::roomClosed));
}

TEST_F(RoomServiceTest, AThirdPlayerCannotJoinAFullOrClosedRoomAndAKickedOneIsBackInTheLobby) {
  auto [ana, bo] = Pair("Duo");
  Client& cleo = Connect("Cleo");
  cleo.room.JoinRoom("Duo");
  const auto full = Next(cleo, Kind::failed);
  ASSERT_TRUE(full);
  EXPECT_NE(full->text.find("full"), std::string::npos);

  ana->room.Kick(bo->room.playerId());
  const auto kicked = Next(*bo, Kind::left);
  ASSERT_TRUE(kicked);
  EXPECT_EQ(kicked->reason, LeaveReason::kicked);
  EXPECT_FALSE(bo->room.inRoom());
  const auto seen = Next(*ana, Kind::playerLeft);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, LeaveReason::kicked);

  // With Bo gone the room has a free seat, so the refusal that follows must speak of closing and
  // no longer of a full room.
  ana->room.CloseRoom();
  ASSERT_TRUE(Next(*ana, Kind::roomClosed));
  cleo.room.JoinRoom("Duo");
  const auto closed = Next(cleo, Kind::failed);
  ASSERT_TRUE(closed);
  EXPECT_NE(closed->text.find("closed"), std::string::npos);
  // The only room has a free seat but is closed, so the random join must pass it over.
  cleo.room.JoinRandom();
  const auto noRandom = Next(cleo, Kind::failed);
  ASSERT_TRUE(noRandom);
  EXPECT_EQ(noRandom->request, ClientMessage::joinRandom);
  EXPECT_FALSE(cleo.room.inRoom());
}

TEST_F(RoomServiceTest, APlayerWhoVanishesIsReportedToTheOtherWithinThreeSeconds) {
  auto [ana, bo] = Pair("Race");
  bo->served = false;  // Bo's program stops: it answers nothing more
  const auto start = Clock::now();
  // Waits longer than the limit checked below, so a report after four seconds still arrives and
  // fails on its time, rather than as a missing event.
  const auto gone = Next(*ana, Kind::playerLeft, std::chrono::milliseconds(5000));
  const auto waited = Clock::now() - start;
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->playerId, bo->room.playerId());
  EXPECT_EQ(gone->reason, LeaveReason::disconnected);
  EXPECT_LT(waited, std::chrono::milliseconds(3000));
  EXPECT_EQ(ana->room.players().size(), 1u);
}

TEST_F(RoomServiceTest, MalformedOversizedAndFloodingClientsAreDroppedAndHarmNobodyElse) {
  auto [ana, bo] = Pair("Race");

  // datagrams that are not ENet at all
  const int udp = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server_->port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (const std::string& junk : {std::string(), std::string(1, '\xff'), std::string(1400, 'x')})
    sendto(udp, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(udp);

  const std::string header = {'V', 'R', 1};
  // Explicit lengths keep the zero bytes, at which a string made from a bare literal would end.
  // Two literals are split because a hex escape takes in the hex digits after it: `\x00` followed
  // directly by `Ab` would be read as one escape.
  const struct {
    std::string what;
    std::string bytes;
    DropReason drop;
  } cases[] = {
      {"too short for a header", "VR", DropReason::malformed},
      {"another version", std::string("VR\x02\x02", 4), DropReason::malformed},
      {"no such message", header + '\x63', DropReason::malformed},
      {"a second hello", header + std::string("\x01\x00\x00\x00\x00", 5), DropReason::malformed},
      {"a text longer than the message",
       header + std::string("\x04\xff\x00"
                            "Ab",
                            5),
       DropReason::malformed},
      {"bytes left over", header + std::string("\x02\x00", 2), DropReason::malformed},
      {"a call to no one", header + std::string("\x09\x07\x01\x00X\x00\x00", 7), DropReason::malformed},
      {"a seat ticket that is none",
       header + std::string("\x0c\x01\x00X\x03\x00"
                            "abc",
                            9),
       DropReason::malformed},
      {"over the size cap", header + '\x02' + std::string(1100, '\0'), DropReason::oversized},
  };
  for (const auto& c : cases) {
    // A fresh client per case, because the drop ends the connection. The last case is 3 + 1 + 1100
    // = 1104 bytes, over the --max-message of 1024, and must count as oversized, not malformed.
    Client& bad = Connect("Mallory");
    bad.room.SendRaw({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
    const auto dropped = Next(bad, Kind::disconnected);
    ASSERT_TRUE(dropped) << c.what;
    EXPECT_EQ(dropped->drop, c.drop) << c.what;
  }

  // a flood of room lists, and one of stream bytes into a room
  Client& flood = Connect("Flood");
  // The requests are made without polling in between, and 200 is ten times the --message-rate of
  // 20.
  for (int i = 0; i < 200; ++i) flood.room.ListRooms();
  const auto flooded = Next(flood, Kind::disconnected);
  ASSERT_TRUE(flooded);
  EXPECT_EQ(flooded->drop, DropReason::flooding);
  Client& streamer = Connect("Stream");
  streamer.room.CreateRoom("Noise");
  ASSERT_TRUE(Next(streamer, Kind::joined));
  const std::vector<std::uint8_t> state(1000, 7);  // 36 of them pass the message burst, not the byte burst
  // The states add up to 36,000 bytes of payload against a --byte-rate of 16384. No object was
  // made first, so the drop must come without a stream that has an owner.
  for (int i = 0; i < 36; ++i) streamer.room.Stream(1, state);
  const auto streamFlood = Next(streamer, Kind::disconnected);
  ASSERT_TRUE(streamFlood);
  EXPECT_EQ(streamFlood->drop, DropReason::flooding);

  // the server and the players in a room are as they were
  EXPECT_TRUE(server_->running());
  ana->room.Call(CallTarget::others, "SendSyncServer");
  const auto call = Next(*bo, Kind::call);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->playerId, ana->room.playerId());
  // Ana and Bo were served during the waits above, so a loss caused by the other clients would be
  // in their queues by now.
  EXPECT_FALSE(Got(*ana, Kind::playerLeft));
  EXPECT_FALSE(Got(*bo, Kind::disconnected));
  Client& late = Connect("Late");
  late.room.ListRooms();
  const auto list = Next(late, Kind::roomList);
  ASSERT_TRUE(list);
  // Noise is gone with the streamer, its only player, which leaves Race.
  ASSERT_EQ(list->rooms.size(), 1u);
  EXPECT_EQ(list->rooms[0].name, "Race");
  EXPECT_NE(server_->log().find("dropped: a malformed message"), std::string::npos);
}

}  // namespace

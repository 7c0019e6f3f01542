#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RoomClient.hpp"
#include "core/Modules.hpp"
#include "core/RaceBase.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"

class MessageFindOpponent;
class MessageNetwork;
class MessageRoom;
class SendViewEnemyNew;

// The game's connection to the room service and the race it plays there: the room membership,
// the player names of the room, the start handshake and the live-view objects. Room events are
// taken once a frame, in its update; every callback runs on the main thread.
class NetworkMagnager : public RaceBase {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  // The game version the service must know.
  static constexpr const char* gameVersion = "v1.0";
  // The room service as "HOST:PORT", or "" when the race is off; asked when the game first goes
  // online (the session sets it: it may start a local service then).
  static inline std::function<std::string()> roomServer;

  // The dialogs that take the service's answers, and where the opponent's picture is shown.
  platform::Ref<MessageFindOpponent> messageFindBox;
  platform::Ref<MessageNetwork> messageNetworkBox;
  platform::Ref<MessageRoom> messageRoomBox;
  platform::Ref<platform::Image> imageShowLive;
  // This device's live-view object (sends) and the opponent's (receives).
  platform::Ref<SendViewEnemyNew> syncWrite, syncRead;

  // The latest race decided in this session: "won", "lost" or "broken", and the opponent.
  struct RaceTally {
    std::string result, opponent;
  };
  static inline RaceTally lastRace;

  static NetworkMagnager* Instance();
  // Connecting or connected: the session keeps a headless game's frames to the wall clock.
  static bool Online();

  // Connects with gameVersion and namePlayOnline unless connected or connecting; false (logged)
  // when the race is off or no connection can start.
  bool Connect();
  bool connected() const { return client_ && client_->connected(); }
  bool inLobby() const { return connected() && !client_->inRoom(); }
  bool inRoom() const { return client_ && client_->inRoom(); }
  bool isMaster() const { return client_ && client_->isMaster(); }
  int roomPlayers() const { return client_ ? static_cast<int>(client_->players().size()) : 0; }
  const std::string& roomName() const;
  std::uint32_t RoundTripMs() const { return client_ ? client_->RoundTripMs() : 0; }
  // The last room list the service sent.
  const std::vector<rooms::RoomInfo>& roomList() const { return rooms_; }
  // The opponent's name as the service knows it ("" when alone).
  std::string OpponentName() const;

  // Requests; who asked gets the answer (the quick match or the room list).
  enum class Asker { quickMatch, roomList };
  void JoinRandom(Asker asker);
  void CreateRoom(Asker asker, std::string_view name);
  void JoinRoom(Asker asker, std::string_view name);
  void ListRooms();
  // Leaves the room for the open room `name` (the quick match's).
  void SwitchRoom(std::string_view name);

  // The master starts the race: the room closes to newcomers and the handshake begins.
  void StartGame();
  // The master sends the other player out of the room.
  void KickPlayer();
  void CancelRoom() override;
  void ResetRoom() override;
  // Sends this player's avatar to the others, or says there is none.
  void SyncAvatar();
  void DisconectNetwork();
  // The items joined with `separator`, none after the last; and the pieces of `text` between separators.
  static std::string ImportDataArray(const Modules::TextList& list, std::string_view separator);
  static Modules::TextList ExportDataArray(std::string_view text, char separator);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Handle(const rooms::RoomEvent& event);
  void HandleCall(const rooms::RoomEvent& event);
  void Joined(const rooms::RoomEvent& event);
  void Failed(const rooms::RoomEvent& event);
  void OtherPlayerLeft();
  void ConnectionLost();
  void StartRace();
  void Send(rooms::CallTarget target, std::string_view name, std::string_view text = {});
  // A live-view object of the room, made when the service reports it.
  void ObjectCreated(const rooms::RoomEvent& event);
  SendViewEnemyNew* FindView(std::string_view name) const;
  // The race is decided on this device: the counters and the tally, saved at once.
  void Broken(std::string opponent);

  std::unique_ptr<rooms::RoomClient> client_;
  bool connecting_ = false;
  bool switching_ = false;  // the room is left for another: no reset
  Asker asker_ = Asker::quickMatch;
  std::vector<rooms::RoomInfo> rooms_;
  std::string opponent_;  // of the race under way
};

/*
 * Keeps the shared list of rooms in Redis through one blocking hiredis connection. Each public
 * call turns its arguments into strings, lets Run() send them with a Lua script behind the common
 * prelude, and reads the reply into an optional. A null context_ is the down state: calls then
 * come back empty, and only Reconnect() leaves that state. The scripts keep the room hashes, the
 * claims and the two sorted sets in step, so a change to one key usually needs settle() or
 * forget() with it.
 */
#include "RoomDirectory.hpp"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <memory>

#include "platform/Log.hpp"

namespace rooms {
namespace {

// How long one call may wait for Redis, and how long a seat kept for a redirected player waits
// for it to arrive at the holder.
constexpr std::chrono::milliseconds kCallTimeout{250};
// Reconnect() blocks its caller while it connects, so tries are spaced: with an unreachable Redis,
// each second holds at most one wait for a connection.
constexpr std::chrono::milliseconds kReconnectEvery{1000};
// A claim's score is the time it runs out: one made at 10000 ms scores 15000, counts as a taken
// seat until then and is dropped by the next script that calls claimed() for the room.
constexpr std::uint32_t kClaimMs = 5000;
// Every key starts so; keys of one room are room:NAME and claims:NAME, the room's orders are the
// sorted sets rooms (every room) and joinable (open with a free seat), both by serial number.
constexpr std::string_view kPrefix = "velora-rooms:";

// Shared by every script: ARGV[1] is the key prefix.
constexpr std::string_view kPrelude = R"lua(
local p = ARGV[1]
local function now()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
-- the seats claims keep, after the claims that ran out are dropped
local function claimed(name, at)
  local claims = p .. 'claims:' .. name
  redis.call('ZREMRANGEBYSCORE', claims, '-inf', at)
  return redis.call('ZCARD', claims)
end
local function free(name, max, at)
  local key = p .. 'room:' .. name
  return redis.call('HGET', key, 'open') == '1' and
         tonumber(redis.call('HGET', key, 'players') or '0') + claimed(name, at) < max
end
-- a room is in joinable exactly while it is open with a seat free
local function settle(name, max, at)
  if free(name, max, at) then
    redis.call('ZADD', p .. 'joinable', redis.call('HGET', p .. 'room:' .. name, 'serial'), name)
  else
    redis.call('ZREM', p .. 'joinable', name)
  end
end
local function forget(name)
  redis.call('ZREM', p .. 'rooms', name)
  redis.call('ZREM', p .. 'joinable', name)
end
local function claim(name, ticket, at, claimMs, max)
  local claims = p .. 'claims:' .. name
  redis.call('ZADD', claims, at + claimMs, ticket)
  redis.call('PEXPIRE', claims, math.max(claimMs, redis.call('PTTL', p .. 'room:' .. name)))
  settle(name, max, at)
end
)lua";

// ARGV: prefix, name ("" for one of the directory's), holder, ttl, max
constexpr std::string_view kCreate = R"lua(
local name, holder, ttl, max = ARGV[2], ARGV[3], tonumber(ARGV[4]), tonumber(ARGV[5])
local serial = redis.call('INCR', p .. 'serial')
if name == '' then
  name = '#' .. serial
  while redis.call('EXISTS', p .. 'room:' .. name) == 1 do
    serial = redis.call('INCR', p .. 'serial')
    name = '#' .. serial
  end
elseif redis.call('EXISTS', p .. 'room:' .. name) == 1 then
  return {0, 'a room of that name exists'}
end
local key = p .. 'room:' .. name
redis.call('HSET', key, 'holder', holder, 'players', 1, 'open', 1, 'serial', serial)
redis.call('PEXPIRE', key, ttl)
redis.call('ZADD', p .. 'rooms', serial, name)
settle(name, max, now())
return {1, name, holder}
)lua";

// ARGV: prefix, name, holder, ticket ("" for none), max; 1 when the player may enter
constexpr std::string_view kSeat = R"lua(
local name, holder, ticket, max = ARGV[2], ARGV[3], ARGV[4], tonumber(ARGV[5])
local key = p .. 'room:' .. name
-- a room the directory does not list as this holder's: the holder decides alone
if redis.call('HGET', key, 'holder') ~= holder then return 1 end
local at = now()
local claims = p .. 'claims:' .. name
local kept = ticket ~= '' and redis.call('ZSCORE', claims, ticket)
if kept and tonumber(kept) > at then
  redis.call('ZREM', claims, ticket)
elseif not free(name, max, at) then
  return 0
end
redis.call('HINCRBY', key, 'players', 1)
settle(name, max, at)
return 1
)lua";

// ARGV: prefix, name ("" for the oldest open room), asker, ticket, max, claim ms
constexpr std::string_view kClaim = R"lua(
local name, asker, ticket, max, claimMs = ARGV[2], ARGV[3], ARGV[4], tonumber(ARGV[5]), tonumber(ARGV[6])
local at = now()
if name ~= '' then
  local holder = redis.call('HGET', p .. 'room:' .. name, 'holder')
  -- an entry of this asker's that it no longer holds is one it left behind when it restarted
  if not holder or holder == asker then return {0, 'no room of that name'} end
  if redis.call('HGET', p .. 'room:' .. name, 'open') ~= '1' then return {0, 'the room is closed'} end
  if not free(name, max, at) then return {0, 'the room is full'} end
  claim(name, ticket, at, claimMs, max)
  return {1, name, holder}
end
local after = '-inf'
while true do
  local batch = redis.call('ZRANGEBYSCORE', p .. 'joinable', after, '+inf', 'WITHSCORES', 'LIMIT', 0, 100)
  if #batch == 0 then return {0, 'no open room'} end
  for i = 1, #batch, 2 do
    name = batch[i]
    after = '(' .. batch[i + 1]
    local holder = redis.call('HGET', p .. 'room:' .. name, 'holder')
    if not holder then
      forget(name)
    elseif free(name, max, at) then
      if holder == asker then
        redis.call('HINCRBY', p .. 'room:' .. name, 'players', 1)
        settle(name, max, at)
      else
        claim(name, ticket, at, claimMs, max)
      end
      return {1, name, holder}
    else
      settle(name, max, at)
    end
  end
end
)lua";

// ARGV: prefix, holder, ttl, max, then name, players, open for each room; the names held elsewhere
constexpr std::string_view kPut = R"lua(
local holder, ttl, max = ARGV[2], tonumber(ARGV[3]), tonumber(ARGV[4])
local at = now()
local lost = {}
for i = 5, #ARGV, 3 do
  local name, players, open = ARGV[i], tonumber(ARGV[i + 1]), ARGV[i + 2]
  local key = p .. 'room:' .. name
  local held = redis.call('HGET', key, 'holder')
  if held and held ~= holder then
    table.insert(lost, name)
  elseif players == 0 then
    redis.call('DEL', key, p .. 'claims:' .. name)
    forget(name)
  else
    if not held then
      local serial = redis.call('INCR', p .. 'serial')
      redis.call('HSET', key, 'holder', holder, 'serial', serial)
      redis.call('ZADD', p .. 'rooms', serial, name)
    end
    redis.call('HSET', key, 'players', players, 'open', open)
    redis.call('PEXPIRE', key, ttl)
    redis.call('PEXPIRE', p .. 'claims:' .. name, ttl)
    settle(name, max, at)
  end
end
return lost
)lua";

// ARGV: prefix, limit; name, players, open for each room
constexpr std::string_view kList = R"lua(
local limit = tonumber(ARGV[2])
local out = {}
local after = '-inf'
while #out < 3 * limit do
  local batch = redis.call('ZRANGEBYSCORE', p .. 'rooms', after, '+inf', 'WITHSCORES', 'LIMIT', 0, 100)
  if #batch == 0 then break end
  for i = 1, #batch, 2 do
    local name = batch[i]
    after = '(' .. batch[i + 1]
    local fields = redis.call('HMGET', p .. 'room:' .. name, 'players', 'open')
    if not fields[1] then
      forget(name)
    elseif #out < 3 * limit then
      table.insert(out, name)
      table.insert(out, tonumber(fields[1]))
      table.insert(out, fields[2] == '1' and 1 or 0)
    end
  end
end
return out
)lua";

// Microseconds must stay below one million, so whole seconds are split off first: 250 ms gives {0,
// 250000} and 1500 ms gives {1, 500000}.
timeval ToTimeval(std::chrono::milliseconds ms) {
  return {static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>(ms.count() % 1000 * 1000)};
}

// Copies the text by its length, since a Redis string may hold zero bytes. Nil, arrays and other
// types give an empty string.
std::string Str(const redisReply* reply) {
  if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS ||
      reply->type == REDIS_REPLY_ERROR)
    return {reply->str, reply->len};
  if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
  return {};
}

// A script's answer {ok, room, holder} or {0, reason}.
std::optional<RoomDirectory::Answer> ReadAnswer(const redisReply* reply) {
  // A reply of another shape counts as no answer, which callers treat like a directory that is
  // down. A refusal needs two elements, an acceptance three.
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 2) return std::nullopt;
  RoomDirectory::Answer answer;
  answer.ok = reply->element[0]->type == REDIS_REPLY_INTEGER && reply->element[0]->integer == 1;
  if (!answer.ok) {
    answer.reason = Str(reply->element[1]);
    return answer;
  }
  if (reply->elements < 3) return std::nullopt;
  answer.room = Str(reply->element[1]);
  answer.holder = Str(reply->element[2]);
  return answer;
}

// freeReplyObject also frees the nested elements, so only the outermost reply may be owned this
// way.
struct ReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

}  // namespace

RoomDirectory::RoomDirectory(std::string host, int port, std::string holder, std::uint32_t ttlMs)
    : host_(std::move(host)), holder_(std::move(holder)), port_(port), ttlMs_(ttlMs) {
  downWhy_ = "not connected yet";
  downSince_ = Clock::now();
  // Set one full interval back so that the Reconnect() below is not held off by its own rate
  // limit. A failed first try leaves the object usable and down.
  lastTry_ = Clock::now() - kReconnectEvery;
  Reconnect();
}

RoomDirectory::~RoomDirectory() {
  if (context_) redisFree(context_);
}

std::string RoomDirectory::Status() const {
  const std::string where = "room directory at " + host_ + ":" + std::to_string(port_);
  if (up()) return where + " up; rooms of every process are found from here, as " + holder_;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - downSince_).count();
  return where + " unreachable for " + std::to_string(seconds) + " s (" + downWhy_ +
         "): serving this process's rooms only";
}

// False also means that the directory was up already or that it is too soon to try, so a caller
// that wants the present state must ask up().
bool RoomDirectory::Reconnect() {
  if (up() || Clock::now() - lastTry_ < kReconnectEvery) return false;
  lastTry_ = Clock::now();
  redisContext* context = redisConnectWithTimeout(host_.c_str(), port_, ToTimeval(kCallTimeout));
  // hiredis reports most failures in a context it still hands out. Its error text is copied before
  // the context is freed.
  if (!context || context->err) {
    downWhy_ = context ? context->errstr : "out of memory";
    if (context) redisFree(context);
    return false;
  }
  // The timeout given on connecting covers only the connecting; this one bounds each later read
  // and write, without which a silent Redis would hold up the whole server.
  redisSetTimeout(context, ToTimeval(kCallTimeout));
  // Status() looks at context_, so it must be set before the log line is made.
  context_ = context;
  platform::Log(Status());
  return true;
}

// Needs a live context_. The error text reaches it as a string of its own, so it survives the
// redisFree. Setting lastTry_ makes the first reconnect wait a whole interval.
void RoomDirectory::Down(const std::string& why) {
  redisFree(context_);
  context_ = nullptr;
  downWhy_ = why;
  downSince_ = lastTry_ = Clock::now();
  platform::Log(Status());
}

// The reply belongs to the caller, which wraps it in Reply. Null stands for a directory that is
// down, a lost connection or a failed script.
redisReply* RoomDirectory::Run(std::string_view script, const std::vector<std::string>& args) {
  if (!context_) return nullptr;
  const std::string body = std::string(kPrelude) + std::string(script);
  const std::string prefix(kPrefix);
  // The 0 says that no KEYS follow, so the prefix becomes ARGV[1] and the first of args ARGV[2].
  // The pointers lead into body, prefix and args, which must outlive the command; explicit lengths
  // let names hold spaces or quotes.
  std::vector<const char*> argv = {"EVAL", body.c_str(), "0", prefix.c_str()};
  std::vector<std::size_t> lengths = {4, body.size(), 1, prefix.size()};
  for (const std::string& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  auto* reply = static_cast<redisReply*>(
      redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()));
  // Without a reply the hiredis context is in error and cannot be used again, so Down() throws it
  // away.
  if (!reply) {
    Down(context_->errstr);
    return nullptr;
  }
  // The connection still works after a script error, so only this call goes unanswered and the
  // directory stays up.
  if (reply->type == REDIS_REPLY_ERROR) {
    platform::Log("room directory: a script failed: " + Str(reply));
    freeReplyObject(reply);
    return nullptr;
  }
  return reply;
}

// The script writes the room with one player, its creator, so the caller must not seat or publish
// that player again.
std::optional<RoomDirectory::Answer> RoomDirectory::Create(std::string_view name) {
  const Reply reply(
      Run(kCreate, {std::string(name), holder_, std::to_string(ttlMs_), std::to_string(kMaxPlayers)}));
  return reply ? ReadAnswer(reply.get()) : std::nullopt;
}

// Success already counts the player in the directory. With max 4, three players and one live
// claim, an empty ticket gets false because 3 + 1 is not below 4, while the claim's own ticket is
// redeemed and makes it four players.
std::optional<bool> RoomDirectory::Seat(std::string_view room, std::string_view ticket) {
  const Reply reply(
      Run(kSeat, {std::string(room), holder_, std::string(ticket), std::to_string(kMaxPlayers)}));
  if (!reply || reply->type != REDIS_REPLY_INTEGER) return std::nullopt;
  return reply->integer == 1;
}

std::optional<RoomDirectory::Answer> RoomDirectory::Claim(std::string_view room, std::string_view ticket) {
  const Reply reply(Run(kClaim, {std::string(room), holder_, std::string(ticket), std::to_string(kMaxPlayers),
                                 std::to_string(kClaimMs)}));
  auto answer = reply ? ReadAnswer(reply.get()) : std::nullopt;
  // The script does not send the ticket back, so it is added here for the redirect that carries it
  // to the client.
  if (answer) answer->ticket = ticket;
  return answer;
}

// After the prefix and these three values, each room takes three arguments, which is why the
// script's loop starts at ARGV[5] and steps by 3. The given count replaces the directory's own, so
// this also corrects counts that drifted apart; claims stay and are still counted on top.
void RoomDirectory::Put(const std::vector<Held>& rooms) {
  std::vector<std::string> args = {holder_, std::to_string(ttlMs_), std::to_string(kMaxPlayers)};
  for (const Held& room : rooms) {
    args.push_back(room.name);
    args.push_back(std::to_string(room.players));
    args.push_back(room.open ? "1" : "0");
  }
  const Reply reply(Run(kPut, args));
  if (!reply || reply->type != REDIS_REPLY_ARRAY) return;
  // The same name comes back on every refresh while another process holds it; insert() reports it
  // as new only once, which keeps the log short.
  for (std::size_t i = 0; i < reply->elements; ++i)
    if (const std::string name = Str(reply->element[i]); lost_.insert(name).second)
      platform::Log("room directory: the name " + platform::Quoted(name) +
                    " is another process's now; this process's room of that name is not listed");
}

// The script answers with a flat array of name, players and open, so six elements make two rooms.
// The directory stores no maximum, hence kMaxPlayers is filled in here.
std::optional<std::vector<RoomInfo>> RoomDirectory::List(std::size_t limit) {
  const Reply reply(Run(kList, {std::to_string(limit)}));
  if (!reply || reply->type != REDIS_REPLY_ARRAY) return std::nullopt;
  std::vector<RoomInfo> rooms;
  for (std::size_t i = 0; i + 2 < reply->elements; i += 3)
    rooms.push_back({Str(reply->element[i]), static_cast<int>(reply->element[i + 1]->integer), kMaxPlayers,
                     reply->element[i + 2]->integer == 1});
  return rooms;
}

}  // namespace rooms

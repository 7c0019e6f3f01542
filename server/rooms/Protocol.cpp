/*
 * Builds and parses room messages one field at a time. Writer appends to a buffer that its
 * constructor has already given a header. Reader walks a view of the received bytes, and its field
 * reads all go through Take, so after one failed read the later ones yield zero or empty. Callers
 * can therefore read a whole message and check once at the end. The view is not a copy: the
 * received bytes must outlive the Reader.
 */
#include "Protocol.hpp"

#include <algorithm>

namespace rooms {

Writer& Writer::U8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

Writer& Writer::U16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  return *this;
}

Writer& Writer::U32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
  return *this;
}

Writer& Writer::Text(std::string_view text) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return Bytes({data, text.size()});
}

Writer& Writer::Bytes(std::span<const std::uint8_t> bytes) {
  // The prefix and the bytes appended must use the same cut length, or the reader would lose its
  // place in the fields that follow.
  const std::size_t length = std::min<std::size_t>(bytes.size(), 0xFFFF);
  U16(static_cast<std::uint16_t>(length));
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
  return *this;
}

Reader::Reader(std::span<const std::uint8_t> message) {
  if (message.size() < kHeaderSize || message[0] != 'V' || message[1] != 'R' || message[2] != kVersion) {
    ok_ = false;
    return;
  }
  type_ = message[3];
  rest_ = message.subspan(kHeaderSize);
}

// With 3 bytes left, Take(4) returns nothing and drops those 3, so a later U8 gives 0 and not a
// stray byte.
std::span<const std::uint8_t> Reader::Take(std::size_t count) {
  if (!ok_ || rest_.size() < count) {
    ok_ = false;
    rest_ = {};
    return {};
  }
  const auto taken = rest_.first(count);
  rest_ = rest_.subspan(count);
  return taken;
}

std::uint8_t Reader::U8() {
  const auto bytes = Take(1);
  return bytes.empty() ? 0 : bytes[0];
}

std::uint16_t Reader::U16() {
  const auto bytes = Take(2);
  // Low byte first: 0x34 0x12 reads as 0x1234.
  return bytes.empty() ? 0 : static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Reader::U32() {
  const auto bytes = Take(4);
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  return value;
}

std::string Reader::Text() {
  const auto bytes = Take(U16());
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Reader::Bytes() {
  const auto bytes = Take(U16());
  return {bytes.begin(), bytes.end()};
}

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == ' ' || name.back() == ' ') return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control bytes
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == ';';
  });
}

bool IsValidTicket(std::string_view ticket) {
  return ticket.size() == kTicketLength && std::all_of(ticket.begin(), ticket.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace rooms

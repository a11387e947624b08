#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace vesk {

struct Message {
  int protocol = 0;  // the server
  int sub = 0;       // the message within that protocol
  Record record;

  bool operator==(const Message&) const = default;
};

// A frame is a 4-byte big-endian length and then that many bytes of JSON; see docs/server.md.
namespace wire {

constexpr std::size_t kMaxBody = 65'536;
using Header = std::array<unsigned char, 4>;

// The whole frame, or nothing for a message that is too long.
std::optional<std::string> encode(const Message& message);

// Nothing for what a sound peer never sends; the caller then hangs up.
std::optional<std::size_t> bodySize(const Header& header);
std::optional<Message> decode(std::string_view body);

}  // namespace wire
}  // namespace vesk

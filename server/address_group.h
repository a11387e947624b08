#pragma once

namespace asio::ip {
class address;
}

namespace vesk::server {

// What the per-address limits count a peer by: an IPv4 address itself, and an IPv6 one by its /64,
// which a single host is often given whole.
asio::ip::address addressGroup(const asio::ip::address& address);

}  // namespace vesk::server

#include "server/address_group.h"

#include <asio/ip/address.hpp>

#include <algorithm>

namespace vesk::server {

asio::ip::address addressGroup(const asio::ip::address& address) {
  if (!address.is_v6()) return address;
  const asio::ip::address_v6 v6 = address.to_v6();
  // A server that listens on both kinds sees an IPv4 peer in this form.
  if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6);
  asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return asio::ip::address_v6(bytes);
}

}  // namespace vesk::server

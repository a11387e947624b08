#include "platform/native_bridge.h"

#include <arpa/inet.h>
#include <gio/gio.h>
#include <netdb.h>
#include <sodium.h>

#include <array>

#include "base/files.h"
#include "base/log.h"

namespace vesk {
namespace {

constexpr std::size_t kIdBytes = 16;

std::string newDeviceId() {
  std::array<unsigned char, kIdBytes> bits;
  randombytes_buf(bits.data(), bits.size());
  std::array<char, 2 * kIdBytes + 1> hex;
  return sodium_bin2hex(hex.data(), hex.size(), bits.data(), bits.size());
}

}  // namespace

DesktopBridge::DesktopBridge(const std::filesystem::path& dataFolder, const Log& log)
    : idFile_(dataFolder / "device-id"), log_(log) {
  if (sodium_init() < 0) log_.error("can't start libsodium");
}

std::string DesktopBridge::GetUUID() {
  if (!id_.empty()) return id_;
  const auto stored = readFile(idFile_);
  if (stored) id_ = stored->substr(0, stored->find_first_of(" \r\n"));
  if (!id_.empty()) return id_;

  id_ = newDeviceId();
  // The id leads to the player's account: a file that can't be read today is not replaced.
  std::error_code ignored;
  const bool unreadable = !stored && std::filesystem::exists(idFile_, ignored);
  if (unreadable || !writeFile(idFile_, id_ + "\n")) {
    log_.error("can't keep the device id in {}", idFile_.string());
  }
  return id_;
}

std::string DesktopBridge::GetDomainIP(const std::string& host) {
  const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) return "";
  std::array<char, INET_ADDRSTRLEN> text{};
  ::getnameinfo(found->ai_addr, found->ai_addrlen, text.data(), text.size(), nullptr, 0,
                NI_NUMERICHOST);
  ::freeaddrinfo(found);
  return text.data();
}

void DesktopBridge::OpenWinUrl(const std::string& url) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return;
  log_.print("OpenWinUrl failed: {}", error->message);
  g_error_free(error);
}

}  // namespace vesk

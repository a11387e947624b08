#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vesk {

class Log;

// The native side of the app. Each platform has its own set of functions; the game reaches them
// through PlatformBrigeFun (sys/platform_brige_fun.h), which picks the set.
class NativeBridge {
 public:
  // Nothing when the call failed; an empty text from a method that has no result.
  using Answer = std::optional<std::string>;
  using AndroidArgument = std::variant<int, std::string>;
  enum class AndroidResult { Nothing, Text };

  virtual ~NativeBridge() = default;

  // The desktop.
  virtual std::string GetUUID() = 0;
  virtual std::string GetDomainIP(const std::string& host) = 0;
  virtual void OpenWinUrl(const std::string& url) = 0;

  // A static method of the Android bridge class.
  virtual Answer callAndroid(std::string_view method, const AndroidArgument& argument,
                             AndroidResult result) = 0;
  // A class method of the iOS bridge class; its text goes under the key "arg1".
  virtual Answer callIos(std::string_view method, const std::optional<std::string>& arg1) = 0;
};

class DesktopBridge final : public NativeBridge {
 public:
  DesktopBridge(const std::filesystem::path& dataFolder, const Log& log);

  // 128 random bits in hexadecimal, made once and kept in the data folder.
  std::string GetUUID() override;
  // Empty when the name has no IPv4 address.
  std::string GetDomainIP(const std::string& host) override;
  void OpenWinUrl(const std::string& url) override;

  Answer callAndroid(std::string_view, const AndroidArgument&, AndroidResult) override {
    return std::nullopt;
  }
  Answer callIos(std::string_view, const std::optional<std::string>&) override {
    return std::nullopt;
  }

 private:
  std::filesystem::path idFile_;
  const Log& log_;
  std::string id_;
};

}  // namespace vesk

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>

namespace vesk {

// Fetches files over HTTPS, or plain HTTP from this machine, one after the other, on a connection
// that it keeps open. A redirect is followed only to HTTPS.
class Downloader {
 public:
  struct Error : std::runtime_error {
    using runtime_error::runtime_error;
  };
  using Progress = std::function<void(float percent)>;

  // A stop request makes the running download fail at once.
  explicit Downloader(std::stop_token stop);
  ~Downloader();

  // Blocks. Throws Error when the file does not arrive whole or is longer than `maxSize`, or when
  // the URL asks for plain HTTP from another machine.
  std::string fetch(const std::string& url, std::uint64_t maxSize, const Progress& progress = {});

 private:
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace vesk

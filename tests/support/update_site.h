#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vesk::test {

using Files = std::map<std::string, std::string>;  // contents by path

std::string manifestOf(std::int64_t version, const Files& files, const std::string& address = "");

// A web server on loopback that hosts updates.
class UpdateSite {
 public:
  enum class Fault {
    None,
    Missing,
    Cut,     // hangs up halfway through the file
    Silent,  // takes the request and never answers
  };

  UpdateSite();
  ~UpdateSite();

  std::string address() const;
  // The files with their manifest and version file.
  void publish(std::int64_t version, const Files& files);
  void serve(const std::string& path, const std::string& contents);
  void spoil(const std::string& path, Fault fault);
  // The paths asked for since the last call.
  std::vector<std::string> takeRequests();

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace vesk::test

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/connection.h"
#include "sdk/tips.h"

namespace vesk {

class Log;
class Vesk_EventMgr;
struct Words;

// The account and logic connections. It turns their changes into bus events and hands each
// received message to the handler of its two numbers, whichever connection it came on. It never
// retries: that is the login's business.
class Sdk {
 public:
  using Handler = std::function<void(const Record&)>;

  Sdk(std::unique_ptr<Connection> account, std::unique_ptr<Connection> logic, Vesk_EventMgr& bus,
      const Words& words, Tips tips, const Log& log);
  Sdk(const Sdk&) = delete;
  Sdk& operator=(const Sdk&) = delete;

  void onConnect_Account(const std::string& address, int port);
  void onConnect_Logic(const std::string& address, int port);
  void onSend_Account(int protocol, int sub, Record record);
  void onSend_Logic(int protocol, int sub, Record record);
  void onClose_Account();  // fires no event, so the overlay stays up for the rest of the login
  void onClose_Logic();
  // Replaces the pair's earlier handler. The name is for the log.
  void onRegister(int protocol, int sub, std::string name, Handler handler);

  // Once a frame, or sooner while it says that an answer is on its way.
  bool poll();

 private:
  struct Registered {
    std::string name;
    Handler handler;
  };

  void deliver(const char* callback, const Message& message);

  std::unique_ptr<Connection> account_;
  std::unique_ptr<Connection> logic_;
  const Words& words_;
  Tips tips_;
  const Log& log_;
  std::map<std::pair<int, int>, Registered> ProtocolFun_;
};

}  // namespace vesk

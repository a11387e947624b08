#include "sdk/sdk.h"

#include "base/log.h"
#include "vesk/Vesk_eventMgr/event_mgr.h"
#include "vesk/edit/words.h"

namespace vesk {
namespace {

template <Vesk_Events E>
std::function<void()> announce(const char* callback, Vesk_EventMgr& bus, const Log& log,
                               std::function<void()> first = {}) {
  return [callback, &bus, &log, first = std::move(first)] {
    log.print("//{}", callback);
    if (first) first();
    bus.fire<E>();
  };
}

}  // namespace

Sdk::Sdk(std::unique_ptr<Connection> account, std::unique_ptr<Connection> logic, Vesk_EventMgr& bus,
         const Words& words, Tips tips, const Log& log)
    : account_(std::move(account)),
      logic_(std::move(logic)),
      words_(words),
      tips_(std::move(tips)),
      log_(log) {
  using enum Vesk_Events;
  const auto& hide = tips_.hideOverlay;
  account_->setListener({
      announce<CC_ACCOUNT_SERVER_CONNECT_SUCCESS>("Connect_Success_Account", bus, log, hide),
      announce<CC_ACCOUNT_SERVER_CONNECT_FAIL>("Connect_Faild_Account", bus, log, hide),
      announce<CC_ACCOUNT_SERVER_CONNECT_CLOSE>("Connect_Close_Account", bus, log, hide),
      [this](const Message& message) { deliver("Recv_Account", message); },
  });
  logic_->setListener({
      announce<CC_LOGIC_SERVER_CONNECT_SUCCESS>("Connect_Success_Logic", bus, log),
      announce<CC_LOGIC_SERVER_CONNECT_FAIL>("Connect_Faild_Logic", bus, log),
      announce<CC_LOGIC_SERVER_CONNECT_CLOSE>("Connect_Close_Logic", bus, log),
      [this](const Message& message) { deliver("Recv_Logic", message); },
  });
}

void Sdk::onConnect_Account(const std::string& address, int port) {
  log_.print("//onConnect_Account {} {}", address, port);
  tips_.showOverlay(words_.PleaseWait);
  account_->connect(address, port);
}

void Sdk::onConnect_Logic(const std::string& address, int port) {
  log_.print("//onConnect_Logic {} {}", address, port);
  logic_->connect(address, port);
}

void Sdk::onSend_Account(int protocol, int sub, Record record) {
  log_.print("//Send_Account-- {} {}", protocol, sub);
  account_->send({protocol, sub, std::move(record)});
}

void Sdk::onSend_Logic(int protocol, int sub, Record record) {
  log_.print("//Send_Logic-- {} {}", protocol, sub);
  logic_->send({protocol, sub, std::move(record)});
}

void Sdk::onClose_Account() {
  log_.print("//onClose_Account");
  account_->drop();
}

void Sdk::onClose_Logic() {
  log_.print("//onClose_Logic");
  logic_->close();
}

void Sdk::onRegister(int protocol, int sub, std::string name, Handler handler) {
  log_.print("//onRegister {} {} {}", protocol, sub, name);
  ProtocolFun_[{protocol, sub}] = {std::move(name), std::move(handler)};
}

bool Sdk::poll() {
  account_->poll();
  logic_->poll();
  return account_->isWaiting() || logic_->isWaiting();
}

void Sdk::deliver(const char* callback, const Message& message) {
  log_.print("//{}-- {} {}", callback, message.protocol, message.sub);
  const auto entry = ProtocolFun_.find({message.protocol, message.sub});
  if (entry == ProtocolFun_.end()) {
    return log_.print("{} {} {} 收到协议,但是没有处理字符串", callback, message.protocol,
                      message.sub);
  }
  log_.print("//{} {}", entry->second.name, message.record.tree());
  entry->second.handler(message.record);
}

}  // namespace vesk

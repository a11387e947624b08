#include "platform/protected_storage.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vesk {
namespace {

template <class Object>
auto owned(Object* object) {
  return std::unique_ptr<Object, void (*)(gpointer)>(object, g_object_unref);
}

bool storeInKeyring(const std::string& name, const std::string& secret, GCancellable* cancel) {
  const auto service = owned(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancel, nullptr));
  if (!service) return false;
  const auto keyring = owned(secret_collection_for_alias_sync(
      service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancel, nullptr));
  if (!keyring || secret_collection_get_locked(keyring.get())) return false;

  static constexpr SecretSchema kSchema{
      "vesk.Credential", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
  return secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, ("Vesk " + name).c_str(),
                                    secret.c_str(), cancel, nullptr, "name", name.c_str(), nullptr);
}

// The service answers over D-Bus and may take seconds, so a thread does the waiting.
class SecretServiceStorage final : public ProtectedStorage {
 public:
  ~SecretServiceStorage() override { g_cancellable_cancel(cancel_.get()); }

  void store(const std::string& name, const std::string& secret) override {
    const std::lock_guard lock(mutex_);
    waiting_[name] = secret;
    changed_.notify_one();
  }

 private:
  void work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
      const auto entry = waiting_.extract(waiting_.begin());
      lock.unlock();
      if (!storeInKeyring(entry.key(), entry.mapped(), cancel_.get())) {
        fallback_.store(entry.key(), entry.mapped());
      }
      lock.lock();
    }
  }

  std::unique_ptr<GCancellable, void (*)(gpointer)> cancel_ = owned(g_cancellable_new());
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::map<std::string, std::string> waiting_;
  MemoryProtectedStorage fallback_;
  std::jthread worker_{[this](const std::stop_token& stop) { work(stop); }};
};

}  // namespace

std::unique_ptr<ProtectedStorage> makeSecretServiceStorage() {
  return std::make_unique<SecretServiceStorage>();
}

}  // namespace vesk

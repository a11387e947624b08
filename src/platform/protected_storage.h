#pragma once

#include <map>
#include <memory>
#include <string>

namespace vesk {

// Where credentials go: never into a plain file or a log.
class ProtectedStorage {
 public:
  virtual ~ProtectedStorage() = default;
  // Replaces the secret of that name and returns at once. A failure is not reported.
  virtual void store(const std::string& name, const std::string& secret) = 0;
};

class MemoryProtectedStorage final : public ProtectedStorage {
 public:
  void store(const std::string& name, const std::string& secret) override {
    secrets[name] = secret;
  }

  std::map<std::string, std::string> secrets;
};

// The desktop's secret service. Without one, or while its keyring is locked, the secrets stay in
// memory: nothing reads them back, so they are not worth a password prompt.
std::unique_ptr<ProtectedStorage> makeSecretServiceStorage();

}  // namespace vesk

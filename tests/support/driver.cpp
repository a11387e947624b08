#include "support/driver.h"

#include "base/files.h"

namespace vesk::test {

Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      backend_({std::round(kDesignSize.width * options_.pixelScale),
                std::round(options_.height * options_.pixelScale)},
               options_.renders) {
  reopen();
}

void Driver::reopen() {
  game_.reset();
  game_ = std::make_unique<Game>(Host{
      .backend = backend_,
      .clock = clock,
      .log = log,
      .config = options_.config,
      .platform = options_.platform,
      .language = options_.language,
      .assetsFolder = options_.assetsFolder.empty() ? shippedAssetsFolder() : options_.assetsFolder,
      .dataFolder = folder.path(),
      .seed = options_.seed,
  });
}

void Driver::step(double seconds) {
  clock.advance(seconds);
  game_->tick(seconds);
}

}  // namespace vesk::test

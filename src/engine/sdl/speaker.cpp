/*
 * Plays effects and music through SDL_mixer, or hands out a silent speaker when the device can't
 * be opened. Effects are kept compressed, decoded on first play and mixed with the music, and the
 * mix then passes through the limiter on the audio thread. That thread shares limiter_, which
 * dictates the order of setup and teardown.
 */
#include <SDL_mixer.h>

#include "base/files.h"
#include "engine/headless.h"
#include "engine/limiter.h"
#include "engine/sdl/window.h"

namespace vesk::sdl {
namespace {

int level(float volume) {
  return static_cast<int>(volume * Limiter::kHeadroom * MIX_MAX_VOLUME);
}

class Mixer final : public Speaker {
 public:
  // audio_ is declared before isOpen_, so the subsystem is up before the device is opened.
  Mixer() : isOpen_(audio_ && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
    if (!isOpen_) return;
    Mix_Init(MIX_INIT_MP3);  // here, because the decoding threads would race to do it
    Mix_AllocateChannels(kVoices);
    // Channel -1 means all those allocated, so this must follow the allocation.
    Mix_Volume(-1, level(1));
    Mix_VolumeMusic(level(1));
    Mix_SetPostMix(
        [](void* limiter, Uint8* stream, int bytes) {
          // The length is in bytes, the limiter takes 16-bit samples: 4096 bytes are 2048 samples.
          static_cast<Limiter*>(limiter)->process(
              {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2});
        },
        &limiter_);
  }
  ~Mixer() override {
    if (!isOpen_) return;
    // Unhooked first, so that the audio thread no longer reaches the limiter.
    Mix_SetPostMix(nullptr, nullptr);
    music_.reset();
    Mix_CloseAudio();
    Mix_Quit();
  }

  bool isOpen() const { return isOpen_; }

  // Decoded, an effect takes five times the room, so it stays compressed until it is first played.
  std::unique_ptr<Clip> decode(const std::filesystem::path& file) override {
    auto clip = std::make_unique<Chunk>();
    clip->file = readFile(file).value_or("");
    // Decodes once as a test and drops the samples. An unreadable file is empty here, fails too
    // and gives null.
    return clip->decode() ? std::move(clip) : nullptr;
  }
  void play(int voice, Clip& clip, bool loop) override {
    auto& chunk = static_cast<Chunk&>(clip);
    if (!chunk.samples) chunk.samples = chunk.decode();
    // Counts repeats, so 0 plays once, while Mix_PlayMusic below counts plays and needs 1.
    Mix_PlayChannel(voice, chunk.samples.get(), loop ? -1 : 0);
  }
  bool isBusy(int voice) const override { return Mix_Playing(voice) != 0; }
  void setPaused(int voice, bool paused) override { paused ? Mix_Pause(voice) : Mix_Resume(voice); }
  void stop(int voice) override { Mix_HaltChannel(voice); }
  void setEffectsVolume(float volume) override { Mix_Volume(-1, level(volume)); }

  bool playMusic(const std::filesystem::path& file, bool loop) override {
    music_.reset(Mix_LoadMUS(file.c_str()));
    return music_ && Mix_PlayMusic(music_.get(), loop ? -1 : 1) == 0;
  }
  // Freeing the music also halts it.
  void stopMusic() override { music_.reset(); }
  void setMusicVolume(float volume) override { Mix_VolumeMusic(level(volume)); }

 private:
  struct Chunk : Clip {
    using Samples = Owned<Mix_Chunk, Mix_FreeChunk>;
    Samples decode() const {
      // Reads straight from the string's bytes; the final 1 makes the mixer close the reader.
      return Samples(
          Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    }
    std::string file;
    Samples samples;
  };

  Limiter limiter_;  // before the device opens, as its thread uses it
  Subsystem audio_{SDL_INIT_AUDIO};
  bool isOpen_;
  Owned<Mix_Music, Mix_FreeMusic> music_;
};

}  // namespace

std::unique_ptr<Speaker> openSpeaker() {
  if (auto mixer = std::make_unique<Mixer>(); mixer->isOpen()) return mixer;
  return std::make_unique<SilentSpeaker>();
}

}  // namespace vesk::sdl

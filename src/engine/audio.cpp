/*
 * Plays effects from decoded clips, and one piece of music, through a Speaker. While a decoding
 * task runs it writes into clips_, so settle(), which waits for it and logs what failed, has to
 * come before any other use of that map. An effect is found by comparing its SoundId with those of
 * the voices, so an id finds nothing once its voice has gone to another effect.
 */
#include "engine/audio.h"

#include "base/log.h"
#include "base/parallel.h"
#include "base/search_paths.h"

namespace vesk {

Audio::~Audio() {
  settle();
}

void Audio::preloadEffects(const std::vector<std::string>& files) {
  settle();
  std::vector<Clips::iterator> fresh;
  for (const std::string& file : files) {
    // A file asked for before, even one that failed, isn't decoded again. Map iterators stay valid
    // while entries are added, so the task can write through them.
    if (const auto [entry, isNew] = clips_.try_emplace(file); isNew) fresh.push_back(entry);
  }
  decoding_ = std::async(std::launch::async, [this, fresh = std::move(fresh)] {
    parallelFor(fresh.size(), [&](std::size_t i) {
      if (const auto path = paths_.find(fresh[i]->first)) fresh[i]->second = speaker_.decode(*path);
    });
    return fresh;
  });
}

void Audio::settle() {
  // get() leaves the future invalid, so each failure is logged once.
  if (!decoding_.valid()) return;
  for (const auto& entry : decoding_.get()) {
    if (!entry->second) log_.error("can't load the sound {}", entry->first);
  }
}

SoundId Audio::playEffect(const std::string& file, bool loop) {
  settle();
  if (!clips_.contains(file)) {
    preloadEffects({file});
    settle();
  }
  const auto& clip = clips_[file];
  if (!clip) return SoundId::None;
  const int voice = freeVoice();
  // Ids count up from 1: None is never given out, and a smaller id means an older effect, which
  // freeVoice() relies on.
  voices_[voice] = {SoundId{++played_}, loop};
  speaker_.play(voice, *clip, loop);
  return voices_[voice].id;
}

// With every voice busy the oldest effect gives way, a loop last of all.
int Audio::freeVoice() const {
  for (int voice = 0; voice < Speaker::kVoices; ++voice) {
    if (!speaker_.isBusy(voice)) return voice;
  }
  const auto oldest = std::ranges::min_element(
      voices_, {}, [](const Voice& voice) { return std::pair(voice.loops, voice.id); });
  return static_cast<int>(oldest - voices_.begin());
}

std::optional<int> Audio::voiceOf(SoundId id) const {
  const auto voice = std::ranges::find(voices_, id, &Voice::id);
  // A voice that has not played yet holds None as well, so None must not count as found.
  if (id == SoundId::None || voice == voices_.end()) return std::nullopt;
  return static_cast<int>(voice - voices_.begin());
}

void Audio::pauseEffect(SoundId id) {
  if (const auto voice = voiceOf(id)) speaker_.setPaused(*voice, true);
}

void Audio::resumeEffect(SoundId id) {
  if (const auto voice = voiceOf(id)) speaker_.setPaused(*voice, false);
}

void Audio::stopEffect(SoundId id) {
  if (const auto voice = voiceOf(id)) speaker_.stop(*voice);
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.f, 1.f);
  speaker_.setEffectsVolume(effectsVolume_);
}

void Audio::preloadMusic(const std::string& file) {
  if (!paths_.find(file)) log_.error("can't find the music {}", file);
}

void Audio::playMusic(const std::string& file, bool loop) {
  stopMusic();
  const auto path = paths_.find(file);
  if (path && speaker_.playMusic(*path, loop)) {
    // Set only on success; after a failure it stays empty, as stopMusic() left it.
    music_ = file;
  } else {
    log_.error("can't play the music {}", file);
  }
}

void Audio::stopMusic() {
  speaker_.stopMusic();
  music_.clear();
}

void Audio::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  speaker_.setMusicVolume(musicVolume_);
}

}  // namespace vesk

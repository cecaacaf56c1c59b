/*
 * Turns gameplay events into sound through a Mixer. Start opens the device, loads the files and
 * connects the events; from then on each event calls Play, which looks up the effect's handle and
 * passes it on unless the board is paused or the effect has just played. Until the device is open,
 * open_ keeps playback, pausing and volume changes away from the mixer.
 */
#include "app/audio/SoundBoard.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

#include "engine/log/Log.h"
#include "game/economy/GameplayEvents.h"

namespace app {

using Corvanith::GameName::GameplayEvents;

namespace {

// A file that is not there gets a plainer message than the decoder's.
Mixer::Loaded Load(const std::filesystem::path& file, const std::function<Mixer::Loaded()>& load) {
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing too.
    std::error_code ignored;
    Mixer::Loaded loaded = std::filesystem::is_regular_file(file, ignored) ? load() : Mixer::Loaded{-1, "missing"};
    if (!loaded.ok()) engine::Log::Error(fmt::format("sound {}: {}; it stays silent", file.string(), loaded.error));
    return loaded;
}

}  // namespace

SoundBoard::SoundBoard(std::unique_ptr<Mixer> mixer, std::filesystem::path folder, Clock clock)
    : mixer_(std::move(mixer)), folder_(std::move(folder)), clock_(std::move(clock)) {}

SoundBoard::~SoundBoard() {
    // Disconnect first: no effect may be asked for while the mixer closes.
    connections_.clear();
    if (open_) mixer_->Close();
}

double SoundBoard::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SoundBoard::Start() {
    if (open_) return true;
    if (std::string why = mixer_->Open(); !why.empty()) {
        // open_ stays false here, so a later Start tries the device again.
        engine::Log::Info(fmt::format("sound: {}; playing without sound", why));
        return false;
    }
    // Set before ApplyVolumes, which does nothing while it is false. The volumes go first so that
    // the music, started at the end of LoadAll, does not begin at another level.
    open_ = true;
    ApplyVolumes();
    LoadAll();
    Listen();
    return true;
}

void SoundBoard::LoadAll() {
    for (std::string_view name : kEffects) {
        const std::filesystem::path file = folder_ / (std::string(name) + std::string(kExtension));
        // A failed load leaves no entry in effects_, and Play returns quietly for a name it cannot
        // find.
        if (Mixer::Loaded loaded = Load(file, [&] { return mixer_->LoadEffect(file); }); loaded.ok())
            effects_.emplace(name, loaded.handle);
    }
    const std::filesystem::path music = folder_ / (std::string(kMusic) + std::string(kExtension));
    if (Mixer::Loaded loaded = Load(music, [&] { return mixer_->LoadMusic(music); }); loaded.ok())
        mixer_->PlayMusicLooped(loaded.handle);
}

void SoundBoard::Listen() {
    connections_.push_back(GameplayEvents::ItemCollectedEvent.Connect([this] { Play("pickup"); }));
    connections_.push_back(GameplayEvents::ItemDroppedEvent.Connect([this] { Play("drop"); }));
    connections_.push_back(GameplayEvents::ItemSoldEvent.Connect([this](int) { Play("sale"); }));
    connections_.push_back(GameplayEvents::CashCollectedEvent.Connect([this](int) { Play("cash"); }));
    connections_.push_back(GameplayEvents::PurchasedEvent.Connect([this] { Play("purchase"); }));
    connections_.push_back(GameplayEvents::RefusedEvent.Connect([this](engine::Transform*) { Play("refusal"); }));
    connections_.push_back(GameplayEvents::ItemStampedEvent.Connect([this](engine::Transform*) { Play("stamp"); }));
}

void SoundBoard::SetPaused(bool paused) {
    // Only a change reaches the mixer, so the same state may be passed again and again.
    if (!open_ || paused == paused_) return;
    paused_ = paused;
    mixer_->SetPaused(paused);
}

void SoundBoard::Play(std::string_view effect) {
    if (!open_ || paused_) return;
    const auto loaded = effects_.find(effect);
    if (loaded == effects_.end()) return;
    const double now = clock_();
    auto last = lastPlayed_.find(effect);
    // A dropped repeat does not renew the time, so a steady stream still sounds: of requests at
    // 0.00, 0.03 and 0.06 seconds the first and third play.
    if (last != lastPlayed_.end() && now - last->second < kBurstSeconds) return;
    if (last == lastPlayed_.end()) last = lastPlayed_.emplace(std::string(effect), now).first;
    last->second = now;
    mixer_->PlayEffect(loaded->second);
}

void SoundBoard::SetVolumes(float music, float effects, bool muted) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
    muted_ = muted;
    // Before the device is open this only stores the values, and Start applies them.
    ApplyVolumes();
}

void SoundBoard::ApplyVolumes() {
    if (!open_) return;
    mixer_->SetMusicVolume(muted_ ? 0.0f : musicVolume_);
    mixer_->SetEffectsVolume(muted_ ? 0.0f : effectsVolume_);
}

}  // namespace app

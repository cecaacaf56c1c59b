// The SDL2_mixer back end on SDL's dummy audio driver (a device that plays into nothing): every
// shipped sound decodes, a file that is not audio is refused with a reason, and a driver that
// does not exist is reported instead of opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/audio/SdlMixer.h"
#include "app/audio/SoundBoard.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"

namespace {

namespace fs = std::filesystem;

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::optional<std::string> old_;
};

class AppSdlMixer : public testing::Test {
protected:
    void SetUp() override {
        if (std::string why = mixer_.Open(); !why.empty()) GTEST_SKIP() << "SDL's dummy audio driver: " << why;
    }
    AudioDriver driver_{"dummy"};
    app::SdlMixer mixer_;
};

TEST_F(AppSdlMixer, EveryShippedSoundDecodes) {
    const fs::path sounds = fs::path(testsupport::ShippedAssets()) / "sounds";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        SCOPED_TRACE(entry.path().string());
        const bool music = entry.path().stem() == app::SoundBoard::kMusic;
        const app::Mixer::Loaded loaded = music ? mixer_.LoadMusic(entry.path()) : mixer_.LoadEffect(entry.path());
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_GE(loaded.handle, 0);
        ++files;
    }
    EXPECT_EQ(files, int(app::SoundBoard::kEffects.size()) + 1);
    // Played on a device that plays into nothing: only that it does not fail matters.
    mixer_.SetEffectsVolume(0.5f);
    mixer_.PlayEffect(0);
    mixer_.PlayEffect(99);  // an unknown handle is ignored
}

TEST_F(AppSdlMixer, AFileThatIsNotAudioIsRefusedWithAReason) {
    const fs::path file = fs::path(testsupport::FreshFolder("sdl-mixer-broken")) / "pickup.ogg";
    std::ofstream(file) << "not a sound";
    for (const bool music : {false, true}) {
        SCOPED_TRACE(music ? "music" : "effect");
        const app::Mixer::Loaded loaded = music ? mixer_.LoadMusic(file) : mixer_.LoadEffect(file);
        EXPECT_FALSE(loaded.ok());
        EXPECT_LT(loaded.handle, 0);
    }
}

TEST(AppSdlMixerDevice, ADriverThatDoesNotExistIsReportedNotOpened) {
    AudioDriver driver("nosuchdriver");
    app::SdlMixer mixer;
    const std::string why = mixer.Open();
    EXPECT_NE(why.find("nosuchdriver"), std::string::npos) << why;
    EXPECT_FALSE(mixer.LoadEffect(fs::path(testsupport::ShippedAssets()) / "sounds" / "pickup.ogg").ok());
}

}  // namespace

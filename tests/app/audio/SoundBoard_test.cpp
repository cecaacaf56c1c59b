// The sound board over a recording mixer: every shipped sound file is loaded, each gameplay
// moment plays its own effect, a burst of one moment plays once, the volumes and mute reach
// the mixer, a missing or undecodable file costs only its own sound, no device means silence,
// and a board that is gone hears nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/audio/FakeMixer.h"
#include "app/audio/SoundBoard.h"
#include "app/audio/SoundSettings.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "engine/log/ScopedLogCapture.h"
#include "game/economy/GameplayEvents.h"
#include "game/settings/Settings.h"

namespace {

namespace fs = std::filesystem;
using audiotest::FakeMixer;
using audiotest::MixerLog;
using Corvanith::GameName::GameplayEvents;

// Drives the sound board with real gameplay events and reads back what reached the mixer from a
// shared log. Each test builds a board over a folder, starts it, raises events and compares the
// log's lists of loads, plays, volumes and pauses. The log and the hand-moved clock belong to the
// fixture, so they outlive the board and can still be read once it is gone. Time stands still
// unless a test moves it, which decides whether two equal events count as one burst.
fs::path ShippedSounds() { return fs::path(testsupport::ShippedAssets()) / "sounds"; }

// Pairs the name an effect has in the mixer's log with a call that raises its event, so tests can
// loop over the pairs.
struct Moment {
    const char* effect;
    std::function<void()> raise;
};

// Each gameplay moment and the effect it is heard as.
const std::vector<Moment>& Moments() {
    // The order matters: a test that raises them all compares the played list entry by entry. The
    // null arguments will do because these tests look at which sound is played, not at who caused
    // it.
    static const std::vector<Moment> moments = {
        {"pickup", [] { GameplayEvents::SendItemCollectedEvent(); }},
        {"drop", [] { GameplayEvents::SendItemDroppedEvent(); }},
        {"sale", [] { GameplayEvents::SendItemSoldEvent(12); }},
        {"cash", [] { GameplayEvents::SendCashCollectedEvent(40); }},
        {"purchase", [] { GameplayEvents::SendPurchasedEvent(); }},
        {"refusal", [] { GameplayEvents::SendRefusedEvent(nullptr); }},
        {"stamp", [] { GameplayEvents::SendItemStampedEvent(nullptr); }},
    };
    return moments;
}

class AppSoundBoard : public testing::Test {
protected:
    // A non-empty refuseOpen is the reason the mixer gives for not opening, and undecodable lists
    // file names it refuses to load. The mixer shares log_ with the fixture, and the clock
    // callback reads now_ afresh at each call, so a test can move time after the board is built.
    std::unique_ptr<app::SoundBoard> Board(const fs::path& folder, std::string refuseOpen = "",
                                           std::set<std::string> undecodable = {}) {
        return std::make_unique<app::SoundBoard>(
            std::make_unique<FakeMixer>(log_, std::move(refuseOpen), std::move(undecodable)), folder,
            [this] { return now_; });
    }
    // Raises every moment, far enough apart that none is taken for a burst.
    void RaiseEveryMoment() {
        for (const Moment& moment : Moments()) {
            now_ += 1.0;
            moment.raise();
        }
    }
    std::size_t Errors() const { return logs_.Count(engine::LogLevel::Error); }

    std::shared_ptr<MixerLog> log_ = std::make_shared<MixerLog>();
    double now_ = 100.0;
    // Captures from before a board exists, so errors logged while it starts are counted too.
    engine::ScopedLogCapture logs_;
};

TEST_F(AppSoundBoard, LoadsEveryShippedFileAndLoopsTheMusic) {
    auto board = Board(ShippedSounds());
    ASSERT_TRUE(board->Start());
    std::set<std::string> shipped, loaded;
    // Comparing the two sets of file names catches both directions: a shipped file that is not
    // loaded and a loaded name that is not shipped.
    for (const auto& entry : fs::directory_iterator(ShippedSounds())) shipped.insert(entry.path().filename());
    for (const auto& file : log_->effects) loaded.insert(file.filename());
    for (const auto& file : log_->music) loaded.insert(file.filename());
    EXPECT_EQ(loaded, shipped) << "a shipped file nobody plays, or a sound that is not shipped";
    EXPECT_EQ(log_->music, std::vector<fs::path>{ShippedSounds() / "music.ogg"}) << "the music streams as music";
    EXPECT_EQ(log_->looped, std::vector<std::string>{"music"});
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(AppSoundBoard, EachMomentPlaysItsOwnEffect) {
    auto board = Board(ShippedSounds());
    ASSERT_TRUE(board->Start());
    std::set<std::string> heard;
    for (const Moment& moment : Moments()) {
        SCOPED_TRACE(moment.effect);
        // Emptied for each moment, so the comparison below proves that this event played one
        // effect and nothing else.
        log_->played.clear();
        now_ += 1.0;
        moment.raise();
        EXPECT_EQ(log_->played, std::vector<std::string>{moment.effect});
        heard.insert(moment.effect);
    }
    // The names are gathered in a set, so two moments sharing one effect would leave it smaller
    // than the effect list.
    EXPECT_EQ(heard.size(), app::SoundBoard::kEffects.size()) << "an effect no moment plays";
    // Moments without a sound of their own stay quiet.
    log_->played.clear();
    GameplayEvents::SendUpgradeEvent();
    GameplayEvents::SendShopOpenEvent();
    EXPECT_TRUE(log_->played.empty());
}

TEST_F(AppSoundBoard, ABurstOfOneMomentPlaysOnceAndOtherMomentsStillPlay) {
    auto board = Board(ShippedSounds());
    ASSERT_TRUE(board->Start());
    // All six pickups fall at the same instant: the first is heard and the other five are dropped.
    // The sale still plays because each effect has its own burst time.
    for (int item = 0; item < 6; ++item) GameplayEvents::SendItemCollectedEvent();
    GameplayEvents::SendItemSoldEvent(5);
    // At 0.6 of the burst time after the pickup that was heard, this one is still dropped. The
    // next step brings the distance to 1.2 of it, so the pickup after that plays. Measured from
    // the dropped request it would be 0.6 again and stay silent.
    now_ += app::SoundBoard::kBurstSeconds * 0.6;
    GameplayEvents::SendItemCollectedEvent();
    EXPECT_EQ(log_->played, (std::vector<std::string>{"pickup", "sale"}));
    // A burst is measured from the last time the effect was heard, not from the last request,
    // so a steady stream of pickups still ticks.
    now_ += app::SoundBoard::kBurstSeconds * 0.6;
    GameplayEvents::SendItemCollectedEvent();
    EXPECT_EQ(std::count(log_->played.begin(), log_->played.end(), "pickup"), 2);
}

TEST_F(AppSoundBoard, VolumesAndMuteReachTheMixer) {
    auto board = Board(ShippedSounds());
    // Called before the start on purpose: the board has to remember the values and hand them over
    // once the mixer is open.
    board->SetVolumes(0.25f, 0.75f, false);
    EXPECT_TRUE(log_->musicVolumes.empty()) << "nothing reaches a mixer that is not open";
    ASSERT_TRUE(board->Start());
    ASSERT_FALSE(log_->musicVolumes.empty());
    EXPECT_FLOAT_EQ(log_->musicVolumes.back(), 0.25f) << "set before the start, applied at it";
    EXPECT_FLOAT_EQ(log_->effectsVolumes.back(), 0.75f);

    struct Case {
        float music, effects;
        bool muted;
        float heardMusic, heardEffects;
    };
    // Muting sends zero for both volumes, and the second case shows that the same values come back
    // without it. The third goes out of range at both ends: 1.5 is heard as 1 and -0.2 as 0.
    for (const Case& c : {Case{0.5f, 0.4f, true, 0.0f, 0.0f}, Case{0.5f, 0.4f, false, 0.5f, 0.4f},
                          Case{1.5f, -0.2f, false, 1.0f, 0.0f}, Case{0.0f, 1.0f, false, 0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.music << " " << c.effects << (c.muted ? " muted" : ""));
        board->SetVolumes(c.music, c.effects, c.muted);
        EXPECT_FLOAT_EQ(log_->musicVolumes.back(), c.heardMusic);
        EXPECT_FLOAT_EQ(log_->effectsVolumes.back(), c.heardEffects);
    }
}

// The sound holds while the window is minimised or left and goes on after, once each way;
// nothing new starts meanwhile.
TEST_F(AppSoundBoard, PausingHoldsTheSoundAndPlaysNothingNewUntilResumed) {
    auto board = Board(ShippedSounds());
    board->SetPaused(true);
    EXPECT_TRUE(log_->pauses.empty()) << "nothing reaches a mixer that is not open";
    ASSERT_TRUE(board->Start());
    // The repeated calls must not reach the mixer: after the start, two pauses and two resumes
    // leave just one true and one false in the log.
    board->SetPaused(true);
    board->SetPaused(true);
    // Time moves on before the sale, so a burst cannot be the reason for the silence; only the
    // pause can.
    now_ += 1.0;
    GameplayEvents::SendItemSoldEvent(5);
    EXPECT_TRUE(log_->played.empty()) << "an effect started while paused";
    board->SetPaused(false);
    board->SetPaused(false);
    EXPECT_EQ(log_->pauses, (std::vector<bool>{true, false}));
    now_ += 1.0;
    GameplayEvents::SendItemSoldEvent(5);
    EXPECT_EQ(log_->played, std::vector<std::string>{"sale"});
}

// The settings panel's volumes and mute reach the mixer at once, and the board starts with
// what the settings held before the window opened.
TEST_F(AppSoundBoard, TheSettingsVolumesAndMuteReachTheMixer) {
    using Corvanith::GameName::Settings;
    using Corvanith::GameName::SettingsValues;
    // These settings are shared by the whole process, so the old values are kept here and set
    // again in the last line, for the tests that follow.
    Settings& settings = Settings::Shared();
    const SettingsValues before = settings.values();
    SettingsValues start = before;
    start.musicVolume = 0.3f;
    start.effectsVolume = 0.9f;
    start.muted = false;
    settings.Set(start);

    auto board = Board(ShippedSounds());
    // The wiring is made before the start, so the first volumes the mixer gets are already those
    // of the settings. It holds on to the board, and being declared later it also goes first.
    auto wiring = std::make_unique<app::SoundSettings>(*board);
    ASSERT_TRUE(board->Start());
    EXPECT_FLOAT_EQ(log_->musicVolumes.back(), 0.3f);
    EXPECT_FLOAT_EQ(log_->effectsVolumes.back(), 0.9f);

    // Two steps take the music from 0.3 to 0.5, so one step is 0.1.
    settings.StepMusic(+2);
    EXPECT_FLOAT_EQ(log_->musicVolumes.back(), 0.5f);
    settings.SetMuted(true);
    EXPECT_FLOAT_EQ(log_->musicVolumes.back(), 0.0f);
    EXPECT_FLOAT_EQ(log_->effectsVolumes.back(), 0.0f);
    settings.SetMuted(false);
    EXPECT_FLOAT_EQ(log_->effectsVolumes.back(), 0.9f) << "unmuting brings the effects back at their volume";

    wiring.reset();
    // The number of entries is compared, not the last volume, because even a repeated value would
    // add an entry.
    const std::size_t heard = log_->musicVolumes.size();
    settings.StepMusic(-1);
    EXPECT_EQ(log_->musicVolumes.size(), heard) << "a wiring that is gone hears no more changes";
    settings.Set(before);
}

TEST_F(AppSoundBoard, AMissingOrUndecodableFileIsReportedByNameAndTheRestStillPlays) {
    // Works on a copy, so that files can be removed without touching the shipped sounds.
    const fs::path folder = testsupport::FreshFolder("sounds-missing");
    fs::copy(ShippedSounds(), folder);
    fs::remove(folder / "drop.ogg");
    fs::remove(folder / "music.ogg");
    auto board = Board(folder, "", {"sale.ogg"});
    ASSERT_TRUE(board->Start());
    // Two files are missing and one cannot be decoded, which makes three errors; the start itself
    // still succeeds.
    EXPECT_EQ(Errors(), 3u);
    EXPECT_TRUE(logs_.Contains((folder / "drop.ogg").string() + ": missing", engine::LogLevel::Error));
    EXPECT_TRUE(logs_.Contains((folder / "music.ogg").string() + ": missing", engine::LogLevel::Error));
    EXPECT_TRUE(
        logs_.Contains((folder / "sale.ogg").string() + ": unrecognised audio format", engine::LogLevel::Error));
    // The music file is one of those removed, so there is nothing to loop.
    EXPECT_TRUE(log_->looped.empty());

    RaiseEveryMoment();
    // Seven moments were raised; the missing drop and the undecodable sale leave five, in the
    // order they were raised.
    EXPECT_EQ(log_->played, (std::vector<std::string>{"pickup", "cash", "purchase", "refusal", "stamp"}));
    EXPECT_EQ(Errors(), 3u) << "a lost sound is reported once, not each time it would play";
}

TEST_F(AppSoundBoard, WithoutADeviceTheGamePlaysSilentAfterOneLine) {
    auto board = Board(ShippedSounds(), "no audio device (none here)");
    EXPECT_FALSE(board->Start());
    EXPECT_FALSE(board->open());
    // Counts records of every level, so a second line, even a mere notice, would fail here.
    ASSERT_EQ(logs_.Records().size(), 1u);
    EXPECT_NE(logs_.Records()[0].message.find("no audio device (none here); playing without sound"), std::string::npos)
        << logs_.Records()[0].message;
    // Events and volume changes after a failed start must be harmless: the log shows that nothing
    // was loaded, played or set.
    RaiseEveryMoment();
    board->SetVolumes(1.0f, 1.0f, false);
    EXPECT_TRUE(log_->effects.empty() && log_->music.empty() && log_->played.empty());
    EXPECT_TRUE(log_->musicVolumes.empty());
}

TEST_F(AppSoundBoard, ABoardThatIsGoneClosesItsMixerAndHearsNoMoreMoments) {
    auto board = Board(ShippedSounds());
    ASSERT_TRUE(board->Start());
    // Destroying the board also has to end its listening, or the events raised below would call
    // into an object that no longer exists.
    board.reset();
    EXPECT_EQ(log_->closes, 1);
    RaiseEveryMoment();
    EXPECT_TRUE(log_->played.empty());
}

}  // namespace

// The analytics settings assets and the anonymous user id.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/AnalyticsSettings.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/IdfaAuthorizationInfoContainer.h"
#include "analytics/SHA256Util.h"
#include "analytics/UserIdManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "support/TestFiles.h"

namespace Corvanith::Analytics {
namespace {

namespace fs = std::filesystem;
using Lite::Utils::SaveEnvironment;

using testfiles::ReadFile;
using testfiles::WriteFile;

// Fixes the group folder, so the callers below pass only the name of their own test.
fs::path FreshFolder(const std::string& name) { return testfiles::FreshFolder("analytics-tests", name); }

// Each digest is 32 bytes, written as 64 hex digits. The last case depends on the encoding: U+00E9
// is the two bytes C3 A9 in UTF-8 but the single byte E9 in Latin-1, which would hash differently.
TEST(AnalyticsSha256Test, HashesUtf8BytesAsLowercaseHex) {
    EXPECT_EQ(SHA256Util::Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(SHA256Util::Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(SHA256Util::Hash("\xc3\xa9"), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c")
        << "U+00E9 as its two UTF-8 bytes";
}

// Gives each test a folder named after it and a manager whose device id is always "device-1".
// deviceCalls counts how often that id is asked for, which shows whether an id was derived or read
// back from the store.
class AnalyticsUserIdTest : public testing::Test {
protected:
    fs::path folder = FreshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    int deviceCalls = 0;

    UserIdManager Make() {
        // The callback captures the fixture, so a manager made here must not outlive the test.
        return UserIdManager(SaveEnvironment::InFolder(folder), [this] {
            ++deviceCalls;
            return std::string("device-1");
        });
    }
};

TEST_F(AnalyticsUserIdTest, AFreshInstallDerivesTheIdFromTheDeviceAndKeepsIt) {
    // A literal digest also catches a change in the hash itself, which comparing with
    // SHA256Util::Hash would hide.
    const std::string expected = "03204de92e11fc8c528139be419065920eb83dbff1a4663bbea455aa6e9702bd";
    auto manager = Make();
    EXPECT_EQ(manager.GetUserId(), expected);
    EXPECT_EQ(manager.GetUserId(), expected);
    EXPECT_EQ(deviceCalls, 1) << "the second call reads the stored id";
    const std::string file = ReadFile(folder / "Analytics");
    // The id is stored as JSON text inside a JSON string, so its own quotes appear escaped in the
    // file.
    EXPECT_NE(file.find(R"("userId":"\")" + expected + R"(\"")"), std::string::npos) << file;
    EXPECT_NE(file.find(R"("_v":"1")"), std::string::npos) << "stored again on every call";
    EXPECT_FALSE(fs::exists(folder / "Analytics_hash")) << "the analytics store has no hash";
}

// The stored text is itself JSON: "\"kept-id\"" decodes once to a quoted string and again to
// kept-id. The device must not be asked at all.
TEST_F(AnalyticsUserIdTest, AStoredIdWinsOverTheDevice) {
    WriteFile(folder / "Analytics", R"({"userId":"\"kept-id\"","_v":"4"})");
    EXPECT_EQ(Make().GetUserId(), "kept-id");
    EXPECT_EQ(deviceCalls, 0);
}

TEST_F(AnalyticsUserIdTest, AnUnusableStoredIdIsDerivedAgain) {
    // Decoded once, these are the JSON texts null, 5, an empty string and an empty object. None of
    // them is a non-empty string, so each is refused with a warning and the id is derived from the
    // device.
    for (const char* stored : {R"("null")", R"("5")", R"("\"\"")", R"("{}")"}) {
        SCOPED_TRACE(stored);
        // Written afresh on each pass, because GetUserId stores the derived id and would leave a
        // usable one for the next case.
        WriteFile(folder / "Analytics", std::string(R"({"userId":)") + stored + "}");
        engine::ScopedLogCapture log;
        EXPECT_EQ(Make().GetUserId(), SHA256Util::Hash("device-1"));
        EXPECT_TRUE(log.Contains("user id", engine::LogLevel::Warning));
    }
}

TEST_F(AnalyticsUserIdTest, AnUnwritableFolderStillGivesTheId) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the test runs with. The id is still returned and the failed save is logged as an
    // error.
    WriteFile(folder / "file", "x");
    engine::ScopedLogCapture log;
    UserIdManager manager(SaveEnvironment::InFolder(folder / "file" / "sub"), [] { return std::string("device-1"); });
    EXPECT_EQ(manager.GetUserId(), SHA256Util::Hash("device-1"));
    EXPECT_TRUE(log.Contains("Analytics", engine::LogLevel::Error));
}

// Both settings objects are kept for the whole run, so they are reset before each test, to load
// from this test's folder, and after it, so that nothing carries over. TearDown runs before the
// engine member is destroyed.
class AnalyticsSettingsTest : public testing::Test {
protected:
    fs::path assets = FreshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Engine engine;

    void SetUp() override {
        RegisterAnalyticsTypes(engine::TypeRegistry::Global());
        engine.assets().SetRoot(assets);
        AnalyticsSettings::ResetInstance();
        IdfaAuthorizationInfoContainer::ResetInstance();
    }
    void TearDown() override {
        AnalyticsSettings::ResetInstance();
        IdfaAuthorizationInfoContainer::ResetInstance();
    }
};

TEST_F(AnalyticsSettingsTest, MissingAssetsGiveDefaultsWithALogLine) {
    engine::ScopedLogCapture log;
    const AnalyticsSettings& settings = AnalyticsSettings::Instance();
    EXPECT_TRUE(log.Contains("CORVANITH ANALYTICS: There's no analytics settings. Creating a new one.",
                             engine::LogLevel::Info));
    // The same address means that the second call made no new object, and the log count of 1 below
    // shows that it did not report the missing asset again.
    EXPECT_EQ(&AnalyticsSettings::Instance(), &settings) << "kept for the rest of the run";
    EXPECT_EQ(log.Count(), 1u);
    for (Platform p : {Platform::Android, Platform::IPhone, Platform::LinuxDesktop}) {
        EXPECT_EQ(settings.GetGameKey(p), "");
        EXPECT_EQ(settings.GetSecretKey(p), "");
    }
    EXPECT_FALSE(settings.LoggingEnabled());

    const IdfaAuthorizationInfoContainer& idfa = IdfaAuthorizationInfoContainer::Instance();
    EXPECT_TRUE(log.Contains("CORVANITH ANALYTICS: There's no Idfa authorization info container. Creating a new one."));
    EXPECT_EQ(idfa.SkadNetworkIds(), (std::vector<std::string>{"v9wttpbfk9.skadnetwork", "n38lu8286q.skadnetwork"}));
    EXPECT_EQ(
        idfa.UserTrackingUsageDescription(),
        "Your data may be used by our team and our partners for personalized advertising and analytics purposes.");
}

// Only the Android game key varies between cases; the Android secret and both iOS keys are fixed
// in the JSON written by the test.
struct KeyCase {
    const char* name;
    const char* androidGame;
    Platform platform;
    const char* gameKey;
    const char* secretKey;
};

// Each key is judged on its own: with "ignore" as the Android game key, the game key reads as
// empty while the secret key is still "as". The desktop platforms get neither key although all
// four are set.
TEST_F(AnalyticsSettingsTest, KeysPerPlatformWithIgnoreMeaningNone) {
    const KeyCase cases[] = {
        {"android", "ag", Platform::Android, "ag", "as"},
        {"iphone", "ag", Platform::IPhone, "ig", "is"},
        {"desktop gets none", "ag", Platform::LinuxDesktop, "", ""},
        {"windows gets none", "ag", Platform::WindowsDesktop, "", ""},
        {"ignore reads as none", "ignore", Platform::Android, "", "as"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(assets / "Corvanith/AnalyticsSettings.json",
                  std::string(R"({"type": "AnalyticsSettings", "fields": {"_serviceAndroidGameKey": ")") +
                      c.androidGame +
                      R"(", "_serviceAndroidSecretKey": "as", "_serviceIosGameKey": "ig",
                          "_serviceIosSecretKey": "is", "_socialAppId": "fb1", "_loggingEnabled": true}})");
        // The asset cache and the kept instance can both hold the previous case's settings, so
        // both are dropped before this case's file is read.
        engine.assets().ClearCache();
        AnalyticsSettings::ResetInstance();
        engine::ScopedLogCapture log;
        const AnalyticsSettings& settings = AnalyticsSettings::Instance();
        EXPECT_EQ(log.Count(), 0u) << "a present asset logs nothing";
        EXPECT_EQ(settings.GetGameKey(c.platform), c.gameKey);
        EXPECT_EQ(settings.GetSecretKey(c.platform), c.secretKey);
        EXPECT_EQ(settings.SocialAppId(), "fb1");
        EXPECT_TRUE(settings.LoggingEnabled());
    }
}

TEST_F(AnalyticsSettingsTest, TheShippedAssetsLoad) {
    // The macro must expand to a string literal, since it is joined to the relative path at
    // compile time.
    engine.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/../../assets");
    engine::ScopedLogCapture log;
    // The shipped asset yields no Android game key. The log count below tells this apart from a
    // missing asset, which would also give an empty key but log a line.
    EXPECT_EQ(AnalyticsSettings::Instance().GetGameKey(Platform::Android), "");
    EXPECT_EQ(IdfaAuthorizationInfoContainer::Instance().SkadNetworkIds().size(), 2u);
    EXPECT_EQ(log.Count(), 0u) << "both assets exist and parse";
}

}  // namespace
}  // namespace Corvanith::Analytics

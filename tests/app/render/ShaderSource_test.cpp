// The scene shaders are bodies behind this build's prefix: the version line must come first and
// only once (a second one, or a #define above it, fails to compile), and the bodies keep to
// what GLSL ES 3.00 has as well (no texture2D, gl_FragColor or attribute/varying).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/render/SceneShaders.h"
#include "app/render/ShaderPrefix.h"

namespace {

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST(AppShaderSourceTest, EveryShaderStartsWithThePrefixAndKeepsToTheCommonLanguage) {
    namespace s = app::shaders;
    const std::vector<std::pair<const char*, std::string>> sources = {
        {"scene vertex, textured", s::SceneVertex(true)},
        {"scene vertex", s::SceneVertex(false)},
        {"scene fragment, textured", s::SceneFragment(true)},
        {"scene fragment", s::SceneFragment(false)},
        {"depth vertex", s::DepthVertex()},
        {"depth fragment", s::DepthFragment()},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(source.starts_with(app::ShaderPrefix()));
        EXPECT_EQ(Count(source, "#version"), 1u);
        for (const char* missing : {"texture2D", "gl_FragColor", "attribute ", "varying "})
            EXPECT_EQ(Count(source, missing), 0u) << missing;
    }
    EXPECT_NE(s::SceneFragment(true).find("#define TEXTURED"), std::string::npos);
    EXPECT_EQ(s::SceneFragment(false).find("#define TEXTURED"), std::string::npos);
}

}  // namespace

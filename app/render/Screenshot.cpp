#include "app/render/Screenshot.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <stb_image_write.h>

#include "app/render/GlApi.h"

namespace app {

std::string WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return "nothing drawn yet";
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make folder " + folder.string() + ": " + ec.message();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // The window's own framebuffer: the only one whose buffer OpenGL ES names GL_BACK.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha is whatever blending left behind; a screenshot is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL's first row is the bottom one; a negative stride writes it last.
    const unsigned char* lastRow = pixels.data() + row * static_cast<std::size_t>(height - 1);
    if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -static_cast<int>(row))) return "cannot write " + path;
    return "";
}

}  // namespace app

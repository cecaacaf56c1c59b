/*
 * Runs a Dear ImGui overlay on SDL2 input and OpenGL 3 drawing, from context creation to shutdown.
 * Events pass through ProcessEvent first, so the widgets Draw builds afterwards can react to them;
 * Draw opens, fills and renders one ImGui frame, with DrawOptions supplying the option list. While
 * open_ is false, ProcessEvent and Draw return at once.
 */
#include "app/ui/DebugConsole.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/window/Window.h"

namespace app {

DebugConsole::DebugConsole(Window& window, const engine::DebugOptions& options, bool developerMode)
    : window_(window), options_(options), developerMode_(developerMode) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // No imgui.ini in the player's working folder.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.native(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// Reverse of the constructor's order: the backends go first, since their shutdown still needs the
// ImGui context, and the window's GL context must still exist.
DebugConsole::~DebugConsole() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugConsole::ProcessEvent(const SDL_Event& event) {
    // A closed console takes nothing, and must not queue typed text it never reads.
    if (!open_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // ImGui is fed each event while open, but an event is claimed only if ImGui wants that device,
    // so a click beside the console returns false.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DebugConsole::Draw(const std::string& status) {
    if (!open_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 300), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Console")) {
        ImGui::TextUnformatted(status.c_str());
        ImGui::Text("%.1f fps (mean of the last %zu frames)", double(history_.MeanFps()), history_.count());
        ImGui::PlotLines("##frametimes", history_.Millis(), static_cast<int>(history_.count()), 0, "frame time, ms",
                         0.0f, 50.0f, ImVec2(ImGui::GetContentRegionAvail().x, 80));
        DrawOptions();
    }
    // End must pair with Begin even when Begin returns false, as for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugConsole::DrawOptions() {
    const std::string* category = nullptr;
    for (const engine::DebugOption* option : options_.Listed()) {
        // A heading is drawn when the category differs from the previous option's, so the list
        // must keep categories together: A, A, B gives two headings, A, B, A three.
        if (!category || *category != option->category) {
            category = &option->category;
            ImGui::Separator();
            ImGui::TextDisabled("%s", category->c_str());
        }
        if (!option->IsAction()) {
            const nlohmann::json value = option->value();
            const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
            ImGui::Text("%s: %s", option->name.c_str(), text.c_str());
            continue;
        }
        ImGui::BeginDisabled(!developerMode_);
        // A disabled button never reports a click, so the action cannot run without developer
        // mode.
        if (ImGui::Button(option->name.c_str())) option->action();
        ImGui::EndDisabled();
    }
    if (category && !developerMode_) ImGui::TextDisabled("actions need developer mode (--dev)");
}

}  // namespace app

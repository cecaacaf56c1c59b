#pragma once
// Runs the first-time tutorial: shows one step at a time, in list order, starting at the first
// step not yet done, and after each completion report waits a fixed pause, retires the
// reported step and shows the next. The tutorial as a whole is remembered by one flag in the
// save store ("FTUECompleted"); once it is set, no step is touched again.

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/save/ISaveSystem.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

class FTUEController : public engine::Component {
public:
    static constexpr const char* TUTORIAL_COMPLETED_ID = "FTUECompleted";

    // Marks the whole tutorial done and stores the flag at once.
    void FinishTutorial();

    void Start() override { IntiializeFTUE(); }

    bool TutorialCompleted() const { return _tutorialCompleted; }
    // Index of the step on show; the number of steps once none is left.
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Handle<FTUEBaseItem>>& Items() const { return _items; }

    static void Describe(auto& type) {
        type.Construct(&FTUEController::Construct);
        type.Field("_items", &FTUEController::_items);
        type.Field("_delay", &FTUEController::_delay);
        type.Field("_tutorialCompleted", &FTUEController::_tutorialCompleted);
    }

private:
    void Construct(Lite::Utils::ISaveSystem* saveSystem);
    void IntiializeFTUE();
    void AddListeners();
    int GetCurrentFTUEIndex();
    void ShowFTUE(int index);
    void UpdateIndex(FTUEBaseItem* item);
    engine::Co Co_UpdateFTUE(engine::Handle<FTUEBaseItem> item);
    void StopListening(const FTUEBaseItem* item);
    int StepCount() const { return static_cast<int>(_items.size()); }

    std::vector<engine::Handle<FTUEBaseItem>> _items;
    float _delay = 0.0f;
    bool _tutorialCompleted = false;
    Lite::Utils::ISaveSystem* _saveSystem = nullptr;
    int _currentIndex = 0;
    // One per entry of _items: the controller's listener on that step's completion report.
    std::vector<engine::EventConnection> _completionListeners;
};

}  // namespace Corvanith::GameName

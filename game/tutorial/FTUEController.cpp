#include "game/tutorial/FTUEController.h"

#include <string>

#include "engine/log/Log.h"

namespace Corvanith::GameName {

void FTUEController::Construct(Lite::Utils::ISaveSystem* saveSystem) {
    _saveSystem = saveSystem;
    _tutorialCompleted = _saveSystem->GetValue<bool>(TUTORIAL_COMPLETED_ID, _tutorialCompleted);
}

void FTUEController::FinishTutorial() {
    _tutorialCompleted = true;
    _saveSystem->SetValue<bool>(TUTORIAL_COMPLETED_ID, true, Lite::Utils::SaveMode::Force);
}

void FTUEController::IntiializeFTUE() {
    if (_tutorialCompleted) {
        engine::Log::Info("<color=yellow> Tutorial Completed </color>");
        return;
    }
    AddListeners();
    ShowFTUE(GetCurrentFTUEIndex());
}

void FTUEController::AddListeners() {
    _completionListeners.clear();
    for (const engine::Handle<FTUEBaseItem>& handle : _items) {
        FTUEBaseItem* item = handle.Get();
        if (!item) {
            _completionListeners.emplace_back();
            continue;
        }
        _completionListeners.push_back(
            item->OnCompletedAction.Connect([this](FTUEBaseItem* done) { UpdateIndex(done); }));
        item->gameObject().SetActive(false);
    }
}

// With no step left to do, the index lands past the end, which ShowFTUE takes as the end of the
// tutorial: a save whose steps are all done but whose flag was never stored (the last step was
// not the one that finishes the tutorial) must not show a retired step again.
int FTUEController::GetCurrentFTUEIndex() {
    _currentIndex = StepCount();
    for (int i = 0; i < StepCount(); ++i) {
        FTUEBaseItem* item = _items[i].Get();
        if (item && item->State() == DataObjects::FTUEState::Locked) {
            _currentIndex = i;
            item->gameObject().SetActive(true);
            break;
        }
    }
    return _currentIndex;
}

void FTUEController::ShowFTUE(int index) {
    if (index < StepCount()) {
        engine::Log::Info("<color=yellow> showing item </color>" + std::to_string(index));
        if (FTUEBaseItem* item = _items[index].Get()) item->Show();
        return;
    }
    FinishTutorial();
}

void FTUEController::UpdateIndex(FTUEBaseItem* item) { StartCoroutine(Co_UpdateFTUE(item)); }

engine::Co FTUEController::Co_UpdateFTUE(engine::Handle<FTUEBaseItem> handle) {
    co_await engine::WaitSeconds{_delay};
    if (_currentIndex >= StepCount()) co_return;
    if (FTUEBaseItem* item = handle.Get()) {
        StopListening(item);
        item->gameObject().SetActive(false);
    }
    ++_currentIndex;
    if (_currentIndex >= StepCount()) co_return;
    if (FTUEBaseItem* next = _items[_currentIndex].Get()) {
        next->gameObject().SetActive(true);
        next->Show();
    }
}

void FTUEController::StopListening(const FTUEBaseItem* item) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Get() == item && _completionListeners[i].Connected()) {
            _completionListeners[i].Disconnect();
            return;
        }
    }
}

}  // namespace Corvanith::GameName

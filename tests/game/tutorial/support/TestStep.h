#pragma once
// A tutorial step that completes only when a test says so, and counts how often it was shown.

#include "game/tutorial/FTUEBaseItem.h"

namespace tutorialtest {

class TestStep : public Corvanith::GameName::FTUEBaseItem {
public:
    void Show() override {
        ++shows;
        FTUEBaseItem::Show();
    }
    static void Describe(auto& type) { FTUEBaseItem::Describe(type); }

    int shows = 0;
};

}  // namespace tutorialtest

/*
 * Keeps a money count, shows it as bills laid out in a grid, and hands it over when the player
 * touches the pile. The bills are simply the children of this transform, so their number and order
 * stand in for a separate list. Changes to the count go through UpdateGraphics, while a collection
 * runs as a coroutine that flies the bills for one second before it empties the pile and credits
 * the money.
 */
#include "game/logistics/MoneyPile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/assets/SceneBuilder.h"
#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/economy/GameManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/FlyingMoney.h"

namespace Corvanith::GameName {

void MoneyPile::Start() {
    // Comes first because the layout reads the grid's cell size.
    AdjustCellSize();
    UpdateGraphics();
}

void MoneyPile::AdjustCellSize() {
    if (!_grid || !_moneyTemplate) return;
    // A template has no bounds of its own: measure a short-lived copy.
    engine::GameObject* probe = engine::Instantiate(*_moneyTemplate.asset);
    if (!probe) return;
    if (const engine::Renderer* renderer = engine::FindFirstActiveRenderer(*probe))
        _grid->cellSize = renderer->bounds().size() * Spacing;
    engine::DestroyImmediate(probe);
}

void MoneyPile::AddMoney(int amount) {
    // Added in 64 bits, since an int overflow would be undefined; the clamp then holds the count
    // at the int limits.
    const long long sum = static_cast<long long>(_moneyCount) + amount;
    _moneyCount =
        static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    UpdateGraphics();
    OnMoneyAdded.Raise(amount);
}

void MoneyPile::UpdateGraphics() {
    // Whole bills only: 25 at 10 per bill shows 2. A zero or negative `_moneyPerTemplate` shows
    // none instead of dividing by it.
    const int bills = _moneyPerTemplate > 0 ? std::min(kMaxBills, _moneyCount / _moneyPerTemplate) : 0;
    engine::Transform& pile = transform();
    if (_moneyCount < static_cast<int>(pile.childCount())) {
        // Detached as they go, so a refresh later in this frame does not reuse a doomed bill.
        while (pile.childCount() > 0) {
            engine::Transform& last = pile.GetChild(pile.childCount() - 1);
            last.SetParent(nullptr);
            engine::Destroy(&last.gameObject());
        }
    }
    engine::Random& random = engine::GameRandom();
    for (int i = 0; i < bills; ++i) {
        if (static_cast<std::size_t>(i) >= pile.childCount()) {
            // The new bill is parented to the pile as its last child, which makes it child `i` for
            // the lines below.
            if (!_moneyTemplate || !engine::Instantiate(*_moneyTemplate.asset, &pile)) return;
        }
        engine::Transform& bill = pile.GetChild(static_cast<std::size_t>(i));
        bill.SetLocalPosition(GetPositionFor(i));
        bill.SetLocalRotation(
            engine::Quaternion::Euler(0.0f, random.Range(-RandomRotationRange, RandomRotationRange), 0.0f));
    }
}

engine::Vector3 MoneyPile::GetPositionFor(int index) {
    // At least 1 each, as both are divisors below.
    const int wx = std::max(1, _pileWidth.x), wy = std::max(1, _pileWidth.y);
    // Fills a row along x, then rows along z, then the next layer up. For a width of 3 by 2, index
    // 7 gives x 7 % 3 = 1, layer 7 / 6 = 1 and row 2 % 2 = 0.
    vPos = engine::Vector3Int{index % wx, static_cast<int>(std::floor(static_cast<double>(index) / (wx * wy))),
                              static_cast<int>(std::floor(static_cast<double>(index) / wx)) % wy};
    if (_grid) return _grid->CellToLocal(vPos);
    return engine::Vector3{static_cast<float>(vPos.x), static_cast<float>(vPos.y), static_cast<float>(vPos.z)};
}

void MoneyPile::OnTriggerEnter(engine::Collider& other) {
    // The flag keeps a second entry during the flight from starting another collection of the same
    // money.
    if (!other.CompareTag("Player") || _grabbingMoney) return;
    StartCoroutine(GrabMoney(engine::Handle<engine::Transform>(&other.transform())));
}

engine::Co MoneyPile::GrabMoney(engine::Handle<engine::Transform> collector) {
    // The sequence belongs to this component, so `this` outlives it.
    std::vector<FlyingMoney> flying;
    flying.reserve(transform().childCount());
    _grabbingMoney = true;
    // If the collector is already gone no bill flies, but the second still passes and the money is
    // still credited.
    if (engine::Transform* target = collector.Get()) {
        for (std::size_t i = 0; i < transform().childCount(); ++i) {
            engine::Transform& bill = transform().GetChild(i);
            // A tween still running on the bill would write the same transform as the flight.
            engine::KillTweensOf(&bill);
            flying.emplace_back(*target, bill, _collectRange, _collectSpins);
        }
    }
    const float startTime = engine::Time().time;
    const float endTime = startTime + 1.0f;
    while (engine::Time().time < endTime) {
        for (FlyingMoney& bill : flying) bill.SetProgress(engine::Time().time - startTime);
        co_await engine::NextFrame{};
    }
    _grabbingMoney = false;
    // Emptied before the balance changes, so whoever hears the change sees a collected pile.
    const int collected = _moneyCount;
    // The count was read after the flight, so money added during that second is collected too.
    _moneyCount = 0;
    // With the count at zero, this detaches and destroys whatever bills are left.
    UpdateGraphics();
    // Told before the credit: a listener of the balance may hide the pile (the tutorial's cash).
    if (collected > 0) OnCollected.Raise(collected, collector.Get());
    if (_gameManager) _gameManager->AddMoney(collected);
    if (collected > 0) GameplayEvents::SendCashCollectedEvent(collected);
}

}  // namespace Corvanith::GameName

#include "puzzle/BoardKeyboard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "flow/GameManager.h"
#include "puzzle/Bar.h"
#include "puzzle/BarRegion.h"

using engine::Key;
using engine::Vec2;

namespace {
// Reading order: top row first, then left to right.
bool ReadsBefore(const Bar* a, const Bar* b) {
    // Compares top edges, not start cells: a bar 1 high on row 4 and one 3 high from row 2 both
    // reach 5, so the column decides.
    const float ta = a->pos.y + static_cast<float>(a->sizeV), tb = b->pos.y + static_cast<float>(b->sizeV);
    if (ta != tb) return ta > tb;
    return a->pos.x < b->pos.x;
}
}  // namespace

BoardKeyboard::BoardKeyboard() {
    WantsUpdate();
    WantsLateUpdate();
}

BoardKeyboard::BoardKeyboard(const BoardKeyboard& other) : engine::Cloneable<BoardKeyboard>(other) {
    WantsUpdate();
    WantsLateUpdate();
}

void BoardKeyboard::Awake() {
    board_ = Object().GetComponent<BarRegion>();
    if (board_) board_->LevelLoaded.Add<&BoardKeyboard::OnLevelLoaded>(this);
}

void BoardKeyboard::OnDestroy() {
    if (board_) board_->LevelLoaded.Remove<&BoardKeyboard::OnLevelLoaded>(this);
    board_ = nullptr;
}

void BoardKeyboard::OnDisable() {
    DropPick();
}

void BoardKeyboard::DropPick() {
    if (!Picked()) return;
    Pick(nullptr);
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->keyboardNavigation = true;
}

// A reload destroys the bars while picked_ still holds the old address. The token expires with the
// bar's object, so go through here before using the pointer.
Bar* BoardKeyboard::Picked() const {
    return pickedAlive_.expired() ? nullptr : picked_;
}

void BoardKeyboard::Pick(Bar* bar) {
    if (Bar* old = Picked()) old->SetHighlighted(false);
    picked_ = bar;
    pickedAlive_ = bar ? bar->Object().AliveToken() : std::weak_ptr<void>{};
    if (bar) bar->SetHighlighted(true);
}

// The old bars are already destroyed, so picked_ is tested only for being set, never followed. It
// is cleared before the new pick, which starts at the red bar if there is one.
void BoardKeyboard::OnLevelLoaded() {
    // A reload while playing by keys keeps the keys on the board.
    if (!picked_) return;
    picked_ = nullptr;
    pickedAlive_.reset();
    Pick(FirstPick());
}

void BoardKeyboard::Update() {
    for (const engine::PointerInput& e : engine::Input::PointerEvents())
        if (e.action == engine::PointerAction::Down) DropPick();
    // An advert over the board has the keys: the event system takes them to its buttons
    // alone, since the board beneath is covered.
    if (UITemplate::GameManager::FullScreenAdvert()) {
        DropPick();
        return;
    }
    for (Key key : {Key::Tab, Key::ShiftTab, Key::Left, Key::Right, Key::Up, Key::Down})
        if (engine::Input::GetKeyDown(key)) HandleKey(key);
}

// HandleKey needs the focus as it was before the key. The event system may already have moved it
// for that same key, so the state is saved here, a frame ahead.
void BoardKeyboard::LateUpdate() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    focusShown_ = events && events->FocusVisible();
    focusOnFirst_ = focusOnLast_ = false;
    if (!focusShown_) return;
    std::vector<engine::Selectable*> order;
    events->NavigationOrder(order);
    const engine::Component* selected = events->Selected();
    focusOnFirst_ = !order.empty() && order.front() == selected;
    focusOnLast_ = !order.empty() && order.back() == selected;
}

// Returns true when the board used the key, and false when it is left to the buttons or there are
// no bars.
bool BoardKeyboard::HandleKey(Key key) {
    if (!board_ || board_->BarsInOrder().empty()) return false;
    Bar* picked = Picked();
    if (!picked) {
        // Keys that move between the buttons stay theirs, except Tab off either end.
        if (key == Key::Tab && focusShown_ && !focusOnLast_) return false;
        if (key == Key::ShiftTab && focusShown_ && !focusOnFirst_) return false;
        if (key != Key::Tab && key != Key::ShiftTab && focusShown_) return false;
        TakeKeys();
        // Shift+Tab enters the board from its far end, at the last bar; other keys start at the
        // first pick.
        Pick(key == Key::ShiftTab ? Step(nullptr, -1) : FirstPick());
        return true;
    }
    switch (key) {
        case Key::Tab:
        case Key::ShiftTab: {
            const int by = key == Key::Tab ? 1 : -1;
            Bar* next = Step(picked, by);
            // Tab past the last bar goes to the first button, Shift+Tab before the first bar to
            // the last button. GiveKeys fails when there is no button to take the focus.
            if (!next && GiveKeys(by > 0)) {
                Pick(nullptr);
                return true;
            }
            Pick(next ? next : Step(nullptr, by));  // no buttons: round to the other end
            return true;
        }
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            const Vec2 dir = key == Key::Left    ? Vec2{-1, 0}
                             : key == Key::Right ? Vec2{1, 0}
                             : key == Key::Up    ? Vec2{0, 1}
                                                 : Vec2{0, -1};
            // An arrow along the bar's axis slides it one cell, even when it is blocked; an arrow
            // across the axis picks a neighbour. Up therefore moves a vertical bar but leaves a
            // horizontal one for another.
            const bool along = picked->isHorizontal ? dir.y == 0 : dir.x == 0;
            if (along) {
                picked->Slide(static_cast<int>(picked->isHorizontal ? dir.x : dir.y));
            } else if (Bar* other = Nearest(dir)) {
                Pick(other);
            }
            return true;
        }
        default:
            return false;
    }
}

void BoardKeyboard::TakeKeys() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return;
    events->keyboardNavigation = false;
    // The event system may have moved its focus for this very key already.
    events->SetSelected(nullptr);
}

bool BoardKeyboard::GiveKeys(bool first) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    std::vector<engine::Selectable*> order;
    events->NavigationOrder(order);
    if (order.empty()) return false;
    events->keyboardNavigation = true;
    events->SetSelected(first ? order.front() : order.back(), true);
    return true;
}

Bar* BoardKeyboard::FirstPick() const {
    if (board_->redBar) return board_->redBar;
    return Step(nullptr, 1);
}

// The bar `by` places from `from` in the Tab order (the red bar, then the others in
// reading order); nullptr past either end. From nothing, the first or the last.
Bar* BoardKeyboard::Step(const Bar* from, int by) const {
    // Rebuilt on each call, because moves change the reading order.
    std::vector<Bar*> order;
    order.reserve(board_->BarsInOrder().size());
    if (board_->redBar) order.push_back(board_->redBar);
    const auto rest = static_cast<std::ptrdiff_t>(order.size());
    for (Bar* b : board_->BarsInOrder())
        if (b != board_->redBar) order.push_back(b);
    // Sorting starts after the red bar, which keeps its first place wherever it stands.
    std::sort(order.begin() + rest, order.end(), ReadsBefore);
    if (order.empty()) return nullptr;
    const auto it = std::find(order.begin(), order.end(), from);
    // A null `from` is never in the list, so it lands here and gives an end of the order.
    if (it == order.end()) return by > 0 ? order.front() : order.back();
    const auto i = static_cast<std::ptrdiff_t>(it - order.begin()) + by;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(order.size())) return nullptr;
    return order[static_cast<std::size_t>(i)];
}

Bar* BoardKeyboard::Nearest(Vec2 dir) const {
    const Bar* picked = Picked();
    if (!picked) return nullptr;
    // Dividing by the cell size turns positions into cells, so the threshold and scores below do
    // not depend on the board's size.
    const Vec2 from = picked->RestingPosition() / picked->barSize;
    // Bars within 45 degrees of the direction come first; the others only without one.
    Bar* best = nullptr;
    float bestScore = 0;
    bool bestInCone = false;
    for (Bar* b : board_->BarsInOrder()) {
        if (b == picked) continue;
        const Vec2 d = b->RestingPosition() / b->barSize - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        // Bars level with the picked one or behind it are no candidates.
        if (ahead <= 0.01f) continue;
        const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        const bool inCone = ahead >= aside;
        // Sideways distance counts double. Going right, a bar 4 ahead scores 4 and beats one 3
        // ahead and 1 aside, which scores 3 + 2 = 5. One 1 ahead and 2 aside also scores 5, but
        // lies outside the cone and loses to both. On equal scores the earlier bar in level order
        // stays.
        const float score = ahead + 2.0f * aside;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = b;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    return best;
}

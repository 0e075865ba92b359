#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Vec2.h"

class Bar;
class BarRegion;

// Keyboard play on the board. Tab (Shift+Tab backwards) or an arrow key picks a bar,
// drawn highlighted: the red bar first, then Tab walks the bars in reading order and,
// past the last one, hands the keys to the screen's buttons (the event system's focus);
// Tab past the last button comes back to the bars. With a bar picked, the arrow keys
// along its axis slide it one cell within its limits, each slide counting as one drag
// (move, undo step, sound); the arrows across its axis pick the nearest bar that way.
// While a bar is picked the event system's own key navigation is off. A pointer press
// drops the pick, and so does a full-screen advert, which takes the keys while it plays.
// Escape is never touched: it stays the back key.
class BoardKeyboard : public engine::Cloneable<BoardKeyboard> {
public:
    BoardKeyboard();
    BoardKeyboard(const BoardKeyboard& other);

    Bar* Picked() const;
    void Pick(Bar* bar);
    // One key as the player pressed it; true when the board used it.
    bool HandleKey(engine::Key key);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    void TakeKeys();
    // Drops the picked bar, if any, and gives the keys back to the event system.
    void DropPick();
    // Gives the keys to the buttons, focusing the first (or last) one; false when the
    // screen has none.
    bool GiveKeys(bool first);
    Bar* Step(const Bar* from, int by) const;
    Bar* Nearest(engine::Vec2 direction) const;
    Bar* FirstPick() const;

    BarRegion* board_ = nullptr;
    Bar* picked_ = nullptr;
    std::weak_ptr<void> pickedAlive_;
    bool focusShown_ = false;    // the buttons showed a keyboard focus last frame
    bool focusOnFirst_ = false;  // ... on the first of them
    bool focusOnLast_ = false;   // ... on the last of them
};

#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace UITemplate {

// The waiting ghost, shown while the game waits for something (the cloud save, scores).
// While it lives, screen changes are blocked; it follows `_target` if it has one, and
// removes itself once its time passes Timeout + 1 s, should its caller never do so.
//
// Callers create it from the template "Prefabs/Loader", poll TimeOut() with their own
// condition once per frame, and destroy it when either holds.
class RocketGhostController : public engine::Cloneable<RocketGhostController> {
public:
    RocketGhostController();

    engine::Ref<engine::SceneObject> _target;         // may be absent
    engine::Ref<engine::SceneObject> _baseTransform;  // moved onto the target
    float Timeout = 5.0f;

    bool TimeOut() const { return Timeout <= _currentTime; }
    float CurrentTime() const { return _currentTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float _currentTime = 0;
    bool _gone = false;
};

}  // namespace UITemplate

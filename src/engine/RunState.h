#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The one owner of the state behind the static façades of the game's subsystems: the
// record, the state machine's history, the language table, the caches of authored
// assets, the published single instances. A run is the life of the scenes: the state is
// made on first use and dropped when the last scene goes (or by Reset), so the next
// scene, and the next test, starts from fresh statics without a reset hook per class.
//
// Two ways in, both main-thread only:
//   - a subsystem's private statics go in one plain struct, its block, reached with
//     RunState::Get<FlowState>() (made on first use, default-constructed);
//   - a public static member a caller names (GameManager::Instance, WheelController::
//     AlreadyShowed) is a RunValue: it reads and writes like the member it replaces.
// Static events stay plain static members: their subscribers are components, which
// leave them when destroyed.
class RunState {
public:
    template <class Block>
    static Block& Get() {
        static const std::size_t slot = NewSlot();
        void*& held = Slot(slot);
        if (!held) held = Keep(std::make_unique<Holder<Block>>())->Address();
        return *static_cast<Block*>(held);
    }
    // Drops the state of every subsystem, newest first.
    static void Reset();

    // A Scene's life: the state is dropped when the last live scene is destroyed.
    static void SceneCreated();
    static void SceneDestroyed();

private:
    template <class>
    friend class RunValue;

    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual void* Address() = 0;
    };
    template <class T>
    struct Holder final : HolderBase {
        template <class... A>
        explicit Holder(A&&... args) : value(std::forward<A>(args)...) {}
        void* Address() override { return &value; }
        T value;
    };

    static std::size_t NewSlot();
    static void*& Slot(std::size_t slot);
    // Takes ownership; dropped, newest first, by Reset.
    static HolderBase* Keep(std::unique_ptr<HolderBase> holder);
    static std::vector<std::unique_ptr<HolderBase>>& Held();
};

// A static member whose value belongs to the run: `static inline RunValue<bool> Shown{false};`
// reads as `if (Shown)`, writes as `Shown = true`, and starts again from its first value
// in every run. Pointers and class values are reached with `->`.
template <class T>
class RunValue {
public:
    RunValue() : slot_(RunState::NewSlot()) {}
    explicit RunValue(T start) : start_(std::move(start)), slot_(RunState::NewSlot()) {}
    RunValue(const RunValue&) = delete;
    RunValue& operator=(const RunValue&) = delete;

    T& Get() const {
        void*& held = RunState::Slot(slot_);
        if (!held) {
            if constexpr (std::is_copy_constructible_v<T>)
                held = RunState::Keep(std::make_unique<RunState::Holder<T>>(start_))->Address();
            else
                held = RunState::Keep(std::make_unique<RunState::Holder<T>>())->Address();
        }
        return *static_cast<T*>(held);
    }
    operator T&() const { return Get(); }  // NOLINT: reads like the member it replaces
    RunValue& operator=(T value) {
        Get() = std::move(value);
        return *this;
    }
    template <class U>
    RunValue& operator+=(const U& value) {
        Get() += value;
        return *this;
    }
    decltype(auto) operator*() const { return *Get(); }
    // A held smart pointer tests like itself.
    explicit operator bool() const requires(std::is_class_v<T>&& std::is_constructible_v<bool, T&>) {
        return static_cast<bool>(Get());
    }
    // A pointer or a smart pointer reaches its target; any other value, its members.
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T> || requires(T & t) { t.operator->(); })
            return Get();
        else
            return &Get();
    }

private:
    T start_{};
    std::size_t slot_;
};

}  // namespace engine

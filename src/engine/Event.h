#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// A multicast event of comparable handlers. It starts with one do-nothing handler, so
// raising never needs a check. Subscribing and unsubscribing replace the whole list;
// raising takes the current list once, so handlers may add or remove handlers
// (themselves included) while it runs. A handler added meanwhile runs from the next
// raise; one removed meanwhile is not called again, not even later in this raise, since
// it is usually removed because its object is being disabled or freed. Any thread may
// subscribe, unsubscribe or raise.
//
// The list pointer is guarded by a mutex held only to copy or swap it (never while a
// handler runs): std::atomic<std::shared_ptr> of GCC 12's library releases its lock in
// load() with relaxed order, a data race the thread sanitizer reports and weakly
// ordered CPUs can act on.
//
//   event.Add<&Foo::OnThing>(this);   event.Remove<&Foo::OnThing>(this);
//   event.AddOrRemove<&Foo::OnThing>(this, enabling);
//   event.Add(&FreeFunction);         event.Remove(&FreeFunction);
//   event.Add(owner, [](int) {...});  event.Remove(owner);   // keyed by an owner pointer
template <class... Args>
class Event {
public:
    Event() : list_(std::make_shared<const List>(List{Handler{}})) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <auto Method, class T>
    void Add(T* object) {
        Append(Handler{object, &CallMethod<T, Method>, nullptr});
    }
    template <auto Method, class T>
    void Remove(T* object) {
        Erase(Handler{object, &CallMethod<T, Method>, nullptr});
    }

    // Add when `subscribe`, else Remove: one list of subscriptions serves both enabling
    // and disabling, so the two cannot drift apart.
    template <auto Method, class T>
    void AddOrRemove(T* object, bool subscribe) {
        if (subscribe)
            Add<Method>(object);
        else
            Remove<Method>(object);
    }

    void Add(void (*function)(Args...)) {
        Append(Handler{reinterpret_cast<void*>(function), &CallFree, nullptr});
    }
    void Remove(void (*function)(Args...)) {
        Erase(Handler{reinterpret_cast<void*>(function), &CallFree, nullptr});
    }

    // A callable keyed by its owner; Remove(owner) removes the last one added by that owner.
    void Add(const void* owner, std::function<void(Args...)> callable) {
        Append(Handler{const_cast<void*>(owner), &CallStored,
                       std::make_shared<std::function<void(Args...)>>(std::move(callable))});
    }
    void Remove(const void* owner) { Erase(Handler{const_cast<void*>(owner), &CallStored, nullptr}); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = Current();
        const std::uint64_t removals = removals_.load(std::memory_order_acquire);
        for (const Handler& h : *list) {
            // Only after a removal during this raise is the current list searched.
            if (removals_.load(std::memory_order_acquire) != removals && !Listed(h)) continue;
            h.thunk(h, args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Handlers beyond the initial do-nothing one.
    std::size_t Count() const { return Current()->size() - 1; }

private:
    struct Handler;
    using Thunk = void (*)(const Handler&, Args...);
    struct Handler {
        void* target = nullptr;
        Thunk thunk = &CallNothing;
        std::shared_ptr<std::function<void(Args...)>> stored;
        bool Matches(const Handler& o) const { return target == o.target && thunk == o.thunk; }
    };
    using List = std::vector<Handler>;

    static void CallNothing(const Handler&, Args...) {}
    static void CallFree(const Handler& h, Args... args) {
        reinterpret_cast<void (*)(Args...)>(h.target)(args...);
    }
    static void CallStored(const Handler& h, Args... args) { (*h.stored)(args...); }
    template <class T, auto Method>
    static void CallMethod(const Handler& h, Args... args) {
        (static_cast<T*>(h.target)->*Method)(args...);
    }

    std::shared_ptr<const List> Current() const {
        std::lock_guard lock(mutex_);
        return list_;
    }
    bool Listed(const Handler& h) const {
        const std::shared_ptr<const List> now = Current();
        for (const Handler& o : *now)
            if (o.Matches(h) && o.stored == h.stored) return true;
        return false;
    }
    // Copy, edit, then swap in unless another edit came first (then edit that one).
    template <class Edit>
    void Replace(Edit edit) {
        std::shared_ptr<const List> current = Current();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            if (!edit(*next)) return;
            std::lock_guard lock(mutex_);
            if (list_ == current) {
                list_ = std::move(next);
                return;
            }
            current = list_;
        }
    }
    void Append(Handler h) {
        Replace([&](List& l) {
            l.push_back(h);
            return true;
        });
    }
    void Erase(const Handler& h) {
        bool removed = false;
        Replace([&](List& l) {
            // Never the do-nothing handler at index 0.
            for (std::size_t i = l.size(); i-- > 1;) {
                if (l[i].Matches(h)) {
                    l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
                    return removed = true;
                }
            }
            return removed = false;
        });
        if (removed) removals_.fetch_add(1, std::memory_order_acq_rel);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    std::atomic<std::uint64_t> removals_{0};
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace levels {

// The compact search's set of positions: open addressing over one-word keys below 2^63,
// each stored plus one so that an empty slot is zero, at most a quarter full, so that most
// lookups stop at the first slot. The storage is kept for the largest set so far;
// each search starts on its first FIRST_CAPACITY slots and widens that part as it fills.
// Clearing touches only the slots the last search filled.
class KeySet {
public:
    static constexpr size_t FIRST_CAPACITY = size_t{1} << 17;
    static constexpr uint64_t EMPTY = 0;

    // Of a key as stored; the top bits are used.
    static uint64_t Hash(uint64_t stored) { return stored * 0x9E3779B97F4A7C15ULL; }

    void Clear();
    size_t Capacity() const { return _mask + 1; }  // slots in use now
    size_t Size() const { return _size; }
    size_t Bytes() const;

    // Widens the part in use until `more` keys fit.
    void MakeRoom(size_t more) {
        while ((_size + more) * 4 > _mask + 1) Widen();
    }

    // Starts loading the slot of a key, before it is looked up.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&_slots[Hash(key + 1) >> _shift]); }

    // Adds keys[0..count) in order, after MakeRoom(count); writes the indices of the keys
    // that were new to `fresh` and returns how many. Written without a branch on whether a
    // key was there (that goes either way about as often): the slot a lookup stops at gets
    // the key either way.
    size_t InsertAll(const uint64_t* keys, size_t count, uint32_t* fresh) {
        uint64_t* slots = _slots.data();
        uint32_t* used = _used.data();
        size_t size = _size, found = 0;
        const size_t mask = _mask;
        const int shift = _shift;
        for (size_t j = 0; j < count; ++j) {
            const uint64_t key = keys[j] + 1;
            size_t i = Hash(key) >> shift;
            uint64_t k = slots[i];
            // Neither the key nor empty: another key's slot, passed over.
            while (std::min(k ^ key, k) != 0) {
                i = (i + 1) & mask;
                k = slots[i];
            }
            slots[i] = key;
            const size_t isNew = k == EMPTY ? 1 : 0;
            used[size] = static_cast<uint32_t>(i);
            size += isNew;
            fresh[found] = static_cast<uint32_t>(j);
            found += isNew;
        }
        _size = size;
        return found;
    }

private:
    void SetCapacity(size_t capacity);
    [[gnu::noinline]] void Widen();

    std::vector<uint64_t> _slots;
    std::vector<uint32_t> _used;  // slots taken, in the first _size entries
    std::vector<uint64_t> _scratch;
    size_t _size = 0;
    size_t _mask = 0;
    int _shift = 64;
};

}  // namespace levels

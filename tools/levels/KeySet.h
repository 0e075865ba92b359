#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace levels {

// The compact search's set of positions: open addressing over one-word keys, at most a
// quarter full, so that most lookups stop at the first slot. A slot holds its key with the
// number of the search that stored it in the bits above the key's, and a slot of another
// search counts as empty: starting a search writes nothing until those numbers run out.
// The storage is kept for the largest set so far; each search starts on its first
// FIRST_CAPACITY slots and widens that part as it fills.
class KeySet {
public:
    static constexpr size_t FIRST_CAPACITY = size_t{1} << 17;

    // Starts a search whose keys are below 2^keyBits (at most 63). Up to 54 bits (18 bars)
    // leave ten bits for the search numbers; above that, every start empties the slots.
    void Clear(int keyBits);
    size_t Capacity() const { return _mask + 1; }  // slots in use now
    size_t Size() const { return _size; }
    size_t Bytes() const;

    // Widens the part in use until `more` keys fit.
    void MakeRoom(size_t more) {
        while ((_size + more) * 4 > _mask + 1) Widen();
    }

    // Starts loading the slot of a key, before it is looked up.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&_slots[Slot(key | _stamp, _shift)]); }

    // Adds keys[0..count) in order, after MakeRoom(count); writes the indices of the keys
    // that were new to `fresh` and returns how many. Written without a branch on whether a
    // key was there (one in four is new, with no pattern a predictor could learn): the slot
    // a lookup stops at gets the key either way.
    size_t InsertAll(const uint64_t* keys, size_t count, uint32_t* fresh) {
        // Locals, since the stores to the slots could otherwise change the members.
        uint64_t* slots = _slots.data();
        const size_t mask = _mask;
        const int shift = _shift;
        const uint64_t stamp = _stamp, ours = _ours;
        size_t found = 0;
        for (size_t j = 0; j < count; ++j) {
            const uint64_t stored = keys[j] | stamp;
            size_t i = Slot(stored, shift);
            uint64_t slot = slots[i];
            // Another key of this search: passed over. The same key gives 0, a slot of
            // another search (or none) its stamp bits.
            while ((slot ^ stored) - 1 < ours) {
                i = (i + 1) & mask;
                slot = slots[i];
            }
            slots[i] = stored;
            fresh[found] = static_cast<uint32_t>(j);
            found += slot != stored ? 1 : 0;
        }
        _size += found;
        return found;
    }

private:
    static size_t Slot(uint64_t stored, int shift) {
        return (stored * 0x9E3779B97F4A7C15ULL) >> shift;
    }  // top bits
    void SetCapacity(size_t capacity);
    [[gnu::noinline]] void Widen();

    std::vector<uint64_t> _slots;
    std::vector<uint64_t> _scratch;
    size_t _size = 0;
    size_t _dirty = 0;  // slots used since they were last emptied
    size_t _mask = 0;
    int _shift = 64;
    uint64_t _search = 0;  // this search's number, from 1
    int _keyBits = 63;
    uint64_t _stamp = 0;  // _search above the key bits
    uint64_t _ours = 0;   // below this, a slot's bits xor a key's are a key of this search
};

}  // namespace levels

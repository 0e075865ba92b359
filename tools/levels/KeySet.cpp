#include "levels/KeySet.h"

#include <algorithm>
#include <bit>

namespace levels {

size_t KeySet::Bytes() const {
    return (_slots.capacity() + _scratch.capacity()) * sizeof(uint64_t) + _used.capacity() * sizeof(uint32_t);
}

void KeySet::SetCapacity(size_t capacity) {
    _mask = capacity - 1;
    _shift = 64 - std::countr_zero(capacity);
    if (_slots.size() < capacity) _slots.resize(capacity, EMPTY);
    // One more than fits: InsertAll writes the next entry whether or not the key is new.
    if (_used.size() < capacity / 4 + 1) _used.resize(capacity / 4 + 1);
}

void KeySet::Clear() {
    if (_size * 8 > _mask + 1) {
        std::fill(_slots.begin(), _slots.begin() + static_cast<std::ptrdiff_t>(_mask + 1), EMPTY);
    } else {
        for (size_t u = 0; u < _size; ++u) _slots[_used[u]] = EMPTY;
    }
    _size = 0;
    SetCapacity(FIRST_CAPACITY);
}

// Twice the part in use. Its keys are gathered in slot order (without a branch on each
// slot: a quarter of them are taken, at random) and put back in that order, which walks
// the storage forwards instead of all over it.
void KeySet::Widen() {
    if (_slots.empty()) {
        SetCapacity(FIRST_CAPACITY);
        return;
    }
    const size_t old = _mask + 1;
    _scratch.resize(old);
    size_t kept = 0;
    for (size_t i = 0; i < old; ++i) {
        const uint64_t key = _slots[i];
        _scratch[kept] = key;
        kept += key != EMPTY ? 1 : 0;
        _slots[i] = EMPTY;
    }
    SetCapacity(old * 2);
    for (size_t e = 0; e < kept; ++e) {
        const uint64_t key = _scratch[e];
        size_t i = Hash(key) >> _shift;
        while (_slots[i] != EMPTY) i = (i + 1) & _mask;
        _slots[i] = key;
        _used[e] = static_cast<uint32_t>(i);
    }
    _size = kept;
}

}  // namespace levels

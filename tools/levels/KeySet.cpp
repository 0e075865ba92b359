#include "levels/KeySet.h"

#include <algorithm>
#include <bit>

namespace levels {

size_t KeySet::Bytes() const {
    return (_slots.capacity() + _scratch.capacity()) * sizeof(uint64_t);
}

void KeySet::SetCapacity(size_t capacity) {
    _mask = capacity - 1;
    _shift = 64 - std::countr_zero(capacity);
    if (_slots.size() < capacity) _slots.resize(capacity, 0);
    _dirty = std::max(_dirty, capacity);
}

void KeySet::Clear(int keyBits) {
    keyBits = keyBits <= 54 ? 54 : 63;
    // Out of numbers for searches: the slots used are emptied and the numbers start again.
    if (keyBits != _keyBits || ++_search >> (64 - keyBits) != 0) {
        std::fill(_slots.begin(), _slots.begin() + static_cast<std::ptrdiff_t>(_dirty), 0);
        _search = 1;
        _dirty = 0;
    }
    _keyBits = keyBits;
    _stamp = _search << keyBits;
    _ours = (uint64_t{1} << keyBits) - 1;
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
    _scratch.resize(_size + 1);  // each slot is written at `kept`, which stays at most _size
    size_t kept = 0;
    for (size_t i = 0; i < old; ++i) {
        const uint64_t stored = _slots[i];
        _scratch[kept] = stored;
        kept += (stored ^ _stamp) <= _ours ? 1 : 0;
        _slots[i] = 0;
    }
    SetCapacity(old * 2);
    for (size_t e = 0; e < kept; ++e) {
        const uint64_t stored = _scratch[e];
        size_t i = Slot(stored, _shift);
        while ((_slots[i] ^ _stamp) <= _ours) i = (i + 1) & _mask;
        _slots[i] = stored;
    }
    _size = kept;
}

}  // namespace levels

#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/Board.h"

namespace levels {

// 128 cells of a board up to 11x11; bit y * side + x is cell (x, y).
struct Bits128 {
    uint64_t lo = 0, hi = 0;
    Bits128 operator&(const Bits128& o) const { return {lo & o.lo, hi & o.hi}; }
    Bits128 operator|(const Bits128& o) const { return {lo | o.lo, hi | o.hi}; }
    Bits128 operator^(const Bits128& o) const { return {lo ^ o.lo, hi ^ o.hi}; }
    Bits128& operator|=(const Bits128& o) {
        lo |= o.lo;
        hi |= o.hi;
        return *this;
    }
};
inline bool None(uint64_t m) {
    return m == 0;
}
inline bool None(const Bits128& m) {
    return (m.lo | m.hi) == 0;
}
template <class Mask>
Mask CellBit(int index);
// `count` bits of `m` from bit `shift` on, as the low bits of the result.
inline uint64_t Bits(uint64_t m, int shift, int count) {
    return (m >> shift) & ((uint64_t{1} << count) - 1);
}
inline uint64_t Bits(const Bits128& m, int shift, int count) {
    uint64_t v;
    if (shift >= 64)
        v = m.hi >> (shift - 64);
    else if (shift == 0)
        v = m.lo;
    else
        v = (m.lo >> shift) | (m.hi << (64 - shift));
    return v & ((uint64_t{1} << count) - 1);
}
template <>
inline uint64_t CellBit<uint64_t>(int index) {
    return uint64_t{1} << index;
}
template <>
inline Bits128 CellBit<Bits128>(int index) {
    return index < 64 ? Bits128{uint64_t{1} << index, 0} : Bits128{0, uint64_t{1} << (index - 64)};
}

constexpr int WORD_BITS = 63;  // the top bit of each key word stays clear

// Where a bar's offset sits in the packed position.
struct Field {
    int word = 0;
    int shift = 0;
    uint64_t mask = 0;
};

// Bit fields for the bars' offsets, in bar order; returns the number of 64-bit words they need.
inline int LayoutFields(const Board& board, std::vector<Field>& fields) {
    fields.clear();
    int word = 0, used = 0;
    for (const auto& bar : board.bars) {
        const int positions = board.side - bar.length + 1;
        int bits = 1;
        while ((1 << bits) < positions) ++bits;
        if (used + bits > WORD_BITS) {
            ++word;
            used = 0;
        }
        fields.push_back({word, used, (uint64_t{1} << bits) - 1});
        used += bits;
    }
    return word + 1;
}

// A packed position: every bar's offset in its own bit field. The top bit of each word is
// never used, so all ones marks an empty table slot.
template <int W>
struct StateKey {
    std::array<uint64_t, W> w;
    // Word by word: std::array's own comparison goes through memcmp, which dominated.
    bool operator==(const StateKey& o) const {
        bool same = w[0] == o.w[0];
        for (size_t i = 1; i < W; ++i) same &= w[i] == o.w[i];
        return same;
    }
    bool IsEmpty() const { return w[W - 1] == ~uint64_t{0}; }
    static StateKey Empty() {
        StateKey k;
        k.w.fill(~uint64_t{0});
        return k;
    }
    uint64_t Hash() const {
        // One word: a Fibonacci multiply is enough, the table takes the top bits.
        if constexpr (W == 1) return w[0] * 0x9E3779B97F4A7C15ULL;
        uint64_t h = w[0];
        for (int i = 1; i < W; ++i) h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL + w[static_cast<size_t>(i)];
        h ^= h >> 31;
        h *= 0x94D049BB133111EBULL;
        h ^= h >> 29;
        return h;
    }
};

// Open-addressing map from position to its index in the search queue. The storage is
// allocated once for the largest set seen and reused; each search starts on the first
// FIRST_CAPACITY slots, which hold most 6x6 sets without a rehash (rehashing cost more
// than a larger start did), and widens that part as it fills. Clearing touches only the
// slots the last search filled.
template <int W>
class StateTable {
public:
    static constexpr uint32_t NOT_FOUND = ~uint32_t{0};
    static constexpr size_t FIRST_CAPACITY = size_t{1} << 16;

    void Reserve(size_t states) {
        size_t capacity = FIRST_CAPACITY;
        while (capacity < states * 2) capacity <<= 1;
        if (capacity > _keys.size()) Allocate(capacity);
    }

    void Clear() {
        if (_keys.empty()) {
            Allocate(FIRST_CAPACITY);
            return;
        }
        if (_usedCount * 4 > _keys.size()) {
            std::fill(_keys.begin(), _keys.end(), StateKey<W>::Empty());
        } else {
            for (size_t u = 0; u < _usedCount; ++u) _keys[_used[u]] = StateKey<W>::Empty();
        }
        _usedCount = 0;
        SetCapacity(std::min(FIRST_CAPACITY, _keys.size()));
    }

    // Starts loading the slot of a key whose hash is known, before it is looked up.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&_keys[hash >> _shift]); }

    // Stores `key` with `value` unless it is there already; true when it was new. A search
    // that never calls Find leaves the values alone (one cache line less per new key).
    bool Insert(const StateKey<W>& key, uint32_t value) { return Insert(key, key.Hash(), value); }

    template <bool WithValue = true>
    [[gnu::always_inline]] bool Insert(const StateKey<W>& key, uint64_t hash, uint32_t value) {
        if ((_usedCount + 1) * 2 > _mask + 1) Widen();
        return InsertWithRoom<WithValue>(key, hash, value);
    }

    // Widens the table until `more` keys fit without a check; see InsertWithRoom.
    void MakeRoom(size_t more) {
        while ((_usedCount + more) * 2 > _mask + 1) Widen();
    }

    // Insert for a caller that made room for this key.
    template <bool WithValue = true>
    [[gnu::always_inline]] bool InsertWithRoom(const StateKey<W>& key, uint64_t hash, uint32_t value) {
        size_t i = hash >> _shift;
        while (true) {
            StateKey<W>& k = _keys[i];
            if (k == key) return false;
            if (k.IsEmpty()) {
                k = key;
                if constexpr (WithValue) _values[i] = value;
                _used[_usedCount++] = static_cast<uint32_t>(i);
                return true;
            }
            i = (i + 1) & _mask;
        }
    }

    uint32_t Find(const StateKey<W>& key) const { return Find(key, key.Hash()); }

    uint32_t Find(const StateKey<W>& key, uint64_t hash) const {
        size_t i = hash >> _shift;
        while (true) {
            const StateKey<W>& k = _keys[i];
            if (k == key) return _values[i];
            if (k.IsEmpty()) return NOT_FOUND;
            i = (i + 1) & _mask;
        }
    }

    size_t Bytes() const {
        return _keys.capacity() * sizeof(StateKey<W>) + _values.capacity() * sizeof(uint32_t) +
               (_used.capacity() + _scratchValues.capacity()) * sizeof(uint32_t) +
               _scratchKeys.capacity() * sizeof(StateKey<W>);
    }

private:
    void SetCapacity(size_t capacity) {
        _mask = capacity - 1;
        _shift = 64 - std::countr_zero(capacity);
    }

    void Allocate(size_t capacity) {
        _usedCount = 0;
        _keys.assign(capacity, StateKey<W>::Empty());
        _values.assign(capacity, 0);
        _used.resize(capacity / 2);
        _scratchKeys.reserve(capacity / 2);
        _scratchValues.reserve(capacity / 2);
        SetCapacity(FIRST_CAPACITY);
    }

    // Twice the active part (load stays between a quarter and a half), taking more storage
    // only past the largest set so far.
    [[gnu::noinline]] void Widen() {
        const size_t capacity = (_mask + 1) * 2;
        _scratchKeys.clear();
        _scratchValues.clear();
        for (size_t u = 0; u < _usedCount; ++u) {
            const uint32_t i = _used[u];
            _scratchKeys.push_back(_keys[i]);
            _scratchValues.push_back(_values[i]);
            _keys[i] = StateKey<W>::Empty();
        }
        _usedCount = 0;
        if (capacity > _keys.size()) {
            _keys.resize(capacity, StateKey<W>::Empty());
            _values.resize(capacity, 0);
            _used.resize(capacity / 2);
        }
        SetCapacity(capacity);
        for (size_t e = 0; e < _scratchKeys.size(); ++e) Insert(_scratchKeys[e], _scratchValues[e]);
    }

    std::vector<StateKey<W>> _keys;
    std::vector<uint32_t> _values;
    std::vector<uint32_t> _used;  // slots taken, in the first _usedCount entries
    size_t _usedCount = 0;
    std::vector<StateKey<W>> _scratchKeys;
    std::vector<uint32_t> _scratchValues;
    size_t _mask = 0;
    int _shift = 64;  // slots are taken from the top bits of the hash
};

}  // namespace levels

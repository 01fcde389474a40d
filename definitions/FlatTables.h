#pragma once

// Open-addressing hash tables for what a million-line definition file
// defines: no node per entry, names kept together in one arena, IDs kept as
// numbers. Each keeps the first place a key was defined at.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where something is defined: a file (its index) and a line, in eight bytes.
struct Place {
    std::uint32_t file = 0, line = 0;
    bool operator==(const Place& other) const { return file == other.file && line == other.line; }
};

namespace flat_tables {

inline std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9u;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

inline std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 0x9E3779B97F4A7C15u ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = Mix(hash ^ word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    return Mix(hash ^ tail);
}

}  // namespace flat_tables

// Names (any bytes) to the first place each was defined at.
class NameTable {
public:
    // The first place of a name: an existing one (added false), or place, now kept (added true).
    std::pair<Place, bool> Insert(std::string_view name, Place place) {
        if ((m_entries.size() + 1) * 8 > m_slots.size() * 7) Grow();
        const std::uint64_t hash = flat_tables::HashBytes(name);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = m_slots[slot];
            if (held == 0) {
                m_slots[slot] = static_cast<std::uint32_t>(m_entries.size() + 1);
                m_entries.push_back({hash, static_cast<std::uint32_t>(m_arena.size()), static_cast<std::uint32_t>(name.size()), place});
                m_arena.append(name);
                return {place, true};
            }
            const Entry& entry = m_entries[held - 1];
            if (entry.hash == hash && NameOf(entry) == name) return {entry.place, false};
        }
    }
    // The place of a name, or nullptr.
    const Place* Find(std::string_view name) const {
        if (m_slots.empty()) return nullptr;
        const std::uint64_t hash = flat_tables::HashBytes(name);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = m_slots[slot];
            if (held == 0) return nullptr;
            const Entry& entry = m_entries[held - 1];
            if (entry.hash == hash && NameOf(entry) == name) return &entry.place;
        }
    }
    std::size_t Size() const { return m_entries.size(); }
    // Every name, in the order first inserted.
    std::vector<std::string_view> Names() const {
        std::vector<std::string_view> names;
        for (const Entry& entry : m_entries) names.push_back(NameOf(entry));
        return names;
    }

private:
    struct Entry {
        std::uint64_t hash;
        std::uint32_t offset, length;
        Place place;
    };
    std::string_view NameOf(const Entry& entry) const { return std::string_view(m_arena).substr(entry.offset, entry.length); }
    void Grow() {
        std::vector<std::uint32_t> slots(m_slots.empty() ? 64 : m_slots.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            std::size_t slot = m_entries[index].hash & mask;
            while (slots[slot]) slot = (slot + 1) & mask;
            slots[slot] = static_cast<std::uint32_t>(index + 1);
        }
        m_slots.swap(slots);
    }

    std::vector<std::uint32_t> m_slots;  // an entry's index + 1; 0 is empty
    std::vector<Entry> m_entries;
    std::string m_arena;
};

// Whole-number IDs (below 2^64 - 1, which marks an empty slot) to the first
// place each was defined at, sixteen bytes a slot.
class IdTable {
public:
    std::pair<Place, bool> Insert(std::uint64_t id, Place place) {
        if ((m_size + 1) * 8 > m_slots.size() * 7) Grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = flat_tables::Mix(id) & mask;; slot = (slot + 1) & mask) {
            Slot& held = m_slots[slot];
            if (held.id == kEmpty) {
                held = {id, place};
                ++m_size;
                return {place, true};
            }
            if (held.id == id) return {held.place, false};
        }
    }
    const Place* Find(std::uint64_t id) const {
        if (m_slots.empty()) return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = flat_tables::Mix(id) & mask;; slot = (slot + 1) & mask) {
            const Slot& held = m_slots[slot];
            if (held.id == kEmpty) return nullptr;
            if (held.id == id) return &held.place;
        }
    }
    std::size_t Size() const { return m_size; }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    struct Slot {
        std::uint64_t id;
        Place place;
    };
    void Grow() {
        std::vector<Slot> slots(m_slots.empty() ? 64 : m_slots.size() * 2, Slot{kEmpty, {}});
        const std::size_t mask = slots.size() - 1;
        for (const Slot& held : m_slots) {
            if (held.id == kEmpty) continue;
            std::size_t slot = flat_tables::Mix(held.id) & mask;
            while (slots[slot].id != kEmpty) slot = (slot + 1) & mask;
            slots[slot] = held;
        }
        m_slots.swap(slots);
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};

// A set of whole-number IDs: a bit each below 2^22 (a mod's IDs, in at most half a megabyte), a table above.
class IdSet {
public:
    void Insert(std::uint64_t id) {
        if (id >= kBits) {
            m_big.Insert(id, {});
            return;
        }
        if (id / 64 >= m_bits.size()) m_bits.resize(id / 64 + 1, 0);
        m_bits[id / 64] |= std::uint64_t{1} << (id % 64);
    }
    bool Contains(std::uint64_t id) const {
        if (id >= kBits) return m_big.Find(id) != nullptr;
        return id / 64 < m_bits.size() && (m_bits[id / 64] >> (id % 64) & 1) != 0;
    }

private:
    static constexpr std::uint64_t kBits = std::uint64_t{1} << 22;
    std::vector<std::uint64_t> m_bits;
    IdTable m_big;
};

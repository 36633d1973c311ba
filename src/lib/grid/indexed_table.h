#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A fixed table indexed from First to Last inclusive, as the editor's tables are numbered
// (sectors 1..256, mines 1..6, towns 0..12). An index outside the range is a programming
// error.
template <typename T, int First, int Last>
class indexed_table {
  public:
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr std::size_t count = Last - First + 1;

    T& operator[](int index) {
        assert(index >= First && index <= Last);
        return items_[static_cast<std::size_t>(index - First)];
    }
    const T& operator[](int index) const {
        assert(index >= First && index <= Last);
        return items_[static_cast<std::size_t>(index - First)];
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const indexed_table&) const = default;

  private:
    std::array<T, count> items_{};
};

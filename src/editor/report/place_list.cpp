/*
 * Moves, assigns, frees and grows PlaceList's storage, which is the two in-place places until the
 * capacity passes kInPlace and a heap array after that.
 */
#include "editor/report/place_list.h"

#include <utility>

namespace vxp::editor {

// The source is left empty with in-place capacity, so its destructor frees nothing; the union is
// copied bitwise, carrying either the heap pointer or the places themselves.
PlaceList::PlaceList(PlaceList&& other) noexcept
    : size_(std::exchange(other.size_, 0)), capacity_(std::exchange(other.capacity_, kInPlace)),
      store_(other.store_) {}

// Taking by value serves both copy and move assignment; the swap hands the old storage to other,
// whose destructor frees it.
PlaceList& PlaceList::operator=(PlaceList other) noexcept {
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(store_, other.store_);
    return *this;
}

PlaceList::~PlaceList() {
    if (onHeap()) delete[] store_.heap;
}

void PlaceList::grow(const PanelBits* first, const PanelBits* last) {
    const auto count = static_cast<std::uint32_t>(last - first);
    // The new places are copied before the old room goes: they may lie in it.
    const std::uint32_t capacity = std::max(size_ + count, 2 * capacity_);
    auto* heap = new PanelBits[capacity];
    std::copy(first, last, std::copy(begin(), end(), heap));
    if (onHeap()) delete[] store_.heap;
    store_.heap = heap;
    capacity_ = capacity;
    size_ += count;
}

bool operator==(const PlaceList& a, const PlaceList& b) {
    // Compares places in order, so lists of different lengths are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace vxp::editor

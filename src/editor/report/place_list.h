#pragma once
// The panel bits one entry of a configuration in words occupies. Nearly every
// entry holds one or two, kept in place; only a longer list (a text field, the
// user list) takes memory of its own. The large panel's report has some
// 200,000 entries, and a heap block for each would cost more than reading
// their values.
#include "editor/core/setting_descriptor.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vxp::editor {

class PlaceList {
  public:
    PlaceList() = default;
    PlaceList(std::initializer_list<PanelBits> places) { append(places.begin(), places.end()); }
    // Implicit, so that what returns std::vector<PanelBits> (descriptor
    // places, whole bytes) fills an entry as it is.
    PlaceList(const std::vector<PanelBits>& places) { append(places.data(), places.data() + places.size()); }
    PlaceList(const PlaceList& other) { append(other.begin(), other.end()); }
    PlaceList(PlaceList&& other) noexcept;
    PlaceList& operator=(PlaceList other) noexcept;
    ~PlaceList();

    const PanelBits* begin() const { return data(); }
    const PanelBits* end() const { return data() + size_; }
    PanelBits* begin() { return data(); }
    PanelBits* end() { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const PanelBits& front() const { return *data(); }

    void push_back(const PanelBits& place) { append(&place, &place + 1); }
    void append(const PanelBits* first, const PanelBits* last) {
        const auto count = static_cast<std::uint32_t>(last - first);
        if (size_ + count > capacity_) {
            grow(first, last);
            return;
        }
        std::copy(first, last, end());
        size_ += count;
    }
    // Drops every place the predicate holds for, keeping the order of the rest.
    template <typename Predicate> void removeIf(Predicate drop) {
        PanelBits* kept = begin();
        for (const PanelBits& place : *this)
            if (!drop(place)) *kept++ = place;
        size_ = static_cast<std::uint32_t>(kept - begin());
    }

    friend bool operator==(const PlaceList& a, const PlaceList& b);

  private:
    static constexpr std::uint32_t kInPlace = 2;

    // Appends beyond the room there is.
    void grow(const PanelBits* first, const PanelBits* last);
    bool onHeap() const { return capacity_ > kInPlace; }
    const PanelBits* data() const { return onHeap() ? store_.heap : store_.inPlace; }
    PanelBits* data() { return onHeap() ? store_.heap : store_.inPlace; }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
    union Store {
        PanelBits inPlace[kInPlace];
        PanelBits* heap;
    } store_{};
};

} // namespace vxp::editor

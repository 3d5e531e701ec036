#pragma once
// Byte fixtures of reply payloads and short views of decoded flags.
#include "online/status_model.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace vxp::online {

using Bytes = std::vector<std::uint8_t>;

inline void PrintTo(const Trouble& trouble, std::ostream* out) {
    *out << "{kind " << static_cast<int>(trouble.kind) << ", " << trouble.number << "}";
}

// `length` zero bytes with the listed (index, value) bytes set.
inline Bytes payloadOf(std::size_t length,
                       std::initializer_list<std::pair<std::size_t, std::uint8_t>> set = {}) {
    Bytes bytes(length, 0);
    for (const auto& [index, value] : set)
        bytes.at(index) = value;
    return bytes;
}

// Numbers of the flags that are Set, flag 0 numbered `first`.
inline std::vector<int> setNumbers(const Flags& flags, int first = 1) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Set) numbers.push_back(first + static_cast<int>(i));
    return numbers;
}

// Numbers of the flags that are Unknown, flag 0 numbered `first`.
inline std::vector<int> unknownNumbers(const Flags& flags, int first = 1) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Unknown) numbers.push_back(first + static_cast<int>(i));
    return numbers;
}

} // namespace vxp::online

#pragma once
// The simulated panel's memory: one flat byte array addressed by panel
// address, large enough for every address any model's transfer plans touch
// (the large panel's names extension ends at 254704; 16-bit addresses of the
// main family always fit).
#include <QByteArray>

#include <cstdint>
#include <optional>

namespace vxp::sim {

class PanelMemory {
  public:
    static constexpr std::uint32_t kSize = 262144;

    PanelMemory();

    // The bytes at address..address+count-1; nothing when the span leaves memory.
    std::optional<QByteArray> read(std::uint32_t address, std::uint32_t count) const;
    // Stores the bytes; refuses (false, nothing written) when they would leave memory.
    bool write(std::uint32_t address, const QByteArray& bytes);

    // Replaces the whole memory: the image from address 0, zeros after it.
    // Refuses an image larger than the memory.
    bool load(const QByteArray& image);
    // Fills every byte from a generator seeded with seed; the same seed gives
    // the same memory on every run.
    void fillRandom(std::uint64_t seed);

    const QByteArray& bytes() const { return bytes_; }
    // Whether address..address+count-1 lies inside the memory.
    static bool fits(std::uint32_t address, std::uint32_t count);

  private:
    QByteArray bytes_;
};

} // namespace vxp::sim

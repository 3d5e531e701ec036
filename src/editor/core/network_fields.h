#pragma once
// The field kinds the network pages share: IPv4 addresses (four bytes, first
// octet first), fixed-width text fields padded with zero bytes, and SIM PINs
// (four digit characters); and the models their common rows apply to.
#include "catalog/model_codes.h"
#include "editor/core/applicability.h"
#include "editor/core/working_copy.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vxp::editor {

// A setting every model with the page has: the main family's network panels
// and the large panel, whose pages edit the same addresses.
inline constexpr Applicability kNetworkPageModels{
    ModelSet::mainFamilyExcept().plus({catalog::models::kOrx600})};

using Ipv4Address = std::array<std::uint8_t, 4>;

Ipv4Address readIpv4(const WorkingCopy& copy, int address);
void writeIpv4(WorkingCopy& copy, int address, const Ipv4Address& ip);
// "192.168.0.1".
QString ipv4Text(const Ipv4Address& ip);
// Four numbers separated by full stops; a missing or non-numeric octet reads
// 0, one above 255 reads 255.
Ipv4Address ipv4FromText(const QString& text);

struct TextField {
    int address = 0;
    int width = 0;
};

// The text up to the first zero byte, never beyond the field, trimmed.
QString readTextField(const WorkingCopy& copy, TextField field);
// Clears the whole field, then copies as much of the text as fits.
void writeTextField(WorkingCopy& copy, TextField field, const QString& text);

inline constexpr int kPinDigits = 4;

// The four bytes as characters, each byte that is no digit character as "0".
QString readPin(const WorkingCopy& copy, int address);
// Clears the four bytes, then puts each digit character of the trimmed text
// at its own position; other positions stay zero.
void writePin(WorkingCopy& copy, int address, const QString& pin);

} // namespace vxp::editor

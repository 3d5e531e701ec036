#include "editor/core/large_panel_map.h"

namespace vxp::editor {
namespace {

// Per-user maps are 512 bytes, zone maps 32; the page that edits each range
// is named after it ("kept": held as loaded, no page shows it).
const RetainedRange kLargePanelMap[] = {
    {520, 520},   // minutes before an AC failure is reported (Comunicação)
    {544, 546},   // automatic arming time, inactivity time (Atv/Dtv Programada)
    {552, 555},   // reporting mode; sensor wiring; shots to cancel a zone; siren time
    {558, 558},   // exit time (Geral 1)
    {560, 580},   // periodic test; smart zone time; PGM 1 byte; modes of PGMs 2..17
    {675, 700},   // option bits; enabled opening and closing events (Geral 2)
    {704, 759},   // siren/auxiliary current; weekly arming, synchronisation, holidays
    {1024, 1156}, // IP reporting servers (Monitoramento IP); 1116..1155 kept
    {1164, 1164}, // IP reporting priority (Monitoramento IP)
    {1171, 1190}, // Ethernet addresses and link test (Ethernet)
    {1192, 1192}, // Ethernet (Ethernet)
    {1201, 1485}, // DHCP flags; SIM chips, mobile DNS, link test, reconnection (GPRS/3G)
    {1492, 1493}, // GPRS/3G options, smartphone flag 1492 bit 4
    {1504, 1553}, // SMS telephones (GPRS/3G)
    {1776, 1781, AddressRole::ReadOnly}, // read from the image, never written back
    {1792, 1792},                        // time zone (Fuso horário)
    {1805, 1836},                        // Wi-Fi network name (Ethernet)
    {1856, 1887},                        // Wi-Fi password (Ethernet)
    {2048, 2335},                        // zone maps of partitions A..H; "Stay" (Zonas)
    {2560, 3008}, // zone maps "Rápida" .. "Ativa", the eight type maps, "Chime"; "Entrada Liga" zone
    {3073, 3104}, // zone map "Ronda" (Zonas)
    {3328, 3335}, // entry times of partitions A..H (Geral 1)
    {3337, 3352}, // eight monitoring accounts (Comunicação)
    {8613, 8628}, // copy of the modes of PGMs 2..17 (PGM)
    {8631, 8646}, // modes of PGMs 18..33 (PGM)
    {8679, 8679}, // supervision time (Geral 2)
    {8682, 8697}, // functions of PGMs 2..17 (PGM)
    {8700, 8715}, // functions of PGMs 18..33 (PGM)
    {8944, 8944}, // PGM 1 partitions A..H (PGM)
    {8948, 8948}, // radio modulation (Geral 3)
    {29440,
     35071}, // per-user maps: partitions A..H, "Permite Ativar", "Permite Desativar", "Bypass" (Senhas)
    {35072, 43263},   // per-user password expiry, hours (Senhas)
    {43264, 43775},   // per-user map "Permanente" (Senhas)
    {44288, 44799},   // per-user map "Stay" (Senhas)
    {232088, 240791}, // per-user maps: wired PGMs 1..17 (PGM de Usuário)
    {240792, 241047}, // zone maps of PGM blocks 1..8 (Bloco PGM)
    {245144, 252823}, // per-user maps: wireless PGMs 1..15 (PGM de Usuário)
    {252824, 253257}, // weekly PGM schedule, switch-on times (PGM Programada)
    {253272, 253705}, // weekly PGM schedule, switch-off times (PGM Programada)
    {253720, 253727}, // patrol round: start, end, interval, duration (Ronda)
    {253728, 254239}, // per-user map "Ronda" (Senhas)
};

} // namespace

std::span<const RetainedRange> largePanelRetainedRanges() {
    return kLargePanelMap;
}

} // namespace vxp::editor

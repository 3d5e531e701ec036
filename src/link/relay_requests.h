#pragma once
// The requests the program sends to an IP receiver or to the cloud relay
// before a panel session, each as a relay frame (count, command, payload,
// check byte), and the texts they are made from: the account, the
// monitoring-company code and the panel's MAC address.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace vxp::link {

enum class RelayCommand : std::uint8_t {
    ApplicationId = 0xE0, // "ACC APPLICATION_ID"
    AccountVerify = 0xE3, // "ACC ACCOUNT VERIFY"
    SetLink = 0xE4,       // "ACC SET LINK"
    CloudLink = 0xE5,     // "ACC REMOVE LINK" in the log
    CompanyCode = 0xEA,
};

// The result code of a relay answer (the byte after its command).
enum class RelayResult : std::uint8_t { Refused = 0, Accepted = 1, AlreadyLinked = 2 };

// The path code of the account requests starts at 'E' and moves on to 'H'
// while the receiver answers that the account is not connected.
inline constexpr std::uint8_t kFirstPathCode = 0x45;
inline constexpr std::uint8_t kLastPathCode = 0x48;

// The cloud relay's channel byte: first attempt, second attempt.
inline constexpr std::uint8_t kCloudFirstChannel = 0x45;
inline constexpr std::uint8_t kCloudSecondChannel = 0x46;
// What the cloud relay answers instead of a frame once it has joined the panel.
inline constexpr std::uint8_t kCloudAcknowledgement = 0xFE;

inline constexpr int kCompanyCodeLength = 5;
inline constexpr int kMacLength = 6;
using MacAddress = std::array<std::uint8_t, kMacLength>;

// The account as the receiver knows it: four upper-case hexadecimal digits.
QByteArray accountText(std::uint16_t account);

// 02 E0 01 <check>.
QByteArray applicationIdRequest();
QByteArray accountVerifyRequest(std::uint8_t pathCode, std::uint16_t account);
QByteArray setLinkRequest(std::uint8_t pathCode, std::uint16_t account);
// The code in Windows-1252, cut or zero-padded to five bytes.
QByteArray companyCodeRequest(const QString& companyCode);
// 04, eight zero bytes, the MAC, 00, the channel byte of the attempt.
QByteArray cloudLinkRequest(const MacAddress& mac, bool firstAttempt);

// "00:1A:3F:FF:0B:C2": split at ':', each part trimmed and read as
// hexadecimal. A part that is not a hexadecimal number up to FF reads 0;
// missing parts read 0 and parts after the sixth are ignored.
MacAddress parseMacText(const QString& text);

} // namespace vxp::link

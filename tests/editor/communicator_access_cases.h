#pragma once
// The communicator's remote access as typed, and the message of the first
// check it fails (empty when it passes), as "[source]" texts.
namespace vxp::editor {

struct CommunicatorAccessCase {
    const char* password;
    const char* confirmation;
    const char* account;
    const char* message;
};

inline constexpr CommunicatorAccessCase kCommunicatorAccessCases[]{
    {"123456", "123456", "1234", ""},
    {" 123456 ", "123456", "AB12", ""},
    {"12345", "12345", "1234", "[Senha deve possuir 6 dígitos]"},
    {"12345a", "12345a", "1234", "[Senha deve possuir 6 dígitos]"},
    {"123456", "654321", "1", "[Senha de confirmação é diferente da senha informada]"},
    {"123456", "123456", " 12 ", "[Conta deve possuir 4 caracteres]"},
};

} // namespace vxp::editor

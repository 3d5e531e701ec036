#pragma once
// The operator's profile. A smaller number means more rights; table USUARIO
// keeps the number (USU_PERFIL).
#include <QString>
#include <QVariant>

#include <optional>

namespace vxp::db {

enum class Profile : int { Administrador = 1, Supervisor = 2, Operador = 3, Monitor = 4 };

// The profile a stored USU_PERFIL names; nothing for a number outside 1..4.
std::optional<Profile> storedProfile(const QVariant& column);

// What USU_PERFIL holds for the profile.
int profileColumn(Profile profile);

// The profile an operator acts with: a stored number that names no profile
// gets the fewest rights, the Monitor's, never more than any known profile.
Profile actingProfile(std::optional<Profile> stored);

// The profile's name from the profile-name table.
QString profileText(Profile profile);

} // namespace vxp::db

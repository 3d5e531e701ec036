/*
 * Maps Profile to and from the USU_PERFIL number, which is the enum's own value. Unknown numbers
 * become nothing and act as Monitor.
 */
#include "db/profile.h"

#include "catalog/text_tables.h"

namespace vxp::db {

std::optional<Profile> storedProfile(const QVariant& column) {
    bool isNumber = false;
    // A null or non-numeric column fails toInt, so it gives nothing, just like 0 or 5.
    const int number = column.toInt(&isNumber);
    if (!isNumber || number < profileColumn(Profile::Administrador) ||
        number > profileColumn(Profile::Monitor))
        return std::nullopt;
    return static_cast<Profile>(number);
}

int profileColumn(Profile profile) {
    return static_cast<int>(profile);
}

Profile actingProfile(std::optional<Profile> stored) {
    return stored.value_or(Profile::Monitor);
}

QString profileText(Profile profile) {
    return catalog::operatorProfileText(profileColumn(profile));
}

} // namespace vxp::db

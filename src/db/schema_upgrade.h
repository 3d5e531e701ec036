#pragma once
// The schema upgrade run after every connection: it adds what later versions
// of the program need to a database delivered by an earlier one, and changes
// nothing in a database that already has it.
//
// Steps, each guarded by a check of the catalogue:
//  1. table DISPRFORX with its index; 2. table ACESSOCLI with its two indexes
//     (both granted to the program's account, so that a database upgraded by
//     the administrator in local mode still serves the program on a server);
//  3. MDMCONFIG.MDM_DURACAO, set to 10;
//  4. ORXCLIENTE.ORX_CONNENDERIP and ORX_CONNPORT, and MDM_INITSTR widened to
//     255 characters;
//  5. MDMCONFIG.MDM_HABSERIAL and MDM_PRTSERIAL;
//  6. ORXCLIENTE.ORX_CODEMPRMON, dropping the older ORX_CODEMPMON, and
//     ORX_ENVCODEMPMON whenever it is missing;
//  7. ORXCLIENTE.ORX_AUTOBAIXAR; 8. ORXCLIENTE.ORX_MAC;
//  9. USUARIO.USU_SENHA widened to hold a password hash.
// Failures in step 1 are ignored; any other failing statement stops the
// upgrade and is reported.
#include <QString>

namespace vxp::db {

class DataModule;

bool upgradeSchema(DataModule& data, QString* error);

} // namespace vxp::db

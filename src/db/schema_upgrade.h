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
//  6. ORXCLIENTE.ORX_CODEMPRMON: the older ORX_CODEMPMON is dropped, or, when
//     there was none, ORX_ENVCODEMPMON is added with it. A database that had
//     the older column without the send flag gets the flag in the next run:
//     every read of a client needs it;
//  7. ORXCLIENTE.ORX_AUTOBAIXAR; 8. ORXCLIENTE.ORX_MAC.
// Failures in step 1 are ignored; any other failing statement of these steps
// stops the upgrade and is reported.
//
// Then the program's own improvements, which a database works without:
// USUARIO.USU_SENHA widened to hold a password hash, the indexes of the
// history listings, and comments that outlive their configuration version
// (an older delivered schema deleted them with it), and the link-health log
// SAUDELINK with its generator and its index by client. They need the right to
// alter those tables, which a delivered database reached through grants does
// not give the program's account: a step that fails is logged, left for a
// later connection with that right, and the upgrade goes on. Until the
// password column is wide, new passwords keep the older protected form.
#include <QString>

namespace vxp::db {

class DataModule;

bool upgradeSchema(DataModule& data, QString* error);

} // namespace vxp::db

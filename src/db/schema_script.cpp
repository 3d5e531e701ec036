/*
 * Holds the DDL text of the delivered database. Statements that the schema upgrade also runs are
 * named constants, so both paths create those tables, indexes and constraints with the same
 * definitions. deliveredSchemaStatements lists the creation statements in dependency order:
 * sequences first, ORXCLIENTE before the tables that reference it, and each table before the
 * indexes and constraints on it. The built-in administrator and the modem settings are separate
 * constants outside that list. USU_SENHA is declared as VARCHAR(128), the same width as
 * kPasswordHashLength. USUARIO_LOGIN is a unique index computed on UPPER(USU_LOGIN), so "admin"
 * collides with ADMIN.
 */
#include "db/schema_script.h"

namespace vxp::db {

// The device table keeps raw bytes: a binary blob, not a text blob, so that
// no character set ever reinterprets them.
const char kCreateDeviceTable[] =
    "CREATE TABLE DISPRFORX (ORXCLIENTE_ORXCODIGO INTEGER, USUARIO_USUCODIGO INTEGER, "
    "DRF_DATARG TIMESTAMP, DRF_BINDADOS BLOB SUB_TYPE 0 SEGMENT SIZE 80)";
// Serves reading the devices of one client.
const char kCreateDeviceTableIndex[] = "CREATE INDEX DISPRFORX_IDX1 ON DISPRFORX (ORXCLIENTE_ORXCODIGO)";
// ACESSOCLI has no key. Each row links an operator code to a client code with a timestamp, and
// each of the two columns has its own index below.
const char kCreateInUseTable[] =
    "CREATE TABLE ACESSOCLI (USU_CODIGO INTEGER, ORX_CODIGO INTEGER, ACC_DATA TIMESTAMP)";
const char kCreateInUseIndexOperator[] = "CREATE INDEX ACESSOCLI_IDX1 ON ACESSOCLI (USU_CODIGO)";
const char kCreateInUseIndexClient[] = "CREATE INDEX ACESSOCLI_IDX2 ON ACESSOCLI (ORX_CODIGO)";
// SLK_RESULTADO holds a ContactResult (link_health.h); SLK_DURACAO milliseconds.
const char kCreateLinkHealthSequence[] = "CREATE SEQUENCE GEN_SAUDELINK_ID";
// SLK_CODIGO draws its values from GEN_SAUDELINK_ID, which the list creates just before this
// table.
const char kCreateLinkHealthTable[] =
    "CREATE TABLE SAUDELINK (SLK_CODIGO INTEGER NOT NULL PRIMARY KEY, ORXCLIENTE_ORXCODIGO INTEGER, "
    "SLK_DATA TIMESTAMP, SLK_TIPOCONN SMALLINT, SLK_RESULTADO SMALLINT, SLK_MOTIVO VARCHAR(200), "
    "SLK_IDAVOLTA INTEGER, SLK_RETRANSM INTEGER, SLK_DURACAO INTEGER)";
// Client first, then date: one client's log can be read in date order, and the leading column
// alone serves a filter by client.
const char kCreateLinkHealthIndex[] =
    "CREATE INDEX SAUDELINK_CLIENTE ON SAUDELINK (ORXCLIENTE_ORXCODIGO, SLK_DATA)";
const char kCreateHistoryIndexClient[] = "CREATE INDEX HISTORICO_CLIENTE ON HISTORICO (ORXCLIENTE_ORXCODIGO)";
const char kCreateHistoryIndexOperator[] = "CREATE INDEX HISTORICO_USUARIO ON HISTORICO (USUARIO_USUCODIGO)";
// Client and operator events are found by item together with event number, in that column order.
const char kCreateHistoryIndexItem[] = "CREATE INDEX HISTORICO_ITEM ON HISTORICO (HST_CODITEM, HST_EVENTO)";
// Added with ALTER once CONFIGCMT exists. With ON DELETE CASCADE, deleting a client deletes its
// comments. CONFIGORX_CFGCODIGO has no foreign key, so deleting a version leaves its comments.
const char kAddCommentClientKey[] =
    "ALTER TABLE CONFIGCMT ADD CONSTRAINT CONFIGCMT_ORXCLIENTE FOREIGN KEY (ORXCLIENTE_ORXCODIGO) "
    "REFERENCES ORXCLIENTE (ORX_CODIGO) ON DELETE CASCADE";
// Replaces the look-up by version that a foreign key to CONFIGORX would have indexed.
const char kCreateCommentVersionIndex[] = "CREATE INDEX CONFIGCMT_VERSAO ON CONFIGCMT (CONFIGORX_CFGCODIGO)";

// Code 1 is fixed in the text rather than drawn from GEN_USUARIO_ID. The single ? takes the stored
// password form, so no password appears in the statement.
const char kInsertBuiltInAdministrator[] =
    "INSERT INTO USUARIO (USU_CODIGO, USU_NOME, USU_LOGIN, USU_SENHA, USU_PERFIL) "
    "VALUES (1, 'Administrador', 'ADMIN', ?, 1)";
// MDMCONFIG has no key; this insert provides its one row.
const char kInsertModemSettings[] =
    "INSERT INTO MDMCONFIG (MDM_DURACAO, MDM_HABILITADO, MDM_PORTA, MDM_FABRICA, MDM_INITSTR, "
    "MDM_HABSERIAL, MDM_PRTSERIAL) VALUES (10, 0, 1, 1, 'ATQ0V1E0S7=180', 0, 1)";

// The order matters: a REFERENCES clause needs ORXCLIENTE to exist, kAddCommentClientKey needs
// both CONFIGCMT and ORXCLIENTE, and each index follows its table. Moving an entry ahead of what
// it names makes that statement fail.
QStringList deliveredSchemaStatements() {
    // Stored versions, telephones and comments belong to their client:
    // deleting the client deletes them. Comments outlive their version, whose
    // deletion as a backup leaves them. History rows keep the codes of
    // deleted clients and operators on purpose.
    static const char* const statements[] = {
        "CREATE SEQUENCE GEN_ORXCLIENTE_ID",
        "CREATE SEQUENCE GEN_RECEPTORIP_ID",
        "CREATE SEQUENCE GEN_USUARIO_ID",
        "CREATE SEQUENCE GEN_CONFIGORX_ID",
        "CREATE SEQUENCE GEN_CONFIGCMT_ID",
        "CREATE SEQUENCE GEN_MESSAGEORX_ID",
        "CREATE SEQUENCE GEN_EVENTOORX_ID",
        "CREATE SEQUENCE GEN_HISTORICO_ID",
        "CREATE SEQUENCE GEN_DELHISTOR_ID",

        "CREATE TABLE ORXCLIENTE ("
        " ORX_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " ORX_DESCRICAO VARCHAR(40) NOT NULL,"
        " ORX_CLIENTE VARCHAR(40) NOT NULL,"
        " ORX_ENDERECO VARCHAR(50),"
        " ORX_ENDERNUM VARCHAR(10),"
        " ORX_BAIRRO VARCHAR(30),"
        " ORX_CEP VARCHAR(8),"
        " ORX_CIDADE VARCHAR(30),"
        " ORX_UF VARCHAR(2),"
        " ORX_CONTATO VARCHAR(30),"
        " ORX_EMAIL VARCHAR(80),"
        " ORX_CONNRECIP INTEGER DEFAULT 0,"
        " ORX_CONNFONE VARCHAR(20),"
        " ORX_CONNCONTA INTEGER DEFAULT 0,"
        " ORX_CONNSENHA VARCHAR(40),"
        " ORX_LASTCONN INTEGER DEFAULT 0,"
        " ORX_RXEVENTOS INTEGER DEFAULT 0,"
        " ORX_CONNIP1 INTEGER DEFAULT 0,"
        " ORX_CONNIP2 INTEGER DEFAULT 0,"
        " ORX_CONNIP3 INTEGER DEFAULT 0,"
        " ORX_CONNIP4 INTEGER DEFAULT 0,"
        " ORX_MODELO INTEGER,"
        " ORX_VFIRMWARE INTEGER,"
        " ORX_CONNENDERIP VARCHAR(80),"
        " ORX_CONNPORT INTEGER,"
        " ORX_CODEMPRMON VARCHAR(5),"
        " ORX_ENVCODEMPMON SMALLINT,"
        " ORX_AUTOBAIXAR SMALLINT,"
        " ORX_MAC VARCHAR(30))",
        "CREATE INDEX ORXCLIENTE_DESCRICAO ON ORXCLIENTE (ORX_DESCRICAO)",

        "CREATE TABLE TELEFONE ("
        " ORXCLIENTE_ORX_CODIGO INTEGER NOT NULL REFERENCES ORXCLIENTE (ORX_CODIGO) ON DELETE CASCADE,"
        " TEL_NUMERO VARCHAR(20) NOT NULL,"
        " TEL_TIPO INTEGER DEFAULT 0)",

        "CREATE TABLE RECEPTORIP ("
        " RIP_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " RIP_DESCRICAO VARCHAR(30) NOT NULL,"
        " RIP_ENDERECO VARCHAR(80) NOT NULL,"
        " RIP_PORTA INTEGER)",

        "CREATE TABLE USUARIO ("
        " USU_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " USU_NOME VARCHAR(40) NOT NULL,"
        " USU_LOGIN VARCHAR(20) NOT NULL,"
        " USU_SENHA VARCHAR(128) NOT NULL,"
        " USU_PERFIL INTEGER NOT NULL)",
        // Logins are unique without regard to case, also between workstations
        // saving at the same moment.
        "CREATE UNIQUE INDEX USUARIO_LOGIN ON USUARIO COMPUTED BY (UPPER(USU_LOGIN))",

        "CREATE TABLE CONFIGORX ("
        " CFG_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " ORXCLIENTE_ORXCODIGO INTEGER NOT NULL REFERENCES ORXCLIENTE (ORX_CODIGO) ON DELETE CASCADE,"
        " USUARIO_USUCODIGO INTEGER,"
        " CFG_DATAOPE TIMESTAMP,"
        " CFG_CHECKSUM INTEGER DEFAULT 0,"
        " CFG_BINDADOS BLOB SUB_TYPE 0)",

        "CREATE TABLE CONFIGCMT ("
        " CMT_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " ORXCLIENTE_ORXCODIGO INTEGER NOT NULL,"
        " USUARIO_USUCODIGO INTEGER,"
        " CONFIGORX_CFGCODIGO INTEGER NOT NULL,"
        " CMT_DATARG TIMESTAMP,"
        " CMT_COMENT BLOB SUB_TYPE 1)",
        kAddCommentClientKey,
        kCreateCommentVersionIndex,

        "CREATE TABLE MESSAGEORX ("
        " MSG_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " ORXCLIENTE_ORXCODIGO INTEGER NOT NULL REFERENCES ORXCLIENTE (ORX_CODIGO) ON DELETE CASCADE,"
        " USUARIO_USUCODIGO INTEGER,"
        " MSG_DATARG TIMESTAMP,"
        " MSG_BINDADOS BLOB SUB_TYPE 0)",

        "CREATE TABLE EVENTOORX ("
        " EVT_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " ORXCLIENTE_ORXCODIGO INTEGER NOT NULL REFERENCES ORXCLIENTE (ORX_CODIGO) ON DELETE CASCADE,"
        " USUARIO_USUCODIGO INTEGER,"
        " EVT_DATARG TIMESTAMP,"
        " EVT_VFIRMWARE SMALLINT,"
        " EVT_PTRWRITE SMALLINT,"
        " EVT_BINDADOS BLOB SUB_TYPE 0)",
        "CREATE INDEX EVENTOORX_DATARG ON EVENTOORX (ORXCLIENTE_ORXCODIGO, EVT_DATARG)",

        "CREATE TABLE HISTORICO ("
        " HST_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " HST_DATARG TIMESTAMP,"
        " ORXCLIENTE_ORXCODIGO INTEGER DEFAULT 0,"
        " USUARIO_USUCODIGO INTEGER DEFAULT 0,"
        " HST_EVENTO INTEGER NOT NULL,"
        " HST_CODITEM INTEGER DEFAULT 0)",
        "CREATE INDEX HISTORICO_DATARG ON HISTORICO (HST_DATARG)",
        // The history dialog filters by client or operator, or by the item of a
        // client or operator event: without these a client's history scans
        // every row.
        kCreateHistoryIndexClient,
        kCreateHistoryIndexOperator,
        kCreateHistoryIndexItem,

        "CREATE TABLE DELHISTOR ("
        " DEL_CODIGO INTEGER NOT NULL PRIMARY KEY,"
        " DEL_OCORRENCIA INTEGER NOT NULL,"
        " DEL_CODITEM INTEGER NOT NULL,"
        " DEL_DESCRICAO VARCHAR(40))",
        "CREATE INDEX DELHISTOR_ITEM ON DELHISTOR (DEL_CODITEM, DEL_OCORRENCIA)",

        "CREATE TABLE MDMCONFIG ("
        " MDM_DURACAO INTEGER,"
        " MDM_HABILITADO SMALLINT,"
        " MDM_PORTA INTEGER,"
        " MDM_FABRICA INTEGER,"
        " MDM_INITSTR VARCHAR(255),"
        " MDM_HABSERIAL SMALLINT,"
        " MDM_PRTSERIAL SMALLINT)",

        kCreateDeviceTable,
        kCreateDeviceTableIndex,
        kCreateInUseTable,
        kCreateInUseIndexOperator,
        kCreateInUseIndexClient,
        kCreateLinkHealthSequence,
        kCreateLinkHealthTable,
        kCreateLinkHealthIndex,
    };
    // fromLatin1 turns each byte into one character, and every statement here is plain ASCII.
    QStringList list;
    for (const char* statement : statements)
        list.append(QString::fromLatin1(statement));
    return list;
}

} // namespace vxp::db

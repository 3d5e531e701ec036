/*
 * Holds the text that vxp --help prints above the generated option list: the commands, what each
 * link kind needs, the file sizes and the exit statuses. It is kept as one raw string literal.
 */
#include "cli/cli_help.h"

namespace vxp::cli {
namespace {

// As a raw literal, every line break and leading space is printed exactly as written, so editing
// the text means keeping the description column aligned by hand. The literal ends at the closing
// )" sequence. The text restates ranges the parsers in cli_options.cpp enforce, such as
// --expander-pgm 1-16, --wireless-pgm 1-15, --port 1-65535, the baud list and the exit status 3 of
// kExitOperatorRefused. A changed range or default therefore has to be changed here as well, or
// the help will describe the old behaviour.
const char kCommands[] = R"(Commands:
  vxp download|upload           [--tab N] OPTIONS  configuration (whole, or one editor page)
  vxp names download|upload     OPTIONS            names (texts shown on the keypads)
  vxp events download           OPTIONS            event log
  vxp devices download|upload   OPTIONS            wireless-device table
  vxp status                    OPTIONS            one poll cycle of live monitoring,
                                printed as JSON on stdout
  vxp command arm|disarm [--partitions LETTERS] [--stay] OPTIONS
                                arms (disarms) partitions, e.g. A or AB (A-D on
                                model 65, A-H on 37; none: the whole panel, and
                                on a panel that is not partitioned only A);
                                --stay: the stay arming ("Noturno" of a panel
                                that is not partitioned; the stay boxes of 65);
                                nothing is sent when they already are
  vxp command bypass [--zones LIST] OPTIONS
                                bypasses exactly the zones of LIST (e.g. 3,5-8);
                                without --zones every bypass is removed; a zone
                                the model does not have is refused (exit 2)
  vxp command clear             OPTIONS            clears the alarm memory
  vxp command pgm --output N    OPTIONS            switches PGM N over
  vxp command pgm --expander-pgm N|--wireless-pgm N OPTIONS
                                model 37: switches output N of the expanders
                                (1-16: PGM1 do MPX1 .. PGM4 do MPX4) or the
                                wireless output N (1-15: PGM SF 1 .. 15) over
  vxp command siren-off         OPTIONS            silences the siren
  vxp command clock [--time yyyy-MM-ddTHH:mm:ss] OPTIONS
                                sets the panel clock (default: the computer's)
                                Commands exit with 1 when the panel refuses them
                                (arming with open zones). vxp status exits with
                                1 when a reply lacked fields: they are null. Without --db
                                (below) no database is used: the history
                                entries of the commands are shown on stderr,
                                not recorded; with it they are recorded for the
                                client, with the firmware the panel reports.
  vxp db init [--path FILE] [--admin-password P]
                                create the installation database VXPDADOS.FDB
                                (default: in the program folder) with the
                                embedded engine; the administrator ADMIN gets
                                the password P (default: admin)
  vxp db demo-client [--host H] [--port P]
                                create (or point at H:P) the demonstration
                                client: a model 65 panel on the LAN, remote
                                password 123456 (default 127.0.0.1:9009)
  vxp db client add|list|import [--db FILE] --user LOGIN ...
                                client records, as the operator LOGIN (password
                                from VXP_PASSWORD, else asked on the terminal;
                                the profile needs the right to the clients):
    add --description TEXT --model CODE [--firmware F] --link KIND [--host H]
        [--port P] [--account HEX] [--receiver-host H] [--receiver-port P]
        [--mac MAC] [--phone N] --password DIGITS
                                checked as the client editor checks it; prints
                                the new client's id
    list [--format text|json|csv]
                                every client and how it is reached (never its
                                password)
    import FILE.csv             a client per row; the header names the columns
                                as the options of add without dashes
                                (receiver_host), in any order; a refused row is
                                named with its line and skipped
                                Exit: 0 done, 1 the client or some rows refused,
                                2 bad command line or unreadable file, 3 the
                                database, the login or the right refused
  vxp fleet backup --user LOGIN [--db FILE] [--clients all|ID,ID,...]
                   [--concurrency N] [--names] [--report FILE.csv|.json]
                                downloads the configuration (and the names)
                                of the stored clients over each one's last
                                link, N at a time (default 4), and stores a
                                version when it differs from the newest; the
                                operator's password comes from VXP_PASSWORD or
                                is asked; exit 1 when a client failed
  vxp show --model M --firmware F IMAGE [--format text|json|html] [--show-secrets]
  vxp show --db FILE --client ID [--version A] [--format ...] [--show-secrets]
                                every setting of a configuration image (or of
                                a stored version, the newest when none is
                                given) by page, with its panel addresses;
                                passwords masked unless --show-secrets
  vxp diff --model M --firmware F OLD NEW [--format text|json] [--show-secrets] [--names]
  vxp diff --db FILE --client ID --versions A B [--format ...] [--show-secrets] [--names]
                                only the settings that differ, old and new
                                value; exit 0 when equal, 1 when they differ,
                                2 on an unknown model, an image of the wrong
                                size or an unreadable file
                                --names: two names images instead (files of
                                vxp names download, or the stored names
                                versions): each name that differs by list and
                                row, old and new text; its addresses are
                                offsets in the names image
  OPTIONS: --model and --password always; the link's own options (below).
  Transfers, status and command also take --db FILE --client ID --user LOGIN:
                                the connection goes into the link-health log
                                of the database FILE for the stored client ID
                                (when, link, result and its reason, requests,
                                retransmissions, duration), as the operator
                                LOGIN (password from VXP_PASSWORD, else asked
                                on the terminal; the profile needs the right
                                to what the command does). Refused before the
                                panel is dialled: a client the database does
                                not hold (exit 2); the database, the login or
                                the right (exit 3). A record the database
                                refuses is told on stderr and leaves the exit
                                status as it is. Without --db, --client NAME
                                only names the connection log.

Links (--link tcp|account|cloud|serial|modem; default tcp):
  tcp      --host H --port P            the panel on the LAN (host default 127.0.0.1)
  account  --receiver HOST:PORT --account HHHH [--company-code NNNNN]
                                        through an IP receiver, by the panel's
                                        account (four hexadecimal digits); the
                                        monitoring-company code is sent only when given
  cloud    --mac 00:1A:3F:FF:0B:C2 [--cloud HOST:PORT]
                                        through the cloud relay, by the panel's
                                        MAC address; the relay is the one of the
                                        settings file (Comunicacao: CloudDEV,
                                        CloudHost, CloudHostDEV) unless --cloud names one
  serial   --device PATH [--baud N]     the serial cable on a device (e.g.
                                        /dev/ttyUSB0); N from 4800, 9600, 19200,
                                        57600, 115200 (anything else gives 9600)
  modem    --modem-device PATH --phone NUMBER [--init-string S]
                                        the telephone modem on a device dials the
                                        panel; S is the modem's initialisation
                                        string (default ATE0; the MODEM section of
                                        the settings file applies as for the program).
                                        A panel that calls back is answered.

Files:
  A configuration file is the image indexed by panel address: 9215 bytes
  (9490 for model 52, whose memory reaches address 9489, though a 9215-byte
  model 52 file is still taken, without those addresses; 254241 for model 37).
  A names file is the names image from the names base on (10000 bytes; 86928
  for model 37: the names area followed by the 464 bytes of names extension).
  An events file is the 2049-byte event image (memory from address 6144 on);
  the event pointer (address 1021) is printed on stdout as "event-pointer=N".
  A devices file is the device block (513 bytes; 97238 for model 37).

Status lines go to stderr as they change, with a progress bar on a terminal.
Exit status: 0 when the transfer completed, 1 when it did not, 2 for a bad
command line or file, 3 when --db's database, login or right refused.)";

} // namespace

// Builds a new QString from the UTF-8 literal on every call. parseCommandLine passes it to
// setApplicationDescription, so it appears at the top of helpText().
QString commandsDescription() {
    return QString::fromUtf8(kCommands);
}

} // namespace vxp::cli

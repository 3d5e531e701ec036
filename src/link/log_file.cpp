/*
 * Opens the log with POSIX calls: O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a FIFO
 * from blocking the open. The descriptor goes to QFile only after fstat shows a regular file.
 */
#include "link/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vxp::link {

bool openLogForAppend(const QString& path, QFile& file) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace vxp::link

/*
 * Installs a file with its permissions already set, and replaces the running process with another
 * program.
 */
#include "platform/programs.h"

#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::platform {

bool installFile(const QString& source, const QString& target)
{
    QFile file(source);
    struct stat status {};
    if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &status) != 0)
        return false;

    // The mode of an existing target wins. A new ELF file gets a run bit for each read bit: 0644
    // gives 0444 >> 2 = 0111, so 0755, and 0600 gives 0700.
    mode_t mode = status.st_mode;
    if (::stat(QFile::encodeName(target).constData(), &status) == 0)
        mode = status.st_mode;
    else if (file.read(4) == "\177ELF")
        mode |= (mode & 0444) >> 2; // Whoever may read it may run it.
    return ::fchmod(file.handle(), mode & 0777) == 0 && replaceFile(source, target);
}

void becomeProgram(const QString& executable)
{
    const QByteArray path = QFile::encodeName(executable);
    ::execl(path.constData(), path.constData(), nullptr);
}

} // namespace quorvan::platform

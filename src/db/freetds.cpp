#include "db/freetds.h"

#include "db/error.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <map>
#include <mutex>

namespace quorvan::db {

void describeToFreeTds(const QString& host, const QString& authorities)
{
    // An office's host comes from the directory, and must not write settings of its own.
    static const QRegularExpression plainHost(R"(\A[\w.:-]+\z)");
    if (!host.contains(plainHost))
        throw Error(Error::Kind::Connection, "O endereço do banco de dados é inválido.");

    static std::mutex mutex;
    static std::map<QString, QString> servers;
    static const QTemporaryDir folder;
    const std::scoped_lock lock(mutex);
    servers[host] = authorities;

    // Replaced whole, since the driver may be reading it for another thread.
    QSaveFile file(folder.filePath("freetds.conf"));
    if (folder.isValid() && file.open(QIODevice::WriteOnly)) {
        for (const auto& [name, pem] : servers)
            file.write(
                QString("[%1]\nhost = %1\nca file = %2\ncheck certificate hostname = yes\n").arg(name, pem).toUtf8());
    }
    if (!file.isOpen() || !file.commit())
        throw Error(Error::Kind::Connection, "Não foi possível preparar a conexão segura com o banco de dados.");

    if (const QByteArray path = QFile::encodeName(file.fileName()); qgetenv("FREETDSCONF") != path)
        qputenv("FREETDSCONF", path);
}

} // namespace quorvan::db

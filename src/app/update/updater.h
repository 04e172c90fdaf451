#pragma once

#include "app/update/rules.h"
#include "app/version.h"
#include "shared/installation.h"

namespace quorvan::app {

/// Brings one installation up to date, blocking its thread. Each of at most three attempts
///
/// 1. asks the directory for the release on offer;
/// 2. fetches the support files that are missing or older than the listed ones, in at most three passes in all;
/// 3. replaces the executable when the release is newer.
///
/// Every file is downloaded aside, checked for its size and signature, and only then renamed into its place.
class Updater {
public:
    struct Progress {
        QString texto;
        qint64 recebidos = 0;
        std::optional<int> percentual; ///< Empty while nothing is downloaded.
    };

    struct Result {
        enum class Kind {
            UpToDate,
            Replaced,    ///< The new executable is in place, and has to be started.
            ReadOnly,    ///< There is a newer release, which this user may not install.
            Failed,      ///< Every attempt did.
            Denied,      ///< The same, and by the storage's refusal.
            Rejected,    ///< The download is not the publisher's, or could not take its place.
            Interrupted, ///< The download broke off.
        };

        Kind kind = Kind::UpToDate;
        QString texto; ///< For the user.
        QString detalhes;
    };

    Updater(Programa programa, std::function<void(const Progress&)> report, std::stop_token stop);

    Result run();

private:
    Result attempt();
    void atualizaArquivos(db::Connection& directory);
    void atualizaArquivo(const ArquivoListado& arquivo);
    Result atualizador();

    /// Whether the directory gives a grant for that container, which a folder of releases needs none of.
    bool alcanca(const QString& container) const;
    /// Reached with the grant for that container. Throws a storage::Error when the directory gives none.
    std::shared_ptr<const storage::BlobStore> openStore(const QString& container) const;
    storage::TransferControl transfer(const QString& texto) const;

    Programa m_programa;
    std::function<void(const Progress&)> m_report;
    std::stop_token m_stop;
    Installation m_installation = Installation::load();
    Versao m_versao;
    bool m_writable; ///< The program's folder; nothing is fetched into one that is not.
    int m_passesLeft;
};

} // namespace quorvan::app

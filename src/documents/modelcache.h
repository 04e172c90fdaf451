#pragma once

#include <QString>

/// The models that this user's jobs downloaded, kept so that the next job of the same model skips the download.
///
/// A copy is kept by the model's address and the version that its row gave (Versao_Arquivo of Tb_Repositorio, which
/// changes whenever the model's file is written), so a model that anyone replaced is downloaded again. Copies reach
/// the disk before they take their names, since they outlive this run; the oldest go once the folder holds more than
/// its limit.
namespace quorvan::documents {

class ModelCache {
public:
    /// The current login's folder.
    ModelCache();
    explicit ModelCache(QString folder, qint64 limit = 64 << 20);

    /// One safe file name for the model at that address in that version; empty when the version is none.
    static QString key(const QString& address, const QString& version);

    /// Copies the kept model to the new file arquivo; false when there is none, or it cannot be copied.
    bool take(const QString& key, const QString& arquivo) const;

    /// Keeps a copy of the downloaded model, on a worker thread: the job does not wait for it. A copy that cannot be
    /// written is only missed by the next job.
    void keep(const QString& key, const QString& arquivo) const;

private:
    void trim() const;

    QString m_folder;
    qint64 m_limit;
};

} // namespace quorvan::documents

#pragma once

#include "files/transfers.h"

namespace quorvan::files {

/// The service's record of one job, shared between the main thread and the job's worker.
class Transfers::Task final : public TtaskAcoes, public std::enable_shared_from_this<Task> {
public:
    Task(Transfers& service, int id, Job job, Finished finished);

    /// On the worker. Nothing leaves it but the members below.
    void execute();

    void requestStop();

    JobStatus status() const override;
    void step(const QString& title, const QString& routine) override;
    void showFile(const QString& name, qint64 size) override;
    storage::TransferControl control() override;
    const storage::BlobStore& store() override;
    void changesFilesOf(const QString& tabela, int codigo) override;
    bool undo(std::function<void()> step) override;

    // Main thread only.
    const Job job;
    const Finished finished;
    bool launched = false;

    // The worker's, until it has ended.
    Result result{Result::Kind::Cancelled};
    Failure failure;
    QList<std::pair<QString, int>> changedRecords;

private:
    void update(const std::function<void(JobStatus&)>& change);

    Transfers& m_service;
    const int m_id;
    std::stop_source m_stop;
    std::shared_ptr<const storage::BlobStore> m_store;

    mutable std::mutex m_mutex;
    JobStatus m_status;
    bool m_announcing = false;
};

} // namespace quorvan::files

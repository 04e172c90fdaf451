#pragma once

#include "storage/blobstore.h"

#include <QStringList>

#include <functional>

namespace quorvan::files {

/// How a job ended. Unless it is done, the job has undone what it began and the user knows why.
struct Result {
    enum class Kind { Done, Failed, Cancelled };

    Kind kind = Kind::Done;
    int codArquivo = 0; ///< Of the repository row that an upload made.
    int codigo = 0;     ///< Of the record that the job made, such as a progress entry.
    QString caminho;    ///< The blob's address after an upload; the local file after a download.
    QStringList nomes;  ///< Of a job with several files: their blob names, local paths or links, in order.
    QString motivo;     ///< Why a failed job failed, in the words that its box gave the user.

    explicit operator bool() const { return kind == Kind::Done; }
};

/// Ends a job as failed, with a warning box. Without a text there is no box: the user has been told already.
struct Failure {
    QString text;
    QString topic = "Aviso";
    QString details;
    QStringList done; ///< What the job finished before it failed: the failed Result has them, and whenDone runs.
};

/// What the transfer window shows of a job.
struct JobStatus {
    QString title;
    QString routine;
    QString file;      ///< Chooses the icon; empty for the database's.
    qint64 size = -1;  ///< Of that file, when it is shown.
    qint64 done = 0;   ///< Bytes.
    qint64 total = -1; ///< Negative while there is nothing to measure.
    bool cancellable = true;
    bool cancelled = false;
};

/// A running job as its own work sees it, on its worker thread.
class TtaskAcoes {
public:
    /// Names the step that begins, and sets the bar back. Ends the job when the user has cancelled it.
    virtual void step(const QString& title, const QString& routine) = 0;
    void step(const QString& routine) { step({}, routine); }

    /// Shows the icon of the file's type and, unless it is negative, its size.
    virtual void showFile(const QString& name, qint64 size = -1) = 0;

    /// For every transfer of the job: it moves the bar and carries the user's cancel.
    virtual storage::TransferControl control() = 0;

    virtual JobStatus status() const = 0;

    virtual const storage::BlobStore& store() = 0;

    /// Has Transfers::filesChanged() emitted when the job ends, however it ends.
    virtual void changesFilesOf(const QString& tabela, int codigo) = 0;

    /// Takes back something that the job began. When that throws, the answer is false and it is tried again before
    /// every later job and when the session ends; so it captures values, and does no harm when it is repeated.
    virtual bool undo(std::function<void()> step) = 0;

    /// Runs the work. When it throws, for another reason than a cancel, the job fails with these words and keeps the
    /// error's own as details.
    void attempt(Failure failure, const std::function<void()>& work);

protected:
    virtual ~TtaskAcoes() = default;
};

/// Any long piece of work that has a panel in the transfer window and outlives the window that asked for it.
///
///     transfers().start({.title = "E-mail", .routine = "Preparando", .work = [mensagem](TtaskAcoes& task) {
///                            task.step("Enviando");
///                            task.attempt({"O e-mail não foi enviado."}, [&] { envia(mensagem, task.control()); });
///                            return Result{};
///                        }},
///                       {this, [this](const Result& result) { ... }});
struct Job {
    QString title;
    QString routine;

    /// Jobs that insert repository rows run one at a time, in the order in which they were started.
    bool takesTurn = false;
    bool cancellable = true;

    /// Runs on a worker thread, so it captures values. It may use the session's pool, the statement runner and
    /// message boxes. It fails by throwing a Failure, or any exception, whose text is then shown.
    std::function<Result(TtaskAcoes&)> work;

    /// Runs on the main thread once the work is done, or failed with something done, whether or not anybody still
    /// waits for the result.
    std::function<void(const Result&)> whenDone;
};

} // namespace quorvan::files

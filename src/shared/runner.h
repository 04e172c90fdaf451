#pragma once

#include "shared/loader.h"
#include "shared/messages.h"
#include "shared/session.h"

namespace quorvan {

/// How a write ended. Unless it is done, the user knows why and the caller just stops.
struct [[nodiscard]] Outcome {
    enum class Kind {
        Done,
        Refused,  ///< By the server, or by any failure.
        Declined, ///< The user answered No to the server's question.
        Unknown,  ///< A transaction lost its connection at the commit. Unlike the two above, it may have been written.
    };

    Kind kind = Kind::Refused;
    int key = 0;   ///< Of the inserted row.
    db::Rows rows; ///< What the statement answered, also before a commit that went unanswered.

    /// The topics that the statements of a write speak with, once its work has named one: see
    /// TExecRaisErrorQuery::speaksAs(). Empty, they all speak with the runner's.
    struct Voice {
        std::optional<QString> topic; ///< None for the runner's own.
        QString notices;              ///< What the statements of this topic told, for a write that stands.
    };
    QList<Voice> voices;

    explicit operator bool() const { return kind == Kind::Done; }
};

/// Runs every write, for windows and for jobs on any thread, and carries on the server's dialogue with the user:
///
/// - "<AVISO0>" in a notice is shown once the write stands;
/// - "<AVISO1>" in an error is shown as the refusal; an untagged error is shown whole;
/// - "<AVISO2>" in an error is a question. Yes is recorded in sys_logPrompt and the write runs again.
///
/// Tags in a db::DataError are quoted data, and mean nothing. A write that the server ends for a conflict with another
/// workstation's (a db::ConflictError) runs once more, and then the user is told that the records were being changed.
///
///     const Outcome saved = TExecRaisErrorQuery("Tarefa").insert(novaTarefa(dados), "Cod_Tarefa");
///     if (!saved)
///         return;
class TExecRaisErrorQuery {
public:
    /// The topic is that of the message boxes, whose caption is "Quorvan - " and the topic, also when it is empty.
    explicit TExecRaisErrorQuery(QString topic, std::shared_ptr<db::Pool> pool = Session::current().pool());

    /// Within the work of a transaction, before a statement whose notices, refusal or question the user is to see
    /// under a topic of its own; what the statements before it told keeps theirs.
    static void speaksAs(db::Connection& db, Outcome& outcome, QString topic);

    /// These wait on the calling thread; the caller is whom the test build's watch of the main thread names.
    Outcome executaQuery(const db::Statement& statement, db::Connection::Caller caller = __builtin_FILE()) const;
    Outcome insert(const db::Statement& statement, const QString& keyColumn,
                   db::Connection::Caller caller = __builtin_FILE()) const;
    Outcome call(const QString& procedure, const QList<db::Value>& arguments,
                 db::Connection::Caller caller = __builtin_FILE()) const;

    /// Several statements that stand or fall together. After a Yes the work runs again from its start, so it
    /// changes nothing but the database and variables that it sets afresh. What the work throws that is no
    /// std::exception, such as ChangedElsewhere, rolls it back and reaches the caller unreported.
    Outcome transaction(const std::function<void(db::Connection&)>& work,
                        db::Connection::Caller caller = __builtin_FILE()) const;

    /// What a transaction that ran on a worker answers on the main thread.
    struct Answer {
        Outcome outcome;
        std::exception_ptr stopped; ///< What the work threw that is no std::exception, such as ChangedElsewhere.
    };

    /// transaction() with its statements on a worker of the loader, and the same dialogue on the main thread, where
    /// `done` gets the answer. Nothing comes once the loader is cancelled or gone; a statement that runs then is not
    /// cancelled, and the work, which runs on the worker, must last until the loader has nothing running.
    void transaction(Loader& loader, std::function<void(db::Connection&)> work, std::function<void(Answer)> done) const;

    /// executaQuery() with its statement on a worker of the loader, and its dialogue and `done` on the main thread, as
    /// transaction(loader, work, done) has them.
    void executaQuery(Loader& loader, db::Statement statement, std::function<void(Answer)> done) const;

    /// The statements of a write, which keep in the outcome what they answer.
    using Attempt = std::function<void(db::Connection&, Outcome&)>;
    /// Reads what a write answered, on the main thread before its notices are shown. False makes it a refusal, of
    /// which the verdict has told the user.
    using Verdict = std::function<bool(Outcome&)>;

    /// transaction(loader, work, done) whose work keeps its answer in the outcome, where the verdict reads it. The
    /// outcome of a commit that went unanswered still holds it, unread.
    void transaction(Loader& loader, Attempt work, Verdict verdict, std::function<void(Answer)> done) const;

private:
    struct Try;
    /// Runs a step where the statements run, then its continuation where the dialogue is held: both inline, or the
    /// first on a worker and the second on the main thread.
    using Hop = std::function<void(std::function<Try()> statements, std::function<void(Try)> dialogue)>;
    /// The statements on a worker of the loader, the dialogue on the main thread.
    static Hop onWorker(Loader& loader);

    Outcome converse(const Attempt& attempt, const Verdict& verdict = {}) const;
    /// The conversation, told once for both forms.
    void converse(const Hop& hop, const Attempt& attempt, const Verdict& verdict, bool answeredYes,
                  const std::function<void(Answer)>& done) const;
    /// One attempt, on any thread and without a message.
    Try attempt(const Attempt& attempt, bool answeredYes) const;
    /// What the user is told of it; empty after a Yes to the server's question.
    std::optional<Answer> respond(Try& tried, const Verdict& verdict) const;
    void forgetAnswers() const;
    /// The topic of the statement that ran last.
    QString topicOf(const Outcome& outcome) const;

    QString m_topic;
    std::shared_ptr<db::Pool> m_pool;
};

/// A row that a transaction inserted with the audit columns. A transaction stands or falls whole, so should its
/// commit go unanswered, this row tells whether the rest went through too.
struct Testemunha {
    QString tabela;
    QString colunaChave;
    int codigo = 0;

    explicit operator bool() const { return codigo != 0; }
};

/// A save whose commit went unanswered, kept until the next attempt has asked the database whether it went through.
/// The window locks its input meanwhile, since what the user changed would not be saved if it had:
///
///     if (m_incerta.pendente()) {
///         return m_incerta.confere(m_gravacao, topico, [this](std::optional<bool> gravou) {
///             if (gravou) // Empty: still no answer, and the user has been told.
///                 *gravou ? terminaGravacao() : grava();
///         });
///     }
///     const Outcome saved = ...; // the transaction on the worker, which sets `linha`
///     if (m_incerta.duvida(saved, linha, topico))
///         trava();
class GravacaoIncerta {
public:
    /// After the transaction that inserted `linha`: true when its outcome left the save in doubt, which the user has
    /// been told, naming the window's save command. With no row to ask, a retry repeats only updates, and the doubt
    /// is not kept.
    bool duvida(const Outcome& outcome, const Testemunha& linha, const QString& topico,
                const QString& comando = "Salvar");

    bool pendente() const { return bool(m_linha); }

    /// Whether the save went through, asked on a worker of the loader: `done` gets the answer on the main thread,
    /// empty when the database could not tell, which has been reported. The doubt stays then, and when nothing comes,
    /// as once the loader is cancelled or gone.
    void confere(Loader& loader, const QString& topico, std::function<void(std::optional<bool>)> done);

private:
    /// The statement that asks whether the row is there.
    db::Statement pergunta() const;

    Testemunha m_linha;
};

/// Statements that the database supplies, such as a command's procedure, name no row by which a transaction whose
/// commit went unanswered would be told from one that did not go through. Such a transaction is asked after by its
/// own id, which the database hands out inside it:
///
///     if (m_transacao.pendente()) {
///         const std::optional<bool> gravou = m_transacao.confere(topico);
///         if (!gravou)
///             return false; // Still no answer; the user has been told.
///         if (*gravou)
///             return conclui();
///     }
///     if (!m_transacao.executa(db, [&] { db.query(procedimento); }))
///         return TransacaoIncerta::avisa(topico, "Confirmar"); // And nothing is shown as done.
class TransacaoIncerta {
public:
    /// Runs the work in a transaction of its own, and answers true when it stands; once more after a conflict with
    /// another workstation, as TExecRaisErrorQuery does, so the work sets afresh what it answers. After a commit that
    /// went unanswered it answers false, and the transaction is pending until confere() has an answer. Whatever else
    /// fails is thrown, as by db::Connection::transaction().
    /// The caller is whom the test build's watch of the main thread names.
    bool executa(db::Connection& db, const std::function<void()>& work,
                 db::Connection::Caller caller = __builtin_FILE());

    bool pendente() const { return !m_id.isEmpty(); }

    /// Whether the transaction was committed. Empty when the database could not tell, which has been reported under
    /// the topic; it stays pending then.
    std::optional<bool> confere(const QString& topico, db::Connection::Caller caller = __builtin_FILE());

    /// confere() with its questions on a worker of the loader: `done` gets the answer on the main thread. Nothing
    /// comes once the loader is cancelled or gone, and the transaction stays pending then.
    void confere(Loader& loader, const QString& topico, std::function<void(std::optional<bool>)> done);

    /// Tells the user that the commit went unanswered, and what to do about it, naming the window's command.
    static bool avisa(const QString& topico, const QString& comando);

private:
    QString m_id;
};

/// A short read on the calling thread while the user waits. Empty when it failed, which has been reported under the
/// topic. Anything that may take long belongs in a Loader.
template <typename Work>
auto readNow(const QString& topic, Work work, db::Connection::Caller caller = __builtin_FILE())
{
    const db::Connection::SentFor sentFor(caller);
    std::optional<std::invoke_result_t<Work, db::Connection&>> result;
    messages::guarded(topic, [&] { result.emplace(work(*Session::current().pool()->acquire())); });
    return result;
}

} // namespace quorvan

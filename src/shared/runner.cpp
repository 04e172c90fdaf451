/*
 * Runs database writes and turns what the server answers into message boxes, a question with a
 * second run, or a final result. A public method wraps its statements in an Attempt, attempt()
 * runs it and turns each way it can end into a Try, and respond() tells the user and picks the
 * Answer. A Yes sends converse() round again with the answer recorded first. The statements and
 * the dialogue are kept apart by a Hop, so the same conversation runs inline or split between a
 * worker and the main thread. The two classes for unanswered commits remember a row or a
 * transaction id, which must be asked after before the save is repeated.
 */
#include "shared/runner.h"

#include "db/dataerror.h"

#include <QRegularExpression>
#include <QThread>

namespace quorvan {

namespace {

// The numbers are part of the server's text: tagged() writes them into the tag name, so Question
// looks for <AVISO2>.
enum class Tag { Notice = 0, Refusal = 1, Question = 2 };

// Gives the inner text of each pair of that tag, in order, and an empty list when there is none.
// With Notice, "<AVISO0>a</AVISO0>x<AVISO0>b</AVISO0>" gives "a" and "b".
QStringList tagged(const QString& text, Tag tag)
{
    // The lazy (.*?) ends at the nearest closing tag, so two pairs do not merge into one. The dot
    // also matches line breaks, for texts of several lines.
    const QRegularExpression pair(QString("<AVISO%1>(.*?)</AVISO%1>").arg(static_cast<int>(tag)),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    for (const QRegularExpressionMatch& match : pair.globalMatch(text))
        texts.append(match.captured(1));
    return texts;
}

const char naoConfirmada[] = "A conexão com o banco de dados foi perdida, e não foi possível confirmar a gravação.";

// Thrown by committed() and caught by attempt(). It is no db::ConflictError, so
// onceMoreAfterAConflict() lets it pass and does not repeat a write that may already stand.
struct UnconfirmedCommit {
    QString details;
};

/// Every box of the dialogue is captioned so, whatever the topic.
QString captionOf(const QString& topic)
{
    return "Quorvan - " + topic;
}

const db::Statement recordYes{"insert into sys_logPrompt(host_id, host_name) values (host_id(), host_name())"};
// Goes by the host name alone, so it may be sent over another lease than the one that recorded the
// Yes.
const db::Statement forgetYes{"delete from sys_logPrompt where host_name = host_name()"};

/// Runs the work, and once more when the server rolled it back for a conflict with another workstation's transaction,
/// which has the rows by then. A second conflict reaches the caller, and its text tells the user what happened.
void onceMoreAfterAConflict(const std::function<void()>& work, const std::function<void()>& afresh = {})
{
    try {
        work();
    } catch (const db::ConflictError&) {
        // Runs only between the two runs, to drop what the rolled-back one left in the caller's
        // variables.
        if (afresh)
            afresh();
        work();
    }
}

/// Runs the work in a transaction of its own. A commit that fails with the connection may have been written.
void committed(db::Connection& db, const std::function<void()>& work)
{
    // Tells a failure of the work from a failure of the commit. While it is false the commit has
    // not begun, and a lost connection is an ordinary failure.
    bool committing = false;
    try {
        db.transaction([&] {
            work();
            // Must stay the last step of the body, so that only the commit can fail after it.
            committing = true;
        });
    } catch (const db::Error& error) {
        // Both conditions are needed: an error at the commit over a connection that still lives is
        // a definite answer from the server, and goes on as a failure.
        if (committing && db.isLost())
            throw UnconfirmedCommit{error.details().isEmpty() ? QString(error.what()) : error.details()};
        // Rethrown as it is, the error keeps its own type, by which the handlers further out
        // choose.
        throw;
    }
}

} // namespace

TExecRaisErrorQuery::TExecRaisErrorQuery(QString topic, std::shared_ptr<db::Pool> pool)
    : m_topic(std::move(topic))
    , m_pool(std::move(pool))
{
}

// Closes the account of the topic so far and opens the next. After a notice n1, speaksAs("B")
// leaves {none, n1} and {"B", empty}; after n2, speaksAs("C") puts n2 with "B" and appends {"C",
// empty}. attempt() gives the last topic what came after it.
void TExecRaisErrorQuery::speaksAs(db::Connection& db, Outcome& outcome, QString topic)
{
    // Taken off the connection before the new topic is appended, or these notices would be counted
    // as the new topic's.
    const QString notices = db.takeNotices();
    if (outcome.voices.isEmpty())
        outcome.voices.append({std::nullopt, notices});
    else
        outcome.voices.last().notices += notices;
    outcome.voices.append({std::move(topic), {}});
}

QString TExecRaisErrorQuery::topicOf(const Outcome& outcome) const
{
    return outcome.voices.isEmpty() ? m_topic : outcome.voices.last().topic.value_or(m_topic);
}

// The statement is sent without committed(), so a connection lost here ends as Refused and not as
// Unknown.
Outcome TExecRaisErrorQuery::executaQuery(const db::Statement& statement, db::Connection::Caller caller) const
{
    // A named object, so that it lasts until the whole conversation is over, a second run after a
    // Yes included.
    const db::Connection::SentFor sentFor(caller);
    return converse([&](db::Connection& db, Outcome& outcome) { outcome.rows = db.query(statement); });
}

Outcome TExecRaisErrorQuery::insert(const db::Statement& statement, const QString& keyColumn,
                                    db::Connection::Caller caller) const
{
    const db::Connection::SentFor sentFor(caller);
    return converse([&](db::Connection& db, Outcome& outcome) { outcome.key = db.insert(statement, keyColumn); });
}

Outcome TExecRaisErrorQuery::call(const QString& procedure, const QList<db::Value>& arguments,
                                  db::Connection::Caller caller) const
{
    const db::Connection::SentFor sentFor(caller);
    return converse([&](db::Connection& db, Outcome& outcome) { outcome.rows = db.call(procedure, arguments); });
}

Outcome TExecRaisErrorQuery::transaction(const std::function<void(db::Connection&)>& work,
                                         db::Connection::Caller caller) const
{
    const db::Connection::SentFor sentFor(caller);
    // committed() is inside the attempt, so a run after a conflict or after a Yes opens a new
    // transaction.
    return converse([&](db::Connection& db, Outcome&) { committed(db, [&] { work(db); }); });
}

/// One attempt of a write, as it ended on the connection.
struct TExecRaisErrorQuery::Try {
    enum class End { Done, Unconfirmed, Failed, Stopped };

    End end = End::Done;
    // Set explicitly, because an Outcome is Refused by default and respond() hands this one on
    // unchanged when the write stands.
    Outcome outcome{Outcome::Kind::Done};
    QString notices;
    QString failure;            ///< Or the details of a commit that went unanswered.
    QString details;            ///< Of the failure, in the driver's words.
    QString dialogue;           ///< What may hold tags.
    std::exception_ptr stopped; ///< The work stopped on purpose, and its caller takes over.

    // A refusal outweighs a question when the text holds both. With an empty dialogue, as after a
    // db::DataError, it is false.
    bool asks() const { return tagged(dialogue, Tag::Refusal).isEmpty() && !tagged(dialogue, Tag::Question).isEmpty(); }
};

Outcome TExecRaisErrorQuery::converse(const Attempt& attempt, const Verdict& verdict) const
{
    // Runs both steps inline, so the answer is set by the time converse() returns and can be
    // dereferenced below.
    const Hop here = [](const std::function<Try()>& statements, const std::function<void(Try)>& dialogue) {
        dialogue(statements());
    };
    std::optional<Answer> answer;
    converse(here, attempt, verdict, false, [&](Answer given) { answer = std::move(given); });
    // Here the exception goes on to the waiting caller; the forms with a Loader hand it over in
    // Answer::stopped instead.
    if (answer->stopped)
        std::rethrow_exception(answer->stopped);
    return std::move(answer->outcome);
}

TExecRaisErrorQuery::Hop TExecRaisErrorQuery::onWorker(Loader& loader)
{
    // Holds the loader by reference, and converse() copies the hop into its continuations, so the
    // loader must exist for as long as another round may start.
    return [&loader](std::function<Try()> statements, std::function<void(Try)> dialogue) {
        loader.startTask([statements = std::move(statements)](std::stop_token) { return statements(); },
                         std::move(dialogue));
    };
}

void TExecRaisErrorQuery::transaction(Loader& loader, std::function<void(db::Connection&)> work,
                                      std::function<void(Answer)> done) const
{
    const Attempt attempt = [work = std::move(work)](db::Connection& db, Outcome&) {
        committed(db, [&] { work(db); });
    };
    converse(onWorker(loader), attempt, {}, false, std::move(done));
}

void TExecRaisErrorQuery::executaQuery(Loader& loader, db::Statement statement, std::function<void(Answer)> done) const
{
    const Attempt attempt = [statement = std::move(statement)](db::Connection& db, Outcome& outcome) {
        outcome.rows = db.query(statement);
    };
    converse(onWorker(loader), attempt, {}, false, std::move(done));
}

void TExecRaisErrorQuery::transaction(Loader& loader, Attempt work, Verdict verdict,
                                      std::function<void(Answer)> done) const
{
    const Attempt attempt = [work = std::move(work)](db::Connection& db, Outcome& outcome) {
        committed(db, [&] { work(db, outcome); });
    };
    converse(onWorker(loader), attempt, std::move(verdict), false, std::move(done));
}

void TExecRaisErrorQuery::converse(const Hop& hop, const Attempt& attempt, const Verdict& verdict, bool answeredYes,
                                   const std::function<void(Answer)>& done) const
{
    // The continuations hold copies of the runner, the hop and the functions, since the runner may
    // be a temporary that is gone before a worker answers.
    hop([self = *this, attempt, answeredYes] { return self.attempt(attempt, answeredYes); },
        [self = *this, hop, attempt, verdict, done](Try tried) {
            std::optional<Answer> answer = self.respond(tried, verdict);
            // No answer means that the user said Yes: the same attempt runs again, and records
            // that Yes first. This repeats for as long as the server asks and the user agrees.
            if (!answer)
                return self.converse(hop, attempt, verdict, true, done);
            if (answer->outcome.kind != Outcome::Kind::Declined)
                return done(std::move(*answer));
            // A Yes to an earlier question may still be recorded, as attempt() keeps it while a
            // further question is open. The No removes it where the statements run, and `done` is
            // called only afterwards.
            hop(
                [self] {
                    self.forgetAnswers();
                    // Nobody reads this Try; a Hop just has to carry one.
                    return Try();
                },
                [done](const Try&) { done({Outcome{Outcome::Kind::Declined}}); });
        });
}

// Turns what the statements throw into a Try, so that respond() can deal with it on the thread of
// the dialogue. The lease ends with the try block, so it has been given back when forgetAnswers()
// acquires its own.
TExecRaisErrorQuery::Try TExecRaisErrorQuery::attempt(const Attempt& attempt, bool answeredYes) const
{
    Try tried;
    try {
        const db::Pool::Lease db = m_pool->acquire();
        // Outside the function that is repeated after a conflict, so the second run does not
        // insert the row again.
        if (answeredYes)
            db->execute(recordYes);
        onceMoreAfterAConflict([&] { attempt(*db, tried.outcome); },
                               [&] {
                                   // The rolled-back run may have left rows, topics and notices.
                                   // Kept, its notices would be shown beside those of the second
                                   // run, for a write that never stood.
                                   tried.outcome = Outcome{Outcome::Kind::Done};
                                   db->takeNotices();
                               });
        tried.notices = db->takeNotices();
        // Once the work has named a topic, the remaining notices belong to the last one. The
        // exchange empties tried.notices, so respond() does not show them twice.
        if (!tried.outcome.voices.isEmpty())
            tried.outcome.voices.last().notices += std::exchange(tried.notices, {});
        return tried;
    } catch (const UnconfirmedCommit& commit) {
        tried.end = Try::End::Unconfirmed;
        tried.failure = commit.details;
    } catch (const db::DataError& error) {
        tried.end = Try::End::Failed;
        // `dialogue` stays empty here, so tags in this text are neither looked for nor taken out,
        // and the text is shown whole.
        tried.failure = error.what();
    } catch (const db::Error& error) {
        tried.end = Try::End::Failed;
        tried.failure = tried.dialogue = error.what();
        tried.details = error.details();
    } catch (const std::exception& exception) {
        tried.end = Try::End::Failed;
        tried.failure = tried.dialogue = exception.what();
    } catch (...) {
        // Whatever is no std::exception is kept for the caller, without a message.
        tried.end = Try::End::Stopped;
        tried.stopped = std::current_exception();
    }
    // Left behind, that Yes would answer the next question unasked. A question that comes again is asked again.
    if (answeredYes && !(tried.end == Try::End::Failed && tried.asks()))
        forgetAnswers();
    return tried;
}

// Gives an Answer when the conversation is over, and nothing only after a Yes. It shows boxes, so
// it belongs on the thread of the dialogue.
std::optional<TExecRaisErrorQuery::Answer> TExecRaisErrorQuery::respond(Try& tried, const Verdict& verdict) const
{
    switch (tried.end) {
    case Try::End::Done:
        // The statements have already run, and a transaction is committed by now: a false verdict
        // changes the answer and withholds the notices, but rolls nothing back.
        if (verdict && !verdict(tried.outcome))
            return Answer{Outcome{Outcome::Kind::Refused}};
        for (const QString& notice : tagged(tried.notices, Tag::Notice))
            messages::show({.caption = captionOf(m_topic), .text = notice});
        for (const Outcome::Voice& voice : tried.outcome.voices) {
            for (const QString& notice : tagged(voice.notices, Tag::Notice))
                messages::show({.caption = captionOf(voice.topic.value_or(m_topic)), .text = notice});
        }
        return Answer{std::move(tried.outcome)};
    case Try::End::Unconfirmed:
        messages::show({.caption = captionOf(topicOf(tried.outcome)), .text = naoConfirmada, .details = tried.failure});
        // The rest of the outcome is kept, so the caller still gets the rows and key that the
        // statements gave before the commit.
        tried.outcome.kind = Outcome::Kind::Unknown;
        return Answer{std::move(tried.outcome)};
    case Try::End::Stopped:
        return Answer{Outcome{Outcome::Kind::Refused}, tried.stopped};
    case Try::End::Failed:
        break;
    }
    const QString caption = captionOf(topicOf(tried.outcome));
    // The first tagged refusal is shown without its tags: "<AVISO1>Sem saldo</AVISO1>" shows "Sem
    // saldo". Without such a tag the whole failure is shown.
    if (!tried.asks()) {
        messages::show({.caption = caption,
                        .text = tagged(tried.dialogue, Tag::Refusal).value(0, tried.failure),
                        .details = tried.details});
        return Answer{Outcome{Outcome::Kind::Refused}};
    }
    const messages::Message question{
        .caption = caption, .text = tagged(tried.dialogue, Tag::Question).first(), .buttons = {"Sim", "Não"}};
    // Button 0 is "Sim"; any other result counts as a No.
    if (messages::show(question).button != 0)
        return Answer{Outcome{Outcome::Kind::Declined}};
    return std::nullopt;
}

bool GravacaoIncerta::duvida(const Outcome& outcome, const Testemunha& linha, const QString& topico,
                             const QString& comando)
{
    // Assigned on every call, so an outcome that is not Unknown also ends an older doubt. A
    // `linha` whose codigo is 0 leaves nothing pending, and then there is no warning.
    m_linha = outcome.kind == Outcome::Kind::Unknown ? linha : Testemunha{};
    if (m_linha)
        messages::warn(topico, "Clique em " + comando + " novamente para concluir. O registro não será duplicado.");
    return pendente();
}

db::Statement GravacaoIncerta::pergunta() const
{
    // A server that crashed may give the key of a lost insert to somebody else.
    const QString sql = QString("select 1 from %1 where %2 = ? and Cod_UserCadastro = ?")
                            .arg(db::identifier(m_linha.tabela), db::identifier(m_linha.colunaChave));
    // Bound in the order of the question marks, the key first. Table and column names cannot be
    // bound, which is why they pass through db::identifier() into the text.
    return {sql, {m_linha.codigo, codUsuario()}};
}

void GravacaoIncerta::confere(Loader& loader, const QString& topico, std::function<void(std::optional<bool>)> done)
{
    // The row that was asked after: a later doubt of the same window is not the one answered.
    loader.start([pergunta = pergunta()](db::Connection& db) { return !db.query(pergunta).isEmpty(); },
                 [this, linha = m_linha, done](bool gravou) {
                     // Cleared for a yes and a no alike, since both settle the doubt; an error
                     // leaves it pending. The callback uses `this`, so the object must outlive
                     // what the loader may still deliver.
                     if (m_linha.tabela == linha.tabela && m_linha.codigo == linha.codigo)
                         m_linha = {};
                     done(gravou);
                 },
                 [topico, done](const QString& error) {
                     messages::error(topico, error);
                     done(std::nullopt);
                 });
}

bool TransacaoIncerta::executa(db::Connection& db, const std::function<void()>& work, db::Connection::Caller caller)
{
    const db::Connection::SentFor sentFor(caller);
    QString id;
    bool committing = false;
    try {
        onceMoreAfterAConflict([&] {
            // A conflict may come at the commit, with the flag already true. Left so, a connection
            // lost during the second run's work would pass for an unanswered commit.
            committing = false;
            db.transaction([&] {
                // Asked before the work, because once the connection is lost the id can no longer
                // be had. A second run overwrites it with the id of its own transaction.
                id = db.callScalar("transacao_atual", {}).toString();
                work();
                committing = true;
            });
        });
    } catch (const db::Error&) {
        // Only a commit that had begun, on a connection now lost, with an id to ask after, becomes
        // a doubt. Anything else is thrown on and leaves m_id as it was.
        if (!committing || !db.isLost() || id.isEmpty())
            throw;
        m_id = id;
        return false;
    }
    m_id.clear();
    return true;
}

namespace {

/// Whether the transaction of that id was committed; null while the server has not ended it. The server ends a
/// transaction whose connection went as soon as it notices; a moment is enough.
db::Value transacaoGravada(db::Connection& db, const QString& id)
{
    db::Value gravada = db.callScalar("transacao_gravada", {id});
    // One question, then up to 20 more with 50 ms before each: about a second of sleep on the
    // calling thread, besides the queries. The result may still be null after that.
    for (int tentativa = 0; gravada.isNull() && tentativa < 20; ++tentativa) {
        QThread::msleep(50);
        gravada = db.callScalar("transacao_gravada", {id});
    }
    return gravada;
}

void avisaSemResposta(const QString& topico)
{
    messages::warn(topico, "O banco de dados ainda não confirmou a gravação. Tente novamente em instantes.");
}

} // namespace

std::optional<bool> TransacaoIncerta::confere(const QString& topico, db::Connection::Caller caller)
{
    const std::optional<db::Value> estado = readNow(
        topico, [id = m_id](db::Connection& db) { return transacaoGravada(db, id); }, caller);
    // Two kinds of no answer: an empty optional is a read that failed, already reported by
    // readNow(); a null value means the server has not ended the transaction, and is reported
    // here. Both keep m_id, so the question can be put again.
    if (!estado)
        return std::nullopt;
    if (estado->isNull()) {
        avisaSemResposta(topico);
        return std::nullopt;
    }
    m_id.clear();
    return estado->toBool();
}

void TransacaoIncerta::confere(Loader& loader, const QString& topico, std::function<void(std::optional<bool>)> done)
{
    // The transaction that was asked after: a later doubt is not the one answered.
    loader.start([id = m_id](db::Connection& db) { return transacaoGravada(db, id); },
                 [this, id = m_id, topico, done](const db::Value& gravada) {
                     if (gravada.isNull()) {
                         avisaSemResposta(topico);
                         return done(std::nullopt);
                     }
                     // Either answer settles the doubt, but only if m_id is still the id that was
                     // sent to the worker.
                     if (m_id == id)
                         m_id.clear();
                     done(gravada.toBool());
                 },
                 [topico, done](const QString& error) {
                     messages::error(topico, error);
                     done(std::nullopt);
                 });
}

// Shows two boxes, first what happened and then what to do. It returns false each time, so that a
// window can end its command with it.
bool TransacaoIncerta::avisa(const QString& topico, const QString& comando)
{
    messages::show({.caption = messages::caption(topico), .text = naoConfirmada});
    messages::warn(topico, "Clique em " + comando + " novamente para concluir. Nada será gravado duas vezes.");
    return false;
}

void TExecRaisErrorQuery::forgetAnswers() const
{
    try {
        m_pool->acquire()->execute(forgetYes);
    } catch (const db::Error& error) {
        // The write has not happened either way, and the user's next action reports a server that is gone.
        qWarning("%s", error.what());
    }
}

} // namespace quorvan

#include "shared/runner.h"

#include "db/dataerror.h"

#include <QRegularExpression>
#include <QThread>

namespace quorvan {

namespace {

enum class Tag { Notice = 0, Refusal = 1, Question = 2 };

QStringList tagged(const QString& text, Tag tag)
{
    const QRegularExpression pair(QString("<AVISO%1>(.*?)</AVISO%1>").arg(static_cast<int>(tag)),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    for (const QRegularExpressionMatch& match : pair.globalMatch(text))
        texts.append(match.captured(1));
    return texts;
}

const char naoConfirmada[] = "A conexão com o banco de dados foi perdida, e não foi possível confirmar a gravação.";

struct UnconfirmedCommit {
    QString details;
};

const db::Statement recordYes{"insert into sys_logPrompt(host_id, host_name) values (host_id(), host_name())"};
const db::Statement forgetYes{"delete from sys_logPrompt where host_name = host_name()"};

/// Runs the work in a transaction of its own. A commit that fails with the connection may have been written.
void committed(db::Connection& db, const std::function<void()>& work)
{
    bool committing = false;
    try {
        db.transaction([&] {
            work();
            committing = true;
        });
    } catch (const db::Error& error) {
        if (committing && db.isLost())
            throw UnconfirmedCommit{error.what()};
        throw;
    }
}

bool announceRegistration(Outcome& outcome)
{
    const db::Row row = outcome.rows.first();
    if (row[0].toBool()) {
        TExecRaisErrorQuery::announceRegistered();
        return true;
    }
    messages::show({
        .caption = messages::caption("Aviso"),
        .instruction = "Cadastro de processo não concluido.",
        .text = row[1].toString(),
    });
    return false;
}

} // namespace

TExecRaisErrorQuery::TExecRaisErrorQuery(QString topic, std::shared_ptr<db::Pool> pool)
    : m_topic(std::move(topic))
    , m_pool(std::move(pool))
{
}

Outcome TExecRaisErrorQuery::ExecutaQuery(const db::Statement& statement) const
{
    return converse([&](db::Connection& db, Outcome& outcome) { outcome.rows = db.query(statement); });
}

Outcome TExecRaisErrorQuery::insert(const db::Statement& statement, const QString& keyColumn) const
{
    return converse([&](db::Connection& db, Outcome& outcome) { outcome.key = db.insert(statement, keyColumn); });
}

Outcome TExecRaisErrorQuery::call(const QString& procedure, const QList<db::Value>& arguments) const
{
    return converse([&](db::Connection& db, Outcome& outcome) { outcome.rows = db.call(procedure, arguments); });
}

Outcome TExecRaisErrorQuery::transaction(const std::function<void(db::Connection&)>& work) const
{
    return converse([&](db::Connection& db, Outcome&) { committed(db, [&] { work(db); }); });
}

Outcome TExecRaisErrorQuery::registerCase(const QString& procedure, const QList<db::Value>& arguments) const
{
    const Attempt attempt = [&](db::Connection& db, Outcome& outcome) {
        committed(db, [&] { outcome.rows = db.call(procedure, arguments); });
    };
    return converse(attempt, announceRegistration);
}

void TExecRaisErrorQuery::announceRegistered()
{
    messages::show({
        .icon = messages::Icon::Information,
        .caption = messages::caption("Aviso"),
        .instruction = "Processo cadastrado com sucesso.",
        .text = "As informações serão atualizadas.",
    });
}

Outcome TExecRaisErrorQuery::converse(const Attempt& attempt, const std::function<bool(Outcome&)>& verdict) const
{
    for (bool answeredYes = false;; answeredYes = true) {
        QString failure;
        QString dialogue; // What may hold tags.
        Outcome outcome{Outcome::Kind::Done};
        try {
            const QString notices = [&] { // The lease ends before any box opens.
                const db::Pool::Lease db = m_pool->acquire();
                if (answeredYes)
                    db->execute(recordYes);
                attempt(*db, outcome);
                return db->takeNotices();
            }();
            if (verdict && !verdict(outcome))
                return {Outcome::Kind::Refused};
            for (const QString& notice : tagged(notices, Tag::Notice))
                messages::warn(m_topic, notice);
            return outcome;
        } catch (const UnconfirmedCommit& commit) {
            if (answeredYes)
                forgetAnswers();
            messages::show({.caption = messages::caption(m_topic), .text = naoConfirmada, .details = commit.details});
            outcome.kind = Outcome::Kind::Unknown;
            return outcome;
        } catch (const db::DataError& error) {
            failure = error.what();
        } catch (const std::exception& exception) {
            failure = dialogue = exception.what();
        } catch (...) { // The work stopped on purpose, and its caller takes over.
            if (answeredYes)
                forgetAnswers();
            throw;
        }

        const QStringList refusals = tagged(dialogue, Tag::Refusal);
        const QStringList questions = tagged(dialogue, Tag::Question);
        if (!refusals.isEmpty() || questions.isEmpty()) {
            if (answeredYes) // Left behind, that Yes would answer the next question unasked.
                forgetAnswers();
            messages::warn(m_topic, refusals.value(0, failure));
            return {Outcome::Kind::Refused};
        }
        if (!messages::confirm(m_topic, questions.first())) {
            forgetAnswers();
            return {Outcome::Kind::Declined};
        }
    }
}

bool GravacaoIncerta::duvida(const Outcome& outcome, const Testemunha& linha, const QString& topico,
                             const QString& comando)
{
    m_linha = outcome.kind == Outcome::Kind::Unknown ? linha : Testemunha{};
    if (m_linha)
        messages::warn(topico, "Clique em " + comando + " novamente para concluir. O registro não será duplicado.");
    return pendente();
}

std::optional<bool> GravacaoIncerta::confere(const QString& topico)
{
    // A server that crashed may give the key of a lost insert to somebody else.
    const QString sql = QString("select 1 from %1 where %2 = ? and Cod_UserCadastro = ?")
                            .arg(db::identifier(m_linha.tabela), db::identifier(m_linha.colunaChave));
    const std::optional<bool> gravou = readNow(topico, [&](db::Connection& db) {
        return !db.query({sql, {m_linha.codigo, codUsuario()}}).isEmpty();
    });
    if (gravou)
        m_linha = {};
    return gravou;
}

bool TransacaoIncerta::executa(db::Connection& db, const std::function<void()>& work)
{
    QString id;
    bool committing = false;
    try {
        db.transaction([&] {
            id = db.callScalar("transacao_atual", {}).toString();
            work();
            committing = true;
        });
    } catch (const db::Error&) {
        if (!committing || !db.isLost() || id.isEmpty())
            throw;
        m_id = id;
        return false;
    }
    m_id.clear();
    return true;
}

std::optional<bool> TransacaoIncerta::confere(const QString& topico)
{
    // The server ends a transaction whose connection went as soon as it notices; a moment is enough.
    const std::optional<db::Value> estado = readNow(topico, [id = m_id](db::Connection& db) {
        db::Value gravada = db.callScalar("transacao_gravada", {id});
        for (int tentativa = 0; gravada.isNull() && tentativa < 20; ++tentativa) {
            QThread::msleep(50);
            gravada = db.callScalar("transacao_gravada", {id});
        }
        return gravada;
    });
    if (!estado)
        return std::nullopt;
    if (estado->isNull()) {
        messages::warn(topico, "O banco de dados ainda não confirmou a gravação. Tente novamente em instantes.");
        return std::nullopt;
    }
    m_id.clear();
    return estado->toBool();
}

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

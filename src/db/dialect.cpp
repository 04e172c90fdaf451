#include "db/dialect.h"

#include "db/error.h"
#include "db/freetds.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace quorvan::db {

namespace {

/// Builds "key=value;" pairs in which no value can end its own pair.
class ConnectionString {
public:
    ConnectionString& add(const QString& key, QString value)
    {
        static const QRegularExpression plain(R"(\A[\w.,:\\/-]*\z)");
        m_text += key + u'=' + (plain.match(value).hasMatch() ? value : u'{' + value.replace("}", "}}") + u'}') + u';';
        return *this;
    }

    QString text() const { return m_text; }

private:
    QString m_text;
};

bool mustEncrypt(const Parameters& parameters)
{
    static const QRegularExpression loopback(R"(\A(localhost|127(\.\d+){3}|::1)\z)",
                                             QRegularExpression::CaseInsensitiveOption);
    return parameters.encrypt && !loopback.match(parameters.host).hasMatch();
}

QString driverOr(const Parameters& parameters, const QString& usual)
{
    return parameters.driver.isEmpty() ? usual : parameters.driver;
}

QString authorities(const Parameters& parameters)
{
    return parameters.certificateAuthority.isEmpty() ? "/etc/ssl/certs/ca-certificates.crt"
                                                     : parameters.certificateAuthority;
}

/// A word of a statement that stands outside parentheses, literals, quoted names and comments, in lower case.
struct Word {
    QString text;
    qsizetype end;
};

QList<Word> topLevelWords(const QString& sql)
{
    static const QRegularExpression token(
        R"re('[^']*+'? | "[^"]*+"? | \[[^\]]*+\]? | --[^\n]*+
           | (?<comment> /\* (?: [^/*]++ | (?&comment) | (?!\*/). )*+ (?:\*/)? )
           | (?<word> [\p{L}_#@][\w#@$]*+ ) | (?<open> \( ) | (?<close> \) ))re",
        QRegularExpression::ExtendedPatternSyntaxOption | QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    QList<Word> words;
    int depth = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(sql)) {
        if (match.hasCaptured("open"))
            ++depth;
        else if (match.hasCaptured("close"))
            depth = std::max(depth - 1, 0);
        else if (depth == 0 && match.hasCaptured("word"))
            words.append({match.captured("word").toLower(), match.capturedEnd()});
    }
    return words;
}

bool contains(const QList<Word>& words, std::initializer_list<QStringView> wanted)
{
    return std::ranges::any_of(words,
                               [&](const Word& word) { return std::ranges::find(wanted, word.text) != wanted.end(); });
}

/// The top-level words of a statement that must begin with "select", whose trailing blanks and semicolon, which would
/// end it before a limit is added, are dropped.
QList<Word> wordsOfSelect(Statement& select)
{
    const QList<Word> words = topLevelWords(select.sql);
    if (words.isEmpty() || words.first().text != u"select"
        || !QStringView(select.sql).trimmed().startsWith(u"select", Qt::CaseInsensitive))
        throw Error(Error::Kind::Contract, "Só uma consulta pode ter limite de linhas.");
    static const QRegularExpression end(R"([\s;]*\z)");
    select.sql.remove(end);
    return words;
}

/// Has the last "offset" of the statement fetch no more than the rows: a count of its own that is larger becomes the
/// limit, and one is added where there was none. False, and nothing changed, where its form is not one of those, as
/// where the fetch counts a parameter.
bool fetchAtMost(Statement& select, const QList<Word>& words, int rows)
{
    const auto offset =
        std::ranges::find_if(words.rbegin(), words.rend(), [](const Word& w) { return w.text == u"offset"; });
    static const QRegularExpression clause(
        R"(\A\s+(?:\d+|\?|\(\s*\d+\s*\))\s+rows?\b(?:(?<fetch>\s+fetch\s+(?:first|next)\s+(?:(?<count>\d{1,9}+)|\(\s*(?<inner>\d{1,9}+)\s*\))\s+rows?\s+only\b)|(?!\s+fetch\b)))",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = clause.match(QStringView(select.sql).mid(offset->end));
    if (!found.hasMatch())
        return false;
    const QString fetch = QString(" fetch next %1 rows only");
    if (!found.hasCaptured("fetch")) {
        select.sql.insert(offset->end + found.capturedLength(), fetch.arg(rows));
        return true;
    }
    const int own = (found.hasCaptured("count") ? found.captured("count") : found.captured("inner")).toInt();
    select.sql.replace(offset->end + found.capturedStart("fetch"), found.capturedLength("fetch"),
                       fetch.arg(std::min(own, rows)));
    return true;
}

/// The columns of a derived table take their names from its first select, and SQL Server refuses one without a name
/// or two of one name. Each such column of the first select's list is given one: "Coluna N" where it had none, and
/// "name (N)" for a later one of a name, N its place in the list. A list that holds "*", whose names are not known
/// here, or a comment is left as it is.
void nameEveryColumn(QString& sql)
{
    static const QRegularExpression token(
        R"re('[^']*+'? | "[^"]*+"? | \[[^\]]*+\]? | (?<comment> --[^\n]*+ | /\* )
           | (?<word> [\p{L}_#@][\w#@$]*+ ) | (?<open> \( ) | (?<close> \) ) | (?<comma> , ) | (?<star> \* ))re",
        QRegularExpression::ExtendedPatternSyntaxOption | QRegularExpression::UseUnicodePropertiesOption);
    // What follows "select": a quantifier and a "top" clause.
    static const QRegularExpression head(
        R"(\A\s*select\b(?:\s*\b(?:all|distinct)\b)?(?:\s*\btop\s*(?:\d+|\([^()]*\))(?:\s*percent\b)?(?:\s*with\s+ties\b)?)?)",
        QRegularExpression::CaseInsensitiveOption);
    // An item's name: a column's, or an alias given with or without "as". An expression has none.
    static const QRegularExpression named(
        R"re((?:\A\s*(?:(?&part)\s*\.\s*)*|(?<alias>\bas\s+|[\w\])'"]\s+))(?<name>(?<part>[\p{L}_#][\w#@$]*+|\[[^\]]*+\]|"[^"]*+"))\s*\z)re",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression assigned(R"re(\A\s*(?<name>[\p{L}_#][\w#@$]*+|\[[^\]]*+\])\s*=(?!=))re",
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> ends = {"from",   "into", "where", "group",  "having",   "order",
                                       "option", "for",  "union", "except", "intersect"};

    const QRegularExpressionMatch opening = head.match(sql);
    if (!opening.hasMatch())
        return;
    QList<std::pair<qsizetype, qsizetype>> items; // From, to.
    qsizetype start = opening.capturedEnd();
    qsizetype listEnd = sql.size();
    int depth = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(sql, start)) {
        if (match.hasCaptured("comment"))
            return;
        if (match.hasCaptured("open"))
            ++depth;
        else if (match.hasCaptured("close"))
            depth = std::max(depth - 1, 0);
        else if (depth > 0)
            continue;
        else if (match.hasCaptured("star"))
            return;
        else if (match.hasCaptured("comma")) {
            items.append({start, match.capturedStart()});
            start = match.capturedEnd();
        } else if (match.hasCaptured("word") && ends.contains(match.captured("word").toLower())) {
            listEnd = match.capturedStart();
            break;
        }
    }
    items.append({start, listEnd});

    QSet<QString> taken;
    struct Rename {
        qsizetype at;
        qsizetype length;
        QString text;
    };
    QList<Rename> renames;
    for (int i = 0; i < items.size(); ++i) {
        const QString item = sql.mid(items[i].first, items[i].second - items[i].first);
        QRegularExpressionMatch match = assigned.match(item);
        const bool given = match.hasMatch() || (match = named.match(item)).hasCaptured("alias");
        QString name = match.hasMatch() ? match.captured("name") : QString();
        if (name.startsWith(u'[') || name.startsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        // Words of the language name nothing.
        if (name.compare(u"null", Qt::CaseInsensitive) == 0 || name.compare(u"end", Qt::CaseInsensitive) == 0)
            name.clear();
        QString alias;
        if (name.isEmpty())
            alias = QString("Coluna %1").arg(i + 1);
        else if (taken.contains(name.toLower()))
            alias = QString("%1 (%2)").arg(name).arg(i + 1);
        // An earlier column may already have the name given.
        while (!alias.isEmpty() && taken.contains(alias.toLower()))
            alias = QString("%1 (%2)").arg(alias).arg(i + 1);
        taken.insert((alias.isEmpty() ? name : alias).toLower());
        if (alias.isEmpty())
            continue;
        alias = u'[' + alias.replace("]", "]]") + u']';
        if (given && !name.isEmpty()) {
            // An alias of its own is replaced.
            renames.append({items[i].first + match.capturedStart("name"), match.capturedLength("name"), alias});
        } else {
            qsizetype end = items[i].second;
            while (end > items[i].first && sql[end - 1].isSpace())
                --end;
            renames.append({end, 0, " as " + alias});
        }
    }
    for (auto it = renames.rbegin(); it != renames.rend(); ++it)
        sql.replace(it->at, it->length, it->text);
}

/// "select a, b from t<hint> where k = ?<tail>"
Statement selectWhere(const QString& table, const QStringList& columns, const QList<Assignment>& where,
                      const QString& hint, const QString& tail)
{
    QStringList names;
    for (const QString& column : columns)
        names.append(identifier(column));
    Statement select{QString("select %1 from %2%3").arg(names.join(", "), identifier(table), hint)};
    QStringList terms;
    for (const auto& [column, value] : where) {
        terms.append(identifier(column) + " = ?");
        select.values.append(value);
    }
    if (names.isEmpty() || terms.isEmpty())
        throw Error(Error::Kind::Contract, "Uma leitura para alterar precisa de colunas e de condições.");
    select.sql += " where " + terms.join(" and ") + tail;
    return select;
}

class TransactSql final : public Dialect {
public:
    QString connectionString(const Parameters& parameters) const override
    {
        const QString driver = driverOr(parameters, "FreeTDS");
        const QString address = parameters.host + (parameters.port.isEmpty() ? QString() : u',' + parameters.port);
        const bool encrypt = mustEncrypt(parameters);

        ConnectionString text;
        text.add("Driver", driver);
        if (driver.contains("FreeTDS", Qt::CaseInsensitive)) {
            if (encrypt)
                describeToFreeTds(parameters.host, authorities(parameters));
            text.add(encrypt ? "Servername" : "Server", parameters.host);
            text.add("Port", parameters.port.isEmpty() ? "1433" : parameters.port);
            text.add("TDS_Version", "7.4").add("Encryption", encrypt ? "require" : "request");
        } else {
            text.add("Server", "tcp:" + address).add("Encrypt", encrypt ? "yes" : "no");
            text.add("TrustServerCertificate", "no").add("MARS_Connection", "no");
        }
        text.add("Database", parameters.database).add("UID", parameters.user).add("PWD", parameters.password);
        return text.add("APP", "Quorvan").add("WSID", parameters.workstation).text();
    }

    QString languagePrefix() const override { return "set language portuguese"; }

    /// A single select gets "top", or keeps its own when that is smaller. A statement that skips rows with "offset"
    /// fetches no more than the limit, since "top" may not stand beside it. A union that is ordered gets "offset" and
    /// "fetch". The rest, a union or a select whose "top" is not a plain count, is limited as a whole, as a derived
    /// table whose columns each have a name of their own.
    Statement limit(Statement select, int rows) const override
    {
        const QList<Word> words = wordsOfSelect(select);
        // A query hint ends the statement, after its limit, and may not stand inside a derived table.
        if (const auto hint = std::ranges::find_if(words, [](const Word& w) { return w.text == u"option"; });
            hint != words.end()) {
            const qsizetype at = hint->end - hint->text.size();
            const QString hintText = select.sql.mid(at);
            select.sql.truncate(at);
            Statement limited = limit(std::move(select), rows);
            limited.sql += u' ' + hintText;
            return limited;
        }
        const bool compound = contains(words, {u"union", u"except", u"intersect"});
        if (contains(words, {u"offset"})) {
            if (fetchAtMost(select, words, rows))
                return select;
        } else if (!compound) {
            const qsizetype quantifier = words.size() > 1 && (words[1].text == u"all" || words[1].text == u"distinct");
            const qsizetype head = words[quantifier].end;
            if (words.size() <= quantifier + 1 || words[quantifier + 1].text != u"top") {
                const bool spaced = head < select.sql.size() && select.sql[head].isSpace();
                select.sql.insert(head, QString(" top %1").arg(rows) + (spaced ? "" : " "));
                return select;
            }
            static const QRegularExpression count(
                R"(\A\s*(?:\(\s*(\d{1,9}+)\s*\)|(\d{1,9}+))(?!\s*(?:percent|with)\b))",
                QRegularExpression::CaseInsensitiveOption);
            const qsizetype top = words[quantifier + 1].end;
            if (const QRegularExpressionMatch own = count.match(QStringView(select.sql).mid(top)); own.hasMatch()) {
                const int ownRows = (own.hasCaptured(1) ? own.captured(1) : own.captured(2)).toInt();
                select.sql.replace(top, own.capturedLength(), QString(" %1").arg(std::min(ownRows, rows)));
                return select;
            }
        } else if (contains(words, {u"order"})) {
            // A derived table may not be ordered, so the order of the whole names the rows too.
            select.sql += QString("\noffset 0 rows fetch next %1 rows only").arg(rows);
            return select;
        }
        nameEveryColumn(select.sql);
        select.sql = QString("select top %1 * from (\n%2\n) as limited").arg(QString::number(rows), select.sql);
        return select;
    }

    Statement selectForUpdate(const QString& table, const QStringList& columns,
                              const QList<Assignment>& where) const override
    {
        return selectWhere(table, columns, where, " with (updlock, holdlock)", {});
    }

    Statement returningKey(Statement insert, const QString&) const override
    {
        insert.sql += "\n; select scope_identity()";
        return insert;
    }

    Statement procedure(const QString& name, QList<Value> arguments) const override
    {
        return {QString("exec %1 %2").arg(identifier(name), markers(arguments.size())).trimmed(), arguments};
    }

    Statement scalarFunction(const QString& name, QList<Value> arguments) const override
    {
        const QString schema = name.contains(u'.') ? "" : "dbo.";
        return {QString("select %1%2(%3)").arg(schema, identifier(name), markers(arguments.size())), arguments};
    }

    QString quote(const QString& name) const override { return u'[' + QString(name).replace("]", "]]") + u']'; }

    bool needsTransaction(const QString&) const override { return false; }

    QString serverText(const QString& diagnostic) const override
    {
        static const QRegularExpression vendors(R"(\[(Microsoft|FreeTDS|unixODBC|SQL Server|ODBC Driver[^\]]*)\])");
        return QString(diagnostic).remove(vendors).trimmed();
    }
};

class PostgreSql final : public Dialect {
public:
    QString connectionString(const Parameters& parameters) const override
    {
        const auto option = [](const QString& key, QString value) {
            return QString("%1='%2' ").arg(key, value.replace("\\", "\\\\").replace("'", "\\'"));
        };
        const bool encrypt = mustEncrypt(parameters);
        QString options = option("application_name", parameters.workstation) + option("gssencmode", "disable")
                        + option("keepalives_idle", "60") + option("tcp_user_timeout", "30000");
        if (encrypt)
            options += option("sslrootcert", authorities(parameters));
        // The office names the session; a name that is more than letters and digits would read as further options.
        static const QRegularExpression sessionName("^[0-9A-Za-z]*$");
        if (!sessionName.match(parameters.session).hasMatch())
            throw Error(Error::Kind::Connection, "A sessão entregue pelo escritório é inválida.");
        if (!parameters.session.isEmpty())
            options += option("options", "-c quorvan.sessao=" + parameters.session);

        // The driver reads braces only around the password and its options.
        static const QRegularExpression separators("[;{}]");
        if ((parameters.host + parameters.port + parameters.database + parameters.user).contains(separators))
            throw Error(Error::Kind::Connection, "O endereço do banco de dados é inválido.");

        ConnectionString text;
        text.add("Driver", driverOr(parameters, "PostgreSQL Unicode"));
        text.add("SSLmode", encrypt ? "verify-full" : "disable").add("pqopt", options.trimmed());
        text.add("BoolsAsChar", "0").add("ByteaAsLongVarBinary", "1").add("FetchRefcursors", "1");
        // No savepoint around each statement, no cursor bookkeeping, and no log file while a connection is open. Once
        // the last one closes, the driver logs as its odbcinst.ini entry says: the installation turns CommLog off.
        text.add("Protocol", "7.4-1").add("UpdatableCursors", "0").add("CommLog", "0").add("Debug", "0");
        return text.text()
             + QString("Server=%1;Port=%2;Database=%3;UID=%4;PWD={%5};")
                   .arg(parameters.host, parameters.port.isEmpty() ? "5432" : parameters.port, parameters.database,
                        parameters.user, QString(parameters.password).replace("}", "}}"));
    }

    QString languagePrefix() const override
    {
        // "Today" must be the workstation's: a server on UTC would call a deadline missed at nine in the evening.
        const double hoursEast = QDateTime::currentDateTime().offsetFromUtc() / 3600.0;
        return QString("set datestyle = 'ISO, DMY'; set time zone %1").arg(hoursEast);
    }

    /// The limit stands on a line of its own, lest a comment at the end swallow it. A select that limits itself already
    /// is limited as a whole, since a second limit would not be read.
    Statement limit(Statement select, int rows) const override
    {
        if (contains(wordsOfSelect(select), {u"limit", u"fetch"}))
            select.sql = QString("select * from (\n%1\n) as limited").arg(select.sql);
        select.sql += QString("\nlimit %1").arg(rows);
        return select;
    }

    Statement selectForUpdate(const QString& table, const QStringList& columns,
                              const QList<Assignment>& where) const override
    {
        return selectWhere(table, columns, where, {}, " for update");
    }

    Statement returningKey(Statement insert, const QString& keyColumn) const override
    {
        insert.sql += "\nreturning " + identifier(keyColumn);
        return insert;
    }

    Statement procedure(const QString& name, QList<Value> arguments) const override
    {
        return {QString("{call %1(%2)}").arg(identifier(name), markers(arguments.size())), arguments};
    }

    Statement scalarFunction(const QString& name, QList<Value> arguments) const override
    {
        return {QString("select %1(%2)").arg(identifier(name), markers(arguments.size())), arguments};
    }

    QString quote(const QString& name) const override { return u'"' + QString(name).replace("\"", "\"\"") + u'"'; }

    /// A function whose columns vary answers with a cursor, which lives only as long as its transaction.
    bool needsTransaction(const QString& sql) const override
    {
        return QStringView(sql).trimmed().startsWith(u"{call", Qt::CaseInsensitive);
    }

    QString serverText(const QString& diagnostic) const override
    {
        static const QRegularExpression decoration(R"(\A(\[unixODBC\])?(ERROR: )?|;\n[^\n]*\z)");
        return QString(diagnostic).remove(decoration).trimmed();
    }
};

} // namespace

const Dialect& Dialect::of(Server server)
{
    static const TransactSql transactSql;
    static const PostgreSql postgreSql;
    return server == Server::SqlServer ? static_cast<const Dialect&>(transactSql) : postgreSql;
}

} // namespace quorvan::db

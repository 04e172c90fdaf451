#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

/// The form of the small local files of both programs: a record as text, scrambled with the installation's key, then
/// its length and "@DOV@". Older copies read and write the same bytes. Scrambling hides nothing from one who has the
/// key, so passwords go in with setSecret().
namespace quorvan {

/// Named values in the order in which they were first set. Names compare without case; a field that is missing, or of
/// another type, reads as empty, 0 or false. A file holds one byte for each character, so only Latin-1 comes back as it
/// was written.
class EnvelopeRecord {
public:
    using Value = std::variant<std::monostate, QString, int, bool>;

    void setText(const QString& name, const QString& value) { set(name, value); }
    void setInteger(const QString& name, int value) { set(name, value); }
    void setBoolean(const QString& name, bool value) { set(name, value); }

    /// A text that only this user can read back.
    void setSecret(const QString& name, const QString& value);

    QString text(const QString& name) const;
    int integer(const QString& name) const;
    bool boolean(const QString& name) const;
    QString secret(const QString& name) const;

    /// As in: RE=2;USER:S=3"abc";CODUSUARIO:I=7;
    QString toCode() const;
    static std::optional<EnvelopeRecord> fromCode(const QString& code);

    bool operator==(const EnvelopeRecord&) const = default;

private:
    void set(const QString& name, const Value& value);
    qsizetype indexOf(const QString& name) const;

    template <typename T>
    T get(const QString& name) const;

    QList<std::pair<QString, Value>> m_fields;
};

/// A file's bytes, and back.
QByteArray sealEnvelope(const EnvelopeRecord& record, const QString& key);
std::optional<EnvelopeRecord> openEnvelope(const QByteArray& bytes, const QString& key);

/// Replaces the file in one step; false, with the old file intact, when that fails.
bool writeEnvelope(const QString& path, const EnvelopeRecord& record);

/// Empty for a file that is missing, damaged or foreign.
std::optional<EnvelopeRecord> readEnvelope(const QString& path);

} // namespace quorvan

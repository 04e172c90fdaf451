#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace quorvan::officedocs {

/// One text to replace, and what to put in its place.
struct Replacement {
    QString what;
    QString with;
};

/// An office file that cannot be read, changed or written. what() is for the log; the caller tells the user.
class OfficeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A document seen as plain text that is changed by replacing every occurrence of a text: what the placeholder engine
/// needs of a model, whatever its format.
class PlainTextDocument {
public:
    virtual ~PlainTextDocument() = default;

    /// The text that placeholders are looked for in. Paragraphs, or rows, are separated by CR LF.
    virtual QString plainText() const = 0;

    /// Replaces every occurrence of each text, letter case ignored, in one pass, so that a text put in is never
    /// searched again; where two start at one place, the longer is replaced. Line breaks in a replacement stay line
    /// breaks. Returns how many occurrences of each were replaced. Throws OfficeError when the document cannot take
    /// a text.
    virtual QList<int> replaceEach(const QList<Replacement>& replacements) = 0;

    /// Every occurrence of one text; how many there were.
    int replaceAll(const QString& what, const QString& with) { return replaceEach({{what, with}}).value(0); }
};

/// A document that is nothing but its text.
class TextDocument final : public PlainTextDocument {
public:
    explicit TextDocument(QString text = {})
        : m_text(std::move(text))
    {
    }

    QString plainText() const override { return m_text; }
    QList<int> replaceEach(const QList<Replacement>& replacements) override;

private:
    QString m_text;
};

} // namespace quorvan::officedocs

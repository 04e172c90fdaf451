#pragma once

#include <QString>

#include <stdexcept>

namespace quorvan::officedocs {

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

    /// Replaces every occurrence of `what`, letter case ignored, by `with`, whose line breaks stay line breaks.
    /// Returns how many were replaced. Throws OfficeError when the document cannot take the text.
    virtual int replaceAll(const QString& what, const QString& with) = 0;
};

/// A document that is nothing but its text.
class TextDocument final : public PlainTextDocument {
public:
    explicit TextDocument(QString text = {})
        : m_text(std::move(text))
    {
    }

    QString plainText() const override { return m_text; }
    int replaceAll(const QString& what, const QString& with) override;

private:
    QString m_text;
};

} // namespace quorvan::officedocs

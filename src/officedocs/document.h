#pragma once

#include <QList>
#include <QString>

#include <stdexcept>
#include <stop_token>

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

/// An office file that is refused for its size: what() is a message for the user, which names the limit.
class TooLarge : public OfficeError {
public:
    using OfficeError::OfficeError;
};

/// The work on a document stopped, as its stop token asked.
class Stopped : public OfficeError {
public:
    Stopped()
        : OfficeError("Stopped")
    {
    }
};

/// What a model may grow to once filled: its text and what replaces its placeholders, in characters.
constexpr qsizetype MaxFilledText = 64 << 20;

/// A document seen as plain text that is changed by replacing every occurrence of a text: what the placeholder engine
/// needs of a model, whatever its format.
class PlainTextDocument {
public:
    virtual ~PlainTextDocument() = default;

    /// The reading and replacing of the text throw Stopped once a stop is requested.
    void setStop(std::stop_token stop) { m_stop = std::move(stop); }
    void throwIfStopped() const
    {
        if (m_stop.stop_requested())
            throw Stopped();
    }

    /// The text that placeholders are looked for in. Paragraphs, or rows, are separated by CR LF.
    virtual QString plainText() const = 0;

    /// Replaces every occurrence of each text, letter case ignored, in one pass, so that a text put in is never
    /// searched again; where two start at one place, the longer is replaced. Line breaks in a replacement stay line
    /// breaks. Returns how many occurrences of each were replaced. Throws OfficeError when the document cannot take
    /// a text, and TooLarge, having changed nothing, when its text would grow beyond MaxFilledText.
    virtual QList<int> replaceEach(const QList<Replacement>& replacements) = 0;

private:
    std::stop_token m_stop;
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

#pragma once

#include <QTimer>

namespace quorvan::cases {

/// A text that outlasts the program, as the one field of an envelope file in the user's temporary folder.
/// It is written a moment after it changes, so that no click waits for the disk. A write that fails is let go.
class RememberedText {
public:
    RememberedText(const QString& fileName, QString field);
    ~RememberedText() { flush(); }

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    /// Writes a change now.
    void flush();

private:
    QString m_path;
    QString m_field;
    QString m_text;
    QString m_written;
    QTimer m_delay;
};

} // namespace quorvan::cases

#pragma once

#include <QTimer>

#include <memory>

namespace quorvan::background {
class OrderedFile;
}

namespace quorvan::cases {

/// A text that outlasts the program, as the one field of an envelope file in the user's temporary folder.
/// It is written a moment after it changes, on a worker, so that nothing waits for the disk. A write that fails is let
/// go. One made anew for the same file while a write is on its way reads the text that is being written.
class RememberedText {
public:
    RememberedText(const QString& fileName, QString field);
    ~RememberedText() { flush(); }

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    /// Sends a change to the disk now.
    void flush();

private:
    QString m_field;
    std::shared_ptr<background::OrderedFile> m_file;
    QString m_text;
    QString m_written;
    QTimer m_delay;
};

} // namespace quorvan::cases

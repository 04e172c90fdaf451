#pragma once

#include "shared/messages.h"

#include <QObject>
#include <QUrl>

namespace quorvan::test {

/// Stands in for the user at every message box while it exists. A box that the test never looked at fails the test.
class Dialogs {
public:
    Dialogs();
    ~Dialogs();
    Q_DISABLE_COPY_MOVE(Dialogs)

    /// Queues the button, by its text, for the next box that offers a choice. Without one the box is dismissed.
    void answer(const QString& button, bool checked = false);

    /// The boxes shown since the last call.
    QList<messages::Message> take() { return std::exchange(m_shown, {}); }

    /// The same, each as "caption: text".
    QStringList takeTexts();

    bool isEmpty() const { return m_shown.isEmpty(); }

private:
    messages::Answer present(const messages::Message& message);

    messages::Presenter m_previous;
    QList<messages::Message> m_shown;
    QList<std::pair<QString, bool>> m_answers;
};

/// Records what the program asks the desktop to open, in place of opening it.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;

    QList<QUrl> take() { return std::exchange(m_urls, {}); }
    bool isEmpty() const { return m_urls.isEmpty(); }

    /// Plays a desktop that has no program for files (folders still open): each such file is recorded and refused.
    void refuseFiles(bool refuse = true) { m_refuseFiles = refuse; }

public slots:
    void open(const QUrl& url) { m_urls.append(url); }

private:
    QList<QUrl> m_urls;
    bool m_refuseFiles = false;
};

} // namespace quorvan::test

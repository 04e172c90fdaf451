/*
 * Takes over the program's message presenter and its file and URL openers for the lifetime of an
 * object. Dialogs records each message and answers questions from a queue, in the order the
 * answers were given; OpenedUrls gathers links and files in one list. The destructors put back the
 * former presenter and unhook the openers.
 */
#include "support/dialogs.h"

#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTest>

namespace quorvan::test {

namespace {

constexpr std::array schemes{"file", "http", "https", "mailto"};

void fail(const QString& reason)
{
    QTest::qFail(qUtf8Printable(reason), __FILE__, __LINE__);
}

} // namespace

Dialogs::Dialogs()
    : m_previous(messages::setPresenter([this](const messages::Message& message) { return present(message); }))
{
}

Dialogs::~Dialogs()
{
    messages::setPresenter(m_previous);
    // An unused answer is reported just when the test has not failed already, since a test that
    // stops early leaves its later answers queued.
    if (!m_shown.isEmpty())
        fail("Unexpected message: " + takeTexts().join(" | "));
    else if (!m_answers.isEmpty() && !QTest::currentTestFailed())
        fail("Nobody asked for the answer " + m_answers.first().first);
}

void Dialogs::answer(const QString& button, bool checked)
{
    m_answers.append({button, checked});
}

QStringList Dialogs::takeTexts()
{
    QStringList texts;
    for (const messages::Message& message : take())
        texts.append(message.caption + ": " + (message.instruction + u' ' + message.text).trimmed());
    return texts;
}

messages::Answer Dialogs::present(const messages::Message& message)
{
    m_shown.append(message);
    // A box with one button leaves the queue untouched: with "Yes" queued, a notice gets index 0
    // and the next question still gets "Yes".
    if (message.buttons.size() == 1)
        return {0};
    if (m_answers.isEmpty())
        return {};

    const auto [button, checked] = m_answers.takeFirst();
    if (!message.buttons.contains(button))
        fail(QString("No button %1 in: %2").arg(button, message.text));
    return {static_cast<int>(message.buttons.indexOf(button)), checked};
}

OpenedUrls::OpenedUrls()
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
    platform::setFileOpener([this](const QString& path) {
        open(QUrl::fromLocalFile(path));
        return !m_refuseFiles || QFileInfo(path).isDir();
    });
}

OpenedUrls::~OpenedUrls()
{
    platform::setFileOpener({});
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace quorvan::test

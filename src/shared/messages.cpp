/*
 * Shows messages through one replaceable presenter on the main thread and hands the answer to
 * whichever thread asked. A worker posts its message and sleeps until the answer is stored or a
 * Silence releases it. Open boxes are counted, so that steps which must not run behind one are
 * held back until the last has closed.
 */
#include "shared/messages.h"

#include "shared/background.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <condition_variable>

namespace quorvan::messages {

namespace {

// Main thread only.
Presenter currentPresenter;
int openBoxes = 0;
std::vector<std::function<void()>> postponed;

// Shared with the threads that wait for an answer.
std::mutex mutex;
std::condition_variable changed;
int silences = 0;

Answer present(const Message& message)
{
    // Without a presenter the message goes to the log and counts as dismissed, which confirm()
    // reads as "Não".
    if (!currentPresenter) {
        qWarning().noquote() << message.caption << message.instruction << message.text;
        return {};
    }
    // A count rather than a flag: events handled behind one box can open another.
    ++openBoxes;
    const Answer answer = currentPresenter(message);
    if (--openBoxes == 0) {
        for (std::function<void()>& step : std::exchange(postponed, {}))
            background::post(std::move(step));
    }
    return answer;
}

Answer presentFromWorker(const Message& message)
{
    // The worker holds the only lasting reference. Once a Silence has released it, the slot is
    // gone, and a message still queued is not shown.
    const auto answer = std::make_shared<std::optional<Answer>>();
    background::post([message, waiting = std::weak_ptr(answer)] {
        if (const auto slot = waiting.lock()) {
            // The mutex is taken only after the user has answered; held during the box, it would
            // block the other waiting threads and Silence.
            const Answer given = present(message);
            const std::scoped_lock lock(mutex);
            *slot = given;
            changed.notify_all();
        }
    });
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return answer->has_value() || silences > 0; });
    return answer->value_or(Answer());
}

} // namespace

Answer show(const Message& message)
{
    // The main thread must present directly: waiting for a step posted to itself, it would never
    // wake.
    const bool onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    return onMainThread ? present(message) : presentFromWorker(message);
}

QString caption(const QString& topic)
{
    return topic.isEmpty() ? QString("Quorvan") : "Quorvan - " + topic;
}

void inform(const QString& topic, const QString& text)
{
    show({.icon = Icon::Information, .caption = caption(topic), .text = text});
}

void warn(const QString& topic, const QString& text)
{
    show({.icon = Icon::Warning, .caption = caption(topic), .text = text});
}

void error(const QString& topic, const QString& text)
{
    show({.icon = Icon::Error, .caption = caption(topic), .text = text});
}

bool confirm(const QString& topic, const QString& text, Icon icon)
{
    // Only button 0 is "Sim"; a dismissed box gives -1 and so counts as "Não".
    return show({.icon = icon, .caption = caption(topic), .text = text, .buttons = {"Sim", "Não"}}).button == 0;
}

bool confirmDiscard(const QString& topic, const QString& text)
{
    return show({.icon = Icon::Warning,
                 .caption = caption(topic),
                 .text = text,
                 .buttons = {"Sim", "Não"},
                 .defaultButton = 1})
               .button
        == 0;
}

bool guarded(const QString& topic, const std::function<void()>& action)
{
    try {
        action();
        // Only std::exception is caught, so a ChangedElsewhere passes through to the caller.
        return true;
    } catch (const std::exception& exception) {
        error(topic, exception.what());
        return false;
    }
}

void afterMessages(QObject* context, std::function<void()> step)
{
    background::post([context = QPointer(context), step = std::move(step)] {
        if (!context)
            return;
        if (openBoxes == 0)
            return step();
        // Goes through afterMessages() again, because by the time the step runs another box may be
        // open or the context destroyed.
        postponed.push_back([context, step] { afterMessages(context, step); });
    });
}

Presenter setPresenter(Presenter presenter)
{
    return std::exchange(currentPresenter, std::move(presenter));
}

Silence::Silence()
{
    const std::scoped_lock lock(mutex);
    ++silences;
    // Wakes the waiting workers, which then see the raised count and return a dismissed answer.
    changed.notify_all();
}

Silence::~Silence()
{
    const std::scoped_lock lock(mutex);
    --silences;
}

} // namespace quorvan::messages

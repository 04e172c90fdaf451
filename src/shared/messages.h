#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;

/// Every message box of the program. The functions block until the user has answered and may be called from any
/// thread. Texts are plain, never markup. ui/ draws the boxes; tests answer them with test::Dialogs.
namespace quorvan::messages {

enum class Icon { None, Information, Warning, Error, Question };

struct Message {
    Icon icon = Icon::Warning;
    QString caption;
    QString instruction; ///< Headline above the text.
    QString text;
    QString details; ///< Hidden until the user asks for them.
    QStringList buttons = {"OK"};
    int defaultButton = 0;
    bool commandLinks = false; ///< The buttons are sentences, one below the other.
    QString checkBox;
};

struct Answer {
    static constexpr int dismissed = -1;

    int button = dismissed;
    bool checked = false;
};

Answer show(const Message& message);

/// "Quorvan - " and the topic; "Quorvan" alone for none.
QString caption(const QString& topic);

void inform(const QString& topic, const QString& text);
void warn(const QString& topic, const QString& text);
void error(const QString& topic, const QString& text);

/// Asks "Sim" or "Não"; closing the box is "Não".
bool confirm(const QString& topic, const QString& text, Icon icon = Icon::Warning);

/// Asks "Sim" or "Não" before typed work is dropped: "Não", which keeps it, is the default, so Enter loses nothing.
bool confirmDiscard(const QString& topic, const QString& text);

/// Runs the action and reports what it throws under the topic. Returns whether it ran to its end.
bool guarded(const QString& topic, const std::function<void()>& action);

/// The code that opened a box is still on the stack while events are handled behind it. So whatever would destroy
/// its window runs through here: from the event loop, once no box is open, and only if the context still exists.
void afterMessages(QObject* context, std::function<void()> step);

/// Shows a message on the main thread. Returns the presenter that was set before.
using Presenter = std::function<Answer(const Message&)>;
Presenter setPresenter(Presenter presenter);

/// While one exists, messages from other threads count as dismissed, so the main thread can wait for those threads.
class Silence {
public:
    Silence();
    ~Silence();
    Q_DISABLE_COPY_MOVE(Silence)
};

} // namespace quorvan::messages

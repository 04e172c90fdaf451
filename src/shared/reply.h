#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace quorvan {

/// A callback tied to the lifetime of whoever asked: once that object is gone, the answer is dropped.
///
///     request.chosen = {this, [this](const Pessoa& pessoa) { setPessoa(pessoa); }};
template <typename... Arguments>
class Reply {
public:
    Reply() = default;
    Reply(QObject* receiver, std::function<void(Arguments...)> callback)
        : m_receiver(receiver)
        , m_callback(std::move(callback))
    {
    }

    /// Whether somebody still waits for the answer.
    explicit operator bool() const { return m_receiver && m_callback; }

    void operator()(Arguments... arguments) const
    {
        if (*this) {
            const auto callback = m_callback; // It may replace or destroy this reply.
            callback(std::forward<Arguments>(arguments)...);
        }
    }

private:
    QPointer<QObject> m_receiver;
    std::function<void(Arguments...)> m_callback;
};

} // namespace quorvan

#pragma once

#include <QLabel>

namespace quorvan::app {

/// Where a panel of the login window tells its progress and its failures, in plain text.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(const QString& objectName);

    void showText(const QString& text);

    /// The details are the tool tip.
    void showError(const QString& text, const QString& details = {});
};

} // namespace quorvan::app

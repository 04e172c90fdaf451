#pragma once

#include "ui/window.h"

class QPlainTextEdit;

namespace quorvan::app {

/// Shows privileged users the text of every statement, never its values. It lasts as long as the session: closing
/// only minimises it, and the oldest lines give way to new ones.
class TFrmLogQuery : public ui::Window {
    Q_OBJECT

public:
    static constexpr int mostLines = 10'000;

    TFrmLogQuery();

protected:
    bool mayClose() override;

private:
    void insereLog(const QString& sql);

    QPlainTextEdit* m_log;
};

} // namespace quorvan::app

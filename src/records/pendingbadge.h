#pragma once

#include <QToolButton>

class QLabel;

namespace quorvan::records {

/// A title-bar button that wears one of the pending counts while it is above zero. Making one starts the counting.
class PendingBadge : public QToolButton {
    Q_OBJECT

public:
    enum class Kind { Tarefas, Aprovacoes };

    /// A click opens the module where that work is done.
    explicit PendingBadge(Kind kind, QWidget* parent = nullptr);

private:
    void showCount();

    Kind m_kind;
    QLabel* m_label;
};

} // namespace quorvan::records

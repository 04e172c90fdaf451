#pragma once

#include "files/job.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace quorvan::ui {
class ElidedLabel;
}

namespace quorvan::files {

/// One job in the transfer window.
class JobPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int fixedHeight = 81;

    /// Made inside the window's list, where it stays.
    explicit JobPanel(QWidget* parent);

    void setStatus(const JobStatus& status);

signals:
    void cancelRequested();

private:
    void showProgress(const JobStatus& status, bool complete);

    QLabel* m_icon;
    QLabel* m_title;
    ui::ElidedLabel* m_routine;
    QLabel* m_size;
    QProgressBar* m_bar;
    QToolButton* m_cancel;
    std::optional<QString> m_file;
};

} // namespace quorvan::files

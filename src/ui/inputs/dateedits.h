#pragma once

#include "ui/inputs/valueedit.h"

namespace quorvan::ui {

/// A date typed as dd/mm/yyyy, whose separators come by themselves, or picked from a calendar (also F4 or Alt+Down).
class DateEdit : public ValueEdit {
    Q_OBJECT

public:
    explicit DateEdit(const QString& objectName, bool withTime = false);

    /// Whether "hh:mm:ss" follows the date. Left out by the user, it is midnight.
    void setWithTime(bool withTime);

    /// Invalid when the box is empty or unreadable.
    QDate date() const { return value().toDate(); }

    void showCalendar();
    /// The date of dd/mm/yyyy at the start of the text; a box with a time takes none.
    void dropText(const QString& text) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    /// The day came from the calendar, or was dropped.
    void picked();

protected:
    db::Value parse(const QString& text) const override;
    QString format(const db::Value& value) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString pattern() const;
    void pick(QDate date);

    bool m_withTime = false;
};

/// A time typed as hh:mm or hh:mm:ss.
class TimeEdit : public ValueEdit {
    Q_OBJECT

public:
    explicit TimeEdit(const QString& objectName);

    /// Invalid when the box is empty or unreadable.
    QTime time() const { return value().toTime(); }

    /// A dropped text gives a date alone, so a time takes none.
    void dropText(const QString&) override {}
    QSize sizeHint() const override;

protected:
    db::Value parse(const QString& text) const override;
    QString format(const db::Value& value) const override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quorvan::ui

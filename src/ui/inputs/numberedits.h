#pragma once

#include "ui/inputs/valueedit.h"

namespace quorvan::ui {

class IntegerEdit : public ValueEdit {
    Q_OBJECT

public:
    explicit IntegerEdit(const QString& objectName);

    std::optional<qint64> integer() const;

protected:
    db::Value parse(const QString& text) const override;
    QString format(const db::Value& value) const override;
};

/// An exact number with a decimal comma, for which a lone full stop may stand.
class DecimalEdit : public ValueEdit {
    Q_OBJECT

public:
    explicit DecimalEdit(const QString& objectName);

    std::optional<db::Decimal> decimal() const;

    /// Shows the number as an amount is written, with at least two decimals and its thousands separators: 0,00 and
    /// 2.500,75 for 0 and 2500,75. Otherwise a number shows its own decimals alone: 0 and 2500,75.
    void setShownAsAmount(bool amount) { m_amount = amount; }

protected:
    /// Drawn beside the number, outside the text.
    void setUnit(const QString& unit, Qt::Alignment side);

    db::Value parse(const QString& text) const override;
    QString format(const db::Value& value) const override;
    /// Focused, a pasted "1 2.5" is edited as the 12,5 that it reads.
    QString editedText(const QString& text) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_unit;
    Qt::Alignment m_unitSide;
    bool m_amount = false;
};

/// An amount, "1.234,50", behind a drawn "R$". Nothing is rounded.
class MoneyEdit : public DecimalEdit {
    Q_OBJECT

public:
    explicit MoneyEdit(const QString& objectName, const QString& symbol = "R$");

    /// Focused, the amount is edited without its thousands separators: 2500,75 for 2.500,75.
    void setBareWhileEditing(bool bare) { m_bare = bare; }

protected:
    db::Value parse(const QString& text) const override;
    QString format(const db::Value& value) const override;
    QString editedText(const QString& text) const override;

private:
    bool m_bare = false;
};

/// Its value is the number shown: 12,5 for 12,5 %.
class PercentEdit : public DecimalEdit {
    Q_OBJECT

public:
    explicit PercentEdit(const QString& objectName);
};

} // namespace quorvan::ui

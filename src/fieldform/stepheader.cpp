/*
 * Builds the bar of numbered step buttons and paints them according to the current step.
 * arrumaStep() replaces the buttons, while setCurrent() just stores the number and asks for a
 * repaint. The buttons keep no copy of that number: they read it from their header as they paint,
 * and the header checks it again on a click.
 */
#include "fieldform/stepheader.h"

#include "ui/widgets.h"

#include <QMap>
#include <QPainter>

namespace quorvan::fieldform {

namespace {

constexpr int lastPlace = 5;

class StepButton final : public QAbstractButton {
public:
    StepButton(const Step& step, const StepHeader& header)
        : m_number(step.number)
        , m_header(header)
    {
        setObjectName("LblStepCaption" + QString::number(step.number));
        setText(step.name);
        setFocusPolicy(Qt::TabFocus);
        setMinimumSize(100, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int current = m_header.current();
        // With step 3 current, 1 and 2 are green, 3 is blue and 4 is grey.
        const QColor color = m_number < current ? 0x89C853 : m_number == current ? 0x6AA6CB : 0xB8B8B8;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(0, height() - 4, width(), 4, color);

        // Centred in the height above the 4-pixel strip: a button 48 high puts the circle at y =
        // 10.
        const QRect marker(0, (height() - 4 - 24) / 2, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(marker);

        QFont face = font();
        face.setBold(true);
        painter.setFont(face);
        painter.setPen(Qt::white);
        painter.drawText(marker, Qt::AlignCenter, QString::number(m_number));

        face.setBold(m_number == current);
        face.setUnderline(hasFocus());
        painter.setFont(face);
        painter.setPen(m_number > current ? ui::color::muted : ui::color::text);
        painter.drawText(rect().adjusted(32, 0, -4, -4), Qt::AlignVCenter | Qt::TextWordWrap, text());
    }

private:
    int m_number;
    const StepHeader& m_header;
};

} // namespace

StepHeader::StepHeader()
{
    setObjectName("PnlSteps");
    ui::setRole(this, "toolbar");
    setLayout(ui::row({}, 4));
    layout()->setContentsMargins(ui::margin, 4, ui::margin, 12);
    hide();
}

void StepHeader::arrumaStep(const QList<Step>& steps)
{
    qDeleteAll(findChildren<QAbstractButton*>());
    QMap<int, StepButton*> buttons;
    for (const Step& step : steps) {
        if (step.number < 1 || step.number > lastPlace)
            continue;
        delete buttons.take(step.number); // Of two rows for one step the later counts.
        auto* button = new StepButton(step, *this);
        buttons.insert(step.number, button);
        // Buttons stand in the order of the rows, not of their numbers: rows 1, 2, 1 leave 2
        // followed by 1.
        layout()->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, [this, number = step.number] {
            // Compared at the click, so a later setCurrent() counts. Until the first one the
            // current step is 0, and no button emits.
            if (number <= m_current)
                emit clicked(number);
        });
    }
    setVisible(!buttons.isEmpty());
}

void StepHeader::setCurrent(int step)
{
    m_current = step;
    update();
}

} // namespace quorvan::fieldform

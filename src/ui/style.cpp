/*
 * Paints check boxes, radio buttons, switches and the check boxes of lists itself and leaves other
 * primitives to Fusion. kindOf() decides for both painting and measuring which of these an element
 * is; lookOf() then picks the colours from the option's state, and drawMark() adds the tick, dash
 * or dot. A switch takes its own path through drawSwitch(). The sizes that pixelMetric() reports
 * and those painted come from the same two constants, so the room laid out matches the drawing.
 */
#include "ui/style.h"

#include "ui/theme.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QStyleOption>

namespace quorvan::ui {

namespace {

/// The box's edge, its face when disabled, and a disabled tick's face, as the style sheet gives them around it.
constexpr QColor edge{0x98, 0xA2, 0xB3};
constexpr QColor disabledFace{0xF2, 0xF3, 0xF5};
constexpr QColor disabledTick{0xA9, 0xBA, 0xD4};

/// A box or a radio button is 14 pixels inside a border of 1; a switch is a track of 30 by 16.
constexpr int boxSide = 16;
constexpr QSize switchSize{30, 16};

enum class Kind { Box, Radio, ListBox, Switch };

// Empty leaves the element to the base style. That is also the answer for a check box or radio
// button asked about with a null widget, since qobject_cast gives null for it.
std::optional<Kind> kindOf(QStyle::PrimitiveElement element, const QWidget* widget)
{
    switch (element) {
    case QStyle::PE_IndicatorCheckBox:
        if (!qobject_cast<const QCheckBox*>(widget))
            return std::nullopt;
        return widget->property("role").toByteArray() == "switch" ? Kind::Switch : Kind::Box;
    case QStyle::PE_IndicatorRadioButton:
        return qobject_cast<const QRadioButton*>(widget) ? std::optional(Kind::Radio) : std::nullopt;
    case QStyle::PE_IndicatorItemViewItemCheck:
        return Kind::ListBox;
    default:
        return std::nullopt;
    }
}

struct Look {
    QColor face;
    QColor edge;
};

Look lookOf(Kind kind, const QStyleOption& option, const QWidget* widget)
{
    const QStyle::State state = option.state;
    const bool marked = state & (QStyle::State_On | QStyle::State_NoChange);
    Look look;
    // Disabled is tested first, so the pointer over a disabled box does not turn its edge blue.
    if (!(state & QStyle::State_Enabled))
        look = marked ? Look{disabledTick, disabledTick} : Look{disabledFace, color::line};
    else if (marked)
        look = {color::blue, color::blue};
    else
        look = {Qt::white, state & QStyle::State_MouseOver ? color::blue : edge};

    // A list's boxes show no focus of their own: the list's current row does.
    const bool focused = kind != Kind::ListBox && (state & QStyle::State_HasFocus) && (state & QStyle::State_Enabled);
    // Focus takes precedence over the command bar's white edge and over the blue under the
    // pointer.
    if (focused)
        look.edge = color::accent;
    else if (marked && widget && widget->property("role").toByteArray() == "onCommandBar")
        look.edge = Qt::white; // The command bar is of the tick's own blue.
    return look;
}

/// The marks are drawn on a grid of 24 units over the box's inside, with strokes of 3 units.
void drawMark(QPainter& painter, Kind kind, const QRectF& inside, QStyle::State state)
{
    // The inside is 14 pixels wide, so a unit is about 0.58 pixels, a stroke 1.75 and the radio's
    // dot nearly 6 across.
    const qreal unit = inside.width() / 24;
    const auto at = [&](qreal x, qreal y) { return inside.topLeft() + QPointF(x, y) * unit; };
    painter.setPen(QPen(Qt::white, 3 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (kind == Kind::Radio) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(at(12, 12), 5 * unit, 5 * unit);
    } else if (state & QStyle::State_NoChange) {
        painter.drawLine(at(6.5, 12), at(17.5, 12));
    } else {
        const QPointF tick[] = {at(5.5, 12.5), at(10, 17), at(18.5, 7.5)};
        painter.drawPolyline(tick, 3);
    }
}

void drawSwitch(QPainter& painter, const QRectF& rect, QStyle::State state)
{
    // The track stays at the rectangle's left and is centred in its height: a height of 20 leaves
    // 2 pixels above and below.
    const QRectF track(rect.topLeft() + QPointF(0, (rect.height() - switchSize.height()) / 2), QSizeF(switchSize));
    const bool on = state & QStyle::State_On;
    if (!(state & QStyle::State_Enabled))
        painter.setOpacity(0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? color::blue : edge);
    const qreal radius = track.height() / 2;
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(Qt::white);
    // A track 16 high has a radius of 8 and a knob of 6, which leaves 2 pixels of track around it;
    // the knob's centre travels 14 pixels, from 8 to 22.
    const qreal knob = radius - 2;
    painter.drawEllipse(QPointF(on ? track.right() - radius : track.left() + radius, track.center().y()), knob, knob);
}

} // namespace

Style::Style()
    : QProxyStyle("Fusion")
{
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    const std::optional<Kind> kind = kindOf(element, widget);
    if (!kind) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The helpers change pen, brush and opacity without undoing it, so both ways out below must
    // restore the painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (*kind == Kind::Switch) {
        drawSwitch(*painter, option->rect, option->state);
        painter->restore();
        return;
    }

    const QRectF box(QPointF(option->rect.topLeft())
                         + QPointF(option->rect.width() - boxSide, option->rect.height() - boxSide) / 2,
                     QSizeF(boxSide, boxSide));
    const Look look = lookOf(*kind, *option, widget);
    const qreal radius = *kind == Kind::Radio ? boxSide / 2.0 : 3;
    QPainterPath outline;
    // A pen of 1 pixel straddles its path, so the path runs half a pixel inside the box to fill
    // whole pixels. For a radio button, a radius of 7.5 on a side of 15 makes a circle.
    outline.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter->setPen(QPen(look.edge, 1));
    painter->setBrush(look.face);
    painter->drawPath(outline);
    if (option->state & (State_On | State_NoChange))
        drawMark(*painter, *kind, box.adjusted(1, 1, -1, -1), option->state);
    painter->restore();
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Asked as if for a check box whatever the widget is, since kindOf() refuses those that
        // are not one.
        if (kindOf(PE_IndicatorCheckBox, widget) == Kind::Switch)
            return metric == PM_IndicatorWidth ? switchSize.width() : switchSize.height();
        if (kindOf(PE_IndicatorCheckBox, widget) || qobject_cast<const QAbstractItemView*>(widget))
            return boxSide;
        break;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (kindOf(PE_IndicatorRadioButton, widget))
            return boxSide;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace quorvan::ui

#include "ui/detailsplitter.h"

#include "ui/widgets.h"

#include <QPainter>
#include <QSplitter>

namespace quorvan::ui {

namespace {

/// A tall button with its text on its side; checked while the detail is shown.
class SideTab final : public QAbstractButton {
public:
    explicit SideTab(const QString& caption)
    {
        setObjectName("GrdLblIfm");
        setText(caption);
        setToolTip("Mostrar ou ocultar o painel");
        setCheckable(true);
        setChecked(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setFixedWidth(28);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), underMouse() || hasFocus() ? color::hover : color::surface);
        painter.fillRect(0, 0, 2, height(), isChecked() ? color::success : color::accent);
        ui::icon(isChecked() ? "chevron-right" : "chevron-left", color::blue).paint(&painter, {7, 10, 16, 16});

        QFont heading = font();
        heading.setWeight(QFont::DemiBold);
        painter.setFont(heading);
        painter.setPen(color::blue);
        painter.rotate(90);
        painter.drawText(QRect(36, -width(), height() - 36, width() - 2), Qt::AlignVCenter, text());
    }
};

} // namespace

DetailSplitter::DetailSplitter(QWidget* list, QWidget* detail)
    : DetailSplitter(list, detail, Options())
{
}

DetailSplitter::DetailSplitter(QWidget* list, QWidget* detail, const Options& options)
{
    list->setMinimumWidth(options.listMinimum);
    detail->setMinimumWidth(options.detailMinimum);

    auto* splitter = named<QSplitter>("ShpLateral");
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(4);
    splitter->addWidget(list);
    splitter->addWidget(detail);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({options.listMinimum, options.detailWidth});
    auto* tab = new SideTab(options.caption);
    setLayout(row({{splitter, 1}, tab}, 0));

    connect(tab, &QAbstractButton::toggled, detail, &QWidget::setVisible);
}

} // namespace quorvan::ui

#include "ui/theme.h"

#include "ui/messagedialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QSvgRenderer>
#include <QTranslator>
#include <QTreeView>

namespace quorvan::ui {

namespace {

class TintedIcon final : public QIconEngine {
public:
    TintedIcon(QString name, QColor tint)
        : m_path(":/icons/" + name + ".svg")
        , m_tint(tint)
    {
        Q_ASSERT_X(QFile::exists(m_path), "icon", qPrintable(m_path));
    }

    QIconEngine* clone() const override { return new TintedIcon(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QColor tint = m_tint;
        if (mode == QIcon::Disabled)
            tint.setAlphaF(0.4F);

        const QString key = QString("%1 %2 %3 %4").arg(m_path).arg(size.width()).arg(size.height()).arg(tint.rgba());
        QPixmap pixmap;
        if (size.isEmpty() || QPixmapCache::find(key, &pixmap))
            return pixmap;

        pixmap = QPixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QSvgRenderer renderer(m_path);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), tint);
        painter.end();
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

private:
    QString m_path;
    QColor m_tint;
};

QPalette palette()
{
    QPalette palette(Qt::white, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, color::text);
        palette.setColor(QPalette::Disabled, role, color::disabled);
    }
    palette.setColor(QPalette::AlternateBase, color::surface);
    palette.setColor(QPalette::Highlight, color::blue);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, color::blue);
    palette.setColor(QPalette::PlaceholderText, color::disabled);
    return palette;
}

/// Qt's own file dialog, where the desktop offers none, sizes its columns for short English samples: with our padding
/// the captions, sizes and dates of pt-BR come out cut. So they fit their contents.
class FileDialogColumns final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched)) {
            for (QTreeView* details : watched->findChildren<QTreeView*>()) {
                for (int column = 1; column < details->header()->count(); ++column)
                    details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            }
        }
        return false;
    }
};

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value)
{
    widget->setProperty(name, value);
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

} // namespace

void applyTheme()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_pt_BR", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QFont font("Inter");
    font.setPixelSize(13);
    QApplication::setStyle("Fusion");
    QApplication::setFont(font);
    QApplication::setPalette(palette());
    QApplication::setWindowIcon(QIcon(":/icons/quorvan.svg"));
    if (QFile sheet(":/theme.qss"); sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(sheet.readAll());

    messages::setPresenter(&MessageDialog::present);
    qApp->installEventFilter(new FileDialogColumns(qApp));
}

QIcon icon(const QString& name, QColor tint)
{
    return QIcon(new TintedIcon(name, tint));
}

void setRole(QWidget* widget, const char* role)
{
    widget->setAttribute(Qt::WA_StyledBackground);
    setStyleProperty(widget, "role", role);
}

void setInvalid(QWidget* widget, bool invalid)
{
    setStyleProperty(widget, "invalid", invalid);
}

} // namespace quorvan::ui

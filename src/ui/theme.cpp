#include "ui/theme.h"

#include "ui/focusring.h"
#include "ui/messagedialog.h"
#include "ui/style.h"
#include "ui/window.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIconEngine>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QTranslator>
#include <QTreeView>
#include <optional>

namespace quorvan::ui {

namespace {

/// The pixmaps drawn of the icons, let go with the application: a pixmap outlives it badly.
QHash<QString, QPixmap>& drawnIcons()
{
    static QHash<QString, QPixmap> drawn;
    static const bool letGo = [] {
        qAddPostRoutine([] { drawn.clear(); });
        return true;
    }();
    Q_UNUSED(letGo);
    return drawn;
}

/// Draws an SVG file of the resources with Qt Svg's renderer. Qt's own SVG icon engine is a plugin, and the first icon
/// or image read from a file makes Qt open every image plugin that it finds to ask what the file is.
class SvgIcon final : public QIconEngine {
public:
    /// A tint paints every visible pixel in that colour.
    SvgIcon(QString path, std::optional<QColor> tint)
        : m_path(std::move(path))
        , m_tint(tint)
    {
        Q_ASSERT_X(QFile::exists(m_path), "icon", qPrintable(m_path));
    }

    QIconEngine* clone() const override { return new SvgIcon(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        std::optional<QColor> tint = m_tint;
        if (tint && mode == QIcon::Disabled)
            tint->setAlphaF(0.4F);

        if (size.isEmpty())
            return {};
        // Kept apart from Qt's pixmap cache, which a closed window empties (ui/window.cpp). Only the resources' own
        // pictures are drawn here, mostly in a few sizes and tints.
        QHash<QString, QPixmap>& drawn = drawnIcons();
        const QString key =
            QString("%1 %2 %3 %4").arg(m_path).arg(size.width()).arg(size.height()).arg(tint ? tint->rgba() : QRgb(0));
        if (const auto found = drawn.constFind(key); found != drawn.cend())
            return *found;

        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QSvgRenderer renderer(m_path);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter);
        if (tint) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(pixmap.rect(), *tint);
        }
        painter.end();
        constexpr qsizetype enough = 1024; // Or a picture drawn at every size of a window being resized would add up.
        if (drawn.size() >= enough)
            drawn.clear();
        drawn.insert(key, pixmap);
        return pixmap;
    }

private:
    QString m_path;
    std::optional<QColor> m_tint;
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

/// Qt's own file list writes sizes and dates in the system's locale, which the program leaves as the user's (English,
/// often) since it must not set the locale once threads run. These are written in the program's own, pt-BR.
class FileListInPortuguese final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case sizeColumn:
            return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
        case dateColumn:
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;
};

/// Fits Qt's own file dialog, where the desktop offers none, to pt-BR: it sizes its columns for short English
/// samples, so with our padding the captions, sizes and dates come out cut; they fit their contents instead.
void fitToPortuguese(QFileDialog* dialog)
{
    const QList<QTreeView*> details = dialog->findChildren<QTreeView*>();
    // None in a dialog of the desktop's, which writes in the desktop's language.
    if (!details.isEmpty() && !dialog->proxyModel())
        dialog->setProxyModel(new FileListInPortuguese(dialog));
    for (QTreeView* view : details) {
        for (int column = 1; column < view->header()->count(); ++column)
            view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

/// A dialog, ours or Qt's own, opens within the free area of its screen: as large as it may be and wholly on it.
class DialogsAsTheyOpen final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow())
            return false;
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            fitToPortuguese(files);
        keepOnScreen(dialog);
        return false;
    }
};

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value)
{
    // Styling a widget again for the value that it has would give it the same look, at the cost of all its rules.
    if (widget->property(name) == value)
        return;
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
    QApplication::setStyle(new Style);
    QApplication::setFont(font);
    QApplication::setPalette(palette());
    QApplication::setWindowIcon(picture(":/icons/quorvan.svg"));
    if (QFile sheet(":/theme.qss"); sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(sheet.readAll());

    messages::setPresenter(&MessageDialog::present);
    qApp->installEventFilter(new DialogsAsTheyOpen(qApp));
    showFocusRingAfterKeys();
}

QIcon icon(const QString& name, QColor tint)
{
    return QIcon(new SvgIcon(":/icons/" + name + ".svg", tint));
}

QIcon picture(const QString& path)
{
    return QIcon(new SvgIcon(path, std::nullopt));
}

QImage pictureImage(const QString& path)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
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

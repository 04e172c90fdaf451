#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QSvgRenderer;

/// What the login window and the main window share of their look.
namespace quorvan::app {

/// The blue side of the window: the logo above the given content. The window is dragged by it.
class BrandPanel : public QWidget {
    Q_OBJECT

public:
    BrandPanel(int width, QLayout* content);
    ~BrandPanel() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QSvgRenderer> m_art; ///< Drawn straight onto the panel, which shows only its middle.
};

/// A user's picture, round.
class RoundPicture : public QWidget {
    Q_OBJECT

public:
    RoundPicture(const QString& objectName, int diameter);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

/// Opens the connection settings.
QWidget* settingsButton(const QString& objectName);

} // namespace quorvan::app

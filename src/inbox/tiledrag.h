#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QLabel;

namespace quorvan::inbox {

/// A press on the tile that moves far enough drags the document's local file out, as a copy, to the desktop or a
/// message being written. It lives as the tile's child.
class ArrastaArquivo final : public QObject {
public:
    /// `caminho` gives the local file of the document on screen, or an empty path when there is none.
    ArrastaArquivo(QLabel* tile, std::function<QString()> caminho);

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    void arrasta();

    QLabel* m_tile;
    std::function<QString()> m_caminho;
    std::optional<QPoint> m_pressionado;
};

} // namespace quorvan::inbox
